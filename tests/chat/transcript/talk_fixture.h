#pragma once
// A transcript in a recording parent window over the real local store, measuring in
// the fixed-metrics test font (its 15-pixel font: Latin characters 7.5 pixels wide),
// with the emoticons "smile" and "wink" and the signed-in user "kim".
#include <gtest/gtest.h>

#include "chat/transcript/talk_view.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "platform/draw/memory_dc.h"
#include "support/fixed_font.h"
#include "ui/list/list_fixture.h"
#include "ui/skin/gdi_mgr.h"

namespace talktest {

class TalkViewTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    saved_ = qv::SiteValues().Get();
    qv::SiteValues().With([](SiteEditionValues& v) {
      v.defaultFontFace = qvtest::kFixedFace;
      v.talk = SiteTalkValues{};
    });
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    Switches().useServerDatabase = 0;
    store_ = &CDBEmulator::GetInstance();
    UpgradeSchema(store_->Database());
    InstallConfigTableAccess(*store_);
    // Downloads stay inside the test's folder.
    store_->SetConfigValue("TALK_DOWNLOAD_FOLDER", folders_.Path("downloads"));
    listtest::RegisterTestEmoticons(folders_.ProgramDir());
    ASSERT_TRUE(parent_.Make(1400, 1000));
    room_ = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    MakeView();
  }
  void TearDown() override {
    LetPreviewsEnd();
    view_.reset();
    // The parent stands in for the chat view, which takes a finished download's record.
    listtest::PumpFor(10);
    for (const listtest::Sent& sent : parent_.Of(WM_USER + 87)) delete reinterpret_cast<TALK_RECORD*>(sent.wParam);
    parent_.Forget();
    qv::SiteValues().Set(saved_);
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  // A fresh transcript of the test's room, 1000 x 500 pixels.
  void MakeView(int width = 1000, int height = 500) {
    LetPreviewsEnd();
    view_ = std::make_unique<CUTalkView>();
    ASSERT_TRUE(view_->Create("talk", CRect(0, 0, width, height), &parent_, 100, RGB(255, 255, 255),
                              "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
    view_->MoveWindow(0, 0, width, height);
    view_->Room().id = room_;
  }

  // A paint of a missing picture asks the file server for its preview; the answer
  // (a failure, without a server) is the view's to take before it goes.
  void LetPreviewsEnd() {
    if (view_) listtest::PumpUntil([this] { return !view_->Previews().IsFetchingAny(); }, 10000);
  }

  static TalkLineArgs Line(const CString& sender, const CString& text, const CString& key,
                           const CString& chatId = CString()) {
    TalkLineArgs line;
    line.senderId = sender;
    line.senderName = sender + "_name";
    line.text = text;
    line.timeKey = key;
    line.chatId = chatId.isEmpty() ? sender + "_" + key : chatId;
    return line;
  }
  void Insert(const CString& sender, const CString& text, const CString& key, const CString& chatId = CString()) {
    view_->InsertChatLine(kRecordKindChatLine, Line(sender, text, key, chatId));
  }
  CStringArray Column(int column) const {
    CStringArray out;
    for (int i = 0; i < view_->GetRowCount(); ++i) out << view_->GetItemText(i, column);
    return out;
  }
  CDC* Dc() { return &dc_; }
  // The height as the redraw asks for it: the row prepared first.
  int PreparedHeight(int row) {
    view_->PrepareRow(Dc(), view_->GetCell(row, kTalkContent), row, view_->GetCell(row, kTalkSenderId));
    return view_->GetRowHeight(Dc(), row);
  }
  static CUFont* Regular15() {
    return GETSINGLE(CGdiMgr).GetFont(-15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, qvtest::kFixedFace);
  }
  // The height of one line of text in the 15-pixel font.
  int LineHeight(const CString& text = "hello") {
    return view_->MeasureMessageText(Dc(), Regular15(), text, 800, -1, nullptr, -1).cy;
  }

  SiteEditionValues saved_;
  CDBEmulator* store_ = nullptr;
  listtest::RecordingParent parent_;
  std::unique_ptr<CUTalkView> view_;
  CString room_;
  CImageDC dc_{1, 1};
};

}  // namespace talktest
