// The long-text fetch: one request outstanding, notes before chat lines, time-outs.
#include "storage/long_text_fetch.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "common/settings_reader.h"
#include "storage/db_emulator.h"
#include "storage/server_database_logout.h"
#include "storage_sandbox.h"
#include "support/recording_command_sink.h"
#include "support/event_pump.h"

namespace {

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) { return qvtest::PumpUntil(done, timeoutMs); }

CLOB_REQUEST Request(const CString& key, const CString& orderKey = kLastOrderKey) {
  return {"tblMessage", "m-" + key, "sContent", key, "N", orderKey};
}

class LongTextFetchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_.Installed("Client.ini", "SETTING", "SDB_CLOB_TIMEOUT_MS", "300");
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    fetch_.SetStore(store_.get());
    ASSERT_TRUE(store_->SetConfigValue(ClobCompleteSettingKey(), "N"));  // as the intake leaves it
  }
  void TearDown() override {
    fetch_.Shutdown();
    store_.reset();
  }
  // Waits for the n-th request and gives its key.
  CString Sent(int n) {
    EXPECT_TRUE(WaitFor([&] { return sink_.Commands().size() >= n; }, 5000)) << n;
    CString line = sink_.Commands().value(n - 1);
    return line.mid(QString("SDBGETCLOB\t").size()).chopped(1);
  }

  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  qvtest::RecordingCommandSink sink_;
  CSDBMgr fetch_;
};

TEST_F(LongTextFetchTest, NotesGoBeforeChatLinesAndOneRequestIsOutstanding) {
  fetch_.PushSecondQueue(Request("chat", "202401010000000001"));
  fetch_.PushFirstQueue(Request("note"));
  fetch_.PushFirstQueue(Request("header", ""));
  fetch_.StartFetch();
  EXPECT_EQ(Sent(1), "note");
  QThread::msleep(50);
  EXPECT_EQ(sink_.Commands().size(), 1);  // waits for the answer
  fetch_.OnClobReceived("note", "x");
  EXPECT_EQ(Sent(2), "header");  // an empty order key goes first too
  fetch_.OnClobReceived("header", "x");
  EXPECT_EQ(Sent(3), "chat");
  fetch_.OnClobReceived("chat", "x");
  EXPECT_EQ(store_->GetConfigValue(ClobCompleteSettingKey()), "Y");
}

TEST_F(LongTextFetchTest, AnAnswerThatNeverComesTimesOutAndKeepsTheFetchIncomplete) {
  fetch_.PushFirstQueue(Request("dropped"));
  fetch_.PushFirstQueue(Request("next"));
  fetch_.StartFetch();
  EXPECT_EQ(Sent(1), "dropped");
  EXPECT_EQ(Sent(2), "next");  // after the time-out
  fetch_.OnClobReceived("next", "x");
  EXPECT_EQ(fetch_.PendingCount(), 0u);
  // The given-up text is still a key in its cell: the next sweep must ask again.
  EXPECT_EQ(store_->GetConfigValue(ClobCompleteSettingKey()), "N");
  // A new fetch that gets every answer completes.
  ASSERT_TRUE(WaitFor([&] { return !fetch_.IsWaiting(); }));
  fetch_.PushFirstQueue(Request("dropped"));
  fetch_.StartFetch();
  EXPECT_EQ(Sent(3), "dropped");
  fetch_.OnClobReceived("dropped", "x");
  EXPECT_EQ(store_->GetConfigValue(ClobCompleteSettingKey()), "Y");
}

TEST_F(LongTextFetchTest, SameKeysCompleteOldestFirstAndLostConnectionsForgetWhatWasSent) {
  fetch_.PushFirstQueue(Request("k"));
  fetch_.PushFirstQueue(Request("k"));
  fetch_.StartFetch();
  Sent(1);
  fetch_.OnClobReceived("k", "first");
  Sent(2);
  EXPECT_EQ(fetch_.PendingCount(), 1u);
  fetch_.OnConnectionLost();
  EXPECT_FALSE(fetch_.IsWaiting());
  EXPECT_EQ(fetch_.PendingCount(), 0u);
  // What was sent before the loss is not answered: the fetch is not complete.
  fetch_.OnClobReceived("unknown", "x");
  EXPECT_EQ(store_->GetConfigValue(ClobCompleteSettingKey()), "N");
}

TEST(LongTextLogout, TheLogoutStepForgetsEverythingQueuedOrSent) {
  CSDBMgr& fetch = CSDBMgr::GetInstance();
  fetch.PushFirstQueue(Request("note"));
  fetch.PushSecondQueue(Request("chat", "202401010000000001"));
  ASSERT_EQ(fetch.QueuedCount(), 2u);
  DropServerDatabaseWorkForLogout();
  EXPECT_EQ(fetch.QueuedCount(), 0u);
  EXPECT_EQ(fetch.PendingCount(), 0u);
  EXPECT_FALSE(fetch.IsWaiting());
}

}  // namespace
