// The standard controls send their parents the notifications the client's windows
// listen for, and keep the Windows behaviour their owners rely on.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

#include "platform/draw/gdi_objects.h"
#include "platform/window/button.h"
#include "platform/window/combo_box.h"
#include "platform/window/edit.h"
#include "platform/window/list_view.h"
#include "platform/window/month_calendar.h"
#include "platform/window/scroll_bar.h"
#include "platform/window/static_ctrl.h"
#include "platform/window/tool_tip.h"
#include "platform/window/track_bar.h"
#include "platform/window/window_test_util.h"

namespace {

// One recorded message, flattened so that a test can compare plain fields. The constructor takes
// what each recorded kind carries; the members with defaults are filled in later for certain
// notification codes, so an item of -1 means that the notice named no row.
struct Notice {
  Notice(UINT m, UINT c, UINT i, HWND f) : message(m), code(c), id(i), from(f) {}
  UINT message;
  UINT code;
  UINT id;
  HWND from;
  int item = -1;
  int subItem = -1;
  UINT oldState = 0;
  UINT newState = 0;
  DWORD stage = 0;
  UINT_PTR itemSpec = 0;
  SYSTEMTIME day;
};

// A parent that keeps a copy of every notification (their records die with the call).
class ParentWnd : public wndtest::RecordingWnd {
 public:
  std::vector<Notice> notices;
  std::function<LRESULT(const NMHDR*)> answerNotify;

  ParentWnd() {
    // The hook is installed in the constructor, so creation messages are recorded too. That is why
    // many tests clear the list just before the action they check.
    onMessage = [this](UINT m, WPARAM w, LPARAM l, LRESULT* result) {
      if (m == WM_COMMAND) {
        // WM_COMMAND carries the notification code in the high word and the control id in the low
        // word; the scroll branch below reads the two words the other way round.
        notices.emplace_back(m, HIWORD(w), LOWORD(w), static_cast<HWND>(l));
      } else if (m == WM_NOTIFY) {
        // The larger notification records begin with an NMHDR, so its code has to be read first:
        // it decides which of the casts below is valid for this lParam.
        const auto* h = reinterpret_cast<const NMHDR*>(l);
        Notice n(m, h->code, static_cast<UINT>(h->idFrom), h->hwndFrom);
        if (h->code == LVN_ITEMCHANGED || h->code == LVN_COLUMNCLICK) {
          const auto* lv = reinterpret_cast<const NMLISTVIEW*>(l);
          n.item = lv->iItem;
          n.subItem = lv->iSubItem;
          n.oldState = lv->uOldState;
          n.newState = lv->uNewState;
        } else if (h->code == NM_CLICK || h->code == NM_DBLCLK || h->code == NM_RCLICK) {
          const auto* ia = reinterpret_cast<const NMITEMACTIVATE*>(l);
          n.item = ia->iItem;
          n.subItem = ia->iSubItem;
        } else if (h->code == NM_CUSTOMDRAW) {
          const auto* cd = reinterpret_cast<const NMCUSTOMDRAW*>(l);
          n.stage = cd->dwDrawStage;
          n.itemSpec = cd->dwItemSpec;
        } else if (h->code == MCN_SELCHANGE || h->code == MCN_SELECT) {
          // The start of the selection is enough here, because the calendar test picks single
          // days.
          n.day = reinterpret_cast<const NMSELCHANGE*>(l)->stSelStart;
        }
        notices.push_back(n);
        if (answerNotify) {
          *result = answerNotify(h);
          return true;
        }
      } else if (m == WM_HSCROLL || m == WM_VSCROLL) {
        // For scroll messages the low word is the action, such as SB_LINEDOWN, and the high word
        // is a scroll position. The id of such a notice is therefore not a control id; tell the
        // sender by its window handle.
        notices.emplace_back(m, LOWORD(w), HIWORD(w), static_cast<HWND>(l));
      }
      return false;
    };
  }
  // Picks the notices of one message in the order they arrived. The result is a copy, so a test
  // may clear the list or cause more messages while it still reads an earlier answer.
  std::vector<Notice> Codes(UINT message) const {
    std::vector<Notice> out;
    for (const Notice& n : notices) {
      if (n.message == message) out.push_back(n);
    }
    return out;
  }
};

// Gives each test a fresh, visible parent. The parent is a fixture member, so it outlives the
// controls declared inside a test body; anything a test hangs on it that refers to those locals
// must be taken off again before the body ends.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreatePopup(QStringLiteral("QvControlsParent"), 400, 300));
    parent.ShowWindow(SW_SHOW);
  }
  ParentWnd parent;
};

