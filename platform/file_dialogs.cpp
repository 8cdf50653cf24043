/*
 * Runs open and save dialogs that start where the user last accepted a file. Open and save each
 * remember their own folder, in globals that start empty with the program. Both public pickers go
 * through ExecFileDialog, which chooses the start folder, runs the dialog and records the result.
 */
#include "platform/file_dialogs.h"

#include <QFileInfo>

#include "platform/known_folders.h"

namespace qv {
namespace {

QString g_lastOpenFolder;
QString g_lastSaveFolder;

QString& LastFolder(QFileDialog::AcceptMode kind) {
  return kind == QFileDialog::AcceptSave ? g_lastSaveFolder : g_lastOpenFolder;
}

// A proposal with a folder of its own: an absolute path, or one with a separator.
bool NamesAFolder(const QString& proposed) {
  return QFileInfo(proposed).isAbsolute() || proposed.contains(QLatin1Char('/'));
}

}  // namespace

QString FirstFileDialogFolder() {
  const QString downloads = DownloadsFolder();
  return QFileInfo(downloads).isDir() ? downloads : HomeFolder();
}

QString FileDialogStartFolder(QFileDialog::AcceptMode kind) {
  const QString& last = LastFolder(kind);
  // The remembered folder may have been removed since, so it is checked on each use before falling
  // back to the downloads or home folder.
  return !last.isEmpty() && QFileInfo(last).isDir() ? last : FirstFileDialogFolder();
}

int ExecFileDialog(QFileDialog& dialog, const QString& proposed) {
  // The accept mode selects which remembered folder is used, so callers set it before this call.
  const QFileDialog::AcceptMode kind = dialog.acceptMode();
  // "photos/a.png" opens in photos, resolved against the current directory, with a.png selected; a
  // bare "a.png" is proposed in the remembered folder.
  if (NamesAFolder(proposed)) {
    const QFileInfo place(proposed);
    dialog.setDirectory(place.absolutePath());
    dialog.selectFile(place.fileName());
  } else {
    dialog.setDirectory(FileDialogStartFolder(kind));
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
  }
  const int result = dialog.exec();
  // A cancelled dialog leaves the remembered folder as it was.
  if (result == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    LastFolder(kind) = QFileInfo(dialog.selectedFiles().first()).absolutePath();
  return result;
}

QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
  QFileDialog dialog(parent, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (ExecFileDialog(dialog, proposed) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& filter) {
  QFileDialog dialog(parent, caption, QString(), filter);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (ExecFileDialog(dialog) != QDialog::Accepted) return QStringList();
  return dialog.selectedFiles();
}

}  // namespace qv
