// Qt events become the Windows messages handlers expect: mouse, wheel, keys and
// characters, hover and leave, paint, size, move, close.
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/window/button.h"
#include "platform/window/keyboard_hook.h"
#include "platform/window/static_ctrl.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_util.h"

using wndtest::RecordingWnd;
using wndtest::WaitUntil;

namespace {

// Synthetic Qt events go into a window's widget, and the messages that its WindowProc records are
// compared with the number, wParam and lParam that Windows handlers expect. Mouse and key events
// are mostly sent with sendEvent, which returns after delivery, so the records can be read at
// once. Steps that hang on activation, focus, timers or the real pointer wait with WaitUntil,
// which keeps the event loop running. The fixture gives each test a shown 300 by 200 pop-up with
// empty records and reset key states; further windows are made inside the tests that need them.
struct Expected {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Takes the point in widget coordinates and derives the global one, so both agree. As in Qt,
// buttons is the state after the event: a press includes its own button, a release leaves it out,
// which is why the expected wParam of a plain release is 0.
void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, mods);
  QApplication::sendEvent(w, &e);
}

// Scan code and keysym are the native values and stay 0 where a test cares just about the Qt key.
// The time matters for held keys, where the release and press of one repeat share a timestamp; the
// event's constructor takes none, so it is set afterwards.
void SendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text,
             quint32 scanCode = 0, quint32 keysym = 0, bool autoRepeat = false, quint64 time = 0) {
  QKeyEvent e(type, key, mods, scanCode, keysym, 0, text, autoRepeat);
  e.setTimestamp(time);
  QApplication::sendEvent(w, &e);
}

// The casts to WORD keep the low 16 bits, so negative coordinates pack without spilling into the
// other half: Pt(-4, -3) has 0xFFFC in the low word and 0xFFFD in the high word.
LPARAM Pt(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Paint, size and other traffic is left out, so callers can compare the exact number of input
// messages. The result is grouped in the order of this list, not by arrival: a WM_KEYDOWN comes
// before its WM_CHAR here whichever was recorded first.
std::vector<Expected> InputMessages(const RecordingWnd& wnd) {
  std::vector<Expected> out;
  for (UINT m : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                 WM_MBUTTONDOWN, WM_MOUSEWHEEL, WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR}) {
    for (const auto& r : wnd.Of(m)) out.push_back({r.message, r.wParam, r.lParam});
  }
  return out;
}

// The window is created and shown anew for each test, since GoogleTest builds a fresh fixture
// object every time.
class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // Key states are read through free functions and not through the window, so a key that an
    // earlier test left pressed must be forgotten before this one starts.
    qv::ResetKeyStates();
    ASSERT_TRUE(wnd.CreatePopup(QStringLiteral("QvInputWnd"), 300, 200));
    wnd.ShowWindow(SW_SHOW);
    widget = wnd.GetWidget();
    // Creating and showing the window sends messages of its own; clearing last makes the counts in
    // the tests start at zero.
    wnd.Clear();
  }
  RecordingWnd wnd;
  // Belongs to the window, not to the fixture. After the window is destroyed the widget goes as
  // soon as the event loop runs, so it must not be used past that point.
  QWidget* widget = nullptr;
};

}  // namespace

TEST_F(WindowInput, MouseEventsBecomeButtonMessagesWithClientPointsAndKeyFlags) {
  struct Case {
    const char* name;
    QEvent::Type type;
    QPoint point;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers mods;
    Expected expected;
  };
  // Each row is one event that must give exactly one message. (299, 199) is the last pixel of the
  // 300 by 200 window, and the row with negative coordinates stands for a drag that left it.
  const Case cases[] = {
      {"left down", QEvent::MouseButtonPress, {10, 20}, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
       {WM_LBUTTONDOWN, MK_LBUTTON, Pt(10, 20)}},
      {"move with left held", QEvent::MouseMove, {11, 22}, Qt::NoButton, Qt::LeftButton, Qt::NoModifier,
       {WM_MOUSEMOVE, MK_LBUTTON, Pt(11, 22)}},
      {"left up", QEvent::MouseButtonRelease, {12, 23}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier,
       {WM_LBUTTONUP, 0, Pt(12, 23)}},
      {"double click with ctrl", QEvent::MouseButtonDblClick, {1, 2}, Qt::LeftButton, Qt::LeftButton,
       Qt::ControlModifier, {WM_LBUTTONDBLCLK, MK_LBUTTON | MK_CONTROL, Pt(1, 2)}},
      {"right down with shift", QEvent::MouseButtonPress, {299, 199}, Qt::RightButton, Qt::RightButton,
       Qt::ShiftModifier, {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, Pt(299, 199)}},
      {"right up", QEvent::MouseButtonRelease, {0, 0}, Qt::RightButton, Qt::NoButton, Qt::NoModifier,
       {WM_RBUTTONUP, 0, Pt(0, 0)}},
      {"middle down", QEvent::MouseButtonPress, {5, 5}, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier,
       {WM_MBUTTONDOWN, MK_MBUTTON, Pt(5, 5)}},
      {"move outside while captured", QEvent::MouseMove, {-4, -3}, Qt::NoButton, Qt::NoButton, Qt::NoModifier,
       {WM_MOUSEMOVE, 0, Pt(-4, -3)}},
  };
  for (const Case& c : cases) {
    wnd.Clear();
    SendMouse(widget, c.type, c.point, c.button, c.buttons, c.mods);
    const auto got = InputMessages(wnd);
    // An assertion and not an expectation, because the lines below index got[0].
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_EQ(got[0].message, c.expected.message) << c.name;
    EXPECT_EQ(got[0].wParam, c.expected.wParam) << c.name;
    EXPECT_EQ(got[0].lParam, c.expected.lParam) << c.name;
    if (c.expected.message == WM_MOUSEMOVE && c.point.x() < 0) {
      EXPECT_EQ(GET_X_LPARAM(got[0].lParam), -4);  // signed, as the handlers unpack them
    }
  }
}

