// The hot-key settings window and its capture window over a real per-user HotKey.ini:
// the sections of the installed tabs, the next-key button and its tip, a change, an
// addition, a key taken from another action after the question, the empty action, the
// reset, and which observers reload. Opened from the General page as a user does.
#include "settings/settings_fixture.h"

#include <QWidget>

#include "common/alert_box.h"
#include "common/broadcaster.h"
#include "common/hot_key_observer.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "settings/general_page.h"
#include "settings/hot_key_input_window.h"
#include "settings/hot_key_setting_window.h"

namespace settingstest {
namespace {

// A list of one section standing in for the trees or the room list: counts its reloads.
class RecordingObserver : public CHotKeyObserver {
 public:
  explicit RecordingObserver(const char* section) : CHotKeyObserver(QString::fromLatin1(section)) {}
  // Loads no keys, so the count shows nothing but how often the settings told this section to
  // reload.
  void ReloadHotKeys() override { ++reloads; }
  int reloads = 0;
};

// OpenHotKeys must succeed before the other helpers are used: it sets page_ and list_, and most
// helpers read list_ without a check. The tests then act on the list and the capture view directly
// and compare the rows, the stored file and the reload counts.
class HotKeySettingTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    qv::SiteProfile().Set(&SiteProfileValues::useCustomHotKey, 1);
  }
  // The file goes away after each test, so keys written by one do not become the starting keys of
  // the next.
  void TearDown() override {
    QFile::remove(GetUserDataFilePath("HotKey.ini"));
    SettingsTest::TearDown();
  }
  // The tab order is installed before the settings open because it decides which sections the list
  // gets. Returns null if the frame, the page, its hot-key row or the window is absent, and list_
  // is then not set.
  CHotKeySettingWindow* OpenHotKeys(const char* tabOrder) {
    Installed("Tab.ini", "TAB", "TAB_ORDER", tabOrder);
    CConfigurationWindow* frame = Open(1);
    if (frame == nullptr) return nullptr;
    page_ = dynamic_cast<CConfigurationBase*>(frame->View().Page(1));
    if (page_ == nullptr || !page_->HasHotKeyRow()) return nullptr;
    page_->OnHotKeyButton();
    auto* window = dynamic_cast<CHotKeySettingWindow*>(page_->HotKeyWindow());
    if (window != nullptr) list_ = &window->View().List();
    Paint();
    return window;
  }
  void Paint() {
    if (list_ != nullptr) list_->RequestRedraw(TRUE);
  }
  // Returns -1 for an action that is not listed. The callers use the result as a size_t index, so
  // the section must belong to one of the tabs passed to OpenHotKeys.
  int RowOf(const char* section, const char* action) const {
    for (size_t k = 0; k < list_->Rows().size(); ++k)
      if (list_->Rows()[k].section == section && list_->Rows()[k].action == action) return static_cast<int>(k);
    return -1;
  }
  CStringArray Sections() const {
    CStringArray sections;
    for (const HotKeyRow& row : list_->Rows())
      if (row.header) sections << row.section;
    return sections;
  }
  // Sends the list its own button message, with x in WPARAM and y in LPARAM, instead of a mouse
  // event. SendMessage returns after the handling, so the result can be checked at once.
  void Press(const CRect& rect) {
    list_->SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(rect.CenterPoint().x), rect.CenterPoint().y);
  }
  void Hover(const CRect& rect) {
    list_->SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(rect.CenterPoint().x), rect.CenterPoint().y);
  }
  // The capture window of the row's "변경" button.
  CHotKeyInputView* Capture(int row) {
    // Repaints first so that the button rectangle read next belongs to the current rows. States()
    // has the same indexes as Rows().
    Paint();
    Press(list_->States()[static_cast<size_t>(row)].keyButton);
    // The view belongs to the list's capture window. The tests fetch it again after a completed
    // change and go on using it after a refused one.
    return list_->CaptureWindow() != nullptr ? &list_->CaptureWindow()->View() : nullptr;
  }
  // Reads the file itself, not the rows. The default "[none]" tells an entry that was never
  // written from one stored as "NULL".
  CString Stored(const char* section, const char* action) {
    CString value;
    ReadProfileText(GetUserDataFilePath("HotKey.ini"), section, action, "[none]", value);
    return value;
  }
  // Stands in for the question box: WPARAM carries yes or no, and the reply list is handed over
  // through LPARAM. The second reply names the action that loses its key.
  void Answer(CHotKeyInputView& view, bool yes, const CStringArray& replies) {
    qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, yes ? 1 : 0, std::make_unique<CStringArray>(replies));
  }
  // The ASSERT leaves only this helper, so a missing notice is reported as a failure while the
  // calling test runs on.
  void CloseNotice(const CString& text, CWnd* owner) {
    IOpenFrame* notice = FindAlertBox(text, owner->GetSafeHwnd());
    ASSERT_NE(notice, nullptr) << text.toStdString();
    ::DestroyWindow(notice->GetFrameHwnd());
  }

  CConfigurationBase* page_ = nullptr;
  CHotKeySettingList* list_ = nullptr;
};

