/*
 * Checks the text cipher: a text becomes UTF-8, is enciphered in 16-byte blocks, and each block is
 * written as its own Base64 group. Most cases go through the Encrypt and Decrypt helpers, which
 * pass an explicit key; one test uses the process-wide key and restores the default at its end.
 * Besides round trips, the cases fix what happens with damaged groups, groups of odd size, a wrong
 * key and malformed key settings.
 */
#include "common/string_cipher.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/base64.h"

namespace {

// A key of its own so that the cases do not depend on the process-wide one.
const qv::SeedRoundKeys& TestKeys() {
  // Built once, on the first call. The result is dereferenced unchecked, so the literal must
  // remain 32 hexadecimal digits.
  static const qv::SeedRoundKeys keys(*qv::ParseSeedKeyHex("4706480851E61BE85D74BFB3FD956185"));
  return keys;
}

// EXPECT is used because ASSERT cannot be used in a function that returns a value.
std::string Encrypt(const QString& text) {
  std::string out;
  EXPECT_TRUE(SeedEncryptString(text, out, TestKeys()));
  return out;
}

QString Decrypt(std::string_view cipher) {
  // The starting text shows that deciphering replaces the output, even when the result is empty.
  QString out = "not replaced";
  EXPECT_TRUE(SeedDecryptString(cipher, out, TestKeys()));
  return out;
}

// Sixteen bytes always give 24 Base64 characters, of which the last two are "==". 17 bytes need
// two blocks and so 48 characters, while an empty text has no block at all.
TEST(StringCipher, CipherTextHasOneGroupPerBlock) {
  const struct {
    QString text;
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"a", 24},
      {"0123456789abcdef", 24},     // exactly one block: no extra block
      {"0123456789abcdefg", 48},    // 17 bytes
      {"0123456789abcdefghij", 48},  // 20 bytes
      {QString::fromUtf8("가나다라마바"), 48},  // 18 UTF-8 bytes
  };
  for (const auto& c : cases) {
    const std::string cipher = Encrypt(c.text);
    ASSERT_EQ(cipher.size(), c.length) << c.text.toStdString();
    for (std::size_t group = 0; group < cipher.size(); group += 24) {
      // The padding closes every group, not just the last one, and appears nowhere else in it.
      // Deciphering relies on this to find where a group ends.
      EXPECT_EQ(cipher.substr(group + 22, 2), "==");
      EXPECT_EQ(cipher.substr(group, 22).find('='), std::string::npos);
    }
  }
}

TEST(StringCipher, GroupIsBase64OfTheEncipheredZeroFilledBlock) {
  const std::string cipher = Encrypt("abc");
  // The remaining 13 bytes are set to zero by the initialiser, and the block is then enciphered in
  // place.
  std::uint8_t block[16] = {'a', 'b', 'c'};
  TestKeys().EncryptBlock(block, block);
  EXPECT_EQ(cipher, CBase64().Encode(block, 16));
}

// The filling zeros must vanish again. The long text is 3000 bytes in 188 blocks, and since 16 is
// not a multiple of 3, characters are split between blocks: UTF-8 may be decoded only after the
// blocks have been joined.
TEST(StringCipher, RoundTripsTexts) {
  const QString cases[] = {
      "", "a", "0123456789abcdef", "0123456789abcdefg",
      QString::fromUtf8("가나다라마바"),
      QString::fromUtf8("LOGIN\tkim\t안녕하세요, 반갑습니다!\tend"),
      QString(1000, QChar(u'한')),
  };
  for (const QString& text : cases) {
    EXPECT_EQ(Decrypt(Encrypt(text)), text) << text.left(20).toStdString();
  }
}

TEST(StringCipher, EncipheringAppendsAndStopsAtNul) {
  std::string out = "prefix:";
  SeedEncryptString(QString("ab") + QChar(u'\0') + "cd", out, TestKeys());
  EXPECT_EQ(out, "prefix:" + Encrypt("ab"));
}

// Each text is filled up separately, so zeros also occur in the middle of the joined data. They
// must be dropped there as well, not only at the end.
TEST(StringCipher, ConcatenatedCipherTextsGiveConcatenatedTexts) {
  const QString first = QString::fromUtf8("첫 번째 줄입니다 (first line)");
  const QString second = "second";
  EXPECT_EQ(Decrypt(Encrypt(first) + Encrypt(second)), first + second);
}

