// Every kind of skinned edit, combo and box draws its frame picture to its own
// rectangle, whatever the picture's size: one 120 x 30 picture with a red edge, each
// control placed in a box wider and taller, one narrower and lower, and one of the
// picture's own size, and its edge found on all four sides of the control.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <memory>

#include "common/user_folders.h"
#include "platform/window/window_test_util.h"
#include "support/geometry_printers.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/font_face_combo.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_edit2.h"
#include "ui/skinned_test.h"

namespace {

// Builds one framed picture, hands it to seven kinds of control and samples the edges of what each
// paints at three sizes. A table pairs each kind's name with a function that creates and skins a
// new control, and the test runs every pair of kind and size through the same steps: make, move,
// spin, grab, probe, destroy. The picture's size is shared by the drawing code and by the box that
// matches it exactly, so the two cannot drift apart.
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 30;

// White, with a one-pixel red edge.
CString WriteFramePicture(const QString& customDir) {
  QImage picture(kPictureWidth, kPictureHeight, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  for (int x = 0; x < kPictureWidth; ++x) {
    picture.setPixelColor(x, 0, Qt::red);
    picture.setPixelColor(x, kPictureHeight - 1, Qt::red);
  }
  for (int y = 0; y < kPictureHeight; ++y) {
    picture.setPixelColor(0, y, Qt::red);
    picture.setPixelColor(kPictureWidth - 1, y, Qt::red);
  }
  // The name is appended directly, so the folder must end in a separator. The path returned comes
  // from the skin lookup and not from this folder, so the controls get their picture as they would
  // any skin image.
  picture.save(customDir + "frame_fit.png");
  return GetSkinImagePath("frame_fit.png");
}

// The red edge, also under the first generation's light veil.
bool IsEdge(QColor c) { return c.red() > 200 && c.green() < 170 && c.blue() < 170; }

using Maker = std::function<std::unique_ptr<CWnd>(CWnd* owner, const CString& picture)>;

// Creates the bare window for the classes whose Create takes a style first. The caller still has
// to skin it. A failed creation is only recorded here, and the handle check in the test then stops
// the run.
template <class Edit>
std::unique_ptr<Edit> Framed(CWnd* owner) {
  auto edit = std::make_unique<Edit>();
  EXPECT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), owner, 1000));
  return edit;
}

class FrameFitTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreatePopup(QStringLiteral("QvFrameFitOwner"), 320, 120));
    owner_.ShowWindow(SW_SHOW);
    picture_ = WriteFramePicture(folders_.CustomSkinDir());
  }
  void TearDown() override {
    owner_.DestroyWindow();
    SkinnedUiTest::TearDown();
  }

  wndtest::RecordingWnd owner_;
  CString picture_;
};

