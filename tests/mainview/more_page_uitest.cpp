// The "more" page and its pop-up form over real windows and the generated skin: the
// OtherList.ini rows and the texts their clicks hand the page, the click modes, the
// profile card as drawn, the photo as a button, the item actions and the pop-up
// form's fixed entries and buttons.
#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "mainview/more_page.h"
#include "mainview/more_page_services.h"
#include "mainview/pop_menu_page.h"
#include "common/server_addresses.h"
#include "mainview/main_view.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "platform/window/owned_post.h"
#include "ui/list/list_fixture.h"
#include "ui/list/list_messages.h"
#include "ui/skinned_test.h"

namespace {

using listtest::PumpFor;
using listtest::PumpUntil;
using listtest::RecordingParent;

// Builds the more page and the pop-up form as real windows at this size and drives them with the
// messages their lists and the main window would send. Settings come first, since a page takes its
// rows from them when it is made. What a page does outside itself goes through installed services
// and window openers, which here only write a line into calls_. Row clicks are posted, so those
// tests pump events before they look. Drawing is checked on single pixels of a grabbed picture.
constexpr int kWidth = 360;
constexpr int kHeight = 600;

// Keeps the texts of the rows its list posts, and frees them.
class ChosenParent : public RecordingParent {
 public:
  // Row id and text of each choice, in the order the posts arrived.
  std::vector<std::pair<WPARAM, CString>> chosen;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_MORE_ITEM_CHOSEN) {
      // The post carries a heap string whose ownership passes to the receiver. Taking it here
      // frees it, so the message must not go on to the base class as well.
      chosen.emplace_back(wParam, qv::TakePostedValue<CString>(lParam));
      return 0;
    }
    return RecordingParent::WindowProc(message, wParam, lParam);
  }
};

class MorePageTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    ASSERT_TRUE(parent_.Make(kWidth, kHeight));
    ASSERT_TRUE(main_.Make(800, 600));
    // A known place away from the page, because the profile editor's rectangle is worked out from
    // the main window.
    main_.MoveWindow(500, 100, 400, 600);
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    // Each service appends one line to calls_, so a test can compare both what ran and in which
    // order.
    MorePageServices s;
    s.showAbout = [this] { calls_ << "about"; };
    s.startUpdateCheck = [this] { calls_ << "update"; };
    s.showProfileEditor = [this](const CRect& r) {
      calls_ << QStringLiteral("profile %1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
    };
    s.showBlockedUsers = [this](const CString& type, HWND) { calls_ << "blocked " + type; };
    s.chooseBackupFile = [this](const CString& name, HWND) {
      calls_ << "save " + name;
      // Empty unless a test sets it, and an empty name stands for a cancelled dialog.
      return chosenFile_;
    };
    s.chooseRestoreFile = [this](HWND) {
      calls_ << "open";
      return chosenFile_;
    };
    s.backupLocalData = [this](const CString& path, HWND) { calls_ << "backup " + path; };
    s.restoreLocalData = [this](const CString& path, HWND) { calls_ << "restore " + path; };
    SetMorePageServices(std::move(s));
    WindowOpeners openers;
    openers.showConfiguration = [this](int page) -> HWND {
      calls_ << QStringLiteral("settings %1").arg(page);
      return 0;
    };
    InstallWindowOpeners(openers);
  }
  void TearDown() override {
    // Both pages are children of parent_ and go before its window does.
    page_.reset();
    popPage_.reset();
    // The installed services and openers capture this fixture, so they are replaced before it is
    // destroyed.
    SetMorePageServices({});
    InstallWindowOpeners({});
    CMessengerMgr::GetInstance().SetMainWnd(0);
    main_.DestroyWindow();
    parent_.DestroyWindow();
    // Profile, name, status and user id are global to the process; left as they are, they would
    // change the next test's page.
    qv::SiteProfile().Set(SiteProfileValues{});
    SetMyName(CString());
    SetMyNameExtra(CString());
    SetMyStatus(0);
    SetMyUserId(CString());
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }
  void Other(const QString& section, const QString& key, const QString& value) {
    folders_.Installed("OtherList.ini", section, key, value);
    // Without this a key read before would keep its old value.
    ClearIniValueCache();
  }
  // Call it after Other(): rows are built from the settings at creation, and later changes to
  // OtherList.ini need a new page.
  CSubOtherView& MakePage() {
    page_.reset(CreateMorePage(&parent_));
    EXPECT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, kWidth, kHeight);
    page_->ShowWindow(SW_SHOW);
    page_->List().RequestRedraw(TRUE);
    return *page_;
  }
  // Grabbing the widget draws its children too, so the picture's coordinates are the page's own.
  QImage Shot() { return page_->GetWidget()->grab().toImage(); }
  // Gives posted messages time to arrive. It is used where nothing is expected and there is no
  // condition to wait for.
  void RunPosted() { PumpFor(30); }
  // A left release over the list's row (a click).
  void ClickRow(CUListCtrl& list, int row, int height) {
    list.RequestRedraw(TRUE);
    // The message takes x and y as plain numbers, not packed into one. The point is the middle of
    // the row: row 1 at a height of 70 gives y 105.
    list.SendMessage(UM_LIST_BUTTON_HOVER, 30, row * height + height / 2);
  }

  RecordingParent main_;
  ChosenParent parent_;
  std::unique_ptr<CSubOtherView> page_;
  std::unique_ptr<CSubPopMenu> popPage_;
  QStringList calls_;
  // The answer of both file dialogs.
  CString chosenFile_;
};

