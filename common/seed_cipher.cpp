#include "common/seed_cipher.h"

namespace qv {
namespace {

// The two S-boxes are affine maps of inverse powers in GF(2^8) modulo
// x^8 + x^6 + x^5 + x + 1: S1(x) = A1 * x^247 + 169 and S2(x) = A2 * x^251 + 56.
// Each matrix is given by the images of the eight unit bytes (bit 0 first).
constexpr unsigned kFieldPolynomial = 0x163;
constexpr std::array<std::uint8_t, 8> kA1 = {0x2c, 0xd0, 0x69, 0xc2, 0x41, 0x44, 0x58, 0xe2};
constexpr std::array<std::uint8_t, 8> kA2 = {0xd0, 0x2a, 0xe1, 0x2c, 0x21, 0x30, 0xa2, 0x6c};
constexpr std::uint8_t kS1Constant = 169;
constexpr std::uint8_t kS2Constant = 56;

constexpr std::uint8_t FieldMultiply(unsigned a, unsigned b) {
  unsigned result = 0;
  while (b != 0) {
    if (b & 1U) result ^= a;
    b >>= 1;
    a <<= 1;
    if (a & 0x100U) a ^= kFieldPolynomial;
  }
  return static_cast<std::uint8_t>(result);
}

constexpr std::uint8_t FieldPower(std::uint8_t base, unsigned exponent) {
  std::uint8_t result = 1;
  std::uint8_t square = base;
  while (exponent != 0) {
    if (exponent & 1U) result = FieldMultiply(result, square);
    square = FieldMultiply(square, square);
    exponent >>= 1;
  }
  return result;
}

constexpr std::uint8_t ApplyMatrix(const std::array<std::uint8_t, 8>& columns, std::uint8_t value) {
  std::uint8_t result = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if ((value >> bit) & 1U) result ^= columns[bit];
  }
  return result;
}

using SBox = std::array<std::uint8_t, 256>;

constexpr SBox MakeSBox(const std::array<std::uint8_t, 8>& matrix, unsigned exponent, std::uint8_t constant) {
  SBox box{};
  for (unsigned x = 0; x < 256; ++x) {
    box[x] = static_cast<std::uint8_t>(ApplyMatrix(matrix, FieldPower(static_cast<std::uint8_t>(x), exponent)) ^ constant);
  }
  return box;
}

constexpr SBox kS1 = MakeSBox(kA1, 247, kS1Constant);
constexpr SBox kS2 = MakeSBox(kA2, 251, kS2Constant);

// The G function mixes the four S-box outputs with the masks below; folding the
// masks into one 32-bit table per input byte makes G four look-ups and three XORs.
constexpr std::array<std::uint8_t, 4> kMask = {0xfc, 0xf3, 0xcf, 0x3f};

using SSBox = std::array<std::uint32_t, 256>;

// Input byte `position` (0 = least significant) goes through S1 at even positions,
// S2 at odd ones; output byte j takes it under mask (position + j) mod 4.
constexpr SSBox MakeSSBox(int position) {
  SSBox table{};
  const SBox& box = (position % 2 == 0) ? kS1 : kS2;
  for (unsigned x = 0; x < 256; ++x) {
    std::uint32_t word = 0;
    for (int j = 0; j < 4; ++j) {
      const std::uint32_t part = box[x] & kMask[(position + j) % 4];
      word |= part << (8 * j);
    }
    table[x] = word;
  }
  return table;
}

constexpr SSBox kSS0 = MakeSSBox(0);
constexpr SSBox kSS1 = MakeSSBox(1);
constexpr SSBox kSS2 = MakeSSBox(2);
constexpr SSBox kSS3 = MakeSSBox(3);

static_assert(kSS0[0] == 0x2989a1a8 && kSS1[0] == 0x38380830, "SEED tables");

inline std::uint32_t G(std::uint32_t x) {
  return kSS0[x & 0xff] ^ kSS1[(x >> 8) & 0xff] ^ kSS2[(x >> 16) & 0xff] ^ kSS3[x >> 24];
}

// Key constants: the golden-ratio word rotated left once per round.
constexpr std::array<std::uint32_t, 16> MakeKeyConstants() {
  std::array<std::uint32_t, 16> kc{};
  std::uint32_t value = 0x9e3779b9U;
  for (auto& c : kc) {
    c = value;
    value = (value << 1) | (value >> 31);
  }
  return kc;
}
constexpr std::array<std::uint32_t, 16> kKeyConstants = MakeKeyConstants();

inline std::uint32_t LoadBigEndian(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

inline void StoreBigEndian(std::uint32_t v, std::uint8_t* p) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// One Feistel round: (l0, l1) ^= F(r0, r1) under the round-key pair k.
inline void Round(std::uint32_t& l0, std::uint32_t& l1, std::uint32_t r0, std::uint32_t r1,
                  const std::uint32_t* k) {
  std::uint32_t t0 = r0 ^ k[0];
  std::uint32_t t1 = r1 ^ k[1];
  t1 ^= t0;
  t1 = G(t1);
  t0 += t1;
  t0 = G(t0);
  t1 += t0;
  t1 = G(t1);
  t0 += t1;
  l0 ^= t0;
  l1 ^= t1;
}

}  // namespace

SeedRoundKeys::SeedRoundKeys(const SeedKeyBytes& key) {
  std::uint32_t a = LoadBigEndian(&key[0]);
  std::uint32_t b = LoadBigEndian(&key[4]);
  std::uint32_t c = LoadBigEndian(&key[8]);
  std::uint32_t d = LoadBigEndian(&key[12]);
  for (int i = 0; i < 16; ++i) {
    k_[2 * i] = G(a + c - kKeyConstants[i]);
    k_[2 * i + 1] = G(b - d + kKeyConstants[i]);
    if (i % 2 == 0) {  // A||B turns right by one byte
      const std::uint32_t t = a;
      a = (a >> 8) | (b << 24);
      b = (b >> 8) | (t << 24);
    } else {  // C||D turns left by one byte
      const std::uint32_t t = c;
      c = (c << 8) | (d >> 24);
      d = (d << 8) | (t >> 24);
    }
  }
}

void SeedRoundKeys::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  std::uint32_t l0 = LoadBigEndian(in), l1 = LoadBigEndian(in + 4);
  std::uint32_t r0 = LoadBigEndian(in + 8), r1 = LoadBigEndian(in + 12);
  for (int i = 0; i < 16; i += 2) {
    Round(l0, l1, r0, r1, &k_[2 * i]);
    Round(r0, r1, l0, l1, &k_[2 * i + 2]);
  }
  StoreBigEndian(r0, out);
  StoreBigEndian(r1, out + 4);
  StoreBigEndian(l0, out + 8);
  StoreBigEndian(l1, out + 12);
}

void SeedRoundKeys::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const {
  std::uint32_t l0 = LoadBigEndian(in), l1 = LoadBigEndian(in + 4);
  std::uint32_t r0 = LoadBigEndian(in + 8), r1 = LoadBigEndian(in + 12);
  for (int i = 15; i > 0; i -= 2) {
    Round(l0, l1, r0, r1, &k_[2 * i]);
    Round(r0, r1, l0, l1, &k_[2 * i - 2]);
  }
  StoreBigEndian(r0, out);
  StoreBigEndian(r1, out + 4);
  StoreBigEndian(l0, out + 8);
  StoreBigEndian(l1, out + 12);
}

}  // namespace qv
