// The name line and second line of a picker's user rows for every display mode.
#include <gtest/gtest.h>

#include "org/picker_name_format.h"

namespace {

// name#position#department#phone#4#5#work#7#8#9#job
const CString kEleven = QStringLiteral("김민수#과장#개발팀#1234#e4#e5#재택#e7#e8#e9#설계");
// Four parts reach as far as the phone number. The work status at index 6 and the job at index 10
// are missing.
const CString kFour = QStringLiteral("김민수#과장#개발팀#1234");
// The closing "#" makes a fourth part that is present but empty. The phone is then left out
// together with its separator: mode 32935 gives "개발팀" and not " / 개발팀".
const CString kFourNoPhone = QStringLiteral("김민수#과장#개발팀#");
const CString kFive = QStringLiteral("김민수#과장#개발팀#1234#e4");
const CString kTwo = QStringLiteral("김민수#과장");

struct Case {
  int mode;
  CString text;
  CString nickname;
  bool work;
  bool duties;
  CString name;
  CString second;
};

TEST(PickerNameFormatTest, EachModeBuildsItsNameLineAndSecondLine) {
  // Mode 40029 with all eleven parts joins phone, nickname and job to "1234 / 닉 / 설계", but adds
  // the job just when duties are switched on. Modes 40030 to 40032 show the job without that
  // switch. Where a part is missing it drops out, and some modes then fall back to the nickname,
  // as 32913 does with two parts.
  const Case cases[] = {
      // mode, text, nickname, W, DISP_WORK -> name line, second line
      {32854, kFour, "닉", false, false, "김민수", "개발팀"},
      {32854, kTwo, "닉", false, false, "김민수", "닉"},
      {32854, kEleven, "", true, false, "김민수 재택", "개발팀"},
      {32855, kEleven, "닉", true, false, "김민수 재택", "닉"},
      {32855, kFive, "닉", true, false, "김민수", "닉"},
      {32856, kFour, "닉", false, false, "김민수 과장", "닉"},
      {32856, kFive, "닉", true, false, "김민수", "닉"},  // work status wanted, too few parts: the name alone
      {32856, kEleven, "닉", true, false, "김민수 과장 재택", "닉"},
      {32858, kFour, "", false, false, "김민수 과장", "개발팀"},
      {32858, kFour, "닉", false, false, "김민수 과장", "개발팀 / 닉"},
      {32913, kFour, "닉", false, false, "김민수 과장", "1234"},
      {32913, kTwo, "닉", false, false, "김민수 과장", "닉"},
      {32935, kFour, "닉", false, false, "김민수 과장", "1234 / 개발팀"},
      {32935, kFourNoPhone, "닉", false, false, "김민수 과장", "개발팀"},
      {32936, kFour, "닉", false, false, "김민수", "1234 / 개발팀"},
      {32937, kFour, "닉", false, false, "김민수", "1234"},
      {32938, kFour, "닉", false, false, "김민수", "개발팀 / 닉"},
      {32938, kFour, "", false, false, "김민수", "개발팀"},
      {40016, kFour, "닉", false, false, "김민수 1234", "닉"},
      {40016, kEleven, "닉", true, false, "김민수 1234 재택", "닉"},
      {40024, kFour, "닉", false, false, "김민수", "1234 / 닉"},
      {40024, kEleven, "", false, true, "김민수", "1234 / 설계"},
      {40029, kEleven, "닉", false, true, "김민수 과장", "1234 / 닉 / 설계"},
      {40029, kEleven, "닉", false, false, "김민수 과장", "1234 / 닉"},
      {40029, kFour, "닉", false, true, "김민수 과장", "1234 / 닉"},  // no job part
      {40030, kEleven, "닉", false, false, "김민수 과장", "1234 / 설계"},
      {40030, kFour, "닉", false, false, "김민수 과장", "1234"},
      {40031, kEleven, "닉", false, false, "김민수 과장", "설계"},
      {40031, kFour, "닉", false, false, "김민수 과장", "닉"},
      {40032, kEleven, "닉", false, false, "김민수 과장", "1234 / 닉 / 설계"},
      {40032, kEleven, "", false, false, "김민수 과장", "1234 / 설계"},
      {40037, kFour, "닉", false, false, "김민수", "개발팀 / 1234"},
      {40037, kFourNoPhone, "닉", false, false, "김민수", "개발팀"},
      {40038, kFour, "닉", false, false, "김민수 과장", "개발팀 / 1234"},
      {32857, kFour, "닉", false, false, "김민수 과장", "개발팀"},
      {12345, kTwo, "닉", false, false, "김민수 과장", "닉"},
      {32856, "김민수", "닉", false, false, "김민수", "닉"},  // no "#": the whole text is the name
      {32854, "", "닉", false, false, "", "닉"},
  };
  for (const Case& c : cases) {
    // Separator and job index are left at their defaults here; the expected texts above show them
    // as "/" and 10.
    PickerNameOptions options;
    options.workStatus = c.work;
    options.showDuties = c.duties;
    // This text goes in as the nickname and comes back as the second line, so it must be set
    // afresh for each case.
    CString second = c.nickname;
    EXPECT_EQ(FormatPickerUserName(c.mode, c.text, second, options), c.name) << c.mode << " " << c.text.toStdString();
    EXPECT_EQ(second, c.second) << c.mode << " " << c.text.toStdString();
  }
}

TEST(PickerNameFormatTest, TheSeparatorAndTheJobIndexAreTheSites) {
  PickerNameOptions options;
  options.separator = QStringLiteral("|");
  // Parts are counted from 0, so index 4 is "e4", the last part of kFive. It now takes the place
  // of the job.
  options.extraPartIndex = 4;
  CString second = QStringLiteral("닉");
  EXPECT_EQ(FormatPickerUserName(40032, kFive, second, options), QStringLiteral("김민수 과장"));
  // The separator was given as a bare "|"; the formatter puts the spaces around it.
  EXPECT_EQ(second, QStringLiteral("1234 | 닉 | e4"));
}

}  // namespace
