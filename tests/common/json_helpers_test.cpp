#include "common/json_helpers.h"

#include <gtest/gtest.h>

namespace {

const CString kDoc = QString::fromUtf8(R"({
  // comments are allowed
  "text": "hello", "korean": "안녕하세요", "empty": "", "nothing": null,
  "yes": true, "no": false,
  "int": 42, "negative": -7, "minusOne": -1,
  "big": 2147483647, "tooBig": 2147483648, "tooSmall": -2147483649,
  "huge": 18446744073709551615,
  "real": 12.9, "negativeReal": -12.9, "realTooBig": 3e10,
  "numberText": "12",
  "array": [1, 2], "object": {"a": 1, "b": "비"}
})");

TEST(JsonHelpers, RecognisesJsonTexts) {
  const struct {
    CString text;
    bool json;
  } cases[] = {
      {"{}", true},        {"[1,2]", true},     {kDoc, true},  {"{\"a\":1} trailing", true},
      {"", false},         {"12", false},       {"\"text\"", false}, {"null", false},
      {"{\"a\":", false},  {"not json", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsJsonText(c.text), c.json) << c.text.toStdString();
}

TEST(JsonHelpers, ReadsStringMembers) {
  const struct {
    CString document;
    CString key;
    CString value;
  } cases[] = {
      {kDoc, "text", "hello"},
      {kDoc, "korean", QString::fromUtf8("안녕하세요")},
      {kDoc, "nothing", ""},
      {kDoc, "yes", "true"},
      {kDoc, "no", "false"},
      {kDoc, "int", ""},
      {kDoc, "real", ""},
      {kDoc, "array", ""},
      {kDoc, "object", ""},
      {kDoc, "missing", ""},
      {R"([{"id":"x"}])", "id", ""},
      {"broken {", "id", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GetJsonString(c.document, c.key), c.value) << c.key.toStdString();
}

TEST(JsonHelpers, ReadsIntegerMembers) {
  const struct {
    const char* key;
    int value;
  } cases[] = {
      {"int", 42},         {"negative", -7},     {"minusOne", -1},     {"big", 2147483647},
      {"tooBig", -1},      {"tooSmall", -1},     {"huge", -1},         {"real", 12},
      {"negativeReal", -12}, {"realTooBig", -1}, {"yes", 1},           {"no", 0},
      {"nothing", 0},      {"numberText", -1},   {"text", -1},         {"array", -1},
      {"object", -1},      {"missing", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(GetJsonInt(kDoc, c.key), c.value) << c.key;
  EXPECT_EQ(GetJsonInt("[1]", "0"), -1);
  EXPECT_EQ(GetJsonInt("", "int"), -1);
}

TEST(JsonHelpers, WritesMembersBackAsCompactText) {
  EXPECT_EQ(GetJsonMemberText(kDoc, "object"), QString::fromUtf8("{\"a\":1,\"b\":\"비\"}\n"));
  EXPECT_EQ(GetJsonMemberText(kDoc, "array"), "[1,2]\n");
  EXPECT_EQ(GetJsonMemberText(kDoc, "text"), "\"hello\"\n");
  EXPECT_EQ(GetJsonMemberText(kDoc, "missing"), "null\n");
  EXPECT_EQ(GetJsonMemberText("[1,2]", "a"), "");
  EXPECT_EQ(GetJsonMemberText("", "a"), "");
}

TEST(JsonHelpers, GetsValues) {
  Json::Value out = "untouched";
  GetJsonValue("\"just a string\"", "", out);
  EXPECT_EQ(out, Json::Value("untouched"));
  GetJsonValue("not json", "a", out);
  EXPECT_EQ(out, Json::Value("untouched"));

  GetJsonValue("[1,2,3]", "", out);
  ASSERT_TRUE(out.isArray());
  EXPECT_EQ(out.size(), 3u);
  GetJsonValue("[1,2,3]", "a", out);
  EXPECT_TRUE(out.isNull());

  GetJsonValue(kDoc, "object", out);
  EXPECT_EQ(out["b"].asString(), "비");
  GetJsonValue(kDoc, "missing", out);
  EXPECT_TRUE(out.isNull());

  GetJsonValue(QString(QChar(0xFEFF)) + "{\"a\":5}", "a", out);
  EXPECT_EQ(out, Json::Value(5));
}

TEST(JsonHelpers, StringWriterSkipsEmptyTextsUnlessForced) {
  Json::Value target;
  SetJsonString(target, "empty", "");
  EXPECT_TRUE(target.isNull());
  SetJsonString(target, "forced", "", true);
  SetJsonString(target, "name", QString::fromUtf8("김철수"));
  SetJsonString(target, "name", "replaced");
  EXPECT_EQ(WriteJsonCompact(target), "{\"forced\":\"\",\"name\":\"replaced\"}\n");

  Json::Value plain;
  SetJsonString(plain, "", "whole");
  EXPECT_EQ(plain, Json::Value("whole"));
}

TEST(JsonHelpers, IntAndValueWriters) {
  Json::Value target;
  SetJsonInt(target, "count", 0);
  SetJsonValue(target, "none", Json::Value());
  SetJsonValue(target, "forcedNull", Json::Value(), true);
  Json::Value list(Json::arrayValue);
  list.append("x");
  SetJsonValue(target, "list", list);
  EXPECT_EQ(WriteJsonCompact(target), "{\"count\":0,\"forcedNull\":null,\"list\":[\"x\"]}\n");
}

TEST(JsonHelpers, WritersLeaveTargetsThatCannotTakeMembers) {
  Json::Value target = "a string";
  SetJsonString(target, "k", "v");
  SetJsonInt(target, "k", 1);
  SetJsonValue(target, "k", Json::Value(1));
  EXPECT_EQ(target, Json::Value("a string"));
}

TEST(JsonHelpers, WrittenJsonKeepsNonAsciiAndRoundTrips) {
  Json::Value record;
  SetJsonString(record, QString::fromUtf8("방"), QString::fromUtf8("대화 \"따옴표\"\t탭"));
  const std::string utf8 = WriteJsonCompactUtf8(record);
  EXPECT_EQ(utf8, "{\"방\":\"대화 \\\"따옴표\\\"\\t탭\"}\n");
  EXPECT_EQ(GetJsonString(QString::fromStdString(utf8), QString::fromUtf8("방")),
            QString::fromUtf8("대화 \"따옴표\"\t탭"));
}

TEST(JsonHelpers, DeepNestingIsNotJsonAndDoesNotCrash) {
  const CString deep = QString(5000, QChar('[')) + QString(5000, QChar(']'));
  EXPECT_FALSE(IsJsonText(deep));
  EXPECT_EQ(GetJsonInt(deep, "a"), -1);
}

// The byte reader takes what servers and data files send: its default rules accept
// trailing commas and a byte-order mark, and it reports failures instead of throwing.
TEST(JsonHelpers, ByteReaderAcceptsLenientJsonAndReportsWhatItRefuses) {
  Json::Value root;
  ASSERT_TRUE(ParseJsonBytes("\xEF\xBB\xBF{\"IP\": \"10.0.0.1\", \"PORT\": 443,}", root));
  EXPECT_EQ(root["IP"].asString(), "10.0.0.1");
  EXPECT_EQ(root["PORT"].asInt(), 443);

  const std::string deep = std::string(5000, '[') + std::string(5000, ']');
  for (const std::string& bad : {std::string("{\"IP\": "), std::string("not json"), deep}) {
    std::string error;
    EXPECT_FALSE(ParseJsonBytes(bad, root, &error)) << bad.substr(0, 20);
    EXPECT_FALSE(error.empty()) << bad.substr(0, 20);
  }
}

}  // namespace
