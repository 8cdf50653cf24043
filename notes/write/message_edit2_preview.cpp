// The two forms of a note body's file objects: pictures shown inline (the preview)
// or every file as an icon; the listing of the objects, their re-pointing after an
// upload and the cloud forwarder's shortcuts.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "common/attachment_names.h"
#include "common/message_markup.h"
#include "common/picture_processing.h"
#include "common/string_table.h"
#include "common/text_escapes.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "notes/box/note_markup.h"
#include "notes/write/message_edit2.h"
#include "platform/shortcut_target.h"
#include "storage/db_emulator.h"
#include "ui/list/list_drop_target.h"

namespace {

const QString kFilePrefix = QStringLiteral("FILE:");
constexpr int kDrmNotDecrypted = -1;

bool IsCloudEntry(const CString& text) {
  return text.contains(QLatin1String("[CLOUDFILE]")) || text.contains(QLatin1String("[CLOUDFOLDER]"));
}

bool IsCoEditingLink(const CString& text) { return text.startsWith(QLatin1String("[KESTRALFILE]")); }

// The text after the last "\" or, without one, after the last "/".
CString LastNameOf(const CString& path) {
  const qsizetype back = path.lastIndexOf(QLatin1Char('\\'));
  if (back >= 0) return path.mid(back + 1);
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The file name an object's file item stands for: the name field of "path|name|time",
// else the path's last part.
CString FileItemName(const CString& decodedItem) {
  const CStringArray fields = decodedItem.split(QLatin1Char('|'));
  return LastNameOf(fields.size() >= 2 ? fields[1] : fields[0]);
}

// The file item as the object's link carries it, decoded without losing "%", "+" or "&".
CString DecodeProtected(const CString& fileItem) {
  CString escaped = fileItem;
  escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
  escaped.replace(QLatin1Char('+'), QLatin1String("%2B"));
  escaped.replace(QLatin1Char('&'), QLatin1String("%26"));
  return UrlDecodeAnsiText(escaped);
}

bool DrmUnpackOn() {
  return CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("USE_WRAPSODY_UNPACK")) == QLatin1String("Y");
}

// The preview's size: no wider than half the client width, the height in proportion.
QSize PreviewSize(QSize picture, int clientWidth) {
  const int half = clientWidth / 2;
  if (picture.width() <= half || half <= 0) return picture;
  const int height = static_cast<int>(static_cast<double>(picture.height()) / picture.width() * half);
  return QSize(half, std::max(height, 1));
}

}  // namespace

void CMessageEdit2::InsertFileToken(const CString& fileItem, const CString& key) {
  if (previewMode != 0) InsertFileWithPreview(fileItem, FALSE, FALSE, key, CString());
  else InsertFileObject(fileItem, FALSE, FALSE, key, CString());
}

void CMessageEdit2::InsertAttachment(const CString& path, BOOL ownLine, BOOL atSavedCaret, const CString& sizeText) {
  if (previewMode != 0) InsertFileWithPreview(path, ownLine, atSavedCaret, CString(), sizeText);
  else InsertFileObject(path, ownLine, atSavedCaret, CString(), sizeText);
}

void CMessageEdit2::InsertFileWithPreview(const CString& fileItem, BOOL ownLine, BOOL atSavedCaret, const CString& noteKey,
                                          const CString& sizeText) {
  const CString path = DecodeProtected(fileItem).split(QLatin1Char('|')).value(0);
  if (!IsImageFile(path, false) || IsCloudEntry(path)) {
    InsertFileObject(fileItem, ownLine, atSavedCaret, noteKey, sizeText);
    return;
  }
  bool decrypted = true;
  if (DrmUnpackOn()) {
    CString unused;
    decrypted = DecryptDrmDocument(path, unused) != kDrmNotDecrypted;
  }
  const QImage picture(path);
  if (picture.isNull()) {
    if (!decrypted) {
      Notice(CResourceMgr::GetInstance().GetString("ST_NOT_ENCRYPT_FILE_MESSAGE",
                                                   QStringLiteral(u"지원하지 않는 형식의 파일입니다.")));
      return;
    }
    // A picture that does not load is still an attachment: its icon goes in.
    InsertFileObject(fileItem, ownLine, atSavedCaret, noteKey, sizeText);
    return;
  }
  CRect client;
  GetClientRect(&client);
  const QSize size = PreviewSize(picture.size(), client.Width());
  // Transparent parts show the body's white.
  QImage shown(size, QImage::Format_ARGB32);
  shown.fill(Qt::white);
  {
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
  }
  LONG position = 0, unused = 0;
  if (atSavedCaret) position = std::min<LONG>(SavedCaret(), GetTextLength());
  else GetSel(position, unused);
  SetSel(position, position);
  if (ownLine) {
    ReplaceSel(QStringLiteral("\r\n"));
    ++position;
    SetSel(position, position);
  }
  const CString key = noteKey.isEmpty() ? QString::fromLatin1(kCurrentNoteIdPlaceholder) : noteKey;
  const CString link = kFilePrefix + key + QLatin1Char(':') + UrlEncodeAnsi(fileItem);
  if (!InsertOleObject(shown, link, FALSE)) return;
  if (ownLine) {
    SetSel(position + 1, position + 1);
    ReplaceSel(QStringLiteral("\r\n"));
  }
  // Clicks on the picture arrive as link clicks.
  SetSel(position, position + 1);
  CHARFORMAT2 linked;
  linked.dwMask = CFM_LINK;
  linked.dwEffects = CFE_LINK;
  SetSelectionCharFormat(linked);
  const LONG caret = std::min<LONG>(ownLine ? position + 2 : position + 1, GetTextLength());
  SetSel(caret, caret);
}

