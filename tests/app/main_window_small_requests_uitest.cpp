// The main window's small request handlers against a real main window, with
// recording windows for the chat frames and the note lists: rooms opened or not in
// lock mode, read marks passed on to the room's chat window, the token request that
// waits for its answer, and the refresh of every list after stored lines.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

#include "app/main_window.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/tab_menu_records.h"
#include "common/window_factory.h"
#include "common/window_kinds.h"
#include "common/window_openers.h"
#include "net/notify_fields.h"
#include "net/peer_messages.h"
#include "net/quick_menu_tokens.h"
#include "net/site_sso_link.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "support/link_catcher.h"
#include "support/skin_store_suite.h"

namespace {

struct Received {
  UINT message;
  WPARAM wParam;
  CString first, second;
};

// A window that keeps what reaches it; heap texts of the read marks are taken.
class Recorder : public CWnd, public IOpenFrame {
 public:
  explicit Recorder(const CString& roomId = CString()) : roomId_(roomId) {
    CreateEx(0, "QvSmallRequestRecorder", "", WS_POPUP, 0, 0, 10, 10, 0, 0);
    if (!roomId_.isEmpty()) RegisterFrameWindow(this);
  }
  ~Recorder() override {
    if (!roomId_.isEmpty()) UnregisterFrameWindow(this);
    DestroyWindow();
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_TALK; }
  CStringArray GetWindowKeys() const override { return {roomId_, "0"}; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_READ_MARK) {
      const ReadMarkNotice notice = qv::TakePostedValue<ReadMarkNotice>(wParam);
      got.push_back({message, wParam, notice.roomAndUser, notice.upToTimeKey});
      return 0;
    }
    if (message == UM_MEMBER_READ) {
      const MemberReadNotice notice = qv::TakePostedValue<MemberReadNotice>(wParam);
      got.push_back({message, wParam, notice.userId, notice.roomId});
      return 0;
    }
    if (message == UM_NOTE_LIST_CHANGED) {
      got.push_back({message, wParam, {}, {}});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<Received> got;

 private:
  CString roomId_;
};

void Pump() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class MainWindowSmallRequestsTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    WindowOpeners openers;
    openers.openTalkWindow = [this](const TALK_WINDOW_REQUEST& r) {
      rooms_.push_back(QStringLiteral("%1 show %2 fresh %3").arg(r.roomId).arg(r.showCommand).arg(r.skipReuse));
      return HWND(0);
    };
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
      notes_.push_back(QStringLiteral("%1 %2 %3 %4").arg(p.key).arg(p.ModeValue()).arg(p.flags).arg(p.recipientIds.join(",")));
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_.push_back(p.text);
      return nullptr;
    });
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
    CRoomInfoMgr::GetInstance().RemoveAll();
    CDBEmulator::GetInstance().InsertChatRoomInfo("GROUP_R", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"),
                                                  QStringLiteral(u"회의"), CString(), true, false, "N");
  }
  void TearDown() override {
    window_.reset();
    EndSignOnTokenRequest();
    GETSINGLE(CMessengerMgr).SetLockMode(false);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    InstallWindowOpeners(WindowOpeners());
    for (RegisteredWindow which : {RegisteredWindow::kNoteTab, RegisteredWindow::kAlarmTab, RegisteredWindow::kNoteBox})
      RegisterWindowHandle(which, 0);
    CRoomInfoMgr::GetInstance().RemoveAll();
  }
  static std::unique_ptr<CString> Owned(const CString& text) { return std::make_unique<CString>(text); }

  std::unique_ptr<CMainWindow> window_;
  std::vector<CString> rooms_;
  std::vector<CString> notes_;
  std::vector<CString> alerts_;
};

TEST_F(MainWindowSmallRequestsTest, ARoomOpensAFreshShownWindowExceptInLockModeOrWhenItIsUnknown) {
  const HWND main = window_->GetSafeHwnd();
  qv::SendOwnedInLParam(main, UM_OPEN_ROOM_WINDOW, MAKELONG(30, static_cast<WORD>(-20)), Owned("GROUP_R"));
  qv::SendOwnedInLParam(main, UM_OPEN_ROOM_WINDOW, 0, Owned("GROUP_GONE"));
  GETSINGLE(CMessengerMgr).SetLockMode(true);
  qv::SendOwnedInLParam(main, UM_OPEN_ROOM_WINDOW, 0, Owned("GROUP_R"));
  EXPECT_EQ(rooms_, (std::vector<CString>{"GROUP_R show 5 fresh 1"}));
}

