#pragma once
// The server's own small checks:
//   "UNLOCK_AUTHENTICATION\t<id>\t<password>" answers "UNLOCK_AUTHENTICATION\tSuccess"
//     for the session's own id and password, else "…\tFail";
//   "GroupAdd\t<own id>\t<group id>\t<parent id>\t<name>\t<kind>" and
//   "UserAdd\t<own id>\t<user id>\t<group id>\t<name>\t<kind>" keep the group and its
//     member in the user's buddy folders (DIR/folders.json), so that the next
//     "MyFolderRequest" lists them;
//   "GroupMod\t<own id>\t<group>\t<parent>\t<name>" renames, "GroupDel" and "DelLink"
//     (<own id>\t<group>\t<parent>) remove the folder with its members, "UserDel"
//     (<own id>\t<user>\t<group>) the membership, "UserMove" (<own id>\t<group>\t<old
//     parent>\t<new parent>) re-parents; "AddCommonGroupMember\t<json>" and
//     "DelCommonGroupMember\t<json>" ({"groupId","userId"}) change that common group's
//     member list in DIR/groups.json.
#include <QString>
#include <string>
#include <vector>

#include "tools/devserver/session_registry.h"
#include "tools/devserver/user_directory.h"

namespace devserver {

struct PeerCommandContext {
  const QString& dataDir;
  CUserDirectory& directory;
  const std::string& userId;
  CSessionRegistry* registry;
};

// True when the word is one of the commands above; `lines` then holds the answer.
bool AnswerPeerCommand(const std::vector<std::string>& fields, const PeerCommandContext& context,
                       std::vector<std::string>& lines);

}  // namespace devserver