// Rows follow ORDER and are numbered from 1000. The sections leave out different keys, so the
// defaults show next to set values: FIRST has no ISMENU and gets 1, SECOND says N and gets 0. The
// line break tag counts in either case.
TEST_F(MorePageTest, TwoOrderSectionsGiveTwoRowsWithMenuAndResizeOnWhenTheirKeysAreMissing) {
  Other("LIST", "ORDER", "FIRST,SECOND");
  Other("FIRST", "TEXT", "one<BR>two");
  Other("FIRST", "LINK", "#1001");
  Other("SECOND", "TEXT", "second<br>line");
  Other("SECOND", "ICON", "icon_more_setting.png");
  Other("SECOND", "ISMENU", "N");
  CUOtherList& list = MakePage().List();
  ASSERT_EQ(list.GetRowCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 0), "1000");
  EXPECT_EQ(list.GetItemText(1, 0), "1001");
  EXPECT_EQ(list.GetItemText(0, 1), "one\r\ntwo");
  EXPECT_EQ(list.GetItemText(1, 1), "second\r\nline");
  // The setting holds a bare file name; the row holds it with its path in the Skins folder.
  EXPECT_TRUE(list.GetItemText(1, 2).endsWith("Skins/icon_more_setting.png")) << list.GetItemText(1, 2).toStdString();
  // post, menu, resize of the first row: off, on, on; the second's menu is off.
  EXPECT_EQ(list.GetItemText(0, 4) + list.GetItemText(0, 5) + list.GetItemText(0, 6), "011");
  EXPECT_EQ(list.GetItemText(1, 5), "0");
}

// The red notice title starts 20 pixels below the rows, only where the site asks for it.
TEST_F(MorePageTest, TheBackupNoticeFollowsTheRowsWhereTheSiteAsksForIt) {
  Other("LIST", "ORDER", "FIRST");
  Other("FIRST", "TEXT", "one");
  // Searches y 90 to 109 for a single red pixel, that is the 20 pixels starting 20 below the only
  // row of 70. The limits on green and blue are loose enough to accept the softened edges of red
  // letters on white.
  const auto redBelowTheRows = [&] {
    page_->List().RequestRedraw(TRUE);
    const QImage shot = page_->List().GetWidget()->grab().toImage();
    for (int y = CUOtherList::kRowHeight + 20; y < CUOtherList::kRowHeight + 40; ++y)
      for (int x = 20; x < 200; ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 220 && c.green() < 160 && c.blue() < 160) return true;
      }
    return false;
  };
  MakePage();
  EXPECT_FALSE(redBelowTheRows());
  // MakePage() creates the new page before it lets go of the old one, so the reset here keeps two
  // pages from standing on one parent. The notice setting is changed while no page exists.
  page_.reset();
  qv::SiteProfile().Set(&SiteProfileValues::moreListBackupNotice, 1);
  MakePage();
  EXPECT_TRUE(redBelowTheRows());
}

