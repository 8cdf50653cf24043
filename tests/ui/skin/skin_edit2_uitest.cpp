// The second-generation skinned edit over real windows: what typing posts, the
// font switch's lParam, the clear and show-password buttons, the label's reserve
// and the length counter as drawn.
#include "ui/skin/skin_edit2.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "common/ufont.h"
#include "common/user_folders.h"
#include "platform/window/window_test_util.h"
#include "support/fixed_font.h"
#include "ui/skinned_test.h"
#include "support/kept_payloads.h"

using wndtest::RecordingWnd;

namespace {

// Sends Qt key and mouse events to a real edit and checks which messages come out of it and what
// it draws. This subclass notes the messages from WM_USER upwards that reach the frame and then
// lets the frame handle them, while the owner window keeps its own record. A test focuses the
// field, clears the records, sends input, and drains the event loop before it looks at either
// record, because posted messages arrive only then. Button rectangles and label widths are read
// after a repaint.
class RecordingSkinEdit2 : public CUSkinEdit2 {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) {
      received.push_back({message, wParam, lParam});
      qvtest::KeepRecordedPayloads(wParam, lParam);
    }
    return CUSkinEdit2::WindowProc(message, wParam, lParam);
  }
  int Count(UINT message) const {
    int n = 0;
    for (const auto& r : received) n += r.message == message ? 1 : 0;
    return n;
  }
  std::vector<wndtest::Received> received;
};

// sendEvent delivers straight to the widget and returns once it is handled, but messages posted by
// the handler still wait in the queue, so callers drain afterwards.
void SendKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// The point is in the widget's own coordinates. The release reports no held buttons, since the
// left one has just gone up.
void Click(QWidget* w, CPoint at) {
  const QPoint p(at.x, at.y);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// RGB32 gives each pixel full alpha, so it can be compared directly with a qRgb value.
QImage Grab(CWnd& wnd) { return wnd.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Counts exact matches only, so blended edge pixels of smoothed text are left out; fromX limits
// the count to the right-hand part of the picture.
int CountPixels(const QImage& image, QRgb colour, int fromX = 0) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = fromX; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

class SkinEdit2Test : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(owner.CreatePopup(QStringLiteral("QvEdit2Owner"), 340, 120));
    owner.ShowWindow(SW_SHOW);
    // Qt gives a widget keyboard focus only in the active window, and Focus() waits for that focus
    // to arrive.
    QApplication::setActiveWindow(owner.GetWidget());
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 50), &owner, 78));
    edit.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 15, 0, TRUE, 255, 1, FALSE, RGB(255, 255, 255),
                    FALSE);
    edit.SetHint(QStringLiteral("hint"), RGB(200, 200, 200), RGB(150, 150, 150));
  }
  void TearDown() override {
    // The child goes before its owner, and both go before the site values are reset.
    edit.DestroyWindow();
    owner.DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  void Drain() { wndtest::Spin(30); }
  // Waits until the frame reports state 2. The assertion returns only from this helper, so a
  // timeout is recorded as a failure but the calling test goes on.
  void Focus() {
    edit.SetFocus();
    ASSERT_TRUE(wndtest::WaitUntil([&] { return edit.m_state == 2; }));
  }
  void Repaint() {
    edit.GetWidget()->repaint();
    Drain();
  }
  QWidget* Inner() { return edit.InnerEdit().GetWidget(); }
  std::vector<LPARAM> ChangedLParams() {
    std::vector<LPARAM> out;
    for (const auto& r : owner.Of(UM_EDIT_CHANGED)) out.push_back(r.lParam);
    return out;
  }

  RecordingWnd owner;
  RecordingSkinEdit2 edit;
};

