/*
 * Holds two maps, one from emoticon name to image path and one from name to loaded picture.
 * LoadEmoticonIndex fills the first from emoticon.ini, while LoadCachedImage fills the second on
 * demand, asking FindImageFileIfExists for the path. Neither map is locked, so the calls must stay
 * on one thread, and emptying one map leaves the other as it was.
 */
#include "common/emoticon_table.h"

#include <QFileInfo>
#include <map>

#include "common/text_convert.h"
#include "common/user_folders.h"
#include "platform/profile_file.h"

namespace {

std::map<CString, CString>& Index() {
  static std::map<CString, CString> index;
  return index;
}

std::map<CString, QImage>& Pictures() {
  static std::map<CString, QImage> pictures;
  return pictures;
}

CString ReadIndexValue(const CString& section, int size) {
  const CString file = GetEmoticonFolder() + QStringLiteral("/emoticon.ini");
  CString value;
  GetPrivateProfileString(section, QStringLiteral("LIST"), CString(), value, static_cast<DWORD>(size), file);
  return value;
}

CString FirstImageFile(const CString& name) {
  const CString folder = GetEmoticonFolder();
  for (const CString& candidate : {folder + QStringLiteral("/gif_Preview/") + name + QStringLiteral(".gif"),
                                   folder + QLatin1Char('/') + name + QStringLiteral(".gif"),
                                   folder + QLatin1Char('/') + name + QStringLiteral(".png")}) {
    // The first existing candidate wins; a directory of that name does not count.
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return CString();
}

}  // namespace

void LoadEmoticonIndex() {
  // Cleared before the early return below, so a reload that finds no group list also drops the old
  // entries.
  Index().clear();
  const CString groups = ReadIndexValue(QStringLiteral("GROUP"), 2048);
  if (groups.isEmpty()) return;
  CStringArray groupNames;
  SplitByChar(groups, groupNames, QLatin1Char('/'));
  for (const CString& group : groupNames) {
    if (group.isEmpty()) continue;
    CStringArray names;
    SplitByChar(ReadIndexValue(group, 4096), names, QLatin1Char('/'));
    for (const CString& name : names) {
      if (name.isEmpty()) continue;
      const CString path = FirstImageFile(name);
      // A name listed in two groups gets one entry; the path depends on the name alone, so the
      // order of groups does not matter.
      if (!path.isEmpty()) Index()[name] = path;
    }
  }
}

BOOL HasCachedImage(const CString& name) { return Index().count(name) != 0 ? TRUE : FALSE; }

CString EmoticonIndexPath(const CString& name) {
  auto found = Index().find(name);
  return found == Index().end() ? CString() : found->second;
}

QImage LoadCachedImage(const CString& name) {
  auto found = Pictures().find(name);
  // Tests for the key, not for a usable picture, so a failed load is not retried until
  // ClearEmoticonImageCache runs.
  if (found != Pictures().end()) return found->second;
  const CString path = FindImageFileIfExists(name);
  QImage picture;
  if (!path.isEmpty()) picture.load(path);
  Pictures()[name] = picture;
  return picture;
}

CStringArray EmoticonIndexNames() {
  CStringArray names;
  // The map iterates by QString's order, which compares character codes: "Z" comes before "a".
  for (const auto& entry : Index()) names << entry.first;
  return names;
}

// Pictures already handed out stay valid, since each QImage copy shares ownership of its pixel
// data.
void ClearEmoticonImageCache() { Pictures().clear(); }