// An item's text stands beside its icon, across the middle of its 70-pixel row, in
// one line or in two: the rows place the text from the icon's height, which the
// item pictures keep about one line high.
TEST_F(MorePageTest, AnItemsTextStandsAcrossTheMiddleOfItsRow) {
  Other("LIST", "ORDER", "SETTING,BACKUP");
  Other("SETTING", "ICON", "icon_more_setting.png");
  Other("SETTING", "TEXT", QStringLiteral(u"환경설정"));
  Other("BACKUP", "ICON", "icon_more_backup.png");
  Other("BACKUP", "TEXT", QStringLiteral(u"대화/쪽지 백업<BR>대화와 쪽지를 파일로 저장합니다"));
  MakePage();
  page_->List().RequestRedraw(TRUE);
  const QImage shot = page_->List().GetWidget()->grab().toImage();
  // The middle of the rows of a row's band whose pixels in [x0, x1) are dark.
  auto inkMiddle = [&shot](int top, int x0, int x1) {
    // A value of -1 means that no dark pixel has been met yet.
    int first = -1, last = -1;
    // Stops two pixels short of the next row, so that something drawn along the row's lower edge
    // can't pull the middle down.
    for (int y = top; y < top + CUOtherList::kRowHeight - 2; ++y)
      for (int x = x0; x < x1; ++x)
        if (qGray(shot.pixel(x, y)) < 170) {
          if (first < 0) first = y;
          last = y;
          // One dark pixel settles this y; the break leaves only the loop over x.
          break;
        }
    // The result is relative to the row: dark from y 96 to 114 in row 1, whose top is 70, gives
    // 105 - 70 = 35. An empty band gives -100, which fails every comparison below instead of
    // passing by chance.
    return first < 0 ? -100.0 : (first + last) / 2.0 - top;
  };
  const double middle = CUOtherList::kRowHeight / 2.0;
  for (const int row : {0, 1}) {
    const int top = row * CUOtherList::kRowHeight;
    EXPECT_NEAR(inkMiddle(top, 20, 50), middle, 3) << "icon of row " << row;
    // The text band starts at x 60 to leave out the icon. Two lines may stray further from the
    // middle than one, hence 6 pixels against 4.
    EXPECT_NEAR(inkMiddle(top, 60, kWidth - 20), middle, row == 0 ? 4 : 6) << "text of row " << row;
  }
}

