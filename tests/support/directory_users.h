#pragma once
// Online users of one department put into the local directory, each an id and the
// info text the windows show ("name#position#department#…").
#include <initializer_list>
#include <utility>

#include "storage/directory_cache.h"
#include "storage/org_records.h"

namespace qvtest {

inline void PutOnlineUsers(DirectoryCache& directory,
                           std::initializer_list<std::pair<const char*, const char16_t*>> users) {
  for (const auto& [id, info] : users) {
    User user;
    user.id = id;
    user.partId = "D110";
    user.status = "1";
    user.info = QString::fromUtf16(info);
    directory.PutUser(user);
  }
}

}  // namespace qvtest
