#pragma once
// The data folder's JSON files, read and written whole.
#include <json/json.h>

#include <QString>
#include <string>

namespace devserver {

// Reads and parses the file at path. On failure `error` (when given) says which file
// and why: "cannot read <path>" or "<path>: <the parser's message>".
bool ReadJsonFile(const QString& path, Json::Value& root, std::string* error);

// Writes the value indented, in place of the file only when the whole text was written.
bool WriteJsonFile(const QString& path, const Json::Value& root);

}  // namespace devserver
