#include "common/string_cipher.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "common/base64.h"
#include "platform/text_codec.h"

namespace qv {
namespace {

// The built-in key, used until a setting names another. Peers must use the same.
constexpr SeedKeyBytes kDefaultSeedKey = {0x51, 0x76, 0xA3, 0xE0, 0xC2, 0x8B, 0x4D, 0x19,
                                          0xE7, 0xF0, 0x3A, 0x6C, 0x9B, 0x2D, 0x8E, 0x41};

constexpr std::size_t kBlockSize = 16;
constexpr std::size_t kGroupChars = 24;
// A group is deciphered in a work area of this many bytes; decoded bytes beyond it
// are dropped, so an overlong group can never overrun it.
constexpr std::size_t kWorkAreaSize = 100;

struct KeyState {
  std::mutex mutex;
  SeedKeyBytes key = kDefaultSeedKey;
  std::shared_ptr<const SeedRoundKeys> rounds = std::make_shared<const SeedRoundKeys>(kDefaultSeedKey);
};

KeyState& State() {
  static KeyState state;
  return state;
}

int HexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// The end (inclusive) of the group whose first "=" stands at `pad`: a second "=" or
// the end of the text closes the group one character later.
std::size_t GroupEnd(std::string_view cipher, std::size_t pad) {
  if (pad + 1 >= cipher.size() || cipher[pad + 1] == '=') return pad + 1;
  return pad;
}

// Deciphers one group in place and appends it as a zero-terminated text, so the zero
// fill of a last block (and anything after a zero byte) is dropped. The group is
// decoded straight into the zeroed work area; bytes past its end are dropped.
bool AppendDecipheredGroup(std::string_view group, std::string& out, const SeedRoundKeys& keys) {
  std::uint8_t work[kWorkAreaSize] = {};
  if (!CBase64::DecodeInto(group, work, kWorkAreaSize - 1)) return false;
  keys.DecryptBlock(work, work);
  out.append(reinterpret_cast<const char*>(work), strnlen(reinterpret_cast<const char*>(work), kWorkAreaSize));
  return true;
}

}  // namespace

SeedKeyBytes DefaultSeedKey() { return kDefaultSeedKey; }

QString DefaultSeedKeyHex() {
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(kDefaultSeedKey.data()),
                                        static_cast<int>(kDefaultSeedKey.size()))
                                 .toHex()
                                 .toUpper());
}

std::optional<SeedKeyBytes> ParseSeedKeyHex(const QString& hex) {
  const QString digits = hex.trimmed();
  if (digits.size() != 32) return std::nullopt;
  SeedKeyBytes key{};
  for (int i = 0; i < 16; ++i) {
    const int hi = HexDigitValue(digits[2 * i]);
    const int lo = HexDigitValue(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return key;
}

void SetSeedKey(const SeedKeyBytes& key) {
  auto rounds = std::make_shared<const SeedRoundKeys>(key);
  KeyState& state = State();
  std::lock_guard lock(state.mutex);
  state.key = key;
  state.rounds = std::move(rounds);
}

bool SetSeedKeyHex(const QString& hex) {
  const auto key = ParseSeedKeyHex(hex);
  if (!key) return false;
  SetSeedKey(*key);
  return true;
}

SeedKeyBytes CurrentSeedKey() {
  KeyState& state = State();
  std::lock_guard lock(state.mutex);
  return state.key;
}

std::shared_ptr<const SeedRoundKeys> CurrentSeedRoundKeys() {
  KeyState& state = State();
  std::lock_guard lock(state.mutex);
  return state.rounds;
}

void SeedEncryptBytes(std::string_view plain, std::string& out, const SeedRoundKeys& keys) {
  out.reserve(out.size() + (plain.size() + kBlockSize - 1) / kBlockSize * kGroupChars);
  for (std::size_t offset = 0; offset < plain.size(); offset += kBlockSize) {
    std::uint8_t block[kBlockSize] = {};
    std::memcpy(block, plain.data() + offset, std::min(kBlockSize, plain.size() - offset));
    keys.EncryptBlock(block, block);
    CBase64::EncodeAppend(block, kBlockSize, out);
  }
}

void SeedDecryptBytes(std::string_view cipher, std::string& out, const SeedRoundKeys& keys) {
  out.reserve(out.size() + cipher.size() / kGroupChars * kBlockSize);
  std::size_t start = 0;
  std::size_t pad = cipher.find('=');
  while (pad != std::string_view::npos) {
    const std::size_t end = GroupEnd(cipher, pad);
    if (!AppendDecipheredGroup(cipher.substr(start, end - start + 1), out, keys)) break;
    start = end + 1;
    pad = end + 2 < cipher.size() ? cipher.find('=', end + 2) : std::string_view::npos;
  }
}

}  // namespace qv

bool SeedEncryptString(const CString& text, std::string& out, const qv::SeedRoundKeys& keys) {
  const QByteArray utf8 = qv::ToUtf8(text);
  qv::SeedEncryptBytes(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), out, keys);
  return true;
}

bool SeedEncryptString(const CString& text, std::string& out) {
  return SeedEncryptString(text, out, *qv::CurrentSeedRoundKeys());
}

bool SeedDecryptString(std::string_view cipher, CString& out, const qv::SeedRoundKeys& keys) {
  std::string plain;
  qv::SeedDecryptBytes(cipher, plain, keys);
  out = qv::FromUtf8(plain);
  return true;
}

bool SeedDecryptString(std::string_view cipher, CString& out) {
  return SeedDecryptString(cipher, out, *qv::CurrentSeedRoundKeys());
}
