#include "net/cloud_commands.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "common/debug_log.h"

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "net/cloud_connection.h"
#include "net/cloud_protocol.h"

namespace {

// A listing: a line for each entry (and the sizes), at most 20,000 entries of up to
// 4 KiB, and 4 MiB in all.
constexpr CloudReplyBounds kListingBounds{20000, 4 * 1024, 4 * 1024 * 1024};

// A change: a few lines, the longest (DELETE's) naming what the request named.
CloudReplyBounds ChangeBounds(const QByteArray& request) {
  const qsizetype lineBytes = std::max<qsizetype>(64 * 1024, 2 * request.size());
  return {64, lineBytes, 2 * lineBytes};
}

// One command on its own thread; the line is built by the caller (empty: not sent).
// A reply past its bounds, or cut short by a failed read, is a failed command:
// nothing of it is dispatched.
void RunCommand(const QByteArray& line, const CloudReplyBounds& bounds, HWND list, bool dispatch) {
  if (line.isEmpty()) return;
  const ServerAddresses addresses = qv::GetServerAddresses();
  std::thread([line, bounds, list, dispatch, addresses] {
    CloudConnection connection;
    if (!connection.Open(addresses) || !connection.Send(line)) return;
    const std::optional<QByteArray> reply = connection.ReadToCloseWithin(bounds);
    if (!reply) {
      WriteDebugLog((connection.ReadFailed() ? QStringLiteral("cloud reply cut short: ")
                                             : QStringLiteral("cloud reply refused: longer than its command can need: ")) +
                    QString::fromUtf8(line.left(line.indexOf('\t'))));
      return;
    }
    if (dispatch) DispatchCloudReply(QString::fromUtf8(*reply), list);
  }).detach();
}

void RunListing(const QByteArray& line, HWND list) { RunCommand(line, kListingBounds, list, true); }

void RunChange(const QByteArray& line, HWND list, bool dispatch = true) {
  RunCommand(line, ChangeBounds(line), list, dispatch);
}

}  // namespace

void StartCloudRootList(const CString& rootKey, HWND list) { RunListing(CloudListLine(rootKey), list); }

void StartCloudSubList(const CString& folder, HWND list) {
  RunListing(CloudSubListLine(CString(), folder, GetMyUserId()), list);
}

void StartCloudCreateFolder(const CString& path, HWND list) {
  RunChange(CloudCreateLine(path, CurrentCloudUser()), list);
}

void StartCloudDelete(const QStringList& paths, HWND list) {
  RunChange(CloudDeleteLine(GetMyUserId(), paths), list);
}

void StartCloudRename(const CString& oldPath, const CString& newPath, HWND list) {
  RunChange(CloudRenameLine(oldPath, newPath), list);
}

void StartCloudRenameCheck(const CString& path, HWND list) { RunChange(CloudRenameCheckLine(path), list); }

void StartCloudLinkInfo(const CString& folder, HWND list) { RunChange(CloudLinkInfoLine(folder), list); }

void StartCloudCreateLink(const CString& folder, const QStringList& memberIds, HWND list) {
  RunChange(CloudCreateLinkLine(folder, memberIds), list, false);
}
