#include "mainview/quick_menu_services.h"

#include <QFileInfo>

#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/call_controller.h"
#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/old_note_box.h"
#include "common/outside_program_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/upward_hooks.h"
#include "common/url_template.h"
#include "common/web_layer.h"
#include "common/window_handles.h"
#include "login/login_module.h"
#include "mainview/main_view.h"
#include "mainview/main_view_messages.h"
#include "mainview/quick_menu_own_record.h"
#include "net/call_events.h"
#include "net/current_call.h"
#include "net/mail_sms_web.h"
#include "net/call_pickup_request.h"
#include "net/phone_actions.h"
#include "net/processor.h"
#include "net/quick_menu_link.h"
#include "net/sso_checked_link.h"
#include "net/url_template_request.h"
#include "net/url_template_starters.h"
#include "platform/path_util.h"
#include "platform/window/copy_data.h"
#include "platform/window/window_api.h"

namespace {

struct InstalledOpeners {
  std::function<void()> stickyNotes;
  std::function<void()> forwardWindow;
  std::function<void()> callPhoneWindow;
};

InstalledOpeners& Openers() {
  static InstalledOpeners openers;
  return openers;
}

QV_UPWARD_HOOK("quick menu: sticky notes", [] { return static_cast<bool>(Openers().stickyNotes); });

HWND MainWindow() { return GETSINGLE(CMessengerMgr).GetMainWnd(); }

void RunOrLog(const std::function<void()>& opener, const char* what) {
  if (opener) opener();
  else DebugLog("quick menu: %s is not installed\r\n", what);
}

}  // namespace

void SetStickyNotesLauncher(std::function<void()> launcher) { Openers().stickyNotes = std::move(launcher); }
void SetForwardWindowOpener(std::function<void()> opener) { Openers().forwardWindow = std::move(opener); }
void SetCallPhoneWindowOpener(std::function<void()> opener) { Openers().callPhoneWindow = std::move(opener); }

void CQuickMenuServices::SelectTab(int navigationId) {
  ::PostMessage(GetMainViewWindow(), UM_SELECT_TAB, static_cast<WPARAM>(navigationId), 0);
}

void CQuickMenuServices::ShowUsersTab() { ::PostMessage(GetMainViewWindow(), UM_SHOW_USERS_UNLESS_IN_FRONT, 0, 0); }

void CQuickMenuServices::PostToUsersPage(UINT message, WPARAM wParam, LPARAM lParam) {
  ::PostMessage(GetUsersTabWindow(), message, wParam, lParam);
}

void CQuickMenuServices::PostToMainView(UINT message) { ::PostMessage(GetMainViewWindow(), message, 0, 0); }

void CQuickMenuServices::GetCheckedItems(CheckedEntries& departments, CheckedEntries& users) {
  departments.clear();
  users.clear();
  const HWND page = GetUsersTabWindow();
  if (page == 0) return;
  ::SendMessage(page, UM_GET_CHECKED_ITEMS, reinterpret_cast<WPARAM>(&departments), reinterpret_cast<LPARAM>(&users));
}

void CQuickMenuServices::Alert(const CString& text) { ShowAlertBox(text, MainWindow()); }

// A titled notice box in place of a modal message box: the bar never blocks the
// main window's messages while the user reads it.
void CQuickMenuServices::MessageBox(const CString& title, const CString& text) {
  ShowAlertBox(text, MainWindow(), 0, FALSE, title);
}

void CQuickMenuServices::Confirm(const CString& text, const CString& reply) {
  ShowConfirmBox(text, MainWindow(), CStringArray{reply}, bar_, QStringLiteral(u"확인"), QStringLiteral(u"취소"));
}

bool CQuickMenuServices::SendCommand(const CString& line) { return CProcessor::GetInstance().SendString(line) != FALSE; }

void CQuickMenuServices::OpenWebLink(const CString& name, bool post, bool bars, bool resizable,
                                     const CString& systemCode) {
  OpenUrlTemplateLink(name, post, bars, resizable, systemCode);
}

void CQuickMenuServices::OpenBrowser(const CString& address, int width, int height, bool post, bool bars,
                                     bool resizable) {
  OpenUrlInBrowser(address, false, width, height, post, bars, resizable);
}