TEST_F(MainWindowSmallRequestsTest, ReadMarksGoOnToTheRoomsChatWindowAndAreFreedWithoutOne) {
  Recorder chat("GROUP_R");
  const HWND main = window_->GetSafeHwnd();
  qv::SendOwned(main, UM_READ_MARK, std::make_unique<ReadMarkNotice>(ReadMarkNotice{"GROUP_R/lee", "20240301120000"}));
  qv::SendOwned(main, UM_MEMBER_READ, std::make_unique<MemberReadNotice>(MemberReadNotice{"lee", "GROUP_R"}));
  qv::SendOwned(main, UM_READ_MARK, std::make_unique<ReadMarkNotice>(ReadMarkNotice{"GROUP_NONE/lee", "1"}));  // freed
  Pump();
  ASSERT_EQ(chat.got.size(), 2u);
  EXPECT_EQ(chat.got[0].first, "GROUP_R/lee");
  EXPECT_EQ(chat.got[0].second, "20240301120000");
  EXPECT_EQ(chat.got[1].message, UM_MEMBER_READ);
  EXPECT_EQ(chat.got[1].second, "GROUP_R");
}

TEST_F(MainWindowSmallRequestsTest, ASecondTokenRequestWaitsForTheAnswerOfTheFirst) {
  const HWND main = window_->GetSafeHwnd();
  qv::SendOwned(main, UM_REQUEST_SITE_TOKEN, Owned("SITE67"));
  EXPECT_TRUE(IsSignOnTokenRequestPending());
  EXPECT_TRUE(alerts_.empty());
  qv::SendOwned(main, UM_REQUEST_SITE_TOKEN, Owned("MAIL"));
  EXPECT_EQ(alerts_, (std::vector<CString>{QStringLiteral(u"인증 토큰을 생성 중입니다.")}));
  EndSignOnTokenRequest();
  window_->SendMessage(UM_REQUEST_SITE_TOKEN, 0, 0);
  EXPECT_EQ(alerts_.size(), 1u);
}

TEST_F(MainWindowSmallRequestsTest, RefreshingEverythingPostsSevenRefreshes) {
  Recorder noteTab, alarmTab, noteBox;
  RegisterWindowHandle(RegisteredWindow::kNoteTab, noteTab.m_hWnd);
  RegisterWindowHandle(RegisteredWindow::kAlarmTab, alarmTab.m_hWnd);
  RegisterWindowHandle(RegisteredWindow::kNoteBox, noteBox.m_hWnd);
  const int savedBits = GETSINGLE(CMessengerMgr).GetMainFunctionBits();
  for (bool alarm : {true, false}) {
    noteTab.got.clear();
    alarmTab.got.clear();
    noteBox.got.clear();
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(alarm ? MAIN_FUNCTION_ALARM : 0);
    window_->SendMessage(UM_REFRESH_ALL, 0, 0);
    Pump();
    auto kinds = [](const Recorder& r) {
      std::vector<WPARAM> out;
      for (const Received& got : r.got) out.push_back(got.wParam);
      return out;
    };
    if (alarm) {
      EXPECT_EQ(kinds(noteTab), (std::vector<WPARAM>{4, 8}));
      EXPECT_EQ(kinds(alarmTab), (std::vector<WPARAM>{1}));
    } else {
      EXPECT_EQ(kinds(noteTab), (std::vector<WPARAM>{4, 8, 1}));
      EXPECT_TRUE(alarmTab.got.empty());
    }
    EXPECT_EQ(kinds(noteBox), (std::vector<WPARAM>{4, 8, 1}));
  }
  GETSINGLE(CMessengerMgr).SetMainFunctionBits(savedBits);
}

TEST_F(MainWindowSmallRequestsTest, NotesOpenByKeyOrToTheirRecipients) {
  qv::SendOwned(window_->GetSafeHwnd(), UM_OPEN_NOTE_NOW, Owned("N1"));
  qv::SendOwned(window_->GetSafeHwnd(), UM_START_NOTE,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{"lee", QStringLiteral(u"이서연")}));
  EXPECT_EQ(notes_, (std::vector<CString>{"N1 4 4 ", " 2 0 lee"}));
}

// After sign-in the session asks for the sign-on link item from its receive thread;
// the main window opens the configured page.
TEST_F(MainWindowSmallRequestsTest, TheSignOnLinkItemOpensItsConfiguredPage) {
  CLinkCatcher catcher;
  ServerConfigMap::Set("SSO_URL", "https://sso.example/start");
  qv::SendOwned(window_->GetSafeHwnd(), UM_OPEN_LINK_ITEM, Owned("SSO"));
  ServerConfigMap::Clear();
  EXPECT_EQ(catcher.opened, QStringList{"https://sso.example/start"});
}

}  // namespace
