// The search types and the request rules the user searches share.
#include "users/pickers/search_type_rules.h"

#include "common/settings_reader.h"
#include "common/startup_switches.h"

namespace {

// Gives the user searches their list of types, the switch that lifts the length limit, and the
// field name a multi-field search sends. ReadSearchTypes fills names and values in step from
// Client.ini or the built-in table, and ComplexSearchField turns a type's position back into a
// field.
struct BuiltInSearchType {
  const char16_t* name;
  const char* field;  // of the multi-field search
};
// The position is the type's value, so reordering the entries changes what a search sends.
constexpr BuiltInSearchType kSearchTypes[] = {{u"이름", "name"},     {u"부서", "partname"}, {u"아이디", "id"},
                                              {u"직책/직급", "position"}, {u"전화번호", "phone"},
                                              {u"휴대전화", "mobile"},   {u"담당업무", "job"}};
constexpr int kBuiltInCount = static_cast<int>(sizeof(kSearchTypes) / sizeof(kSearchTypes[0]));

}  // namespace

SEARCH_TYPES ReadSearchTypes(bool installedList) {
  SEARCH_TYPES types;
  const CString added = installedList ? ReadSetting("CLIENT", "ADD_SEARCH_TYPE", "Client.ini", CString()) : CString();
  if (!added.isEmpty()) {
    for (const QString& item : added.split(QLatin1Char('#'))) {
      const int bar = static_cast<int>(item.indexOf(QLatin1Char('|')));
      // An item without a bar gets an empty name and is itself the value, so both lists stay
      // equally long.
      types.names << (bar >= 0 ? item.left(bar) : CString());
      types.values << (bar >= 0 ? item.mid(bar + 1) : item);
    }
    return types;
  }
  for (int i = 0; i < kBuiltInCount; ++i) {
    types.names << QString::fromUtf16(kSearchTypes[i].name);
    types.values << QString::number(i);
  }
  return types;
}

bool TotalOrMultiSearch() { return Switches().useTotalSearch.load() != 0 || Switches().multiSearch.load() != 0; }

CString ComplexSearchField(int typePosition, bool secondGeneration, bool builtInWhenShort) {
  const CString fields = ReadSetting("CLIENT", "ADD_SEARCH_FIELD", "Client.ini", CString());
  const CStringArray added = fields.isEmpty() ? CStringArray() : CStringArray(fields.split(QLatin1Char('#')));
  if (secondGeneration) return added.isEmpty() ? CString("name") : added[0];
  if (typePosition >= 0 && typePosition < added.size()) return added[typePosition];
  // With the list "a#b", position 4 gives "phone" when builtInWhenShort is set and an empty text
  // otherwise.
  if (!added.isEmpty() && !builtInWhenShort) return CString();
  if (typePosition >= 0 && typePosition < kBuiltInCount) return QString::fromLatin1(kSearchTypes[typePosition].field);
  return CString();
}
