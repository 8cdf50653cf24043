// Alert and confirm boxes of both generations as real skinned frames, offscreen, with
// the generated skin and the fixed-metrics font: one box per text and owner, sizes,
// placement, keys, answers (sent and posted, also after the box or its receiver is
// gone), the modal state of the owner, speech, pixels, and the toast gate.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <optional>

#include "alerts/alert_window.h"
#include "alerts/alert_window2.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/screen_reader.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/toast_notification.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_test_util.h"
#include "support/fixed_font.h"
#include "support/geometry_printers.h"
#include "ui/skin/modal_state_messages.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skin/style_mgr.h"
#include "ui/skinned_test.h"

namespace {

// One UM_PEER_ANSWER as it arrived: its wParam and a copy of the reply list, which outlives the
// list that came with the message.
struct Answer {
  WPARAM value;
  CStringArray replies;
};

// The owner and answer window: it deletes the reply list of every UM_PEER_ANSWER and
// keeps the order of the messages it gets.
class AnswerWnd : public wndtest::RecordingWnd {
 public:
  explicit AnswerWnd(const CRect& rect = CRect(10, 10, 210, 110)) {
    CreateEx(0, QStringLiteral("QvAnswerWnd"), QStringLiteral("test"), WS_POPUP, rect, nullptr, 0);
    ShowWindow(SW_SHOW);
    // Returning true ends a message here, false lets it take its normal course. A test may put its
    // own handler in place of this one, and then has to free the reply list itself.
    onMessage = [this](UINT m, WPARAM w, LPARAM l, LRESULT*) {
      if (m == UM_PEER_ANSWER) {
        // TakePosted turns the LPARAM back into the list it carries, and the unique_ptr frees that
        // list at the end of this block, so the copy has to be made here.
        std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(l);
        answers.push_back({w, *replies});
        return true;
      }
      if (m == UM_SHOW_TOAST) {
        // The wParam is a raw pointer to the record. The vector takes ownership of it, so clearing
        // toasts frees the records.
        toasts.emplace_back(reinterpret_cast<NOTICE_RECORD*>(w));
        return true;
      }
      if (m == WM_CLOSE && keepOnClose) return true;
      return false;
    };
  }
  ~AnswerWnd() override {
    // The handle is tested because a test may have closed or destroyed the window already.
    if (m_hWnd != 0) DestroyWindow();
  }
  // Where the first of these messages came among the modal and closing ones, -1: never.
  int IndexOf(UINT message) const {
    // With an order of enter, leave, closed the three messages give 0, 1 and 2, so comparing two
    // results compares their arrival. Only the first arrival counts, which is why a window used
    // for several boxes needs ClearOrder between them.
    int i = 0;
    for (const UINT m : order_) {
      if (m == message) return i;
      ++i;
    }
    return -1;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Noted before the base class handles the message, so nothing done there can keep an entry out
    // of the order.
    if (message == UM_ENTER_MODAL_STATE || message == UM_LEAVE_MODAL_STATE || message == UM_ALERT_CLOSED)
      order_.push_back(message);
    return wndtest::RecordingWnd::WindowProc(message, wParam, lParam);
  }
  void ClearOrder() { order_.clear(); }
  std::vector<Answer> answers;
  std::vector<std::unique_ptr<NOTICE_RECORD>> toasts;
  bool keepOnClose = false;

