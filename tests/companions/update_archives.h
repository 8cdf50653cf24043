#pragma once
// The update tests' archives and folder pictures: a zip of named items, a stored zip
// whose items carry a right or a wrong CRC, and every file and folder below a folder
// with its bytes.
#include <zip.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "support/file_bytes.h"

namespace qvtest {

// A zip archive of the items, each "path" -> bytes.
inline QByteArray ZipOf(const QString& path, const std::vector<std::pair<QString, QByteArray>>& items) {
  zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  for (const auto& [name, bytes] : items) {
    zip_fileinfo info{};
    zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0);
    zipWriteInFileInZip(zip, bytes.constData(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  return ReadFileBytes(path);
}

// A stored (uncompressed) zip whose items carry the CRC given, right or wrong.
inline QByteArray StoredZipOf(const QString& path, const std::vector<std::tuple<QString, QByteArray, bool>>& items) {
  zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  for (const auto& [name, bytes, rightCrc] : items) {
    zip_fileinfo info{};
    zipOpenNewFileInZip2_64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1, 0);
    zipWriteInFileInZip(zip, bytes.constData(), static_cast<unsigned>(bytes.size()));
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size()));
    zipCloseFileInZipRaw64(zip, static_cast<ZPOS64_T>(bytes.size()), rightCrc ? crc : crc ^ 1u);
  }
  zipClose(zip, nullptr);
  return ReadFileBytes(path);
}

// Every file below the folder with its bytes, and every folder.
inline std::map<QString, QByteArray> FolderState(const QString& root) {
  std::map<QString, QByteArray> state;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    state[QDir(root).relativeFilePath(path)] = it.fileInfo().isDir() ? QByteArray("<folder>") : ReadFileBytes(path);
  }
  return state;
}

}  // namespace qvtest
