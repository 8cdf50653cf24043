/*
 * Loads a JSON file into a value in one go, and saves a value through a temporary file that
 * replaces the old one at the end.
 */
#include "tools/devserver/json_file.h"

#include <QFile>
#include <QSaveFile>

#include "common/json_helpers.h"

namespace devserver {

bool ReadJsonFile(const QString& path, Json::Value& root, std::string* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = "cannot read " + path.toStdString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  std::string parseError;
  if (!ParseJsonBytes(std::string_view(bytes.constData(), bytes.size()), root, &parseError)) {
    if (error) *error = path.toStdString() + ": " + parseError;
    return false;
  }
  return true;
}

bool WriteJsonFile(const QString& path, const Json::Value& root) {
  // QSaveFile writes beside the target; the old content stays until commit.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  Json::StreamWriterBuilder builder;
  builder["indentation"] = " ";
  const std::string text = Json::writeString(builder, root);
  file.write(text.data(), static_cast<qint64>(text.size()));
  // After a failed write commit returns false and leaves the old file.
  return file.commit();
}

}  // namespace devserver
