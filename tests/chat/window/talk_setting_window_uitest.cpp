// The room settings windows of both generations over the real local store, opened by
// a chat window through the window factory; the Escape rule they share; and the
// colour and pattern pickers.
#include "chat/window/talk_window_fixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "chat/window/background_pickers.h"
#include "chat/window/room_settings_messages.h"
#include "chat/window/talk_window_setting_window.h"
#include "net/photo_download_queue.h"
#include "platform/window/virtual_keys.h"
#include "ui/skin/close_on_escape.h"

namespace talkwindowtest {
namespace {

// Drives the room settings window and the background pickers through window messages and checks
// what reaches the store, the owner and the screen. OpenSettings stores a room row, opens a chat
// window for it and has that window open its settings; the tests then change the view and read the
// row back with Field. What SendMessage does before returning is checked directly, while closing
// and notices to the chat window are awaited by pumping messages. The window factory is shared, so
// SetUp installs the creator with generation 1 and TearDown removes it and returns to 1. The
// picker tests use PickerOwner as the receiving window instead.
class TalkSettingWindowTest : public TalkWindowTest {
 protected:
  void SetUp() override {
    TalkWindowTest::SetUp();
    InstallTalkSettingWindowCreator();
    CUWindowFactory::GetInstance().SetVariant(WindowKind::ChatWindowSettings, 1);
  }
  void TearDown() override {
    // The settings frame goes first: the fixture's sweep would reach it again after
    // its owner's destruction took it along.
    if (chat_ != nullptr && IsWindow(chat_->GetSafeHwnd()) && chat_->SettingsWindow() != nullptr)
      chat_->SettingsWindow()->DestroyWindow();
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::ChatWindowSettings, {});
    CUWindowFactory::GetInstance().SetVariant(WindowKind::ChatWindowSettings, 1);
    // The request queue is shared too: a request left in it could satisfy the photo check of a
    // later test.
    ClearPhotoRequests();
    TalkWindowTest::TearDown();
  }

  // A chat window of the stored room and its settings window, opened as the room menu does.
  CTalkWindowSettingWindowInterface* OpenSettings(const CString& roomId, const CString& skinPath) {
    store_->InsertChatRoomInfo(roomId, "kim,lee", "kim_name,lee_name", "old name", skinPath, false, false, "N");
    chat_ = Open(roomId);
    if (chat_ == nullptr) return nullptr;
    // Sent, not posted, so the settings window can be fetched on the next line without pumping.
    chat_->SendMessage(UM_OPEN_ROOM_SETTINGS);
    return dynamic_cast<CTalkWindowSettingWindowInterface*>(chat_->SettingsWindow());
  }
  CString Field(const CString& roomId, const CString& column) { return store_->GetRoomInfoField(roomId, column); }
  CString Picture(const QString& name) {
    const QString path = folders_.ProgramDir() + name;
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    return path;
  }
  // Waits for two things: the window handle is gone and the chat window has dropped its pointer.
  // It takes the handle, not the object, because the settings object must not be touched once its
  // window is closing.
  bool ClosedAndForgotten(HWND settings) {
    return qvtest::PumpUntil([&] { return !IsWindow(settings) && chat_->SettingsWindow() == nullptr; }, 5000);
  }

