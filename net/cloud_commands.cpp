#include "net/cloud_commands.h"

#include <thread>

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "net/cloud_connection.h"
#include "net/cloud_protocol.h"

namespace {

// One command on its own thread; the line is built by the caller (empty: not sent).
void RunCommand(const QByteArray& line, HWND list, bool dispatch) {
  if (line.isEmpty()) return;
  const ServerAddresses addresses = qv::GetServerAddresses();
  std::thread([line, list, dispatch, addresses] {
    CloudConnection connection;
    if (!connection.Open(addresses) || !connection.Send(line)) return;
    const CString reply = QString::fromUtf8(connection.ReadToClose());
    if (dispatch) DispatchCloudReply(reply, list);
  }).detach();
}

}  // namespace

void StartCloudRootList(const CString& rootKey, HWND list) { RunCommand(CloudListLine(rootKey), list, true); }

void StartCloudSubList(const CString& folder, HWND list) {
  RunCommand(CloudSubListLine(CString(), folder, GetMyUserId()), list, true);
}

void StartCloudCreateFolder(const CString& path, HWND list) {
  RunCommand(CloudCreateLine(path, CurrentCloudUser()), list, true);
}

void StartCloudDelete(const QStringList& paths, HWND list) {
  RunCommand(CloudDeleteLine(GetMyUserId(), paths), list, true);
}

void StartCloudRename(const CString& oldPath, const CString& newPath, HWND list) {
  RunCommand(CloudRenameLine(oldPath, newPath), list, true);
}

void StartCloudRenameCheck(const CString& path, HWND list) { RunCommand(CloudRenameCheckLine(path), list, true); }

void StartCloudLinkInfo(const CString& folder, HWND list) { RunCommand(CloudLinkInfoLine(folder), list, true); }

void StartCloudCreateLink(const CString& folder, const QStringList& memberIds, HWND list) {
  RunCommand(CloudCreateLinkLine(folder, memberIds), list, false);
}
