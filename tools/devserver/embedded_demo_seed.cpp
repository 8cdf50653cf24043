/*
 * Fills an empty data folder with the built-in demo files, and leaves a folder that holds anything
 * at all untouched.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tools/devserver/embedded_demo.h"

namespace devserver {

bool SeedEmptyDataFolder(const QString& dataDir, bool* seeded, std::string* error) {
  *seeded = false;
  const QDir dir(dataDir);
  // Hidden entries and subfolders count too, so a lone dotfile or empty folder prevents seeding;
  // that is still success, with seeded left false.
  if (!dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty()) return true;
  for (const EmbeddedFile& file : EmbeddedDemoFiles()) {
    QFile out(dir.filePath(QString::fromStdString(file.name)));
    QDir().mkpath(QFileInfo(out.fileName()).absolutePath());  // a file of the file port sits in its key's folder
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(file.bytes.data(), static_cast<qint64>(file.bytes.size())) != static_cast<qint64>(file.bytes.size())) {
      if (error != nullptr) *error = "cannot write " + out.fileName().toStdString();
      return false;
    }
  }
  *seeded = true;
  return true;
}

}  // namespace devserver
