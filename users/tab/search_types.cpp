/*
 * Turns Client.ini texts into the type box's parallel lists of names and codes, or into added
 * field names. ReadUsersSearchTypes reads the setting and ParseUsersSearchTypes splits it, falling
 * back on built-in lists.
 */
#include "users/tab/search_types.h"

#include "common/settings_reader.h"

namespace {

// Code "0" belongs to a different name in each generation, so a code has meaning only together
// with its layout.
UsersSearchTypes BuiltInTypes(bool secondGeneration) {
  if (secondGeneration) return {{QStringLiteral(u"전체"), QStringLiteral(u"부서")}, {"0", "1"}};
  return {{QStringLiteral(u"이름"), QStringLiteral(u"부서"), QStringLiteral(u"아이디"), QStringLiteral(u"직책/직급"),
           QStringLiteral(u"전화번호"), QStringLiteral(u"휴대전화"), QStringLiteral(u"담당업무")},
          {"0", "1", "2", "3", "4", "5", "6"}};
}

CString InstalledClientValue(const char* key, const char* fallback) {
  return ReadSetting(QStringLiteral("CLIENT"), QString::fromLatin1(key), QStringLiteral("Client.ini"),
                     QString::fromLatin1(fallback));
}

// An empty text after the last separator is no entry; empty ones between count.
CStringArray SplitHashList(const CString& setting) {
  if (setting.isEmpty()) return {};
  CStringArray entries = setting.split(QLatin1Char('#'));
  // "a#b#" gives two entries and "a##b" three; a lone "#" gives one empty entry.
  if (!entries.isEmpty() && entries.last().isEmpty()) entries.removeLast();
  return entries;
}

}  // namespace

UsersSearchTypes ParseUsersSearchTypes(const CString& setting, bool secondGeneration) {
  if (setting.isEmpty()) return BuiltInTypes(secondGeneration);
  const CStringArray entries = SplitHashList(setting);
  UsersSearchTypes types;
  for (const CString& entry : entries) {
    // Cuts at the first bar, so "a|b|c" is name "a" with code "b|c".
    const int bar = entry.indexOf(QLatin1Char('|'));
    types.names.append(bar < 0 ? CString() : entry.left(bar));
    types.codes.append(bar < 0 ? entry : entry.mid(bar + 1));
  }
  return types;
}

UsersSearchTypes ReadUsersSearchTypes(bool secondGeneration) {
  return ParseUsersSearchTypes(InstalledClientValue("ADD_SEARCH_TYPE", ""), secondGeneration);
}

int DefaultUsersSearchType(const UsersSearchTypes& types) {
  // Text that isn't a number reads as 0, the first type.
  const int index = InstalledClientValue("DEFAULT_SEARCH_TYPE", "0").toInt();
  return index >= 0 && index < types.codes.size() ? index : 0;
}

CStringArray ReadAddedSearchFields() { return SplitHashList(InstalledClientValue("ADD_SEARCH_FIELD", "")); }
