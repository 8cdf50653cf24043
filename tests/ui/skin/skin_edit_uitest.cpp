// The first-generation skinned edit over real windows: what each key and click
// posts to the frame and the owner, the inner edit's place, and the hint, mask and
// veil as drawn.
#include "ui/skin/skin_edit.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_test_util.h"
#include "support/fixed_font.h"
#include "support/temp_dir.h"
#include "ui/skinned_test.h"
#include "support/kept_payloads.h"

using wndtest::RecordingWnd;

namespace {

// A frame that records what is posted to it before handling it as usual.
class RecordingSkinEdit : public CUSkinEdit {
 public:
  // Recording comes first, so if handling one message sends another, the outer one still stands
  // first in the list.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) {
      received.push_back({message, wParam, lParam});
      qvtest::KeepRecordedPayloads(wParam, lParam);
    }
    return CUSkinEdit::WindowProc(message, wParam, lParam);
  }
  bool Got(UINT message) const {
    for (const auto& r : received) {
      if (r.message == message) return true;
    }
    return false;
  }
  std::vector<wndtest::Received> received;
};

bool Got(const RecordingWnd& wnd, UINT message) { return !wnd.Of(message).empty(); }

// The events go directly to the given widget, so the caller passes the inner edit and not the
// frame. What the key posts is seen only after Drain().
void SendKey(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Sends no release: the click notification is expected from the press alone.
void Press(QWidget* w, QPoint p) {
  QMouseEvent e(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

QImage Grab(CWnd& wnd) { return wnd.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Compares whole colour values, so only pixels in the pure colour count and blended glyph edges do
// not. Tests therefore ask for more than a small number of matches, or for none.
int CountPixels(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

class SkinEditTest : public qvtest::SkinnedUiTest {
 protected:
  // Prepares only the font and the owner. The edit is left to MakeEdit, because the tests differ
  // in alignment, password mode, image and height; the font face is set before that call.
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(owner.CreatePopup(QStringLiteral("QvEditOwner"), 300, 120));
    owner.ShowWindow(SW_SHOW);
    // Keyboard focus in Qt follows the active window, and several tests depend on the edit gaining
    // or losing it.
    QApplication::setActiveWindow(owner.GetWidget());
  }
  // Also runs after a test that has already destroyed the edit itself, as the alignment test does.
  void TearDown() override {
    edit.DestroyWindow();
    owner.DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // Creates a frame 200 wide at (10, 10) in the owner. The same edit object can be used again only
  // after its window is destroyed, and a failed creation returns from this helper alone, not from
  // the test.
  void MakeEdit(int verticalAlign, BOOL password = FALSE, const CString& normalImage = CString(),
                int frameHeight = 30) {
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 10 + frameHeight), &owner, 77));
    edit.CreateEdit(normalImage, CString(), CString(), RGB(255, 255, 255), RGB(0, 0, 0), 15, 0, password,
                    QStringLiteral("hint"), RGB(255, 0, 0), 255, verticalAlign, FALSE, RGB(255, 255, 255), FALSE);
  }
  void Drain() { wndtest::Spin(30); }
  QWidget* Inner() { return edit.InnerEdit().GetWidget(); }

  RecordingWnd owner;
  RecordingSkinEdit edit;
};

TEST_F(SkinEditTest, WindowClassesAndInnerEditPlaceByVerticalAlignment) {
  struct Case {
    int verticalAlign;
    CRect expected;
  };
  // Centred: the band of the 15 px em (7 to 21 in a 30 px frame), grown to the line the
  // font draws and centred again; at the top: 4 in, 8 shorter than the frame.
  for (const Case& c : {Case{1, CRect(5, 7, 195, 21)}, Case{0, CRect(5, 4, 195, 26)}}) {
    MakeEdit(c.verticalAlign);
    EXPECT_EQ(edit.GetClassName(), kSkinEditClass);
    EXPECT_EQ(edit.InnerEdit().GetClassName(), kChildEditClass);
    CRect expected = c.expected;
    if (c.verticalAlign == 1) {
      // The font's line height can be fractional and is rounded up, so that the last partial pixel
      // row still fits.
      const int line = static_cast<int>(std::ceil(edit.m_font->GetGdiPlusFont()->GetHeight()));
      // Guards the case being tested: the line must be taller than the 14 pixel band, or there
      // would be nothing to grow. A line of 18, for example, gives top (30 - 18) / 2 = 6 and
      // bottom 24.
      ASSERT_GT(line, expected.Height());
      expected.top = (30 - line) / 2;
      expected.bottom = expected.top + line;
    }
    CRect place;
    edit.InnerEdit().GetWindowRect(&place);
    // Moves the rectangle from screen to frame coordinates, in which the expected values are
    // given.
    edit.ScreenToClient(&place);
    EXPECT_EQ(place, expected) << "vertical alignment " << c.verticalAlign;
    // Frees the edit object for the next alignment, which creates a window on it again.
    edit.DestroyWindow();
  }
}

TEST_F(SkinEditTest, KeysAndClicksPostToTheReceiversTheyName) {
  MakeEdit(1);
  edit.InnerEdit().SetFocus();
  Drain();
  struct Case {
    const char* name;
    int key;
    const char* text;
    UINT toOwner;  // 0: none expected
    UINT toFrame;
    UINT notToOwner;
  };
  // The cases run in order on one edit, so the letter typed first is still there for the others. A
  // letter tells the owner of the change and the frame of the key, Enter goes to the owner, and
  // the arrows go to the frame only.
  const Case cases[] = {
      {"letter", Qt::Key_A, "a", UM_EDIT_CHANGED, UM_EDIT_KEY, UM_EDIT_KEY},
      {"enter", Qt::Key_Return, "\r", UM_EDIT_ENTER, 0, UM_EDIT_CHANGED},
      {"down", Qt::Key_Down, "", 0, UM_EDIT_DOWN_KEY, UM_EDIT_KEY},
      {"up", Qt::Key_Up, "", 0, UM_EDIT_UP_KEY, UM_EDIT_KEY},
  };
  for (const Case& c : cases) {
    // Both records are emptied for each key, so a message from the case before cannot satisfy or
    // break this one.
    owner.Clear();
    edit.received.clear();
    SendKey(Inner(), c.key, QString::fromLatin1(c.text));
    Drain();
    // A zero only skips the check for that receiver; the message that must stay away is named
    // separately in notToOwner.
    if (c.toOwner != 0) {
      ASSERT_TRUE(Got(owner, c.toOwner)) << c.name;
      // The sender is identified by address, so the recording subclass is converted to CUSkinEdit*
      // before the comparison with wParam.
      EXPECT_EQ(owner.Of(c.toOwner)[0].wParam, reinterpret_cast<WPARAM>(static_cast<CUSkinEdit*>(&edit))) << c.name;
    }
    if (c.toFrame != 0) {
      EXPECT_TRUE(edit.Got(c.toFrame)) << c.name;
    }
    EXPECT_FALSE(Got(owner, c.notToOwner)) << c.name;
  }
  EXPECT_EQ(edit.GetText(), "a");  // Enter entered nothing

  owner.Clear();
  Press(Inner(), QPoint(3, 3));
  Drain();
  EXPECT_TRUE(Got(owner, UM_EDIT_CLICKED));
}

TEST_F(SkinEditTest, PressWithTheClickFlagClearedIsIgnored) {
  MakeEdit(1);
  edit.SetNotifyOnClick(FALSE);
  // Focus is moved away and the queue drained before the record is cleared. The zero in m_focused
  // then shows that the press brought no focus, and an absent click message cannot be confused
  // with earlier traffic.
  owner.SetFocus();
  Drain();
  owner.Clear();
  Press(Inner(), QPoint(3, 3));
  Drain();
  EXPECT_FALSE(Got(owner, UM_EDIT_CLICKED));
  EXPECT_EQ(edit.InnerEdit().m_focused, 0);
}

TEST_F(SkinEditTest, FocusGoesToTheOwnerWithTheFrameHandle) {
  MakeEdit(1);
  owner.Clear();
  edit.SetFocus();
  // The notice is waited for, since it need not have arrived when SetFocus returns. Its wParam is
  // 1 on gaining focus, and its lParam is the handle of the frame, not of the inner edit that
  // takes the typing.
  ASSERT_TRUE(wndtest::WaitUntil([&] { return Got(owner, UM_EDIT_FOCUS); }));
  EXPECT_EQ(owner.Of(UM_EDIT_FOCUS)[0].wParam, 1u);
  EXPECT_EQ(owner.Of(UM_EDIT_FOCUS)[0].lParam, static_cast<LPARAM>(edit.m_hWnd));
  EXPECT_EQ(edit.FocusLook(), 1);
}

TEST_F(SkinEditTest, UnfocusedFieldShowsTheHintOrOneMaskPerCharacter) {
  // Created in password mode and not focused; while the text is empty, the hint is shown unmasked
  // in its own red.
  MakeEdit(1, TRUE);
  Drain();
  const QRgb red = qRgb(255, 0, 0);
  EXPECT_GT(CountPixels(Grab(edit.InnerEdit()), red), 10) << "the hint in its colour";

  edit.SetText(QStringLiteral("abc"));
  EXPECT_EQ(edit.InnerEdit().DisplayText(), QStringLiteral(u"●●●"));
  const QImage masked = Grab(edit.InnerEdit());
  // No pure red left means the hint is gone once there is text. The three masks stand for the
  // three characters of "abc".
  EXPECT_EQ(CountPixels(masked, red), 0);
  EXPECT_GT(CountPixels(masked, qRgb(0, 0, 0)), 10) << "the mask in the text colour";
}

TEST_F(SkinEditTest, UnfocusedImageIsVeiledWithTheBackgroundColour) {
  qvtest::TempDir dir;
  const QString path = dir.File("edit_normal.png");
  // The image is 30 high while the frame is asked for at 40, so the height check below can tell
  // which of the two decided. PNG is lossless, so the blue is loaded exactly as filled.
  QImage blue(12, 30, QImage::Format_ARGB32);
  blue.fill(qRgb(0, 0, 255));
  ASSERT_TRUE(blue.save(path));
  MakeEdit(1, FALSE, path, 40);
  CRect window;
  edit.GetWindowRect(&window);
  EXPECT_EQ(window.Height(), 30) << "sized to the image";
  Drain();
  // Point (1, 15) is at the left border halfway down, outside the inner edit, so only the image
  // and the veil over it are sampled.
  const QRgb veiled = Grab(edit).pixel(1, 15);
  // 100 of 255 white over blue.
  EXPECT_NEAR(qRed(veiled), 100, 2);
  EXPECT_NEAR(qGreen(veiled), 100, 2);
  EXPECT_EQ(qBlue(veiled), 255);
}

TEST_F(SkinEditTest, NormalImageThatDoesNotLoadKeepsTheFrameHeight) {
  // Announced before the edit is made, because the attempt to load the missing image happens
  // during MakeEdit.
  ExpectSkinMisses();
  MakeEdit(1, FALSE, QStringLiteral("/nonexistent/edit_normal.png"), 30);
  CRect window;
  edit.GetWindowRect(&window);
  // With no image to take a size from, the frame keeps the 30 it was created with.
  EXPECT_EQ(window.Height(), 30);
}

}  // namespace
