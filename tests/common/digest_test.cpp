/*
 * Checks SHA-256 and SHA-1 hex texts against fixed digests, and the order of calls a Sha1Hasher
 * needs: Acquire, then Update as often as there is data, then Finish. A call out of order returns
 * false and leaves its reason in Status.
 */
#include "common/digest.h"

#include <gtest/gtest.h>

namespace {

TEST(Digest, Sha256HexOfTexts) {
  const struct {
    CString text;
    const char* hex;
  } cases[] = {
      {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
      {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
      // The Korean code page's bytes, not UTF-8's.
      {QString::fromUtf8("한글"), "3D1F67CCDFC5D38288C61C904936999D0CF5BBB76E07346BA054970D2D340F53"},
  };
  for (const auto& c : cases) EXPECT_EQ(Sha256HexUpper(c.text), c.hex) << c.text.toStdString();
}

TEST(Digest, Sha1HexOfTexts) {
  EXPECT_EQ(Sha1HexOfText("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1HexOfText(QString::fromUtf8("한글")), "ddcb1165a2f2c8e91f87d7908d90ff0dbf9c294b");
  EXPECT_EQ(Sha1HexOfText(""), "") << "an empty text is not hashed";
  // The lower-level function does hash empty input, giving the standard SHA-1 digest of no data.
  EXPECT_EQ(Sha1DigestToHex("", true), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
}

// Every byte gives two digits, so leading zeros are kept.
TEST(Digest, HexDigitsOfBytes) {
  EXPECT_EQ(DigestBytesToHex({0x0A, 0xFF}), "0aff");
  EXPECT_EQ(DigestBytesToHex({0x0A, 0xFF}, true), "0AFF");
  EXPECT_EQ(DigestBytesToHex({0x00, 0x01}), "0001");
  EXPECT_EQ(DigestBytesToHex({}), "");
}

TEST(Digest, HasherReportsMisuseThroughItsStatus) {
  Sha1Hasher hasher;
  EXPECT_FALSE(hasher.Update("x", 1));
  EXPECT_EQ(hasher.Status().message, "Cryptographic provider not acquired!");
  // Misuse leaves the code at 0, so only the message and the false result tell it from success.
  EXPECT_EQ(hasher.Status().code, 0u);

  ASSERT_TRUE(hasher.Acquire());
  EXPECT_EQ(hasher.Status().message, "");
  EXPECT_FALSE(hasher.Acquire());
  EXPECT_EQ(hasher.Status().code, 0u);
  EXPECT_EQ(hasher.Status().message, "Cryptographic provider already acquired!");

  // Feeding "ab" and then "c" must give the same digest as "abc" in one piece.
  ASSERT_TRUE(hasher.Update("ab", 2));
  ASSERT_TRUE(hasher.Update("c", 1));
  ASSERT_TRUE(hasher.Finish());
  EXPECT_EQ(DigestBytesToHex(hasher.Digest()), "a9993e364706816aba3e25717850c26c9cd0d89d");

  // Finish gives the provider up, so a further Update fails just as it did before the first
  // Acquire.
  EXPECT_FALSE(hasher.Update("x", 1));
  EXPECT_EQ(hasher.Status().message, "Cryptographic provider not acquired!");
  EXPECT_FALSE(hasher.Finish());
  EXPECT_EQ(hasher.Digest().size(), 20u) << "a failed call keeps the last digest";

  ASSERT_TRUE(hasher.Acquire()) << "a finished hasher can start again";
  // Acquire drops the previous digest, so it must be read before the hasher is started again.
  EXPECT_TRUE(hasher.Digest().empty());
}

TEST(Digest, ComputeReturnsTheFinalStatus) {
  // The status starts with stale values to show that success overwrites both fields.
  HashStatus status{5, "stale"};
  const DigestBytes digest = ComputeSha1Digest("abc", &status);
  EXPECT_EQ(digest.size(), 20u);
  EXPECT_EQ(status.code, 0u);
  EXPECT_EQ(status.message, "");
}

}  // namespace
