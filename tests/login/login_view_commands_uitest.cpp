// The login view's own buttons and notices on a real form: the login menu as the
// settings and the edition trim it, where it opens and what a choice does, the close
// button's rule, the link buttons' pages and notices, and the fields' Tab and list
// choices.
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "login/login_menu.h"
#include "login_form_fixture.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_edit_messages.h"

namespace logintest {

namespace {

// A menu as lines: "ID text" with " d" (disabled, not grey), " g" (grey) and " c"
// (checked), "-" for a separator, "> text: line|line" for a sub-menu.
QStringList Describe(CMenu& menu) {
  // Walks the menu by position, not by command ID, since separators and sub-menus have no ID of
  // their own to look them up by.
  QStringList lines;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(i);
    const CString text = menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION);
    // GetMenuItemID gives -1 for an entry that opens a sub-menu. Such an entry becomes one line,
    // its children described by the same rules and joined with "|", and its own state is not
    // written.
    if (id == static_cast<UINT>(-1)) {
      lines << "> " + text + ": " + Describe(*menu.GetSubMenu(i)).join('|');
      continue;
    }
    // Both tests are needed: a status without a command also has ID 0 but keeps its text, so it
    // comes out as "0 L0" and not as "-".
    if (id == 0 && text.isEmpty()) {
      lines << "-";
      continue;
    }
    const UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    QString line = QString::number(id) + " " + text;
    // MFS_GRAYED is 3, the bits MF_GRAYED (1) and MF_DISABLED (2) together. After the mask, 2
    // alone gives " d", while 1 or 3 gives " g", so an entry never gets both marks.
    if ((state & MFS_GRAYED) == MF_DISABLED) line += " d";
    if ((state & MFS_GRAYED) == MFS_GRAYED || (state & MFS_GRAYED) == MF_GRAYED) line += " g";
    if ((state & MF_CHECKED) != 0) line += " c";
    lines << line;
  }
  return lines;
}

// The whole status sub-menu as the single line Describe makes of it. The " c" on 32845 comes from
// the status 1 that SetUp sets.
const QString kStatuses =
    QStringLiteral(u"> 내 상태 변경: 32845 온라인 c|32846 자리비움|32847 회의중|32848 다른용무중|32851 통화중|32850 오프라인 표시");

// Some tests below call SetUp and TearDown themselves, once for each case, so both have to work
// when repeated on one fixture object.
class LoginViewCommandsTest : public LoginFormTest {
 protected:
  void SetUp() override {
    LoginFormTest::SetUp();
    // The program folder object is shared by the tests, so an entry that one case writes to these
    // two files would otherwise show up in the next.
    for (const char* name : {"OtherList.ini", "QuickMenu.ini"}) QFile::remove(folders_->ProgramDir() + name);
    // A default-made SiteProfileValues puts every profile value back, so a case needs to set only
    // the value it is about.
    qv::SiteProfile().Set(SiteProfileValues());
    SetMyStatus(1);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  }
  void TearDown() override {
    SetSite11Edition(false);
    // The hooks and openers the tests install capture locals of the test body by reference.
    // Clearing them here keeps a later menu or page from calling into variables that are gone.
    qv::SetPopupMenuHook({});
    SetWebWindowOpener({});
    qv::SiteProfile().Set(SiteProfileValues());
    LoginFormTest::TearDown();
  }
  // Builds the menu straight from the current settings, profile and edition, without a form, so
  // whatever a case changes has to be set before this call.
  static QStringList LoginMenu(bool topmost = false, bool busy = false) {
    CMenu menu;
    BuildLoginMenu(menu, topmost, busy);
    return Describe(menu);
  }
  // Answers the next message box with the button, keeping its text and caption.
  void AnswerMessageBox(QMessageBox::StandardButton button) {
    // Has to be called before the command that asks: a modal box holds that command in its own
    // event loop, and only a timer started earlier can run there and press the button.
    QTimer::singleShot(10, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The box may not be up yet after 10 ms, so the timer is started again until one is the
      // active modal widget.
      if (box == nullptr) {
        AnswerMessageBox(button);
        return;
      }
      // Text and caption are read before the click, because the click ends the box. The button
      // passed in must be one that the box shows.
      boxText_ = box->text();
      boxCaption_ = box->windowTitle();
      box->button(button)->click();
    });
  }
  QString boxText_;
  QString boxCaption_;
};

