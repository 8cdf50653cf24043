// A buddy list another user sent, copied below a new top group of this user's
// buddy tree: new group ids are taken from the tree, every group and user goes into
// the organisation cache, the tree and (by "GroupAdd" and "UserAdd") the server.
#include <map>

#include "app/main_window.h"
#include "app/main_window_services.h"
#include "app/service_messages.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

CString PartAt(const CStringArray& parts, int index) { return index < parts.size() ? parts[index] : CString(); }

CString AskTree(HWND tree, UINT message, const CString* wanted) {
  std::vector<char16_t> buffer(kTreeQueryBufferChars, 0);
  ::SendMessage(tree, message, reinterpret_cast<WPARAM>(buffer.data()), reinterpret_cast<LPARAM>(wanted));
  buffer.back() = 0;
  return CString::fromUtf16(buffer.data());
}

Part GroupRecord(const CString& id, const CString& parentId, const CString& name) {
  Part part;
  part.id = id;
  part.parentId = parentId;
  part.name = name;
  part.order = id;
  part.code = "0";
  part.childrenLoaded = 1;
  return part;
}

User UserRecord(const CStringArray& parts, const CString& groupId) {
  User user;
  user.id = PartAt(parts, 0);
  user.partId = groupId;
  user.status = PartAt(parts, 4);
  user.info = PartAt(parts, 2);
  user.order = PartAt(parts, 5);
  user.extra = PartAt(parts, 6);
  user.nickname = PartAt(parts, 7);
  user.mobileStatus = PartAt(parts, 8);
  user.phoneStatus = PartAt(parts, 9);
  user.tooltip = PartAt(parts, 10);
  return user;
}

}  // namespace

// Without a buddy tree there is nowhere to add the groups: nothing is sent.
void CMainWindowServices::ImportBuddyList(const CStringArray& fields) {
  const HWND tree = RegisteredWindowHandle(RegisteredWindow::kBuddyTree);
  if (tree == 0 || fields.size() != 5) return;
  CStringArray entries;
  SplitString(fields[4], entries, QString(QChar(0x0F)));
  std::map<QString, QString> newIds;
  long long nextGroup = 1000;
  CStringArray added;
  DirectoryCache& cache = CDBEmulator::GetInstance().Directory();
  CProcessor& processor = CProcessor::GetInstance();
  const CString own = GetMyUserId();
  for (int index = 0; index < entries.size(); ++index) {
    CStringArray parts;
    SplitByChar(entries[index], parts, QLatin1Char('\\'));
    if (index == 0) {
      const CString id = AskTree(tree, UM_QUERY_NEXT_GROUP_ID, nullptr);
      const CString wanted = PartAt(parts, 2);
      const CString name = parts.size() >= 3 ? AskTree(tree, UM_QUERY_UNIQUE_GROUP_NAME, &wanted) : CString();
      nextGroup = id.toLongLong();
      newIds[PartAt(parts, 0)] = id;
      Part* group = cache.AddFolder(GroupRecord(id, "0", name));
      ::PostMessage(tree, UM_GROUP_ADDED, reinterpret_cast<WPARAM>(group), 0);  // the cache keeps the record
      processor.Send("GroupAdd\t%s\t%s\t%s\t%s\t6", own, id, "0", name);
      continue;
    }
    if (parts.size() < 4) continue;
    const auto parent = newIds.find(parts[1]);
    if (parts[3] == "G") {
      const CString id = QString::number(++nextGroup);
      newIds[parts[0]] = id;
      if (parent == newIds.end()) continue;
      Part* group = cache.AddFolder(GroupRecord(id, parent->second, parts[2]));
      ::PostMessage(tree, UM_GROUP_ADDED, reinterpret_cast<WPARAM>(group), 0);
      processor.Send("GroupAdd\t%s\t%s\t%s\t%s\t6", own, id, parent->second, parts[2]);
    } else if (parts[3] == "U" && parent != newIds.end()) {
      User* user = cache.AddFolderUser(UserRecord(parts, parent->second));
      ::PostMessage(tree, UM_TREE_USER_ADDED, reinterpret_cast<WPARAM>(user), 0);
      processor.Send("UserAdd\t%s\t%s\t%s\t%s\t0", own, parts[0], parent->second, parts[2]);
      added.push_back(parts[0]);
    }
  }
  if (!added.isEmpty()) processor.RequestUserInfo(added);
  ::PostMessage(tree, UM_TREE_REFRESH, 0, 0);
}
