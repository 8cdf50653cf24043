// CURoundIconList's downloads of FILE entries: the target folder, the checks a name
// from note data must pass before it becomes a local file, and the transfer records
// that stop a second start and feed the painter's progress.
//
// A file-server job carries its record's id as user data; ids are odd, so they never
// equal the (aligned, even) heap text a cloud download hands back in the same place.
#include <QDir>
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/attachment_names.h"
#include "common/browser_open.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "net/cloud_download.h"
#include "net/file_transfer_mgr.h"
#include "net/session_config_values.h"
#include "net/window_post.h"
#include "notes/lists/round_icon_list.h"
#include "platform/path_util.h"

namespace {

constexpr int kMaxPathChars = 260;
constexpr int kMaxNameBytes = 255;

bool DownloadFilePathOn() { return SessionConfig().downloadFilePath.load() != 0; }
bool LinkEdition() { return qv::SiteProfile().Get(&SiteProfileValues::roundListLinkEntries) != 0; }

// A picture embedded in the note: "(그림" at the start or after a separator.
bool IsNotePicture(const CString& name) {
  return name.startsWith(QStringLiteral(u"(그림")) || name.indexOf(QStringLiteral(u"\\(그림")) > 0 ||
         name.indexOf(QStringLiteral(u"/(그림")) > 0;
}

// The path with every link resolved; for a path not made yet, its nearest existing
// folder resolved and the missing rest appended.
CString Canonical(const CString& path) {
  QString existing = QDir::cleanPath(QFileInfo(qv::NativePath(path)).absoluteFilePath());
  QString rest;
  while (!existing.isEmpty() && QFileInfo(existing).canonicalFilePath().isEmpty()) {
    const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0) return QDir::cleanPath(existing + rest);
    rest = existing.mid(slash) + rest;
    existing = existing.left(slash);
  }
  return QDir::cleanPath(QFileInfo(existing).canonicalFilePath() + rest);
}

bool SameOrInside(const CString& root, const CString& path) {
  return path == root || path.startsWith(qv::WithTrailingSeparator(root));
}

}  // namespace

CString CURoundIconList::TransferKeyOf(const CString& fileKey, int row) { return fileKey + "_" + QString::number(row); }

const CURoundIconList::Transfer* CURoundIconList::FindTransfer(const CString& transferKey) const {
  const auto found = transfers_.find(transferKey);
  return found != transfers_.end() ? &found->second : nullptr;
}

int CURoundIconList::RemoveTransfer(const CString& transferKey) {
  const auto found = transfers_.find(transferKey);
  if (found == transfers_.end()) return -1;
  const int row = found->second.row;
  transfers_.erase(found);
  return row;
}

CString CURoundIconList::RuleFolderOf(int row, bool noSubFolderVariant) const {
  const CString downloads = GetMessageDownloadFolder();
  const bool perNote = (!noSubFolderVariant && DownloadFilePathOn()) || IsNotePicture(Cell(row, 2));
  return perNote ? qv::JoinPath(downloads, Cell(row, 4)) : downloads;
}

void CURoundIconList::AlertParent(const CString& text, bool grandParent) {
  CWnd* owner = GetParent();
  if (grandParent && owner != nullptr && owner->GetParent() != nullptr) owner = owner->GetParent();
  ShowAlertBox(text, owner != nullptr ? owner->GetSafeHwnd() : 0);
}

void CURoundIconList::NoteChosenFolder(const CString& folder) {
  if (!folder.isEmpty()) chosenFolders_.insert(Canonical(folder));
}

// The names come from note data: each must be one plain name, and the folder they
// land in, after links, the note download folder (or below it) or a folder the user
// chose here. A file already at the target that is a link must not lead elsewhere.
bool CURoundIconList::CheckTargetPath(const CString& folder, const CString& localName, bool folderByRule) {
  if (!IsPlainAttachmentName(localName)) return false;
  const CString realFolder = Canonical(folder);
  bool allowed = SameOrInside(Canonical(GetMessageDownloadFolder()), realFolder);
  if (!allowed && !folderByRule) allowed = chosenFolders_.count(realFolder) != 0;
  if (!allowed) return false;
  const QFileInfo target(qv::JoinPath(qv::NativePath(folder), localName));
  if (target.isSymLink() && Canonical(target.absoluteFilePath()).section(QLatin1Char('/'), 0, -2) != realFolder)
    return false;
  return true;
}