// Delivers a key press straight to the widget, without needing focus or an event loop; the notices
// it causes are recorded by the time the call returns. For typing, the text decides what is
// inserted; navigation keys such as the right arrow leave it empty.
void Key(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
}

// Sends a press and a release at a point in the widget's own coordinates. The release names the
// button that changed but reports no button as still held, which is how Qt describes the end of a
// click.
void Click(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(w->mapToGlobal(p)), button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(w->mapToGlobal(p)), button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// An owner-drawn button that logs the state of each paint and turns the selected bit into a
// colour, so that a test can check both what DrawItem was told and what reached the screen image.
class SkinButton : public CButton {
 public:
  std::vector<UINT> states;
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    states.push_back(dis->itemState);
    const CRect r(dis->rcItem);
    dis->painter->fillRect(r.left, r.top, r.Width(), r.Height(),
                           (dis->itemState & ODS_SELECTED) != 0 ? QColor(200, 0, 0) : QColor(0, 0, 200));
  }
};

}  // namespace

TEST_F(Controls, ButtonsNotifyClicksAndCheckBoxesToggleOnlyWhenAutomatic) {
  CButton push, manual, automatic;
  ASSERT_TRUE(push.Create(QStringLiteral("확인"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 24), &parent, 1001));
  ASSERT_TRUE(manual.Create(QStringLiteral("a"), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 30, 80, 50), &parent, 1002));
  ASSERT_TRUE(automatic.Create(QStringLiteral("b"), WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 60, 80, 80), &parent,
                               1003));
  EXPECT_EQ(push.GetWindowText(), QStringLiteral("확인"));

  Click(push.GetWidget(), {10, 10});
  manual.SendMessage(BM_CLICK);
  automatic.SendMessage(BM_CLICK);
  const auto commands = parent.Codes(WM_COMMAND);
  // One real click and two BM_CLICK messages give one command each, in the order they were sent,
  // so the indexes below match push, manual and automatic.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].code, BN_CLICKED);
  EXPECT_EQ(commands[0].id, 1001u);
  EXPECT_EQ(commands[0].from, push.GetSafeHwnd());
  EXPECT_EQ(commands[1].id, 1002u);
  EXPECT_EQ(manual.GetCheck(), BST_UNCHECKED);  // the owner decides
  EXPECT_EQ(automatic.GetCheck(), BST_CHECKED);
  manual.SetCheck(BST_CHECKED);
  EXPECT_EQ(manual.SendMessage(BM_GETCHECK), BST_CHECKED);
}

TEST_F(Controls, OwnerDrawnButtonPaintsEveryStateThroughDrawItem) {
  SkinButton button;
  ASSERT_TRUE(button.Create(QString(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 50, 30), &parent, 5004));
  // Grabbing renders the widget at once, so DrawItem has run when the call returns. The checks
  // look at the last recorded state, because a widget may be painted more than once.
  QImage normal = button.GetWidget()->grab().toImage();
  ASSERT_FALSE(button.states.empty());
  EXPECT_EQ(button.states.back() & ODS_SELECTED, 0u);
  EXPECT_EQ(normal.pixelColor(5, 5), QColor(0, 0, 200));

  button.SetState(TRUE);
  QImage pressed = button.GetWidget()->grab().toImage();
  EXPECT_NE(button.states.back() & ODS_SELECTED, 0u);
  EXPECT_EQ(pressed.pixelColor(5, 5), QColor(200, 0, 0));
  // The pressed state is taken back before the button is disabled, so the last paint shows the
  // disabled state alone.
  button.SetState(FALSE);

  button.EnableWindow(FALSE);
  button.GetWidget()->grab();
  EXPECT_NE(button.states.back() & ODS_DISABLED, 0u);
}

