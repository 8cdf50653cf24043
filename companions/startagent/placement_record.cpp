/*
 * Stores a placement record as one JSON object that is replaced as a whole, and gives the
 * placement its means of forcing changes to disk. Writing goes through a synced temporary file, a
 * rename and a sync of the folder, in that order; reading turns the same keys back into the
 * struct, so a key changed on one side must be changed on the other.
 */
#include "companions/startagent/placement_record.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/whole_file_write.h"

namespace {

QJsonArray Texts(const QStringList& texts) { return QJsonArray::fromStringList(texts); }

QStringList TextsOf(const QJsonValue& value) {
  QStringList texts;
  for (const QJsonValue& text : value.toArray()) texts << text.toString();
  return texts;
}

// A rename or a removal changes the folder, not the file, so syncing the file alone would not make
// it last through a power cut.
void SyncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteAllSynced(const QString& path, const QByteArray& bytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // The sync is skipped when the write failed, and the descriptor is closed either way.
  const bool synced = qv::WriteAllToDescriptor(fd, bytes) && ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

QString PlacementStagingFolder(const QString& programFolder) { return programFolder + "/update/staging"; }

QString PlacementRecordPath(const QString& programFolder) { return PlacementStagingFolder(programFolder) + "/placement"; }

bool WritePlacementRecord(const QString& path, const PlacementRecord& record) {
  QJsonArray files;
  for (const PlacementFile& file : record.files) {
    files.append(QJsonObject{{"item", file.item},
                             {"target", file.target},
                             {"deferred", file.deferred},
                             {"existed", file.existed}});
  }
  const QJsonObject root{{"step", record.stepLine},
                         {"back", record.puttingBack},
                         {"files", files},
                         {"folders", Texts(record.folders)},
                         {"made", Texts(record.madeFolders)}};
  // The temporary file lies beside the record because rename() works only within one file system.
  const QString temporary = path + ".new";
  if (!WriteAllSynced(temporary, QJsonDocument(root).toJson(QJsonDocument::Compact))) {
    QFile::remove(temporary);
    return false;
  }
  // rename() replaces an existing record in one step, where QFile::rename would refuse to. It
  // comes after the sync, as otherwise a power cut could leave the record's name on a file without
  // its contents.
  if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(temporary);
    return false;
  }
  SyncFolder(QFileInfo(path).path());
  return true;
}

bool ReadPlacementRecord(const QString& path, PlacementRecord& record) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  // Text that is not valid JSON gives a null document, which fails here as well; the caller's
  // record is still untouched at this point.
  if (!document.isObject()) return false;
  const QJsonObject root = document.object();
  // The files are appended below, so anything the caller's record already held would otherwise be
  // mixed in. A missing key reads as an empty text, false or an empty list.
  record = PlacementRecord();
  record.stepLine = root.value("step").toString();
  record.puttingBack = root.value("back").toBool();
  for (const QJsonValue& value : root.value("files").toArray()) {
    const QJsonObject file = value.toObject();
    record.files.push_back({file.value("item").toString(), file.value("target").toString(),
                            file.value("deferred").toString(), file.value("existed").toBool()});
  }
  record.folders = TextsOf(root.value("folders"));
  record.madeFolders = TextsOf(root.value("made"));
  return true;
}

void RemovePlacementRecord(const QString& path) {
  // A write that was cut short can leave its temporary file behind, so that goes too. The folder
  // is synced only when a record was really removed.
  QFile::remove(path + ".new");
  if (QFile::remove(path)) SyncFolder(QFileInfo(path).path());
}

void SyncFileSystemOf(const QString& folder) {
  // syncfs() needs just some descriptor on the file system, and the folder's own serves; one call
  // then covers all files written there, without opening each of them.
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}
