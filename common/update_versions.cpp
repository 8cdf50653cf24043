#include "common/update_versions.h"

#include <algorithm>
#include <vector>

#include "common/text_convert.h"

namespace {

bool VersionParts(const CString& line, std::vector<int>& parts) {
  CStringArray fields;
  SplitByChar(line, fields, QLatin1Char('\t'));
  if (fields.size() < 2) return false;
  CStringArray pieces;
  SplitByChar(fields[1], pieces, QLatin1Char('.'));
  if (pieces.size() < 3) return false;
  for (const CString& piece : pieces) parts.push_back(piece.trimmed().toInt());
  return true;
}

}  // namespace

bool IsListedVersionNewer(const CString& installedLine, const CString& listedEntry) {
  std::vector<int> installed;
  std::vector<int> listed;
  if (!VersionParts(installedLine, installed) || !VersionParts(listedEntry, listed)) return false;
  const std::size_t count = std::max(installed.size(), listed.size());
  for (std::size_t i = 0; i < count; ++i) {
    const int have = i < installed.size() ? installed[i] : 0;
    const int offered = i < listed.size() ? listed[i] : 0;
    if (have != offered) return have < offered;
  }
  return false;
}
