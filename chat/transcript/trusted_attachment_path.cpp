#include "chat/transcript/trusted_attachment_path.h"

#include <QDir>
#include <QFileInfo>

#include "common/id_list.h"
#include "common/user_folders.h"
#include "platform/path_util.h"

bool IsTrustedAttachmentPath(const CString& path, const CString& senderId) {
  if (IsSameUserId(senderId)) return true;
  const QString real = QFileInfo(qv::NativePath(path)).canonicalFilePath();
  const QString folder = QFileInfo(qv::NativePath(GetTalkDownloadFolder())).canonicalFilePath();
  if (real.isEmpty() || folder.isEmpty()) return false;
  return real.startsWith(folder + QLatin1Char('/'));
}