// Uses a list of its own under the recording parent instead of a page, so the posted text itself
// can be read. A configured link carries its three flags and its code, joined by bars; a built-in
// action beginning with # carries only itself.
TEST_F(MorePageTest, AClickHandsThePageTheLinkWithTheOptionsOfAConfiguredLink) {
  ASSERT_TRUE(qvtest::LoadFixedFont());
  CUOtherList list;
  ASSERT_TRUE(list.Create("more", CRect(0, 0, 300, 400), &parent_, 100, RGB(255, 255, 255), "scrollbar_white.png",
                          TRUE, FALSE, FALSE, FALSE, 12));
  list.OnInitialUpdate();
  list.AddItem(1000, "portal", CString(), "SC_X", true, false, true, "CODE");
  list.AddItem(1001, "backup", CString(), "#1005", true, false, false, "CODE");
  list.AddItem(1002, "plain", CString(), "SC_PLAIN", false, true, true, CString());
  const struct {
    int row;
    // The flags stand in the order in which AddItem() takes them: true, false, true becomes 1|0|1.
    // An empty code still leaves its bar at the end, so the number of parts stays the same.
    const char* text;
  } cases[] = {{0, "SC_X|1|0|1|CODE"}, {1, "#1005"}, {2, "SC_PLAIN|0|1|1|"}};
  for (const auto& c : cases) {
    parent_.chosen.clear();
    ClickRow(list, c.row, CUOtherList::kRowHeight);
    ASSERT_TRUE(PumpUntil([&] { return !parent_.chosen.empty(); })) << c.text;
    // The id travels beside the text, and ids here run with the rows from 1000.
    EXPECT_EQ(parent_.chosen.front().first, static_cast<WPARAM>(1000 + c.row));
    EXPECT_EQ(parent_.chosen.front().second, c.text);
  }
  // Below the rows nothing is chosen.
  parent_.chosen.clear();
  // The three rows end at y 210; this point is at 230, still inside the list's 400 pixels.
  list.SendMessage(UM_LIST_BUTTON_HOVER, 30, 3 * CUOtherList::kRowHeight + 20);
  RunPosted();
  EXPECT_TRUE(parent_.chosen.empty());

  // The double-click mode: a click selects and runs nothing, a double click runs.
  qv::SiteProfile().Set(&SiteProfileValues::moreListClickMode, MORE_CLICK_DOUBLE);
  ClickRow(list, 0, CUOtherList::kRowHeight);
  RunPosted();
  EXPECT_TRUE(parent_.chosen.empty());
  // Row 0 was clicked last, yet the text of row 1 is expected: the row named in the message
  // counts, not the selected one.
  list.SendMessage(UM_LIST_DOUBLE_CLICK, 1, 0);
  ASSERT_TRUE(PumpUntil([&] { return !parent_.chosen.empty(); }));
  EXPECT_EQ(parent_.chosen.front().second, "#1005");
  // The list is a local variable, so its window is taken down while parent_ is still alive.
  list.DestroyWindow();
}

TEST_F(MorePageTest, TheProfileCardShowsTheRoundPhotoThePresenceAndTheNameLine) {
  SetMyName("Kim");
  SetMyStatus(1);
  // An empty order gives a page without rows; only the card matters here.
  Other("LIST", "ORDER", "");
  CSubOtherView& page = MakePage();
  // The name line: with the phone unless it is empty or hidden.
  const struct {
    const char* phone;
    const char* show;
    const char* line;
  } names[] = {{"", "Y", "Kim"}, {"010-1234", "Y", "Kim(010-1234)"}, {"010-1234", "N", "Kim"}};
  for (const auto& n : names) {
    SetMyNameExtra(n.phone);
    folders_.Installed("Client.ini", "OTHER", "SHOW_PHONE_NUMBER", n.show);
    ClearIniValueCache();
    // The same page is asked each time, so the name line must follow the settings without a
    // rebuild.
    EXPECT_EQ(page.NameLine(), n.line) << n.phone << " " << n.show;
  }

  QImage red(100, 100, QImage::Format_ARGB32);
  red.fill(QColor(255, 0, 0));
  const QString photo = folders_.Path("kim.png");
  ASSERT_TRUE(red.save(photo));
  // Both parameters point at UTF-16 text owned by the caller. That is enough because the message
  // is sent, not posted: the temporary string lives until the call returns.
  page.SendMessage(UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(CString("kim").utf16()),
                   reinterpret_cast<LPARAM>(photo.utf16()));
  ASSERT_FALSE(page.Photo().isNull());
  // The 100-pixel picture is scaled down to the size at which the card shows it.
  EXPECT_EQ(page.Photo().size(), QSize(60, 60));
  const QImage shot = Shot();
  // The 60-pixel photo has its middle at (40, 42), so its square starts at (10, 12). The next
  // check, at (11, 13), lies inside the square but outside the circle.
  EXPECT_EQ(shot.pixelColor(40, 42), QColor(255, 0, 0));    // the middle of the photo
  EXPECT_NE(shot.pixelColor(11, 13), QColor(255, 0, 0));    // a corner outside the circle
  EXPECT_EQ(shot.pixelColor(200, 5), QColor(242, 242, 242));  // the card
  EXPECT_EQ(shot.pixelColor(200, 85), QColor(219, 219, 219)); // its line
  // The online icon (a green dot) at (54, 56.5), 16 by 16.
  const QColor icon = shot.pixelColor(62, 65);
  EXPECT_GT(icon.green(), icon.red() + 40) << icon.name().toStdString();
  // The name is drawn from x 90 on the card.
  bool dark = false;
  // Looks for any dark pixel where the name's first letters stand, so the exact shapes of the font
  // don't matter.
  for (int x = 90; x < 130 && !dark; ++x)
    for (int y = 25; y < 45 && !dark; ++y) dark = shot.pixelColor(x, y).lightness() < 150;
  EXPECT_TRUE(dark);
}

