// A button without a caption says what it does by its picture alone: in one window, two
// such buttons of different commands never show one picture. The windows are made by
// their own code (the chat window in both editions with every tool its switches offer,
// the note windows of both generations, the note box, the cloud tab and the main
// window's frame) and their buttons are read from the made windows; what each picture
// shows is read from the skin's description (its glyph, whatever its colour and size).
// A state pair (one command, two pictures), two commands the window gives one picture
// file on purpose (the drop-down arrows beside the note's font boxes) and the pictures
// of one kind of command (the close boxes of a window's parts) are not compared.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chat/window/talk_view_options.h"
#include "chat/window/talk_window_services.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/window_openers.h"
#include "files/cloud/sub_cloud_view.h"
#include "mainview/main_view.h"
#include "notes/box/message_box_window.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "app/feature_window_openers.h"
#include "chat/window/talk_openers.h"
#include "net/signin_values.h"
#include "settings/settings_fixture.h"
#include "support/directory_users.h"
#include "ui/skin/popup_button.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_description.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {

struct ToolButton {
  CString picture;  // the skin file's name
  HWND parent = 0;
  UINT command = 0;
  CString tip;
  std::string Describe() const {
    return picture.toStdString() + " (command " + std::to_string(command) + ", \"" + tip.toStdString() + "\")";
  }
};

// Whether the widget is the window's or one of the windows it owns (pop-ups over it).
bool BelongsTo(QWidget* widget, QWidget* window) {
  for (QWidget* w = widget; w != nullptr;) {
    if (w == window) return true;
    if (!w->isWindow()) {
      w = w->parentWidget();
      continue;
    }
    CWnd* top = CWnd::FromWidget(w);
    CWnd* owner = top != nullptr ? top->GetOwner() : nullptr;
    w = owner != nullptr && owner != top ? owner->GetWidget() : w->parentWidget();
  }
  return false;
}

// The buttons without a caption that the window and its pop-ups hold, shown or not.
std::vector<ToolButton> CaptionlessButtons(CWnd* window) {
  std::vector<ToolButton> found;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!BelongsTo(widget, window->GetWidget())) continue;
    CWnd* control = CWnd::FromWidget(widget);
    ToolButton button;
    if (auto* skinned = dynamic_cast<CUSkinButton*>(control)) {
      if (!skinned->GetText().trimmed().isEmpty() || skinned->ImagePath().isEmpty()) continue;
      button.picture = skinned->ImagePath();
      button.parent = skinned->GetParent() != nullptr ? skinned->GetParent()->GetSafeHwnd() : 0;
      button.command = skinned->GetDlgCtrlID();
      button.tip = skinned->GetWindowText();
    } else if (auto* floating = dynamic_cast<CPopupButton*>(control)) {
      if (floating->ImageName().isEmpty()) continue;
      // A floating button sends its command to its owner.
      button.picture = floating->ImageName();
      button.parent = floating->GetOwner() != nullptr ? floating->GetOwner()->GetSafeHwnd() : 0;
      button.command = static_cast<UINT>(floating->CommandId());
    } else {
      continue;
    }
    button.picture = QFileInfo(button.picture).fileName();
    found.push_back(button);
  }
  return found;
}

// What a picture shows, as the skin's description draws it: its shape with the glyph
// and the label it carries (a shape without a glyph, by its colours). The same glyph at
// another size or colour is the same picture to the eye; the generated skin test makes
// sure that two glyph names never draw one picture.
class Looks {
 public:
  Looks() {
    for (const qvtest::SkinEntry& entry : qvtest::ReadSkinDescription())
      for (const QString& name : entry.Names()) looks_[name] = LookOf(entry);
  }
  // Empty for a picture the description does not have.
  QString Of(const CString& picture) const {
    auto it = looks_.find(picture);
    return it == looks_.end() ? QString() : it->second;
  }

 private:
  static QString Attr(const qvtest::SkinEntry& entry, const char* key) {
    auto it = entry.attrs.find(QLatin1String(key));
    return it == entry.attrs.end() ? QString() : it->second;
  }
  static QString LookOf(const qvtest::SkinEntry& entry) {
    const QString shape = Attr(entry, "shape");
    const QString glyph = Attr(entry, "glyph");
    if (!glyph.isEmpty()) return "glyph " + glyph + " " + Attr(entry, "label");
    return shape + " " + Attr(entry, "bg") + " " + Attr(entry, "fg");
  }
  std::map<CString, QString> looks_;
};

