#include <gtest/gtest.h>

#include "common/resident_number.h"

namespace {

std::vector<std::int32_t> LastSixOf(int firstDigitAt) {
  // The 8th to 13th digits of "dddddd-ddddddd" starting at firstDigitAt.
  std::vector<std::int32_t> out;
  for (int i = 8; i < 14; ++i) out.push_back(firstDigitAt + i);
  return out;
}

TEST(ResidentNumber, FindsValidNumbersOnly) {
  const struct {
    const char16_t* text;
    bool found;
  } cases[] = {
      {u"주민번호 900101-1234568 입니다", true},
      {u"주민번호 900101-1234567 입니다", false},  // wrong check digit
      {u"900101--1234568 두 글자 사이", false},   // fails the shape test
      {u"9001011234568", true},
      {u"900101-123456", false},                 // twelve digits
      {u"12345", false},
      {u"840229-1234562", true},  // 29 February of a leap year
      {u"850229-1234560", false},
      {u"000229-2345670", true},  // "00" divides by 4
      {u"850228-1234566", true},
      {u"850331-1234561", true},
      {u"850431-1234566", false},  // April has 30 days
      {u"850430-1234562", true},
      {u"850230-1234561", false},
      {u"850001-1234561", true},  // month "00" passes
      {u"850035-1234569", true},  // and its day is not tested
      {u"851332-1234561", false},
  };
  for (const auto& c : cases) {
    std::vector<std::int32_t> positions;
    EXPECT_EQ(FindNumberPatterns(QString::fromUtf16(c.text), positions, {}), c.found ? 1 : 0)
        << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(positions.size(), c.found ? 6u : 0u);
  }
}

TEST(ResidentNumber, ReportsTheLastSixDigitsInTheTextPassedIn) {
  std::vector<std::int32_t> positions;
  std::vector<std::int32_t> pieces;
  const CString text = "a 900101-1234568, b 001231-3456783";
  ASSERT_EQ(FindNumberPatterns(text, positions, {}, &pieces), 1);
  std::vector<std::int32_t> expected = LastSixOf(2);
  const std::vector<std::int32_t> second = LastSixOf(20);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(positions, expected);
  EXPECT_EQ(pieces, (std::vector<std::int32_t>{0, 0}));
  for (std::int32_t p : positions) EXPECT_TRUE(text[p].isDigit());
}

TEST(ResidentNumber, PiecesAtTheSeparator) {
  std::vector<std::int32_t> positions{99};  // only appended to
  std::vector<std::int32_t> pieces;
  const CString text = "first line\r900101-\r1234568\rnumber 001231-3456783";
  ASSERT_EQ(FindNumberPatterns(text, positions, "\r", &pieces), 1);
  const int start = static_cast<int>(text.indexOf("001231"));
  std::vector<std::int32_t> expected{99};
  for (std::int32_t p : LastSixOf(start)) expected.push_back(p);
  EXPECT_EQ(positions, expected);  // the number cut by a line break is not found
  EXPECT_EQ(pieces, std::vector<std::int32_t>{3});

  positions.clear();
  EXPECT_EQ(FindNumberPatterns("900101-\r1234568 in one piece", positions, {}), 1);  // "\r" does not count
}

TEST(ResidentNumber, DigitsSpreadTooFarNeverFormANumber) {
  // A valid number's digits around a gap; a group after them gives the piece its shape.
  const auto spreadOver = [](int gap) {
    return "900101" + CString(gap, ' ') + "1234568 999999-9999999";
  };
  std::vector<std::int32_t> positions;
  EXPECT_EQ(FindNumberPatterns(spreadOver(40), positions, {}), 1);  // 52 characters: still one number
  positions.clear();
  EXPECT_EQ(FindNumberPatterns(spreadOver(60), positions, {}), 0);
  EXPECT_TRUE(positions.empty());
}

}  // namespace