void CURoundIconList::PostRunOver(const CString& folder) {
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  if (folder.isEmpty()) {
    parent->PostMessage(UM_DOWNLOADS_COMPLETE, 0, 0);
    return;
  }
  PostOwnedText(parent->GetSafeHwnd(), UM_DOWNLOADS_COMPLETE, folder);
}

int CURoundIconList::NextFileRow(int after, bool onlyMissing) const {
  for (int i = after + 1; i < GetRowCount(); ++i) {
    if (!IsKind(i, "FILE")) continue;
    if (onlyMissing && QFileInfo(qv::NativePath(Cell(i, 1))).isFile()) continue;
    return i;
  }
  return -1;
}

void CURoundIconList::DownloadItems(const CString& fileKey, int row, int type, const CString& folder,
                                    const CString& localName) {
  if (LinkEdition()) {
    if (row >= GetRowCount()) {
      PostRunOver(folder);
      return;
    }
    if (row >= 0 && IsKind(row, "FILE") && !Cell(row, 6).isEmpty()) {
      DownloadItems(fileKey, row + 1, type, folder, CString());
      return;
    }
  }
  if (row < 0 || row >= GetRowCount() || !IsKind(row, "FILE")) return;
  StartDownload(row, type, folder, localName, CString());
}

// replaceTarget: the overwrite was confirmed; the copy goes to a temporary name in the
// target folder and replaces that file only once it is complete.
void CURoundIconList::StartDownload(int row, int type, const CString& folderGiven, const CString& localGiven,
                                    const CString& replaceTarget) {
  const CString fileKey = Cell(row, 4);
  const CString local = localGiven.isEmpty() ? Cell(row, 2) : localGiven;
  const bool byRule = folderGiven.isEmpty();
  const CString folder = byRule ? RuleFolderOf(row, false) : folderGiven;
  const CString target = qv::JoinPath(folder, local);
  if (target.size() >= kMaxPathChars || local.toUtf8().size() > kMaxNameBytes) {
    AlertParent(QString::asprintf("지정한 경로 및 또는 파일 이름 이 너무 깁니다.\r\n정규화 된 파일 이름 은 260 자 미만 "
                                  "이어야 합니다. \r\n(현재 파일 경로 길이 : %d 자)",
                                  static_cast<int>(target.size())),
                true);
    return;
  }
  if ((!fileKey.isEmpty() && !IsPlainAttachmentName(fileKey)) || !IsPlainAttachmentName(local)) {
    AlertParent(QStringLiteral(u"파일 이름이 올바르지 않아 저장할 수 없습니다."), false);
    return;
  }
  if (byRule) QDir().mkpath(qv::NativePath(folder));
  if (!CheckTargetPath(folder, local, byRule)) {
    AlertParent(QStringLiteral(u"파일 이름이 올바르지 않아 저장할 수 없습니다."), false);
    return;
  }
  const CString transferKey = TransferKeyOf(fileKey, row);
  if (transfers_.count(transferKey) != 0) return;
  if (replaceTarget.isEmpty() && DownloadFilePathOn() && QFileInfo(qv::NativePath(target)).exists()) {
    if (type == kDownloadOpen) {
      ShellOpenPathAsync(qv::NativePath(target));
    } else if (type == kDownloadChain) {
      const int next = NextFileRow(row, false);
      if (next >= 0) DownloadItems(Cell(next, 4), next, kDownloadChain, folderGiven, CString());
      else PostRunOver(folder);
    }
    return;
  }
  Transfer record;
  record.id = nextTransferId_;
  nextTransferId_ += 2;
  record.key = transferKey;
  record.serverName = Cell(row, 2);
  record.type = type;
  record.row = row;
  record.replaceTarget = replaceTarget;
  const CString name = replaceTarget.isEmpty() ? local : QStringLiteral("~%1.part").arg(record.id);
  transfers_[transferKey] = record;
  const CString reference = Cell(row, 1);
  if (!reference.contains(QLatin1String("[CLOUD"))) {
    CFileTransferMgr::GetInstance().StartFileDownload(fileKey, Cell(row, 2), GetSafeHwnd(), qv::NativePath(folder),
                                                      name, record.id, TRUE, FALSE);
  } else {
    CString cloudTarget = qv::NativePath(folder);
    if (reference.contains(QLatin1String("[CLOUDFILE]"))) cloudTarget = qv::JoinPath(cloudTarget, Cell(row, 2));
    StartCloudDownload(reference, cloudTarget, QString::number(record.id), GetSafeHwnd(),
                       reference.contains(QLatin1String("[CLOUDFOLDER]")));
  }
  SetTimer(kPhotoTimer, kPhotoDelayMs, nullptr);
}