TEST_F(Controls, EditReportsChangesAndKeepsItsStyles) {
  CEdit edit, password, number, upper;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 200, 24), &parent, 2001));
  ASSERT_TRUE(password.Create(WS_CHILD | WS_VISIBLE | ES_PASSWORD, CRect(0, 30, 200, 54), &parent, 2002));
  ASSERT_TRUE(number.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(0, 60, 200, 84), &parent, 2003));
  ASSERT_TRUE(upper.Create(WS_CHILD | WS_VISIBLE | ES_UPPERCASE, CRect(0, 90, 200, 114), &parent, 2004));
  parent.notices.clear();

  Key(edit.GetWidget(), Qt::Key_A, QStringLiteral("a"));
  auto commands = parent.Codes(WM_COMMAND);
  // One typed character gives two commands, and their order matters: EN_UPDATE comes first and
  // EN_CHANGE follows.
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].code, EN_UPDATE);
  EXPECT_EQ(commands[1].code, EN_CHANGE);
  EXPECT_EQ(commands[1].id, 2001u);
  EXPECT_EQ(edit.GetWindowText(), QStringLiteral("a"));
  edit.SetWindowText(QStringLiteral("설정된 글"));  // setting the text notifies too, as on Windows
  EXPECT_EQ(parent.Codes(WM_COMMAND).back().code, EN_CHANGE);
  // The length counts characters, not bytes: four syllables and one space make 5, where UTF-8
  // would need 13 bytes.
  EXPECT_EQ(edit.GetWindowTextLength(), 5);

  password.SetWindowText(QStringLiteral("secret"));
  EXPECT_EQ(password.GetWindowText(), QStringLiteral("secret"));
  // The mask affects what is displayed and not what the owner reads: GetWindowText above still
  // returns the real password.
  EXPECT_NE(password.LineEdit()->displayText(), QStringLiteral("secret"));
  EXPECT_EQ(password.GetPasswordChar(), L'*');

  Key(number.GetWidget(), Qt::Key_1, QStringLiteral("1"));
  Key(number.GetWidget(), Qt::Key_X, QStringLiteral("x"));
  EXPECT_EQ(number.GetWindowText(), QStringLiteral("1"));
  Key(upper.GetWidget(), Qt::Key_K, QStringLiteral("k"));
  EXPECT_EQ(upper.GetWindowText(), QStringLiteral("K"));

  // The limit is set while the edit still holds five characters, so the text is emptied before
  // typing. The keys then give a, ab and abc, and the fourth is refused.
  edit.SetLimitText(3);
  edit.SetWindowText(QString());
  for (const char* ch : {"a", "b", "c", "d"}) Key(edit.GetWidget(), Qt::Key_A, QString::fromLatin1(ch));
  EXPECT_EQ(edit.GetWindowText(), QStringLiteral("abc"));
  // Positions lie between characters: 1 to 2 selects just the "b" of "abc", which ReplaceSel then
  // turns into "aZc".
  edit.SetSel(1, 2);
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 2);
  edit.ReplaceSel(QStringLiteral("Z"));
  EXPECT_EQ(edit.GetWindowText(), QStringLiteral("aZc"));
}

// Setting the text an edit already shows still ends a selection, puts the caret at the
// end and forgets what could be undone, and never reports a change.
TEST_F(Controls, SettingTheSameTextResetsTheEditWithoutNotifying) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &parent, 2101));
  edit.SetWindowText(QStringLiteral("abc"));
  struct Case {
    const char* name;
    std::function<void()> before;
  };
  // Each step disturbs the caret, the selection or the undo history but must leave the text at
  // "abc"; otherwise the SetWindowText in the loop would be a real change and would notify. The
  // loop asserts this before it goes on.
  const Case cases[] = {
      {"a selection", [&] { edit.SetSel(1, 2); }},
      {"the caret inside", [&] { edit.SetSel(1, 1); }},
      {"typing to undo", [&] {
         // Typing a character and deleting it again restores the text but leaves history behind,
         // which is what the Undo check at the end of the loop needs.
         Key(edit.GetWidget(), Qt::Key_D, QStringLiteral("d"));
         Key(edit.GetWidget(), Qt::Key_Backspace, QString());
       }},
      {"nothing", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    ASSERT_EQ(edit.GetWindowText(), QStringLiteral("abc"));
    parent.notices.clear();
    edit.SetWindowText(QStringLiteral("abc"));
    EXPECT_TRUE(parent.Codes(WM_COMMAND).empty());
    int start = -1, end = -1;
    edit.GetSel(start, end);
    // A start and an end that are both 3 mean no selection, with the caret behind the last
    // character of "abc".
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
    EXPECT_FALSE(edit.Undo());
  }
}