  CTalkWindow* chat_ = nullptr;
};

TEST_F(TalkSettingWindowTest, OkStoresTheThreeColumnsTellsTheChatWindowAndCloses) {
  CTalkWindowSettingWindowInterface* settings = OpenSettings("room_ok", "COLOR:3");
  ASSERT_NE(settings, nullptr);
  const HWND hwnd = settings->GetSafeHwnd();
  EXPECT_EQ(settings->GetWindowKind(), kTalkSettingWindowKind);
  EXPECT_EQ(settings->GetCaptionHeight(), 34);
  CRect rect;
  settings->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(321, 440));
  CTalkWindowSettingView& view = settings->View();
  EXPECT_EQ(view.Generation(), 1);
  EXPECT_EQ(view.Background().colorIndex, 3);
  EXPECT_EQ(view.NameEdit().GetText(), "old name");
  EXPECT_EQ(view.Radio(kBackgroundColour).GetCheck(), BST_CHECKED);
  // "old name" has eight characters including the space, hence 8 of the limit 50. The count can
  // arrive after opening, so it is awaited.
  EXPECT_TRUE(qvtest::PumpUntil([&] { return view.CounterText() == "8/50\n"; }, 5000))
      << "the initial name is counted: " << view.CounterText().toStdString();
  bool photoAsked = false;
  for (const DOWNLOAD_IMAGE_QUEUE& request : PendingPhotoRequests())
    photoAsked |= request.id == "lee" && request.url.endsWith("/lee.jpg");
  EXPECT_TRUE(photoAsked) << "without a room photo the others' photo is downloaded";

  // wParam carries the index and lParam the kind: pattern 7 here. The message two checks below has
  // index 2 with the unknown kind 9, so a pattern index still at 7 shows that it was ignored.
  settings->SendMessage(UM_PICKER_SELECTED, 7, 2);  // the frame passes a pattern choice on
  EXPECT_EQ(view.Radio(kBackgroundPattern).GetCheck(), BST_CHECKED);
  EXPECT_EQ(view.Radio(kBackgroundColour).GetCheck(), BST_UNCHECKED);
  settings->SendMessage(UM_PICKER_SELECTED, 2, 9);  // any other kind changes nothing
  EXPECT_EQ(view.Background().patternIndex, 7);
  view.NameEdit().SetText(QStringLiteral(u"새 이름"));
  // The row is complete when this returns, so the three columns are read without pumping; only the
  // notice to the chat window and the closing come later.
  view.SendMessage(WM_COMMAND, CTalkWindowSettingView::kOk, 0);

  EXPECT_EQ(Field("room_ok", "sSkinPath"), "PATTERN:7");
  EXPECT_EQ(Field("room_ok", "sRoomName"), QStringLiteral(u"새 이름"));
  EXPECT_EQ(Field("room_ok", "sPicturePath"), "");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !pane_->window.Of(UM_CHAT_SYNC_DONE).empty(); }, 5000))
      << "the chat window passes the change on to its view";
  EXPECT_TRUE(ClosedAndForgotten(hwnd)) << "closed, and the owner heard UM_FRAME_CLOSED";
}

TEST_F(TalkSettingWindowTest, TheSecondGenerationWritesFitAndCountsToFifteen) {
  // Must precede OpenSettings, since the factory picks the generation when the window is created.
  CUWindowFactory::GetInstance().SetVariant(WindowKind::ChatWindowSettings, 2);
  CTalkWindowSettingWindowInterface* settings = OpenSettings("room_two", "");
  ASSERT_NE(settings, nullptr);
  CTalkWindowSettingView& view = settings->View();
  ASSERT_EQ(view.Generation(), 2);
  EXPECT_EQ(view.Background().kind, kBackgroundColour) << "an empty value is colour 0";
  // Only the limit is shown right after opening, although the stored name has eight characters.
  EXPECT_EQ(view.CounterText(), "/15");
  EXPECT_EQ(view.ModeList().GetCount(), 3);
  const CString picture = Picture("fit.png");
  // Stands in for the file dialog, which would block the test. The lambda captures the path by
  // reference, so the path has to outlive its use.
  view.chooseFile = [&](CWnd*) { return picture; };
  view.SendMessage(WM_COMMAND, CTalkWindowSettingView::kPictureRadio, 0);
  EXPECT_EQ(view.Radio(kBackgroundPicture).GetCheck(), BST_CHECKED);
  // The third mode in the list is written as the prefix [FIT] before the picture path; the second
  // one is [STRETCH], as the fallback test shows.
  view.ModeList().SetCurSel(2);
  view.SendMessage(WM_COMMAND, CTalkWindowSettingView::kOk, 0);
  EXPECT_EQ(Field("room_two", "sSkinPath"), "[FIT]" + picture);
}

