#include "login/change_password_dialog.h"

#include <json/json.h>

#include <thread>

#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/url_template.h"
#include "common/web_link_values.h"
#include "common/user_folders.h"
#include "net/http_exchange.h"
#include "login/initial_password.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_edit_messages.h"

namespace {

std::atomic<bool> g_changeRequired{false};
CChangePwdDialog* g_openDialog = nullptr;

constexpr UINT kCurrentId = 1101;
constexpr UINT kNewId = 1102;
constexpr UINT kConfirmId = 1103;

CString DialogTitle() {
  return CResourceMgr::GetInstance().GetString("ST_CHANGE_PASSWORD", QStringLiteral(u"비밀번호 변경"));
}

}  // namespace

void SetPasswordChangeRequired(bool on) { g_changeRequired.store(on); }
bool IsPasswordChangeRequired() { return g_changeRequired.load(); }

bool IsWellComposedPassword(const CString& password) {
  if (password.size() < 9 || password.size() > 12) return false;
  bool digit = false, letter = false, other = false;
  for (const QChar c : password) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') {
      digit = true;
    } else if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
      letter = true;
    } else {
      other = true;
    }
  }
  return digit && letter && other;
}

CString CheckNewPassword(const CString& current, const CString& next, const CString& confirm,
                         const CString& keptPassword, const CString& initialPassword, bool withServiceChecks) {
  if (current.isEmpty()) return QStringLiteral(u"비밀번호를 입력하세요");
  if (next.isEmpty()) return QStringLiteral(u"새 비밀번호를 입력해주세요.");
  if (withServiceChecks && current != keptPassword) {
    CString text = ReadSetting("LOGINVIEW", "NO_PASSWORD_MESSAGE", "Client.ini",
                               CResourceMgr::GetInstance().GetString("ST_NO_PASSWORD",
                                                                     QStringLiteral(u"비밀번호가 올바르지 않습니다")));
    text.replace("<BR>", "\r\n");
    text.replace("<br>", "\r\n");
    return text;
  }
  if (confirm.isEmpty() || next != confirm) return QStringLiteral(u"새 비밀번호를 다시 확인해주세요.");
  if (current == next) return QStringLiteral(u"현재 비밀번호와 새 비밀번호가 동일합니다.\r\n다시 입력해주세요.");
  if (!withServiceChecks) return CString();
  if (next == initialPassword) return QStringLiteral(u"입력하신 비밀번호는 초기 비밀번호입니다.\r\n다시 입력해주세요.");
  if (!IsWellComposedPassword(next)) return QStringLiteral(u"영문, 숫자, 특수문자를 혼합하여 9~12자리로 입력해주세요.");
  return CString();
}

CString ChangePasswordUrl(const CString& urlTemplate, const CString& userId, const CString& newPassword) {
  CString url = urlTemplate;
  url.replace("<NEW_PASSWORD>", UrlEncodeMultiByte(newPassword.toUtf8()));
  url.replace("<USER_ID>", UrlEncodeMultiByte(userId.toUtf8()));
  return url;
}

BEGIN_MESSAGE_MAP(CChangePwdDialog, CUSkinDialog)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(UM_HTTP_RESULT, &CChangePwdDialog::OnHttpResult)
  ON_MESSAGE(UM_EDIT_KEY, &CChangePwdDialog::OnEditKey)
END_MESSAGE_MAP()

CChangePwdDialog::CChangePwdDialog(CWnd* parent, const CString& title, const CString& idText, int mode)
    : CUSkinDialog(310, 240, parent, RGB(255, 255, 255), title, FALSE), idText_(idText), mode_(mode) {}

CChangePwdDialog::~CChangePwdDialog() {
  if (g_openDialog == this) g_openDialog = nullptr;
}

CChangePwdDialog* CChangePwdDialog::OpenDialog() { return g_openDialog; }

int CChangePwdDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinDialog::OnCreate(cs) == -1) return -1;
  g_openDialog = this;
  const auto label = [this](CUSkinLabel& control, const CString& text) {
    control.CreateLabel(CRect(0, 0, 80, 26), this, 0xFFFFFFFF, 0xFF333333, 14, 0, FALSE, CString());
    control.SetText(text);
  };
  const auto edit = [this](CUSkinEdit& control, UINT id) {
    control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 26), this, id);
    control.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                       GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(51, 51, 51), 14, 0, TRUE,
                       CString(), RGB(170, 170, 170), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  };
  label(currentLabel_, QStringLiteral(u"현재 비밀번호"));
  edit(current_, kCurrentId);
  label(nextLabel_, QStringLiteral(u"새 비밀번호"));
  edit(next_, kNewId);
  label(confirmLabel_, QStringLiteral(u"비밀번호 확인"));
  edit(confirm_, kConfirmId);
  messageLabel_.CreateLabel(CRect(0, 0, 270, 26), this, 0xFFFFFFFF, 0xFF333333, 13, 0, FALSE, CString());
  messageLabel_.SetText(QStringLiteral(u"현재 사용중인 비밀번호를 변경해주세요."));
  SetPasswordChangeRequired(false);
  return 0;
}

void CChangePwdDialog::OnSize(UINT type, int cx, int cy) {
  CUSkinDialog::OnSize(type, cx, cy);
  if (current_.m_hWnd == 0) return;
  if (mode_ == 0) {
    CancelButton().ShowWindow(SW_HIDE);
    CloseButton().ShowWindow(SW_HIDE);
    OkButton().MoveWindow(cx / 2 - 35, cy - 41, 60, 30);
  }
  int y = 50;
  for (auto row : {std::make_pair(&currentLabel_, &current_), std::make_pair(&nextLabel_, &next_),
                   std::make_pair(&confirmLabel_, &confirm_)}) {
    row.first->MoveWindow(28, y, 80, 26);
    row.second->MoveWindow(128, y, cx - 166, 26);
    y += 30;
  }
  messageLabel_.MoveWindow(28, y + 10, 270, 26);
}

void CChangePwdDialog::SetInitialFocus() { current_.SetFocus(); }

// Tab in a field: the edit names itself (its frame object) in wParam.
LRESULT CChangePwdDialog::OnEditKey(WPARAM wParam, LPARAM) {
  const auto* from = reinterpret_cast<const CUSkinEdit*>(wParam);
  if (from == &current_) {
    next_.SetFocus();
  } else if (from == &next_) {
    confirm_.SetFocus();
  } else if (from == &confirm_) {
    OkButton().SetFocus();
  } else {
    current_.SetFocus();
  }
  return 0;
}

void CChangePwdDialog::Notice(const CString& text) {
  lastNotice_ = text;
  ShowAlertBox(text, m_hWnd);
}

void CChangePwdDialog::OnOK() {
  const CString current = current_.GetText();
  const CString next = next_.GetText();
  const CString problem =
      CheckNewPassword(current, next, confirm_.GetText(), GetLoginPassword(), ConfiguredInitialPassword(), true);
  if (!problem.isEmpty()) {
    if (problem.startsWith(QStringLiteral(u"현재 비밀번호와")) || problem.startsWith(QStringLiteral(u"입력하신"))) {
      next_.SetText(CString());
      confirm_.SetText(CString());
    }
    Notice(problem);
    return;
  }
  StartServiceRequest(next);
}

