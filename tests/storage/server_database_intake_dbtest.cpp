// Server rows, batches and fetched long texts into a real database file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include "common/messenger_mgr.h"
#include "common/window_handles.h"
#include "note_recording_window.h"
#include "storage/db_emulator.h"
#include "storage/long_text_fetch.h"
#include "storage/server_row_intake.h"
#include "storage/server_row_layout.h"
#include "storage_sandbox.h"
#include "store_jobs_wait.h"
#include "store_window.h"
#include "support/recording_command_sink.h"
#include "support/recording_database_sender.h"
#include "support/event_pump.h"

namespace {

bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000) { return qvtest::PumpUntil(done, timeoutMs); }

using qvtest::QueryOne;

// A cell that begins with this text holds a key to a long text, which has to be fetched
// separately.
const char kClob[] = "[$CLOBKEY$]k";

// A full row of the table in the server's field order: field i holds "<column>" unless given.
CStringArray ServerRow(const CString& table, std::map<int, CString> given = {}, int fields = -1) {
  // The table must be spelled as its layout has it, since the result is used without a check.
  // Tests of other spellings build the row first and then overwrite element 0.
  const ServerRowLayout* layout = FindServerRowLayout(table);
  CStringArray row{table};
  // The count includes the table name in element 0, so a full row has one element more than the
  // layout has columns, and field f belongs to columns[f - 1]. A given field at or past the count
  // is dropped: with 15 fields, {21, "Y"} has no effect.
  const int count = fields < 0 ? static_cast<int>(layout->columns.size()) + 1 : fields;
  for (int f = 1; f < count; ++f) row << (given.count(f) ? given[f] : layout->columns[f - 1]);
  return row;
}

// Connects a real store to the process-wide managers for the length of one test. Member order
// matters: the store works on *db_, so it is declared after it and goes first.
class ServerIntakeTest : public ::testing::Test {
 protected:
  // The managers outlive a test, so queues and run marks left by an earlier one are cleared here.
  // Without that, things done once per run would not happen again in the next test.
  void SetUp() override {
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    CSDBMgr::GetInstance().ClearQueues();
    CSDBMgr::GetInstance().SetStore(store_.get());
    ForgetServerDatabaseRunMarks();
    CMessengerMgr::GetInstance().SetMainWnd(mainWindow_.Handle());
    SetNoteTabWindow(noteTab_.GetSafeHwnd());
  }
  // The managers hold a plain pointer and window handles belonging to this fixture. They are
  // detached before the store is destroyed, so nothing can reach it afterwards.
  void TearDown() override {
    CMessengerMgr::GetInstance().SetMainWnd(0);
    SetNoteTabWindow(0);
    CSDBMgr::GetInstance().ClearQueues();
    CSDBMgr::GetInstance().SetStore(nullptr);
    store_.reset();
  }
  CString Count(const CString& table) { return QueryOne(*db_, "SELECT count(*) FROM " + table); }
  // Lets the job thread run what the intake queued. Its jobs send to windows of this
  // thread, so the wait delivers messages meanwhile.
  void Drain() { ASSERT_TRUE(qvtest::WaitForStoreJobs(*store_)); }

  // Declared first, so the switches are set before SetUp opens the file and are the last member to
  // go.
  qvtest::MirrorSwitches switches_{SDB_TALK | SDB_MESSAGE | SDB_CONFERENCE};
  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CStoreWindow mainWindow_;
  qvtest::NoteRecordingWindow noteTab_;
};

