/*
 * Drives a CTalkSendPanel without a real chat window. SetUp swaps the process-wide site values,
 * settings access, signed-in user and alert creator for test ones, and MakePanel then builds the
 * panel as a child of the RecordingView. What the panel sends or posts reaches that view's
 * WindowProc, which stores it in a locked list that tests read back through Of and Lines. Alerts
 * and message boxes are caught by the creator hook and a polling timer. TearDown takes the windows
 * down first and then puts the shared state back.
 */
#pragma once
// An input panel in a recording parent window standing in for the chat view, with
// the generated skin, the fixed-metrics font, a settings table in memory, the
// signed-in user "kim" online, and every alert, confirm and message box recorded
// (message boxes are closed with their first button).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "chat/window/pending_attachments.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_send_panel.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "support/config_table.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "ui/skinned_test.h"

namespace inputtest {

// One message as the view got it. The meaning of the two texts depends on the message: line and
// attachment, ids and names, or wParam and lParam as decimal numbers for UM_INPUT_RESIZE. Keep's
// callers fill it by position, so the field order matters.
struct Received {
  UINT message;
  CString first;
  CString second;  // a heap second text, or the number in lParam
};

// The chat view: keeps what the panel and the box send or post, freeing their heap
// texts as the view would, and answers the member-id question.
class RecordingView : public CWnd {
 public:
  BOOL Make(int width, int height) {
    return CreateEx(0, QStringLiteral("QvTalkTestView"), QStringLiteral("view"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, width, height), nullptr, 0);
  }
  // The cases that call TakePostedValue become owners of the heap value behind wParam, so it must
  // be taken once per message and never read through wParam again.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case UM_SEND_TALK: {
        const TalkLineToSend sent = qv::TakePostedValue<TalkLineToSend>(wParam);
        // A line without an attachment keeps lParam as text instead: lParam 3 gives a second text
        // of "3".
        Keep({message, sent.line, sent.attachment.value_or(QString::number(lParam))});
        return 1;
      }
      case UM_REMOTE_CONTROL_ONE: {
        const UserIdsAndNames peer = qv::TakePostedValue<UserIdsAndNames>(wParam);
        Keep({message, peer.ids, peer.names});
        return 1;
      }
      case UM_ADD_SELECTED_USERS: {
        const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
        Keep({message, users.ids, users.names});
        return 1;
      }
      case UM_SEND_PENDING_EMOTICON:
        Keep({message, qv::TakePostedValue<CString>(wParam), CString()});
        return 1;
      case UM_PASTE_PLAIN_TEXT_MESSAGE:
        Keep({message, qv::TakePostedValue<CString>(wParam), CString()});
        return 1;
      // Here wParam points at the asker's own array. It is filled in place and not taken, so the
      // question has to be sent, not posted.
      case UM_GET_MEMBER_IDS:
        *reinterpret_cast<CStringArray*>(wParam) = members;
        Keep({message, CString(), CString()});
        return 1;
      case UM_INPUT_RESIZE:
        Keep({message, QString::number(wParam), QString::number(lParam)});
        return 1;
      default:
        // Other messages in the application's range, WM_USER up to 0xBFFF, are noted with empty
        // texts and still go on to the base class. System messages below it and registered ones
        // from 0xC000 up are left out of the list.
        if (message >= WM_USER && message < 0xC000) Keep({message, CString(), CString()});
        return CWnd::WindowProc(message, wParam, lParam);
    }
  }
  // Returns copies in order of arrival, so the caller can walk them without the lock while more
  // messages come in.
  std::vector<Received> Of(UINT message) const {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<Received> out;
    for (const Received& r : received_)
      if (r.message == message) out.push_back(r);
    return out;
  }
  // Takes no lock of its own: Of already does, and std::mutex must not be locked twice by one
  // thread.
  CStringArray Lines() const {
    CStringArray lines;
    for (const Received& r : Of(UM_SEND_TALK)) lines << r.first;
    return lines;
  }
  void Forget() {
    std::lock_guard<std::mutex> hold(lock_);
    received_.clear();
  }

  // Must stay a compile-time constant, since WindowProc uses it as a case label.
  static constexpr UINT UM_PASTE_PLAIN_TEXT_MESSAGE = WM_USER + 535;
  CStringArray members;

 private:
  void Keep(Received r) {
    std::lock_guard<std::mutex> hold(lock_);
    received_.push_back(std::move(r));
  }
  mutable std::mutex lock_;
  std::vector<Received> received_;
};

