#pragma once
// What a menu command reaches, said as a user would see it, for the tests that walk a
// menu's command table: the real note opener makes a real note window (its mode, title
// and recipients are read back), the real chat openers run every check and hand the
// frame they would open to a recording creator (its room, members and title), the
// boxes, pickers and windows above a menu say what they were asked, and a modal
// question or file dialog is named and declined. Header only: the
// tests that use it link the features. User-interface thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chat/window/talk_openers.h"
#include "common/alert_box.h"
#include "common/talk_frame_creator.h"
#include "common/tree_menu_services.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_services.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"

namespace qvtest {

class MenuWalk {
 public:
  // Installs the openers, the alert creator and the tree menu services (note windows
  // of the second generation).
  void Install() {
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    InstallNoteWindowCreator();
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& box) -> IOpenFrame* {
      See((box.kind == ALERT_KIND_CONFIRM ? "confirm " : "alert ") + box.text.section('\n', 0, 0));
      return nullptr;
    });
    InstallTalkFrameCreator([this](const TALK_FRAME_OPEN& open) -> CWnd* {
      See(QStringLiteral("chat %1 %2/%3 \"%4\"").arg(open.roomId, open.memberIds, open.memberNames, open.title));
      return nullptr;
    });
    WindowOpeners openers;
    FillChatWindowOpeners(openers);
    FillNoteWindowOpeners(openers);
    const auto realNoteOpener = openers.openNoteWindow;
    openers.openNoteWindow = [this, realNoteOpener](const OPEN_MESSAGE_PARAM& request) {
      const HWND window = realNoteOpener(request);
      auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window));
      if (frame == nullptr) {
        See("no note window");
        return window;
      }
      notes_.push_back(window);
      CString title;
      frame->GetWindowText(title);
      See(QStringLiteral("note %1 \"%2\" to %3%4")
              .arg(frame->GetViewMode())
              .arg(title, request.recipientIds.join(','),
                   request.key.isEmpty() ? CString() : " key " + request.key));
      return window;
    };
    openers.showUserDetail = [this](const CString& id) {
      See("detail " + id);
      return HWND(0);
    };
    openers.openSelectUser = [this](const CString& title, HWND, HWND) {
      See("pick-users " + title);
      return HWND(0);
    };
    openers.openUserPicker = [this](const SELECT_USER_REQUEST& request) {
      See("pick-users " + request.title + (request.presetIds.isEmpty() ? CString() : " with " + request.presetIds));
      return HWND(0);
    };
    openers.createEditBuddyWindow = [this](const RECT&, HWND, const CStringArray& ids, const CStringArray&) {
      See("buddy-editor " + ids.join(','));
      return HWND(0);
    };
    openers.showConfiguration = [this](int page) {
      See(QStringLiteral("settings page %1").arg(page));
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    TreeMenuServices services;
    services.askCustomNickname = [this](const CustomNickQuestion& question, CString&) {
      See("ask " + question.title);
      return false;
    };
    services.showProfileEditor = [this](const RECT&) {
      See("profile-editor");
      return HWND(0);
    };
    services.createTalkSettings = [this](const CString& roomId, const CString& memberIds) {
      See("room-settings " + roomId + " " + memberIds);
      return HWND(0);
    };
    services.createConference = [this](HWND, const CStringArray& ids, int layout) {
      See(QStringLiteral("conference %1 layout %2").arg(ids.join(',')).arg(layout));
      return HWND(0);
    };
    services.openLink = [this](const CString& address, HWND) { See("link " + address); };
    InstallTreeMenuServices(services);
  }

  void Uninstall() {
    CloseNotes();
    InstallTreeMenuServices(TreeMenuServices{});
    InstallWindowOpeners(WindowOpeners{});
    InstallTalkFrameCreator({});
    CUWindowFactory::GetInstance().SetAlertWindowCreator(nullptr);
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
  }

  void See(const CString& what) { seen_.push_back(what); }

  // What each command id of a table is expected to reach.
  using Expected = std::map<UINT, std::vector<std::string>>;

  // Runs every command of a menu's table and compares what it reached; a table entry
  // without an expectation fails the walk. `skip` names the ids that are not run here.
  template <typename Entry>
  void WalkTable(const std::vector<Entry>& table, const Expected& expected, const std::function<void(UINT)>& run,
                 const std::function<bool(UINT)>& skip = {}) {
    for (const Entry& entry : table) {
      SCOPED_TRACE(entry.id);
      const auto wanted = expected.find(entry.id);
      ASSERT_NE(wanted, expected.end()) << "a menu command without its expected outcome";
      if (skip && skip(entry.id)) continue;
      EXPECT_EQ(Run([&] { run(entry.id); }), wanted->second);
    }
  }

  // What one command handed on, in order, with the note windows it opened closed again.
  std::vector<std::string> Run(const std::function<void()>& command) {
    seen_.clear();
    QTimer decliner;
    decliner.setInterval(20);
    QObject::connect(&decliner, &QTimer::timeout, [this] { DeclineModalDialog(); });
    decliner.start();
    command();
    decliner.stop();
    PumpFor(10);
    CloseNotes();
    std::vector<std::string> said;
    for (const CString& what : seen_) said.push_back(what.toStdString());
    return said;
  }

 private:
  void DeclineModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (dialog == nullptr) return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) See("question " + box->text().section('\n', 0, 0).trimmed());
    else if (qobject_cast<QFileDialog*>(dialog) != nullptr) See("file dialog");
    else See("dialog " + dialog->windowTitle());
    dialog->reject();
  }

  void CloseNotes() {
    for (HWND window : notes_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    notes_.clear();
    PumpFor(10);
  }

  std::vector<CString> seen_;
  std::vector<HWND> notes_;
};

// A window standing in for one a menu reaches (the main window, the main view, a
// tab): it tells the walk the messages from WM_USER on that it takes, by name where
// it has one, with the texts they carry, which it frees as their receiver does. A
// quiet message is freed and not told (a store's notice that comes with a command).
enum class Carried { kNothing, kOwnedText, kOwnedUsers };
struct WalkMessage {
  const char* name;
  Carried carried = Carried::kNothing;
  bool quiet = false;
};

class NamingWindow : public CWnd {
 public:
  NamingWindow(MenuWalk& walk, const char* who, std::map<UINT, WalkMessage> messages)
      : walk_(walk), who_(QString::fromLatin1(who)), messages_(std::move(messages)) {}
  BOOL Make() { return CreateEx(0, "QvMenuWalkWindow", who_, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER || message >= 0x8000) return CWnd::WindowProc(message, wParam, lParam);
    const auto known = messages_.find(message);
    const WalkMessage kind = known != messages_.end() ? known->second : WalkMessage{nullptr};
    CString what = who_ + " takes " +
                   (kind.name != nullptr ? QString::fromLatin1(kind.name)
                                         : QStringLiteral("WM_USER+%1").arg(message - WM_USER));
    switch (kind.carried) {
      case Carried::kOwnedText: what += " " + *qv::TakePosted<CString>(wParam); break;
      case Carried::kOwnedUsers: {
        const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
        what += " " + users.ids + "/" + users.names;
        break;
      }
      case Carried::kNothing: break;
    }
    if (!kind.quiet) walk_.See(what);
    return 0;
  }

 private:
  MenuWalk& walk_;
  CString who_;
  std::map<UINT, WalkMessage> messages_;
};

}  // namespace qvtest
