/*
 * Checks the Base64 codec in both directions with tables of byte strings and texts. Encoding must
 * give the padded standard form, and decoding that form must give the bytes back. Decoding alone
 * is more tolerant: it skips foreign characters and accepts missing padding, but fails when
 * padding comes after zero or one character of a group.
 */
#include "common/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesWithStandardPadding) {
  const struct {
    // Bytes with a NUL need the explicit length, or the literal would end there: "\xff\xfe\x00"
    // counts as three bytes and gives "//4A".
    std::string bytes;
    std::string text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00", 3), "//4A"},
      {std::string("\xfb\xff", 2), "+/8="},
  };
  CBase64 codec;
  for (const auto& c : cases) {
    EXPECT_EQ(codec.Encode(c.bytes), c.text) << c.text;
    const auto back = codec.Decode(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.bytes) << c.text;
  }
}

TEST(Base64, DecodesLeniently) {
  const struct {
    const char* name;
    std::string text;
    // No value means that decoding failed; an empty string is a success with no bytes, as for the
    // empty text.
    std::optional<std::string> bytes;
  } cases[] = {
      {"three characters then padding give two bytes", "Zm8=", std::string("fo")},
      {"two characters then padding give one byte", "Zg==", std::string("f")},
      {"four characters without padding give three bytes", "Zm9v", std::string("foo")},
      {"an unfinished group without padding keeps the completed bytes", "Zm9vYg", std::string("foob")},
      {"one character then padding fails", "Z=", std::nullopt},
      {"a complete group then padding fails", "Zm9v=", std::nullopt},
      {"padding at the start fails", "=Zm9v", std::nullopt},
      {"a space counts as a plus", "+/8=", std::string("\xfb\xff")},
      {"a space counts as a plus (form encoded)", " /8=", std::string("\xfb\xff")},
      {"characters outside the alphabet are skipped", "Zm\r\n9v\t", std::string("foo")},
      {"bytes of 128 and more are skipped", "Zm\xc3\xa9" "9v", std::string("foo")},
      {"reading stops at the first padding sign", "Zg==Zm9v", std::string("f")},
      {"reading stops at a NUL", std::string("Zm9v\0Zm9v", 9), std::string("foo")},
      {"an empty text gives no bytes", "", std::string()},
  };
  CBase64 codec;
  for (const auto& c : cases) {
    EXPECT_EQ(codec.Decode(c.text), c.bytes) << c.name;
  }
}

TEST(Base64, FailedDecodeLeavesAppendTargetUnchanged) {
  std::string out = "kept";
  // "Zm9v" already yields "foo" before the lone "Y" and its padding fail, so a decoder that
  // appended as it went would leave "keptfoo".
  EXPECT_FALSE(CBase64::DecodeAppend("Zm9vY=", out));
  EXPECT_EQ(out, "kept");
}

}  // namespace