void CQuickMenuServices::StartUrlRequest(const CString& name) { StartUrlTemplateRequestById(name, bar_, CString(), true); }
void CQuickMenuServices::StartFileLinkRequest(const CString& name) { StartQuickMenuFileRequest(name, bar_); }
void CQuickMenuServices::OpenSsoLink(const CString& name, bool post, bool bars, bool resizable) {
  OpenSsoCheckedLink(name, post, bars, resizable, CString());
}
void CQuickMenuServices::StartPhoneUrlRequest(const CString& name) { ::StartPhoneUrlRequest(name, 0); }
void CQuickMenuServices::StartSite73Link(const CString& action, const CString& address) {
  StartSite73TokenRequest(action, bar_, address, CString(), false, CString(), false);
}
void CQuickMenuServices::StartSite22KeyRequest(const CString& address) { StartSite22AuthKeyRequest(address, true, 1); }
void CQuickMenuServices::OpenUrlAsync(const CString& address) { ::OpenUrlAsync(address); }
void CQuickMenuServices::OpenSmsWeb(const CStringArray& ids, const CString& separator, const CString& receiverType) {
  ::OpenSmsWeb(ids, separator, receiverType);
}
void CQuickMenuServices::OpenApprovalPage() { ::OpenApprovalPage(); }
void CQuickMenuServices::StartVideoKeyRequest(const VideoKeyJob& job) { ::StartVideoKeyRequest(job); }

void CQuickMenuServices::ShowConfiguration(int page) { ShowConfigurationWindow(page); }
void CQuickMenuServices::ShowUserDetail(const CString& userId) { ShowUserDetailWindow(userId); }
void CQuickMenuServices::OpenOldNoteBox() { ::OpenOldNoteBox(); }
void CQuickMenuServices::OpenTalkWithUsers(const CString& ids, const CString& names) { ::OpenTalkWithUsers(ids, names); }
void CQuickMenuServices::OpenTalkWindow(const TALK_WINDOW_REQUEST& request) { ::OpenTalkWindow(request); }
void CQuickMenuServices::OpenNoteWindow(const OPEN_MESSAGE_PARAM& param) { ::OpenNoteWindow(param); }
void CQuickMenuServices::OpenSelectUser(const CString& title) { OpenSelectUserWindow(title, 0, MainWindow()); }
void CQuickMenuServices::OpenForwardWindow() { RunOrLog(Openers().forwardWindow, "the call-forwarding window"); }
void CQuickMenuServices::OpenCallPhoneWindow() { RunOrLog(Openers().callPhoneWindow, "the dial window"); }

// The agent reads the command from the data code alone; no window, no command.
void CQuickMenuServices::SendAgentCommand(UINT_PTR code) {
  const HWND agent = FindWindow(kTelephonyAgentWindow, CString());
  if (agent == 0) return;
  COPYDATASTRUCT record;
  record.dwData = code;
  record.cbData = 0;
  record.lpData = nullptr;
  LRESULT result = 0;
  qv::SendCopyData(agent, MainWindow(), &record, &result);
}

void CQuickMenuServices::StartCallController() { ::StartCallController(); }

bool CQuickMenuServices::RunAgentAction() {
  const auto entry = LoginModule::Instance().FindAs<qv::login_module::VoidFn>("RunAgentActionFnc");
  if (entry == nullptr) return false;
  entry();
  return true;
}

void CQuickMenuServices::MakePhoneCall(const CString& called, const CString& calling) {
  ::MakePhoneCall(called, calling, true);
}
void CQuickMenuServices::ClearCall() { ClearCallConnection(); }

// The call of the user's own device is diverted to the device of the current call.
// The pick-up list of the web call service; the main window opens its window.
void CQuickMenuServices::DivertCall() { RequestCallPickupList("DIVERTCALL"); }

bool CQuickMenuServices::FindWindowOfClass(const CString& className) { return FindWindow(className, CString()) != 0; }
void CQuickMenuServices::RaiseWindowOfClass(const CString& className) {
  if (const HWND window = FindWindow(className, CString())) outside::RestoreProgramWindow(window);
}
void CQuickMenuServices::MakeWindowOfClassTopmost(const CString& className) {
  if (const HWND window = FindWindow(className, CString())) qv::SetRemoteWindowTopmost(window);
}
bool CQuickMenuServices::FileExists(const CString& path) { return QFileInfo(qv::NativePath(path)).isFile(); }
bool CQuickMenuServices::StartProgram(const CString& path, const QStringList& arguments, const CString& workingFolder) {
  return outside::StartOutsideProgram(path, arguments, workingFolder);
}
void CQuickMenuServices::ShellOpen(const CString& path) { ShellOpenPathAsync(path); }
void CQuickMenuServices::LaunchStickyNotes() { RunOrLog(Openers().stickyNotes, "the sticky-note program"); }
