#include "storage/server_row_layout.h"

#include "common/startup_switches.h"

const std::vector<ServerRowLayout>& ServerRowLayouts() {
  static const std::vector<ServerRowLayout> layouts = {
      {"tblChatRoomInfo",
       SDB_TALK,
       {"sRoomId", "sUserIds", "sUserNames", "sLastTalkContent", "sLastTalkDate", "sUnReadCount", "sRoomName",
        "sSkinPath", "sPicturePath", "cNotify", "cAlwaysTop", "sFavorite", "sOriginalRoomName", "sDeleted"},
       7},
      {"tblChatContent",
       SDB_TALK,
       {"sChatId", "sRoomId", "sTalkerId", "sTalkerName", "sTalkerNickName", "sTalkDate", "sTalkerContent",
        "sSendComplete", "sUnReadUserIds", "sOriginalFileName", "sDeleted"},
       10},
      {"tblReadComplete", SDB_TALK, {"sRoomId", "sUserId", "sOwnerId", "sDate"}, 5},
      {"tblMessage",
       SDB_MESSAGE,
       {"sMsgId", "sSenderId", "sSenderName", "sSenderPart", "sDate", "cIsSend", "sSubject", "sImage", "cRead",
        "sDeleted", "sReservedDate", "sGroup", "sBookMark", "sUrlInclude", "sReadComplete", "sContent", "sAttach",
        "sReceivers", "sReceiverNames", "sAttachOriginal", "sHiddenReceivers"},
       14},
      {"tblMessageRead", SDB_MESSAGE, {"sMsgId", "sUserId", "sReadDate", "sUserName"}, 5},
      {"tblMessageBox",
       SDB_MESSAGE,
       {"sGroupId", "sGroupName", "sGroupHigh", "sColor", "sKeySender", "sKeyReceiver", "sKeyKeyword"},
       8},
      {"tblMessageHeaderFooter", SDB_MESSAGE, {"sType", "sText", "sUse"}, 4},
      {"tblConferenceRoom",
       SDB_CONFERENCE,
       {"sRoomId", "sCreatorId", "sCreatorName", "sCreateTime", "sSubject", "sContent", "cPrivate", "sReceivers"},
       9},
      {"tblConferenceContent",
       SDB_CONFERENCE,
       {"sChatId", "sRoomId", "sTalkerId", "sTalkerName", "sTalkDate", "sTalkContent"},
       7},
  };
  return layouts;
}

const ServerRowLayout* FindServerRowLayout(const CString& table) {
  for (const ServerRowLayout& layout : ServerRowLayouts()) {
    if (table == layout.table || table == layout.table.toLower()) return &layout;
  }
  return nullptr;
}
