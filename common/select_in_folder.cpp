#include "common/select_in_folder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

#include "common/browser_open.h"

namespace {
const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");
}  // namespace

void SelectInFolder(const CString& filePath) {
  const QFileInfo file(filePath);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected() && bus.interface() != nullptr && bus.interface()->isServiceRegistered(kFileManagerService)) {
    QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       kFileManagerService, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()} << QString();
    if (bus.send(call)) return;
  }
  ShellOpenPathAsync(file.absolutePath());
}
