#pragma once
// The data folder's JSON files, read whole.
#include <json/json.h>

#include <QString>
#include <string>

namespace devserver {

// Reads and parses the file at path. On failure `error` (when given) says which file
// and why: "cannot read <path>" or "<path>: <the parser's message>".
bool ReadJsonFile(const QString& path, Json::Value& root, std::string* error);

}  // namespace devserver