 private:
  std::vector<UINT> order_;
};

// Fixture for both generations of boxes. The styles, the window factory and the messenger manager
// are singletons that outlive a test, so SetUp and TearDown bring them back to known values, while
// the two owner windows are made anew for each test.
class AlertBoxTest : public qvtest::SkinnedUiTest {
 protected:
  // Loaded once for the whole suite, because the expected sizes and pixel positions are worked out
  // from this font's metrics.
  static void SetUpTestSuite() { ASSERT_TRUE(qvtest::LoadFixedFont()); }
  void SetUp() override {
    // The face is set before the styles are loaded and before the first box opens, so whatever
    // reads the default face from here on gets the fixed font.
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    GETSINGLE(CStyleMgr).LoadStyles();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    spoken_.clear();
    // The lambda holds a pointer to this fixture, so TearDown has to replace the service before
    // spoken_ is gone.
    qv::SetSpeechService([this](const CString& text) { spoken_ << text; });
  }
  void TearDown() override {
    // Boxes a test left open go first, while owner_ and otherOwner_ still exist; both are members
    // and outlive TearDown.
    for (IOpenFrame* frame : OpenFrameWindows()) ::DestroyWindow(frame->GetFrameHwnd());
    qv::SetSpeechService({});
    // The handle a test set belongs to a window that lives no longer than the test, so it must not
    // stay in the manager.
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    GETSINGLE(CMessengerMgr).SetNotificationsReady(false);
    GETSINGLE(CMessengerMgr).SetLockMode(false);
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::Alert, 1);
    SetSite11Edition(false);
    *Style() = drawStyleAlert();
    // KeysByKindAndGeneration turns this setting to "N" for one case. It is written before the
    // base class is torn down, because folders_ is inherited.
    folders_.Installed("Client.ini", "CLIENT", "USE_ESCAPE", "Y");
    qvtest::SkinnedUiTest::TearDown();
  }
  // Gives the shared style itself, not a copy: a change made through the pointer, such as backMode
  // = 1, has to come before the box that should show it is opened. TearDown overwrites the whole
  // style with a fresh one.
  static drawStyleAlert* Style() { return GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleAlert>("ALERT"); }
  static void Generation(int generation) { GETSINGLE(CUWindowFactory).SetVariant(WindowKind::Alert, generation); }
  // Leads from the window handle ShowConfirmBox returns back to the box object. The result is null
  // for a handle that is not among the open frames and for a frame of another kind; a further
  // dynamic_cast of null stays null, so callers need just one check after their own cast.
  static CAlertWindowInterface* Box(HWND hwnd) {
    for (IOpenFrame* frame : OpenFrameWindows()) {
      if (frame->GetFrameHwnd() == hwnd) return dynamic_cast<CAlertWindowInterface*>(frame);
    }
    return nullptr;
  }
  static CRect RectOf(HWND hwnd) {
    CRect rect;
    ::GetWindowRect(hwnd, &rect);
    return rect;
  }
  // Sends the command of a clicked button without any mouse input. SendMessage returns after the
  // box has handled it, so the box may already be destroyed by then and must be looked up by its
  // handle again.
  static void Click(HWND box, int buttonId) {
    ::SendMessage(box, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(buttonId), BN_CLICKED), 0);
  }
  // A real key on the box's view: press, character, release.
  static void Press(CWnd& target, Qt::Key key, const QString& text = QString()) {
    // The QPointer turns null when the widget is deleted. Return, Space or Escape can close the
    // box on the press, and the release must then not be sent.
    const QPointer<QWidget> widget = target.GetWidget();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      if (widget.isNull()) return;
      QKeyEvent event(type, key, Qt::NoModifier, text);
      QApplication::sendEvent(widget, &event);
    }
  }
  // A real click at a view point (press and release).
  static void ClickAt(CWnd& target, CPoint point) {
    const QPointer<QWidget> widget = target.GetWidget();
    skintest::SendMouse(widget, QEvent::MouseButtonPress, QPoint(point.x, point.y), Qt::LeftButton, Qt::LeftButton);
    // The press alone may have removed the widget, so it is checked again before the release.
    if (!widget.isNull())
      skintest::SendMouse(widget, QEvent::MouseButtonRelease, QPoint(point.x, point.y), Qt::LeftButton, Qt::NoButton);
  }
  // Hits the middle of a button that is a window of its own. A client rectangle starts at 0, 0, so
  // a button of 100 by 30 is clicked at 50, 15 in its own coordinates.
  static void ClickButton(CWnd& button) {
    CRect client;
    button.GetClientRect(&client);
    ClickAt(button, client.CenterPoint());
  }
  // Opens a confirm box with the default captions, no title and a fixed reply list. With the
  // default options an answer is sent, and closing a first-generation box answers too; an answer
  // handle of 0 leaves nobody to answer.
  static HWND Confirm(const CString& text, HWND owner, HWND answer, int closeAnswers = 1, int post = 1) {
    return ShowConfirmBox(text, owner, {"ROOM_A", "kim"}, answer, {}, {}, {}, RGB(255, 255, 255), 1,
                          RGB(255, 255, 255), closeAnswers, post);
  }

  CStringArray spoken_;
  // Its middle lies at 400, 300, away from the corner, so a box placed over it can be told from
  // one placed elsewhere.
  AnswerWnd owner_{CRect(100, 100, 700, 500)};
  AnswerWnd otherOwner_;
};

TEST_F(AlertBoxTest, OneBoxPerTextAndOwnerInBothGenerations) {
  for (int generation : {1, 2}) {
    Generation(generation);
    // The generation is part of the text because the box on otherOwner_ stays open after the first
    // round; with the same text the second round would get that box back.
    const CString text = QStringLiteral(u"파일을 열 수 없습니다. %1").arg(generation);
    IOpenFrame* first = ShowAlertBox(text, owner_.m_hWnd);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWindowKind(), WINDOW_KIND_ALERT);
    EXPECT_EQ(first->GetWindowKeys(), AlertBoxKeys(text, owner_.m_hWnd));
    EXPECT_TRUE(IsWindowVisible(first->GetFrameHwnd()));
    EXPECT_EQ(CWnd::FromHandle(first->GetFrameHwnd())->GetWindowText(), QStringLiteral("Quorvex7"));
    EXPECT_EQ(CWnd::FromHandle(first->GetFrameHwnd())->GetOwner(), &owner_);
    EXPECT_EQ(dynamic_cast<CAlertWindow*>(first) != nullptr, generation == 1);
    EXPECT_EQ(dynamic_cast<CAlertWindow2*>(first) != nullptr, generation == 2);
    ::ShowWindow(first->GetFrameHwnd(), SW_MINIMIZE);

    EXPECT_EQ(ShowAlertBox(text, owner_.m_hWnd), first);
    EXPECT_FALSE(IsIconic(first->GetFrameHwnd()));  // the open one is restored
    // Text and owner decide, not the kind: the confirm call gets the open alert back. The answer
    // window passed here is not taken over either, as the empty answers after the click show.
    EXPECT_EQ(ShowConfirmBox(text, owner_.m_hWnd, {}, owner_.m_hWnd, {}, {}), first->GetFrameHwnd());
    IOpenFrame* second = ShowAlertBox(text, otherOwner_.m_hWnd);
    EXPECT_NE(second, first);

    Click(first->GetFrameHwnd(), IDOK);  // the alert goes; a new call opens a new one
    EXPECT_EQ(FindAlertBox(text, owner_.m_hWnd), nullptr);
    EXPECT_TRUE(owner_.answers.empty());  // an alert answers nobody
    const HWND titled = ShowConfirmBox("titled", owner_.m_hWnd, {}, 0, {}, {}, QStringLiteral(u"원격요청"));
    EXPECT_EQ(CWnd::FromHandle(titled)->GetWindowText(), QStringLiteral(u"원격요청"));
  }
}

