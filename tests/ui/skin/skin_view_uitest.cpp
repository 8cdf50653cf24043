// The skinned view in a skinned frame: the title buttons' places by pixels (close
// rightmost, maximise and restore sharing one place, additional buttons further
// left and skipped without their image), the title height of the looks, the cover
// crop of body images, the frame link of the title buttons, drag forwarding, the
// modal messages and the home-page address.
#include "ui/skin/skin_view.h"

#include <gtest/gtest.h>

#include "common/site_values.h"
#include "support/fixed_font.h"
#include "ui/skin/home_page.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"
#include "ui/two_screens.h"

namespace {

// Puts a skinned view inside a real frame and checks where its buttons land, what its background
// shows and how it passes commands and presses on to the frame. The fixture makes the frame but
// leaves the view uncreated, because title options and extra buttons are set first and Create then
// builds the window from them. Places are compared in the parent's client coordinates, and images
// in pixels of a rendered picture. Skin images that the tests need are written into the custom
// skin folder on the spot. The last test needs no window and checks the filling of an address
// template.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class SkinViewTest : public qvtest::SkinnedUiTest {
 protected:
  // The frame measures 402 x 202, which leaves the default 400 x 200 view a border of one pixel on
  // each side.
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    frame = new CUSkinFrameWnd();
    const CRect rect(100, 100, 502, 302);
    ASSERT_TRUE(frame->CreateFrame(&rect, TRUE, TRUE, FRAME_NORMAL, nullptr));
    frame->ShowWindow(SW_SHOW);
  }
  // The view is a child of the frame and goes first. The frame pointer is still null when the font
  // assertion ended SetUp early.
  void TearDown() override {
    view.DestroyWindow();
    if (frame != nullptr) frame->DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // Title options have to be set before this call. CreateView takes right and bottom edges while
  // MoveWindow takes width and height, so both lines name the same place.
  void Create(int width = 400, int height = 200) {
    ASSERT_TRUE(view.CreateView(CRect(1, 1, 1 + width, 1 + height), frame, RGB(255, 255, 255), 0, TRUE));
    view.ShowWindow(SW_SHOW);
    view.MoveWindow(1, 1, width, height, TRUE);
  }
  // Turns the window's screen rectangle into client coordinates of its parent, so the expected
  // values do not depend on where the frame stands.
  static CRect Place(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    w.GetParent()->ScreenToClient(&r);
    return r;
  }

  CUSkinFrameWnd* frame = nullptr;
  CUSkinView view;
};

TEST_F(SkinViewTest, TitleButtonsLineUpFromTheRightWithCloseRightmost) {
  view.SetTitleButtonsWanted(TRUE);
  view.AddAdditionalTopButton(QStringLiteral("btn_top_config_navigation.png"), CString(), QStringLiteral("config"), 6001);
  view.AddAdditionalTopButton(QStringLiteral("no_such_button.png"), CString(), QString(), 6002);
  view.AddAdditionalTopButton(QStringLiteral("btn_top_menu.png"), CString(), QString(), 6003);
  Create();
  // Each image is a 104 x 26 strip of four frames: 26 wide; the band is centred in 34.
  EXPECT_EQ(Place(view.CloseButton()), CRect(364, 4, 390, 30));
  // Each place ends where the button to its right begins: close starts at 364, so maximise spans
  // 364 - 26 = 338 to 364, and minimise 312 to 338. The extra buttons continue the chain in the
  // order they were added.
  EXPECT_EQ(Place(view.MaximizeButton()), CRect(338, 4, 364, 30));
  EXPECT_EQ(Place(view.RestoreButton()), Place(view.MaximizeButton()));
  EXPECT_EQ(Place(view.MinimizeButton()), CRect(312, 4, 338, 30));
  const auto& extra = view.AdditionalTopButtons();
  // The entry without an image stays in the list, so indices still follow the order of the calls.
  // It takes no room either: the third button stands directly left of the first, at 286 - 26 =
  // 260.
  ASSERT_EQ(extra.size(), 3u);
  ASSERT_TRUE(extra[0].button);
  EXPECT_EQ(Place(*extra[0].button), CRect(286, 4, 312, 30));
  EXPECT_FALSE(extra[1].button) << "no image, no button";
  ASSERT_TRUE(extra[2].button);
  EXPECT_EQ(Place(*extra[2].button), CRect(260, 4, 286, 30));
  // Maximise and restore lie on the same place, so one of them has to be hidden; in a normal frame
  // that is restore.
  EXPECT_TRUE(view.MaximizeButton().IsWindowVisible());
  EXPECT_FALSE(view.RestoreButton().IsWindowVisible());
  EXPECT_EQ(view.CloseButton().GetDlgCtrlID(), ID_VIEW_CLOSE);
}

