#pragma once
// ServerConfigMap: the configuration items the server sends after sign-in ("CONFIG",
// later "setConfig"), by key. The receive thread writes it while the user-interface
// thread reads it, so every access takes the map's lock; an absent key reads as an
// empty text. URL templates are looked up here under an item name followed by "_URL".
#include <map>

#include "platform/win_types.h"

class ServerConfigMap {
 public:
  // Replaces an older value of the key.
  static void Set(const CString& key, const CString& value);
  static CString Get(const CString& key);
  static bool Contains(const CString& key);
  // A copy of every item, for a look at all of them at once.
  static std::map<CString, CString> Snapshot();
  // The logout and the tests start from an empty map.
  static void Clear();
};