// Empty caption arguments ask for the defaults. The first generation gives its captions as one
// list, the second keeps them in button objects, so the two halves of the test read them
// differently.
TEST_F(AlertBoxTest, CaptionsDefaultToOkAndCancel) {
  const HWND box = ShowConfirmBox(QStringLiteral(u"삭제하시겠습니까?"), owner_.m_hWnd, {}, owner_.m_hWnd, {}, {});
  auto* first = dynamic_cast<CAlertWindow*>(Box(box));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->View().Captions(), (CStringArray{QStringLiteral(u"확인"), QStringLiteral(u"취소")}));
  Style()->backMode = 1;  // a style with a close button adds its caption
  const HWND named = ShowConfirmBox(QStringLiteral(u"나가시겠습니까?"), owner_.m_hWnd, {}, owner_.m_hWnd,
                                    QStringLiteral(u"예"), QStringLiteral(u"아니오"));
  auto* namedBox = dynamic_cast<CAlertWindow*>(Box(named));
  ASSERT_NE(namedBox, nullptr);
  EXPECT_EQ(namedBox->View().Captions(),
            (CStringArray{QStringLiteral(u"예"), QStringLiteral(u"아니오"), QStringLiteral(u"닫기")}));

  Generation(2);
  auto* second = dynamic_cast<CAlertWindow2*>(Box(ShowConfirmBox("second", owner_.m_hWnd, {}, 0, {}, {})));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->View().OkButton().GetText(), QStringLiteral(u"확인"));
  EXPECT_EQ(second->View().CancelButton().GetText(), QStringLiteral(u"취소"));
  EXPECT_EQ(second->View().OkButton().ImagePath(), GetSkinImagePath("pop_btn_blue.png"));
  EXPECT_EQ(second->View().CancelButton().ImagePath(), GetSkinImagePath("pop_btn_gray.png"));
  EXPECT_EQ(second->View().CloseButton2().ImagePath(), GetSkinImagePath("pop_btn_close.png"));
}

// The fixed font at the boxes' height 16 (the cell): through GDI an em of 12.8
// pixels, Latin letters 6.4 wide, Hangul syllables 12.8, lines 16 high; GDI+ draws the
// same font a fifth larger, at an em of 15 whole pixels (letters 7.5, lines 18.75), and
// a first-generation box that draws through GDI+ (USE_DCDRAW not "Y") is measured so.
TEST(AlertTextLinesTest, EverySpellingOfABreakEndsOneLine) {
  // "\r\n" and "\n\r" each count as one break, while the same character twice counts as two, so
  // "a\r\n\r\nb" gives an empty line in the middle. A break at the end adds no line, but one at
  // the start leaves an empty first line.
  const struct {
    const char16_t* text;
    CStringArray lines;
  } cases[] = {
      {u"a\r\nb", {"a", "b"}},        {u"a\n\rb", {"a", "b"}},     {u"a\nb", {"a", "b"}},
      {u"a\rb", {"a", "b"}},          {u"a\n\nb", {"a", "", "b"}}, {u"a\r\n\r\nb", {"a", "", "b"}},
      {u"a\n", {"a"}},                {u"", {}},                   {u"\nb", {"", "b"}},
      {u"입력 가능합니다. \n\r다시 입력해 주세요.", {QStringLiteral(u"입력 가능합니다. "), QStringLiteral(u"다시 입력해 주세요.")}},
  };
  for (const auto& c : cases) EXPECT_EQ(CAlertWindowInterface::TextLines(QString::fromUtf16(c.text)), c.lines);
}

TEST_F(AlertBoxTest, SizesOfBothGenerations) {
  // First-generation sizes are the text's size rounded up, plus 100 each way. Through GDI "abcd"
  // is 4 x 6.4 = 25.6, so 26 wide, and 16 high; through GDI+ it is 4 x 7.5 = 30 wide and 18.75, so
  // 19, high. Three GDI+ lines are 56.25 high, which gives 57.
  struct Case {
    int generation;
    bool gdi;
    const char16_t* text;
    const char16_t* title;
    int layout;
    CSize size;
  };
  // In the second generation short texts stay at a width of 300. The 273 is 21 syllables at 13
  // pixels, and with 40 added the box grows to 313. In layout 2 only the part after the tab
  // counts: 18 syllables give 234 + 100 = 334 by 16 + 50 + 100 = 166, and a second line adds 16.
  const Case cases[] = {
      {1, true, u"abcd", u"", 1, CSize(26 + 100, 16 + 100)},
      {1, false, u"abcd", u"", 1, CSize(30 + 100, 19 + 100)},
      {1, true, u"abcd\r\nabcdefgh\nab", u"", 1, CSize(52 + 100, 48 + 100)},  // no "\r" is measured
      {1, false, u"abcd\r\nabcdefgh\nab", u"", 1, CSize(60 + 100, 57 + 100)},
      {1, true, u"abcd\nab\n", u"", 1, CSize(26 + 100, 32 + 100)},  // no line after the last "\n"
      {1, true, u"abcd\n\rabcdefgh\rab", u"", 1, CSize(52 + 100, 48 + 100)},  // "\n\r" and a lone "\r" break too
      {2, false, u"abcd", u"", 0, CSize(300, 131)},
      {2, false, u"abcd", u"제목", 0, CSize(300, 131)},
      {2, false, u"짧은 글", u"", 1, CSize(300, 131)},
      {2, false, u"abcd\nab", u"제목", 1, CSize(300, 32 + 7 + 131)},
      {2, false, u"가나다라마바사아자차카타파하가나다라마바사", u"", 1, CSize(273 + 40, 131)},
      {2, false, u"머리말\t첫 줄\n둘째 줄", u"", 2, CSize(300, 32 + 50 + 100)},
      {2, false, u"머리말\t가나다라마바사아자차카타파하가나다라", u"", 2, CSize(234 + 100, 16 + 50 + 100)},
  };
  // Each box has to be destroyed before the next one opens: several cases share the text "abcd"
  // and the owner, and a box still open would be handed back at its old size.
  for (const Case& c : cases) {
    Generation(c.generation);
    folders_.Installed("Client.ini", "CLIENT", "USE_DCDRAW", c.gdi ? "Y" : "N");
    const CString text = QString::fromUtf16(c.text);
    const HWND box = ShowConfirmBox(text, owner_.m_hWnd, {}, 0, {}, {}, QString::fromUtf16(c.title), RGB(1, 2, 3),
                                    c.layout);
    ASSERT_NE(box, 0u);
    const CRect rect = RectOf(box);
    EXPECT_EQ(rect.Size(), c.size) << text.toStdString() << " generation " << c.generation;
    ::DestroyWindow(box);
  }
  // The fixture's TearDown resets USE_ESCAPE but not this setting, so the test leaves it at "N"
  // itself.
  folders_.Installed("Client.ini", "CLIENT", "USE_DCDRAW", "N");
}

