#pragma once
// Quick-menu services that only record what the actions asked of them, one line a
// call ("Name arg arg"), and answer as a world without windows or programs would:
// no window exists, no file exists, no login module, commands are sent.
#include <QStringList>
#include <functional>

#include "mainview/quick_menu_services.h"

namespace qvtest {

class RecordingQuickMenuServices : public IQuickMenuServices {
 public:
  QStringList calls;
  CheckedEntries checkedDepartments;
  CheckedEntries checkedUsers;
  bool sendAccepted = true;
  std::function<bool(const CString& line)> onSend;  // when set, its answer is the send's
  std::function<bool(const CString& path)> fileExists;

  void SelectTab(int id) override { Add("SelectTab", {QString::number(id)}); }
  void ShowUsersTab() override { Add("ShowUsersTab", {}); }
  void PostToUsersPage(UINT message, WPARAM wParam, LPARAM lParam) override {
    Add("PostToUsersPage", {QString::number(message - WM_USER), QString::number(wParam), QString::number(lParam)});
  }
  void PostToMainView(UINT message) override { Add("PostToMainView", {QString::number(message - WM_USER)}); }
  void GetCheckedItems(CheckedEntries& departments, CheckedEntries& users) override {
    departments = checkedDepartments;
    users = checkedUsers;
  }
  void Alert(const CString& text) override { Add("Alert", {text}); }
  void MessageBox(const CString& title, const CString& text) override { Add("MessageBox", {title, text}); }
  void Confirm(const CString& text, const CString& reply) override { Add("Confirm", {text, reply}); }
  bool SendCommand(const CString& line) override {
    Add("Send", {line});
    return onSend ? onSend(line) : sendAccepted;
  }
  void OpenWebLink(const CString& name, bool post, bool bars, bool resizable, const CString& code) override {
    Add("OpenWebLink", {name, Flags(post, bars, resizable), code});
  }
  void OpenBrowser(const CString& address, int width, int height, bool post, bool bars, bool resizable) override {
    Add("OpenBrowser", {address, QString("%1x%2").arg(width).arg(height), Flags(post, bars, resizable)});
  }
  void StartUrlRequest(const CString& name) override { Add("StartUrlRequest", {name}); }
  void StartFileLinkRequest(const CString& name) override { Add("StartFileLinkRequest", {name}); }
  void OpenSsoLink(const CString& name, bool post, bool bars, bool resizable) override {
    Add("OpenSsoLink", {name, Flags(post, bars, resizable)});
  }
  void StartPhoneUrlRequest(const CString& name) override { Add("StartPhoneUrlRequest", {name}); }
  void StartSite73Link(const CString& action, const CString& address) override {
    Add("StartSite73Link", {action, address});
  }
  void StartSite22KeyRequest(const CString& address) override { Add("StartSite22KeyRequest", {address}); }
  void OpenUrlAsync(const CString& address) override { Add("OpenUrlAsync", {address}); }
  void OpenSmsWeb(const CStringArray& ids, const CString& separator, const CString& type) override {
    Add("OpenSmsWeb", {ids.join(separator), type});
  }
  void OpenApprovalPage() override { Add("OpenApprovalPage", {}); }
  void StartVideoKeyRequest(const VideoKeyJob& job) override {
    Add("StartVideoKeyRequest", {job.keyAddress, job.identity});
  }
  void ShowConfiguration(int page) override { Add("ShowConfiguration", {QString::number(page)}); }
  void ShowUserDetail(const CString& id) override { Add("ShowUserDetail", {id}); }
  void OpenOldNoteBox() override { Add("OpenOldNoteBox", {}); }
  void OpenTalkWithUsers(const CString& ids, const CString& names) override { Add("OpenTalkWithUsers", {ids, names}); }
  void OpenTalkWindow(const TALK_WINDOW_REQUEST& r) override {
    Add("OpenTalkWindow", {r.memberIds, QString::number(r.showCommand)});
  }
  void OpenNoteWindow(const OPEN_MESSAGE_PARAM& p) override {
    Add("OpenNoteWindow", {QString::number(p.ModeValue()), p.recipientIds.join(',')});
  }
  void OpenSelectUser(const CString& title) override { Add("OpenSelectUser", {title}); }
  void OpenForwardWindow() override { Add("OpenForwardWindow", {}); }
  void OpenCallPhoneWindow() override { Add("OpenCallPhoneWindow", {}); }
  void SendAgentCommand(UINT_PTR code) override { Add("SendAgentCommand", {QString::number(code)}); }
  void StartCallController() override { Add("StartCallController", {}); }
  bool RunAgentAction() override {
    Add("RunAgentAction", {});
    return false;
  }
  void MakePhoneCall(const CString& called, const CString& calling) override { Add("MakePhoneCall", {called, calling}); }
  void ClearCall() override { Add("ClearCall", {}); }
  void DivertCall() override { Add("DivertCall", {}); }
  bool FindWindowOfClass(const CString& name) override {
    Add("FindWindowOfClass", {name});
    return false;
  }
  void RaiseWindowOfClass(const CString& name) override { Add("RaiseWindowOfClass", {name}); }
  void MakeWindowOfClassTopmost(const CString& name) override { Add("MakeWindowOfClassTopmost", {name}); }
  bool FileExists(const CString& path) override { return fileExists ? fileExists(path) : false; }
  bool StartProgram(const CString& path, const QStringList& args, const CString& folder) override {
    Add("StartProgram", QStringList{path, folder} + args);
    return true;
  }
  void ShellOpen(const CString& path) override { Add("ShellOpen", {path}); }
  void LaunchStickyNotes() override { Add("LaunchStickyNotes", {}); }

 private:
  static QString Flags(bool post, bool bars, bool resizable) {
    return QString("%1%2%3").arg(post ? 'P' : '-').arg(bars ? 'M' : '-').arg(resizable ? 'R' : '-');
  }
  void Add(const char* name, const QStringList& args) {
    calls << (args.isEmpty() ? QString(name) : QString(name) + " " + args.join(' '));
  }
};

}  // namespace qvtest
