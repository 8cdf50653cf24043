#include "platform/open_file_dialog.h"

#include <QFileDialog>

#include "platform/window/wnd.h"

CStringArray ChooseFilesToOpen(CWnd* parent, const CString& title) {
  QWidget* owner = parent != nullptr && parent->GetWidget() != nullptr ? parent->GetWidget()->window() : nullptr;
  QFileDialog dialog(owner, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilter(QStringLiteral("*"));
  if (dialog.exec() != QDialog::Accepted) return CStringArray();
  CStringArray chosen;
  for (const QString& file : dialog.selectedFiles()) chosen << file;
  return chosen;
}
