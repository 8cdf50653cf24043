#include "notes/write/note_link_rules.h"

#include <QDir>
#include <QFileInfo>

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
