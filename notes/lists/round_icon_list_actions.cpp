// CURoundIconList's attachment actions (open, save, save as, save to folder, save
// all, download all), the answers of their overwrite questions, and the transfer
// jobs' start, progress and end.
//
// An overwrite never loses the old file: the new copy is written under a temporary
// name in the target folder and takes the old one's place only once it is complete.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/json_helpers.h"
#include "common/settings_reader.h"
#include "common/shell_folders.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "net/transfer_done_message.h"
#include "notes/lists/round_icon_list.h"
#include "platform/draw/memory_dc.h"
#include "platform/file_dialogs.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

const CString kOverwriteQuestion = QStringLiteral(u"동일한 파일이 존재합니다.\n덮어쓰겠습니까?");
// Marker kept in continuation_ in place of a folder: ContinueChain then visits only rows whose
// file is missing and works out the folder for each row.
const CString kRandom = QStringLiteral("[Random]");

bool LinkEdition() { return qv::SiteProfile().Get(&SiteProfileValues::roundListLinkEntries) != 0; }

// True only for the exact value NONE_FOLDER. The answer goes to RuleFolderOf, where it turns off
// the per-note subfolder that the download path setting asks for; embedded note pictures keep
// theirs.
bool NoSubFolderMenu() {
  return ReadSetting("MESSAGE", "DEFAULT_SAVE_FOLDER_MENU_TYPE", "Client.ini", "FOLDER") == QLatin1String("NONE_FOLDER");
}

// An empty path and a path that names a folder both count as not existing, so callers can pass a
// cell that was never filled.
bool FileExists(const CString& path) { return !path.isEmpty() && QFileInfo(qv::NativePath(path)).isFile(); }

// A file-server job hands back the record's id (odd, so never an address); a cloud
// download the id's text, owned by the message.
std::uintptr_t RecordIdOf(LPARAM lParam) {
  const auto value = static_cast<std::uintptr_t>(lParam);
  if (value == 0) return 0;
  if ((value & 1U) != 0) return value;
  return qv::TakePostedValue<CString>(lParam).toULongLong();
}

}  // namespace

// Gives the chosen name the attachment's extension: "report.txt" with ".pdf" becomes "report.pdf",
// and "report" becomes "report.pdf". The comparison is case-sensitive, so "a.PDF" becomes "a.pdf".
// With an empty extension the chosen name comes back unchanged.
CString CURoundIconList::KeepAttachmentExtension(const CString& chosen, const CString& extension) {
  CString name = chosen;
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const CString own = dot >= 0 ? name.mid(dot) : CString();
  if (!own.isEmpty() && own != QLatin1String(".") && own != extension && !extension.isEmpty()) {
    name.replace(own, extension);
  } else if (!name.endsWith(extension)) {
    name += extension;
  }
  return name;
}

bool CURoundIconList::IsLinkEntry(int row) const { return LinkEdition() && !Cell(row, 6).isEmpty(); }

void CURoundIconList::OpenLink(int row) { OpenUrlAsync(JsonUnescapeText(Cell(row, 6))); }

// Selected indexes are checked against the current row count and kind, so user and group entries
// in the selection are dropped and callers may read the cells directly.
std::vector<int> CURoundIconList::SelectedFileRows() const {
  std::vector<int> rows;
  for (const int row : GetSelectedRows())
    if (row >= 0 && row < GetRowCount() && IsKind(row, "FILE")) rows.push_back(row);
  return rows;
}

// The answer arrives later in OnConfirmAnswer, so the reply array must carry all that the action
// needs: its name first, then the arguments at the positions that handler reads. Changing the
// layout here means changing it there.
void CURoundIconList::AskOverwrite(const CStringArray& replies) {
  CWnd* parent = GetParent();
  ShowConfirmBox(kOverwriteQuestion, parent != nullptr ? parent->GetSafeHwnd() : 0, replies, GetSafeHwnd(), CString(),
                 CString());
}

// Tries the cheapest source first: the link, then the local file named in cell 1, then a download.
// For the download, kDownloadOpen makes OnTransferFinished open the file once it has arrived.
void CURoundIconList::OpenAttachment(int row) {
  if (row < 0 || row >= GetRowCount() || !IsKind(row, "FILE")) return;
  if (IsLinkEntry(row)) {
    OpenLink(row);
    return;
  }
  if (FileExists(Cell(row, 1))) {
    ShellOpenAsync(qv::NativePath(Cell(row, 1)));
    return;
  }
  DownloadItems(Cell(row, 4), row, kDownloadOpen, RuleFolderOf(row, false), CString());
}