// An alert request copied out of ALERT_WINDOW_PARAM. The creator in SetUp fills it by position, so
// a field added or moved here has to change there too.
struct Box {
  int kind;
  CString text;
  CStringArray replies;
  HWND owner;
  HWND answerWindow;
  CString firstCaption;
  CString secondCaption;
};

class TalkInputTest : public qvtest::SkinnedUiTest {
 public:  // the case tables reach the fixture from their lambdas
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // Copies of the shared values, taken before the font face below is changed, for TearDown to
    // put back.
    savedSite_ = qv::SiteValues().Get();
    savedProfile_ = qv::SiteProfile().Get();
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ClearIniValueCache();
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetMyUserId("kim");
    SetMyName(QStringLiteral(u"김민수"));
    GETSINGLE(CMessengerMgr).SetClientOnline(true);
    // The hook keeps a pointer to this fixture, so TearDown has to replace it before the fixture
    // goes away. It returns null because no alert window is made.
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back({p.kind, p.text, p.replies, p.owner, p.answerWindow, p.firstCaption, p.secondCaption});
      return nullptr;
    });
    // Message boxes answer with their first button as soon as they show.
    closer_.setInterval(5);
    // A modal message box runs its own event loop, in which this timer still fires. That is how a
    // test can call code that blocks on a box and get control back. One box is answered per tick,
    // the active one.
    QObject::connect(&closer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      messageBoxes_ << box->text();
      captions_ << box->windowTitle();
      box->buttons().front()->click();
    });
    closer_.start();
    // Called for its effect, with the result dropped, so that attachments left pending by an
    // earlier test do not reach this one.
    TakePendingAttachments();
    ASSERT_TRUE(view_.Make(700, 400));
  }
  // The panel goes before the view that is its parent, and the closer is stopped after both, so a
  // message box shown while they are destroyed is still answered.
  void TearDown() override {
    panel_.reset();
    view_.DestroyWindow();
    closer_.stop();
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    SetConfigTableAccess({});
    qv::SiteValues().Set(savedSite_);
    qv::SiteProfile().Set(savedProfile_);
    GETSINGLE(CMessengerMgr).SetClientOnline(false);
    CDBEmulator::GetInstance().Directory().Clear();
    ClearIniValueCache();
    TakePendingAttachments();
    SkinnedUiTest::TearDown();
  }

  void MakePanel(const CString& members = "kim,lee", BOOL conference = FALSE, int width = 600, int height = 130) {
    panel_ = std::make_unique<CTalkSendPanel>();
    ASSERT_TRUE(panel_->Create("QvTalkSendPanel", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &view_,
                               200, members, conference, "room1"));
    panel_->MoveWindow(0, 0, width, height);
    // The file dialog is replaced by this hook. It reads chosen_ when it is called, so a test may
    // set the files after MakePanel.
    panel_->chooseFiles = [this](const CString& filter) {
      filters_ << filter;
      return chosen_;
    };
  }
  // Replaces the whole text of the box; no key events are sent.
  void Type(const CString& text) {
    panel_->InputBox().SetFocus();
    panel_->InputBox().SetWindowText(text);
  }
  CString BoxText() { return panel_->InputBox().GetText(true); }
  // Returns once the command is handled. Lines the panel posts are not in the view yet, so call
  // Settle before reading Lines.
  void Send() { panel_->SendMessage(WM_COMMAND, ID_TALK_SEND, 0); }
  CStringArray AlertTexts() const {
    CStringArray texts;
    for (const Box& b : boxes_) texts << b.text;
    return texts;
  }
  // Posted lines arrive with the next turns of the loop.
  void Settle() { QApplication::processEvents(); QApplication::processEvents(); }
  // The file gets its length in bytes from resize, without contents being written, so a large one
  // costs little.
  QString File(const QString& name, qint64 size) {
    const QString path = folders_.Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return path;
  }
  // The cache is cleared after the write, because a value read earlier would otherwise hide the
  // new one.
  void Client(const QString& section, const QString& key, const QString& value) {
    folders_.Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }

  SiteEditionValues savedSite_;
  SiteProfileValues savedProfile_;
  std::map<CString, CString> table_;
  RecordingView view_;
  std::unique_ptr<CTalkSendPanel> panel_;
  std::vector<Box> boxes_;
  QTimer closer_;
  // Filled together with captions_, so the same index in both lists means the same box.
  CStringArray messageBoxes_;
  CStringArray captions_;
  CStringArray filters_;
  CStringArray chosen_;
};

}  // namespace inputtest