TEST_F(HotKeySettingTest, OnlyTheChatTabListsItsSectionsAndTheNextButtonCyclesItsKeys) {
  CHotKeySettingWindow* window = OpenHotKeys("TAB_CHAT");
  ASSERT_NE(window, nullptr);
  CString title;
  window->GetWindowText(title);
  EXPECT_EQ(title, QStringLiteral(u"단축키 설정"));
  CRect rect;
  window->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(427, 404));
  EXPECT_EQ(Sections(), (CStringArray{"TALK_LIST", "TALK", "SEARCH"}));
  page_->OnHotKeyButton();
  EXPECT_EQ(page_->HotKeyWindow(), window) << "one window per page";

  const int open = RowOf("TALK_LIST", "Open");
  ASSERT_GE(open, 0);
  EXPECT_EQ(list_->Rows()[static_cast<size_t>(open)].keys, "Enter | C | T");
  const CRect next = list_->States()[static_cast<size_t>(open)].nextButton;
  ASSERT_FALSE(next.IsRectEmpty());
  // An empty rectangle stands for no button, which this row has because there is no further key to
  // step to.
  EXPECT_TRUE(list_->States()[static_cast<size_t>(RowOf("TALK_LIST", "Delete"))].nextButton.IsRectEmpty());
  Hover(next);
  EXPECT_TRUE(list_->TooltipShown());
  EXPECT_EQ(list_->TooltipText(), QStringLiteral(u"다른 단축키 보기(3개)"));
  // The row starts at Enter, so three presses show C, T and, after the wrap, Enter again.
  for (const char* shown : {"C", "T", "Enter"}) {
    Press(next);
    EXPECT_EQ(ShownHotKey(list_->Rows()[static_cast<size_t>(open)]), shown);
  }
}

TEST_F(HotKeySettingTest, ChangeAddAndRemoveWriteTheFileAndReloadOnlyThatSection) {
  RecordingObserver trees("TREE"), rooms("TALK_LIST");
  CHotKeySettingWindow* window = OpenHotKeys("TAB_USER,TAB_CHAT");
  ASSERT_NE(window, nullptr);
  // The index is reused below, since changing keys leaves the rows in their places.
  const int talk = RowOf("TREE", "Talk");
  CHotKeyInputView* capture = Capture(talk);
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(capture->CapturedText(), "C") << "starts at the shown key";
  EXPECT_FALSE(capture->GetWidget()->testAttribute(Qt::WA_InputMethodEnabled)) << "letters arrive as letters";
  EXPECT_TRUE(capture->OnViewKeyDown('Q'));
  EXPECT_EQ(capture->CapturedCode(), "0|0|0|81");
  capture->OnApply();
  // Only the shown key is replaced: "C | T" at index 0 becomes "Q | T", and T stays.
  EXPECT_EQ(Stored("TREE", "Talk"), "Q | T");
  EXPECT_EQ(trees.reloads, 1);
  EXPECT_EQ(rooms.reloads, 0) << "only the trees reload";

  capture = Capture(talk);
  ASSERT_NE(capture, nullptr);
  capture->OnViewKeyDown('R');
  capture->OnAdd();
  EXPECT_EQ(Stored("TREE", "Talk"), "Q | T | R");
  EXPECT_EQ(ShownHotKey(list_->Rows()[static_cast<size_t>(talk)]), "R") << "the added key is shown";

  // ESC stands for no key: Apply removes the shown one; the only key goes as "NULL".
  const int select = RowOf("TREE", "Select");
  capture = Capture(select);
  ASSERT_NE(capture, nullptr);
  capture->OnViewKeyDown(VK_ESCAPE);
  EXPECT_EQ(capture->CapturedText(), "NULL");
  // There is nothing to add when no key is captured, so a notice appears and neither the file nor
  // the reload count changes. The capture window stays usable for the Apply that follows.
  capture->OnAdd();
  CloseNotice(QStringLiteral(u"추가될 단축키를 지정해주세요."), capture);
  capture->OnApply();
  EXPECT_EQ(Stored("TREE", "Select"), "NULL");
  // One reload for each completed edit: Q applied, R added and the Select key removed.
  EXPECT_EQ(trees.reloads, 3);

  // The empty action: removing again changes and writes nothing.
  WriteUserIni("TREE", "Select", "kept", "HotKey.ini");
  capture = Capture(select);
  ASSERT_NE(capture, nullptr);
  capture->OnViewKeyDown(VK_ESCAPE);
  capture->OnApply();
  // "kept" was written behind the list's back while its row was already empty. A needless write
  // would have replaced it with "NULL".
  EXPECT_EQ(Stored("TREE", "Select"), "kept");
  EXPECT_EQ(trees.reloads, 3);
}