// One selected file and several differ when the target exists. The single case asks with
// DOWNLOADAS, which downloads again; the other asks with DOWNLOADORCOPY, which first tries to copy
// the local file in cell 1. Each existing target raises its own question, and the loop goes on
// without waiting for answers.
void CURoundIconList::SaveSelected() {
  const std::vector<int> rows = SelectedFileRows();
  if (rows.size() == 1) {
    const int row = rows.front();
    if (IsLinkEntry(row)) {
      OpenLink(row);
      return;
    }
    const CString folder = RuleFolderOf(row, false);
    const CString target = qv::JoinPath(folder, Cell(row, 2));
    if (FileExists(target)) {
      AskOverwrite({"DOWNLOADAS", target, Cell(row, 2), folder, QString::number(row)});
      return;
    }
    DownloadItems(Cell(row, 4), row, kDownloadOnly, folder, Cell(row, 2));
    SetItemText(row, 5, QStringLiteral("Y"));
    return;
  }
  for (const int row : rows) {
    if (IsLinkEntry(row)) {
      OpenLink(row);
      continue;
    }
    const CString folder = RuleFolderOf(row, false);
    const CString target = qv::JoinPath(folder, Cell(row, 2));
    if (FileExists(target)) {
      AskOverwrite({"DOWNLOADORCOPY", target, Cell(row, 2), folder, QString::number(row), Cell(row, 1)});
      continue;
    }
    DownloadItems(Cell(row, 4), row, kDownloadOnly, folder, Cell(row, 2));
  }
}

// Returns an empty path when the user cancels. For "plan.pdf" the filter reads "pdf (*.pdf)" and
// the default suffix is "pdf"; a name without a dot gets no filter.
CString CURoundIconList::AskSavePath(int row) {
  const CString name = Cell(row, 2);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const CString extension = dot >= 0 ? name.mid(dot) : CString();
  const CString filter = extension.isEmpty() ? CString() : QStringLiteral("%1 (*%2)").arg(extension.mid(1), extension);
  QFileDialog dialog(nullptr, CString(), CString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(extension.mid(1));
  // The list asks its own overwrite question afterwards, about the final name, so the dialog must
  // not ask as well.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (qv::ExecFileDialog(dialog, name) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CString();
  return dialog.selectedFiles().first();
}

void CURoundIconList::SaveSelectedAs() {
  const std::vector<int> rows = SelectedFileRows();
  if (rows.size() != 1) return;
  const int row = rows.front();
  if (IsLinkEntry(row)) {
    OpenLink(row);
    return;
  }
  const CString name = Cell(row, 2);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const CString extension = dot >= 0 ? name.mid(dot) : CString();
  const CString chosenPath = AskSavePath(row);
  if (chosenPath.isEmpty()) return;
  const QFileInfo chosen(chosenPath);
  // The extension is settled before the existence check below, since it can change which file
  // would be overwritten.
  const CString chosenName = KeepAttachmentExtension(chosen.fileName(), extension);
  const CString folder = chosen.absolutePath();
  // Has to come before the download or the question: CheckTargetPath refuses a folder outside the
  // note download folder unless it was noted as chosen.
  NoteChosenFolder(folder);
  const CString target = qv::JoinPath(folder, chosenName);
  if (FileExists(target)) {
    AskOverwrite({"DOWNLOADAS", target, chosenName, folder, QString::number(row)});
    return;
  }
  DownloadItems(Cell(row, 4), row, kDownloadOnly, folder, chosenName);
}

// Each file takes one of three ways: a question when the target exists, a plain copy when cell 1
// names a local file, otherwise a download. The folder is noted first because both the downloads
// and the later answers are checked against the chosen folders.
void CURoundIconList::SaveSelectedToFolder() {
  const std::vector<int> rows = SelectedFileRows();
  const CString folder = BrowseForFolder(GetLastChosenFolder());
  if (folder.isEmpty()) return;
  NoteChosenFolder(folder);
  for (const int row : rows) {
    if (IsLinkEntry(row)) {
      OpenLink(row);
      continue;
    }
    const CString target = qv::JoinPath(folder, Cell(row, 2));
    if (FileExists(target)) {
      AskOverwrite({"DOWNLOADORCOPY", target, Cell(row, 2), folder, QString::number(row), Cell(row, 1)});
    } else if (FileExists(Cell(row, 1))) {
      // QFile::copy does not overwrite, so this branch relies on the target having just been found
      // absent.
      QFile::copy(qv::NativePath(Cell(row, 1)), qv::NativePath(target));
    } else {
      DownloadItems(Cell(row, 4), row, kDownloadOnly, folder, Cell(row, 2));
    }
  }
}

// Starts just the first file that is neither on disk nor a link; OnTransferFinished and
// ContinueChain fetch the rest one after another. If there is nothing to fetch, the parent is
// still told that the run is over.
void CURoundIconList::SaveAttachments() {
  savingAll_ = 1;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (!IsKind(row, "FILE")) continue;
    if (FileExists(Cell(row, 1)) || !Cell(row, 6).isEmpty()) continue;
    // Set before the download starts, as ContinueChain reads it to pick the next row.
    continuation_ = kRandom;
    DownloadItems(Cell(row, 4), row, kDownloadChain, RuleFolderOf(row, false), CString());
    return;
  }
  PostRunOver(CString());
}