TEST_F(LoginViewCommandsTest, TheMenuIsTheMainMenusFirstPopupTrimmedForTheLoginView) {
  // The full list in order, so an entry too many, a missing separator or a changed state fails
  // here. The cases of the next test look only for single lines.
  const QStringList expected = {QStringLiteral(u"32790 로그인"),
                                QStringLiteral(u"32791 로그아웃 d"),
                                "-",
                                kStatuses,
                                "-",
                                QStringLiteral(u"32792 항상 위"),
                                QStringLiteral(u"32793 환경 설정"),
                                "-",
                                QStringLiteral(u"32794 대화중 받은 파일 폴더 열기"),
                                QStringLiteral(u"32795 쪽지 첨부파일 저장 폴더 열기"),
                                "-",
                                QStringLiteral(u"32797 메신저 새 버전 확인하기"),
                                "-",
                                QStringLiteral(u"32799 종료")};
  EXPECT_EQ(LoginMenu(), expected);
}

TEST_F(LoginViewCommandsTest, SettingsAndEditionsChangeTheMenusEntries) {
  // Six labels that differ only in their number, so the expected lines show which label each
  // command takes: 32845 takes L1, for example, and 32850 takes L0.
  const CStringArray labels = {"L0", "L1", "L2", "L3", "L4", "L5"};
  struct Case {
    const char* name;
    std::function<void()> set;
    bool topmost;
    bool busy;
    // Lines are compared whole, with ID, text and state marks, and a sub-menu counts as one line
    // with all its children.
    QStringList present;
    QStringList absent;
  };
  const Case cases[] = {
      {"busy and on top", [] {}, true, true, {QStringLiteral(u"32790 로그인 d"), QStringLiteral(u"32792 항상 위 c")}, {}},
      {"older sticky-note program", [] { Installed("CLIENT", "USE_STICKVO", "Y"); }, false, false,
       {QStringLiteral(u"> 스티커 메모: 32867 새 메모 d|-|32870 모두 숨기기 d|32871 모두 보이기 d|-|32869 메모 설정 d")},
       {}},
      {"newer sticky-note program",
       [] {
         // The same setting as in the case before; generation 2 in the profile turns the sub-menu
         // of four commands into the single command 40025.
         Installed("CLIENT", "USE_STICKVO", "Y");
         qv::SiteProfile().Set(&SiteProfileValues::stickyNoteGeneration, 2);
       },
       false, false, {QStringLiteral(u"40025 스티커 메모 d")}, {}},
      {"version entry listed",
       [] { folders_->Installed("OtherList.ini", "LIST", "ORDER", "NOTICE,MESSENGERINFO"); }, false, false,
       {QStringLiteral(u"32796 메신저 정보 보기")}, {}},
      {"logout menu option",
       [] { qv::SiteProfile().Set(&SiteProfileValues::logoutOptionBits, LOGOUT_OPTION_MENU); }, false, false, {},
       {QStringLiteral(u"32791 로그아웃 d")}},
      {"directory login", [] { qv::SiteProfile().Set(&SiteProfileValues::windowsUserLogin, 1); }, false, false, {},
       {QStringLiteral(u"32791 로그아웃 d")}},
      {"statuses by slot",
       [&labels] {
         // The two entries replace the six usual statuses. The check mark stays with command 32845
         // although it now comes second and is labelled L0.
         Installed("CLIENT", "STATUS", "first|1|1,second|0|0");
         qv::SiteProfile().Set(&SiteProfileValues::presenceStatusLabels, labels);
       },
       false, false, {QStringLiteral(u"> 내 상태 변경: 32850 L1|32845 L0 c")}, {}},
      {"a status beyond five keeps its slot without a command",
       [&labels] {
         Installed("CLIENT", "STATUS", "first|0|6");
         qv::SiteProfile().Set(&SiteProfileValues::presenceStatusLabels, labels);
       },
       false, false, {QStringLiteral(u"> 내 상태 변경: 0 L0")}, {}},
      {"labels renamed", [&labels] { qv::SiteProfile().Set(&SiteProfileValues::presenceStatusLabels, labels); }, false,
       false, {"> " + QStringLiteral(u"내 상태 변경") + ": 32845 L1 c|32846 L2|32847 L5|32848 L3|32851 L4|32850 L0"}, {}},
      {"no attachments", [] { Installed("CLIENT", "USE_ADD_FILE", "N"); }, false, false, {},
       {QStringLiteral(u"32794 대화중 받은 파일 폴더 열기"), QStringLiteral(u"32795 쪽지 첨부파일 저장 폴더 열기")}},
      {"SITE03", [] { SetSiteCode("SITE03"); }, false, false, {}, {QStringLiteral(u"32790 로그인")}},
      {"SITE31", [] { SetSiteCode("SITE31"); }, false, false, {QStringLiteral(u"32793 환경 설정 g")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Runs after SetUp, which would wipe the profile values again, and before LoginMenu, which
    // reads them.
    c.set();
    const QStringList menu = LoginMenu(c.topmost, c.busy);
    for (const QString& line : c.present) EXPECT_TRUE(menu.contains(line)) << menu.join('\n').toStdString();
    for (const QString& line : c.absent) EXPECT_FALSE(menu.contains(line)) << menu.join('\n').toStdString();
    TearDown();
  }
  // SITE38 drops the separator above the folders with them.
  SetUp();
  SetSiteCode("SITE38");
  // In the full menu the two folder entries stand at 8 and 9, their separator at 10 and the
  // version check at 11. With those three gone the version check moves up to 8, directly after the
  // separator at 7.
  const QStringList site38 = LoginMenu();
  EXPECT_EQ(site38.mid(5, 3), (QStringList{QStringLiteral(u"32792 항상 위"), QStringLiteral(u"32793 환경 설정"), "-"}));
  EXPECT_EQ(site38.at(8), QStringLiteral(u"32797 메신저 새 버전 확인하기"));
}

TEST_F(LoginViewCommandsTest, TheMenuOpensBelowItsButtonAndRunsTheChosenCommand) {
  Create();
  QPoint shownAt;
  // The hook gets the menu in place of a user: it notes the position and triggers the action.
  // SendMessage returns only after the command is handled, so shownAt can be checked right after
  // it.
  qv::SetPopupMenuHook([&shownAt](QMenu* menu) {
    shownAt = menu->pos();
    if (QAction* action = qv::FindMenuAction(menu, ID_LOGIN_MENU_TOPMOST)) action->trigger();
  });
  ASSERT_FALSE(frame_->IsTopMost());
  view_.SendMessage(WM_COMMAND, IDC_MENU_BUTTON, 0);
  CRect button;
  view_.MenuButton().GetWindowRect(&button);
  // The menu's top left corner meets the button's bottom left corner, in screen coordinates.
  EXPECT_EQ(shownAt, QPoint(button.left, button.bottom));
  EXPECT_TRUE(frame_->IsTopMost());
  // A second choice turns it off again.
  view_.SendMessage(WM_COMMAND, IDC_MENU_BUTTON, 0);
  EXPECT_FALSE(frame_->IsTopMost());
}

TEST_F(LoginViewCommandsTest, TheSite11MenuOpensAtTheMouseAndReachesTheModule) {
  // The edition and the module name are set before Create, so the form is built with both in
  // place.
  SetSite11Edition(true);
  Installed("LOGINVIEW", "LOGIN_DLL", "fake_login_module");
  Create();
  QCursor::setPos(321, 234);
  QPoint shownAt;
  qv::SetPopupMenuHook([&shownAt](QMenu* menu) {
    shownAt = menu->pos();
    if (QAction* action = qv::FindMenuAction(menu, ID_LOGIN_MENU_OTHER_ACCOUNT)) action->trigger();
  });
  view_.SendMessage(WM_COMMAND, IDC_MENU_BUTTON, 0);
  // Compared with the real cursor position and not with 321, 234, because not every Qt platform
  // moves the cursor when asked.
  EXPECT_EQ(shownAt, QCursor::pos());
  EXPECT_TRUE(ModuleCalls().contains("LoginAnotherAccount"));
  // Choosing "로그인" from the same menu starts a typed sign-in.
  qv::SetPopupMenuHook([](QMenu* menu) {
    if (QAction* action = qv::FindMenuAction(menu, ID_LOGIN_MENU_LOGIN)) action->trigger();
  });
  view_.SendMessage(WM_COMMAND, IDC_MENU_BUTTON, 0);
  EXPECT_TRUE(view_.IsTypedSignIn());
}

TEST_F(LoginViewCommandsTest, TheCloseButtonHidesToTheTrayOrAsksBeforeItEnds) {
  struct Case {
    const char* name;
    const char* event;  // nullptr: not set
    QMessageBox::StandardButton answer;
    bool asked;
    int exits;
    // How often the frame must be asked to exit and to close. "Yes" gives one of each, "No" gives
    // neither, and without a question there is only the close.
    int closes;
  };
  const Case cases[] = {
      {"absent", nullptr, QMessageBox::NoButton, false, 0, 1},
      {"tray", "TRAY", QMessageBox::NoButton, false, 0, 1},
      {"exit answered no", "EXIT", QMessageBox::No, true, 0, 0},
      {"exit answered yes", "EXIT", QMessageBox::Yes, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.event != nullptr) Installed("MAINVIEW", "CLOSE_BUTTON_EVENT", c.event);
    Create();
    // The fixture object lives through all the cases, so the text of an earlier box has to be
    // cleared.
    boxText_.clear();
    if (c.asked) AnswerMessageBox(c.answer);
    view_.SendMessage(WM_COMMAND, IDC_CLOSE_BUTTON, 0);
    PumpFor(30);
    EXPECT_EQ(boxText_, c.asked ? QStringLiteral(u"메신저를 종료하시겠습니까?") : QString());
    if (c.asked) {
      EXPECT_EQ(boxCaption_, "Quorvex7");
    }
    EXPECT_EQ(frame_->exitRequests, c.exits);
    EXPECT_EQ(frame_->closeRequests, c.closes);
    TearDown();
  }
  // The last case ended with TearDown, and the test framework calls it once more after the body;
  // this SetUp gives that call a form to take down.
  SetUp();
}

TEST_F(LoginViewCommandsTest, LinkButtonsOpenTheirPagesOrSayTheyAreNotReady) {
  // Collects the requests in the order of the clicks instead of opening windows, so each index
  // below belongs to one button.
  std::vector<WebWindowRequest> opened;
  SetWebWindowOpener([&opened](const WebWindowRequest& request) { opened.push_back(request); });
  Installed("CLIENT", "USE_DEFAULT_BROWSER", "N");
  Installed("CLIENT", "WEB_BLOWSER_NO_SIZE", "N");
  Create();
  // Without addresses: the change-password and QnA buttons give a notice, the
  // password-setting button does nothing.
  const CString notReady = QStringLiteral(u"준비중입니다.");
  view_.SendMessage(WM_COMMAND, IDC_CHANGE_PASSWORD_BUTTON, 0);
  view_.SendMessage(WM_COMMAND, IDC_PASSWORD_SETTING_BUTTON, 0);
  PumpFor(30);
  EXPECT_NE(FindAlertBox(notReady, frame_->m_hWnd), nullptr);
  EXPECT_TRUE(opened.empty());
  // The same view object is created a second time below, with the addresses set, so its first
  // window has to go.
  view_.DestroyWindow();

  Installed("LOGINVIEW", "CHGPWD_LINK", "https://pw.example/change?user=kim");
  Installed("LOGINVIEW", "CHGPWD_LINK_WIDTH", "500");
  Installed("LOGINVIEW", "CHGPWD_LINK_HEIGHT", "400");
  folders_->Installed("QuickMenu.ini", "SMS", "ISPOST", "TRUE");
  // Lower case on purpose, between two values of "TRUE": showBars must stay off while post and
  // resizable come on.
  folders_->Installed("QuickMenu.ini", "SMS", "ISMENU", "true");
  folders_->Installed("QuickMenu.ini", "SMS", "ISRESIZE", "TRUE");
  Installed("LOGINVIEW", "SETTING_PASSWORD_URL", "https://pw.example/setting");
  Installed("LOGINVIEW", "QNA_LINK", "https://qna.example/");
  // The first half has already looked these keys up, so remembered values are dropped before the
  // form is created again.
  ClearIniValueCache();
  Create();
  view_.SendMessage(WM_COMMAND, IDC_CHANGE_PASSWORD_BUTTON, 0);
  view_.SendMessage(WM_COMMAND, IDC_PASSWORD_SETTING_BUTTON, 0);
  view_.SendMessage(WM_COMMAND, IDC_QNA_BUTTON, 0);
  ASSERT_EQ(opened.size(), 3u);
  // The switches are on only for exactly "TRUE"; a posted page sends its query.
  EXPECT_EQ(opened[0].address, "https://pw.example/change");
  EXPECT_TRUE(opened[0].post);
  // The address is cut at its "?": what stands before it is opened, and "user=kim" after it
  // travels as the posted data.
  EXPECT_EQ(opened[0].postData, "user=kim");
  EXPECT_FALSE(opened[0].showBars);
  EXPECT_TRUE(opened[0].resizable);
  EXPECT_EQ(QSize(opened[0].width, opened[0].height), QSize(500, 400));
  EXPECT_EQ(opened[1].address, "https://pw.example/setting");
  // No size is set for this page, so it opens at 350 by 220.
  EXPECT_EQ(QSize(opened[1].width, opened[1].height), QSize(350, 220));
  EXPECT_FALSE(opened[1].post || opened[1].showBars || opened[1].resizable);
  EXPECT_EQ(opened[2].address, "https://qna.example/");
}

TEST_F(LoginViewCommandsTest, TabAndListChoicesMoveThroughTheForm) {
  Stored("LOGIN_ID_LIST", "kim,lee");
  Installed("LOGINOPTION", "COMPANYLOGIN", "Y");
  Installed("LOGINOPTION", "COMPANY_LIST", "A,B");
  Create();
  // The focus may sit on a child window of the field, as with the edit inside a combo box, so the
  // parent of the focused window is accepted too.
  const auto hasFocus = [](CWnd& field) {
    const HWND focus = ::GetFocus();
    return focus != 0 && (focus == field.m_hWnd || ::GetParent(focus) == field.m_hWnd);
  };
  frame_->SetForegroundWindow();
  // The field travels as a bare number, and reading it back does no pointer conversion. The cast
  // to CUSkinEdit comes first so that the number is the address of that base part.
  view_.SendMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(static_cast<CUSkinEdit*>(&view_.IdField())), 0);
  EXPECT_TRUE(hasFocus(view_.PasswordField()));
  view_.SendMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(&view_.PasswordField()), 0);
  EXPECT_TRUE(hasFocus(view_.LoginButton()));

  const auto choose = [this](CWnd& combo, int index) {
    view_.SendMessage(UM_COMBO_SELECTED, static_cast<WPARAM>(index), static_cast<LPARAM>(combo.m_hWnd));
  };
  view_.IdField().SetText("typed");
  // The list holds "kim" at 0 and "lee" at 1, so 2 is the first index outside it, and the typed
  // text has to survive.
  choose(view_.IdField(), 2);  // one past the list: nothing changes
  EXPECT_EQ(view_.IdField().GetText(), "typed");
  choose(view_.IdField(), 1);
  EXPECT_EQ(view_.IdField().GetText(), "lee");
  choose(view_.CompanyField(), 1);
  EXPECT_EQ(view_.CompanyField().GetText(), "B");
  // The company list gives names only, and the code that follows is the position in it: "B" is at
  // 1.
  EXPECT_EQ(view_.CompanyCode(), "1");
  choose(view_.CompanyField(), 2);
  // Index 2 is past "A,B", so the code of the earlier choice stays.
  EXPECT_EQ(view_.CompanyCode(), "1");
}

}  // namespace
}  // namespace logintest
