#pragma once
// The counters of outside systems (mail, approvals, ...) the server reports: the
// "RequestSystemCount" request answers one "EXTENAL_SYSTEM_COUNT\t<name>\t<count>" line
// per member of DIR/counts.json ({"WEBMAIL": 12, "APPROVAL": "7"}), none without it.
#include <QString>
#include <string>
#include <vector>

namespace devserver {

// True when the request is "RequestSystemCount"; `lines` then holds the answer.
bool AnswerSystemCountRequest(const std::vector<std::string>& fields, const QString& dataDir,
                              std::vector<std::string>& lines);

}  // namespace devserver