TEST_F(WindowInput, ClassWithoutDoubleClicksGetsASecondButtonDown) {
  WNDCLASS wc;
  // CS_DBLCLKS is left out on purpose: Windows reports double clicks just to classes that have it.
  // The style is looked up by class name, so the class is registered before its window is created.
  // The fixture's class is not registered in this test file, and its window does get
  // WM_LBUTTONDBLCLK in the table above.
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpszClassName = QStringLiteral("QvNoDblClk");
  ASSERT_TRUE(RegisterWindowClass(wc));
  RecordingWnd plain;
  ASSERT_TRUE(plain.CreatePopup(QStringLiteral("QvNoDblClk")));
  SendMouse(plain.GetWidget(), QEvent::MouseButtonDblClick, {3, 4}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(plain.Of(WM_LBUTTONDBLCLK).empty());
  ASSERT_EQ(plain.Of(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(WindowInput, WheelCarriesDeltaAndScreenPoint) {
  const QPoint local(30, 40);
  const QPoint global = widget->mapToGlobal(local);
  // The pixel delta is empty and the angle delta of -120 is one notch towards the user.
  QWheelEvent e(QPointF(local), QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &e);
  const auto got = wnd.Of(WM_MOUSEWHEEL);
  ASSERT_EQ(got.size(), 1u);
  // The high word is unsigned: -120 arrives as 0xFF88, which would read as 65416 without the cast
  // to short.
  EXPECT_EQ(static_cast<short>(HIWORD(got[0].wParam)), -120);
  EXPECT_EQ(LOWORD(got[0].wParam), MK_CONTROL);
  // Unlike the button messages, the wheel message carries screen coordinates, so the global point
  // is expected and not (30, 40).
  EXPECT_EQ(GET_X_LPARAM(got[0].lParam), global.x());
  EXPECT_EQ(GET_Y_LPARAM(got[0].lParam), global.y());
}

TEST_F(WindowInput, KeysBecomeVirtualKeyMessagesAndCharacters) {
  struct Case {
    const char* name;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers mods;
    QString text;
    std::vector<Expected> expected;  // lParam checked separately below
  };
  // The virtual key names the key and the character names what was typed: Shift+1 reaches Qt as
  // Key_Exclam but must give '1' and then '!'. A keypad 5 gives VK_NUMPAD0 + 5, and Alt turns both
  // messages into their WM_SYS forms. Text without a key, such as a composed syllable, gives just
  // a WM_CHAR with its UTF-16 unit. Nothing is released between the rows, so each row that presses
  // a key uses a different one.
  const std::vector<Case> cases = {
      {"letter", QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", {{WM_KEYDOWN, 'A', 0}, {WM_CHAR, 'a', 0}}},
      {"shifted digit", QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!",
       {{WM_KEYDOWN, '1', 0}, {WM_CHAR, '!', 0}}},
      {"return", QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", {{WM_KEYDOWN, VK_RETURN, 0}, {WM_CHAR, 13, 0}}},
      {"function key", QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier, "", {{WM_KEYDOWN, VK_F(5), 0}}},
      {"escape", QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b", {{WM_KEYDOWN, VK_ESCAPE, 0}, {WM_CHAR, 27, 0}}},
      {"keypad digit", QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier, "5",
       {{WM_KEYDOWN, VK_NUMPAD0 + 5, 0}, {WM_CHAR, '5', 0}}},
      {"alt letter", QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, "x", {{WM_SYSKEYDOWN, 'X', 0}, {WM_SYSCHAR, 'x', 0}}},
      {"arrow up", QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, "", {{WM_KEYUP, VK_LEFT, 0}}},
      {"hangul syllable", QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("한"), {{WM_CHAR, 0xD55C, 0}}},
  };
  for (const Case& c : cases) {
    wnd.Clear();
    SendKey(widget, c.type, c.key, c.mods, c.text);
    const auto got = InputMessages(wnd);
    // The sizes must match before the loop indexes both lists. A key without text, such as F5,
    // must therefore produce no WM_CHAR at all.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].message, c.expected[i].message) << c.name;
      EXPECT_EQ(got[i].wParam, c.expected[i].wParam) << c.name;
    }
  }
}

TEST_F(WindowInput, KeyLParamCarriesScanCodeExtendedRepeatAndTransitionBits) {
  // X11 key code 113 is the Left arrow, PC scan code 0x4B with the extended flag. The
  // window system reports the repeat of the held key as a release and a press.
  SendKey(widget, QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, "", 113, 0xff51);
  // The release marked as a repeat must be dropped and the press after it must become a second
  // WM_KEYDOWN. Passing the release on would make a held arrow key look like a series of taps.
  SendKey(widget, QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, "", 113, 0xff51, true);
  SendKey(widget, QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, "", 113, 0xff51, true);
  SendKey(widget, QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, "", 113, 0xff51);
  const auto down = wnd.Of(WM_KEYDOWN);
  const auto up = wnd.Of(WM_KEYUP);
  ASSERT_EQ(down.size(), 2u);
  ASSERT_EQ(up.size(), 1u) << "the repeat's release is no key-up";
  // Cutting lParam to 32 bits keeps the tests of bit 31 free of sign extension. With just the
  // checked bits set, the repeat would be 0x414B0001: count 1, scan code 0x4B, extended bit 24 and
  // previous-state bit 30.
  const auto bits = [](LPARAM lp) { return static_cast<DWORD>(lp); };
  EXPECT_EQ(bits(down[0].lParam) & (1u << 30), 0u);          // the press: was up
  EXPECT_EQ(bits(down[1].lParam) & 0xFFFF, 1u);              // repeat count
  EXPECT_EQ((bits(down[1].lParam) >> 16) & 0xFF, 0x4Bu);     // scan code
  EXPECT_NE(bits(down[1].lParam) & (1u << 24), 0u);          // extended key
  EXPECT_NE(bits(down[1].lParam) & (1u << 30), 0u);          // auto-repeat: was down
  EXPECT_EQ(bits(down[1].lParam) & (1u << 31), 0u);
  EXPECT_NE(bits(up[0].lParam) & (1u << 31), 0u);            // released
}

TEST_F(WindowInput, LeftAndRightControlAreToldApart) {
  // Qt gives both keys as Key_Control, so the native codes must tell them apart: 105 with 0xffe4
  // is the right one, 37 with 0xffe3 the left. The message says VK_CONTROL for either, and the
  // extended bit marks the right one.
  SendKey(widget, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, "", 105, 0xffe4);
  auto down = wnd.Of(WM_KEYDOWN);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].wParam, VK_CONTROL);
  EXPECT_NE(static_cast<DWORD>(down[0].lParam) & (1u << 24), 0u);
  // GetKeyState has its high bit set while a key is down, so a held key reads as negative.
  EXPECT_LT(GetKeyState(VK_RCONTROL), 0);
  EXPECT_GE(GetKeyState(VK_LCONTROL), 0);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);

  SendKey(widget, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, "", 37, 0xffe3);
  EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
  // back() is the latest key-down, the left key's, which must lack the extended bit.
  EXPECT_EQ(static_cast<DWORD>(wnd.Of(WM_KEYDOWN).back().lParam) & (1u << 24), 0u);
  // ControlModifier is still set on this release because the left key stays down. VK_CONTROL must
  // read as held until both sides are up.
  SendKey(widget, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, "", 105, 0xffe4);
  EXPECT_GE(GetKeyState(VK_RCONTROL), 0);
  EXPECT_LT(GetKeyState(VK_CONTROL), 0);  // the left one is still held
  SendKey(widget, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, "", 37, 0xffe3);
  EXPECT_GE(GetKeyState(VK_LCONTROL), 0);
}

TEST_F(WindowInput, ChildGetsItsOwnClientPointsAndAncestorCanPreTranslate) {
  // Looks at messages addressed to its children before they are dispatched. It notes the target of
  // a button press and, when eat is set, stops the press by returning TRUE; other messages pass
  // untouched.
  class Guard : public RecordingWnd {
   public:
    bool eat = false;
    HWND seenFor = 0;
    BOOL PreTranslateMessage(MSG* msg) override {
      if (msg->message != WM_LBUTTONDOWN) return FALSE;
      seenFor = msg->hwnd;
      return eat ? TRUE : FALSE;
    }
  };
  Guard parent;
  ASSERT_TRUE(parent.CreatePopup(QStringLiteral("QvGuard"), 200, 200));
  RecordingWnd child;
  ASSERT_TRUE(child.Create(QStringLiteral("QvKid"), QString(), WS_CHILD | WS_VISIBLE, CRect(50, 60, 150, 160), &parent, 7));
  parent.ShowWindow(SW_SHOW);

  // The point is relative to the child, so (5, 6) must arrive unchanged and not shifted by the
  // child's place at (50, 60) in the parent.
  SendMouse(child.GetWidget(), QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
  ASSERT_EQ(child.Of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(child.Of(WM_LBUTTONDOWN)[0].lParam, Pt(5, 6));
  EXPECT_EQ(parent.seenFor, child.GetSafeHwnd());
  EXPECT_TRUE(parent.Of(WM_LBUTTONDOWN).empty());  // no bubbling to the parent

  parent.eat = true;
  SendMouse(child.GetWidget(), QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
  // Still the one press from before: the second was eaten by the parent's PreTranslateMessage and
  // never reached the child's WindowProc.
  EXPECT_EQ(child.Of(WM_LBUTTONDOWN).size(), 1u);
}

// The pointer moved as the platform moves it: the offscreen screen's cursor sends the
// window system a move, which Qt delivers to the widget under the pointer and, when
// that widget ignores it, hands on to its parents.
void MovePointerTo(QWidget* widget, QPoint point) { QCursor::setPos(widget->mapToGlobal(point)); }

// Counts the moves that reach a control's own WindowProc and then passes them on, so the control
// behaves as it does without the wrapper.
template <class Control>
class Recording : public Control {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEMOVE) ++moves;
    return Control::WindowProc(message, wParam, lParam);
  }
  int moves = 0;
};

TEST_F(WindowInput, APointerMoveReachesOneWindowUnlessItsControlLetsThePointerThrough) {
  // A push button's widget and a label ignore a move that carries no button; Qt hands
  // it on to the parent widget. The parent's window gets it only where Windows gives
  // it: through a static text without SS_NOTIFY.
  Recording<CButton> button;
  Recording<CStatic> label, notifyingLabel;
  ASSERT_TRUE(button.Create(QStringLiteral("OK"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 40), &wnd, 11));
  ASSERT_TRUE(label.Create(QStringLiteral("label"), WS_CHILD | WS_VISIBLE, CRect(10, 60, 90, 90), &wnd, 13));
  ASSERT_TRUE(notifyingLabel.Create(QStringLiteral("link"), WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(100, 60, 180, 90),
                                    &wnd, 14));
  struct Case {
    const char* name;
    CWnd* child;
    // A pointer to the counter, because the three controls share just the CWnd base, which has no
    // moves member.
    int* childMoves;
    bool throughToParent;
  };
  const Case cases[] = {
      {"push button", &button, &button.moves, false},
      {"static text", &label, &label.moves, true},
      {"static text with SS_NOTIFY", &notifyingLabel, &notifyingLabel.moves, false},
  };
  for (const Case& c : cases) {
    wnd.Clear();
    // Each control is 80 by 30, so (20, 15) lies well inside it.
    MovePointerTo(c.child->GetWidget(), QPoint(20, 15));
    if (c.throughToParent) {
      EXPECT_TRUE(WaitUntil([&] { return wnd.Of(WM_MOUSEMOVE).size() == 1; })) << c.name;
    } else {
      ASSERT_TRUE(WaitUntil([&] { return *c.childMoves > 0; })) << c.name;
      // The child's own move shows that the event was delivered. One more pass of the event loop
      // gives a move handed on to the parent the chance to show up before its records are checked
      // for being empty.
      QCoreApplication::processEvents();
      EXPECT_TRUE(wnd.Of(WM_MOUSEMOVE).empty()) << c.name << ": the parent got the child's move as well";
    }
  }
}

TEST_F(WindowInput, LeaveAndHoverAreReportedOncePerTrackingRequest) {
  // Puts the pointer inside the window first, so that the hover has a point to report: the (10,
  // 10) checked below.
  SendMouse(widget, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE | TME_HOVER;
  track.hwndTrack = wnd.GetSafeHwnd();
  // In milliseconds; kept short so that the hover comes soon.
  track.dwHoverTime = 10;
  ASSERT_TRUE(TrackMouseEvent(&track));
  ASSERT_TRUE(WaitUntil([&] { return wnd.Of(WM_MOUSEHOVER).size() == 1; }));
  EXPECT_EQ(wnd.Of(WM_MOUSEHOVER)[0].lParam, Pt(10, 10));

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  // The request is used up by the first leave, so the second must add nothing.
  QApplication::sendEvent(widget, &leave);
  // Waits longer than the 10 ms hover time, so a second hover or leave would have come by now and
  // would show in the counts.
  wndtest::Spin(30);
  EXPECT_EQ(wnd.Of(WM_MOUSELEAVE).size(), 1u);
  EXPECT_EQ(wnd.Of(WM_MOUSEHOVER).size(), 1u);

  // Asking while the pointer is outside reports the leave at once.
  track.dwFlags = TME_LEAVE;
  ASSERT_TRUE(TrackMouseEvent(&track));
  // The count goes from 1 to 2 without another Leave event, so the new request alone must have
  // caused it.
  ASSERT_TRUE(WaitUntil([&] { return wnd.Of(WM_MOUSELEAVE).size() == 2; }));
}

TEST_F(WindowInput, SizeAndMoveMessagesFollowMoveWindow) {
  RecordingWnd child;
  ASSERT_TRUE(child.Create(QStringLiteral("QvSized"), QString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &wnd, 1));
  // Drops the size and move messages of the creation, so that exactly one of each is left to
  // MoveWindow.
  child.Clear();
  child.MoveWindow(7, 8, 120, 90);
  const auto sizes = child.Of(WM_SIZE);
  const auto moves = child.Of(WM_MOVE);
  ASSERT_EQ(sizes.size(), 1u);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(sizes[0].wParam, SIZE_RESTORED);
  EXPECT_EQ(sizes[0].lParam, Pt(120, 90));
  // A child's WM_MOVE gives its position in the parent's client area, not on the screen.
  EXPECT_EQ(moves[0].lParam, Pt(7, 8));
  CRect client;
  child.GetClientRect(&client);
  EXPECT_EQ(client, CRect(0, 0, 120, 90));
  child.MoveWindow(7, 8, 120, 90);  // no change: no messages
  EXPECT_EQ(child.Of(WM_SIZE).size(), 1u);

  // Going to the screen and back into the parent adds the child's origin: (1, 2) + (7, 8) = (8,
  // 10). This also shows that the child has no border between its edge and its client area.
  CPoint p(1, 2);
  child.ClientToScreen(&p);
  wnd.ScreenToClient(&p);
  EXPECT_EQ(p, CPoint(8, 10));
}

TEST_F(WindowInput, ShowWindowSendsShowMessageOnlyOnChange) {
  RecordingWnd hidden;
  ASSERT_TRUE(hidden.CreatePopup());
  hidden.ShowWindow(SW_SHOW);
  hidden.ShowWindow(SW_SHOW);
  hidden.ShowWindow(SW_HIDE);
  const auto shows = hidden.Of(WM_SHOWWINDOW);
  // Three calls but two messages, since the second SW_SHOW finds the window visible already.
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(shows[1].wParam, static_cast<WPARAM>(FALSE));
  EXPECT_FALSE(hidden.IsWindowVisible());
}

namespace {
// Notes what was available in each painting step, so the test can check the order and the painter
// afterwards.
class PaintingWnd : public CWnd {
 public:
  bool painterDuringPaint = false;
  bool erasedFirst = false;
  int erases = 0;
  bool dcDuringErase = false;

 protected:
  BOOL OnEraseBkgnd(CDC* dc) {
    ++erases;
    dcDuringErase = dc != nullptr;
    // TRUE tells the caller that the background is done and needs no default erase.
    return TRUE;
  }
  void OnPaint() {
    // Read on entry to the paint handler, so it is true just when an erase had run by then.
    erasedFirst = erases > 0;
    QPainter* painter = GetPaintPainter();
    painterDuringPaint = painter != nullptr && painter->isActive();
    if (painter != nullptr) painter->fillRect(0, 0, 20, 10, QColor(10, 200, 30));
  }
  DECLARE_MESSAGE_MAP()
};
// The handlers are not virtual overrides; the entries in this map are what connects them to their
// messages.
BEGIN_MESSAGE_MAP(PaintingWnd, CWnd)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
END_MESSAGE_MAP()
}  // namespace

TEST_F(WindowInput, PaintHandlerDrawsThroughTheActivePainter) {
  PaintingWnd wnd2;
  ASSERT_TRUE(wnd2.CreateEx(0, QStringLiteral("QvPaint"), QString(), WS_POPUP, CRect(0, 0, 40, 20), nullptr, 0));
  wnd2.ShowWindow(SW_SHOW);
  // The painter exists just while a paint is handled, so it must be null both before and after the
  // grab.
  EXPECT_EQ(wnd2.GetPaintPainter(), nullptr);
  // grab() renders the widget into a pixmap before it returns, so the paint has run when the flags
  // are read. Pixel (5, 5) lies inside the 20 by 10 area that OnPaint fills.
  const QImage image = wnd2.GetWidget()->grab().toImage();
  EXPECT_TRUE(wnd2.painterDuringPaint);
  EXPECT_TRUE(wnd2.erasedFirst);
  EXPECT_TRUE(wnd2.dcDuringErase);  // the drawing layer's DC over the same painter
  EXPECT_EQ(image.pixelColor(5, 5), QColor(10, 200, 30));
  EXPECT_EQ(wnd2.GetPaintPainter(), nullptr);
}

TEST_F(WindowInput, ClosingTheWidgetSendsCloseWhoseDefaultDestroys) {
  // Copied beforehand, because the window gives up its handle when it is destroyed.
  const HWND hwnd = wnd.GetSafeHwnd();
  widget->close();
  EXPECT_EQ(wnd.Of(WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(hwnd));
  wndtest::Spin(10);  // the widget goes once the event loop runs
}

TEST_F(WindowInput, CloseHandlerCanKeepTheWindow) {
  // Returning true ends WindowProc before CWnd sees the message, so the default that destroys the
  // window is not reached.
  wnd.onMessage = [](UINT m, WPARAM, LPARAM, LRESULT*) { return m == WM_CLOSE; };
  widget->close();
  EXPECT_TRUE(IsWindow(wnd.GetSafeHwnd()));
}

namespace {
// A hook is a plain function without a context argument, so its target window has to be a global.
HWND g_snapTarget = 0;
// Takes the arrow keys while the left Windows key is held. VK_LEFT to VK_DOWN are consecutive, in
// the order left, up, right, down, so one range check covers the four. Returning 1 swallows the
// key; anything else has to go on to CallNextHookEx.
LRESULT SnapHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
  if (code == HC_ACTION && wParam == WM_KEYDOWN && GetKeyState(VK_LWIN) < 0 && key->vkCode >= VK_LEFT &&
      key->vkCode <= VK_DOWN) {
    ::SendMessage(g_snapTarget, WM_USER + 1058, key->vkCode, 0);
    return 1;
  }
  return CallNextHookEx(0, code, wParam, lParam);
}
}  // namespace

TEST_F(WindowInput, KeyboardHookSeesKeysFirstAndCanSwallowThem) {
  g_snapTarget = wnd.GetSafeHwnd();
  const HHOOK hook = SetWindowsHookEx(WH_KEYBOARD_LL, &SnapHook, nullptr, 0);
  ASSERT_NE(hook, 0u);
  LASTINPUTINFO before;
  ASSERT_TRUE(GetLastInputInfo(&before));

  // The Windows key must be pressed first and be in the key state by the next event, as the hook
  // reads it with GetKeyState when the arrow arrives.
  SendKey(widget, QEvent::KeyPress, Qt::Key_Meta, Qt::MetaModifier, QString());
  SendKey(widget, QEvent::KeyPress, Qt::Key_Up, Qt::MetaModifier, QString());
  EXPECT_EQ(wnd.Of(WM_USER + 1058).size(), 1u);
  EXPECT_EQ(wnd.Of(WM_USER + 1058)[0].wParam, VK_UP);
  for (const auto& k : wnd.Of(WM_KEYDOWN)) EXPECT_NE(k.wParam, VK_UP);  // swallowed
  // Releases the Windows key, so that the later press of Up is a plain one.
  SendKey(widget, QEvent::KeyRelease, Qt::Key_Meta, Qt::NoModifier, QString());

  ASSERT_TRUE(UnhookWindowsHookEx(hook));
  // A handle is good for one removal; the second call must report failure.
  EXPECT_FALSE(UnhookWindowsHookEx(hook));
  SendKey(widget, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString());
  EXPECT_EQ(wnd.Of(WM_KEYDOWN).back().wParam, VK_UP);

  LASTINPUTINFO after;
  ASSERT_TRUE(GetLastInputInfo(&after));
  // Not strictly greater: the times are in milliseconds, and the keys between the two readings may
  // fall into the same one.
  EXPECT_GE(after.dwTime, before.dwTime);
}

TEST_F(WindowInput, StylesBecomeWindowFlagsOpacityAndShape) {
  RecordingWnd tool;
  // Each style has its own visible effect: the tool window type, staying on top, and the right to
  // set an opacity. WS_POPUP without a caption must give a frameless window.
  ASSERT_TRUE(tool.CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED, QStringLiteral("QvTool"), QString(), WS_POPUP,
                            CRect(0, 0, 50, 40), nullptr, 0));
  const Qt::WindowFlags flags = tool.GetWidget()->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  ASSERT_TRUE(tool.SetLayeredWindowAttributes(0, 128, LWA_ALPHA));
  // 128 of 255 is about 0.502; the tolerance leaves room for rounding in the stored opacity.
  EXPECT_NEAR(tool.GetWidget()->windowOpacity(), 128 / 255.0, 0.01);
  // The first argument names the styles to remove, the second those to add.
  tool.ModifyStyleEx(WS_EX_TOPMOST, 0);
  EXPECT_FALSE(tool.GetWidget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

  tool.SetWindowRgn(QRegion(0, 0, 20, 20, QRegion::Ellipse), TRUE);
  EXPECT_FALSE(tool.GetWidget()->mask().isEmpty());
  EXPECT_FALSE(tool.GetWidget()->mask().contains(QPoint(0, 0)));  // outside the ellipse
  // An empty region takes the shape away again, which Qt shows as an empty mask, and does not hide
  // the whole window.
  tool.SetWindowRgn(QRegion(), TRUE);
  EXPECT_TRUE(tool.GetWidget()->mask().isEmpty());

  RecordingWnd normal;
  ASSERT_TRUE(normal.CreateEx(0, QStringLiteral("QvNormal"), QString(), WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 40), nullptr, 0));
  EXPECT_FALSE(normal.GetWidget()->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_FALSE(normal.SetLayeredWindowAttributes(0, 10, LWA_ALPHA));  // not layered
}

TEST_F(WindowInput, CursorComesFromTheClassUnlessTheMouseHandlerSetsOne) {
  WNDCLASS wc;
  wc.lpszClassName = QStringLiteral("QvHandCursor");
  // The cursor belongs to the class, so it has to be set before the class is registered and the
  // window created.
  wc.hCursor = LoadCursor(nullptr, IDC_HAND);
  ASSERT_TRUE(RegisterWindowClass(wc));
  RecordingWnd hand;
  ASSERT_TRUE(hand.CreatePopup(QStringLiteral("QvHandCursor")));
  hand.ShowWindow(SW_SHOW);
  // The cursor is chosen on a mouse move, so one is sent before the shape is read.
  SendMouse(hand.GetWidget(), QEvent::MouseMove, {3, 3}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(hand.GetWidget()->cursor().shape(), Qt::PointingHandCursor);

  // As the frames do over their edges: the move handler picks a sizing cursor.
  hand.onMessage = [](UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_MOUSEMOVE) SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
    // False lets the default handling run after SetCursor; the class's hand cursor must not
    // replace the sizing one there.
    return false;
  };
  SendMouse(hand.GetWidget(), QEvent::MouseMove, {4, 4}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(hand.GetWidget()->cursor().shape(), Qt::SizeHorCursor);
  // An id that names no system cursor gives 0 and not some default cursor.
  EXPECT_EQ(LoadCursor(nullptr, 99999), 0u);
}

TEST_F(WindowInput, CaptureIsKeptUntilReleased) {
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  wnd.SetCapture();
  EXPECT_EQ(CWnd::GetCapture(), &wnd);
  // The CWnd form gives the object, the free function the handle; both must name the same window.
  EXPECT_EQ(GetCapture(), wnd.GetSafeHwnd());
  ASSERT_TRUE(ReleaseCapture());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // One message for the whole round: taking the capture from nobody reports nothing, releasing it
  // reports once.
  EXPECT_EQ(wnd.Of(WM_CAPTURECHANGED).size(), 1u);
}

TEST_F(WindowInput, FocusMessagesNameTheOtherWindow) {
  RecordingWnd first, second;
  ASSERT_TRUE(first.Create(QStringLiteral("QvFocusA"), QString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &wnd, 1));
  ASSERT_TRUE(second.Create(QStringLiteral("QvFocusB"), QString(), WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &wnd, 2));
  wnd.SetForegroundWindow();
  // A widget in an inactive window gets no focus events, so the top window is made active before a
  // child asks for the focus.
  QApplication::setActiveWindow(widget);
  first.SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return !first.Of(WM_SETFOCUS).empty(); }));
  EXPECT_EQ(CWnd::GetFocus(), &first);
  second.SetFocus();
  // Focus changes may arrive through the event loop, hence the wait. Once the first window has
  // lost the focus, the second must have been told exactly once.
  ASSERT_TRUE(WaitUntil([&] { return !first.Of(WM_KILLFOCUS).empty(); }));
  // The wParam of WM_KILLFOCUS is the window that receives the focus.
  EXPECT_EQ(first.Of(WM_KILLFOCUS)[0].wParam, second.GetSafeHwnd());
  EXPECT_EQ(second.Of(WM_SETFOCUS).size(), 1u);
}

namespace {
// Keeps the area of each paint in order, so the test can tell both how often and where the window
// was painted.
class AreaRecordingWnd : public CWnd {
 public:
  std::vector<CRect> painted;

 protected:
  void OnPaint() { painted.push_back(GetPaintRect()); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(AreaRecordingWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()
}  // namespace

TEST_F(WindowInput, UpdateWindowPaintsOnlyWhatWasInvalidated) {
  AreaRecordingWnd area;
  ASSERT_TRUE(area.CreateEx(0, QStringLiteral("QvArea"), QString(), WS_POPUP, CRect(0, 0, 100, 40), nullptr, 0));
  area.ShowWindow(SW_SHOW);
  // Lets the paints caused by showing the window run out; one that came later would be counted as
  // the work of UpdateWindow.
  wndtest::Spin(10);
  area.painted.clear();
  area.UpdateWindow();  // nothing invalid: no paint
  EXPECT_TRUE(area.painted.empty());
  const CRect part(0, 0, 10, 10);
  area.InvalidateRect(&part);
  area.UpdateWindow();
  // The paint must have happened inside UpdateWindow, since no event loop runs between the call
  // and this check. It must cover the invalidated 10 by 10 part, not the whole 100 by 40 window.
  ASSERT_EQ(area.painted.size(), 1u);
  EXPECT_EQ(area.painted[0], part);
  area.UpdateWindow();  // painted already
  EXPECT_EQ(area.painted.size(), 1u);
}

// A pop-up another window's code shows and hides (a list's busy indicator in the main
// window) never keeps the keyboard: whether its activation arrives after it is hidden
// again or while it shows, the window that was active before is active again once it
// is gone.
TEST_F(WindowInput, AHiddenPopUpHandsTheActivationBack) {
  RecordingWnd owner;
  ASSERT_TRUE(owner.CreatePopup(QStringLiteral("QvBusyOwnerWnd"), 100, 100));
  // Shown without taking the activation, so the owner is not the window that was active before.
  // The activation must go back to the fixture's window and not to the pop-up's owner.
  owner.ShowWindow(SW_SHOWNOACTIVATE);
  RecordingWnd busy;
  ASSERT_TRUE(busy.CreateEx(WS_EX_TOOLWINDOW, QStringLiteral("QvBusyWnd"), QStringLiteral("busy"), WS_POPUP,
                            CRect(20, 20, 60, 60), &owner, 0));
  wnd.SetForegroundWindow();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == widget; }));
  // With true, the pop-up is hidden after it became active. With false, it is hidden straight
  // after being shown, so its activation may still be on the way.
  for (const bool waitForItsActivation : {true, false}) {
    SCOPED_TRACE(waitForItsActivation ? "hidden while active" : "hidden before its activation");
    busy.ShowWindow(SW_SHOW);
    if (waitForItsActivation) {
      ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == busy.GetWidget(); }));
    }
    busy.ShowWindow(SW_HIDE);
    EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == widget; }));
  }
}