TEST_F(SkinViewTest, WithoutCloseTheOtherButtonsHaveNoHeight) {
  view.SetTitleButtonsWanted(TRUE);
  view.SetTitleButtonSet(TITLE_BUTTON_MINIMIZE | TITLE_BUTTON_MAXIMIZE);
  Create();
  // A button left out of the set gets no window at all.
  EXPECT_EQ(view.CloseButton().m_hWnd, 0u);
  // Maximise moves into the place that close would have had, and minimise follows it. The widths
  // stay 26, but top and bottom are both 8.
  EXPECT_EQ(Place(view.MaximizeButton()), CRect(364, 8, 390, 8));
  EXPECT_EQ(Place(view.MinimizeButton()), CRect(338, 8, 364, 8));
}

TEST_F(SkinViewTest, TitleHeightOfTheLooks) {
  // The height can be asked for before the window exists; 34 is the value without popup style and
  // title image.
  EXPECT_EQ(view.GetTitleHeight(), 34);
  qv::SiteValues().Set(&SiteEditionValues::popupStyle, 1);
  Create();
  EXPECT_EQ(view.GetTitleHeight(), 31);
  view.DestroyWindow();

  skintest::WriteStrip(folders_.CustomSkinDir(), "test_title.png", {QColor(10, 20, 30)}, 50, 40);
  // Popup style 1 is still set here, so 40 instead of 31 shows that the image wins. The local view
  // ends with the test body, before TearDown destroys the frame.
  CUSkinView titled;
  titled.SetTitleButtonsWanted(TRUE);
  titled.SetTitleImageName(QStringLiteral("test_title.png"));
  ASSERT_TRUE(titled.CreateView(CRect(1, 1, 401, 201), frame, RGB(255, 255, 255), 0, TRUE));
  EXPECT_EQ(titled.GetTitleHeight(), 40) << "a title image sets the height in every look";
}

TEST_F(SkinViewTest, CoverShowsTheMiddleOfTheLongerDirection) {
  const QColor left(255, 0, 0), middle(0, 0, 255), right(0, 255, 0);
  // 300 x 100 in three bands (wider than a square view): only the middle band shows.
  const CString wide = skintest::WriteStrip(folders_.CustomSkinDir(), "test_wide.png", {left, middle, right}, 100, 100);
  // The view is as high as the image, so nothing is scaled and 100 pixels are cropped on each
  // side. View columns 2 and 97 then show image columns 102 and 197, both in the middle band.
  Create(100, 100);
  view.SetBackgroundImage(wide, BACKGROUND_COVER, nullptr);
  view.Invalidate();
  QImage shot = skintest::Picture(view);
  EXPECT_EQ(skintest::At(shot, 2, 50), middle);
  EXPECT_EQ(skintest::At(shot, 97, 50), middle);

  // 100 x 300 stacked the other way: the vertical middle shows.
  QImage tall(100, 300, QImage::Format_ARGB32);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 100; ++x) tall.setPixelColor(x, y, y < 100 ? left : y < 200 ? middle : right);
  tall.save(folders_.CustomSkinDir() + "test_tall.png");
  view.SetBackgroundImage(GetSkinImagePath(QStringLiteral("test_tall.png")), BACKGROUND_COVER, nullptr);
  view.Invalidate();
  shot = skintest::Picture(view);
  // The same crop turned round: view rows 2 and 97 show image rows 102 and 197.
  EXPECT_EQ(skintest::At(shot, 50, 2), middle);
  EXPECT_EQ(skintest::At(shot, 50, 97), middle);

  // Stretching squeezes 300 columns into 100, so column 2 falls near image column 6 in the first
  // band and column 97 near 291 in the last.
  view.SetBackgroundImage(wide, BACKGROUND_STRETCH, nullptr);
  view.Invalidate();
  shot = skintest::Picture(view);
  EXPECT_EQ(skintest::At(shot, 2, 50), left) << "stretch shows the whole image";
  EXPECT_EQ(skintest::At(shot, 97, 50), right);
}

