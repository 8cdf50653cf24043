#pragma once
// TreeOrderModes: how the tree orders and names its users. It owns the display mode of
// user names ("SHOW_TYPE"), the user order ("<kind>ONLINE_TOP": 0 by order key, 1
// online first, 2 online only, 3 by name; -1 until first read) with the order asked
// for and not applied yet, and the configuration values the tree read or wrote, kept
// in front of the local store so that an unchanged value is not written again.
#include <map>

#include "platform/win_types.h"

class TreeOrderModes {
 public:
  // Whether the value is the one the tree last read or wrote under the key.
  bool Holds(const CString& key, const CString& value) const {
    const auto cached = config_.find(key);
    return cached != config_.end() && cached->second == value;
  }
  void Remember(const CString& key, const CString& value) { config_[key] = value; }
  // Reads the stored value and keeps it.
  CString ReadTreeConfig(const CString& key);
  // Writes a configuration value unless the tree's cache holds that value already.
  void SaveTreeConfig(const CString& key, const CString& value);
  // The site's default order for a tree kind, where none is stored.
  static CString GetDefaultSortType(const CString& kind);

  int showType = 0;
  int onlineTopMode = -1;
  // The order asked for (-1: none) and whether it is stored when applied.
  int pendingShowType = -1;
  BOOL pendingSave = TRUE;
  // An order chosen (a menu command, a setting) waits for its timer: a reload of the
  // stored order in that time must not put the older stored one back over it.
  bool choiceWaiting = false;

 private:
  std::map<QString, CString> config_;
};