namespace {
// A subclass that takes digits for itself: the edit never sees them.
class DigitEatingEdit : public CEdit {
 public:
  int eaten = 0;

 protected:
  // The handler is reached through the message map below. Returning without calling the base class
  // is what keeps a digit out of the text; other characters must be passed on or they would be
  // lost as well.
  void OnChar(UINT ch, UINT repeat, UINT flags) {
    if (ch >= '0' && ch <= '9') {
      ++eaten;
      return;
    }
    CEdit::OnChar(ch, repeat, flags);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(DigitEatingEdit, CEdit)
  ON_WM_CHAR()
END_MESSAGE_MAP()
}  // namespace

TEST_F(Controls, AHandlerThatDoesNotCallTheDefaultKeepsTheControlFromActing) {
  DigitEatingEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &parent, 2100));
  Key(edit.GetWidget(), Qt::Key_A, QStringLiteral("a"));
  Key(edit.GetWidget(), Qt::Key_5, QStringLiteral("5"));
  Key(edit.GetWidget(), Qt::Key_B, QStringLiteral("b"));
  // Of the keys a, 5 and b, the middle one is counted by the handler and the other two reach the
  // edit.
  EXPECT_EQ(edit.GetWindowText(), QStringLiteral("ab"));
  EXPECT_EQ(edit.eaten, 1);
}

TEST_F(Controls, StaticShowsMarkupAsTextAndNotifiesClicksOnlyWithSsNotify) {
  CStatic quiet, notify;
  ASSERT_TRUE(quiet.Create(QStringLiteral("<b>홍길동</b>"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 3001));
  ASSERT_TRUE(notify.Create(QStringLiteral("link"), WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(0, 30, 100, 50), &parent, 3002));
  EXPECT_EQ(static_cast<QLabel*>(quiet.GetWidget())->textFormat(), Qt::PlainText);
  EXPECT_EQ(quiet.GetWindowText(), QStringLiteral("<b>홍길동</b>"));
  parent.notices.clear();
  Click(quiet.GetWidget(), {5, 5});
  Click(notify.GetWidget(), {5, 5});
  const auto commands = parent.Codes(WM_COMMAND);
  // Both controls are clicked, yet one command arrives, and its id shows that it came from the
  // control with SS_NOTIFY.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].code, STN_CLICKED);
  EXPECT_EQ(commands[0].id, 3002u);
}

namespace {
// The skinned slider's way of painting: its own reflected custom draw.
class SkinSlider : public CSliderCtrl {
 public:
  // Pairs of draw stage and item, in the order the notifications came in.
  std::vector<std::pair<DWORD, UINT_PTR>> stages;

 protected:
  // Custom draw goes in two steps. The answer to the first notice asks for one more per item;
  // without it the channel would not be offered separately. For the channel the handler paints by
  // itself and suppresses the default drawing, while tics and thumb keep theirs.
  void OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(header);
    stages.emplace_back(cd->dwDrawStage, cd->dwItemSpec);
    if (cd->dwDrawStage == CDDS_PREPAINT) {
      *result = CDRF_NOTIFYITEMDRAW;
      return;
    }
    if (cd->dwItemSpec == TBCD_CHANNEL) {
      // The rectangle is larger than the 200 by 30 slider, so the green reaches the corner pixel
      // that the test samples.
      cd->painter->fillRect(0, 0, 400, 400, QColor(0, 128, 0));
      *result = CDRF_SKIPDEFAULT;
    }
  }
  DECLARE_MESSAGE_MAP()
};
// Reflection hands the control the WM_NOTIFY it sent to its parent, so a subclass can paint itself
// without any code in the parent.
BEGIN_MESSAGE_MAP(SkinSlider, CSliderCtrl)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &SkinSlider::OnCustomDraw)
END_MESSAGE_MAP()
}  // namespace