// Tests both sides of each layout's limit: one field fewer than minimumFields stores nothing,
// exactly minimumFields stores the row.
TEST_F(ServerIntakeTest, RowsShorterThanTheirTableNeedsAreSkipped) {
  for (const ServerRowLayout& layout : ServerRowLayouts()) {
    store_->InsertOrUpdateServerDatabase(ServerRow(layout.table, {}, layout.minimumFields - 1));
    EXPECT_EQ(Count(layout.table), "0") << layout.table.toStdString();
    store_->InsertOrUpdateServerDatabase(ServerRow(layout.table, {{5, "99"}}, layout.minimumFields));
    EXPECT_EQ(Count(layout.table), "1") << layout.table.toStdString();  // long enough: stored
  }
  // The cells hold column names and no long-text key, so there is nothing to fetch.
  EXPECT_EQ(CSDBMgr::GetInstance().QueuedCount(), 0u);
}

TEST_F(ServerIntakeTest, NoteRowsBindByColumnWhateverTheirLength) {
  // Field 21 is sHiddenReceivers and exists only from 22 elements on, because element 0 is the
  // table name. Rows of 15 and 21 elements therefore end before it and get "N", while 22 elements
  // deliver the "Y".
  struct Case {
    int fields;
    const char* urlInclude;
    const char* hidden;
  } cases[] = {{15, "sUrlInclude", "N"}, {21, "sUrlInclude", "N"}, {22, "sUrlInclude", "Y"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(db_->ExecuteSql("DELETE FROM tblMessage"));
    store_->InsertOrUpdateServerDatabase(ServerRow("tblMessage", {{21, "Y"}}, c.fields));
    EXPECT_EQ(QueryOne(*db_, "SELECT sUrlInclude || '|' || sHiddenReceivers || '|' || sOwnerId FROM tblMessage"),
              QString(c.urlInclude) + "|" + c.hidden + "|kim")
        << c.fields;
  }
}

TEST_F(ServerIntakeTest, TableNamesMatchExactlyOrInLowerCase) {
  CStringArray lower = ServerRow("tblChatContent");
  lower[0] = "tblchatcontent";
  store_->InsertOrUpdateServerDatabase(lower);
  CStringArray upper = ServerRow("tblChatContent", {{1, "other"}});
  upper[0] = "TBLCHATCONTENT";
  store_->InsertOrUpdateServerDatabase(upper);
  store_->InsertOrUpdateServerDatabase({"tblNoSuchTable", "a", "b"});
  // ServerRow fills field 1 with its column name, so "sChatId" is the id of the lower-case row.
  // The upper-case row would have added "other".
  EXPECT_EQ(QueryOne(*db_, "SELECT group_concat(sChatId) FROM tblChatContent"), "sChatId");
}

// Field 5 is the date that decides: 2023 is behind the stored 2024 and is ignored, 2025 replaces
// the row. Three rows thus give only two notices, "1" for the new room and "3" for the changed
// one.
TEST_F(ServerIntakeTest, AnOlderRoomRowChangesNothingAndANewOneIsAnnounced) {
  store_->InsertOrUpdateServerDatabase(ServerRow("tblChatRoomInfo", {{1, "r"}, {5, "2024"}, {7, "first"}}));
  store_->InsertOrUpdateServerDatabase(ServerRow("tblChatRoomInfo", {{1, "r"}, {5, "2023"}, {7, "older"}}));
  EXPECT_EQ(QueryOne(*db_, "SELECT sRoomName FROM tblChatRoomInfo"), "first");
  store_->InsertOrUpdateServerDatabase(ServerRow("tblChatRoomInfo", {{1, "r"}, {5, "2025"}, {7, "newer"}}));
  EXPECT_EQ(QueryOne(*db_, "SELECT sRoomName FROM tblChatRoomInfo"), "newer");
  std::vector<CString> kinds;
  for (const PostedMessage& m : mainWindow_.Take())
    if (m.message == UM_ROOM_LIST_CHANGED && m.first == "r") kinds.push_back(m.second);
  EXPECT_EQ(kinds, (std::vector<CString>{"1", "3"}));
}

TEST_F(ServerIntakeTest, LongTextKeysAreQueuedAndTheCompletionSettingResetOnce) {
  // A read mark carried as a chat line moves the mark only.
  store_->InsertOrUpdateServerDatabase(ServerRow("tblChatContent", {{2, "r"}, {3, "lee"}, {6, "20240101"}, {7, "[READ_COMPLETE]"}}));
  EXPECT_EQ(Count("tblChatContent"), "0");
  EXPECT_EQ(QueryOne(*db_, "SELECT sDate FROM tblReadComplete WHERE sUserId='lee'"), "20240101");
  // Nothing has been queued so far, so the setting has not been written yet.
  EXPECT_EQ(store_->GetConfigValue(ClobCompleteSettingKey(), true), "[NULL]");

  store_->InsertOrUpdateServerDatabase(ServerRow("tblChatContent", {{1, "c"}, {2, "room"}, {6, "202401010000000001"}, {7, kClob}}));
  store_->InsertOrUpdateServerDatabase(ServerRow("tblMessageHeaderFooter", {{1, "H"}, {2, kClob}}));
  EXPECT_EQ(store_->GetConfigValue(ClobCompleteSettingKey()), "N");
  // Set by hand to expose a second reset: if the next key reset the setting again, it would read
  // "N".
  ASSERT_TRUE(store_->SetConfigValue(ClobCompleteSettingKey(), "Y"));
  store_->InsertOrUpdateServerDatabase(ServerRow("tblMessage", {{1, "m"}, {16, kClob}}));
  EXPECT_EQ(store_->GetConfigValue(ClobCompleteSettingKey()), "Y");  // once per run
  EXPECT_EQ(CSDBMgr::GetInstance().QueuedCount(), 3u);

  // The header asks by the owner with the header type; notes go before the chat line,
  // and the chat line's request names its room.
  qvtest::RecordingCommandSink sink;
  CSDBMgr& fetch = CSDBMgr::GetInstance();
  CStringArray asked;
  fetch.StartFetch();
  // Requests go out one at a time, so each must be answered before the next appears. All three use
  // the same key, so the numbered texts reveal the order: queued as chat line, header, note, they
  // are fetched as header, note, chat line.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(WaitFor([&] { return sink.Commands().size() == i + 1; }, 5000));
    fetch.OnClobReceived(kClob, QString("text %1").arg(i));
  }
  // The received texts are stored by the job thread, so the rows can be read only after it has
  // finished.
  Drain();
  EXPECT_EQ(QueryOne(*db_, "SELECT sText FROM tblMessageHeaderFooter WHERE sType='H'"), "text 0");
  EXPECT_EQ(QueryOne(*db_, "SELECT sContent FROM tblMessage WHERE sMsgId='m'"), "text 1");
  EXPECT_EQ(QueryOne(*db_, "SELECT sTalkerContent FROM tblChatContent WHERE sChatId='c'"), "text 2");
  EXPECT_EQ(sink.Commands().value(0), QString("SDBGETCLOB\t") + kClob + "\f");
  EXPECT_EQ(store_->GetConfigValue(ClobCompleteSettingKey()), "Y");
}

