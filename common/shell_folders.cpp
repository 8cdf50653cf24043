#include "common/shell_folders.h"

#include <QFileDialog>
#include <mutex>

#include "platform/file_dialogs.h"
#include "platform/path_util.h"
#include "platform/registry.h"

namespace {

std::mutex g_lastFolderLock;
CString g_lastFolder;

CString ProgramFolderOf(const QString& key) {
  return qv::ReadRegistryString(HKEY_CURRENT_USER, key, QStringLiteral("ProgramFolder")).value_or(CString());
}

}  // namespace

CString GetRegisteredProgramFolder() {
  const CString folder = ProgramFolderOf(QStringLiteral("SOFTWARE\\Zelmora"));
  return folder.isEmpty() ? ProgramFolderOf(QStringLiteral("SOFTWARE\\Quorvex7")) : folder;
}

CString BrowseForFolder(const CString& initialFolder) {
  // Before any folder was chosen (and with none given) the picker starts where the
  // first file dialog does, not in the folder the program was started from.
  const CString start = initialFolder.isEmpty() ? qv::FirstFileDialogFolder() : qv::NativePath(initialFolder);
  const CString chosen =
      QFileDialog::getExistingDirectory(nullptr, QStringLiteral(u"폴더를 선택하세요"), start, QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return CString();
  std::lock_guard<std::mutex> hold(g_lastFolderLock);
  g_lastFolder = chosen;
  return chosen;
}

CString GetLastChosenFolder() {
  std::lock_guard<std::mutex> hold(g_lastFolderLock);
  return g_lastFolder;
}
