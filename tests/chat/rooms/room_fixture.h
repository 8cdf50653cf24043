#pragma once
// The chat page over the real local store: the signed-in user "kim", a directory of
// a few users, rooms stored through the store (so the room model and the table
// agree), a recording parent standing in for the main view (it keeps the badge
// posts) and a main window that passes the store's room changes on to the page as
// the main view does. The chat-window and picker openers record what they are asked.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chat/rooms/sub_talk_view.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/window_openers.h"
#include "mainview/main_view.h"
#include "net/signin_values.h"
#include "common/id_list.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/scheme_version.h"
#include "storage/store_messages.h"
#include "support/fixed_font.h"
#include "support/stored_settings.h"
#include "ui/list/list_fixture.h"

namespace roomtest {

// The main window as far as the store sees it: room changes go on to the page.
class ForwardingMainWindow : public CWnd {
 public:
  BOOL Make() {
    return CreateEx(0, QStringLiteral("QvRoomTestMain"), QStringLiteral("main"), WS_POPUP, CRect(0, 0, 10, 10),
                    nullptr, 0);
  }
  HWND page = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_ROOM_LIST_CHANGED) {
      qv::PostOwned(page, message, qv::TakePosted<CString>(wParam), lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class RoomPageTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    savedProfile_ = qv::SiteProfile().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    Switches().useServerDatabase = 0;
    store_ = &CDBEmulator::GetInstance();
    UpgradeSchema(store_->Database());
    InstallConfigTableAccess(*store_);
    store_->Database().Execute("DELETE FROM tblChatRoomInfo", {});
    store_->Database().Execute("DELETE FROM tblChatContent", {});
    store_->Database().Execute("DELETE FROM tblChatRoomInfoTopFixed", {});
    qvtest::ForgetStoredSettings(*store_);
    store_->ClearRoomList();
    PutUser("lee", "이서연#대리#개발팀");
    PutUser("park", "박지훈#과장#영업팀");
    PutUser("choi", "최민수#부장#기획팀");
    WindowOpeners openers;
    openers.openTalkWindow = [this](const TALK_WINDOW_REQUEST& r) {
      opened_.push_back(r);
      return HWND(0);
    };
    openers.openSelectUser = [this](const CString& title, HWND, HWND) {
      pickerTitles_ << title;
      return HWND(0);
    };
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
      notes_.push_back(p);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    ASSERT_TRUE(main_.Make());
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    ASSERT_TRUE(view_.Make(420, 700));
  }

  void TearDown() override {
    DestroyPage();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    main_.DestroyWindow();
    view_.DestroyWindow();
    InstallWindowOpeners(WindowOpeners{});
    SetSignedInFlag(false);
    SetTopFixedRooms(false);
    store_->ClearRoomList();
    qv::SiteValues().Set(savedSite_);
    qv::SiteProfile().Set(savedProfile_);
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  void PutUser(const CString& id, const CString& info) {
    User u;
    u.id = id;
    u.info = info;
    store_->Directory().PutUser(u);
  }

  // A room with a last line at the time key (an empty key: a room without lines).
  void MakeRoom(const CString& roomId, const CString& ids, const CString& names, const CString& key,
                const CString& content = QStringLiteral("hello"), const CString& roomName = CString()) {
    ASSERT_TRUE(store_->InsertChatRoomInfo(roomId, ids, names, roomName, "", true, true, "N"));
    if (key.isEmpty()) return;
    ASSERT_TRUE(store_->InsertChatWithThread("lee_" + key + roomId, roomId, "lee", "이서연", "", key, content, "N",
                                             "N", 1));
  }

  void LoadModel() { store_->ResetRoomInfo(false); }

  void MakePage() {
    page_ = CreateChatPage(&view_);
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 420, 700);
    page_->ShowWindow(SW_SHOW);
    main_.page = page_->GetSafeHwnd();
  }

  void DestroyPage() {
    if (page_ == nullptr) return;
    main_.page = 0;
    page_->DestroyWindow();
    delete page_;
    page_ = nullptr;
  }

  // Signs in, loads the model and waits for the first build.
  void SignInAndLoad() {
    SetSignedInFlag(true);
    LoadModel();
    page_->RequestReload();
    ASSERT_TRUE(WaitIdle());
  }

  // The worker has nothing left to do, finished no pass since the look before, and
  // every message posted meanwhile has run (three looks in a row, so that a change
  // still on its way to the page is not missed). Idle at each look alone is not
  // enough: between two looks the worker may take a whole batch of changes and go
  // idle again, with the badges it posted still on their way.
  bool WaitIdle(int timeoutMs = 5000) {
    int calm = 0;
    int passes = -1;
    return listtest::PumpUntil(
        [this, &calm, &passes] {
          const int finished = page_->CompletedPasses();
          calm = page_->IsWorkerIdle() && finished == passes ? calm + 1 : 0;
          passes = finished;
          return calm >= 3;
        },
        timeoutMs);
  }

  CStringArray Column(int column) {
    CStringArray out;
    CRoomList& list = page_->RoomList();
    for (int i = 0; i < list.GetRowCount(); ++i) out << list.GetItemText(i, column);
    return out;
  }

  std::vector<LPARAM> Badges() {
    std::vector<LPARAM> out;
    for (const listtest::Sent& s : view_.Of(UM_TAB_COUNT_MAINVIEW))
      if (s.wParam == 1) out.push_back(s.lParam);
    return out;
  }

  SiteEditionValues savedSite_;
  SiteProfileValues savedProfile_;
  CDBEmulator* store_ = nullptr;
  ForwardingMainWindow main_;
  listtest::RecordingParent view_;
  CSubTalkView* page_ = nullptr;
  std::vector<TALK_WINDOW_REQUEST> opened_;
  std::vector<OPEN_MESSAGE_PARAM> notes_;
  CStringArray pickerTitles_;
};

}  // namespace roomtest
