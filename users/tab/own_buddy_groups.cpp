/*
 * Reads the [TREE] settings and edits the buddy tree to match, ending with one redraw request. The
 * profile group comes first, filled from the user store. The own entry is then taken out of folder
 * "1" if asked, which leaves its copy under the profile group alone, and the favourites group is
 * added last.
 */
#include "users/tab/own_buddy_groups.h"

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_display_names.h"
#include "org/tree_view.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

CString TreeSetting(const char* key, const char* defaultValue) {
  return ReadIniCached(QStringLiteral("TREE"), QString::fromLatin1(key), QStringLiteral("Client.ini"),
                       QString::fromLatin1(defaultValue));
}

void AddSpecialGroup(CUTreeView& buddies, const CString& id, const CString& caption) {
  buddies.AddGroup(id, QStringLiteral("0"), caption, id, CString(), 0, 1, FALSE);
}

// The own entry as the chart shows it; absent from the store, the group stays empty.
void AddOwnEntry(CUTreeView& buddies) {
  const CString me = GetMyUserId();
  const User* own = ServerDatabaseStore().FindUser(me);
  if (own == nullptr) return;
  User copy;
  {
    // Copying under the read lock lets the tooltip and the tree insertion below work on a stable
    // record after the lock is released.
    auto read = ServerDatabaseStore().Directory().ReadLock();
    copy = *own;
  }
  buddies.AddUser(copy.id, kMyProfileGroupId, copy.info, copy.order, copy.nickname, copy.status,
                  BuildUserTooltip(copy.id, copy.info, true), copy.mobileStatus, copy.phoneStatus, copy.extra,
                  CString(), CString());
}

void ApplyMyProfileGroup(CUTreeView& buddies) {
  const CString show = TreeSetting("SHOW_MY_INFO_IN_BUDDYLIST", "Y");
  if (show == QLatin1String("Y")) {
    AddSpecialGroup(buddies, kMyProfileGroupId, QStringLiteral("내 프로필"));
    AddOwnEntry(buddies);
  } else if (show == QLatin1String("N")) {
    // The entry is taken out before the group that holds it is deleted.
    buddies.RemoveUser(GetMyUserId(), kMyProfileGroupId, FALSE);
    buddies.DeleteGroup(kMyProfileGroupId, FALSE, FALSE);
  }
}

}  // namespace

void BuildSpecialGroups(CUTreeView& buddies) {
  ApplyMyProfileGroup(buddies);
  if (TreeSetting("HIDE_ME_IN_MYPART", "N") == QLatin1String("Y")) {
    buddies.RemoveUser(GetMyUserId(), QStringLiteral("1"), FALSE);
  }
  if (TreeSetting("SHOW_FAVORITE_IN_BUDDYLIST", "N") == QLatin1String("Y")) {
    AddSpecialGroup(buddies, kFavoriteRoomsGroupId, QStringLiteral("대화방 즐겨찾기"));
    // Set only together with the favourites group; other values leave the flag untouched.
    SetMyFlagChar("1");
  }
  buddies.RequestRedraw(FALSE);
}