TEST_F(TalkSettingWindowTest, APictureChosenThenCancelledIsRememberedButNotStored) {
  CTalkWindowSettingWindowInterface* settings = OpenSettings("room_cancel", "PATTERN:2");
  ASSERT_NE(settings, nullptr);
  const HWND hwnd = settings->GetSafeHwnd();
  CTalkWindowSettingView& view = settings->View();
  // An empty path is how chooseFile reports a cancelled dialog.
  view.chooseFile = [](CWnd*) { return CString(); };
  view.SendMessage(WM_COMMAND, CTalkWindowSettingView::kPictureRadio, 0);
  EXPECT_EQ(view.Radio(kBackgroundPattern).GetCheck(), BST_CHECKED) << "a cancelled dialog puts the stored kind back";
  EXPECT_EQ(view.Radio(kBackgroundPicture).GetCheck(), BST_UNCHECKED);

  const CString picture = Picture("kept.png");
  view.chooseFile = [&](CWnd*) { return picture; };
  // Choosing writes the picture to the configuration immediately, independent of OK. The later
  // Cancel therefore leaves two different results: the room keeps PATTERN:2, while the remembered
  // picture stays.
  view.ChooseBackgroundPicture();
  EXPECT_EQ(store_->GetConfigValue("OldTalkBackImage"), picture) << "remembered at once";
  view.SendMessage(WM_COMMAND, CTalkWindowSettingView::kCancel, 0);
  EXPECT_TRUE(ClosedAndForgotten(hwnd));
  EXPECT_EQ(Field("room_cancel", "sSkinPath"), "PATTERN:2");
  EXPECT_EQ(store_->GetConfigValue("OldTalkBackImage"), picture);
}

TEST_F(TalkSettingWindowTest, AMissingPictureFallsBackToTheRememberedOneThenToNothing) {
  // The stored file does not exist, but its mode prefix is still read: index 1 is selected, and
  // the prefix is kept when another picture takes the place of the missing one.
  CTalkWindowSettingWindowInterface* settings = OpenSettings("room_fallback", "[STRETCH]/nowhere/gone.png");
  ASSERT_NE(settings, nullptr);
  CTalkWindowSettingView& view = settings->View();
  EXPECT_EQ(view.ModeList().GetCurSel(), 1);
  const CString remembered = Picture("remembered.png");
  store_->SetConfigValue("OldTalkBackImage", remembered);
  // OnOK is called twice on the same view with no pumping in between, so the view has to remain
  // usable after the first call. The second call finds neither the stored nor the remembered file
  // and writes an empty value.
  view.OnOK();
  EXPECT_EQ(Field("room_fallback", "sSkinPath"), "[STRETCH]" + remembered);
  store_->SetConfigValue("OldTalkBackImage", "/nowhere/either.png");
  view.OnOK();
  EXPECT_EQ(Field("room_fallback", "sSkinPath"), "");
}

TEST_F(TalkSettingWindowTest, SiteEditionThirtyEightOffersColourAndPatternOnly) {
  // Set before the window opens because it decides which controls get created. A null handle below
  // means that the control was never made, not merely hidden, even though the room has a picture
  // stored.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.talkBackgroundKinds = 3; });
  CTalkWindowSettingWindowInterface* settings = OpenSettings("room_38", "/some/picture.png");
  ASSERT_NE(settings, nullptr);
  CTalkWindowSettingView& view = settings->View();
  EXPECT_NE(view.Radio(kBackgroundColour).GetSafeHwnd(), 0u);
  EXPECT_NE(view.Radio(kBackgroundPattern).GetSafeHwnd(), 0u);
  EXPECT_EQ(view.Radio(kBackgroundPicture).GetSafeHwnd(), 0u);
  EXPECT_EQ(view.ModeList().GetSafeHwnd(), 0u);
  EXPECT_TRUE(view.ThumbRect(kBackgroundPicture).IsRectEmpty());
}