TEST_F(Controls, TrackBarReportsMovesAndPaintsThroughCustomDraw) {
  SkinSlider slider;
  ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), &parent, 4001));
  slider.SetRange(30, 100);
  slider.SetPos(50);
  parent.notices.clear();
  int posDuringNotice = -1;
  // The recorder is kept and called from the wrapper, so notices are still collected while the
  // position is sampled.
  auto previous = parent.onMessage;
  parent.onMessage = [&](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
    // Owners read the position inside their scroll handler, so it must already be the new one when
    // the notice arrives: from 50, one step right has to read 51 here and not 50.
    if (m == WM_HSCROLL) posDuringNotice = slider.GetPos();
    return previous(m, w, l, r);
  };
  Key(slider.GetWidget(), Qt::Key_Right);
  const auto scrolls = parent.Codes(WM_HSCROLL);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls[0].code, TB_LINEDOWN);
  EXPECT_EQ(scrolls[0].from, slider.GetSafeHwnd());
  EXPECT_EQ(posDuringNotice, 51);
  EXPECT_EQ(slider.GetPos(), 51);
  // The wrapper refers to locals of this test, and the parent lives longer than they do, so the
  // recorder has to be put back before the body ends.
  parent.onMessage = previous;

  const QImage image = slider.GetWidget()->grab().toImage();
  // One notice for the whole control and one each for tics, channel and thumb make four. More are
  // allowed, since the slider may be painted again.
  ASSERT_GE(slider.stages.size(), 4u);
  EXPECT_EQ(slider.stages[0].first, CDDS_PREPAINT);
  EXPECT_EQ(slider.stages[1], std::make_pair(CDDS_ITEMPREPAINT, TBCD_TICS));
  EXPECT_EQ(slider.stages[2], std::make_pair(CDDS_ITEMPREPAINT, TBCD_CHANNEL));
  EXPECT_EQ(slider.stages[3], std::make_pair(CDDS_ITEMPREPAINT, TBCD_THUMB));
  CRect thumb;
  slider.GetThumbRect(&thumb);
  EXPECT_FALSE(thumb.IsRectEmpty());
  EXPECT_EQ(image.pixelColor(1, 1), QColor(0, 128, 0));
}

TEST_F(Controls, ScrollBarUsesTheWindowsRangeRuleAndReportsActions) {
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(380, 0, 396, 300), &parent, 5001));
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 99;
  info.nPage = 10;
  // The position asked for lies beyond the end on purpose. With a page of 10, the last page covers
  // 90 to 99, so the highest reachable position is 99 - 10 + 1 = 90.
  info.nPos = 200;
  ASSERT_TRUE(bar.SetScrollInfo(&info));
  EXPECT_EQ(bar.GetScrollPos(), 90);  // nMax - nPage + 1
  SCROLLINFO read;
  ASSERT_TRUE(bar.GetScrollInfo(&read));
  EXPECT_EQ(read.nMax, 99);
  EXPECT_EQ(read.nPage, 10u);
  // Moves the bar away from its end so that the step down below has room to move, and does so
  // before the list is cleared so that one notice is expected.
  bar.SetScrollPos(5);
  parent.notices.clear();
  static_cast<QScrollBar*>(bar.GetWidget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  const auto scrolls = parent.Codes(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].code, SB_LINEDOWN);
  EXPECT_EQ(scrolls[0].from, bar.GetSafeHwnd());
}

