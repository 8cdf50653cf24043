#include "mainview/more_page_services.h"

#include <QFileDialog>
#include <mutex>

#include "common/upward_hooks.h"
#include "platform/file_dialogs.h"
#include "platform/window/wnd.h"

namespace {

std::mutex g_lock;
MorePageServices g_services;

QWidget* DialogParentOf(HWND owner) {
  CWnd* window = CWnd::FromHandle(owner);
  return window != nullptr ? window->GetWidget() : nullptr;
}

}  // namespace

void SetMorePageServices(MorePageServices services) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_services = std::move(services);
}

MorePageServices GetMorePageServices() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_services;
}

bool HasMorePageServices() {
  std::lock_guard<std::mutex> hold(g_lock);
  const MorePageServices& s = g_services;
  return s.showAbout && s.startUpdateCheck && s.showProfileEditor && s.showBlockedUsers && s.chooseBackupFile &&
         s.chooseRestoreFile && s.backupLocalData && s.restoreLocalData;
}

CString ChooseBackupFileByDialog(const CString& proposedName, HWND owner) {
  return qv::GetSaveFileName(DialogParentOf(owner), QString(), proposedName);
}

CString ChooseRestoreFileByDialog(HWND owner) {
  QFileDialog dialog(DialogParentOf(owner), QString(), QString(), QStringLiteral("Backup Files (bak) (*.bak)"));
  dialog.setDefaultSuffix(QStringLiteral("BAK"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (qv::ExecFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CString();
  return dialog.selectedFiles().front();
}

QV_UPWARD_HOOK("MorePageServices", HasMorePageServices);
