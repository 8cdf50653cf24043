#include "tools/devserver/json_file.h"

#include <QFile>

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

}  // namespace devserver
