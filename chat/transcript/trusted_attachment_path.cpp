/*
 * Decides whether a line's path may be read, trying the sender's id, then the remembered save
 * targets, and last the real paths on disk. Both public functions share the set of targets under
 * one mutex.
 */
#include "chat/transcript/trusted_attachment_path.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <mutex>

#include "common/id_list.h"
#include "common/user_folders.h"
#include "platform/path_util.h"

namespace {

std::mutex g_savedTargetsLock;
QSet<QString>& SavedTargets() {
  static QSet<QString> targets;
  return targets;
}

// The absolute path without "." and ".." pieces, for a file that may not exist yet.
QString CleanAbsolutePath(const CString& path) {
  return QDir::cleanPath(QFileInfo(qv::NativePath(path)).absoluteFilePath());
}

}  // namespace

void RememberSavedAttachmentTarget(const CString& path) {
  if (path.isEmpty()) return;
  std::lock_guard<std::mutex> hold(g_savedTargetsLock);
  SavedTargets().insert(CleanAbsolutePath(path));
}

bool IsTrustedAttachmentPath(const CString& path, const CString& senderId) {
  if (IsSameUserId(senderId)) return true;
  {
    std::lock_guard<std::mutex> hold(g_savedTargetsLock);
    if (!path.isEmpty() && SavedTargets().contains(CleanAbsolutePath(path))) return true;
  }
  const QString real = QFileInfo(qv::NativePath(path)).canonicalFilePath();
  const QString folder = QFileInfo(qv::NativePath(GetTalkDownloadFolder())).canonicalFilePath();
  // canonicalFilePath() gives an empty string for a file that does not exist.
  if (real.isEmpty() || folder.isEmpty()) return false;
  // The added slash keeps out a neighbour: /talk/down admits /talk/down/a.png but not
  // /talk/down2/a.png.
  return real.startsWith(folder + QLatin1Char('/'));
}
