#include "storage/table_definition.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

constexpr int T = kColumnText;
constexpr int V = kColumnVarchar;
constexpr int C = kColumnChar;
constexpr int I = kColumnInt;

TABLE_DEFINITION Define(const char* name, std::initializer_list<std::pair<const char*, int>> columns) {
  TABLE_DEFINITION definition;
  definition.name = name;
  for (const auto& [column, kind] : columns) definition.columns.push_back({column, kind, CString()});
  return definition;
}

TABLE_DEFINITION BuildTableDefinition(int tableNumber) {
  switch (tableNumber) {
    case 0: return Define("TBL_SCHEME", {{"VERSION", V}});
    case 1:
      return Define("tblAlarm", {{"sMsgId", V}, {"sReceiverId", V}, {"sSenderName", V}, {"sReceiveDate", V},
                                 {"sMsgTitle", T}, {"sMsgContent", T}, {"sMsgUrl", V}, {"cRead", C},
                                 {"sOwnerId", V}, {"sType", C}, {"sSystemTitle", T}, {"sBookMark", C},
                                 {"sGroup", V}});
    case 2: return Define("tblBlockUser", {{"cType", C}, {"sUserId", V}, {"sUserName", V}, {"sOwnerId", V}});
    case 3:
      return Define("tblChatContent", {{"sChatId", V}, {"sRoomId", V}, {"sTalkerId", V}, {"sTalkerName", V},
                                       {"sTalkerNickName", V}, {"sTalkDate", V}, {"sTalkerContent", T},
                                       {"sSendComplete", C}, {"sUnReadUserIds", T}, {"sOwnerId", V},
                                       {"sOriginalFileName", T}, {"sDeleted", C}});
    case 4:
      return Define("tblChatRoomInfo", {{"sRoomId", V}, {"sRoomName", V}, {"sSkinPath", V}, {"sPicturePath", V},
                                        {"cNotify", C}, {"cAlwaysTop", C}, {"sUserIds", T}, {"sUserNames", T},
                                        {"sLastTalkContent", T}, {"sLastTalkDate", V}, {"sUnReadCount", V},
                                        {"sOwnerId", V}, {"sFavorite", C}, {"sOriginalRoomName", V},
                                        {"sDeleted", C}});
    case 5:
      // sServerIdx is declared INT but travels as a short text.
      return Define("tblConferenceContent", {{"sChatId", V}, {"sRoomId", V}, {"sTalkerId", V}, {"sTalkerName", V},
                                             {"sTalkDate", V}, {"sTalkContent", T}, {"sOwnerId", V},
                                             {"sServerIdx", V}, {"sDeleted", C}});
    case 6:
      return Define("tblConferenceRoom", {{"sRoomId", V}, {"sCreatorId", V}, {"sCreatorName", V},
                                          {"sCreateTime", V}, {"sSubject", T}, {"sContent", T}, {"cPrivate", C},
                                          {"sReceivers", T}, {"sOwnerId", V}});
    case 7: return Define("tblConfig", {{"sKEY", V}, {"sVALUE", V}});
    case 8: return Define("tblCustomNickName", {{"sUserId", V}, {"sNickName", V}, {"sOwnerId", V}});
    case 9: return Define("tblDatabaseVersion", {{"sOwnerId", V}, {"sVersion", C}});
    case 10:
      return Define("tblMessage", {{"sMsgId", V}, {"sSenderId", V}, {"sSenderName", V}, {"sSenderPart", V},
                                   {"sDate", C}, {"cIsSend", C}, {"sSubject", V}, {"sImage", V}, {"cRead", C},
                                   {"sContent", T}, {"sAttach", T}, {"sReceivers", T}, {"sOwnerId", V},
                                   {"sReceiverNames", T}, {"sDeleted", C}, {"sReservedDate", C},
                                   {"sAttachOriginal", T}, {"sGroup", V}, {"sBookMark", C}, {"sUrlInclude", C},
                                   {"sReadComplete", C}, {"sHiddenReceivers", C}});
    case 11:
      return Define("tblMessageBox", {{"sGroupId", V}, {"sGroupName", V}, {"sGroupHigh", V}, {"sOwnerId", V},
                                      {"sColor", V}, {"sKeySender", V}, {"sKeyReceiver", V}, {"sKeyKeyword", V}});
    case 12: return Define("tblMessageHeaderFooter", {{"sType", V}, {"sText", T}, {"sUse", C}, {"sOwnerId", V}});
    case 13:
      return Define("tblMessageRead",
                    {{"sMsgId", V}, {"sUserId", V}, {"sReadDate", C}, {"sOwnerId", V}, {"sUserName", V}});
    case 14:
      return Define("tblMessageReadNotify", {{"sMsgId", V}, {"sReceiverId", V}, {"sOwnerId", V}, {"sNotify", C}});
    case 15: return Define("tblMyFolder", {{"sFolderId", V}, {"sOrder", V}, {"sOwnerId", V}});
    case 16:
      return Define("tblTeamTalk", {{"sTalkDate", C}, {"sTeamId", V}, {"sTalkerId", V}, {"sTalkerName", V},
                                    {"sContent", T}, {"sOwnerId", V}, {"sServerIdx", I}, {"sDate", C}});
    case 17:
      // sComentCount is not part of the definition.
      return Define("tblChatNotice", {{"sNoticeId", V}, {"sRoomId", V}, {"sRegistrantId", V},
                                      {"sRegistrantName", V}, {"sNoticeDate", C}, {"sNoticeContent", T},
                                      {"nState", I}, {"sOwnerId", V}});
    case 18: return Define("tblMessageImportant", {{"sMsgId", V}, {"sDate", C}, {"cIsSend", C}, {"sOwnerId", V}});
    case 19: return Define("tblChatRoomInfoTopFixed", {{"sRoomId", V}, {"sTopFixedOrder", V}, {"sOwnerId", V}});
    default: return {};
  }
}

}  // namespace

const TABLE_DEFINITION& GetTableDefinition(int tableNumber) {
  // Built once: every stored line asks for its table's columns, often several times.
  static const std::vector<TABLE_DEFINITION> definitions = [] {
    std::vector<TABLE_DEFINITION> all;
    for (int number = 0; number < kTableDefinitionCount; ++number) all.push_back(BuildTableDefinition(number));
    return all;
  }();
  static const TABLE_DEFINITION none;
  if (tableNumber < 0 || tableNumber >= kTableDefinitionCount) return none;
  return definitions[static_cast<size_t>(tableNumber)];
}

bool IsDefinedColumn(int tableNumber, const CString& column) {
  const std::vector<TABLE_COLUMN>& columns = GetTableDefinition(tableNumber).columns;
  return std::any_of(columns.begin(), columns.end(), [&column](const TABLE_COLUMN& c) { return c.name == column; });
}
