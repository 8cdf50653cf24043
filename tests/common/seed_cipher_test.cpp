/*
 * Checks the block cipher against known answers in both directions, and again with input and
 * output in the same buffer. Keys and blocks are written as hex text and turned into byte blocks,
 * and the round keys built from one key serve both directions.
 */
#include "common/seed_cipher.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// The hex text must not give more bytes than a block holds, because the copy is not bounded by the
// block. Fewer bytes would leave zeros at the end.
qv::SeedBlock FromHex(const char* hex) {
  const QByteArray bytes = QByteArray::fromHex(hex);
  qv::SeedBlock block{};
  std::copy(bytes.begin(), bytes.end(), block.begin());
  return block;
}

struct Vector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// The known-answer vectors published with the algorithm.
const Vector kVectors[] = {
    {"00000000000000000000000000000000", "000102030405060708090A0B0C0D0E0F", "5EBAC6E0054E166819AFF1CC6D346CDB"},
    {"000102030405060708090A0B0C0D0E0F", "00000000000000000000000000000000", "C11F22F20140505084483597E4370F43"},
    {"4706480851E61BE85D74BFB3FD956185", "83A2F8A288641FB9A4E9A5CC2F131C7D", "EE54D13EBCAE706D226BC3142CD40D4A"},
    {"28DBC3BC49FFD87DCFA509B11D422BE7", "B41E6BE2EBA84A148E2EED84593C5EC7", "9B9B7BFCD1813CB95D0B3618F40F5122"},
};

TEST(SeedCipher, PublishedVectorsEncipherAndDecipher) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.key);
    const qv::SeedRoundKeys keys(FromHex(v.key));
    const qv::SeedBlock plain = FromHex(v.plain);
    qv::SeedBlock out{};
    keys.EncryptBlock(plain.data(), out.data());
    EXPECT_EQ(out, FromHex(v.cipher));
    qv::SeedBlock back{};
    // Deciphers what was just computed, not the table's text, so the pair is also tested as a
    // round trip.
    keys.DecryptBlock(out.data(), back.data());
    EXPECT_EQ(back, plain);
  }
}

TEST(SeedCipher, WorksInPlace) {
  const qv::SeedRoundKeys keys(FromHex(kVectors[2].key));
  qv::SeedBlock block = FromHex(kVectors[2].plain);
  // Source and target are the same buffer, so the input must be taken in before output overwrites
  // it.
  keys.EncryptBlock(block.data(), block.data());
  EXPECT_EQ(block, FromHex(kVectors[2].cipher));
  keys.DecryptBlock(block.data(), block.data());
  EXPECT_EQ(block, FromHex(kVectors[2].plain));
}

}  // namespace