TEST_F(SkinViewTest, TitleButtonsDriveTheFrame) {
  view.SetTitleButtonsWanted(TRUE);
  Create();
  frame->SendMessage(WM_COMMAND, ID_VIEW_MAXIMIZE, 0);  // not the frame's: nothing
  // The view handles the command of its title button and maximises the frame it sits in; the two
  // buttons then change places in visibility.
  view.SendMessage(WM_COMMAND, ID_VIEW_MAXIMIZE, 0);
  EXPECT_TRUE(frame->IsMaximizedByFrame());
  EXPECT_FALSE(view.MaximizeButton().IsWindowVisible());
  EXPECT_TRUE(view.RestoreButton().IsWindowVisible());
  view.SendMessage(WM_COMMAND, ID_VIEW_RESTORE, 0);
  EXPECT_FALSE(frame->IsMaximizedByFrame());
  CRect r;
  frame->GetWindowRect(&r);
  // Restoring returns to the rectangle that SetUp gave the frame.
  EXPECT_EQ(r, CRect(100, 100, 502, 302));
}

TEST_F(SkinViewTest, PressInTheTopStripDragsTheFrame) {
  Create();
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(200, 10));
  EXPECT_TRUE(frame->IsDragging());
  // Ends the first drag. Without the release the frame would still count as dragging, and the two
  // checks below could not tell whether their own press started one.
  frame->SendMessage(WM_LBUTTONUP, 0, 0);
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(200, 120));
  EXPECT_FALSE(frame->IsDragging()) << "below the drag height";
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(3, 10));
  EXPECT_FALSE(frame->IsDragging()) << "within 5 pixels of the side";
}

TEST_F(SkinViewTest, ModalStateMessagesDisableAndEnable) {
  Create();
  view.SendMessage(UM_ENTER_MODAL_STATE, 0, 0);
  EXPECT_FALSE(view.IsWindowEnabled());
  view.SendMessage(UM_LEAVE_MODAL_STATE, 0, 0);
  EXPECT_TRUE(view.IsWindowEnabled());
}

// A hyphen in the id becomes an at sign, and both spellings of the user placeholder get the same
// value. With the split, the domain is gone but the converted hyphen stays: "kim-lee@corp" gives
// "kim@lee". Cutting at the first at sign after the conversion would leave just "kim". An empty
// token leaves its placeholder standing in the address.
TEST(HomePageUrl, PlaceholdersAndTheIdRules) {
  struct Case {
    const char* userId;
    bool split;
    const char* token;
    const char* expected;
  } cases[] = {
      {"kim-lee@corp", false, "", "https://h/?e=E1&u=kim@lee@corp&v=kim@lee@corp&p=P9&t=<TOKEN>"},
      {"kim-lee@corp", true, "", "https://h/?e=E1&u=kim@lee&v=kim@lee&p=P9&t=<TOKEN>"},
      {"park", true, "tok", "https://h/?e=E1&u=park&v=park&p=P9&t=tok"},
  };
  for (const Case& c : cases) {
    HomePageValues values;
    values.userId = QString::fromUtf8(c.userId);
    values.empCode = QStringLiteral("E1");
    values.partCode = QStringLiteral("P9");
    values.token = QString::fromUtf8(c.token);
    values.splitId = c.split;
    EXPECT_EQ(FillHomePageUrl(QStringLiteral("https://h/?e=<EMPCODE>&u=<USERID>&v=<USER_ID>&p=<PART_CODE>&t=<TOKEN>"),
                              values)
                  .toStdString(),
              c.expected);
  }
}

}  // namespace