// Pictures that stand for one kind of command wherever they are: each closes, or opens
// the menu of, the part it stands on, or invites members from one more place.
const std::vector<std::vector<const char*>> kOneKindOfCommand = {
    {"btn_top_close.png", "btn_top_close_navigation.png", "btn_top_close_white.png", "pop_btn_top_close.png",
     "chat_btn_close.png", "chat_btn_reply_close.png", "chat_btn_search_close.png", "chat_btn_userlist_close.png",
     "chat_btn_userlist_close_arrow.png", "form_btn_delete.png", "btn_info_close.png"},
    {"msgbox_btn_more.png", "msgbox_btn_view_more.png"},
    {"chat_btn_adduser.png", "msg_btn_adduser.png"},
};

bool OneKindOfCommand(const CString& a, const CString& b) {
  for (const auto& kind : kOneKindOfCommand) {
    bool hasA = false, hasB = false;
    for (const char* picture : kind) {
      hasA = hasA || a == QLatin1String(picture);
      hasB = hasB || b == QLatin1String(picture);
    }
    if (hasA && hasB) return true;
  }
  return false;
}

std::vector<std::string> SharedPictures(const std::vector<ToolButton>& buttons, const Looks& looks) {
  std::vector<std::string> faults;
  for (const ToolButton& button : buttons)
    if (looks.Of(button.picture).isEmpty()) faults.push_back(button.Describe() + " is not in the skin's description");
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const ToolButton& a = buttons[i];
      const ToolButton& b = buttons[j];
      if (a.parent == b.parent && a.command == b.command) continue;  // one command's states
      if (a.picture == b.picture) continue;                           // one picture on purpose
      if (OneKindOfCommand(a.picture, b.picture)) continue;
      const QString look = looks.Of(a.picture);
      if (!look.isEmpty() && look == looks.Of(b.picture))
        faults.push_back(a.Describe() + " and " + b.Describe() + " both show " + look.trimmed().toStdString());
    }
  return faults;
}

CWnd* FrameOf(HWND window) { return window != 0 ? CWnd::FromHandle(window) : nullptr; }

// The main window's place: a skinned frame that never closes.
class MainFrame : public CUSkinFrameWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE || message == UM_EXIT_PROGRAM) return 0;
    return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
};

struct WindowCase {
  std::string window;
  bool site11;
  std::function<CWnd*()> open;
};

