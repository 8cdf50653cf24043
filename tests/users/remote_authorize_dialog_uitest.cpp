// The requester's id typed again before remote control: only the exact id confirms,
// a wrong one keeps the dialog with a notice, Escape does nothing, cancel declines.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/site_values.h"
#include "common/window_factory.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skinned_test.h"
#include "users/remote_authorize_dialog.h"

namespace {

class RemoteAuthorizeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow); }
  void TearDown() override {
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
  }
  qvtest::SkinProgramFolder folders_;
};

TEST_F(RemoteAuthorizeDialogTest, OnlyTheExactIdConfirms) {
  CEditRemoteAuthorizeDialog dialog(nullptr, QStringLiteral(u"원격요청"), "Lee", "kim");
  std::vector<bool> stayedOpen;
  QTimer::singleShot(50, [&] {
    MSG escape{};
    escape.hwnd = dialog.m_hWnd;
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    EXPECT_TRUE(dialog.PreTranslateMessage(&escape));
    for (const char* typed : {"", "lee", "Lee2"}) {
      dialog.IdEdit().SetText(typed);
      dialog.OnOK();
      stayedOpen.push_back(::IsWindow(dialog.m_hWnd) && FindAlertBox(QStringLiteral(u"원격 요청자의 아이디를 다시 확인하여 입력해주세요."),
                                                                     dialog.m_hWnd) != nullptr);
    }
    dialog.IdEdit().SetText("Lee");
    dialog.OnOK();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true, true}));
}

TEST_F(RemoteAuthorizeDialogTest, CancelDeclines) {
  CEditRemoteAuthorizeDialog dialog(nullptr, QStringLiteral(u"원격요청"), "lee", "kim");
  QTimer::singleShot(50, [&] { dialog.OnCancel(); });
  EXPECT_NE(dialog.DoModal(), IDOK);
}

TEST_F(RemoteAuthorizeDialogTest, ThePopUpStyleIsSmallerWithAWiderEdit) {
  for (const int popup : {0, 1}) {
    qv::SiteValues().With([popup](SiteEditionValues& v) { v.popupStyle = popup; });
    CEditRemoteAuthorizeDialog dialog(nullptr, QStringLiteral(u"원격요청"), "lee", "kim");
    CRect window, edit, client;
    QTimer::singleShot(50, [&] {
      dialog.GetWindowRect(&window);
      dialog.GetClientRect(&client);
      dialog.IdEdit().GetWindowRect(&edit);
      dialog.ScreenToClient(&edit);
      dialog.OnCancel();
    });
    dialog.DoModal();
    EXPECT_EQ(window.Size(), popup ? CSize(400, 163) : CSize(380, 185)) << popup;
    EXPECT_EQ(edit.TopLeft(), popup ? CPoint(20, 52) : CPoint(10, 92)) << popup;
    EXPECT_EQ(edit.Width(), client.Width() - (popup ? 40 : 20)) << popup;
  }
  qv::SiteValues().With([](SiteEditionValues& v) { v.popupStyle = 0; });
}

}  // namespace
