// Modal dialogs and message boxes run a nested loop and return the chosen result.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/window/button.h"
#include "platform/window/edit.h"
#include "platform/window/modal.h"
#include "platform/window/window_test_util.h"
#include "support/raise_order.h"

namespace {

// A dialog built from a registered template is run against a live owner window, and message boxes
// are run without one. Both calls block until something ends them, so the action that ends them is
// queued on a zero timer beforehand and delivered by the nested loop. The dialog copies what the
// test needs into its own members while its window still exists, and the checks read them once
// DoModal has returned. The template has to be registered before a dialog is run, since the dialog
// knows it only by number.
constexpr UINT kTemplate = 9316;
constexpr UINT kNameEdit = 1100;

void RegisterTestTemplate() {
  DialogTemplate t;
  t.title = QStringLiteral("대화 상자");
  t.size = CSize(240, 120);
  // The tests find the controls by these ids, and CRect takes edges rather than a size: (10, 80,
  // 80, 104) is a button 70 wide and 24 high.
  t.items = {
      {QStringLiteral("Button"), QStringLiteral("OK"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 80, 80, 104), IDOK},
      {QStringLiteral("Button"), QStringLiteral("Cancel"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(90, 80, 160, 104),
       IDCANCEL},
      {QStringLiteral("Edit"), QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 34), kNameEdit},
  };
  RegisterDialogTemplate(kTemplate, t);
}

class NameDialog : public CDialog {
 public:
  explicit NameDialog(CWnd* parent) : CDialog(kTemplate, parent) {}
  CString name;
  bool ownerDisabledWhileOpen = false;
  CWnd* owner = nullptr;
  // Runs once per DoModal and has to end the dialog, or DoModal does not return.
  std::function<void(NameDialog&)> whileOpen;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    GetDlgItem(kNameEdit)->SetWindowText(QStringLiteral("홍길동"));
    // The zero timer fires only when control is back in an event loop, so the action never ends
    // the dialog from inside its own initialisation.
    if (whileOpen) QTimer::singleShot(0, [this] { whileOpen(*this); });
    return TRUE;
  }
  // Reads the edit and the owner's state before the base call, which ends the dialog. The
  // cancelling cases and EndDialog(42) leave both members at their defaults.
  void OnOK() override {
    name = GetDlgItem(kNameEdit)->GetWindowText();
    if (owner != nullptr) ownerDisabledWhileOpen = !owner->IsWindowEnabled();
    CDialog::OnOK();
  }
};

}  // namespace

TEST(Modal, DoModalReturnsTheResultOfTheButtonOrKeyThatEndedIt) {
  RegisterTestTemplate();
  wndtest::RecordingWnd owner;
  ASSERT_TRUE(owner.CreatePopup());
  owner.ShowWindow(SW_SHOW);

  struct Case {
    const char* name;
    std::function<void(NameDialog&)> act;
    INT_PTR expected;
  };
  const Case cases[] = {
      {"OK button", [](NameDialog& d) { d.GetDlgItem(IDOK)->SendMessage(BM_CLICK); }, IDOK},
      {"Cancel button", [](NameDialog& d) { d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); }, IDCANCEL},
      {"EndDialog value", [](NameDialog& d) { d.EndDialog(42); }, 42},
      {"Escape key",
       [](NameDialog& d) {
         // Both key cases send the key to the edit, not to a button, so the dialog has to act on a
         // key that one of its controls received.
         QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
         QApplication::sendEvent(d.GetDlgItem(kNameEdit)->GetWidget(), &esc);
       },
       IDCANCEL},
      {"Enter key",
       [](NameDialog& d) {
         QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
         QApplication::sendEvent(d.GetDlgItem(kNameEdit)->GetWidget(), &enter);
       },
       IDOK},
      {"window closed", [](NameDialog& d) { d.GetWidget()->close(); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so that a name or flag from an earlier one cannot satisfy the
    // checks.
    NameDialog dialog(&owner);
    dialog.owner = &owner;
    dialog.whileOpen = c.act;
    EXPECT_EQ(dialog.DoModal(), c.expected) << c.name;
    // The C++ object outlives its window: the handle is already zero while the members stay
    // readable.
    EXPECT_EQ(dialog.GetSafeHwnd(), 0u) << c.name;
    EXPECT_TRUE(owner.IsWindowEnabled()) << c.name;
    if (c.expected == IDOK) {
      EXPECT_EQ(dialog.name, QStringLiteral("홍길동")) << c.name;
      EXPECT_TRUE(dialog.ownerDisabledWhileOpen) << c.name;
    }
  }
  wndtest::Spin(10);
}

// A dialog's end brings its owner to the front; the owner's floating windows, and
// theirs, stay above it rather than behind it.
TEST(Modal, TheOwnerBroughtToTheFrontKeepsItsOwnedWindowsAbove) {
  RegisterTestTemplate();
  wndtest::RecordingWnd owner, floating, floatingTip;
  ASSERT_TRUE(owner.CreatePopup());
  ASSERT_TRUE(floating.CreateEx(WS_EX_TOOLWINDOW, QStringLiteral("QvTestWnd"), QStringLiteral("floating"), WS_POPUP,
                                CRect(20, 20, 60, 60), &owner, 0));
  ASSERT_TRUE(floatingTip.CreateEx(WS_EX_TOOLWINDOW, QStringLiteral("QvTestWnd"), QStringLiteral("tip"), WS_POPUP,
                                   CRect(30, 30, 50, 50), &floating, 0));
  // Exists before the first ShowWindow, so the showing of all three windows falls within its
  // lifetime.
  qvtest::RaiseOrder stacking;
  owner.ShowWindow(SW_SHOW);
  floating.ShowWindow(SW_SHOWNOACTIVATE);
  floatingTip.ShowWindow(SW_SHOWNOACTIVATE);
  NameDialog dialog(&owner);
  dialog.whileOpen = [](NameDialog& d) { d.GetDlgItem(IDCANCEL)->SendMessage(BM_CLICK); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(stacking.IsAbove(floating.GetWidget(), owner.GetWidget()));
  EXPECT_TRUE(stacking.IsAbove(floatingTip.GetWidget(), floating.GetWidget()));
  // Destroyed from the innermost owned window outwards, so none outlives its owner.
  floatingTip.DestroyWindow();
  floating.DestroyWindow();
  owner.DestroyWindow();
  wndtest::Spin(10);
}

TEST(Modal, MessageBoxReturnsTheChosenButton) {
  struct Case {
    UINT type;
    QMessageBox::StandardButton press;
    int expected;
  };
  const Case cases[] = {
      {MB_OK, QMessageBox::Ok, IDOK},
      {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO},
      {MB_YESNOCANCEL, QMessageBox::Yes, IDYES},
      {MB_OKCANCEL | MB_ICONERROR, QMessageBox::Cancel, IDCANCEL},
  };
  for (const Case& c : cases) {
    QString shownText;
    // Queued first because MessageBox blocks. The references captured stay valid, as the click
    // that ends the box happens inside that call.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shownText = box->text();
      box->button(c.press)->click();
    });
    EXPECT_EQ(MessageBox(0, QStringLiteral("<b>삭제된 대화방 입니다.</b>"), QStringLiteral("t"), c.type), c.expected);
    // The tags are expected back literally, so the text must reach the box unaltered.
    EXPECT_EQ(shownText, QStringLiteral("<b>삭제된 대화방 입니다.</b>"));
  }
}
