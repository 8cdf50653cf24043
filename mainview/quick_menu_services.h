#pragma once
// What the quick-menu actions do outside themselves, as one interface: page
// selection and messages to the main view and the users page, boxes, commands to
// the server, web links and requests, windows of the feature subsystems, outside
// programs and the telephony agent. CQuickMenuServices is the client's own; the
// actions read settings, the session and the organisation cache directly.
//
// User-interface thread only.
#include <functional>
#include <memory>

#include "common/search_selection.h"
#include "common/window_openers.h"
#include "net/video_key_request.h"
#include "platform/win_types.h"

// The telephony agent's data codes (WM_COPYDATA with no data).
inline constexpr UINT_PTR kAgentCommandFirst = 2042;
inline constexpr UINT_PTR kAgentCommandLast = 2045;


class IQuickMenuServices {
 public:
  virtual ~IQuickMenuServices() = default;

  // ---- the main view and its pages ----
  virtual void SelectTab(int navigationId) = 0;
  virtual void ShowUsersTab() = 0;
  virtual void PostToUsersPage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void PostToMainView(UINT message) = 0;
  virtual void GetCheckedItems(CheckedEntries& departments, CheckedEntries& users) = 0;

  // ---- boxes ----
  virtual void Alert(const CString& text) = 0;
  virtual void MessageBox(const CString& title, const CString& text) = 0;
  // The answer comes back to the bar as UM_PEER_ANSWER with this one reply text.
  virtual void Confirm(const CString& text, const CString& reply) = 0;

  // ---- the server ----
  virtual bool SendCommand(const CString& line) = 0;

  // ---- web links, requests and pages ----
  virtual void OpenWebLink(const CString& name, bool post, bool bars, bool resizable, const CString& systemCode) = 0;
  virtual void OpenBrowser(const CString& address, int width, int height, bool post, bool bars, bool resizable) = 0;
  virtual void StartUrlRequest(const CString& name) = 0;
  virtual void StartFileLinkRequest(const CString& name) = 0;
  virtual void OpenSsoLink(const CString& name, bool post, bool bars, bool resizable) = 0;
  virtual void StartPhoneUrlRequest(const CString& name) = 0;
  virtual void StartSite73Link(const CString& action, const CString& address) = 0;
  virtual void StartSite22KeyRequest(const CString& address) = 0;
  virtual void OpenUrlAsync(const CString& address) = 0;
  virtual void OpenSmsWeb(const CStringArray& ids, const CString& separator, const CString& receiverType) = 0;
  virtual void OpenApprovalPage() = 0;
  virtual void StartVideoKeyRequest(const VideoKeyJob& job) = 0;

  // ---- feature windows ----
  virtual void ShowConfiguration(int page) = 0;
  virtual void ShowUserDetail(const CString& userId) = 0;
  virtual void OpenOldNoteBox() = 0;
  virtual void OpenTalkWithUsers(const CString& ids, const CString& names) = 0;
  virtual void OpenTalkWindow(const TALK_WINDOW_REQUEST& request) = 0;
  virtual void OpenNoteWindow(const OPEN_MESSAGE_PARAM& param) = 0;
  virtual void OpenSelectUser(const CString& title) = 0;
  virtual void OpenForwardWindow() = 0;
  virtual void OpenCallPhoneWindow() = 0;

  // ---- telephony ----
  virtual void SendAgentCommand(UINT_PTR code) = 0;
  virtual void StartCallController() = 0;
  // False when the login module has no "RunAgentActionFnc".
  virtual bool RunAgentAction() = 0;
  virtual void MakePhoneCall(const CString& called, const CString& calling) = 0;
  virtual void ClearCall() = 0;
  virtual void DivertCall() = 0;

  // ---- outside programs and folders ----
  virtual bool FindWindowOfClass(const CString& className) = 0;
  virtual void RaiseWindowOfClass(const CString& className) = 0;
  virtual void MakeWindowOfClassTopmost(const CString& className) = 0;
  virtual bool FileExists(const CString& path) = 0;
  virtual bool StartProgram(const CString& path, const QStringList& arguments, const CString& workingFolder) = 0;
  virtual void ShellOpen(const CString& path) = 0;
  virtual void LaunchStickyNotes() = 0;
};

// The client's services; `bar` is the window the confirm boxes answer.
class CQuickMenuServices : public IQuickMenuServices {
 public:
  explicit CQuickMenuServices(HWND bar) : bar_(bar) {}
  void SetBar(HWND bar) { bar_ = bar; }

  void SelectTab(int navigationId) override;
  void ShowUsersTab() override;
  void PostToUsersPage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostToMainView(UINT message) override;
  void GetCheckedItems(CheckedEntries& departments, CheckedEntries& users) override;
  void Alert(const CString& text) override;
  void MessageBox(const CString& title, const CString& text) override;
  void Confirm(const CString& text, const CString& reply) override;
  bool SendCommand(const CString& line) override;
  void OpenWebLink(const CString& name, bool post, bool bars, bool resizable, const CString& systemCode) override;
  void OpenBrowser(const CString& address, int width, int height, bool post, bool bars, bool resizable) override;
  void StartUrlRequest(const CString& name) override;
  void StartFileLinkRequest(const CString& name) override;
  void OpenSsoLink(const CString& name, bool post, bool bars, bool resizable) override;
  void StartPhoneUrlRequest(const CString& name) override;
  void StartSite73Link(const CString& action, const CString& address) override;
  void StartSite22KeyRequest(const CString& address) override;
  void OpenUrlAsync(const CString& address) override;
  void OpenSmsWeb(const CStringArray& ids, const CString& separator, const CString& receiverType) override;
  void OpenApprovalPage() override;
  void StartVideoKeyRequest(const VideoKeyJob& job) override;
  void ShowConfiguration(int page) override;
  void ShowUserDetail(const CString& userId) override;
  void OpenOldNoteBox() override;
  void OpenTalkWithUsers(const CString& ids, const CString& names) override;
  void OpenTalkWindow(const TALK_WINDOW_REQUEST& request) override;
  void OpenNoteWindow(const OPEN_MESSAGE_PARAM& param) override;
  void OpenSelectUser(const CString& title) override;
  void OpenForwardWindow() override;
  void OpenCallPhoneWindow() override;
  void SendAgentCommand(UINT_PTR code) override;
  void StartCallController() override;
  bool RunAgentAction() override;
  void MakePhoneCall(const CString& called, const CString& calling) override;
  void ClearCall() override;
  void DivertCall() override;
  bool FindWindowOfClass(const CString& className) override;
  void RaiseWindowOfClass(const CString& className) override;
  void MakeWindowOfClassTopmost(const CString& className) override;
  bool FileExists(const CString& path) override;
  bool StartProgram(const CString& path, const QStringList& arguments, const CString& workingFolder) override;
  void ShellOpen(const CString& path) override;
  void LaunchStickyNotes() override;

 private:
  HWND bar_ = 0;
};

// The sticky-note program is the main window's to start; the start-up installs it.
void SetStickyNotesLauncher(std::function<void()> launcher);
// The call-forwarding and dial windows belong to the users subsystem, which
// installs them; until then a click is logged.
void SetForwardWindowOpener(std::function<void()> opener);
void SetCallPhoneWindowOpener(std::function<void()> opener);