TEST_F(MorePageTest, ThePhotoIsAskedForAfterSignInAndAgainOnRequest) {
  ServerAddresses addresses;
  addresses.serverHost = "10.0.0.5";  // the messenger server: not where photos are
  addresses.proxyHost = "10.0.0.6";
  addresses.proxyPort = 20001;
  qv::SetServerAddresses(addresses);
  // The queue is shared by the whole program, and front() below must be this page's request.
  ClearPhotoRequests();
  Other("LIST", "ORDER", "");
  CSubOtherView& page = MakePage();
  page.SendMessage(UM_TAB_MORE_AFTER_LOGIN, 0, 0);
  page.SendMessage(UM_MORE_RELOAD_PHOTO, 0, 0);
  // A copy is taken so that the queue and the addresses can be put back before the first
  // assertion, which may end the test.
  const std::deque<DOWNLOAD_IMAGE_QUEUE> pending = PendingPhotoRequests();
  ClearPhotoRequests();
  qv::SetServerAddresses(ServerAddresses{});
  ASSERT_FALSE(pending.empty());
  // The file is named after the user id and fetched through the proxy's host and port.
  EXPECT_EQ(pending.front().url, UserPhotoAddress("http://10.0.0.6:20001/kim.jpg", "kim"));
  EXPECT_EQ(pending.front().id, "kim");
  EXPECT_EQ(pending.front().notifyWindow, page.GetSafeHwnd());
}

TEST_F(MorePageTest, OnlyAPressAndAReleaseOnThePhotoOpenTheProfileEditorMovedLeft) {
  Other("LIST", "ORDER", "");
  CSubOtherView& page = MakePage();
  // Two cases that must do nothing: a release with no press before it, and a press beside the
  // photo followed by a release on it.
  page.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 30));  // off the photo
  page.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
  EXPECT_TRUE(calls_.isEmpty()) << calls_.join(", ").toStdString();
  page.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
  // Press and release need not hit the same pixel, only the photo both times.
  page.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(31, 31));
  CRect main;
  main_.GetWindowRect(&main);
  // The rectangle is the main window's moved 340 pixels left with its size kept: a left edge at
  // 500 becomes 160.
  EXPECT_EQ(calls_, QStringList{QStringLiteral("profile %1 %2 %3 %4")
                                    .arg(main.left - 340)
                                    .arg(main.top)
                                    .arg(main.right - 340)
                                    .arg(main.bottom)});
}

