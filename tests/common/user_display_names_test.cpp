/*
 * Checks how a user record, whose fields are joined by "#" in the order name, position,
 * department, becomes the texts shown for a person. The fixture installs a small directory, and a
 * label request looks the id up there first and falls back on the default text passed with it.
 * Site values, the tooltip switch and the lookup are shared by the whole process, so the fixture
 * puts them back after each test. Settings read from the ini file are cached, and the cache has to
 * be cleared after a change.
 */
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/user_directory.h"
#include "common/user_display_names.h"
#include "settings_sandbox.h"

namespace {

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

class DisplayNamesTest : public ::testing::Test {
 protected:
  // "hong" has three fields and "two" lacks the department, which reaches the branch for records
  // that are too short. Other ids are not found, so the default text is used for them.
  void SetUp() override {
    SetDirectoryUserLookup([](const CString& id) -> std::optional<DirectoryUser> {
      if (id == "hong") return DirectoryUser{"hong", "1", Q(u"홍길동#과장#인사팀")};
      if (id == "two") return DirectoryUser{"two", "1", Q(u"홍길동#과장")};
      return std::nullopt;
    });
  }
  void TearDown() override {
    SetDirectoryUserLookup(nullptr);
    qv::SiteValues().Set(SiteEditionValues{});
    SetUserTooltipSwitch(CString());
  }
};

TEST_F(DisplayNamesTest, PositionFields) {
  EXPECT_EQ(FormatPositionField(Q(u"팀장#과장"), " / "), Q(u"팀장 / 과장"));
  EXPECT_EQ(FormatPositionField(Q(u"과장"), " / "), Q(u"과장"));
  // Only the first two fields count: the empty first one still gets its separator, and the "x" is
  // dropped.
  EXPECT_EQ(FormatPositionField(Q(u"#과장#x"), "/"), Q(u"/과장"));
  qv::SiteValues().Set(&SiteEditionValues::labelReplacements, CStringArray{Q(u"직책\t직위")});  // still a position
  EXPECT_EQ(FormatPositionField(Q(u"팀장#과장"), " / "), Q(u"팀장 / 과장"));
  // A tab parts the old label from the new one. Once the name and position label is replaced by
  // the name alone, the second field is no longer shown.
  qv::SiteValues().Set(&SiteEditionValues::labelReplacements, CStringArray{Q(u"이름+직책\t이름")});
  EXPECT_EQ(FormatPositionField(Q(u"팀장#과장"), " / "), Q(u"팀장"));
}

TEST_F(DisplayNamesTest, RecordNamesAndChatMembers) {
  EXPECT_EQ(FormatUserRecordName(Q(u"홍길동#과장#인사팀"), "PART NAME"), Q(u"인사팀 홍길동 과장"));
  EXPECT_EQ(FormatUserRecordName(Q(u"홍길동#과장"), "NAME"), Q(u"홍길동 과장"));
  EXPECT_EQ(FormatUserRecordName(Q(u"홍길동#과장#인사팀"), "NAMEONLY"), Q(u"홍길동"));
  EXPECT_EQ(FormatUserRecordName(Q(u"홍길동"), "NAME"), Q(u"홍길동"));

  // In a default text the name ends at "@^^@", so "kim@^^@2" gives "kim". With nothing in front of
  // the mark there is no name to take, and the text comes back whole.
  const struct {
    const char* id;
    const char16_t* defaultText;
    const char* method;
    const char16_t* label;
  } cases[] = {
      {"hong", u"", "NAME ID", u"홍길동 과장(hong)"},
      {"hong", u"", "PART NAME", u"인사팀 홍길동 과장"},
      {"hong", u"", "NAME PART", u"홍길동 과장 인사팀"},
      {"two", u"", "NAME PART", u"홍길동"},  // too few fields: the name
      {"hong", u"", "NAME", u"홍길동 과장"},
      {"hong", u"기본", "OTHER", u"기본"},
      {"nobody", u"김철수#대리", "NAME", u"김철수 대리"},  // not cached: the default is the record
      {"nobody", u"kim@^^@2", "NAMEONLY", u"kim"},
      {"nobody", u"@^^@2", "NAMEONLY", u"@^^@2"},
      {"nobody", u"", "NAME", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetTalkUserPresentation(c.id, Q(c.defaultText), c.method), Q(c.label)) << c.method;
  }
  // The site's separator takes the place of the blank between name and position.
  qv::SiteValues().Set(&SiteEditionValues::nameSeparator, CString("#"));
  EXPECT_EQ(GetTalkUserPresentation("hong", {}, "NAME"), Q(u"홍길동#과장"));
}

TEST_F(DisplayNamesTest, UserListFormatAndShowTypes) {
  // The values fill [USERNAME], [POSITION] and [PART] in that order, and a placeholder without a
  // value stays in the text.
  EXPECT_EQ(FormatUserNameList({Q(u"홍길동"), Q(u"과장")}), Q(u"홍길동 과장([PART])"));
  EXPECT_EQ(FormatUserNameList({Q(u"홍길동"), Q(u"과장"), Q(u"인사팀")}), Q(u"홍길동 과장(인사팀)"));
  EXPECT_EQ(FormatUserNameList({}), "[USERNAME] [POSITION]([PART])");

  EXPECT_EQ(GetUserShowTypeLabels(32935), Q(u"이름+직책 / 전화번호+부서"));
  EXPECT_EQ(GetUserShowTypeLabels(12345), Q(u"이름+직책 / 대화명"));
}

TEST_F(DisplayNamesTest, DefaultShowTypeFromClientIni) {
  qvtest::SettingsSandbox sandbox;
  EXPECT_EQ(GetDefaultUserShowType(), 32856);
  sandbox.Installed("Client.ini", "TREE", "DEFAULT_SHOW_TYPE", "ID_USER_SHOW_NAME_PART_PHONE");
  ClearIniValueCache();
  EXPECT_EQ(GetDefaultUserShowType(), 40037);
  // A name that is not recognised gives the same number as a missing key, not 0 or an error.
  sandbox.Installed("Client.ini", "TREE", "DEFAULT_SHOW_TYPE", "ID_USER_SHOW_NAME_PART_PHON");  // misspelt
  ClearIniValueCache();
  EXPECT_EQ(GetDefaultUserShowType(), 32856);
}

TEST_F(DisplayNamesTest, TooltipFieldsFromTheSwitch) {
  const CString record = Q(u"홍길동#과장#인사팀##x");
  // Without a switch each field gets a line of its own, and the empty fourth one keeps its blank
  // line.
  EXPECT_EQ(FormatTooltipFields(record, false), Q(u"홍길동\n과장\n인사팀\n\nx"));
  SetUserTooltipSwitch(Q(u"이름:0,부서:2"));
  EXPECT_EQ(FormatTooltipFields(record, false), Q(u"이름 : 홍길동\n부서 : 인사팀"));
  // Each item is a label and a field index, split at the last colon, so "a:b:1" is the label "a:b"
  // with field 1. Index 9 is past the five fields, -1 is below them and the last item has no
  // colon, so these three are left out.
  SetUserTooltipSwitch(Q(u"이름:0,빈칸:3,없음:9,음수:-1,a:b:1,콜론없음"));
  EXPECT_EQ(FormatTooltipFields(record, false), Q(u"이름 : 홍길동\n빈칸 : \na:b : 과장"));
  // The flag also leaves out items whose field is empty, here field 3.
  EXPECT_EQ(FormatTooltipFields(record, true), Q(u"이름 : 홍길동\na:b : 과장"));
}

}  // namespace