void CMessageEdit2::TogglePreviewMode() {
  previewMode = previewMode != 0 ? 0 : 1;
  for (std::size_t index = 0;; ++index) {
    const std::vector<REOBJECT> objects = GetObjects();
    if (index >= objects.size()) break;
    const REOBJECT object = objects[index];
    const CString tag = GetObjectLink(object.id);
    if (!tag.startsWith(kFilePrefix)) continue;  // emoticons stay
    CString fileItem = UrlDecodeAnsiText(tag.mid(kFilePrefix.size()));
    CString reference = fileItem.split(QLatin1Char('|')).value(0);
    CString key;
    // Cloud entries carry no note key; co-editing links keep theirs whole.
    if (!IsCoEditingLink(reference) && !reference.startsWith(QLatin1String("[CLOUD"))) {
      const qsizetype colon = reference.indexOf(QLatin1Char(':'));
      key = colon >= 0 ? reference.left(colon) : CString();
      reference = reference.mid(colon + 1);
      fileItem = fileItem.mid(colon + 1);
      if (key == QLatin1String(kCurrentNoteIdPlaceholder) && !messageId.isEmpty()) key = messageId;
    }
    bool found = QFileInfo::exists(reference);
    if (!found && !IsCoEditingLink(reference) && !IsCloudEntry(reference)) {
      const CString folder = NoteDownloadFolder(key);
      const CString downloaded = folder + QLatin1Char('/') + FileItemName(fileItem);
      // A key and a name from received data must each stay one plain name.
      if (!folder.isEmpty() && IsSafeAttachmentPath(downloaded) && QFileInfo::exists(downloaded)) {
        fileItem = downloaded;
        found = true;
      }
    }
    const qint64 bytes = found ? QFileInfo(fileItem.split(QLatin1Char('|')).value(0)).size() : 0;
    const CString size = QString::number(bytes);
    SetSel(object.cp, object.cp + 1);
    Clear();
    SetSel(object.cp, object.cp);
    if (previewMode != 0 && found) InsertFileWithPreview(fileItem, FALSE, FALSE, key, size);
    else if (IsCoEditingLink(reference)) InsertFileObject(reference, FALSE, FALSE, messageId, CString());
    else InsertFileObject(fileItem, FALSE, FALSE, key, size);
  }
  SetSel(GetTextLength(), GetTextLength());
  CHARFORMAT2 plain;
  plain.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  plain.dwEffects = 0;
  SetSelectionCharFormat(plain);
  SetSel(0, 0);
}

int CMessageEdit2::CollectFileLinks(CStringArray& paths, CStringArray& keys, BOOL picturesOnly,
                                    CStringArray* names) const {
  for (const REOBJECT& object : GetObjects()) {
    const CString tag = GetObjectLink(object.id);
    if (!tag.startsWith(kFilePrefix)) continue;
    const CString rest = tag.mid(kFilePrefix.size());
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    const CString key = colon >= 0 ? rest.left(colon) : CString();
    const CString decoded = UrlDecodeAnsiText(rest.mid(colon + 1));
    if (IsCloudEntry(decoded) || IsCoEditingLink(decoded)) {
      if (picturesOnly) continue;  // nothing of them can be shown inline
    }
    const CStringArray fields = decoded.split(QLatin1Char('|'));
    const CString entry = fields.size() >= 2 ? fields[1] : fields[0];
    if (picturesOnly && !IsImageFile(entry, false)) continue;
    paths << entry;
    keys << key;
    if (names != nullptr) *names << (fields.size() >= 2 ? fields[1] : LastNameOf(fields[0]));
  }
  return static_cast<int>(paths.size());
}

