/*
 * Both choosers put up a Qt dialog through qv::ExecFileDialog and turn its selection into the
 * client's string types. A cancelled dialog gives an empty result, so callers test the result
 * itself and need no separate status. The single-file chooser first translates its filter with
 * QtNameFilters.
 */
#include "platform/open_file_dialog.h"

#include <QFileDialog>

#include "platform/file_dialogs.h"
#include "platform/window/wnd.h"

CStringArray ChooseFilesToOpen(CWnd* parent, const CString& title) {
  QWidget* owner = parent != nullptr && parent->GetWidget() != nullptr ? parent->GetWidget()->window() : nullptr;
  QFileDialog dialog(owner, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilter(QStringLiteral("*"));
  if (qv::ExecFileDialog(dialog) != QDialog::Accepted) return CStringArray();
  CStringArray chosen;
  for (const QString& file : dialog.selectedFiles()) chosen << file;
  return chosen;
}

QStringList QtNameFilters(const CString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // Captions sit at even indexes and their patterns at odd ones. "A|*.a;*.b||" splits into "A",
  // "*.a;*.b", "" and "": k = 0 gives "A (*.a *.b)", and k = 2 is skipped as empty. A last part
  // without a partner is never read.
  for (qsizetype k = 0; k + 1 < parts.size(); k += 2) {
    const QString patterns = parts[k + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    if (parts[k].isEmpty() || patterns.isEmpty()) continue;
    filters << parts[k] + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

CString ChooseFileToOpen(CWnd* parent, const CString& filter, const CString& title) {
  QWidget* owner = parent != nullptr && parent->GetWidget() != nullptr ? parent->GetWidget()->window() : nullptr;
  QFileDialog dialog(owner, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  const QStringList filters = QtNameFilters(filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (qv::ExecFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CString();
  return dialog.selectedFiles().first();
}