// Checks the targets of all file rows up front so that one question covers them together, then
// starts the first row as a chain. A given folder is kept in continuation_ for the later rows.
// Links are opened at once and take no part in the chain.
void CURoundIconList::DownloadAllAttachments(const CString& folderGiven) {
  CString folder = folderGiven;
  if (!folder.isEmpty()) {
    continuation_ = folder;
    NoteChosenFolder(folder);
  } else if (GetRowCount() > 0) {
    folder = RuleFolderOf(0, NoSubFolderMenu());
  }
  int first = -1;
  CStringArray existing;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (!IsKind(row, "FILE")) continue;
    if (IsLinkEntry(row)) {
      OpenLink(row);
      continue;
    }
    if (first < 0) first = row;
    const CString target = qv::JoinPath(folder, Cell(row, 2));
    if (FileExists(target)) existing << target;
  }
  if (first < 0) return;
  if (!existing.isEmpty()) {
    // Items 0 to 3 are the action, the first row's key, its index and the folder; from item 4 on
    // come the existing targets, which OnConfirmAnswer stores as approved.
    AskOverwrite(CStringArray{"DownloadAll", Cell(first, 4), QString::number(first), folder} + existing);
    return;
  }
  DownloadItems(Cell(first, 4), first, kDownloadChain, folder, CString());
}

// Replaces the target with a complete copy of the source; the target stays as it
// was when the copy cannot be made.
bool CURoundIconList::ReplaceWithCopy(const CString& source, const CString& target) {
  const CString from = qv::NativePath(source);
  const CString to = qv::NativePath(target);
  const CString temporary = qv::JoinPath(QFileInfo(to).absolutePath(), QStringLiteral("~%1.part").arg(nextTransferId_));
  // Ids advance by 2 to stay odd. Taking the temporary name from the same counter as the transfers
  // keeps it apart from the part files of running downloads.
  nextTransferId_ += 2;
  // QFile::copy fails if its destination exists, so a leftover with the same name has to go first.
  QFile::remove(temporary);
  if (!QFile::copy(from, temporary)) return false;
  std::error_code error;
  // The temporary file lies in the target's own folder, so this is a rename within one folder
  // rather than a copy. On failure the temporary file is removed and the target is left alone.
  std::filesystem::rename(temporary.toStdString(), to.toStdString(), error);
  if (error) QFile::remove(temporary);
  return !error;
}