TEST_F(AlertBoxTest, PlacedOverTheOwnerOrInTheScreenWhileTheMainWindowIsMinimised) {
  AnswerWnd mainWindow(CRect(50, 50, 450, 350));
  GETSINGLE(CMessengerMgr).SetMainWnd(mainWindow.m_hWnd);
  const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  for (int generation : {1, 2}) {
    Generation(generation);
    const HWND over = ShowConfirmBox(QStringLiteral("over %1").arg(generation), owner_.m_hWnd, {}, 0, {}, {});
    const CPoint overMiddle = RectOf(over).CenterPoint();
    // One pixel of difference is allowed because the middle of an odd width or height falls on
    // half a pixel and is cut to a whole one.
    EXPECT_LE(std::abs(overMiddle.x - RectOf(owner_.m_hWnd).CenterPoint().x), 1);
    EXPECT_LE(std::abs(overMiddle.y - RectOf(owner_.m_hWnd).CenterPoint().y), 1);
    ::DestroyWindow(over);

    ::ShowWindow(mainWindow.m_hWnd, SW_MINIMIZE);
    // The owner passed in is the same visible window as before, yet the box must land in the
    // middle of the screen: here the state of the main window decides, not that of the owner.
    const HWND centred = ShowConfirmBox(QStringLiteral("centred %1").arg(generation), owner_.m_hWnd, {}, 0, {}, {});
    const CPoint middle = RectOf(centred).CenterPoint();
    EXPECT_LE(std::abs(middle.x - screen.CenterPoint().x), 1);
    EXPECT_LE(std::abs(middle.y - screen.CenterPoint().y), 1);
    ::DestroyWindow(centred);
    ::ShowWindow(mainWindow.m_hWnd, SW_RESTORE);

    ::ShowWindow(mainWindow.m_hWnd, SW_HIDE);
    ShowAlertBox(QStringLiteral("hidden %1").arg(generation), mainWindow.m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(mainWindow.m_hWnd)) << "a hidden main window is shown first";
  }
}

// Keys on the box's view as a user presses them.
TEST_F(AlertBoxTest, KeysByKindAndGeneration) {
  // One row plays its keys on a fresh box until they run out or the box is gone. The focus column
  // is compared just for boxes that stay; in the other rows it only tells where the focus was when
  // the box closed.
  struct Case {
    int generation;
    int kind;
    bool escapeCloses;
    std::vector<std::pair<Qt::Key, const char*>> keys;
    std::optional<WPARAM> answer;  // none: no answer
    bool stays;
    int focus;  // after the keys: the focused caption (1) or button (2)
  };
  // In the first generation Tab moves the focus and wraps, so two presses go 0, 1, 0, and the
  // arrows do nothing; in the second the arrows move it, while Tab and Escape do nothing. Return
  // and Space act on the focused button: 1 from the first, 0 from the other. Escape answers 0 in
  // the first generation unless USE_ESCAPE is "N".
  const Case cases[] = {
      {1, ALERT_KIND_CONFIRM, true, {{Qt::Key_Return, "\r"}}, 1, false, 0},
      {1, ALERT_KIND_CONFIRM, true, {{Qt::Key_Space, " "}}, 1, false, 0},
      {1, ALERT_KIND_CONFIRM, true, {{Qt::Key_Tab, "\t"}}, std::nullopt, true, 1},
      {1, ALERT_KIND_CONFIRM, true, {{Qt::Key_Tab, "\t"}, {Qt::Key_Tab, "\t"}}, std::nullopt, true, 0},
      {1, ALERT_KIND_CONFIRM, true, {{Qt::Key_Tab, "\t"}, {Qt::Key_Return, "\r"}}, 0, false, 1},
      {1, ALERT_KIND_CONFIRM, true, {{Qt::Key_Tab, "\t"}, {Qt::Key_Space, " "}}, 0, false, 1},
      {1, ALERT_KIND_CONFIRM, true, {{Qt::Key_Escape, "\x1b"}}, 0, false, 1},
      {1, ALERT_KIND_CONFIRM, false, {{Qt::Key_Escape, "\x1b"}}, std::nullopt, true, 0},
      {1, ALERT_KIND_CONFIRM, true, {{Qt::Key_Left, ""}, {Qt::Key_Right, ""}}, std::nullopt, true, 0},
      {1, ALERT_KIND_ALERT, true, {{Qt::Key_Tab, "\t"}}, std::nullopt, true, 0},
      {1, ALERT_KIND_ALERT, true, {{Qt::Key_Escape, "\x1b"}}, 0, false, 0},
      {2, ALERT_KIND_CONFIRM, true, {{Qt::Key_Return, "\r"}}, 1, false, 0},
      {2, ALERT_KIND_CONFIRM, true, {{Qt::Key_Right, ""}}, std::nullopt, true, 1},
      {2, ALERT_KIND_CONFIRM, true, {{Qt::Key_Right, ""}, {Qt::Key_Left, ""}}, std::nullopt, true, 0},
      {2, ALERT_KIND_CONFIRM, true, {{Qt::Key_Left, ""}, {Qt::Key_Space, " "}}, 0, false, 1},
      {2, ALERT_KIND_CONFIRM, true, {{Qt::Key_Right, ""}, {Qt::Key_Return, "\r"}}, 0, false, 1},
      {2, ALERT_KIND_CONFIRM, true, {{Qt::Key_Escape, "\x1b"}}, std::nullopt, true, 0},
      {2, ALERT_KIND_CONFIRM, true, {{Qt::Key_Tab, "\t"}}, std::nullopt, true, 0},
      {2, ALERT_KIND_ALERT, true, {{Qt::Key_Right, ""}}, std::nullopt, true, 0},
      {2, ALERT_KIND_ALERT, true, {{Qt::Key_Space, " "}}, 1, false, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    Generation(c.generation);
    folders_.Installed("Client.ini", "CLIENT", "USE_ESCAPE", c.escapeCloses ? "Y" : "N");
    // The cache is emptied after the setting is written, so that this case reads its own value and
    // not the one of the case before.
    ClearIniValueCache();
    owner_.answers.clear();
    const CString text = QStringLiteral("keys %1").arg(++n);
    // An alert answers here too, so that its key's action shows.
    ALERT_WINDOW_PARAM param;
    param.kind = c.kind;
    param.text = text;
    param.owner = owner_.m_hWnd;
    param.answerWindow = owner_.m_hWnd;
    // Built straight from the parameters, because an alert opened through ShowAlertBox answers
    // nobody. The test therefore shows the frame itself.
    IOpenFrame* frame = CreatePlainAlertWindow(param);
    ASSERT_NE(frame, nullptr);
    const HWND box = frame->GetFrameHwnd();
    ::ShowWindow(box, SW_SHOW);
    auto* first = dynamic_cast<CAlertWindow*>(frame);
    auto* second = dynamic_cast<CAlertWindow2*>(frame);
    // Both views are handled as a plain CWnd, so one key loop serves both generations.
    CWnd& view = first != nullptr ? static_cast<CWnd&>(first->View()) : static_cast<CWnd&>(second->View());
    int focus = -1;
    for (const auto& [key, character] : c.keys) {
      Press(view, key, QString::fromLatin1(character));
      // After a key has closed the box, neither first nor second may be used any more, so the loop
      // ends before the focus is read.
      if (!::IsWindow(box)) break;
      focus = first != nullptr ? first->View().FocusIndex() : second->View().FocusedButton();
    }
    const std::string label = text.toStdString();
    EXPECT_EQ(::IsWindow(box) != FALSE, c.stays) << label;
    if (c.stays) {
      EXPECT_EQ(focus, c.focus) << label;
    }
    if (c.answer) {
      // No message loop has run since the keys, so this passes only when the answer arrived while
      // the key was being handled.
      ASSERT_EQ(owner_.answers.size(), 1u) << label;
      EXPECT_EQ(owner_.answers[0].value, *c.answer) << label;
    } else {
      EXPECT_TRUE(owner_.answers.empty()) << label;
    }
    if (::IsWindow(box)) ::DestroyWindow(box);
  }
}

TEST_F(AlertBoxTest, TabReachesTheCloseButtonAndSpeaksTheCaptions) {
  Style()->backMode = 1;
  auto* box = dynamic_cast<CAlertWindow*>(Box(Confirm("tab", owner_.m_hWnd, owner_.m_hWnd, 0)));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->View().HasCloseButton());
  const HWND hwnd = box->GetFrameHwnd();
  // With backMode 1 there are three stops, so two Tabs go from OK over Cancel to Close. Only
  // captions the focus moves to are spoken: OK, focused from the start, is missing from the list,
  // and so is the box's text, which comes later by a delay.
  for (int i = 0; i < 2; ++i) Press(box->View(), Qt::Key_Tab, "\t");
  EXPECT_EQ(box->View().FocusedCaption(), AlertCaption::Close);
  EXPECT_EQ(box->View().CloseState(), 1);  // highlighted while focused
  EXPECT_EQ(spoken_, (CStringArray{QStringLiteral(u"취소"), QStringLiteral(u"닫기")}));
  Press(box->View(), Qt::Key_Return, "\r");
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_TRUE(owner_.answers.empty()) << "the close answers nothing without answerOnClose";
}