int CMessageEdit2::RelinkUploadedFile(const CString& noteKey, const CString& fileName, const CString&,
                                      const CString& localPath, const CString&) {
  const std::vector<REOBJECT> objects = GetObjects();
  for (const REOBJECT& object : objects) {
    const CString tag = GetObjectLink(object.id);
    const qsizetype lastColon = tag.lastIndexOf(QLatin1Char(':'));
    if (lastColon < 0) continue;
    const CString prefix = tag.left(lastColon + 1);
    if (FileItemName(UrlDecodeAnsiText(tag.mid(lastColon + 1))) != fileName) continue;
    const QFileInfo local(localPath);
    const CString time = local.isFile() ? local.lastModified().toString(QStringLiteral("yyyyMMddHHmmss")) : CString();
    const CString encoded = UrlEncodeAnsi(localPath + QLatin1Char('|') + fileName + QLatin1Char('|') + time);
    SetObjectLink(object.id, prefix + encoded);
    const CString objectKey = prefix.startsWith(kFilePrefix) ? prefix.mid(kFilePrefix.size()) : prefix;
    RelinkStoredBody(noteKey, objectKey, fileName, encoded);
  }
  return static_cast<int>(objects.size());
}

// The stored copy of the note names the same file: its first link of that name takes
// the new payload. Links written while composing carry the placeholder, which the
// stored body has replaced by the note key.
void CMessageEdit2::RelinkStoredBody(const CString& noteKey, const CString& objectKey, const CString& fileName,
                                     const CString& encoded) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable row;
  if (noteKey.isEmpty() || !store.GetMessage(noteKey, row) || row.GetSize() == 0) return;
  CString body = row.GetCell(0, 9);
  const qsizetype rtf = body.indexOf(QLatin1String("{RTF}"));
  if (rtf <= 0) return;
  CString needle = objectKey;
  if (needle.startsWith(QLatin1String(kCurrentNoteIdPlaceholder))) needle = noteKey + QLatin1Char(':');
  for (qsizetype at = body.indexOf(needle, rtf); at >= 0; at = body.indexOf(needle, at + 1)) {
    const qsizetype start = at + needle.size();
    const qsizetype end = body.indexOf(QLatin1Char('/'), start);
    if (end < 0) return;
    if (FileItemName(UrlDecodeAnsiText(body.mid(start, end - start))) != fileName) continue;
    body.replace(start, end - start, encoded);
    store.UpdateMessageContent(noteKey, body);
    return;
  }
}

int CMessageEdit2::ParseCloudShortcut(const CString& shortcut, CStringArray& entries) {
  CString target, arguments;
  if (!ResolveShortcutTarget(shortcut, &target, &arguments)) return 0;
  if (qv::ForwarderOfProgram(target) != QLatin1String("QuorvexCloud")) return 0;
  CString path, fileType, remotePath;
  for (const CString& piece : arguments.split(QLatin1Char('&'))) {
    if (piece.startsWith(QLatin1String("path="))) path = piece.mid(5);
    else if (piece.startsWith(QLatin1String("fileType="))) fileType = piece.mid(9);
    else if (piece.startsWith(QLatin1String("remotepath="))) remotePath = piece.mid(11);
  }
  CString folder;
  CStringArray itemNames, types;
  if (!remotePath.isEmpty()) {
    folder = remotePath;
    itemNames = path.split(QLatin1Char('|'));
    types = fileType.split(QLatin1Char('|'));
  } else {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    folder = slash >= 0 ? path.left(slash) : CString();
    itemNames << path.mid(slash + 1);
    types << fileType;
  }
  int count = 0;
  for (qsizetype i = 0; i < itemNames.size(); ++i) {
    if (itemNames[i].isEmpty()) continue;
    const CString type = i < types.size() ? types[i] : types.value(types.size() - 1);
    entries << QStringLiteral("[CLOUD%1]").arg(type) + folder + QLatin1Char('/') + itemNames[i];
    ++count;
  }
  return count;
}
