#pragma once
// The note lists and the note tab over the real local store: the signed-in user
// "kim" (김철수), the process-wide store on the test's database file, the
// fixed-metrics font, a recording parent and the note-window and alarm openers
// recording what they are asked.
#include <gtest/gtest.h>

#include <vector>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/scheme_version.h"
#include "storage/store_messages.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"

namespace notetest {

class NoteUiTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    savedProfile_ = qv::SiteProfile().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    ClearIniValueCache();
    SetMyUserId("kim");
    SetMyName("김철수");
    SetMyOwnerIds({"kim"});
    Switches().useServerDatabase = 0;
    store_ = &CDBEmulator::GetInstance();
    UpgradeSchema(store_->Database());
    InstallConfigTableAccess(*store_);
    for (const char* table : {"tblMessage", "tblAlarm", "tblMessageImportant", "tblMessageBox", "tblConfig"})
      store_->Database().ExecuteSql(CString("DELETE FROM ") + table);
    WindowOpeners openers;
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
      notes_.push_back(p);
      return HWND(0);
    };
    openers.showSystemAlertWindow = [this](const CString& id) {
      alarms_ << id;
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    ASSERT_TRUE(parent_.Make(480, 720));
  }

  void TearDown() override {
    SetNoteTabWindow(0);
    parent_.DestroyWindow();
    InstallWindowOpeners(WindowOpeners{});
    qv::SiteProfile().Set(savedProfile_);
    qv::SiteValues().Set(savedSite_);
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  // A note of the user's store: received from lee, or sent by kim to the receivers.
  void StoreNote(const CString& id, bool sent, const CString& date, const CString& receivers = "kim\\김철수",
                 bool read = false, const CString& attach = "") {
    ASSERT_TRUE(store_->InsertMessage(id, sent ? "kim" : "lee", sent ? "김철수" : "이서연", "개발팀", date, sent ? 1 : 0,
                                      "제목 " + id, "", "본문 " + id + "{RTF}rtf", attach, receivers, "", "", 0, 0, 0,
                                      read ? 1 : 0, 0));
  }

  CString Stored(const CString& sql) {
    CStringTable rows;
    if (!store_->Database().Query(sql, rows) || rows.GetSize() == 0) return "-";
    return rows.GetCell(0, 0);
  }

  SiteEditionValues savedSite_;
  SiteProfileValues savedProfile_;
  CDBEmulator* store_ = nullptr;
  listtest::RecordingParent parent_;
  std::vector<OPEN_MESSAGE_PARAM> notes_;
  CStringArray alarms_;
};

// The round-icon list reports its counts to its host with owned texts the host takes;
// a recording host frees them at the end (read them with ReadCountText meanwhile).
inline void FreeRoundListCountTexts(listtest::RecordingParent& host) {
  listtest::PumpFor(10);
  for (UINT message : {UINT(WM_USER + 531), UINT(WM_USER + 532), UINT(WM_USER + 1030)})
    for (const listtest::Sent& sent : host.Of(message)) qv::TakePosted<CString>(sent.wParam);
  host.Forget();
}

inline CString ReadCountText(WPARAM owned) {
  const auto* text = reinterpret_cast<const CString*>(owned);
  return text == nullptr ? CString("<null>") : *text;
}

}  // namespace notetest
