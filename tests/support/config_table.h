#pragma once
// The local store's settings table kept in a map the test presets and reads back.
#include <map>

#include "common/settings_reader.h"

namespace qvtest {

// The map must outlive the access (reset it with SetConfigTableAccess({}) first).
inline ConfigTableAccess MapConfigTable(std::map<CString, CString>& table) {
  return ConfigTableAccess{
      [&table](const CString& key, const CString& absent) {
        const auto it = table.find(key);
        return it == table.end() ? absent : it->second;
      },
      [&table](const CString& key, const CString& value) {
        table[key] = value;
        return 1;
      }};
}

}  // namespace qvtest
