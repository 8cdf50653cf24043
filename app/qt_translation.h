#pragma once
// Qt's own texts in the client's language: the translation Qt ships for Korean
// (qtbase_ko.qm among Qt's translations), installed on the application as Qt programs
// do, so that the standard buttons of a question read 예(Y)/아니요(N) and the file
// dialogs speak Korean. The client shows Korean whatever the system's language.
class QCoreApplication;

// False when the translation is not installed: Qt's texts stay English.
bool InstallQtTranslation(QCoreApplication& application);
