// Tab in the account dialogs' fields: a skinned edit tells its dialog of the key with
// itself (the edit object) in wParam, and the dialog moves the focus on from that
// field: the password change walks current, new, confirm and OK; the second factor's
// one-time password goes to the login button.
#include <gtest/gtest.h>

#include <QTimer>

#include "login/change_password_dialog.h"
#include "login/second_factor_dialog.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "ui/skin/skin_edit_messages.h"
#include "ui/skinned_test.h"

namespace {

using AccountDialogsTabTest = qvtest::SkinnedUiTest;

bool Focused(CWnd& control) {
  const HWND focus = ::GetFocus();
  auto* edit = dynamic_cast<CUSkinEdit*>(&control);
  return focus == control.m_hWnd || (edit != nullptr && focus == edit->InnerEdit().m_hWnd);
}

// As the edit sends it: the frame object of the field the key was pressed in.
void TabFrom(CWnd& dialog, CUSkinEdit& field) { dialog.SendMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(&field), 0); }

TEST_F(AccountDialogsTabTest, TabInThePasswordChangeWalksTheFieldsToOk) {
  CChangePwdDialog dialog(nullptr, QStringLiteral(u"비밀번호 변경"), CString(), 1);
  QTimer::singleShot(0, [&] {
    // The dialog puts the focus into the current password once it is shown.
    EXPECT_TRUE(qvtest::PumpUntil([&] { return Focused(dialog.CurrentEdit()); }, 5000));
    struct Step {
      CUSkinEdit* from;
      CWnd* to;
    };
    const Step steps[] = {
        {&dialog.CurrentEdit(), &dialog.NewEdit()},
        {&dialog.NewEdit(), &dialog.ConfirmEdit()},
        {&dialog.ConfirmEdit(), &dialog.OkButton()},
    };
    for (const Step& step : steps) {
      TabFrom(dialog, *step.from);
      EXPECT_TRUE(Focused(*step.to)) << step.from->GetDlgCtrlID();
    }
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
}

TEST_F(AccountDialogsTabTest, TabInTheOneTimePasswordGoesToTheLoginButton) {
  CAuthenticationLoginDialog dialog(nullptr, SecondFactorDialogTitle(), "kim", 1);
  bool loginFocused = false;
  bool accountLeftAlone = false;
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(qvtest::PumpUntil([&] { return Focused(dialog.OtpField()); }, 5000));
    TabFrom(dialog, dialog.AccountField());
    accountLeftAlone = Focused(dialog.OtpField());
    TabFrom(dialog, dialog.OtpField());
    CWnd* login = dialog.GetDlgItem(1007);  // the login button
    loginFocused = login != nullptr && Focused(*login);
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_TRUE(accountLeftAlone) << "only the one-time password moves the focus on";
  EXPECT_TRUE(loginFocused);
}

}  // namespace