TEST_F(Controls, ReportListKeepsRowsAndNotifiesSelectionClicksAndColumns) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 380, 200), &parent, 6001));
  EXPECT_EQ(list.InsertColumn(0, QStringLiteral("이름"), LVCFMT_LEFT, 100), 0);
  EXPECT_EQ(list.InsertColumn(1, QStringLiteral("부서"), LVCFMT_LEFT, 120), 1);
  const char* names[] = {"박", "김", "이"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(list.InsertItem(i, QString::fromUtf8(names[i])), i);
    list.SetItemText(i, 1, QStringLiteral("D%1").arg(i));
    // The rows get the data 30, 20 and 10, the reverse of their insertion order, so that the sort
    // further down has to move them.
    list.SetItemData(i, static_cast<DWORD_PTR>(30 - i * 10));
  }
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("D1"));
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemText(1), QStringLiteral("부서"));
  parent.notices.clear();

  // Selecting from code notifies the parent just as a user's selection does, with a single notice
  // for the one row that changes.
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  auto notices = parent.Codes(WM_NOTIFY);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].code, LVN_ITEMCHANGED);
  EXPECT_EQ(notices[0].item, 2);
  EXPECT_EQ(notices[0].newState, LVIS_SELECTED);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(list.GetSelectedCount(), 1u);

  CRect row;
  ASSERT_TRUE(list.GetItemRect(0, &row));
  parent.notices.clear();
  auto* tree = static_cast<QTreeWidget*>(list.GetWidget());
  // The first column is 100 wide, so 130 from the row's left edge falls in the second column. The
  // row rectangle is in the control's coordinates, but the click goes to the viewport, so the
  // point has to be mapped between them.
  const QPoint inViewport = tree->viewport()->mapFrom(tree, QPoint(row.left + 130, row.top + 2));
  Click(tree->viewport(), inViewport);
  bool clicked = false;
  // The click also moves the selection from row 2 to row 0, which sends notices of its own, so the
  // click is searched for and not expected at a fixed place.
  for (const Notice& n : parent.Codes(WM_NOTIFY)) {
    if (n.code == NM_CLICK) {
      clicked = true;
      EXPECT_EQ(n.item, 0);
      EXPECT_EQ(n.subItem, 1);
    }
  }
  EXPECT_TRUE(clicked);
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);  // the click selected the row

  parent.notices.clear();
  // Emitting the header's signal stands for a user's click on the second column title.
  emit tree->header()->sectionClicked(1);
  notices = parent.Codes(WM_NOTIFY);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].code, LVN_COLUMNCLICK);
  EXPECT_EQ(notices[0].subItem, 1);

  // The comparison receives the item data, not row numbers or texts. Sorted upwards, 10, 20 and 30
  // bring the rows into the order 이, 김, 박, and each row keeps its data.
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0);
  EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("이"));
  EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("박"));
  EXPECT_EQ(list.GetItemData(0), 10u);
  EXPECT_TRUE(list.DeleteItem(1));
  EXPECT_EQ(list.GetItemCount(), 2);
  // Two rows are left, so index 5 is out of range and the call reports failure.
  EXPECT_FALSE(list.DeleteItem(5));
}

TEST_F(Controls, MonthCalendarReportsTheChosenDayOnly) {
  CMonthCalCtrl calendar;
  ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 200), &parent, 1000));
  SYSTEMTIME day;
  day.wYear = 2026;
  day.wMonth = 3;
  day.wDay = 1;
  parent.notices.clear();
  // A day set through the control's own method must stay silent; the parent hears of a day chosen
  // in the widget, as further down.
  ASSERT_TRUE(calendar.SetCurSel(day));
  EXPECT_TRUE(parent.Codes(WM_NOTIFY).empty());
  SYSTEMTIME read;
  ASSERT_TRUE(calendar.GetCurSel(&read));
  EXPECT_EQ(read.wDay, 1);
  EXPECT_EQ(read.wDayOfWeek, 0);  // 1 March 2026 is a Sunday

  // Changing the date on the Qt widget itself takes the path of a user's choice, which sends
  // MCN_SELCHANGE and then MCN_SELECT for the same day.
  static_cast<QCalendarWidget*>(calendar.GetWidget())->setSelectedDate(QDate(2026, 3, 17));
  const auto notices = parent.Codes(WM_NOTIFY);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].code, MCN_SELCHANGE);
  EXPECT_EQ(notices[1].code, MCN_SELECT);
  EXPECT_EQ(notices[0].id, 1000u);
  EXPECT_EQ(notices[0].day.wDay, 17);
  // The 17th is 16 days after Sunday the 1st, that is two weeks and two days, hence a Tuesday,
  // counted as 2 from Sunday.
  EXPECT_EQ(notices[0].day.wDayOfWeek, 2);
}

