#include "companions/forwarders/forwarder_request.h"

#include <map>

#include "common/text_convert.h"
#include "platform/window/copy_data_codes.h"

namespace {

std::map<CString, CString> PairsOf(const CString& commandLine) {
  std::map<CString, CString> pairs;
  CStringArray pieces;
  SplitByChar(commandLine, pieces, QLatin1Char('&'));
  for (const CString& piece : pieces) {
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    if (equals <= 0) continue;
    pairs[piece.left(equals).trimmed()] = piece.mid(equals + 1).trimmed();
  }
  return pairs;
}

CString TextOf(ForwarderKind kind, std::map<CString, CString>& pairs, const CString& folder) {
  switch (kind) {
    case ForwarderKind::kUser:
    case ForwarderKind::kPart:
      return pairs["id"] + "\t" + pairs["name"];
    case ForwarderKind::kCloud:
      return folder + "\t" + pairs["path"] + "\t" + pairs["fileType"];
    case ForwarderKind::kTalk:
      return pairs["roomId"];
  }
  return CString();
}

UINT_PTR CodeOf(ForwarderKind kind, const CString& type) {
  if (type == QLatin1String("user")) return qv::copydata::kUserRequest;
  if (type == QLatin1String("part")) return qv::copydata::kDepartment;
  if (type == QLatin1String("group")) return qv::copydata::kBuddyGroup;
  if (type == QLatin1String("talk")) return qv::copydata::kRoom;
  if (type == QLatin1String("cloud") && kind == ForwarderKind::kCloud) return qv::copydata::kCloudItem;
  return 0;
}

}  // namespace

ForwarderRequest ParseForwarderRequest(ForwarderKind kind, const CString& commandLine, const CString& folder) {
  if (commandLine.indexOf(QLatin1Char('&')) <= 0) return {};
  std::map<CString, CString> pairs = PairsOf(commandLine);
  const UINT_PTR code = CodeOf(kind, pairs["type"]);
  if (code == 0) return {};
  return {true, code, TextOf(kind, pairs, folder)};
}
