/*
 * Encodes bytes to Base64 text and decodes it back. A 256-entry table, built at compile time from
 * the alphabet, serves one decoding walk that passes its bytes to a callback; the appending and
 * fixed-buffer decoders differ in that callback and in what they do on failure.
 */
#include "common/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kSkip = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  // Zero is the value of "A", so unused entries need -1 to be told apart from a letter.
  for (auto& v : table) v = kSkip;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  table[static_cast<unsigned char>(' ')] = 62;  // a "+" that form encoding turned into a space
  return table;
}
constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

// The bytes must not lie inside out, because the resize may move its buffer while p still points
// at the old one.
void CBase64::EncodeAppend(const void* bytes, std::size_t count, std::string& out) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  const std::size_t start = out.size();
  // Rounds up to whole groups: 4 bytes take (4 + 2) / 3 * 4 = 8 characters.
  out.resize(start + (count + 2) / 3 * 4);
  char* o = out.data() + start;
  std::size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    const std::uint32_t v = (std::uint32_t{p[i]} << 16) | (std::uint32_t{p[i + 1]} << 8) | p[i + 2];
    *o++ = kAlphabet[(v >> 18) & 63];
    *o++ = kAlphabet[(v >> 12) & 63];
    *o++ = kAlphabet[(v >> 6) & 63];
    *o++ = kAlphabet[v & 63];
  }
  const std::size_t rest = count - i;
  if (rest == 0) return;
  // One byte left gives two characters and "==", two give three and "="; a single "M" (0x4D)
  // becomes "TQ==".
  std::uint32_t v = std::uint32_t{p[i]} << 16;
  if (rest == 2) v |= std::uint32_t{p[i + 1]} << 8;
  *o++ = kAlphabet[(v >> 18) & 63];
  *o++ = kAlphabet[(v >> 12) & 63];
  *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
  *o++ = '=';
}

std::string CBase64::Encode(const void* bytes, std::size_t count) const {
  std::string out;
  EncodeAppend(bytes, count, out);
  return out;
}

namespace {

// The one decoding walk: hands every decoded byte to `put`; false when the padding is
// misplaced. Whole groups of four alphabet characters take one step; anything else
// (a skipped character, "=", NUL, a group cut by them) goes a character at a time.
template <class Put>
bool DecodeEach(std::string_view text, Put put) {
  std::uint32_t bits = 0;
  int bitCount = 0;
  int groupChars = 0;  // alphabet characters read, modulo 4
  const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    // Four characters make exactly three bytes, so between groups no unwritten bits are pending
    // and a group can be read whole.
    if (groupChars == 0 && i + 4 <= size) {
      const int a = kDecode[chars[i]], b = kDecode[chars[i + 1]], c = kDecode[chars[i + 2]], d = kDecode[chars[i + 3]];
      // A single -1 makes the OR negative, so one test covers all four.
      if ((a | b | c | d) >= 0) {
        const std::uint32_t v = (std::uint32_t(a) << 18) | (std::uint32_t(b) << 12) | (std::uint32_t(c) << 6) |
                                std::uint32_t(d);
        put(static_cast<char>(v >> 16));
        put(static_cast<char>((v >> 8) & 0xff));
        put(static_cast<char>(v & 0xff));
        i += 3;
        continue;
      }
    }
    const char ch = static_cast<char>(chars[i]);
    if (ch == '=') return groupChars >= 2;
    if (ch == '\0') break;
    const std::int8_t value = kDecode[chars[i]];
    if (value == kSkip) continue;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bitCount += 6;
    groupChars = (groupChars + 1) % 4;
    // After two characters 12 bits are held: the top 8 go out and 4 stay for the next byte.
    if (bitCount >= 8) {
      bitCount -= 8;
      put(static_cast<char>((bits >> bitCount) & 0xff));
    }
  }
  return true;
}

}  // namespace

bool CBase64::DecodeAppend(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  out.reserve(start + text.size() / 4 * 3 + 3);
  if (DecodeEach(text, [&out](char byte) { out.push_back(byte); })) return true;
  out.resize(start);
  return false;
}

std::optional<std::size_t> CBase64::DecodeInto(std::string_view text, void* out, std::size_t capacity) {
  auto* bytes = static_cast<char*>(out);
  std::size_t count = 0;
  const bool ok = DecodeEach(text, [bytes, capacity, &count](char byte) {
    // Past capacity the walk still goes on, so misplaced padding further along is still reported;
    // out may then already hold decoded bytes.
    if (count < capacity) bytes[count++] = byte;
  });
  if (!ok) return std::nullopt;
  return count;
}

std::optional<std::string> CBase64::Decode(std::string_view text) const {
  std::string out;
  if (!DecodeAppend(text, out)) return std::nullopt;
  return out;
}
