#pragma once
// The SEED block cipher (128-bit key, 128-bit blocks, 16 rounds), as published by
// KISA and in RFC 4269. Keys and blocks are big-endian byte strings. Each block is
// enciphered on its own; chaining, if any, is the caller's business.
#include <array>
#include <cstdint>

namespace qv {

using SeedBlock = std::array<std::uint8_t, 16>;
using SeedKeyBytes = std::array<std::uint8_t, 16>;

// The 16 round-key pairs of one key. Immutable once made, so one schedule can serve
// any number of threads at once.
class SeedRoundKeys {
 public:
  explicit SeedRoundKeys(const SeedKeyBytes& key);

  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

 private:
  std::array<std::uint32_t, 32> k_{};
};

}  // namespace qv