TEST_F(HotKeySettingTest, AKeyOfAnotherActionIsTakenOnlyAfterTheQuestion) {
  RecordingObserver trees("TREE");
  // The organization tab alone also brings the TREE section.
  ASSERT_NE(OpenHotKeys("TAB_ORGANIZATION"), nullptr);
  const int talk = RowOf("TREE", "Talk");
  CHotKeyInputView* capture = Capture(talk);
  ASSERT_NE(capture, nullptr);
  // T is the second key of Talk itself, so the key is refused with a notice and no question is
  // asked.
  capture->OnViewKeyDown('T');
  capture->OnApply();
  CloseNotice(QStringLiteral(u"이미 지정되어 있습니다."), capture);
  EXPECT_EQ(Stored("TREE", "Talk"), "[none]");

  capture->OnViewKeyDown('M');
  capture->OnApply();
  EXPECT_EQ(Stored("TREE", "Talk"), "[none]") << "asked first";
  Answer(*capture, false, {"OK", "Message"});
  EXPECT_EQ(Stored("TREE", "Message"), "[none]") << "declined";
  Answer(*capture, true, {"OK", "Message"});
  EXPECT_EQ(Stored("TREE", "Message"), "NULL");
  // M takes the place of C, the shown key at index 0, and Message is left with "NULL". Those are
  // two writes to the section, hence two reloads.
  EXPECT_EQ(Stored("TREE", "Talk"), "M | T");
  EXPECT_EQ(trees.reloads, 2) << "both writes are told";
}

TEST_F(HotKeySettingTest, ResetDeletesTheUsersFileAndEveryObserverReloads) {
  RecordingObserver trees("TREE"), rooms("TALK_LIST");
  // Written before the window opens, because the rows take their keys from the file at that time.
  WriteUserIni("TREE", "Message", "NULL", "HotKey.ini");
  CHotKeySettingWindow* window = OpenHotKeys("TAB_USER,TAB_CHAT");
  ASSERT_NE(window, nullptr);
  const int message = RowOf("TREE", "Message");
  EXPECT_EQ(list_->Rows()[static_cast<size_t>(message)].keys, CString()) << "NULL shows no key";
  EXPECT_TRUE(list_->States()[static_cast<size_t>(message)].nextButton.IsRectEmpty());
  window->View().OnReset();
  EXPECT_FALSE(QFile::exists(GetUserDataFilePath("HotKey.ini")));
  // A reset can touch the keys of every section, so both observers reload, unlike after a change
  // to one action.
  EXPECT_EQ(trees.reloads, 1);
  EXPECT_EQ(rooms.reloads, 1);
  EXPECT_EQ(list_->Rows()[static_cast<size_t>(RowOf("TREE", "Message"))].keys, "M") << "filled again";
}

TEST_F(HotKeySettingTest, ClosingTheSettingsClosesTheHotKeyWindowAndItsCapture) {
  ASSERT_NE(OpenHotKeys("TAB_CHAT"), nullptr);
  // The handles are taken while the windows exist; after CloseSettings the window objects must not
  // be asked for them.
  const HWND hotKeys = page_->HotKeyWindow()->GetSafeHwnd();
  ASSERT_NE(Capture(RowOf("TALK", "Send")), nullptr);
  const HWND capture = list_->CaptureWindow()->GetSafeHwnd();
  CloseSettings();
  EXPECT_TRUE(Closed(hotKeys));
  EXPECT_TRUE(Closed(capture));
}

}  // namespace
}  // namespace settingstest
