#include "mainview/favorite_add_dialog.h"

#include "common/alert_box.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "platform/window/modal.h"
#include "ui/skin/skin_edit_messages.h"

namespace {

constexpr int kDialogWidth = 389;
constexpr int kDialogHeight = 165;
constexpr int kRowHeight = 26;

}  // namespace

CString FavoriteBoxCaption() {
  const bool site11 = IsSite11Edition();
  return ReadInstalledClientIni("CLIENT", "APP_NAME", site11 ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

BEGIN_MESSAGE_MAP(CFavoriteAddDlg, CUSkinDialog)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(UM_EDIT_KEY, &CFavoriteAddDlg::OnEditKey)
  ON_MESSAGE(UM_EDIT_ENTER, &CFavoriteAddDlg::OnEditEnter)
END_MESSAGE_MAP()

CFavoriteAddDlg::CFavoriteAddDlg(CWnd* parent, const CString& title)
    : CUSkinDialog(kDialogWidth, kDialogHeight, parent, RGB(255, 255, 255), title, FALSE) {}

int CFavoriteAddDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinDialog::OnCreate(cs) == -1) return -1;
  const auto label = [this](CUSkinLabel& control, const CString& text) {
    control.CreateLabel(CRect(0, 0, 80, kRowHeight), this, 0xFFFFFFFF, 0xFF333333, 15, 0, FALSE, CString());
    control.SetText(text);
  };
  const auto box = [this](CUSkinEdit& control, UINT id) {
    control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, kRowHeight), this, id);
    control.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                       GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 15, 0, FALSE,
                       CString(), RGB(153, 153, 153), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  };
  label(titleLabel_, QStringLiteral(u"즐겨찾기 제목"));
  box(titleBox_, IDC_FAVORITE_TITLE);
  label(addressLabel_, QStringLiteral(u"즐겨찾기 주소"));
  box(addressBox_, IDC_FAVORITE_ADDRESS);
  return 0;
}

BOOL CFavoriteAddDlg::OnInitDialog() {
  if (agent_ == nullptr) {
    const CString text = addMode_
                             ? QStringLiteral(u"시스템 오류로 인하여 즐겨찾기 추가 대화상자를 화면에 표시할 수 없습니다.")
                             : QStringLiteral(u"시스템 오류로 인하여 즐겨찾기 수정 대화상자를 화면에 표시할 수 없습니다.");
    MessageBox(m_hWnd, text, FavoriteBoxCaption(), MB_OK | MB_ICONERROR);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  const BOOL result = CUSkinDialog::OnInitDialog();
  if (!addMode_) {
    titleBox_.SetText(old_.title);
    addressBox_.SetText(old_.address);
  }
  return result;
}

void CFavoriteAddDlg::OnSize(UINT type, int cx, int cy) {
  CUSkinDialog::OnSize(type, cx, cy);
  if (titleBox_.m_hWnd == 0) return;
  titleLabel_.MoveWindow(10, 43, 80, kRowHeight);
  titleBox_.MoveWindow(110, 43, cx - 120, kRowHeight);
  addressLabel_.MoveWindow(10, 74, 80, kRowHeight);
  addressBox_.MoveWindow(110, 74, cx - 120, kRowHeight);
}

void CFavoriteAddDlg::SetInitialFocus() {
  titleBox_.SetFocus();
  if (!titleBox_.GetText().isEmpty()) titleBox_.SetSel(0, -1);
}

LRESULT CFavoriteAddDlg::OnEditKey(WPARAM wParam, LPARAM) {
  if (wParam == reinterpret_cast<WPARAM>(&titleBox_)) addressBox_.SetFocus();
  return 0;
}

LRESULT CFavoriteAddDlg::OnEditEnter(WPARAM wParam, LPARAM) {
  if (wParam == reinterpret_cast<WPARAM>(&addressBox_)) OnOK();
  else if (wParam == reinterpret_cast<WPARAM>(&titleBox_)) addressBox_.SetFocus();
  return 0;
}

void CFavoriteAddDlg::Refuse(const FavoriteCheckResult& result) {
  lastRefusal_ = result.message;
  MessageBox(m_hWnd, result.message, FavoriteBoxCaption(), MB_OK | MB_ICONERROR);
  CUSkinEdit& box = result.field == 0 ? titleBox_ : addressBox_;
  box.SetFocus();
  if (result.selectText) box.SetSel(0, -1);
}

void CFavoriteAddDlg::OnOK() {
  if (agent_ == nullptr) return;
  const CString title = titleBox_.GetText();
  const CString address = addressBox_.GetText();
  const FavoriteCheckResult result = CheckFavoriteEntry(*agent_, addMode_, old_, title, address);
  if (!result.message.isEmpty()) {
    Refuse(result);
    return;
  }
  acceptedTitle_ = title;
  acceptedAddress_ = address;
  EndDialog(IDOK);
}

std::optional<FavoriteEntry> RunFavoriteAdd(CWnd* parent, CFavoriteAgent& agent) {
  CFavoriteAddDlg dialog(parent, QStringLiteral(u"즐겨찾기 추가"));
  dialog.SetAgent(&agent);
  dialog.SetAddMode();
  if (dialog.DoModal() != IDOK) return std::nullopt;
  const HWND owner = parent != nullptr ? parent->GetSafeHwnd() : HWND(0);
  // A link the file cannot keep must not be reported as kept.
  if (!agent.Add(dialog.AcceptedTitle(), dialog.AcceptedAddress()) || !agent.Save()) {
    ShowAlertBox(QStringLiteral(u"즐겨찾기를 저장하지 못했습니다."), owner);
    return std::nullopt;
  }
  MessageBox(owner, QStringLiteral(u"즐겨찾기가 추가되었습니다."), FavoriteBoxCaption(), MB_OK | MB_ICONINFORMATION);
  return FavoriteEntry{dialog.AcceptedTitle(), dialog.AcceptedAddress()};
}