// When the long text arrives, UpdateCLOB must both store it and tell the note tab. Only the column
// that arrived carries its text in the notice; the body, which did not change, is sent as "-1".
TEST_F(ServerIntakeTest, ANoteTextThatArrivesIsShownInTheNoteLists) {
  store_->InsertOrUpdateServerDatabase(ServerRow("tblMessage", {{1, "m"}, {6, "M"}, {18, kClob}}));
  store_->UpdateCLOB("tblMessage", "m", "sReceivers", "u1\\Kim", "M");
  const std::vector<qvtest::NoteNotice> records = noteTab_.Of(WM_COPYDATA);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].record.change, NOTE_CHANGE_LONG_TEXT);
  EXPECT_EQ(records[0].record.listBits, NOTE_LIST_BOTH);
  EXPECT_EQ(records[0].record.texts[NCF_RECEIVERS], "u1\\Kim");
  EXPECT_EQ(records[0].record.texts[NCF_BODY], "-1");
  // Only the columns of the table reach the statement.
  store_->UpdateCLOB("tblMessage", "m", "sContent=sContent, sOwnerId", "x", "M");
  // Placed in an UPDATE as it stands, that column text would also assign the owner. The unchanged
  // "kim" shows it was not used.
  EXPECT_EQ(QueryOne(*db_, "SELECT sOwnerId FROM tblMessage"), "kim");
}