LRESULT CURoundIconList::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // Ownership is taken before the answer is looked at, so the array is released when the user
  // declines too.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || replies == nullptr || replies->isEmpty()) return 0;
  const CStringArray& r = *replies;
  const CString action = r[0];
  if (action == QLatin1String("AddFolder") && r.size() >= 4) {
    CStringArray paths, names, sizes;
    CollectFolderFiles(r[1], paths, names, sizes);
    for (qsizetype i = 0; i < paths.size(); ++i)
      AddFileEntry(paths[i], names[i], sizes[i], r[2], r[3] == QLatin1String("Y"), CString(), CString(), CString());
    return 0;
  }
  if (action == QLatin1String("DOWNLOADAS") && r.size() >= 5) {
    const int row = r[4].toInt();
    // The list may have changed while the question was open, so the row index from the reply is
    // checked again before use.
    if (row < 0 || row >= GetRowCount() || !IsKind(row, "FILE")) return 0;
    // Passing the existing path as the replace target makes StartDownload write to a part file,
    // which OnTransferFinished renames over the old one.
    StartDownload(row, kDownloadOnly, r[3], r[2], r[1]);
    const std::vector<int> selected = SelectedFileRows();
    if (!selected.empty()) SetItemText(selected.front(), 5, QStringLiteral("Y"));
    return 0;
  }
  if (action == QLatin1String("DOWNLOADORCOPY") && r.size() >= 6) {
    const CString target = r[1];
    const CString source = r[5];
    if (FileExists(source)) {
      // A file copied onto itself is already where it should be.
      if (QFileInfo(qv::NativePath(source)).canonicalFilePath() != QFileInfo(qv::NativePath(target)).canonicalFilePath())
        ReplaceWithCopy(source, target);
      return 0;
    }
    const int row = r[4].toInt();
    if (row >= 0 && row < GetRowCount() && IsKind(row, "FILE")) StartDownload(row, kDownloadOnly, r[3], r[2], target);
    return 0;
  }
  if (action == QLatin1String("DownloadAll") && r.size() >= 4) {
    // The approvals outlive this call: ContinueChain looks up each later row's target among them.
    for (qsizetype i = 4; i < r.size(); ++i) approvedOverwrites_.insert(r[i]);
    const int row = r[2].toInt();
    if (row < 0 || row >= GetRowCount()) return 0;
    const CString target = qv::JoinPath(r[3], Cell(row, 2));
    // An approval is used up when its row starts, so it covers one overwrite and not a later run.
    const bool replace = approvedOverwrites_.erase(target) != 0;
    StartDownload(row, kDownloadChain, r[3], CString(), replace ? target : CString());
  }
  return 0;
}

LRESULT CURoundIconList::OnDownloadCreated(WPARAM, LPARAM lParam) {
  // The text is not needed, but the message owns it and it must be taken to be released.
  qv::TakePosted<CString>(lParam);
  return 0;
}

// Repaints one entry in place instead of the whole list. Jobs that are no longer recorded are
// ignored, as are rows not placed by the last paint, whose stored rectangle of -1 values has no
// width.
LRESULT CURoundIconList::OnTransferProgress(WPARAM wParam, LPARAM lParam) {
  const std::uintptr_t id = RecordIdOf(lParam);
  Transfer* record = nullptr;
  for (auto& [key, transfer] : transfers_)
    if (transfer.id == id) record = &transfer;
  if (record == nullptr) return 0;
  record->percent = std::clamp(static_cast<int>(wParam), 0, 100);
  const int row = record->row;
  if (row < 0 || static_cast<size_t>(row) >= viewRects_.size() || row >= GetRowCount()) return 0;
  CRect rect = viewRects_[static_cast<size_t>(row)];
  if (rect.Width() < 1 || rect.Height() < 1) return 0;
  rect.right += 20;  // the painter keeps the button's strip out of the stored rectangle
  const QImage& picture = GetScrollView()->BackBuffer();
  if (picture.isNull()) return 0;
  // The entry alone is drawn again on a copy of the picture, so its progress brush
  // keeps the alignment of the whole paint, and only its rectangle is repainted.
  CImageDC canvas;
  canvas.CreateFromImage(picture);
  canvas.FillSolidRect(&rect, GetBackColour());
  const int savedButtons = static_cast<int>(buttons_.size());
  DrawFileItem(&canvas, row, rect, record->percent);
  // DrawFileItem adds the entry's button again; the paint has already listed it, so the duplicate
  // is cut off.
  buttons_.resize(static_cast<size_t>(savedButtons));
  const QRect area = QRect(rect.left, rect.top, rect.Width(), rect.Height()).intersected(picture.rect());
  if (area.isEmpty()) return 0;
  GetScrollView()->PaintPatch(CPoint(area.left(), area.top()), canvas.Image().copy(area));
  return 0;
}

