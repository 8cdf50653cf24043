#pragma once
// Standard Base64 (alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).
// The decoder is lenient in the ways older peers need: a space counts as "+" (texts
// that went through form encoding), characters outside the alphabet are skipped,
// and reading stops at the first "=" or NUL.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CBase64 {
 public:
  virtual ~CBase64() = default;

  std::string Encode(const void* bytes, std::size_t count) const;
  std::string Encode(std::string_view bytes) const { return Encode(bytes.data(), bytes.size()); }

  // No value when the padding is misplaced: reading stopped at "=" with 0 or 1
  // characters of an unfinished 4-character group.
  std::optional<std::string> Decode(std::string_view text) const;

  // The same, appending the bytes to `out`; false (and `out` as it was) on failure.
  static bool DecodeAppend(std::string_view text, std::string& out);
  // The same into a buffer of `capacity` bytes, dropping what does not fit; the count
  // written, no value on failure.
  static std::optional<std::size_t> DecodeInto(std::string_view text, void* out, std::size_t capacity);
  static void EncodeAppend(const void* bytes, std::size_t count, std::string& out);
};
