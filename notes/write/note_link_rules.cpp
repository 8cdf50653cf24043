#include "notes/write/note_link_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

bool IsPlainDocumentIdText(const CString& id) {
  if (id.isEmpty()) return false;
  for (const QChar c : id) {
    const char16_t u = c.unicode();
    const bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '-' ||
                       u == '_' || u == '.';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

NoteLinkAction DecideNoteLink(const NoteLinkFacts& facts) {
  if (facts.localExists && facts.localTrusted) {
    if (!facts.linkStamp.isEmpty() && facts.localStamp == facts.linkStamp) return NoteLinkAction::kOpenLocal;
    if (facts.linkStamp.isEmpty() && (facts.writing || facts.ownNote)) return NoteLinkAction::kOpenLocal;
    return NoteLinkAction::kFetch;
  }
  if (facts.picture && facts.downloadedCopyExists) return NoteLinkAction::kOpenDownloaded;
  return NoteLinkAction::kFetch;
}

bool IsPathInsideFolder(const CString& path, const CString& folder) {
  const QString base = QFileInfo(folder).canonicalFilePath();
  const QString real = QFileInfo(path).canonicalFilePath();
  return !base.isEmpty() && !real.isEmpty() && real.startsWith(base + QLatin1Char('/'));
}

CString CoEditRequestAddress(const CString& urlTemplate, const CString& userId, const CString& fileId) {
  if (urlTemplate.isEmpty() || !IsPlainDocumentIdText(fileId)) return CString();
  CString address = urlTemplate;
  address.replace(QLatin1String("<USER_ID>"), QString::fromLatin1(QUrl::toPercentEncoding(userId)));
  address.replace(QLatin1String("<FILEID>"), QString::fromLatin1(QUrl::toPercentEncoding(fileId)));
  return address;
}