TEST_F(MorePageTest, TheItemActionsRunTheirServicesAndBackupProposesTheProgramAndTimeKey) {
  Other("LIST", "ORDER", "");
  CSubOtherView& page = MakePage();
  // Hands the page the same message a row click posts, but sent, so calls_ is complete on return.
  // The page takes over the string.
  const auto choose = [&](const char* action) {
    qv::SendOwnedInLParam(page.GetSafeHwnd(), UM_MORE_ITEM_CHOSEN, 1000, std::make_unique<CString>(action));
  };
  const struct {
    const char* action;
    QStringList calls;
  } cases[] = {{"#1000", {"settings 0"}}, {"#1001", {"about"}}, {"#1002", {"update"}}, {"#1006", {"open"}}};
  for (const auto& c : cases) {
    calls_.clear();
    choose(c.action);
    EXPECT_EQ(calls_, c.calls) << c.action;
  }
  // A cancelled dialog does nothing more; a chosen file is backed up or restored.
  calls_.clear();
  chosenFile_ = folders_.Path("chats.bak");
  choose("#1005");
  choose("#1006");
  // Each action gives a pair: save then backup, open then restore. The size is asserted first
  // because the lines below index into the list.
  ASSERT_EQ(calls_.size(), 4);
  // The proposed name differs from run to run, so only its shape is checked: the fixed start, 18
  // digits and the extension.
  EXPECT_TRUE(QRegularExpression("^save Quorvex7_\\d{18}\\.bak$").match(calls_[0]).hasMatch()) << calls_[0].toStdString();
  EXPECT_EQ(calls_[1], "backup " + chosenFile_);
  EXPECT_EQ(calls_[3], "restore " + chosenFile_);
  // A configured link with too few options opens nothing and leaves the services alone.
  calls_.clear();
  // Three parts, where a click on a configured link hands over five, such as SC_X|1|0|1|CODE.
  choose("SC_X|1|0");
  EXPECT_TRUE(calls_.isEmpty());
}

TEST_F(MorePageTest, ThePopUpFormHasSixEntriesAndItsButtonsOpenTheBlockedUsersWindows) {
  ASSERT_TRUE(qvtest::LoadFixedFont());
  popPage_.reset(CreatePopMenuPage(&parent_));
  ASSERT_NE(popPage_, nullptr);
  popPage_->MoveWindow(0, 0, kWidth, kHeight);
  popPage_->ShowWindow(SW_SHOW);
  CPopMenuList& list = popPage_->List();
  std::vector<int> ids;
  for (const popMenuList& entry : list.Entries()) ids.push_back(entry.id);
  // The ids are not consecutive: 1103 is absent, so an entry's position can't be worked out from
  // its id.
  EXPECT_EQ(ids, (std::vector<int>{1100, 1101, 1102, 1104, 1105, 1106}));
  EXPECT_EQ(list.GetItemText(3, 1), QString::fromUtf16(u"수신거부자 관리"));
  // Asserted and not just expected, because the next two lines index both buttons.
  ASSERT_EQ(list.Entries()[3].buttons.size(), 2u);
  EXPECT_EQ(list.Entries()[3].buttons[0]->caption, QString::fromUtf16(u"대화"));
  EXPECT_EQ(list.Entries()[3].buttons[1]->caption, QString::fromUtf16(u"쪽지"));

  list.RequestRedraw(TRUE);
  const int top = 3 * CPopMenuList::kRowHeight;
  // The row with the buttons is index 3, so it starts below three full rows.
  list.SendMessage(UM_LIST_SELECT, 3, 3);
  list.SendMessage(UM_LIST_BUTTON_HOVER, 60, top + 20);  // the caption, outside the buttons
  RunPosted();
  EXPECT_TRUE(calls_.isEmpty()) << calls_.join(", ").toStdString();
  // These two points differ only in x: 170 falls on the first button and 220 on the second, which
  // ask for the types T and M.
  list.SendMessage(UM_LIST_BUTTON_HOVER, 170, top + 20);
  list.SendMessage(UM_LIST_BUTTON_HOVER, 220, top + 20);
  // The buttons' calls are waited for, since they need not have run when SendMessage returns.
  ASSERT_TRUE(PumpUntil([&] { return calls_.size() == 2; }));
  EXPECT_EQ(calls_, (QStringList{"blocked T", "blocked M"}));
}

}  // namespace