TEST_F(TalkSettingWindowTest, EscapeClosesOnlyWithUseEscapeExactlyY) {
  const struct {
    const char* value;
    // All three cases share one window, so the closing one has to stay last.
    bool closes;
  } cases[] = {{"N", false}, {"y", false}, {"Y", true}};
  CTalkWindowSettingWindowInterface* settings = OpenSettings("room_escape", "COLOR:0");
  ASSERT_NE(settings, nullptr);
  const HWND hwnd = settings->GetSafeHwnd();
  for (const auto& c : cases) {
    Client("CLIENT", "USE_ESCAPE", c.value);
    MSG escape = KeyDown(hwnd, VK_ESCAPE);
    // The key counts as handled even when the window stays open, so the return value says nothing
    // about closing.
    EXPECT_TRUE(PreTranslateCloseOnEscape(settings, &escape)) << c.value << ": the key is consumed";
    if (c.closes) {
      EXPECT_TRUE(ClosedAndForgotten(hwnd)) << c.value;
    } else {
      // Gives a posted close time to run; without it the window would still exist for the wrong
      // reason.
      qvtest::PumpFor(30);
      EXPECT_TRUE(IsWindow(hwnd)) << c.value;
    }
  }
}

// The picker's owner: what the picker posts to it.
class PickerOwner : public CWnd {
 public:
  PickerOwner() { CreateEx(0, QStringLiteral("QvPickerOwner"), QStringLiteral("owner"), WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0); }
  ~PickerOwner() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Records index and kind in order of arrival, then lets the base class handle the message as
    // usual.
    if (message == UM_PICKER_SELECTED) picks.push_back({static_cast<int>(wParam), static_cast<int>(lParam)});
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<int, int>> picks;
};

TEST_F(TalkSettingWindowTest, PickersAreAsHighAsTheirRowsAndAClickPostsAndCloses) {
  const struct {
    int rows;
    bool pattern;
    // Rows are 89 pixels apart, a cell of 88 and a gap of 1, so five rows take 5 * 89 + 1 = 446.
    // The pattern picker has that height with the setting at 3 as well, so it does not follow
    // colorPickerRows. Three colour rows take 270, two more than 3 * 89 + 1 = 268.
    int height;
  } cases[] = {{3, false, 270}, {5, false, 446}, {3, true, 446}};
  for (const auto& c : cases) {
    qv::SiteProfile().With([&](SiteProfileValues& p) { p.colorPickerRows = c.rows; });
    PickerOwner owner;
    // One branch is cast to the base class because the conditional operator finds no common type
    // for two sibling pointers.
    CTalkWindowBackgroundPicker* picker = c.pattern ? static_cast<CTalkWindowBackgroundPicker*>(new CTalkWindowPatternPicker())
                                                    : new CTalkWindowColorPicker();
    ASSERT_TRUE(picker->Create(&owner, CPoint(100, 100), nullptr));
    const HWND hwnd = picker->GetSafeHwnd();
    CRect rect;
    picker->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(100, 100, 320, 100 + c.height)) << c.rows << (c.pattern ? " pattern" : " colour");
    // Columns are 73 pixels apart and start at 1, so x 80 is in column 1 (74 to 145) and y 100 in
    // row 1 (90 to 177): 1 * 3 + 1 = 4. At x 73 the mouse is on the one-pixel gap.
    picker->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(80, 100));
    EXPECT_EQ(picker->HoveredCell(), 4);
    picker->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(73, 100));
    EXPECT_EQ(picker->HoveredCell(), -1) << "the gap between cells";
    picker->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(73, 100));
    qvtest::PumpFor(20);
    EXPECT_TRUE(owner.picks.empty()) << "a click between cells picks nothing";
    EXPECT_TRUE(IsWindow(hwnd));
    // x 150 is in column 2 (from 147) and y 268 is the first pixel of row index 3, since 1 + 3 *
    // 89 = 268. That gives 3 * 3 + 2 = 11, even in the colour picker set to three rows, whose 270
    // pixels reach just into that row.
    picker->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(150, 268));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !IsWindow(hwnd); }, 5000)) << "the picker closes after a pick";
    // Checked as soon as the window is gone, so the choice has to reach the owner no later than
    // the picker's destruction.
    ASSERT_EQ(owner.picks.size(), 1u);
    EXPECT_EQ(owner.picks[0], std::make_pair(11, c.pattern ? 2 : 1)) << "the top of row four is still a cell";
  }
}

