#include "login/accept_dialog.h"

#include <QFile>
#include <QTextStream>
#include <thread>

#include "common/main_window_messages.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/http_exchange.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT kAgreeId = 1003;
constexpr UINT kDeclineId = 1004;
CAcceptDialog* g_openAccept = nullptr;

CString AppName() {
  const bool site11 = IsSite11Edition();
  return ReadInstalledClientIni("CLIENT", "APP_NAME", site11 ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

}  // namespace

CString ReadAcceptText() {
  QFile file(GetProgramFolder() + "AcceptText.txt");
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return CString();
  QTextStream in(&file);
  CString text;
  while (!in.atEnd()) text += in.readLine() + "\r\n";
  return text;
}

BEGIN_MESSAGE_MAP(CAcceptDialog, CUSkinDialog)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(kAgreeId, &CAcceptDialog::OnAgree)
  ON_COMMAND(kDeclineId, &CAcceptDialog::OnDecline)
END_MESSAGE_MAP()

CAcceptDialog::CAcceptDialog(CWnd* parent, const CString& title, const CString& text)
    : CUSkinDialog(664, 525, parent, RGB(246, 246, 246), title, FALSE), title_(title), notice_(text) {}

CAcceptDialog::~CAcceptDialog() {
  if (g_openAccept == this) g_openAccept = nullptr;
}

CAcceptDialog* CAcceptDialog::OpenDialog() { return g_openAccept; }

int CAcceptDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinDialog::OnCreate(cs) == -1) return -1;
  g_openAccept = this;
  if (notice_.isEmpty()) notice_ = ReadAcceptText();
  agreeBox_.Create(QStringLiteral(u"동의합니다."), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 0, 105, 20),
                   this, kAgreeId);
  declineBox_.Create(QStringLiteral(u"동의하지 않습니다."), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON,
                     CRect(0, 0, 145, 20), this, kDeclineId);
  return 0;
}

BOOL CAcceptDialog::OnInitDialog() {
  CUSkinDialog::OnInitDialog();
  SetWindowText(title_);
  CancelButton().ShowWindow(SW_HIDE);
  CloseButton().ShowWindow(SW_HIDE);
  OkButton().EnableWindow(FALSE);
  return TRUE;
}

void CAcceptDialog::OnSize(UINT type, int cx, int cy) {
  CUSkinDialog::OnSize(type, cx, cy);
  if (agreeBox_.m_hWnd == 0) return;
  OkButton().MoveWindow(cx / 2 + 260, cy - 59, 60, 30);
  agreeBox_.MoveWindow(cx / 2 - 150, cy - 54, 105, 20);
  declineBox_.MoveWindow(cx / 2, cy - 54, 145, 20);
}

void CAcceptDialog::OnAgree() {
  agree_ = true;
  decline_ = false;
  agreeBox_.SetCheck(1);
  declineBox_.SetCheck(0);
  OkButton().EnableWindow(TRUE);
}

void CAcceptDialog::OnDecline() {
  agree_ = false;
  decline_ = true;
  agreeBox_.SetCheck(0);
  declineBox_.SetCheck(1);
  OkButton().EnableWindow(TRUE);
}

void CAcceptDialog::DrawDialogContent(CDC* dc, Gdiplus::Graphics*, const CRect* rect) {
  if (dc == nullptr || rect == nullptr) return;
  CString heading = QStringLiteral(u"< [APPNAME] 이용에 대한 개인정보 수집 활용 동의 및 필수항목의 고지 >");
  heading.replace("[APPNAME]", AppName());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect headingRect(rect->left, 102, rect->right, 130);
  dc->DrawText(heading, &headingRect, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  CRect box(rect->left + 10, 142, rect->right - 10, 142 + 275);
  dc->FillSolidRect(&box, RGB(255, 255, 255));
  dc->Draw3dRect(&box, RGB(0xDB, 0xDB, 0xDB), RGB(0xDB, 0xDB, 0xDB));
  CRect textRect(box.left + 10, box.top + 10, box.right - 10, box.bottom - 10);
  dc->DrawText(notice_, &textRect, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

void CAcceptDialog::OnOK() {
  const HWND mainWindow = GetParent() != nullptr ? GetParent()->m_hWnd : 0;
  if (agree_) {
    SendAcceptance(mainWindow, ServerConfigMap::Get("ACCEPT_URL"), GetMyUserId());
    EndDialog(IDOK);
    return;
  }
  if (decline_) {
    ::PostMessage(mainWindow, UM_EXIT_PROGRAM, 0, 0);
    EndDialog(IDCANCEL);
  }
}

void SendAcceptance(HWND mainWindow, const CString& urlTemplate, const CString& userId) {
  if (urlTemplate.isEmpty()) return;
  CString url = urlTemplate;
  url.replace("<USER_ID>", UrlEncodeMultiByte(userId.toUtf8()));
  const std::string address = url.toStdString();
  std::thread([address, mainWindow] {
    qv::net::HttpRequestSpec request;
    request.url = address;
    request.totalTimeoutMs = 30000;
    std::string body;
    const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
    if (outcome.Completed() && outcome.head.status == 200) {
      ::PostMessage(mainWindow, UM_PASSWORD_PROMPT, 0, 0);
    } else {
      ::SetForegroundWindow(mainWindow);
    }
  }).detach();
}
