// What the settings pages look like where their pictures and boxes meet: the choosers'
// arrows inside their boxes, the grey buttons one frame of their strip wide, the quick
// menu lists inside their frames at any page width, and the second generation's frame
// grown until its tab row and its advanced labels fit.
#include "settings/settings_fixture.h"

#include <QImage>
#include <QWidget>

#include <string>

#include "settings/advanced_page.h"
#include "settings/menu_page.h"
#include "settings/message_page.h"
#include "ui/skin/skin_button.h"

namespace settingstest {
namespace {

class PagePicturesTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    QFile::remove(GetUserDataFilePath("Tab.ini"));
    for (int k = 0; k < 9; ++k) {
      const QString key = QStringLiteral("TAB_X%1").arg(k);
      Installed("Tab.ini", key, "CAPTION", QStringLiteral(u"화상회의"));
      Installed("Tab.ini", key, "ICON_PUSH", "navi_user_push.png");
      Installed("Tab.ini", key, "ICON_CONFIG", "navi_user_config.png");
      order_.append(key);
    }
    Installed("Tab.ini", "TAB", "TAB_ORDER", order_.join(','));
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  }
  void TearDown() override {
    SettingsTest::TearDown();
    QFile::remove(GetUserDataFilePath("Tab.ini"));
    ClearIniValueCache();
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  }
  CSettingsPage* PageOf(CConfigurationWindow* frame, int page) {
    frame->SelectPage(page);
    qvtest::PumpFor(20);
    return frame->View().Page(page);
  }
  static CRect InPage(CWnd* page, CWnd* child) {
    CRect rect;
    child->GetWindowRect(&rect);
    page->ScreenToClient(&rect);
    return rect;
  }
  static bool IsWhite(QRgb pixel) { return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245; }

  CStringArray order_;
};

// Every chooser of the second generation's pages is a box with an arrow button inside
// it: under each arrow the box's bottom line runs on, within a few pixels of the arrow.
TEST_F(PagePicturesTest, TheChoosersArrowsStayInsideTheirBoxes) {
  CConfigurationWindow* frame = Open(1, 2);
  ASSERT_NE(frame, nullptr);
  int arrows = 0;
  for (int number = 1; number <= 5; ++number) {
    CSettingsPage* page = PageOf(frame, number);
    ASSERT_NE(page, nullptr);
    const QImage picture = page->GetWidget()->grab().toImage();
    for (QWidget* widget : page->GetWidget()->findChildren<QWidget*>()) {
      auto* arrow = dynamic_cast<CUSkinButton*>(CWnd::FromWidget(widget));
      if (arrow == nullptr || !arrow->ImagePath().endsWith("msg_btn_dropdown2.png") || !arrow->IsWindowVisible())
        continue;
      ++arrows;
      const CRect at = InPage(page, arrow);
      const int x = at.CenterPoint().x;
      int line = -1;
      for (int y = at.bottom; y < at.bottom + 8 && y < picture.height(); ++y) {
        if (!IsWhite(picture.pixel(x, y))) {
          line = y;
          break;
        }
      }
      EXPECT_GE(line, 0) << "page " << number << ": no box line under the arrow at " << at.left << "," << at.top
                         << " " << at.Width() << "x" << at.Height();
    }
  }
  EXPECT_GE(arrows, 3);
}

// A grey button wider than one frame of its four-state strip stretches that frame: its
// two ends are one colour, not the normal frame at the left and the next one at the right.
TEST_F(PagePicturesTest, TheSecondGenerationsGreyButtonsShowOneFrame) {
  CConfigurationWindow* frame = Open(2, 2);
  ASSERT_NE(frame, nullptr);
  auto* page = dynamic_cast<CConfigurationMessage*>(PageOf(frame, 2));
  ASSERT_NE(page, nullptr);
  for (const UINT id : {ID_MESSAGE_TALK_BROWSE, ID_MESSAGE_BLOCK_TALK}) {
    CUSkinButton& button = page->Button(id);
    if (button.GetSafeHwnd() == 0 || !button.IsWindowVisible()) continue;
    const QImage shot = button.GetWidget()->grab().toImage();
    ASSERT_GT(shot.width(), button.GetImageWidth()) << id;
    const QRgb left = shot.pixel(4, shot.height() / 2);
    const QRgb right = shot.pixel(shot.width() - 5, shot.height() / 2);
    EXPECT_LE(std::abs(qGray(left) - qGray(right)), 2) << id << ": " << qGray(left) << " against " << qGray(right);
  }
}

// The quick menu's lists stand inside their frames, whose right lines stay visible,
// at even and odd page widths (the first generation's frame grows by odd amounts).
TEST_F(PagePicturesTest, TheQuickMenuListsStayInsideTheirFramesAtAnyWidth) {
  for (const int generation : {1, 2}) {
    CConfigurationWindow* frame = Open(4, generation);
    ASSERT_NE(frame, nullptr);
    auto* page = dynamic_cast<CConfigurationMenu*>(PageOf(frame, 4));
    ASSERT_NE(page, nullptr);
    CRect placed;
    frame->GetWindowRect(&placed);
    // Wide enough for the tab row, so that the page asks for no other width.
    for (const int width : {600, 601}) {
      frame->MoveWindow(placed.left, placed.top, width, placed.Height(), TRUE);
      const QImage picture = page->GetWidget()->grab().toImage();
      for (CUList* list : {&page->AllItems(), &page->MyItems()}) {
        const CRect at = InPage(page, list);
        const int y = at.CenterPoint().y;
        const bool edge = !IsWhite(picture.pixel(at.right, y)) || !IsWhite(picture.pixel(at.right + 1, y));
        EXPECT_TRUE(edge) << "generation " << generation << ", page width " << picture.width() << ": no frame line right of the list at "
                          << at.right;
      }
    }
    CloseSettings();
  }
}

// Nine tabs and the longer advanced labels do not fit the second generation's 400
// pixels: the frame grows until the tab row's last caption lies inside the row's frame
// and no advanced label is cut.
TEST_F(PagePicturesTest, TheSecondGenerationsFrameGrowsForItsTabRowAndItsLabels) {
  CConfigurationWindow* frame = Open(4, 2);
  ASSERT_NE(frame, nullptr);
  auto* menu = dynamic_cast<CConfigurationMenu*>(PageOf(frame, 4));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Tabs().size(), 9u);
  const auto rowFits = [menu] {
    menu->GetWidget()->grab();  // the tab rectangles are placed by painting
    CRect client;
    menu->GetClientRect(&client);
    return menu->Tabs().back().rect.right <= client.Width() - 21;
  };
  EXPECT_TRUE(qvtest::PumpUntil(rowFits, 5000));

  auto* advanced = dynamic_cast<CConfigurationOther*>(PageOf(frame, 5));
  ASSERT_NE(advanced, nullptr);
  const auto labelsWhole = [advanced] {
    advanced->List().RequestRedraw(TRUE);
    return advanced->List().LabelTips().empty();
  };
  EXPECT_TRUE(qvtest::PumpUntil(labelsWhole, 5000));
  for (const TOOLTIP_FIELD& cut : advanced->List().LabelTips())
    ADD_FAILURE() << "cut: " << cut.text.toStdString() << " in " << cut.right - cut.left;
}

}  // namespace
}  // namespace settingstest