TEST_F(FrameFitTest, EveryKindDrawsItsFramePictureToItsRectangle) {
  const COLORREF white = RGB(255, 255, 255);
  const struct {
    const char* kind;
    // Each maker passes the same picture for all three image arguments, so the frame looked for
    // does not depend on which of them the control is showing.
    Maker make;
  } kinds[] = {
      {"skinned edit",
       [&](CWnd* owner, const CString& p) -> std::unique_ptr<CWnd> {
         auto edit = Framed<CUSkinEdit>(owner);
         edit->CreateEdit(p, p, p, white, 0, 15, 0, FALSE, CString(), 0, 100, 1, FALSE, white, FALSE);
         return edit;
       }},
      {"search box",
       [&](CWnd* owner, const CString& p) -> std::unique_ptr<CWnd> {
         auto box = Framed<CUSearchTextInput>(owner);
         box->Setup(p, p, p, white, 0, 15, GetSkinImagePath("icon_search_normal.png"),
                    GetSkinImagePath("icon_search_active.png"), GetSkinImagePath("icon_search_normal.png"), CString(),
                    CString(), 1, CString());
         return box;
       }},
      {"skinned combo",
       [&](CWnd* owner, const CString& p) -> std::unique_ptr<CWnd> {
         auto combo = Framed<CUSkinComboBox>(owner);
         combo->CreateCombo(p, p, p, white, 0, 15, 0, CString(), 0, 100, 1, white);
         return combo;
       }},
      {"second-generation edit",
       [&](CWnd* owner, const CString& p) -> std::unique_ptr<CWnd> {
         auto edit = Framed<CUSkinEdit2>(owner);
         edit->CreateEditWithImages(p, p, p, white, 0, CString(), 15, 0, FALSE, 255, 1, FALSE, white);
         return edit;
       }},
      {"second-generation search box",
       [&](CWnd* owner, const CString& p) -> std::unique_ptr<CWnd> {
         auto box = Framed<CUSearchTextInput2>(owner);
         box->CreateEditWithImages(p, p, p, white, 0, CString(), 15, 0, FALSE, 255, 1, FALSE, white);
         box->SetSearchIconImage(GetSkinImagePath("btn_inside_input_search_normal.png"), 8);
         return box;
       }},
      {"drop-down list",
       [&](CWnd* owner, const CString& p) -> std::unique_ptr<CWnd> {
         auto list = std::make_unique<CUDropDownList>();
         // This class takes a caption before the style, so it cannot go through Framed.
         EXPECT_TRUE(list->Create(QString(), WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), owner, 1000));
         list->SetSkin(p, p, p, 13, 0);
         return list;
       }},
      {"font combo",
       [&](CWnd* owner, const CString& p) -> std::unique_ptr<CWnd> {
         auto combo = std::make_unique<CFontPreviewCombo>();
         // CreateCombo makes the window itself and takes no rectangle, so this control gets its
         // size from the move in the loop.
         EXPECT_TRUE(combo->CreateCombo(owner, 1000, p, p, p));
         return combo;
       }},
  };
  // Against 120 x 30, the first box is 71 wider and 5 taller, the second 40 narrower and 4 lower.
  // Growing and shrinking fail differently: an unstretched picture would stop short of the far
  // sides of the first box and have its right and bottom edges cut off in the second.
  const CSize boxes[] = {{191, 35}, {80, 26}, {kPictureWidth, kPictureHeight}};
  for (const auto& kind : kinds) {
    for (const CSize& box : boxes) {
      // A new control for each box, so no size or cached drawing is carried over from the box
      // before.
      std::unique_ptr<CWnd> control = kind.make(&owner_, picture_);
      ASSERT_NE(control->GetSafeHwnd(), 0) << kind.kind;
      // Placed by its owner after it took the picture's height.
      control->MoveWindow(10, 10, box.cx, box.cy, TRUE);
      wndtest::Spin(20);
      const QImage drawn = control->GetWidget()->grab().toImage();
      // These two stop the test on a wrong size, since the probes below take their coordinates
      // from the box and would otherwise read outside the image.
      ASSERT_EQ(drawn.width(), box.cx) << kind.kind;
      ASSERT_EQ(drawn.height(), box.cy) << kind.kind;
      const int w = box.cx, h = box.cy;
      // For a width of 191 the probes are at 2, 95 and 188. A picture drawn at its own width of
      // 120 would pass the first two along the top and fail at 188.
      for (int x : {2, w / 2, w - 3}) {
        EXPECT_TRUE(IsEdge(drawn.pixelColor(x, 0))) << kind.kind << " " << box.cx << "x" << box.cy << " top at " << x;
        EXPECT_TRUE(IsEdge(drawn.pixelColor(x, h - 1)))
            << kind.kind << " " << box.cx << "x" << box.cy << " bottom at " << x;
      }
      for (int y : {2, h / 2, h - 3}) {
        EXPECT_TRUE(IsEdge(drawn.pixelColor(0, y))) << kind.kind << " " << box.cx << "x" << box.cy << " left at " << y;
        EXPECT_TRUE(IsEdge(drawn.pixelColor(w - 1, y)))
            << kind.kind << " " << box.cx << "x" << box.cy << " right at " << y;
      }
      // Without this a control filled entirely with red would pass every probe above. Column 2 is
      // also clear of an edge that stretching has thickened: 191 / 120 is about 1.6, so the red
      // reaches column 1 at most.
      EXPECT_FALSE(IsEdge(drawn.pixelColor(2, h / 2))) << kind.kind << ": the edge is one pixel, not the fill";
      // All the controls share one owner, one position and one id, so each must be gone before the
      // next is made.
      control->DestroyWindow();
    }
  }
}

}  // namespace
