/*
 * Decides what a clicked file link opens. The link's fields are split, the disk is asked for the
 * facts, and the decision is then made from those facts alone, without touching the disk again.
 */
#include "notes/write/note_link_rules.h"

#include <QDir>
#include <QFileInfo>

#include "common/file_types.h"

NoteLinkAction DecideNoteLink(const NoteLinkFacts& facts) {
  if (facts.localExists && facts.localTrusted) {
    // Equal stamps mean the file is unchanged since it was linked. A trusted file with a different
    // stamp is fetched again, even in one's own note.
    if (!facts.linkStamp.isEmpty() && facts.localStamp == facts.linkStamp) return NoteLinkAction::kOpenLocal;
    // Without a stamp there is nothing to compare, so being inside the download folder is not
    // enough here.
    if (facts.linkStamp.isEmpty() && (facts.writing || facts.ownNote)) return NoteLinkAction::kOpenLocal;
    return NoteLinkAction::kFetch;
  }
  // Reached only when the local file is missing or not trusted; other file types are fetched again
  // even if a copy exists.
  if (facts.picture && facts.downloadedCopyExists) return NoteLinkAction::kOpenDownloaded;
  return NoteLinkAction::kFetch;
}

bool IsPathInsideFolder(const CString& path, const CString& folder) {
  const QString base = QFileInfo(folder).canonicalFilePath();
  const QString real = QFileInfo(path).canonicalFilePath();
  // Canonical paths resolve links and "..", and are empty for what does not exist, which counts as
  // outside. The added "/" keeps "/notes/down2" from passing as inside "/notes/down".
  return !base.isEmpty() && !real.isEmpty() && real.startsWith(base + QLatin1Char('/'));
}

ClickedNoteLink ParseClickedNoteLink(const CString& fields) {
  const QStringList parts = fields.split(QLatin1Char('|'));
  // Missing fields come out empty, so a bare path is accepted as well.
  ClickedNoteLink link{parts.value(0), parts.value(1), parts.value(2)};
  if (link.name.isEmpty()) link.name = fields.mid(fields.lastIndexOf(QLatin1Char('\\')) + 1);
  return link;
}

NoteLinkFacts GatherNoteLinkFacts(const ClickedNoteLink& link, const CString& downloadFolder, const CString& folder,
                                  bool writing, bool ownNote) {
  NoteLinkFacts facts;
  const QFileInfo local(link.localPath);
  facts.localExists = !link.localPath.isEmpty() && local.isFile();
  facts.writing = writing;
  facts.ownNote = ownNote;
  facts.localTrusted = writing || ownNote || IsPathInsideFolder(link.localPath, downloadFolder);
  // The format must match the link's stamp digit for digit, as the two are compared as text.
  if (facts.localExists) facts.localStamp = local.lastModified().toString(QStringLiteral("yyyyMMddHHmmss"));
  facts.linkStamp = link.stamp;
  facts.picture = GetFileCategory(link.name) == 8;
  facts.downloadedCopyExists = QFileInfo(QDir(folder).filePath(link.name)).isFile();
  return facts;
}