class ToolButtonPicturesTest : public settingstest::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    savedSwitches_ = TalkViewSwitches().Get();
    SetMyName(QStringLiteral(u"김민수"));
    SetSignedInFlag(true);
    InstallNoteWindowCreator();
    InstallChatWindowFrame();
    InstallNoteBoxWindowCreator();
    // Every tool the switches offer.
    Client("CLIENT", "USE_VIDEO", "Y");
    Client("CLIENT", "USE_REMOTE", "Y");
    Client("MESSAGE", "USE_RESERVED_MESSAGE", "Y");
    qv::SiteValues().With([](SiteEditionValues& v) { v.chatInput.dragCaptureButton = true; });
    qv::SiteProfile().With([](SiteProfileValues& p) {
      p.stickyNoteButton = 1;
      p.logoutButton = 1;
      p.chatbotButton = 1;
      p.userFilterButtons = 1;
      p.wideNoteFrame = 1;
    });
    Switches().useMessageBox = 1;
    qvtest::PutOnlineUsers(store_->Directory(), {{"kim", u"김민수#부장#경영지원팀"}, {"lee", u"이서연#대리#개발팀"}});
    store_->InsertChatRoomInfo("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), CString(), CString(), true,
                               false, "N");
    store_->InsertMessage("N1", "lee", QStringLiteral(u"이서연"), QStringLiteral(u"개발팀"), "20261230092500", 0,
                          QStringLiteral(u"주간 회의 자료"), "", QStringLiteral(u"회의 자료를 보내 드립니다."), "",
                          QStringLiteral(u"kim\\김민수"), "", "", 0, 0, 0, 0, 0);
    store_->InsertMessage("S1", "kim", QStringLiteral(u"김민수"), QStringLiteral(u"경영지원팀"), "20261230093000", 1,
                          QStringLiteral(u"회의 자료 회신"), "", QStringLiteral(u"잘 받았습니다."), "",
                          QStringLiteral(u"lee\\이서연"), "", "", 0, 0, 0, 0, 0);
  }
  void TearDown() override {
    for (WindowKind kind : {WindowKind::NoteWindow})
      GETSINGLE(CUWindowFactory).SetWindowCreator(kind, {});
    SetSecondaryWindowCreator(SecondaryWindow::NoteBox, {});
    Switches().useMessageBox = 0;
    TalkViewSwitches().Set(savedSwitches_);
    GETSINGLE(CUWindowFactory).SetNoteGeneration(1);
    store_->Directory().Clear();
    SetSignedInFlag(false);
    SetSite11Edition(false);
    SettingsTest::TearDown();
  }

  static CWnd* ChatWindow() {
    TALK_WINDOW_REQUEST request;
    request.roomId = "kim_lee";
    request.memberIds = "kim,lee";
    request.memberNames = QStringLiteral(u"김민수,이서연");
    return FrameOf(OpenTalkWindowChecked(request));
  }
  static CWnd* Note(int generation, OPEN_MESSAGE_PARAM note) {
    GETSINGLE(CUWindowFactory).SetNoteGeneration(generation);
    return FrameOf(OpenNoteWindowChecked(note));
  }
  // The main view in a frame of its own, as the main window holds it after the sign-in.
  CWnd* MainWindow() {
    mainFrame_ = new MainFrame();
    const CRect place(100, 100, 500, 700);
    if (!mainFrame_->CreateFrame(&place, TRUE, TRUE, 0, nullptr)) return nullptr;
    mainFrame_->ShowWindow(SW_SHOW);
    mainView_ = std::make_unique<CMainView>();
    if (!mainView_->CreateView(mainFrame_, CRect(0, 0, 400, 600), RGB(255, 255, 255))) return nullptr;
    mainView_->ShowWindow(SW_SHOW);
    return mainFrame_;
  }
  // The cloud tab in a window of its own, as the main view holds its pages.
  CWnd* CloudTab() {
    holder_ = std::make_unique<CWnd>();
    holder_->CreateEx(0, QStringLiteral("QvPicturesPageHolder"), QString(), WS_POPUP | WS_VISIBLE,
                      CRect(0, 0, 400, 700), nullptr, 0);
    cloudPage_ = CreateCloudPage(holder_.get());
    if (cloudPage_ == nullptr) return nullptr;
    cloudPage_->MoveWindow(0, 0, 400, 604, TRUE);
    cloudPage_->ShowWindow(SW_SHOW);
    return holder_.get();
  }
  void Close(CWnd* window) {
    if (window == holder_.get()) {
      cloudPage_->DestroyWindow();
      delete cloudPage_;
      cloudPage_ = nullptr;
      holder_->DestroyWindow();
      holder_.reset();
      return;
    }
    if (window == mainFrame_) {
      mainView_.reset();
      mainFrame_->DestroyWindow();
      mainFrame_ = nullptr;
      return;
    }
    window->DestroyWindow();
  }

  TalkViewOptions savedSwitches_;
  MainFrame* mainFrame_ = nullptr;
  std::unique_ptr<CWnd> holder_;
  CWnd* cloudPage_ = nullptr;
  std::unique_ptr<CMainView> mainView_;
};

TEST_F(ToolButtonPicturesTest, NoTwoCommandsOfOneWindowShowAlikePictures) {
  const std::vector<WindowCase> cases = {
      {"chat window", false, &ChatWindow},
      {"chat window, SITE11", true, &ChatWindow},
      {"note, writing", false, [] { return Note(1, OPEN_MESSAGE_PARAM::Write({"lee"}, {QStringLiteral(u"이서연")})); }},
      {"note, reading", false, [] { return Note(1, OPEN_MESSAGE_PARAM::ReadReceived("N1")); }},
      {"note, writing, generation 2", false,
       [] { return Note(2, OPEN_MESSAGE_PARAM::Write({"lee"}, {QStringLiteral(u"이서연")})); }},
      {"note, reading, generation 2", false, [] { return Note(2, OPEN_MESSAGE_PARAM::ReadReceived("N1")); }},
      {"note, sent, generation 2", false, [] { return Note(2, OPEN_MESSAGE_PARAM::ReadSent("S1")); }},
      {"note box", false, [] { return FrameOf(ShowMessageBoxWindowChecked(CString())); }},
      {"cloud tab", false, [this] { return CloudTab(); }},
      {"main window", false, [this] { return MainWindow(); }},
      {"main window, SITE11", true, [this] { return MainWindow(); }},
  };
  const Looks looks;
  for (const WindowCase& c : cases) {
    SetSite11Edition(c.site11);
    CWnd* window = c.open();
    ASSERT_NE(window, nullptr) << c.window;
    qvtest::PumpFor(10);
    const std::vector<ToolButton> buttons = CaptionlessButtons(window);
    EXPECT_GE(buttons.size(), 4u) << c.window << ": the check found too few buttons to compare";
    for (const std::string& fault : SharedPictures(buttons, looks)) ADD_FAILURE() << c.window << ": " << fault;
    Close(window);
    qvtest::PumpFor(10);
  }
}

}  // namespace
