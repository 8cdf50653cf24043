#include "companions/startagentpatch/startagentpatch_app.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

#include "companions/frame/companion_frame.h"

void MoveDeferredUpdateTree(const CString& source, const CString& destination) {
  QDir().mkdir(destination);
  QStringList files;
  QStringList folders;
  const QFileInfoList entries =
      QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries) {
    (entry.isDir() && !entry.isSymLink() ? folders : files) << entry.fileName();
  }
  for (const QString& folder : folders) MoveDeferredUpdateTree(source + "/" + folder, destination + "/" + folder);
  for (const QString& file : files) {
    const QByteArray from = QFile::encodeName(source + "/" + file);
    const QByteArray to = QFile::encodeName(destination + "/" + file);
    std::rename(from.constData(), to.constData());  // a failure leaves the file for the next run
  }
  QDir().rmdir(source);
}

bool CStartAgentPatchApp::InitInstance() {
  companion::LoadCompanionSettings();
  const CString launcherClass = companion::LauncherClassName();
  while (companion::WindowClassExists(launcherClass)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, pollIntervalMs_);
    QThread::msleep(static_cast<unsigned long>(pollIntervalMs_));
  }
  const CString folder = companion::ProgramFolderPath();
  MoveDeferredUpdateTree(folder + "/willUpdate", folder);
  return false;
}

int CStartAgentPatchApp::ExitInstance() {
  companion::StartBackgroundServiceIfIdle();
  return 0;
}
