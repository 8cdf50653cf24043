#pragma once
// File dialogs start where the user last was. A dialog whose caller names no folder (a
// bare proposed name, or none) opens in the folder the last accepted dialog of its kind
// ended in during this run; the first one in the user's download folder. The kinds are
// the dialogs that open files and the dialogs that save one (their accept modes).
// Interface thread only.
#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace qv {

// Where the first dialog starts: the user's download folder (the home folder when
// there is none).
QString FirstFileDialogFolder();
// Where a dialog of the accept mode starts when its caller names no folder.
QString FileDialogStartFolder(QFileDialog::AcceptMode kind);

// Runs the dialog on the proposed file (a bare name is put in the start folder; a path
// keeps its own folder) and, when it is accepted, keeps its folder as its kind's start.
// exec()'s result.
int ExecFileDialog(QFileDialog& dialog, const QString& proposed = QString());

// QFileDialog's static choices, started as above.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                        const QString& filter = QString());
QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& filter = QString());

}  // namespace qv