// A window Escape closes (a chat window) hands the keyboard back to the window that
// had it before (the main window, which Escape hides), and the Escape key, held on
// while the closed window goes, never reaches that window: its repeats belong to the
// window that took its press, and so do those of a press another program took (the
// other client's window Escape closed). The window system gives the repeats as presses,
// or each as a release and a press of one time, marked as a repeat or not (when the
// press came too late to be seen with the release); none ends the hold. A fresh press
// does reach the window.
TEST_F(WindowInput, AKeyHeldWhileItsWindowClosesNeverReachesTheNextWindow) {
  // How a held key's repeats are sent: as presses alone, as release and press pairs marked as
  // repeats, or as pairs without that mark, which just their common timestamp gives away.
  enum class Repeats { kPresses, kMarkedPairs, kUnmarkedPairs };
  const struct Case {
    const char* name;
    // When false, no press is sent at all: the first thing this program sees of the key is a
    // repeat.
    bool pressedHere;
    Repeats repeats;
  } cases[] = {
      {"pressed in a window here, repeats as presses", true, Repeats::kPresses},
      {"pressed in a window here, repeats as marked pairs", true, Repeats::kMarkedPairs},
      {"pressed in a window here, repeats as unmarked pairs", true, Repeats::kUnmarkedPairs},
      {"pressed in another program's window, marked pairs", false, Repeats::kMarkedPairs},
      {"pressed in another program's window, unmarked pairs", false, Repeats::kUnmarkedPairs},
  };
  // Runs on through the cases and goes up for each new key event or pair. In the first case the
  // press is 1001, the repeats 1002 and 1003, the real release 1004 and the new press 1005.
  quint64 time = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the key of the case before, so that no hold carries over.
    qv::ResetKeyStates();
    wnd.SetForegroundWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == widget; }));
    if (c.pressedHere) {
      RecordingWnd chat;
      ASSERT_TRUE(chat.CreatePopup(QStringLiteral("QvEscapeChatWnd"), 100, 100));
      chat.onMessage = [&chat](UINT message, WPARAM wParam, LPARAM, LRESULT*) {
        // Posted, not sent, so the window closes after its key-down has been handled and not in
        // the middle of it.
        if (message == WM_KEYDOWN && wParam == VK_ESCAPE) chat.PostMessage(WM_CLOSE);
        return false;
      };
      chat.ShowWindow(SW_SHOW);
      chat.SetForegroundWindow();
      ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == chat.GetWidget(); }));
      SendKey(chat.GetWidget(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 0, 0, false,
              ++time);
      // The handle turns 0 when the window is destroyed, which happens once the posted WM_CLOSE is
      // processed.
      ASSERT_TRUE(WaitUntil([&] { return chat.GetSafeHwnd() == 0; })) << "Escape closes the chat window";
      EXPECT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == widget; })) << "the keyboard goes back";
    }
    wnd.Clear();
    // The window system gives the held key's repeats to the window that has the keyboard now.
    for (int repeat = 0; repeat < 2; ++repeat) {
      const bool marked = c.repeats != Repeats::kUnmarkedPairs;
      // Raised once for each repeat, so the release and the press below carry the same time. That
      // is what tells an unmarked pair from a real release followed by a new press.
      ++time;
      if (c.repeats != Repeats::kPresses)
        SendKey(widget, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), 0, 0, marked, time);
      SendKey(widget, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 0, 0, marked, time);
    }
    EXPECT_TRUE(wnd.Of(WM_KEYDOWN).empty());
    EXPECT_TRUE(wnd.Of(WM_CHAR).empty());
    // An unmarked release looks like a real one until the press of the same time follows, so a
    // key-up is not ruled out for those cases. Key-downs and characters are ruled out for all of
    // them.
    if (c.repeats != Repeats::kUnmarkedPairs) {
      EXPECT_TRUE(wnd.Of(WM_KEYUP).empty());
    }
    // The real release: unmarked, and at a time that no press shares. It ends the hold, so the
    // press after it, with a later time, counts as new.
    SendKey(widget, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), 0, 0, false, ++time);
    SendKey(widget, QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 0, 0, false, ++time);
    ASSERT_EQ(wnd.Of(WM_KEYDOWN).size(), 1u) << "a new press is the main window's";
    EXPECT_EQ(wnd.Of(WM_KEYDOWN)[0].wParam, VK_ESCAPE);
    // Lets go of the key again, so the case ends with nothing held.
    SendKey(widget, QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, QString(), 0, 0, false, ++time);
  }
}