TEST(ControlLifetime, AClickHandlerMayDestroyTheWindowThatHoldsTheButton) {
  // The button's widget is still inside its own mouse handling when the parent
  // goes: the widgets must outlive that delivery (the sanitizer build checks it).
  auto dialog = std::make_unique<wndtest::RecordingWnd>();
  ASSERT_TRUE(dialog->CreatePopup(QStringLiteral("QvDoomedDialog")));
  dialog->ShowWindow(SW_SHOW);
  CButton close;
  ASSERT_TRUE(close.Create(QStringLiteral("x"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), dialog.get(), 1000));
  wndtest::RecordingWnd* raw = dialog.get();
  dialog->onMessage = [raw](UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m == WM_COMMAND && LOWORD(w) == 1000) raw->DestroyWindow();
    return false;
  };
  // The handles are saved before the click, because afterwards the objects no longer lead to the
  // windows whose end is to be checked.
  const HWND dialogHwnd = dialog->GetSafeHwnd();
  const HWND buttonHwnd = close.GetSafeHwnd();
  // The click sends WM_COMMAND, whose handler destroys the dialog and with it the button, all
  // before this call returns.
  Click(close.GetWidget(), {5, 5});
  EXPECT_FALSE(IsWindow(dialogHwnd));
  EXPECT_FALSE(IsWindow(buttonHwnd));
  EXPECT_EQ(close.GetWidget(), nullptr);
  // Runs the event loop for a moment, so that deferred deletions take place inside this test.
  wndtest::Spin(20);  // the deferred widgets go now
}

TEST_F(Controls, FontsGoToTheControlAndComeBack) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 7001));
  CFont font;
  // The size is given in tenths of a point, so 120 means 12 points.
  ASSERT_TRUE(font.CreatePointFont(120, QStringLiteral("DejaVu Sans")));
  edit.SetFont(&font);
  EXPECT_EQ(edit.GetFont(), &font);
  EXPECT_EQ(edit.GetWidget()->font(), font.ToQFont());
  // The control answers with the very pointer it was given, so the font must live for as long as
  // it is set. It is declared after the edit and so is destroyed first; clearing it here ends that
  // tie in time.
  edit.SetFont(nullptr);
  EXPECT_EQ(edit.GetFont(), nullptr);
}

TEST_F(Controls, ToolTipShowsTheTipOfTheToolUnderThePointer) {
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&parent));
  const CRect title(10, 10, 110, 30);
  ASSERT_TRUE(tip.AddTool(&parent, QStringLiteral("홍길동, 김철수"), &title, 1));
  EXPECT_EQ(tip.GetToolCount(), 1);
  // Builds the mouse message by hand and relays it, so the test does not depend on where the real
  // pointer is. The coordinates are relative to the parent, like the tool's rectangle.
  auto move = [&](int x, int y) {
    MSG msg;
    msg.hwnd = parent.GetSafeHwnd();
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    tip.RelayEvent(&msg);
  };
  // The tool covers x from 10 to 110 and y from 10 to 30: this point is inside it, and 200, 200 is
  // outside.
  move(50, 20);
  EXPECT_EQ(tip.GetShownText(), QStringLiteral("홍길동, 김철수"));
  move(200, 200);
  EXPECT_TRUE(tip.GetShownText().isEmpty());
  // The next move repeats the point that showed the tip before, so an empty text can be put down
  // to the deactivation.
  tip.Activate(FALSE);
  move(50, 20);
  EXPECT_TRUE(tip.GetShownText().isEmpty());
  const HWND tipHwnd = tip.GetSafeHwnd();
  parent.DestroyWindow();  // owned by the parent: goes with it
  EXPECT_FALSE(IsWindow(tipHwnd));
}

