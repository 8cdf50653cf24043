// The my-information editor: the three boxes from the own record's detail text, the
// digits-only boxes, the MODMYINFO line and the one window of its kind.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/feature_window_openers.h"
#include "common/open_window_list.h"
#include "common/secondary_windows.h"
#include "common/session_state.h"
#include "common/window_kinds.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"
#include "support/recording_command_sink.h"
#include "support/skin_store_suite.h"
#include "users/profile/my_info_window.h"

namespace {

class MyInfoWindowTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    InstallModUserInfoWindowCreator();
    SetMyUserId("kimms");
  }
  // A test that closed its window leaves nothing to find here; the lookup covers those that end
  // with the editor open. The pump lets the closing finish before the creator is taken out.
  void TearDown() override {
    if (IOpenFrame* open = FindOpenWindow(WINDOW_KIND_MOD_USER_INFO, {})) ::DestroyWindow(open->GetFrameHwnd());
    qvtest::PumpFor(20);
    SetSecondaryWindowCreator(SecondaryWindow::ModUserInfo, {});
  }
  // The window fills its boxes from this record as it opens, so the record must be put in place
  // before Open is called.
  static void OwnRecord(const CString& info) {
    User own;
    own.id = "kimms";
    own.partId = "D100";
    own.info = info;
    CDBEmulator::GetInstance().Directory().PutUser(own);
  }
  // Gives null when no editor of this class came up, which each caller checks before it goes on.
  CModUserInfoWindow* Open() {
    return dynamic_cast<CModUserInfoWindow*>(CWnd::FromHandle(ShowModUserInfoWindowChecked()));
  }
  // The letters go in as key events to the inner line edit, because the digits-only rule is being
  // tested on typing. The key code is 0 and only the text counts. A failed assertion here ends
  // this helper, not the test that called it.
  static void Type(CUSkinEdit& edit, const QString& text) {
    QLineEdit* field = edit.InnerEdit().LineEdit();
    ASSERT_NE(field, nullptr);
    for (const QChar letter : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
      QApplication::sendEvent(field, &press);
    }
  }

  // Keeps the command lines the editor sends, so that the test can compare them without a server.
  qvtest::RecordingCommandSink sent_;
};

// Items are counted from zero: item 3 is the phone, 5 the mobile number and 6 the mail address,
// while item 4 ("x") is passed over. A text that stops early, or ends in a "#", gives empty boxes
// for what is lacking.
TEST_F(MyInfoWindowTest, TheBoxesTakeItemsThreeFiveAndSixOfTheDetailText) {
  const struct {
    const char* info;
    MyInfoValues shown;
  } cases[] = {
      {"kim#lead#dev#0212345678#x#01098765432#kim@example.com", {"0212345678", "01098765432", "kim@example.com"}},
      {"kim#lead#dev#0212345678#x#01098765432", {"0212345678", "01098765432", ""}},
      {"kim#lead#dev#0212345678", {"0212345678", "", ""}},
      {"kim#lead#dev#0212345678#x#01098765432#", {"0212345678", "01098765432", ""}},
  };
  for (const auto& c : cases) {
    const MyInfoValues values = MyInfoValuesOf(c.info);
    EXPECT_EQ(values.phone, c.shown.phone) << c.info;
    EXPECT_EQ(values.mobile, c.shown.mobile) << c.info;
    EXPECT_EQ(values.email, c.shown.email) << c.info;
  }
  OwnRecord("kim#lead#dev#0212345678#x#01098765432#kim@example.com");
  CModUserInfoWindow* window = Open();
  ASSERT_NE(window, nullptr);
  CRect rect;
  window->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(325, 194));
  EXPECT_EQ(window->GetWindowKind(), WINDOW_KIND_MOD_USER_INFO);
  EXPECT_EQ(window->View().PhoneEdit().GetText(), "0212345678");
  EXPECT_EQ(window->View().MobileEdit().GetText(), "01098765432");
  EXPECT_EQ(window->View().EmailEdit().GetText(), "kim@example.com");
  EXPECT_EQ(ShowModUserInfoWindowChecked(), window->GetSafeHwnd()) << "a second opening raises the open one";
}

TEST_F(MyInfoWindowTest, ModifySendsTheBoxesWithoutTabsAndClosesEvenWhenEmpty) {
  OwnRecord("kim#lead#dev#");
  CModUserInfoWindow* window = Open();
  ASSERT_NE(window, nullptr);
  CModUserInfoView& view = window->View();
  Type(view.PhoneEdit(), "02ab-12");
  EXPECT_EQ(view.PhoneEdit().GetText(), "0212") << "letters cannot be typed into the phone box";
  // The box is emptied again so that the command is sent with all three boxes empty.
  view.PhoneEdit().SetText(CString());
  // The handle is copied first, since the window object must not be asked for it once the editor
  // has closed.
  const HWND hwnd = window->GetSafeHwnd();
  view.SendMessage(WM_COMMAND, CModUserInfoView::kModify, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }, 5000));
  EXPECT_EQ(sent_.Commands(), CStringArray{"MODMYINFO\tkimms\t\t\t"});
  // Tabs separate the fields of the line, so one inside a value would shift those after it. It is
  // dropped together with the form feed: "a<tab>b<form feed>@c" goes out as "ab@c". The short
  // numbers "02" and "010" pass as they are.
  EXPECT_EQ(ModMyInfoLine("kimms", {"02", "010", "a\tb\f@c"}), "MODMYINFO\tkimms\t02\t010\tab@c");
}

}  // namespace
