/*
 * Tests open real CTalkWindow frames, but the pane maker installed by SetUp gives each frame a
 * RecordingPane instead of the real chat view. Direct calls from the frame end up in the pane's
 * counters and lists, while window messages end up in its RecordingViewWindow, so a test acts on
 * the frame and then reads both. Alert requests are caught by a factory creator, and modal message
 * boxes are clicked away by a timer that runs inside their loop. Much of this state is
 * process-wide, so a derived fixture must call both SetUp and TearDown of this one.
 */
#pragma once
// A chat window over the real local store with a recording chat view: the view keeps
// what the frame posts and sends it and counts the operations the frame calls, and
// holds a real transcript for the transfer keys. Alert and confirm boxes are recorded;
// message boxes are answered with the button the test chose (OK unless told).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view_pane.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_messages.h"
#include "common/site_code.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "common/emoticon_table.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "storage/store_messages.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "ui/skinned_test.h"
#include "support/kept_payloads.h"

namespace talkwindowtest {

// For the three messages whose wParam carries an owned record, wParam is stored as 0 because the
// record is already consumed. UM_READ_MARK also fills text, with its room and user.
struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  CString text;  // the line of UM_SEND_TALK, taken; the user of a member read
};

// The chat view's window: what reaches it, and command 1009 closing its frame as the
// chat view does.
class RecordingViewWindow : public CWnd {
 public:
  // Messages with owned records are handled before the general range below and return at once, so
  // each record is taken exactly once.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && LOWORD(wParam) == ID_TALK_CLOSE_FRAME) {
      // Posted rather than sent, so the frame starts closing only after this child's window
      // procedure has returned.
      if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
      received.push_back({message, wParam, lParam, CString()});
      return 0;
    }
    if (message == UM_SEND_TALK) {
      received.push_back({message, 0, lParam, qv::TakePostedValue<TalkLineToSend>(wParam).line});
      return 0;
    }
    if (message == UM_MEMBER_READ) {
      received.push_back({message, 0, lParam, qv::TakePostedValue<MemberReadNotice>(wParam).userId});
      return 0;
    }
    if (message == UM_READ_MARK) {
      received.push_back({message, 0, lParam, qv::TakePostedValue<ReadMarkNotice>(wParam).roomAndUser});
      return 0;
    }
    // Covers WM_USER up to, but not including, 0xC000, where registered messages begin. These
    // messages are recorded and still go on to the base class.
    if (message >= WM_USER && message < 0xC000) {
      received.push_back({message, wParam, lParam, CString()});
      qvtest::KeepRecordedPayloads(wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Returns copies in arrival order, so a result stays valid while later messages are still being
  // recorded.
  std::vector<Received> Of(UINT message) const {
    std::vector<Received> out;
    for (const Received& r : received)
      if (r.message == message) out.push_back(r);
    return out;
  }
  std::vector<Received> received;
};

class RecordingPane : public ITalkViewPane {
 public:
  // The window is created before the transcript because it is the transcript's parent. A failure
  // of either one is reported to the frame as FALSE.
  BOOL CreatePane(const RECT& rect, CWnd* frame, COLORREF backColour, const TALK_PANE_ROOM& given) override {
    room = given;
    colour = backColour;
    if (!window.CreateEx(0, QStringLiteral("QvTalkPaneTest"), QStringLiteral("view"), WS_CHILD | WS_VISIBLE, rect,
                         frame, 0))
      return FALSE;
    return transcript.Create("talk", CRect(0, 0, 300, 300), &window, 100, RGB(255, 255, 255), "scrollbar_white.png",
                             TRUE, FALSE, FALSE, FALSE, 16);
  }
  CWnd* Window() override { return &window; }
  void EnterReadOnlyMode() override { ++readOnly; }
  void SetToolsVisible(bool visible) override { toolsVisible.push_back(visible); }
  void EnableInput() override { ++enabled; }
  void DisableInput() override { ++disabled; }
  void MarkRoomRead() override { ++markedRead; }
  void ApplyFont(WPARAM) override { ++fonts; }
  void TakeText(const CString& text) override { texts << text; }
  void SetMaximizedState(bool maximized) override { maximizedStates.push_back(maximized); }
  void SetActive(bool) override {}
  void RunFirstActivation() override {}
  CUTalkView* Transcript() override { return &transcript; }
  // Counts twice because workerStops disappears with the pane, while the optional outer counter
  // can still be read after the frame has closed.
  void StopAnimationWorker() override {
    ++workerStops;
    if (stopsOut != nullptr) ++*stopsOut;
  }

  TALK_PANE_ROOM room;
  COLORREF colour = 0;
  RecordingViewWindow window;
  CUTalkView transcript;
  int readOnly = 0;
  std::vector<bool> toolsVisible;
  int enabled = 0;
  int disabled = 0;
  int markedRead = 0;
  int fonts = 0;
  CStringArray texts;
  std::vector<bool> maximizedStates;
  int workerStops = 0;
  int* stopsOut = nullptr;  // outlives the pane, which goes with its frame
};

// SetUp fills this by position, so the field order must match the list in the alert creator.
// Swapping two CString fields would still compile and mix up captions and texts.
struct Box {
  int kind;
  CString text;
  CStringArray replies;
  HWND owner;
  HWND answerWindow;
  CString firstCaption;
  CString secondCaption;
  CString title;
  COLORREF titleColour;
};

class TalkWindowTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // Both sets of values are saved before the first change, so that TearDown can put back what a
    // test or this method alters.
    savedSite_ = qv::SiteValues().Get();
    savedProfile_ = qv::SiteProfile().Get();
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    Switches().useServerDatabase = 0;
    store_ = &CDBEmulator::GetInstance();
    UpgradeSchema(store_->Database());
    InstallConfigTableAccess(*store_);
    // The frame receives ownership and the fixture keeps only a raw pointer, which always names
    // the pane made last.
    InstallTalkViewPaneMaker([this] {
      auto pane = std::make_unique<RecordingPane>();
      pane_ = pane.get();
      return pane;
    });
    // Returning nullptr means no alert window opens. The request is only copied into boxes_.
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back({p.kind, p.text, p.replies, p.owner, p.answerWindow, p.firstCaption, p.secondCaption, p.title,
                        p.titleColour});
      return nullptr;
    });
    // A modal box blocks the test's own code in a nested event loop. The timer still fires there
    // every 5 ms and presses a button.
    closer_.setInterval(5);
    QObject::connect(&closer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      messageBoxes_ << box->text();
      captions_ << box->windowTitle();
      const QList<QAbstractButton*> buttons = box->buttons();
      for (QAbstractButton* button : buttons) {
        if (box->buttonRole(button) == answerRole_) {
          button->click();
          return;
        }
      }
      // With no button of the wanted role the first one is pressed, since otherwise the modal loop
      // would never end.
      buttons.front()->click();
    });
    closer_.start();
  }
  void TearDown() override {
    SetSite11Edition(false);
    // Frames go first, while the pane maker and alert creator are still installed. The short pump
    // then delivers what their closing posted.
    for (CUSkinFrameWnd* frame : OpenFrameList()) frame->DestroyWindow();
    qvtest::PumpFor(20);
    closer_.stop();
    // The installed lambdas capture this fixture, so they must be removed before it is destroyed.
    InstallTalkViewPaneMaker({});
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    qv::SiteValues().Set(savedSite_);
    qv::SiteProfile().Set(savedProfile_);
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  // Opens the room as the opener does, shown.
  CTalkWindow* Open(const CString& roomId, const CString& members = "kim,lee", int conference = 0,
                    const CRect& rect = CRect(300, 100, 700, 700)) {
    auto* frame = new CTalkWindow();
    if (!frame->OpenRoom(rect, roomId, members, "kim_name,lee_name", "room", 1, 1, FRAME_NORMAL, nullptr, conference,
                         0, 0, 0)) {
      ADD_FAILURE() << "the chat window did not open";
      return nullptr;
    }
    frame->ShowWindow(SW_SHOW);
    return frame;
  }
  static bool IsOpen(HWND hwnd) { return IsWindow(hwnd) != FALSE; }
  // Clears the cache after writing, because a value read earlier in the test could otherwise hide
  // the new one.
  void Client(const QString& section, const QString& key, const QString& value) {
    folders_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }
  static MSG KeyDown(HWND hwnd, UINT key) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return msg;
  }

  SiteEditionValues savedSite_;
  SiteProfileValues savedProfile_;
  CDBEmulator* store_ = nullptr;
  // Valid only while the frame that owns the pane lives, and replaced by every further Open.
  RecordingPane* pane_ = nullptr;
  std::vector<Box> boxes_;
  QTimer closer_;
  QMessageBox::ButtonRole answerRole_ = QMessageBox::AcceptRole;
  CStringArray messageBoxes_;
  CStringArray captions_;
};

}  // namespace talkwindowtest