// 2001 chat rows go in, and the one-cell row and c1500 fail, which leaves 1999. The trigger
// refuses a single row in the middle, so the rows stored in the same statement must not be lost
// with it.
TEST_F(ServerIntakeTest, BatchesOfThousandsStayBelowTheVariableLimitAndOneBadRowLosesNothingElse) {
  ServerRowBatches batches;
  for (int i = 0; i < 2000; ++i) {
    CStringArray row = ServerRow("tblChatContent", {{1, QString("c%1").arg(i)}});
    row.removeFirst();  // batches carry no table name
    batches["tblChatContent"].push_back(row);
  }
  batches["tblChatContent"].push_back({"short"});
  ASSERT_TRUE(db_->ExecuteSql("CREATE TRIGGER refuse BEFORE INSERT ON tblChatContent WHEN NEW.sChatId = 'c1500' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  CStringArray note = ServerRow("tblMessage", {{1, "m"}}, 15);  // a short note: by column
  note.removeFirst();
  batches["tblMessage"].push_back(note);
  // The result is false as soon as one row fails, although all the others are stored.
  EXPECT_FALSE(store_->StoreServerRows(batches));  // the short and the refused row
  EXPECT_EQ(Count("tblChatContent"), "1999");
  // The note has 14 cells after its table name is removed. sUrlInclude is among them and lands in
  // its own column, while sAttachOriginal lies beyond them and stays empty.
  EXPECT_EQ(QueryOne(*db_, "SELECT sUrlInclude || '|' || sAttachOriginal FROM tblMessage"), "sUrlInclude|");
}

TEST_F(ServerIntakeTest, OwnerIdsAndTheLongTextSweep) {
  // Either form of the user's id must give the same list: the plain id and its numbered variants,
  // in sorted and not in insertion order. "kimberly@^^@1" merely starts with the same letters and
  // must stay out.
  struct Case {
    const char* me;
    const char* expected;
  } cases[] = {{"kim", "kim,kim@^^@1,kim@^^@2"}, {"kim@^^@1", "kim,kim@^^@1,kim@^^@2"}};
  for (const char* owner : {"kim", "kim@^^@2", "kimberly@^^@1", "kim@^^@1"}) {
    CStringArray row = ServerRow("tblMessage", {{1, owner}});
    // Each row has the key at the start of sContent and in the middle of sAttach, so the sweep has
    // to tell the two apart.
    ASSERT_TRUE(db_->Execute("INSERT INTO tblMessage (sOwnerId, sMsgId, sSenderId, sSenderName, sSenderPart, sDate, "
                             "cIsSend, sSubject, sImage, cRead, sContent, sAttach, sReceivers) "
                             "VALUES (?,?,'','','','','N','','','N',?,?,'')",
                             {owner, owner, QString(kClob) + "1", "text " + QString(kClob)}));
  }
  for (const Case& c : cases) {
    SetMyUserId(c.me);
    // Fills the list that GetMyOwnerIds returns, so it has to follow the change of user id.
    store_->CollectOwnerIds();
    CStringArray ids;
    GetMyOwnerIds(ids);
    EXPECT_EQ(ids.join(","), c.expected);
  }
  // The last case left "kim@^^@1" as the user, and the sweep depends on who that is.
  SetMyUserId("kim");
  store_->QueueLongTextFetches();
  // Only the cell that begins with the key, of the owner's own row.
  EXPECT_EQ(CSDBMgr::GetInstance().QueuedCount(), 1u);
}

}  // namespace
