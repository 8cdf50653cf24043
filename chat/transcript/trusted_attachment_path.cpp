#include "chat/transcript/trusted_attachment_path.h"

#include <QDir>
#include <QFileInfo>

#include "common/id_list.h"
#include "common/user_folders.h"
#include "platform/path_util.h"

bool IsPlainFileName(const CString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

bool IsTrustedAttachmentPath(const CString& path, const CString& senderId) {
  if (IsSameUserId(senderId)) return true;
  const QString real = QFileInfo(qv::NativePath(path)).canonicalFilePath();
  const QString folder = QFileInfo(qv::NativePath(GetTalkDownloadFolder())).canonicalFilePath();
  if (real.isEmpty() || folder.isEmpty()) return false;
  return real.startsWith(folder + QLatin1Char('/'));
}