TEST_F(Controls, ComboBoxListsTextsAndNotifiesOnlyTheUsersChoice) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 150, 24), &parent, 8001));
  EXPECT_EQ(combo.AddString(QStringLiteral("굴림")), 0);
  EXPECT_EQ(combo.AddString(QStringLiteral("Arial")), 1);
  const CString dotum = QStringLiteral("돋움");
  // The message takes the address of a string object in its lParam. Inserting at 0 shifts the
  // others, so the list becomes 돋움, 굴림, Arial, and the indexes used below rely on that.
  EXPECT_EQ(combo.SendMessage(CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(&dotum)), 0);
  EXPECT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);  // nothing chosen until someone chooses
  parent.notices.clear();

  EXPECT_EQ(combo.SetCurSel(2), 2);
  EXPECT_TRUE(parent.Codes(WM_COMMAND).empty());
  CString text;
  combo.GetLBText(2, text);
  EXPECT_EQ(text, QStringLiteral("Arial"));
  EXPECT_EQ(combo.GetWindowText(), QStringLiteral("Arial"));

  // Emits the signal that QComboBox sends for a user's choice, in contrast to SetCurSel above,
  // which told the parent nothing.
  emit static_cast<QComboBox*>(combo.GetWidget())->activated(1);
  const auto commands = parent.Codes(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].code, CBN_SELCHANGE);
  EXPECT_EQ(commands[0].id, 8001u);

  // An exact match compares the whole text but ignores case. The search begins after the given
  // index, so -1 starts at the first entry.
  EXPECT_EQ(combo.FindStringExact(-1, QStringLiteral("arial")), 2);
  EXPECT_EQ(combo.FindStringExact(2, QStringLiteral("돋움")), 0);  // wraps to the start
  EXPECT_EQ(combo.FindStringExact(-1, QStringLiteral("맑은 고딕")), CB_ERR);
  // SelectString is satisfied with the beginning of an entry, so "Ar" finds Arial.
  EXPECT_EQ(combo.SelectString(-1, QStringLiteral("Ar")), 2);
  EXPECT_EQ(combo.SetItemData(0, 77), 0);
  EXPECT_EQ(combo.GetItemData(0), 77u);
  // The return value is the number of entries left: one of three is removed, which gives 2.
  EXPECT_EQ(combo.DeleteString(0), 2);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);

  // The texts are added as c, A, b, so finding A first and c last shows that the list orders them
  // itself.
  CComboBox sorted;
  ASSERT_TRUE(sorted.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 30, 150, 54), &parent, 8002));
  sorted.AddString(QStringLiteral("c"));
  sorted.AddString(QStringLiteral("A"));
  sorted.AddString(QStringLiteral("b"));
  sorted.GetLBText(0, text);
  EXPECT_EQ(text, QStringLiteral("A"));
  sorted.GetLBText(2, text);
  EXPECT_EQ(text, QStringLiteral("c"));
}

TEST_F(Controls, MultiLineEditCountsLinesAndStopsAtItsLimit) {
  CEdit memo;
  ASSERT_TRUE(memo.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, CRect(0, 0, 200, 100),
                          &parent, 2200));
  parent.notices.clear();
  memo.SetWindowText(QStringLiteral("첫 줄\n둘째 줄\n셋째 줄"));
  // Two line breaks make three lines.
  EXPECT_EQ(memo.GetLineCount(), 3);
  EXPECT_EQ(parent.Codes(WM_COMMAND).back().code, EN_CHANGE);
  memo.SetLimitText(5);
  parent.notices.clear();
  // Seven characters against a limit of five: the text is cut to the first five, and the parent is
  // told with EN_MAXTEXT.
  memo.SetWindowText(QStringLiteral("1234567"));
  EXPECT_EQ(memo.GetWindowText(), QStringLiteral("12345"));
  bool maxText = false;
  // Setting the text can bring other notices too, so EN_MAXTEXT is looked for anywhere among them.
  for (const Notice& n : parent.Codes(WM_COMMAND)) maxText = maxText || n.code == EN_MAXTEXT;
  EXPECT_TRUE(maxText);
}