TEST_F(SkinEdit2Test, TypingPostsOnlyChangesAndTheFontSwitchTurns) {
  CUFont typing;
  ASSERT_TRUE(typing.CreateFromPointSize(12, FALSE, TRUE, qvtest::kFixedFace, 1));
  edit.SetTypingFont(&typing);
  Focus();
  // Emptied after focusing, so messages caused by the focus change do not enter the counts below.
  owner.Clear();
  edit.received.clear();
  SendKey(Inner(), Qt::Key_A, "a");
  Drain();
  EXPECT_EQ(edit.InnerEdit().GetFont(), &typing) << "non-empty text shows in the typing font";
  SendKey(Inner(), Qt::Key_B, "b");
  SendKey(Inner(), Qt::Key_Backspace, "\b");
  SendKey(Inner(), Qt::Key_Backspace, "\b");
  Drain();
  EXPECT_NE(edit.InnerEdit().GetFont(), &typing);
  edit.SetText(QStringLiteral("hint"));  // equal to the hint: still empty
  edit.SetText(QStringLiteral("x"));
  Drain();
  // The value is 1 when the field turns from empty to filled or back, which is when the font
  // switches, and 0 otherwise. Here: "a" 1, "ab" 0, "a" 0, empty 1, the hint text 0, "x" 1.
  EXPECT_EQ(ChangedLParams(), (std::vector<LPARAM>{1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(edit.Count(UM_EDIT_CHANGED), 6) << "the frame hears every change too";
  EXPECT_EQ(edit.Count(UM_EDIT_KEY), 0) << "letters post no key message in this generation";
  EXPECT_TRUE(owner.Of(UM_EDIT_KEY).empty());

  owner.Clear();
  SendKey(Inner(), Qt::Key_Return, "\r");
  Drain();
  EXPECT_EQ(owner.Of(UM_EDIT_ENTER).size(), 1u);
  EXPECT_EQ(edit.GetText(), "x");
}

TEST_F(SkinEdit2Test, ShowPasswordAndClearButtons) {
  edit.SetViewButtonImage(GetSkinImagePath("login_btn_view_inactive.png"), 5);
  edit.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 5);
  Focus();
  edit.SetText(QStringLiteral("abc"));
  Repaint();
  ASSERT_FALSE(edit.m_viewRect.IsRectEmpty());
  ASSERT_FALSE(edit.m_clearRect.IsRectEmpty());
  EXPECT_LT(edit.m_clearRect.right, edit.m_viewRect.left) << "clear sits left of show-password";
  CRect inner;
  edit.InnerEdit().GetWindowRect(&inner);
  edit.ScreenToClient(&inner);
  EXPECT_LE(inner.right, edit.m_clearRect.left - 10) << "the inner edit leaves the buttons their room";

  // The first click reveals the text, so the password character becomes 0; the second one below
  // restores the mask.
  Click(edit.GetWidget(), edit.m_viewRect.CenterPoint());
  Repaint();
  EXPECT_EQ(edit.m_revealed, 1);
  EXPECT_EQ(edit.m_viewIndex, 3);
  EXPECT_EQ(edit.InnerEdit().GetPasswordChar(), 0);
  int start = -1, end = -1;
  edit.InnerEdit().GetSel(start, end);
  EXPECT_EQ(end, 3) << "caret at the end";
  Click(edit.GetWidget(), edit.m_viewRect.CenterPoint());
  Drain();
  EXPECT_EQ(edit.m_revealed, 0);
  EXPECT_EQ(edit.m_viewIndex, 1);
  EXPECT_EQ(edit.InnerEdit().GetPasswordChar(), wchar_t(0x25CF));

  // Drops the change messages left by SetText, so the one found below must come from the clear
  // button.
  owner.Clear();
  Click(edit.GetWidget(), edit.m_clearRect.CenterPoint());
  Drain();
  EXPECT_EQ(edit.GetText(), "");
  EXPECT_EQ(edit.m_clearIndex, 3);
  EXPECT_FALSE(owner.Of(UM_EDIT_CHANGED).empty());
  EXPECT_EQ(edit.m_state, 2) << "the focus stays in the field";
}

TEST_F(SkinEdit2Test, LabelNarrowsTheInnerEditAndCounterShowsLengthAndLimit) {
  edit.SetLeftMargin(5);  // creation leaves the layout to the next size change
  CRect before;
  edit.InnerEdit().GetWindowRect(&before);
  // The frame is 300 wide and loses 5 on each side, leaving 290.
  EXPECT_EQ(before.Width(), 300 - 5 - 5);
  // The label is assigned directly to the member, so a repaint is needed before its width is known
  // and the inner edit has moved. A label 20 wide would shrink the inner edit from 290 to 260.
  edit.m_label = QStringLiteral("kg");
  Repaint();
  CRect after;
  edit.InnerEdit().GetWindowRect(&after);
  ASSERT_GT(edit.m_labelWidth, 0);
  EXPECT_EQ(before.Width() - after.Width(), edit.m_labelWidth + 10);

  // Removed before the counter is checked, so the label's own pixels cannot be counted.
  edit.m_label.clear();
  edit.SetLimitText(30);
  edit.SetCounterStyle(14, 10, RGB(0, 117, 203), RGB(0, 0, 0));
  edit.SetText(QStringLiteral("abc"));
  Repaint();
  const QImage picture = Grab(edit);
  // The picture is 300 wide, so this counts from x = 220 and the next line from x = 240. Starting
  // near the right edge keeps the field's own characters out of the count of black pixels.
  EXPECT_GT(CountPixels(picture, qRgb(0, 117, 203), picture.width() - 80), 5) << "the length in its colour";
  EXPECT_GT(CountPixels(picture, qRgb(0, 0, 0), picture.width() - 60), 5) << "the slash and limit";
}

}  // namespace
