// The notes box through its opener and the installed creator: nothing without the
// switch, one window for two requests (the second only shows its folder), 1300 x 760
// centred on the work area and no smaller.
#include "app/feature_window_openers.h"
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

}  // namespace
}  // namespace notetest