// Damage is not reported as an error: Decrypt expects success in every case, and the text read
// before the damage is kept. The 20 bytes of the good text make two groups, so position 24 lies
// exactly between them.
TEST(StringCipher, DecipheringDamagedInput) {
  const std::string good = Encrypt("0123456789abcdefNEXT");  // two groups
  const struct {
    const char* name;
    std::string cipher;
    QString plain;
  } cases[] = {
      {"empty cipher text", "", ""},
      {"no padding sign at all", "QUJDREVGR0hJSktMTU5PUA", ""},
      {"a bad group stops reading; earlier groups are kept",
       good.substr(0, 24) + "A=" + good.substr(24), "0123456789abcdef"},
      {"characters after the last padding sign are ignored", good + "QUJD", "0123456789abcdefNEXT"},
      {"a line end after the groups is ignored", good + "\r\n", "0123456789abcdefNEXT"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decrypt(c.cipher), c.plain) << c.name;
  }
}

TEST(StringCipher, OddSizedGroupsFollowTheBlockRules) {
  // A group of more than 16 bytes: the first 16 are deciphered, the rest follows
  // unchanged up to the group's 99th byte, so an overlong group cannot overrun.
  std::uint8_t block[16];
  std::memcpy(block, "0123456789abcdef", 16);
  TestKeys().EncryptBlock(block, block);
  const std::string longGroup =
      CBase64().Encode(std::string(reinterpret_cast<const char*>(block), 16) + std::string(150, 'x')) + "==";
  std::string plain;
  qv::SeedDecryptBytes(longGroup, plain, TestKeys());
  // Of the 166 bytes in the group 99 come out: 16 deciphered and 83 copied.
  EXPECT_EQ(plain, "0123456789abcdef" + std::string(99 - 16, 'x'));

  // A group of fewer than 16 bytes is deciphered with zeros after it: one block at most.
  plain.clear();
  // Eight bytes encode with one padding sign; the added one makes the "==" that closes a group.
  // The deciphered content is unpredictable, so only its size and the tail after it are checked.
  qv::SeedDecryptBytes(CBase64().Encode("abcdefgh") + "=" + Encrypt("tail"), plain, TestKeys());
  EXPECT_LE(plain.size(), 16u + 4u);
  EXPECT_TRUE(plain.ends_with("tail"));
}

// The format carries no check value, so a wrong key cannot be detected from the return value.
TEST(StringCipher, WrongKeyGivesOtherTextNotAnError) {
  const qv::SeedRoundKeys other(*qv::ParseSeedKeyHex("28DBC3BC49FFD87DCFA509B11D422BE7"));
  QString out;
  EXPECT_TRUE(SeedDecryptString(Encrypt("secret text"), out, other));
  EXPECT_NE(out, "secret text");
}

TEST(StringCipher, ParsesKeySettings) {
  const struct {
    QString text;
    bool valid;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e0f", true},
      {"000102030405060708090A0B0C0D0E0F", true},
      {"  000102030405060708090A0B0C0D0E0F ", true},
      {"000102030405060708090A0B0C0D0E0", false},
      {"000102030405060708090A0B0C0D0E0F00", false},
      {"000102030405060708090A0B0C0D0E0G", false},
      {"", false},
  };
  for (const auto& c : cases) {
    const auto key = qv::ParseSeedKeyHex(c.text);
    EXPECT_EQ(key.has_value(), c.valid) << c.text.toStdString();
    if (key) {
      // The last byte shows that both letter cases are read alike and that surrounding blanks do
      // not shift the digits.
      EXPECT_EQ((*key)[15], 0x0f);
    }
  }
  EXPECT_EQ(qv::ParseSeedKeyHex(qv::DefaultSeedKeyHex()), qv::DefaultSeedKey());
}

TEST(StringCipher, ProcessWideKeyIsTheDefaultUntilSet) {
  EXPECT_EQ(qv::CurrentSeedKey(), qv::DefaultSeedKey());
  const QString text = "process key";
  std::string withDefault;
  SeedEncryptString(text, withDefault);

  // A rejected setting must leave the current key in place.
  EXPECT_FALSE(qv::SetSeedKeyHex("not a key"));
  EXPECT_EQ(qv::CurrentSeedKey(), qv::DefaultSeedKey());

  ASSERT_TRUE(qv::SetSeedKeyHex("4706480851E61BE85D74BFB3FD956185"));
  std::string withSetting;
  SeedEncryptString(text, withSetting);
  EXPECT_NE(withSetting, withDefault);
  // The helper's keys come from the same digits, so equal output shows that the process-wide round
  // keys followed the new setting.
  EXPECT_EQ(withSetting, Encrypt(text));
  QString back;
  SeedDecryptString(withSetting, back);
  EXPECT_EQ(back, text);

  // Later tests in the same process expect the default key again.
  qv::SetSeedKey(qv::DefaultSeedKey());
}

}  // namespace
