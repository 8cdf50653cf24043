// The update thread mirrors each applied change by the switches.
#include <gtest/gtest.h>

#include "storage/database_interface.h"
#include "storage_sandbox.h"
#include "support/recording_database_sender.h"

namespace {

// Checks what reaches the recording sender after a queued change has run. Destroying the
// connection is the wait: every test resets db_ before it reads the file or the sent lines.
class UpdateThreadMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = sandbox_.OpenCurrent();
    ASSERT_TRUE(db_->ExecuteSql("INSERT INTO tblChatContent (sOwnerId, sChatId, sRoomId, sTalkerId, sTalkerName, "
                                "sTalkerNickName, sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds) "
                                "VALUES ('kim','c1','r','lee','','','1','','N','')"));
  }
  // Queues the change that marks the line sent, then drains the thread.
  void QueueAndDrain(const CString& sql) {
    // The request and the typed record hold different fields, so the sent text shows which of the
    // two was used.
    Json::Value request;
    request["querytype"] = 2;
    Json::Value typed;
    typed["sChatId"] = "c1";
    typed["sOwnerId"] = "kim";
    ASSERT_TRUE(db_->PushUpdate(sql, {"Y", "c1"}, request, typed));
    // Destroying the connection finishes the queued work, so the caller may look at the result at
    // once. db_ is null afterwards and must be opened again before further use.
    db_.reset();
  }
  CString SendComplete() {
    DatabaseInterface reopened(sandbox_.DbPath(), DatabaseInterface::OpenOptions{false, false});
    return qvtest::QueryOne(reopened, "SELECT sSendComplete FROM tblChatContent WHERE sChatId='c1'");
  }

  // Members are destroyed in reverse order, so db_ closes its file before the sandbox goes.
  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
  qvtest::RecordingDatabaseSender sent_;
};

const char kMarkSent[] = "UPDATE tblChatContent SET sSendComplete=? WHERE sChatId=?";

TEST_F(UpdateThreadMirrorTest, EachModeSendsItsOwnForm) {
  struct Case {
    int switches;
    const char* mirrored;  // empty: nothing
  } cases[] = {
      {0, ""},
      {SDB_TALK, "UPDATE\tUPDATE tblChatContent SET sSendComplete=? WHERE sChatId=?\t2\tY\tc1"},
      {SDB_TALK | SDB_JSON, "QUERY\t{\"querytype\":2}\n"},
      {SDB_TALK | SDB_TYPED_RECORD, "MOD_CHAT_CONTENT\t{\"sChatId\":\"c1\""},
  };
  for (const Case& c : cases) {
    qvtest::MirrorSwitches mode(c.switches);
    // The first pass uses the connection from SetUp; later ones reopen it because QueueAndDrain
    // left it null.
    if (!db_) db_ = sandbox_.OpenCurrent();
    // Puts the flag back to N, so a Y read later comes from this pass. This direct change adds no
    // line of its own: one line is expected per pass.
    ASSERT_TRUE(db_->ExecuteSql("UPDATE tblChatContent SET sSendComplete='N'"));
    QueueAndDrain(kMarkSent);
    EXPECT_EQ(SendComplete(), "Y") << c.switches;  // applied locally in every mode
    const CStringArray lines = sent_.Take();
    if (*c.mirrored == 0) {
      EXPECT_TRUE(lines.isEmpty()) << c.switches;
    } else {
      // The positional form is tab-separated: statement, number of values, then the values, here
      // 2, Y and c1.
      ASSERT_EQ(lines.size(), 1) << c.switches;
      EXPECT_TRUE(lines[0].startsWith(c.mirrored)) << lines[0].toStdString();
    }
  }
}

TEST_F(UpdateThreadMirrorTest, TypedModeWithoutARecordAndFailedChangesSendNothing) {
  {
    qvtest::MirrorSwitches typed(SDB_TALK | SDB_TYPED_RECORD);
    ASSERT_TRUE(db_->PushUpdate(kMarkSent, {"Y", "c1"}, Json::Value(), Json::Value()));
    db_.reset();
  }
  EXPECT_EQ(SendComplete(), "Y");
  // A statement the file refuses is not mirrored.
  qvtest::MirrorSwitches positional(SDB_TALK);
  db_ = sandbox_.OpenCurrent();
  // The push succeeds because it only queues the statement; the missing table shows when the
  // thread runs it.
  ASSERT_TRUE(db_->PushUpdate("UPDATE tblNoSuchTable SET a=?", {"x"}, Json::Value(), Json::Value()));
  db_.reset();
  EXPECT_TRUE(sent_.Take().isEmpty());
}

TEST_F(UpdateThreadMirrorTest, ChangesAreMirroredInQueueOrder) {
  qvtest::MirrorSwitches positional(SDB_TALK);
  for (int i = 0; i < 50; ++i)
    ASSERT_TRUE(db_->PushUpdate("UPDATE tblChatContent SET sTalkerContent=? WHERE sChatId='c1'", {QString::number(i)},
                                Json::Value(), Json::Value()));
  db_.reset();
  const CStringArray lines = sent_.Take();
  ASSERT_EQ(lines.size(), 50);
  // Each line ends with its value count 1 and its value, so line i must carry i.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(lines[i].endsWith("\t1\t" + QString::number(i))) << i;
}

}  // namespace