// A press and its release must meet the same button; the pointer over a button is the
// hand, and the close button shows its hover and pressed states.
TEST_F(AlertBoxTest, PressAndReleaseMustMeetTheSameButton) {
  Style()->backMode = 1;
  auto* box = dynamic_cast<CAlertWindow*>(Box(Confirm("press", owner_.m_hWnd, owner_.m_hWnd)));
  ASSERT_NE(box, nullptr);
  CAlertView& view = box->View();
  QWidget* widget = view.GetWidget();
  const auto at = [](const CRect& r) { return QPoint(r.CenterPoint().x, r.CenterPoint().y); };
  // Sent as two separate events, not through ClickAt, because the press has to land on OK and the
  // release on Cancel.
  skintest::SendMouse(widget, QEvent::MouseButtonPress, at(view.OkRect()), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(::GetCursor(), LoadCursor(nullptr, IDC_HAND));
  skintest::SendMouse(widget, QEvent::MouseButtonRelease, at(view.CancelRect()), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(::IsWindow(box->GetFrameHwnd())) << "released over another button";
  EXPECT_TRUE(owner_.answers.empty());

  skintest::SendMouse(widget, QEvent::MouseMove, at(view.CloseRect()), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(view.CloseState(), 1);
  skintest::SendMouse(widget, QEvent::MouseButtonPress, at(view.CloseRect()), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(view.CloseState(), 3);
  // The release at 2, 2 lies outside the close button: its state falls from pressed (3) back to 0
  // without passing through hover, and the box stays open.
  skintest::SendMouse(widget, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(view.CloseState(), 0);
  EXPECT_TRUE(::IsWindow(box->GetFrameHwnd()));
}

// One row of the answer table. No answer means the answer window must hear nothing; posted means
// the answer may not be there yet when the action returns and comes with the message loop.
struct AnswerCase {
  const char* action;  // "ok", "cancel", "close", "command ok", "command cancel", "wm_close"
  int generation;
  int closeAnswers;
  int post;
  std::optional<WPARAM> answer;
  bool posted;
};

TEST_F(AlertBoxTest, AnswersByActionOptionAndGeneration) {
  // In the first generation OK gives 1 and Cancel 0 whatever closeAnswers says; that option
  // matters for the close button and WM_CLOSE, which answer 0 with it and nothing without it. The
  // post option applies to each of these ways.
  const AnswerCase cases[] = {
      {"ok", 1, 1, 1, 1, false},
      {"ok", 1, 1, ALERT_POST_ANSWER, 1, true},
      {"cancel", 1, 0, 1, 0, false},
      {"cancel", 1, 0, ALERT_POST_ANSWER, 0, true},
      {"close", 1, 1, 1, 0, false},
      {"close", 1, 0, 1, std::nullopt, false},
      {"command ok", 1, 1, 1, 1, false},
      {"command cancel", 1, 0, ALERT_POST_ANSWER, 0, true},
      {"wm_close", 1, 1, ALERT_POST_ANSWER, 0, true},
      {"wm_close", 1, 0, 1, std::nullopt, false},
      {"ok", 2, 1, ALERT_POST_ANSWER, 1, false},  // the second generation always sends
      {"cancel", 2, 0, 1, 0, false},
      {"close", 2, 0, ALERT_POST_ANSWER, 0, false},  // and answers the close whatever was asked
      {"command ok", 2, 0, 1, 1, false},
      {"command cancel", 2, 0, 1, 0, false},
      {"wm_close", 2, 0, 1, 0, false},
  };
  // The first generation has a close button to click only with this style.
  Style()->backMode = 1;
  int n = 0;
  for (const AnswerCase& c : cases) {
    Generation(c.generation);
    // New windows for each case, so an answer or a focus left by an earlier box cannot be taken
    // for this one's.
    AnswerWnd answerWindow;
    AnswerWnd focusWindow;
    // owner_ serves all the cases, so without this IndexOf would find the messages of an earlier
    // box, and the wait below would end at once.
    owner_.ClearOrder();
    const CString text = QStringLiteral("answer %1").arg(++n);
    const std::string label = text.toStdString() + " " + c.action;
    ALERT_WINDOW_PARAM param;
    param.kind = ALERT_KIND_CONFIRM;
    param.text = text;
    param.replies = {"VIDEOCHAT_REQUEST", "kimms", "leesy"};
    param.owner = owner_.m_hWnd;
    param.answerWindow = answerWindow.m_hWnd;
    param.focusWindow = focusWindow.m_hWnd;
    param.closeAnswersOption = c.closeAnswers;
    param.postOption = c.post;
    IOpenFrame* frame = CreatePlainAlertWindow(param);
    ASSERT_NE(frame, nullptr) << label;
    const HWND box = frame->GetFrameHwnd();
    ::ShowWindow(box, SW_SHOW);
    auto* first = dynamic_cast<CAlertWindow*>(frame);
    auto* second = dynamic_cast<CAlertWindow2*>(frame);
    const CString action = QString::fromLatin1(c.action);
    if (action == "command ok") {
      Click(box, IDOK);
    } else if (action == "command cancel") {
      Click(box, IDCANCEL);
    } else if (action == "wm_close") {
      ::SendMessage(box, WM_CLOSE, 0, 0);
    } else if (first != nullptr) {
      CAlertView& view = first->View();
      const CRect target = action == "ok" ? view.OkRect() : action == "cancel" ? view.CancelRect() : view.CloseRect();
      ClickAt(view, target.CenterPoint());
    } else {
      CAlertView2& view = second->View();
      ClickButton(action == "ok" ? view.OkButton() : action == "cancel" ? view.CancelButton() : view.CloseButton2());
    }
    EXPECT_FALSE(::IsWindow(box)) << label;
    // Checked before the message loop runs. The list must be empty exactly when no answer is due
    // or the answer is posted: a sent "ok" is already in it, a posted one is not.
    EXPECT_EQ(answerWindow.answers.empty(), !c.answer || c.posted) << label << ": sent before the action returns";
    // The wait runs the message loop until the owner has heard of the closing. It comes before the
    // checks of the order, which needs all its messages in place.
    ASSERT_TRUE(wndtest::WaitUntil([&] { return owner_.IndexOf(UM_ALERT_CLOSED) >= 0; })) << label;
    // The result is not looked at here: if the posted answer fails to come, the size check below
    // reports it with the label.
    if (c.posted) wndtest::WaitUntil([&] { return !answerWindow.answers.empty(); });
    if (c.answer) {
      ASSERT_EQ(answerWindow.answers.size(), 1u) << label;
      EXPECT_EQ(answerWindow.answers[0].value, *c.answer) << label;
      EXPECT_EQ(answerWindow.answers[0].replies, param.replies) << label;
    } else {
      EXPECT_TRUE(answerWindow.answers.empty()) << label;
    }
    EXPECT_EQ(focusWindow.GetWidget()->focusWidget(), focusWindow.GetWidget()) << label << ": the focus window";
    // The first generation itself tells the owner to enter the modal state and later to leave it,
    // in this order. The second sends neither message, so both indices stay -1.
    const int enter = owner_.IndexOf(UM_ENTER_MODAL_STATE);
    const int leave = owner_.IndexOf(UM_LEAVE_MODAL_STATE);
    if (c.generation == 1) {
      ASSERT_GE(enter, 0) << label;
      EXPECT_GT(leave, enter) << label;
    } else {
      EXPECT_EQ(enter, -1) << label;
      EXPECT_EQ(leave, -1) << label;
    }
  }
}

TEST_F(AlertBoxTest, CloseOwnerClosesTheOwnerAndTheBoxGoesWithIt) {
  for (int generation : {1, 2}) {
    Generation(generation);
    auto noteWindow = std::make_unique<AnswerWnd>();
    const HWND note = noteWindow->m_hWnd;
    IOpenFrame* box = ShowAlertBox(QStringLiteral(u"전송을 완료하였습니다."), note, 0, TRUE);
    ASSERT_NE(box, nullptr);
    const HWND hwnd = box->GetFrameHwnd();
    Click(hwnd, IDOK);
    EXPECT_FALSE(::IsWindow(hwnd));
    // The close reaches the owner through the message loop, after the box is already gone, so it
    // has to be waited for.
    ASSERT_TRUE(wndtest::WaitUntil([&] { return !noteWindow->Of(WM_CLOSE).empty(); })) << generation;
    EXPECT_FALSE(::IsWindow(note)) << "the owner took the close";

    AnswerWnd kept;
    kept.keepOnClose = true;
    const HWND keptBox = Confirm(QStringLiteral("kept %1").arg(generation), kept.m_hWnd, 0);
    Click(keptBox, IDCANCEL);
    EXPECT_FALSE(::IsWindow(keptBox));
    EXPECT_TRUE(::IsWindow(kept.m_hWnd)) << "without closeOwner the owner stays";
  }
}

TEST_F(AlertBoxTest, AnswerToAWindowThatIsGoneIsFreed) {
  for (int generation : {1, 2}) {
    Generation(generation);
    auto answerWindow = std::make_unique<AnswerWnd>();
    const HWND posted = Confirm(QStringLiteral("gone %1").arg(generation), owner_.m_hWnd, answerWindow->m_hWnd, 1,
                                ALERT_POST_ANSWER);
    const HWND sent = Confirm(QStringLiteral("gone too %1").arg(generation), owner_.m_hWnd, answerWindow->m_hWnd);
    // Both boxes belong to owner_, so they survive the loss of the answer window and still hold
    // its handle. The clicks then make one box post and the other send its list to a window that
    // no longer exists.
    answerWindow.reset();
    Click(posted, IDOK);
    Click(sent, IDOK);
    wndtest::Spin(30);  // the sanitizer build reports a lost list
  }
}

// A receiver that closes the box's owner while it handles the sent answer takes the
// box with it; the box's action ends without touching it again.
TEST_F(AlertBoxTest, AReceiverThatClosesTheOwnerDuringTheAnswer) {
  for (int generation : {1, 2}) {
    Generation(generation);
    auto owner = std::make_unique<AnswerWnd>();
    AnswerWnd answerWindow;
    // Replaces the handler that AnswerWnd installs, so this one has to take the reply list itself;
    // the result of TakePosted is not kept, and the list is freed at the end of that statement.
    // The owner is captured by reference and destroyed in the middle of the box's own send.
    answerWindow.onMessage = [&owner](UINT m, WPARAM, LPARAM l, LRESULT*) {
      if (m != UM_PEER_ANSWER) return false;
      qv::TakePosted<CStringArray>(l);
      owner->DestroyWindow();
      return true;
    };
    const HWND box = Confirm(QStringLiteral("owner goes %1").arg(generation), owner->m_hWnd, answerWindow.m_hWnd);
    Click(box, IDOK);
    EXPECT_FALSE(::IsWindow(box));
  }
}

TEST_F(AlertBoxTest, TheTextIsSpokenOnceASecondAfterOpening) {
  for (int generation : {1, 2}) {
    Generation(generation);
    spoken_.clear();
    const CString text = QStringLiteral(u"삭제하시겠습니까? %1").arg(generation);
    const HWND box = Confirm(text, owner_.m_hWnd, 0);
    // Opening the box speaks nothing by itself; the text follows while the wait below runs the
    // loop. The comparison with a list of one entry also fails if a caption was spoken with it.
    EXPECT_TRUE(spoken_.isEmpty()) << "nothing before the box is up";
    ASSERT_TRUE(wndtest::WaitUntil([&] { return !spoken_.isEmpty(); }));
    EXPECT_EQ(spoken_, CStringArray{text});
    ::DestroyWindow(box);
  }
}

// The first generation over a style whose colours tell the parts apart.
TEST_F(AlertBoxTest, PixelsOfTheFirstGeneration) {
  drawStyleAlert& style = *Style();
  style.firstButtonColour = RGB(10, 20, 30);  // background
  style.backColours = {RGB(200, 40, 40), RGB(200, 40, 40)};
  style.borderColour = RGB(0, 250, 0);
  // The same checks run for both ways of drawing. The two measure the text differently, so
  // positions are taken from the picture's own width and height.
  for (const bool gdi : {false, true}) {
    folders_.Installed("Client.ini", "CLIENT", "USE_DCDRAW", gdi ? "Y" : "N");
    ClearIniValueCache();
    auto* box = dynamic_cast<CAlertWindow*>(Box(Confirm(QStringLiteral("pixels %1").arg(gdi), owner_.m_hWnd, 0)));
    ASSERT_NE(box, nullptr);
    const QImage picture = skintest::Picture(box->View());
    const int w = picture.width();
    const int h = picture.height();
    // titleMetrics[0] is used as the height of the button bar at the bottom; the row at barTop is
    // the separator, and the bar's own colour starts below it.
    const int barTop = h - style.titleMetrics[0];
    EXPECT_EQ(skintest::At(picture, 2, 2), QColor(10, 20, 30)) << gdi;
    EXPECT_EQ(skintest::At(picture, 2, barTop + 5), QColor(200, 40, 40)) << gdi;
    EXPECT_EQ(skintest::At(picture, w / 4, barTop), QColor(0, 250, 0)) << "the separator above the bar";
    EXPECT_EQ(skintest::At(picture, w / 2, barTop + 3), QColor(0, 250, 0)) << "the separator between the buttons";
    // Text and captions in white, left-aligned from half the margin.
    const QImage text = picture.copy(0, 0, w, barTop - 1);
    // Smoothed glyph edges lie between background and ink, so the pixel farthest from the
    // background shows the full text colour without naming a place inside a letter.
    EXPECT_EQ(skintest::FarthestFrom(text, QColor(10, 20, 30)), QColor(255, 255, 255)) << gdi;
    bool inkLeftOfMargin = false;
    // The scan stops one column short of the text's start to leave room for a smoothed edge: with
    // an extraWidth of 100 the columns 0 to 48 must show pure background.
    for (int x = 0; x < style.extraWidth / 2 - 1; ++x)
      for (int y = 0; y < barTop; ++y) inkLeftOfMargin |= skintest::At(picture, x, y) != QColor(10, 20, 30);
    EXPECT_FALSE(inkLeftOfMargin) << gdi;
    // Cut to the left button without its borders: it starts two rows below the separator above the
    // bar and ends before the one in the middle.
    const QImage caption = picture.copy(0, barTop + 2, w / 2 - 1, style.titleMetrics[0] - 2);
    EXPECT_EQ(skintest::FarthestFrom(caption, QColor(200, 40, 40)), QColor(255, 255, 255)) << gdi;
    ::DestroyWindow(box->GetFrameHwnd());
  }
  folders_.Installed("Client.ini", "CLIENT", "USE_DCDRAW", "N");
  ClearIniValueCache();
}

TEST_F(AlertBoxTest, PixelsOfTheSecondGeneration) {
  Generation(2);
  const COLORREF plain = RGB(240, 240, 240);
  // Layout 2 splits the text at the tab: the part before it stands in the heading band, the lines
  // after it below.
  const HWND box = ShowConfirmBox(QStringLiteral(u"머리말\t첫 줄\n둘째 줄"), owner_.m_hWnd, {}, 0, {}, {},
                                  QStringLiteral(u"제목"), RGB(39, 73, 140), 2, plain);
  auto* second = dynamic_cast<CAlertWindow2*>(Box(box));
  ASSERT_NE(second, nullptr);
  wndtest::Spin(20);
  const QImage picture = second->GetWidget()->grab().toImage();
  const int w = picture.width();
  EXPECT_EQ(skintest::At(picture, 3, 3), QColor(39, 73, 140)) << "the title band";
  EXPECT_EQ(skintest::At(picture, 3, 40), QColor(240, 240, 240)) << "the plain colour below it";
  // The title band is 31 pixels high, so this point lies 22 below it. The points at x 25 and x 10
  // in the same row show that the heading band starts between them, not at the edge.
  EXPECT_EQ(skintest::At(picture, 25, 31 + 22), QColor(226, 235, 242)) << "the heading band";
  EXPECT_EQ(skintest::At(picture, 10, 31 + 22), QColor(240, 240, 240)) << "20 pixels in";
  // The 40 columns on the right are left out, because the close button there could hold a colour
  // farther from the band than the text.
  const QImage title = picture.copy(0, 0, w - 40, 31);
  EXPECT_EQ(skintest::FarthestFrom(title, QColor(39, 73, 140)), QColor(255, 255, 255));
  CRect ok;
  second->View().OkButton().GetWindowRect(&ok);
  second->View().ScreenToClient(&ok);
  // In a box 300 wide OK runs from 48 to 148: 100 pixels wide, ending 2 left of the middle, 30
  // high and 20 above the lower edge.
  EXPECT_EQ(ok, CRect(w / 2 - 102, picture.height() - 50, w / 2 - 2, picture.height() - 20));
  EXPECT_EQ(second->View().OkButton().MouseState(), CClickLook::kHover) << "the focused button is drawn hovered";
  EXPECT_EQ(second->View().CancelButton().MouseState(), CClickLook::kNone);
  CRect close;
  second->View().CloseButton2().GetWindowRect(&close);
  second->View().ScreenToClient(&close);
  EXPECT_EQ(close.right, w - 7);
  // Centred in the 31 pixels of the title band by whole-number division: a button 17 high would
  // start at 7.
  EXPECT_EQ(close.top, (31 - close.Height()) / 2);
}

TEST_F(AlertBoxTest, ToastsWaitForNotificationsAndStayAwayInLockMode) {
  CMessengerMgr& manager = GETSINGLE(CMessengerMgr);
  // Toasts go to the main window, so owner_ takes that part and its handler collects the records.
  manager.SetMainWnd(owner_.m_hWnd);
  struct Case {
    bool ready;
    bool lockMode;
    bool site11;
    const char16_t* text;
    const char16_t* shown;  // null: nothing posted
  };
  // Nothing is posted before notifications are ready or in lock mode. Otherwise each "#" turns
  // into a space, except with site11 set, where the text ends at the first "#" that is not the
  // leading one.
  const Case cases[] = {
      {false, false, false, u"새 쪽지#홍길동", nullptr},
      {true, true, false, u"새 쪽지#홍길동", nullptr},
      {true, false, false, u"새 쪽지#홍길동#인사팀", u"새 쪽지 홍길동 인사팀"},
      {true, false, true, u"새 쪽지#홍길동", u"새 쪽지"},
      {true, false, true, u"#새 쪽지", u" 새 쪽지"},  // a leading "#" is not a cut
  };
  for (const Case& c : cases) {
    manager.SetNotificationsReady(c.ready);
    manager.SetLockMode(c.lockMode);
    SetSite11Edition(c.site11);
    owner_.toasts.clear();
    PostToastNotification(3, "a", "b", "c", QString::fromUtf16(c.text), "e", "f", 7, 8, 9);
    // The toast is posted, so the loop has to run before the list is read. A fixed time serves the
    // cases without a toast too, where there is nothing to wait for.
    wndtest::Spin(20);
    if (c.shown == nullptr) {
      EXPECT_TRUE(owner_.toasts.empty()) << QString::fromUtf16(c.text).toStdString();
      continue;
    }
    ASSERT_EQ(owner_.toasts.size(), 1u);
    const NOTICE_RECORD& r = *owner_.toasts[0];
    EXPECT_EQ(r.d, QString::fromUtf16(c.shown));
    EXPECT_EQ(r.kind, 3);
    EXPECT_EQ(r.f, "f");
    EXPECT_EQ(r.fourth, 7);
    // The 8 passed in this place is not expected back: the record carries the factory's notice
    // variant, while the 7 and the 9 around it come through unchanged.
    EXPECT_EQ(r.fifth, GETSINGLE(CUWindowFactory).GetNoticeVariant());
    EXPECT_EQ(r.sixth, 9);
  }
}

}  // namespace
