/*
 * Gives each test a store on its own sandboxed database and stands in for everything the store
 * reports to. A write goes through the store into the database; its notices land in the four
 * recording windows and its mirrored changes in the recording mirror. The store finds the windows
 * through process-wide settings, which the fixture fills before a test and clears afterwards. Part
 * of the work runs on a job thread, so a test calls Settle before it checks that something arrived
 * or stayed away, and ClearAll before the step it wants to observe.
 */
#pragma once
// A store on a real database file, with recording windows where the note tab, the
// notes box, the alarm tab and the main window stand and a recording mirror.
#include <gtest/gtest.h>

#include <mutex>

#include "note_recording_window.h"
#include "common/messenger_mgr.h"
#include "common/toast_notification.h"
#include "common/window_handles.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"
#include "storage/store_statements.h"
#include "support/recording_database_sender.h"
#include "storage_sandbox.h"
#include "store_jobs_wait.h"

namespace qvtest {

// What the mirror was given, one line per change as the recording sender writes it
// ("UPDATE\t<sql>\t<n>\t<values>", "STATEMENT\t<sql>", "QUERY\t<json>", "<TYPE>\t<json>").
class RecordingMirror {
 public:
  explicit RecordingMirror(int flags = SDB_MESSAGE | SDB_CONFERENCE) : switches_(flags) { SetFlags(flags); }
  void SetFlags(int flags) { Switches().useServerDatabase.store(flags); }
  // Take hands over what came in since the last call, and sent_ keeps it, so repeated calls return
  // the whole list since the last Clear.
  CStringArray Sent() {
    sent_.append(sender_.Take());
    return sent_;
  }
  // The sender is drained as well; otherwise changes not yet fetched would turn up in the next
  // Sent.
  void Clear() {
    sender_.Take();
    sent_.clear();
  }

 private:
  MirrorSwitches switches_;
  RecordingDatabaseSender sender_;
  CStringArray sent_;
};

class NoteStoreTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the window handles are valid here. A test
  // starts with version 2, no open batch and no separate alarm tab.
  NoteStoreTest() {
    SetMessageVersion(2);
    SetReservedSyncActive(false);
    SetReservedSyncMarker("");
    SetAlarmListMode(2);
    SetMyName("김철수");
    SetNoteTabWindow(tab.GetSafeHwnd());
    SetNoteBoxWindow(box.GetSafeHwnd());
    SetAlarmTabWindow(0);
    CMessengerMgr::GetInstance().SetMainWnd(main.GetSafeHwnd());
    CMessengerMgr::GetInstance().SetNotificationsReady(true);
    UseSeparateAlarmTab(false);
  }
  // The handles are withdrawn while the windows still exist, since members are destroyed after
  // this body.
  ~NoteStoreTest() override {
    SetNoteTabWindow(0);
    SetNoteBoxWindow(0);
    SetAlarmTabWindow(0);
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CMessengerMgr::GetInstance().SetNotificationsReady(false);
    UseSeparateAlarmTab(false);
    SetMessageVersion(1);
    SetReservedSyncActive(false);
    SetReservedSyncMarker("");
  }

  // Lets the job thread finish what it was given and delivers what it posted.
  void Settle() {
    // The order matters: the jobs post their results, so pumping first would miss them.
    ASSERT_TRUE(WaitForStoreJobs(store));
    NoteRecordingWindow::Pump();
  }
  void ClearAll() {
    Settle();
    for (NoteRecordingWindow* w : {&tab, &box, &alarmTab, &main}) w->Clear();
    mirror.Clear();
  }

  // The function bit and the window handle are changed together; the other function bits are kept.
  void UseSeparateAlarmTab(bool on) {
    CMessengerMgr& manager = CMessengerMgr::GetInstance();
    const int bits = manager.GetMainFunctionBits() & ~MAIN_FUNCTION_ALARM;
    manager.SetMainFunctionBits(on ? bits | MAIN_FUNCTION_ALARM : bits);
    SetAlarmTabWindow(on ? alarmTab.GetSafeHwnd() : 0);
  }
  void CloseNotesBox() { SetNoteBoxWindow(0); }

  CString One(const CString& sql) { return QueryOne(*db, sql); }
  // The trigger fires for each row about to be updated, so an update that matches no row still
  // succeeds.
  void FailUpdatesOf(const CString& table) {
    ASSERT_TRUE(db->ExecuteSql("CREATE TRIGGER fail_update BEFORE UPDATE ON " + table +
                               " BEGIN SELECT RAISE(ABORT, 'refused by test'); END;"));
  }
  void FailInsertsOf(const CString& table) {
    ASSERT_TRUE(db->ExecuteSql("CREATE TRIGGER fail_insert BEFORE INSERT ON " + table +
                               " BEGIN SELECT RAISE(ABORT, 'refused by test'); END;"));
  }

  // A received note from "lee" with the given id.
  bool Receive(const CString& id, const CString& date = "202612180900000001", const CString& reserved = "",
               const CString& sender = "lee") {
    return store.InsertMessage(id, sender, "이영희", "개발팀", date, 0, "제목 " + id, "", "본문 " + id + "{RTF}rtf",
                               "", "kim\\김철수", reserved, "", 0, 0, 0, 0, 0);
  }
  bool Send(const CString& id, const CString& receivers, const CString& date = "202612180900000001") {
    return store.InsertMessage(id, "kim", "김철수", "개발팀", date, 1, "보낸 " + id, "", "보낸 본문", "", receivers,
                               "", "", 0, 0, 0, 0, 0);
  }

  // Members are destroyed in reverse order, so the store goes first, before the windows, the
  // mirror and the database it refers to.
  StorageSandbox sandbox;
  std::unique_ptr<DatabaseInterface> db = sandbox.OpenCurrent();
  RecordingMirror mirror;
  NoteRecordingWindow tab, box, alarmTab, main;
  CDBEmulator store{*db};
};

}  // namespace qvtest
