// The organisation tree's forms of the user-row texts: users who are not public,
// the separators around position and work status, the second-line separator, the
// job after the phone and nickname, the nickname label and the SITE11 extra text.
#include <gtest/gtest.h>

#include "org/picker_name_format.h"

namespace {

// name#position#department#phone#4#5#work#7#8#9#job
const CString kEleven = QStringLiteral("김민수#과장#개발팀#1234#e4#e5#재택#e7#e8#e9#설계");
// Stops at the phone: the work status is the seventh part and the job the eleventh, so asking for
// either leaves nothing to append here.
const CString kFour = QStringLiteral("김민수#과장#개발팀#1234");
// The trailing # still makes a fourth part, an empty one. In mode 40016 a hidden user gets "****"
// after the name with kFour but no mask with this text.
const CString kFourNoPhone = QStringLiteral("김민수#과장#개발팀#");
const CString kTwo = QStringLiteral("김민수#과장");
const CString kTwoNoPosition = QStringLiteral("김민수#");

// Bits joined with |. A case with 0 is a user who is not public and has every other option off.
enum Flags { kPublic = 1, kWork = 2, kBrackets = 4, kBar = 8, kDuties = 16, kLabel = 32 };

// The nickname goes into the formatter through the same variable that comes back as the second
// line, so each case gives both its start and its end value.
struct Case {
  int mode;
  int flags;
  CString text;
  CString nickname;
  CString name;
  CString second;
};

PickerNameOptions TreeOptions(int flags) {
  PickerNameOptions o;
  o.isPublic = (flags & kPublic) != 0;
  o.workStatus = (flags & kWork) != 0;
  // Header and footer are set as a pair: mode 32856 gives "김민수 [과장] [재택]" with them.
  if (flags & kBrackets) {
    o.header = "[";
    o.footer = "]";
  }
  // Without this bit the separator keeps its default, which the expected texts show as " / ".
  if (flags & kBar) o.separator = "|";
  o.showDuties = (flags & kDuties) != 0;
  o.dutiesInAllModes = true;
  o.nicknameLabel = (flags & kLabel) != 0;
  return o;
}

TEST(TreeNameFormatTest, EachModeMasksAndSeparatesAsTheTreeShowsIt) {
  const int P = kPublic;
  const Case cases[] = {
      // name line with work status in brackets; nothing appended below seven parts
      {32856, P | kWork | kBrackets, kEleven, "닉", "김민수 [과장] [재택]", "닉"},
      {32856, P | kWork | kBrackets, kFour, "닉", "김민수", "닉"},
      {32856, 0, kFour, "닉", "김민수 ****", "닉"},
      {32856, 0, kTwoNoPosition, "닉", "김민수", "닉"},  // no position: nothing to hide
      {32856, P | kLabel, kFour, "닉", "김민수 과장", "대화명: 닉"},
      {32854, P | kWork, kEleven, "", "김민수 재택", "개발팀"},
      {32854, kWork, kEleven, "닉", "김민수", "****"},
      {32855, kWork | kBrackets, kEleven, "닉", "김민수 [재택]", "닉"},  // in both cases
      {32858, P | kBar, kFour, "닉", "김민수 과장", "개발팀 | 닉"},
      {32858, 0, kFour, "닉", "김민수 ****", "**** / 닉"},
      {32858, 0, kFour, "", "김민수 ****", "****"},
      {32857, 0, kFour, "닉", "김민수 ****", "****"},
      {32857, 0, kTwo, "닉", "김민수 ****", "닉"},
      {32913, P | kDuties, kEleven, "닉", "김민수 과장", "1234 / 설계"},
      {32913, 0, kFourNoPhone, "닉", "김민수 ****", "닉"},
      {32913, 0, kFour, "닉", "김민수 ****", "****"},
      {32935, 0, kFour, "닉", "김민수 ****", "**** / ****"},
      {32935, 0, kFourNoPhone, "닉", "김민수 ****", "****"},
      {32936, 0, kFour, "닉", "김민수", "**** / ****"},
      {32937, 0, kTwo, "닉", "김민수", "****"},  // masked even with fewer than four parts
      {32937, P, kTwo, "닉", "김민수", "닉"},
      {32938, 0, kFour, "닉", "김민수", "**** / 닉"},
      {40016, P | kDuties, kEleven, "닉", "김민수 1234", "닉 / 설계"},
      {40016, P | kWork | kBrackets, kEleven, "닉", "김민수 [1234] [재택]", "닉"},
      {40016, 0, kFour, "닉", "김민수 ****", "닉"},
      {40016, 0, kFourNoPhone, "닉", "김민수", "닉"},
      {40024, P | kDuties, kEleven, "닉", "김민수", "1234 / 닉 / 설계"},
      {40024, 0, kFour, "닉", "김민수", "**** / 닉"},
      {40029, 0, kEleven, "닉", "김민수", "**** / 닉"},
      {40030, 0, kEleven, "닉", "김민수 ****", "****"},
      {40031, 0, kEleven, "닉", "김민수 ****", "닉"},
      {40032, 0, kEleven, "닉", "김민수", "**** / 닉 / 설계"},
      {40032, 0, kFourNoPhone, "닉", "김민수", "닉"},
      {40037, 0, kFour, "닉", "김민수", "**** / ****"},
      {40038, 0, kFourNoPhone, "닉", "김민수 ****", "****"},
      {32937, 0, "", "닉", "", "닉"},  // an empty directory text keeps the nickname
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, because the formatter overwrites it; a shared variable would
    // hand one case's result to the next as its nickname.
    CString second = c.nickname;
    const CString name = FormatPickerUserName(c.mode, c.text, second, TreeOptions(c.flags));
    // The loop checks all cases on the same two lines, so mode, flags and text are printed to tell
    // which case failed.
    EXPECT_EQ(name, c.name) << c.mode << " flags " << c.flags << " " << c.text.toStdString();
    EXPECT_EQ(second, c.second) << c.mode << " flags " << c.flags << " " << c.text.toStdString();
  }
}

// The caller passes a pointer for the extra text. For a public user in mode 32856 the position
// leaves the name line and arrives there, while the nickname is untouched.
TEST(TreeNameFormatTest, TheSite11EditionMovesThePositionIntoTheExtraText) {
  PickerNameOptions o = TreeOptions(kPublic);
  o.site11 = true;
  CString second = "닉";
  CString extra;
  EXPECT_EQ(FormatPickerUserName(32856, kFour, second, o, &extra), "김민수");
  EXPECT_EQ(extra, "과장");
  EXPECT_EQ(second, "닉");
  CString none;
  // The same options in mode 32858 leave the extra text empty, so the move depends on the mode as
  // well as on site11.
  FormatPickerUserName(32858, kFour, second, o, &none);
  EXPECT_EQ(none, "");
}

TEST(TreeNameFormatTest, ThePhoneInTheNameLineOfMode32938NeedsTheWorkStatus) {
  PickerNameOptions o = TreeOptions(kPublic | kWork | kBrackets);
  o.phoneInName = true;
  CString second = "닉";
  EXPECT_EQ(FormatPickerUserName(32938, kEleven, second, o), "김민수 [1234] [재택]");
  EXPECT_EQ(second, "개발팀 / 닉");
  // phoneInName stays true, yet the phone goes together with the work status: "김민수 [1234] [재택]"
  // shrinks to "김민수".
  o.workStatus = false;
  // The first call left "개발팀 / 닉" here, which the next call would otherwise take as the nickname.
  second = "닉";
  EXPECT_EQ(FormatPickerUserName(32938, kEleven, second, o), "김민수");
}

}  // namespace
