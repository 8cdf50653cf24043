// The history purge over a real store: whole-day intervals, the intervals that keep
// everything, the 12-hour rule of its site and the edition that keeps all history.
#include "storage/history_purge.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include "common/settings_reader.h"
#include "common/site_limits.h"
#include "common/time_key.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"

namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

class HistoryPurgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = box_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    now_ = QDateTime::currentSecsSinceEpoch();
    SetCurrentServerTime(now_);
    ASSERT_TRUE(store_->InsertChatRoomInfo("kim_lee", "kim,lee", "kim,lee", "", "", 1, 0, "N"));
    Line("old", 31 * kDay);
    Line("thirteen", 13 * kHour);
    Line("eleven", 11 * kHour);
  }
  void TearDown() override {
    qv::SiteLimits().Set(SiteLimitRules{});
    SetConfigTableAccess({});
    store_.reset();
  }
  void Line(const char* id, std::int64_t age) {
    store_->QueueInsertChat(id, "kim_lee", "lee", "Lee", "", MakeTimeKeyFromTime(now_ - age, 18), "hello", false,
                            false, true);
  }
  CString Lines() {
    CStringTable rows;
    db_->Query("SELECT group_concat(sChatId) FROM (SELECT sChatId FROM tblChatContent ORDER BY sTalkDate)", rows);
    return rows.GetSize() > 0 ? rows.GetCell(0, 0) : CString();
  }

  qvtest::StorageSandbox box_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::int64_t now_ = 0;
};

TEST_F(HistoryPurgeTest, OnlyAWholeNumberOfDaysPurgesAndThenOnlyWhatIsOlder) {
  for (const char* interval : {"0", "30d", " 30", "-1", ""}) {
    WriteSetting("MESSAGE", "TALK_DELETE_INTERVAL", interval);
    PurgeExpiredHistory(*store_);
    EXPECT_EQ(Lines(), "old,thirteen,eleven") << interval;
  }
  WriteSetting("MESSAGE", "TALK_DELETE_INTERVAL", "30");
  PurgeExpiredHistory(*store_);
  EXPECT_EQ(Lines(), "thirteen,eleven");
}

TEST_F(HistoryPurgeTest, OneDayIsTwelveHoursWhereTheSiteSaysSoAndNothingGoesWhereItKeepsAll) {
  WriteSetting("MESSAGE", "TALK_DELETE_INTERVAL", "1");
  qv::SiteLimits().Set(&SiteLimitRules::keepAllHistory, true);
  PurgeExpiredHistory(*store_);
  EXPECT_EQ(Lines(), "old,thirteen,eleven");
  qv::SiteLimits().Set(&SiteLimitRules::keepAllHistory, false);
  qv::SiteLimits().Set(&SiteLimitRules::halfDayHistoryInterval, true);
  PurgeExpiredHistory(*store_);
  EXPECT_EQ(Lines(), "eleven");
}

}  // namespace