// The mode is held in continuation_. Empty takes every next file row, with the folder by rule; the
// marker takes only missing files, with the folder by rule; anything else is itself the folder for
// all rows. When no row is left, the parent gets the folder of the last saved file.
void CURoundIconList::ContinueChain(int row, const CString& savedPath) {
  int next = -1;
  CString folder;
  if (continuation_.isEmpty()) {
    next = NextFileRow(row, false);
    if (next >= 0) folder = RuleFolderOf(next, NoSubFolderMenu());
  } else if (continuation_ == kRandom) {
    next = NextFileRow(row, true);
    if (next >= 0) folder = RuleFolderOf(next, false);
  } else {
    next = NextFileRow(row, false);
    folder = continuation_;
  }
  if (next < 0) {
    PostRunOver(QFileInfo(savedPath).absolutePath());
    return;
  }
  const CString target = qv::JoinPath(folder, Cell(next, 2));
  const bool replace = approvedOverwrites_.erase(target) != 0;
  StartDownload(next, kDownloadChain, folder, CString(), replace ? target : CString());
}

LRESULT CURoundIconList::OnTransferFinished(WPARAM wParam, LPARAM lParam) {
  const TransferEnd end = qv::TakePostedValue<TransferEnd>(wParam);
  CString savedPath = end.result;
  // A file-server job names the record by its user data, a cloud download by its key.
  const std::uintptr_t id = lParam != 0 ? static_cast<std::uintptr_t>(lParam) : end.key.toULongLong();
  auto found = transfers_.begin();
  while (found != transfers_.end() && found->second.id != id) ++found;
  if (found == transfers_.end()) {
    // A job of a record this list no longer holds: its file stays as the job left it.
    return 0;
  }
  // Copied out and erased before anything else: the reference would not survive the erase, and
  // StartDownload refuses a row whose transfer key is still recorded.
  const Transfer record = found->second;
  transfers_.erase(found);
  const int wasSavingAll = savingAll_;
  savingAll_ = 0;
  // An empty path means nothing was saved. The first finish of a save-all run reports the end to
  // the parent; otherwise the user is alerted, except in the link edition.
  if (savedPath.isEmpty()) {
    // The record went above: the entry can be fetched again.
    if (record.type == kDownloadChain && wasSavingAll) {
      PostRunOver(CString());
    } else if (!LinkEdition()) {
      AlertParent(QStringLiteral(u"서버에 파일이 존재하지 않습니다"), false);
    }
    RequestRedraw(FALSE);
    return 0;
  }
  if (!record.replaceTarget.isEmpty()) {
    std::error_code error;
    std::filesystem::rename(qv::NativePath(savedPath).toStdString(), qv::NativePath(record.replaceTarget).toStdString(),
                            error);
    if (error) QFile::remove(qv::NativePath(savedPath));
    else savedPath = qv::NativePath(record.replaceTarget);
  }
  const int row = record.row;
  const bool rowValid = row >= 0 && row < GetRowCount() && IsKind(row, "FILE");
  const bool cloud = rowValid && Cell(row, 1).contains(QLatin1String("[CLOUD"));
  // For a cloud entry cell 1 holds the reference that StartDownload needs, so it must not be
  // overwritten with the local path.
  if (rowValid && !cloud) SetItemText(row, 1, savedPath);
  if (record.type == kDownloadOpen) {
    ShellOpenPathAsync(savedPath);
  } else if (record.type == kDownloadChain && rowValid) {
    // The next file starts only now, which keeps a chain to one transfer at a time.
    ContinueChain(row, savedPath);
  }
  // Either separator may occur in the path. For "/home/u/a.txt" the later of the two positions is
  // 7, and the stored name is "a.txt".
  const qsizetype slash = std::max(savedPath.lastIndexOf(QLatin1Char('/')), savedPath.lastIndexOf(QLatin1Char('\\')));
  if (rowValid && !cloud && slash > 0) {
    CDBEmulator::GetInstance().SetAttachmentSavedPath(Cell(row, 4), savedPath.mid(slash + 1), savedPath,
                                                              Cell(row, 2));
  }
  RequestRedraw(FALSE);
  return 0;
}