TEST_F(TalkSettingWindowTest, APickerClosesWithoutAChoiceWhenItLosesTheFocus) {
  PickerOwner owner;
  auto* picker = new CTalkWindowColorPicker();
  ASSERT_TRUE(picker->Create(&owner, CPoint(10, 10), nullptr));
  const HWND hwnd = picker->GetSafeHwnd();
  // Sent by hand, so the test does not depend on the display really moving the focus.
  picker->SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !IsWindow(hwnd); }, 5000));
  EXPECT_TRUE(owner.picks.empty());
}

}  // namespace
}  // namespace talkwindowtest

namespace talkwindowtest {
namespace {

// Converting both grabs to one format without alpha lets images be compared pixel by pixel.
QImage Grab(CWnd& window) { return window.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST_F(TalkSettingWindowTest, TheHoverMarkerCoversItsCellOnlyWhileTheMouseIsOverIt) {
  PickerOwner owner;
  auto* picker = new CTalkWindowPatternPicker();
  ASSERT_TRUE(picker->Create(&owner, CPoint(10, 10), nullptr));
  picker->ShowWindow(SW_SHOW);
  // Column 1 and row 1: 1 + 73 = 74 and 1 + 89 = 90.
  const QRect cell(74, 90, 72, 88);  // index 4
  const QImage before = Grab(*picker);
  const QRgb gap = before.pixel(73, 50);
  // White at 255 keeps (255 - 150) / 255 of its value under the black, which is 105; the tolerance
  // covers rounding.
  EXPECT_NEAR(qRed(gap), 105, 3) << "black at alpha 150 over white between the cells";
  picker->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 120));
  const QImage hovered = Grab(*picker);
  EXPECT_NE(hovered.copy(cell), before.copy(cell)) << "the marker is drawn over the cell";
  EXPECT_EQ(hovered.copy(QRect(1, 1, 72, 88)), before.copy(QRect(1, 1, 72, 88))) << "other cells stay";
  // Back on the gap beside the first row, where no cell is hovered.
  picker->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(73, 50));
  EXPECT_EQ(Grab(*picker).copy(cell), before.copy(cell)) << "leaving the cell erases the marker";
  picker->DestroyWindow();
}

// Pictures of both settings generations with the colour picker open beside them, for
// the developer to look at (QV_SCREENSHOT_DIR set, under a real display).
TEST_F(TalkSettingWindowTest, ScreenshotsForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  for (int generation : {1, 2}) {
    CUWindowFactory::GetInstance().SetVariant(WindowKind::ChatWindowSettings, generation);
    // Each generation gets its own room, so the second insert does not meet the first one's row.
    const CString room = QStringLiteral("room_shot%1").arg(generation);
    CTalkWindowSettingWindowInterface* settings = OpenSettings(room, "COLOR:4");
    ASSERT_NE(settings, nullptr);
    CRect frame;
    settings->GetWindowRect(&frame);
    auto* picker = new CTalkWindowColorPicker();
    ASSERT_TRUE(picker->Create(settings, CPoint(frame.right + 4, frame.top + 40), &settings->View()));
    picker->ShowWindow(SW_SHOW);
    picker->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 120));
    // Leaves time for the windows to be painted before the whole screen is grabbed.
    qvtest::PumpFor(400);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        dir + QStringLiteral("/room_settings_generation%1.png").arg(generation));
    if (IsWindow(picker->GetSafeHwnd())) picker->DestroyWindow();
    chat_->SettingsWindow()->DestroyWindow();
    chat_->DestroyWindow();
    // TearDown looks at this pointer, so it must not keep naming the destroyed window.
    chat_ = nullptr;
    qvtest::PumpFor(20);
  }
}

}  // namespace
}  // namespace talkwindowtest
