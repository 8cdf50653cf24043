// User tool tips read from a real store file: the indexed layout in the settings
// table, the users in the organisation cache.
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "common/site_code.h"
#include "common/startup_switches.h"
#include "common/user_directory.h"
#include "common/user_display_names.h"
#include "storage/db_emulator.h"
#include "storage/directory_user_lookup.h"
#include "storage_sandbox.h"

namespace {

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// Each test starts from its own store file, with the emulator installed as the settings source and
// the directory lookup, so BuildUserTooltip reads what the test wrote.
class UserTooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    InstallDirectoryUserLookup(*store_);
    auto lee = std::make_unique<User>();
    lee->id = "lee";
    lee->info = Q(u"이영희#대리#총무팀#02-123-4567#");
    store_->Directory().PutUser(std::move(lee));
  }
  // The two installed hooks reach into store_, so they are detached before it is reset.
  void TearDown() override {
    SetDirectoryUserLookup(nullptr);
    SetConfigTableAccess({});
    SetUserTooltipSwitch(CString());
    SetSite11Edition(false);
    store_.reset();
  }
  // An unknown id gives an empty text instead of a failure, hence the isEmpty check in the first
  // test.
  CString RecordOf(const CString& id) { return FindDirectoryUser(id).value_or(DirectoryUser{}).info; }

  qvtest::StorageSandbox sandbox_;  // signed in as "kim"
  // store_ is built on *db_, so it is declared after it and destroyed first.
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
};

TEST_F(UserTooltipTest, IndexedLayoutForTheUserOrEveryoneWhenSwitchedOn) {
  // By the texts expected below, number n shows '#' field n-1: 2 is the name, 4 the department, 5
  // the phone, 6 the mail. 9 drops its row; 1 leaves a bare label.
  ASSERT_TRUE(store_->SetConfigValue("TOOLTIP_INDEX", Q(u"이름|2#부서|4#전화|5#메일|6#없음|9#라벨|1")));
  const CString lee = RecordOf("lee");
  ASSERT_FALSE(lee.isEmpty());

  // Another user while TOOLTIP_INDEX_USE is not "Y": the USER_TOOLTIP layout.
  EXPECT_EQ(BuildUserTooltip("lee", lee, true), Q(u"이영희\n대리\n총무팀\n02-123-4567\n"));

  const CString own = Q(u"김철수#과장#인사팀##");
  // The user's own tip has the indexed layout even without the switch, and empty fields keep their
  // rows.
  EXPECT_EQ(BuildUserTooltip("kim", own, true), Q(u"이름: 김철수\r\n부서: 인사팀\r\n전화: \r\n메일: \r\n라벨:"));

  ASSERT_TRUE(store_->SetConfigValue("TOOLTIP_INDEX_USE", "Y"));
  // With false as the last argument the department and phone are masked, while the name stays
  // readable and the empty mail gets no mask.
  EXPECT_EQ(BuildUserTooltip("lee", lee, false), Q(u"이름: 이영희\r\n부서: ****\r\n전화: ****\r\n메일:\r\n라벨:"));
  EXPECT_EQ(BuildUserTooltip("lee", lee, true), Q(u"이름: 이영희\r\n부서: 총무팀\r\n전화: 02-123-4567\r\n메일: \r\n라벨:"));
}

TEST_F(UserTooltipTest, HiddenEmptyValuesAndTheSite11Layout) {
  sandbox_.Installed("Client.ini", "CLIENT", "TOOLTIP_HIDE_EMPTY_VALUE", "Y");
  ClearIniValueCache();
  // Positions count from 0 here, so 3 is the phone; 4 is the empty mail, whose row is hidden.
  SetUserTooltipSwitch(Q(u"이름:0,전화:3,메일:4"));
  const CString lee = RecordOf("lee");
  EXPECT_EQ(BuildUserTooltip("lee", lee, true), Q(u"이름 : 이영희\n전화 : 02-123-4567"));

  // This layout wins over the switch, which is still set, and adds the id.
  SetSite11Edition(true);
  EXPECT_EQ(BuildUserTooltip("lee", lee, true), Q(u"사 번: lee\r\n이 름: 이영희\r\n직 위: 대리\r\n부 서: 총무팀"));
}

}  // namespace
