#pragma once
// Chat views in small test frames over the real local store, with the generated skin,
// the fixed-metrics font and the signed-in user "kim". A test frame is what the chat
// frame is to its view here: a popup of the chat window kind in the open-window list
// that hosts one view, applies fonts handed on to it and keeps the opacity asked of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <vector>

#include "chat/window/talk_view.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_window_messages.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/window_kinds.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "support/geometry_printers.h"
#include "support/stored_settings.h"
#include "support/fixed_font.h"
#include "ui/skinned_test.h"

namespace talkviewtest {

class TestTalkFrame : public CWnd, public IOpenFrame {
 public:
  ~TestTalkFrame() override {
    UnregisterFrameWindow(this);
    if (m_hWnd != 0) DestroyWindow();
  }
  BOOL Make(const CRect& rect, const CString& roomId) {
    roomId_ = roomId;
    if (!CreateEx(0, QStringLiteral("QvTestTalkFrame"), QStringLiteral("frame"), WS_POPUP, rect, nullptr, 0))
      return FALSE;
    RegisterFrameWindow(this);
    return TRUE;
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_TALK; }
  CStringArray GetWindowKeys() const override { return {roomId_, "0"}; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TALK_FONT_CHANGE) {
      ++fontsApplied;
      view.ApplyFontData(*reinterpret_cast<const TALK_FONT_DATA*>(wParam));
      return 0;
    }
    if (message == UM_TALK_APPLY_OPACITY) {
      opacities.push_back(static_cast<int>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  CTalkView view;
  int fontsApplied = 0;
  std::vector<int> opacities;

 private:
  CString roomId_;
};

class TalkViewTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    savedOptions_ = TalkViewSwitches().Get();
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyName(QStringLiteral(u"김민수"));
    SetMyOwnerIds({"kim"});
    Switches().useServerDatabase = 0;
    store_ = &CDBEmulator::GetInstance();
    UpgradeSchema(store_->Database());
    InstallConfigTableAccess(*store_);
    store_->SetConfigValue("TALK_DOWNLOAD_FOLDER", folders_.Path("downloads"));
    ForgetRooms();
  }
  // Every test starts without rooms or lines and with the settings it sets itself.
  void ForgetRooms() {
    store_->Database().ExecuteSql("DELETE FROM tblChatRoomInfo");
    store_->Database().ExecuteSql("DELETE FROM tblChatContent");
    qvtest::ForgetStoredSettings(*store_);
    CRoomInfoMgr::GetInstance().RemoveAll();
    store_->SetConfigValue("TALK_DOWNLOAD_FOLDER", folders_.Path("downloads"));
  }
  void TearDown() override {
    SetSite11Edition(false);
    frames_.clear();
    QApplication::processEvents();
    ForgetRooms();
    TalkViewSwitches().Set(savedOptions_);
    qv::SiteValues().Set(savedSite_);
    store_->Directory().Clear();
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  void Room(const CString& roomId, const CString& ids, const CString& names, const CString& roomName = CString(),
            const CString& skin = CString()) {
    store_->InsertChatRoomInfo(roomId, ids, names, roomName, skin, true, false, "N");
  }
  void Client(const QString& section, const QString& key, const QString& value) {
    folders_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }

  // A room's view in a frame of the size, laid out and shown.
  CTalkView& Open(const CString& roomId, const CString& ids, const CString& names, int width = 400, int height = 700,
                  int roomNameBar = 0, int conference = 0) {
    auto frame = std::make_unique<TestTalkFrame>();
    EXPECT_TRUE(frame->Make(CRect(0, 0, width, height), roomId));
    EXPECT_TRUE(frame->view.SetRoomInfo(CRect(0, 0, 0, 0), frame.get(), 0, roomId, ids, names,
                                        CRoomInfoMgr::GetInstance().FindRoom(roomId) != nullptr
                                            ? CRoomInfoMgr::GetInstance().FindRoom(roomId)->GetRoomName()
                                            : CString(),
                                        1, 1, conference, roomNameBar, 0, 0));
    frame->view.MoveWindow(0, 0, width, height, TRUE);
    // Shown as the chat window shows its view: a list behind a hidden page stops painting.
    frame->view.ShowWindow(SW_SHOW);
    frame->ShowWindow(SW_SHOW);
    frames_.push_back(std::move(frame));
    return frames_.back()->view;
  }
  TestTalkFrame& FrameOf(const CTalkView& view) {
    for (auto& frame : frames_)
      if (&frame->view == &view) return *frame;
    return *frames_.front();
  }
  static CRect RectIn(const CTalkView& view, const CWnd* child) {
    CRect rect;
    child->GetWindowRect(&rect);
    CRect origin;
    view.GetWindowRect(&origin);
    rect.OffsetRect(-origin.left, -origin.top);
    return rect;
  }
  void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
  }

  SiteEditionValues savedSite_;
  TalkViewOptions savedOptions_;
  CDBEmulator* store_ = nullptr;
  std::vector<std::unique_ptr<TestTalkFrame>> frames_;
};

}  // namespace talkviewtest
