#include "files/album/album_item.h"

#include <algorithm>

#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/path_util.h"

namespace {

const QString kThumbnailMark = QStringLiteral("[THUMBNAIL]");

CString FolderOf(const CString& item, const CString& fileName) {
  if (item.contains(QLatin1String("Team"))) return GetTeamTalkDownloadFolder();
  if (fileName.startsWith(QLatin1String("[RTF]"))) return GetTalkTempFolder();
  return GetTalkDownloadFolder();
}

// From the last '.' on, unless that '.' is the name's first character or missing.
CString ExtensionOf(const CString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? fileName.mid(dot) : fileName;
}

CString StemOf(CString name) {
  if (name.startsWith(kThumbnailMark)) name = name.mid(kThumbnailMark.size());
  if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot >= 0) name = name.left(dot);
  if (const qsizetype paren = name.lastIndexOf(QLatin1Char('(')); paren >= 0) name = name.left(paren);
  return name;
}

}  // namespace

CString AlbumFileNameOf(const CString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return cut > 0 ? path.mid(cut + 1) : path;
}

AlbumItemTarget ResolveAlbumItem(const CString& item) {
  AlbumItemTarget target;
  target.fileName = AlbumFileNameOf(item);
  target.extension = ExtensionOf(target.fileName);
  target.stem = StemOf(target.fileName);
  target.fetchable = target.fileName.contains(kThumbnailMark);
  if (!target.fetchable) {
    target.folder = item.left(item.size() - target.fileName.size());
    target.localPath = item;
    return target;
  }
  target.folder = FolderOf(item, target.fileName);
  target.localPath = qv::JoinPath(target.folder, target.stem + target.extension);
  return target;
}

CString AlbumSenderName(const CString& senderText) {
  const qsizetype hash = senderText.indexOf(QLatin1Char('#'));
  return hash > 0 ? senderText.left(hash) : senderText;
}

CString AlbumTitleFor(const CString& sender) {
  CString title = GETSINGLE(CResourceMgr).GetString("ST_ALBUM_TITLE", QStringLiteral(u"[USERNAME]님의 사진"));
  title.replace(QLatin1String("[USERNAME]"), sender);
  return title;
}