// The new password travels in the address; the web exchange checks an https server's
// certificate, and the address never reaches the debug log whole.
void CChangePwdDialog::StartServiceRequest(const CString& newPassword) {
  const CString urlTemplate = ServerConfigMap::Get("CHG_PWD_URL");
  if (urlTemplate.isEmpty()) return;
  pendingPassword_ = newPassword;
  const std::string url = ChangePasswordUrl(urlTemplate, GetMyUserId(), newPassword).toStdString();
  const HWND dialog = m_hWnd;
  std::thread([url, dialog] {
    qv::net::HttpRequestSpec request;
    request.url = url;
    request.totalTimeoutMs = 30000;
    std::string body;
    const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
    if (!outcome.Completed() || outcome.head.status != 200) {
      ::PostMessage(dialog, UM_HTTP_RESULT, 2, 0);
      return;
    }
    const CString result = GetJsonString(QString::fromUtf8(body.data(), static_cast<int>(body.size())), "RESULT");
    ::PostMessage(dialog, UM_HTTP_RESULT, result == "SUCCESS" ? 1 : 0, 0);
  }).detach();
}

LRESULT CChangePwdDialog::OnHttpResult(WPARAM wParam, LPARAM) {
  if (wParam == 2) {
    // No answer from the service: the main window comes forward, nothing is reported.
    if (CWnd* main = CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd())) main->SetForegroundWindow();
    return 0;
  }
  if (wParam == 1) {
    SetLoginPassword(pendingPassword_);
    done_ = true;
    Notice(QStringLiteral(u"비밀번호가 변경되었습니다."));
    EndDialog(IDOK);
    return 0;
  }
  Notice(QStringLiteral(u"비밀번호 변경에 실패했습니다.\r\n관리자에게 문의해주세요."));
  return 0;
}

void CChangePwdDialog::ShowServerAnswer(int result, const CString& text) {
  if (result != 1) {
    Notice(text);
    return;
  }
  if (text.isEmpty()) {
    // "ChangePasswordSuccess" carries no text: the change is done.
    done_ = true;
    EndDialog(IDOK);
    return;
  }
  const CString message = GetJsonString(text, "message");
  const CString outcome = GetJsonString(text, "result");
  if (message.isEmpty() && outcome.isEmpty()) {
    Notice(text);  // not JSON: shown as it came
    return;
  }
  Notice(message);
  if (outcome == "success") {
    done_ = true;
    EndDialog(IDOK);
  }
}

void RunChangePasswordDialog(CWnd* parent, int mode) {
  const CString title = DialogTitle();
  if (HWND old = FindWindow(CString(), title)) ::PostMessage(old, WM_CLOSE, 0, 0);
  CChangePwdDialog dialog(parent, title, CString(), mode);
  dialog.DoModal();
}

CString PasswordChangePageToken(const CString& serverAddress, const CString& timeKey, const CString& userId,
                                const CString& systemCode) {
  Json::Value fields;
  SetJsonString(fields, "ip", serverAddress);
  SetJsonString(fields, "datetime", timeKey);
  SetJsonString(fields, "key", userId);
  SetJsonString(fields, "systemCode", systemCode);
  return SeedBase64UrlEncoded(WriteJsonCompact(fields).trimmed());
}

void OpenPasswordChangePage(const CString& urlTemplate) {
  const auto on = [](const char* key) { return ReadIniCached("CHG_PWD", key, "OtherList.ini", CString()) == "TRUE"; };
  const CString systemCode = ReadIniCached("CHG_PWD", "SYSTEMCODE", "OtherList.ini", CString());
  CString url = urlTemplate;
  url.replace("<TOKEN>",
              PasswordChangePageToken(GetServerAddress(), MakeTimeKey(14), GetMyUserId(), systemCode));
  url.replace("<USER_ID>", UrlEncodeMultiByte(GetMyUserId().toUtf8()));
  const CStringArray size = ReadIniCached("LOGINVIEW", "CHGPWD_SIZE", "Client.ini", CString()).split(',');
  const int width = size.size() > 1 ? size[0].toInt() : 0;
  const int height = size.size() > 1 ? size[1].toInt() : 0;
  OpenUrlInBrowser(url, false, width, height, on("ISPOST"), on("ISMENU"), on("ISRESIZE"));
}
