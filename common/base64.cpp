#include "common/base64.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kSkip = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = kSkip;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  table[static_cast<unsigned char>(' ')] = 62;  // a "+" that form encoding turned into a space
  return table;
}
constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

void CBase64::EncodeAppend(const void* bytes, std::size_t count, std::string& out) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  const std::size_t start = out.size();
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

bool CBase64::DecodeAppend(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  std::uint32_t bits = 0;
  int bitCount = 0;
  int groupChars = 0;  // alphabet characters read, modulo 4
  for (const char ch : text) {
    if (ch == '=') {
      if (groupChars < 2) {
        out.resize(start);
        return false;
      }
      return true;
    }
    if (ch == '\0') break;
    const std::int8_t value = kDecode[static_cast<unsigned char>(ch)];
    if (value == kSkip) continue;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bitCount += 6;
    groupChars = (groupChars + 1) % 4;
    if (bitCount >= 8) {
      bitCount -= 8;
      out.push_back(static_cast<char>((bits >> bitCount) & 0xff));
    }
  }
  return true;
}

std::optional<std::string> CBase64::Decode(std::string_view text) const {
  std::string out;
  if (!DecodeAppend(text, out)) return std::nullopt;
  return out;
}
