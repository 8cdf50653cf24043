// The notes box through its opener and the installed creator: nothing without the
// switch, one window for two requests (the second only shows its folder), 1300 x 760
// centred on the work area and no smaller.
#include "app/feature_window_openers.h"
#include "common/site_code.h"
#include "common/open_window_list.h"
#include "notes/box/message_box_window.h"
#include "notes/note_fixture.h"

namespace notetest {
namespace {

class NoteBoxOpeningTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    InstallNoteBoxWindowCreator();
  }
  void TearDown() override {
    if (IOpenFrame* open = FindMessageBoxWindow()) CWnd::FromHandle(open->GetFrameHwnd())->DestroyWindow();
    listtest::PumpFor(10);
    SetSecondaryWindowCreator(SecondaryWindow::NoteBox, {});
    Switches().useMessageBox = 0;
    SetSite11Edition(false);
    NoteUiTest::TearDown();
  }
};

TEST_F(NoteBoxOpeningTest, TwoRequestsOpenOneWindowAndTheSecondChoosesItsFolder) {
  EXPECT_EQ(ShowMessageBoxWindowChecked(CString()), HWND(0)) << "the switch is off";
  Switches().useMessageBox = 1;
  store_->InsertMessageBox("f1", "거래처", "ReceiveMessage", 0);
  const HWND first = ShowMessageBoxWindowChecked(CString());
  ASSERT_NE(first, HWND(0));
  auto* window = dynamic_cast<CMessageBoxWindow*>(CWnd::FromHandle(first));
  ASSERT_NE(window, nullptr);
  CRect rect;
  window->GetWindowRect(&rect);
  const CRect centred = CentredInWorkArea(1300, 760);
  EXPECT_EQ(rect.Size(), centred.Size());
  EXPECT_EQ(rect.top, centred.top) << "centred, then kept in the work area";
  EXPECT_EQ(window->MinTrackWidth(), 1300);
  EXPECT_EQ(window->MinTrackHeight(), 760);
  CMessageBoxView& view = window->View();
  ASSERT_TRUE(listtest::PumpUntil([&view] { return view.CurrentFolder() != nullptr; }));
  EXPECT_EQ(view.CurrentFolder()->id, "ReceiveMessage");
  EXPECT_EQ(ShowMessageBoxWindowChecked("f1"), first);
  ASSERT_TRUE(listtest::PumpUntil([&view] { return view.CurrentFolder()->id == "f1"; }));
  EXPECT_EQ(view.Caption(), "거래처") << "chosen without its parent";
  EXPECT_EQ(OpenFrameWindows().size(), 1u);
}

// The old-note import asks for "OldMessage" once its notes are stored: the box opens on
// the old notes alone.
TEST_F(NoteBoxOpeningTest, TheOldNoteRequestOpensTheBoxOnTheOldNotes) {
  SetSite11Edition(true);
  qv::SiteProfile().With([](SiteProfileValues& v) { v.noteBoxOldNotes = 1; });  // as the edition's profile sets it
  Switches().useMessageBox = 1;
  const auto insert = [this](const char* id, const char* kind) {
    ASSERT_TRUE(store_->InsertMessage(id, "lee", "이서연", "개발팀", "20120304101112", 0, "제목", kind, "본문", "",
                                      "kim\\김철수", "", "", 0, 0, 0, 0, 0));
  };
  insert("123456_20120304101112", "OldMsg");
  insert("N1", "");
  const HWND box = ShowMessageBoxWindowChecked("OldMessage");
  ASSERT_NE(box, HWND(0));
  CMessageBoxView& view = dynamic_cast<CMessageBoxWindow*>(CWnd::FromHandle(box))->View();
  ASSERT_TRUE(listtest::PumpUntil([&view] {
    return view.CurrentFolder() != nullptr && view.CurrentFolder()->id == "OldMessage" &&
           view.CurrentList()->GetRowCount() > 0;
  }));
  EXPECT_EQ(view.CurrentList()->GetRowCount(), 1);
  int row = -1;
  EXPECT_TRUE(view.CurrentList()->FindRowByKey("123456_20120304101112", &row));
}

}  // namespace
}  // namespace notetest
