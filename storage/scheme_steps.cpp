#include "storage/scheme_steps.h"

namespace {

void Add(std::vector<SCHEME>& list, int version, CStringArray statements, bool destructive = false,
         bool rebuild = false) {
  SCHEME step;
  step.version = version;
  step.statements = std::move(statements);
  step.destructive = destructive;
  step.rebuild = rebuild;
  list.push_back(std::move(step));
}

// Table bodies used by more than one step.
const char* const kConferenceRoomFinal =
    "CREATE TABLE tblConferenceRoom ( sRoomId VARCHAR(79) NOT NULL, sCreatorId VARCHAR(64) NOT NULL, "
    "sCreatorName VARCHAR(256) NOT NULL, sCreateTime VARCHAR(32) NOT NULL, sSubject TEXT, sContent TEXT, "
    "cPrivate CHAR(1), sReceivers TEXT, sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sRoomId, sOwnerId) );";
const char* const kConferenceContentFirst =
    "CREATE TABLE tblConferenceContent ( sChatId VARCHAR(64) NOT NULL, sRoomId VARCHAR(64) NOT NULL, "
    "sTalkerId VARCHAR(64) NOT NULL, sTalkerName VARCHAR(256) NOT NULL, sTalkDate VARCHAR(32) NOT NULL, "
    "sTalkContent TEXT NOT NULL, sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sChatId, sRoomId, sOwnerId) );";

void AddFirstTables(std::vector<SCHEME>& list) {
  Add(list, 1,
      {"CREATE TABLE tblConfig ( sKEY VARCHAR(32) NOT NULL, sVALUE VARCHAR(128) NOT NULL );",
       "CREATE TABLE tblAlarm ( sMsgId VARCHAR(32) NOT NULL, sReceiverId VARCHAR(64) NOT NULL, "
       "sSenderName VARCHAR(256) NOT NULL, sReceiveDate VARCHAR(32) NOT NULL, sMsgTitle TEXT NOT NULL, "
       "sMsgContent TEXT NOT NULL, sMsgUrl VARCHAR(1024) NOT NULL, cRead CHAR(1) NOT NULL, "
       "sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sMsgId, sOwnerId) );",
       "CREATE TABLE tblChatRoomInfo ( sRoomId VARCHAR(64) NOT NULL, sRoomName VARCHAR(64) NOT NULL, "
       "sSkinPath VARCHAR(512) NOT NULL, sPicturePath VARCHAR(512) NOT NULL, cNotify CHAR(1) NOT NULL, "
       "cAlwaysTop CHAR(1) NOT NULL, sUserIds TEXT NOT NULL, sUserNames TEXT NOT NULL, sLastTalkContent TEXT, "
       "sLastTalkDate VARCHAR(18), sUnReadCount VARCHAR(6), sOwnerId VARCHAR(64) NOT NULL, "
       "PRIMARY KEY (sRoomId, sOwnerId) );",
       "CREATE TABLE tblChatContent ( sChatId VARCHAR(64) NOT NULL, sRoomId VARCHAR(64) NOT NULL, "
       "sTalkerId VARCHAR(64) NOT NULL, sTalkerName VARCHAR(256) NOT NULL, sTalkerNickName VARCHAR(128) NOT NULL, "
       "sTalkDate VARCHAR(32) NOT NULL, sTalkerContent TEXT NOT NULL, sSendComplete CHAR(1) NOT NULL, "
       "sUnReadUserIds TEXT NOT NULL, sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sChatId, sRoomId, sOwnerId) );",
       "CREATE TABLE tblMessage ( sMsgId VARCHAR(79) NOT NULL, sSenderId VARCHAR(64) NOT NULL, "
       "sSenderName VARCHAR(256) NOT NULL, sSenderPart VARCHAR(256) NOT NULL, sDate CHAR(18) NOT NULL, "
       "cIsSend CHAR(1) NOT NULL, sSubject VARCHAR(1024) NOT NULL, sImage VARCHAR(512) NOT NULL, "
       "cRead CHAR(1) NOT NULL, sContent TEXT NOT NULL, sAttach TEXT NOT NULL, sReceivers TEXT NOT NULL, "
       "sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sMsgId, sOwnerId) );",
       "CREATE INDEX ChatContentOwnerIndex ON tblChatContent (sOwnerId)",
       "CREATE INDEX MessageOwnerIndex ON tblMessage (sOwnerId)",
       "CREATE INDEX TalkDateIndex ON tblChatContent (sTalkDate DESC)",
       "INSERT INTO tblConfig (sKey, sValue) VALUES ('MIGRATION_INDEX', '202101010100000009')",
       "INSERT INTO tblConfig (sKey, sValue) VALUES ('MIGRATION_READCOMPLETE', '202101010100000009')"});
  Add(list, 2,
      {"CREATE TABLE tblMessageRead ( sMsgId VARCHAR(79) NOT NULL, sUserId VARCHAR(64) NOT NULL, "
       "sReadDate CHAR(18) NOT NULL );"});
  Add(list, 3, {"ALTER TABLE tblMessageRead ADD sOwnerId VARCHAR(64);"});
  Add(list, 4, {"ALTER TABLE tblMessageRead ADD sUserName VARCHAR(256);"});
  Add(list, 5, {"ALTER TABLE tblMessage ADD sReceiverNames TEXT;"});
  Add(list, 6,
      {"CREATE TABLE tblBlockUser ( cType CHAR(1) NOT NULL, sUserId VARCHAR(64) NOT NULL, "
       "sUserName VARCHAR(256) NOT NULL, sOwnerId VARCHAR(64) NOT NULL );"});
  Add(list, 7,
      {"CREATE TABLE tblConferenceRoom ( sRoomId VARCHAR(79) NOT NULL, sCreatorId VARCHAR(64) NOT NULL, "
       "sCreatorName VARCHAR(256) NOT NULL, sCreateTime CHAR(18) NOT NULL, sSubject TEXT, sContent TEXT, "
       "sReceivers TEXT NOT NULL, sLastTalkDate VARCHAR(32) NOT NULL, sOwnerId VARCHAR(64) NOT NULL, "
       "PRIMARY KEY (sRoomId, sOwnerId) );",
       kConferenceContentFirst});
  Add(list, 9,
      {"DROP table tblConferenceRoom;", "DROP table tblConferenceContent;", kConferenceRoomFinal,
       kConferenceContentFirst},
      /*destructive=*/true);
  Add(list, 10, {"ALTER TABLE tblAlarm ADD sType CHAR(1) NULL;"});
  Add(list, 11, {"ALTER TABLE tblChatRoomInfo ADD sFavorite CHAR(1) NULL;"});
  Add(list, 12,
      {"CREATE TABLE tblDatabaseVersion ( sOwnerId VARCHAR(64) NOT NULL, sVersion CHAR(18) NOT NULL, "
       "PRIMARY KEY (sOwnerId) );"});
  Add(list, 13,
      {"ALTER TABLE tblChatContent ADD sOriginalFileName TEXT NULL;",
       "ALTER TABLE tblChatRoomInfo ADD sOriginalRoomName VARCHAR(64) NULL;"});
  Add(list, 14, {"ALTER TABLE tblChatContent ADD sDeleted CHAR(1);", "ALTER TABLE tblMessage ADD sDeleted CHAR(1);"});
  Add(list, 15, {"ALTER TABLE tblMessage ADD sReservedDate CHAR(16);"});
  Add(list, 16, {"ALTER TABLE tblChatRoomInfo ADD sDeleted CHAR(1);"});
  Add(list, 17, {"ALTER TABLE tblMessage ADD sAttachOriginal TEXT;"});
  Add(list, 18,
      {"CREATE TABLE tblTeamTalk ( sTalkDate CHAR(17) NOT NULL, sTeamId VARCHAR(64) NOT NULL, "
       "sTalkerId VARCHAR(64) NOT NULL, sTalkerName VARCHAR(256) NOT NULL, sContent TEXT, "
       "sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sTalkDate, sOwnerId) );"});
  Add(list, 19, {"ALTER TABLE tblTeamTalk ADD sServerIdx INT;"});
  Add(list, 20, {"ALTER TABLE tblTeamTalk ADD sDate CHAR(17);"});
}

void AddNoteTables(std::vector<SCHEME>& list) {
  Add(list, 21,
      {"ALTER TABLE tblMessage ADD sGroup VARCHAR(16);", "ALTER TABLE tblMessage ADD sBookMark CHAR(1);",
       "ALTER TABLE tblMessage ADD sUrlInclude CHAR(1);", "ALTER TABLE tblMessage ADD sReadComplete CHAR(1);",
       "CREATE TABLE tblMessageBox ( sGroupId VARCHAR(16) NOT NULL, sGroupName VARCHAR(256) NOT NULL, "
       "sGroupHigh VARCHAR(16) NOT NULL, sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sGroupId) );"});
  Add(list, 22, {"ALTER TABLE tblMessageBox ADD sColor VARCHAR(16);"});
  Add(list, 23, {"CREATE TABLE tblMessageHeaderFooter ( sType VARCHAR(16) NOT NULL, sText TEXT );"});
  Add(list, 24, {"ALTER TABLE tblAlarm ADD sSystemTitle TEXT;"});
  Add(list, 25,
      {"CREATE TABLE tblMessageReadNotify ( sMsgId VARCHAR(79) NOT NULL, sReceiverId VARCHAR(64) NOT NULL, "
       "PRIMARY KEY (sMsgId, sReceiverId) );"});
  Add(list, 26, {"ALTER TABLE tblAlarm ADD sBookMark CHAR(1);"});
  Add(list, 27, {"ALTER TABLE tblMessageHeaderFooter ADD sUse CHAR(1);"});
  Add(list, 28, {"ALTER TABLE tblAlarm ADD sGroup VARCHAR(16);"});
  Add(list, 29,
      {"ALTER TABLE tblMessageBox ADD sKeySender VARCHAR(32);", "ALTER TABLE tblMessageBox ADD sKeyReceiver VARCHAR(32);",
       "ALTER TABLE tblMessageBox ADD sKeyKeyword VARCHAR(32);"});
  Add(list, 30,
      {"ALTER TABLE tblMessageHeaderFooter ADD sOwnerId VARCHAR(64);",
       "ALTER TABLE tblMessageReadNotify ADD sOwnerId VARCHAR(64);"});
  Add(list, 32,
      {"PRAGMA foreign_keys=off;", "ALTER TABLE tblMessageRead RENAME TO tblMessageReadTemp;",
       "CREATE TABLE tblMessageRead ( sMsgId VARCHAR(79) NOT NULL, sUserId VARCHAR(64) NOT NULL, "
       "sReadDate CHAR(18) NOT NULL, sOwnerId VARCHAR(64) NOT NULL, sUserName VARCHAR(256), "
       "PRIMARY KEY (sMsgId, sUserId, sOwnerId) );",
       "INSERT OR REPLACE INTO tblMessageRead (sMsgId, sUserId, sReadDate, sOwnerId, sUserName) SELECT sMsgId, sUserId, "
       "sReadDate, sOwnerId, sUserName FROM tblMessageReadTemp;",
       "DROP TABLE tblMessageReadTemp;"},
      false, /*rebuild=*/true);
  // Stands before 33 in the list: an upgrade from 30 runs 32, 38, 33, 34 ...
  Add(list, 38, {"ALTER TABLE tblMessageReadNotify ADD sNotify CHAR(1)"});
}

void AddLaterTables(std::vector<SCHEME>& list) {
  Add(list, 33,
      {"CREATE TABLE tblMyFolder ( sFolderId VARCHAR(79) NOT NULL, sOrder VARCHAR(10), "
       "sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sFolderId, sOwnerId) );"});
  Add(list, 34, {"DELETE FROM tblMyFolder"}, /*destructive=*/true);
  Add(list, 35,
      {"CREATE TABLE tblCustomNickName ( sUserId VARCHAR(79) NOT NULL, sNickName VARCHAR(64), "
       "sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sUserId, sOwnerId) );"});
  Add(list, 36, {"DROP TABLE tblTeamTalk"}, /*destructive=*/true);
  Add(list, 37,
      {"CREATE TABLE tblTeamTalk ( sTalkDate CHAR(17) NOT NULL, sTeamId VARCHAR(64) NOT NULL, "
       "sTalkerId VARCHAR(64) NOT NULL, sTalkerName VARCHAR(256) NOT NULL, sContent TEXT, "
       "sOwnerId VARCHAR(64) NOT NULL, sServerIdx INT, sDate CHAR(17), PRIMARY KEY (sTalkDate, sOwnerId) );"});
  Add(list, 39, {"ALTER TABLE tblMessage ADD sHiddenReceivers CHAR(1);"});
  Add(list, 40,
      {"ALTER TABLE tblConfig RENAME TO tblConfigTemp;",
       "CREATE TABLE tblConfig ( sKEY VARCHAR(32) NOT NULL, sVALUE VARCHAR(128) NOT NULL, PRIMARY KEY (sKEY) );",
       "INSERT OR REPLACE INTO tblConfig (sKEY, sVALUE) SELECT sKEY, sVALUE FROM tblConfigTemp;",
       "DROP TABLE tblConfigTemp;"},
      false, /*rebuild=*/true);
  Add(list, 42,
      {"CREATE TABLE tblReadComplete ( sRoomId VARCHAR(64) NOT NULL, sUserId VARCHAR(64) NOT NULL, "
       "sDate CHAR(14) NOT NULL, sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sRoomId, sUserId, sOwnerId) );"});
  Add(list, 45,
      {"CREATE TABLE IF NOT EXISTS tblMCU ( roomId VARCHAR(64) NOT NULL PRIMARY KEY, roomName VARCHAR(256), "
       "roomType INT, creatorName VARCHAR(128), createTime CHAR(14), useMixer CHAR(1), "
       "joinerCount INT DEFAULT '0', fileSize INT DEFAULT '0' );"});
  Add(list, 46, {"ALTER TABLE tblMCU ADD sOwnerId VARCHAR(64);"});
  Add(list, 47,
      {"CREATE TABLE tblChatNotice ( sNoticeId VARCHAR(64) NOT NULL, sRoomId VARCHAR(64) NOT NULL, "
       "sRegistrantId VARCHAR(64) NOT NULL, sRegistrantName VARCHAR(256) NOT NULL, sNoticeDate CHAR(18) NOT NULL, "
       "sNoticeContent TEXT NOT NULL, nState INT, sComentCount CHAR(4), sOwnerId VARCHAR(64) NOT NULL, "
       "PRIMARY KEY (sNoticeId, sRoomId, sOwnerId) );"});
  Add(list, 48,
      {"CREATE TABLE tblMCUTemp ( roomId VARCHAR(64) NOT NULL PRIMARY KEY, roomName VARCHAR(256), roomType INT, "
       "creatorName VARCHAR(128), createTime CHAR(14), record CHAR(1), joinerCount INT DEFAULT '0', "
       "fileSize INT DEFAULT '0', sOwnerId VARCHAR(64) );",
       "INSERT OR REPLACE INTO tblMCUTemp (roomId, roomName, roomType, creatorName, createTime, record, joinerCount, "
       "fileSize, sOwnerId) SELECT roomId, roomName, roomType, creatorName, createTime, useMixer, joinerCount, "
       "fileSize, sOwnerId FROM tblMCU;",
       "DROP TABLE tblMCU", "ALTER TABLE tblMCUTemp RENAME TO tblMCU"},
      false, /*rebuild=*/true);
  Add(list, 49,
      {"CREATE TABLE tblMessageImportant ( sMsgId VARCHAR(79) NOT NULL, sDate CHAR(18) NOT NULL, "
       "cIsSend CHAR(1) NOT NULL, sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sMsgId, sOwnerId) );"});
  Add(list, 50,
      {"ALTER TABLE tblConferenceContent ADD sServerIdx INT;", "ALTER TABLE tblConferenceContent ADD sDeleted CHAR(1);"});
  Add(list, 51,
      {"CREATE TABLE tblChatRoomInfoTopFixed ( sRoomId VARCHAR(64) NOT NULL, sTopFixedOrder VARCHAR(64) NOT NULL, "
       "sOwnerId VARCHAR(64) NOT NULL, PRIMARY KEY (sRoomId, sOwnerId) );"});
}

}  // namespace

void BuildSchemeList(std::vector<SCHEME>& list) {
  AddFirstTables(list);
  AddNoteTables(list);
  AddLaterTables(list);
}

const std::vector<SCHEME>& GetSchemeList() {
  static const std::vector<SCHEME> list = [] {
    std::vector<SCHEME> steps;
    BuildSchemeList(steps);
    return steps;
  }();
  return list;
}

CString SchemeTableCreateStatement() { return "CREATE TABLE TBL_SCHEME ( VERSION VARCHAR2(6) NOT NULL );"; }

bool RunSchemeStep(const SCHEME& step, const SqlExecutor& exec) {
  if (!step.rebuild) {
    for (const CString& sql : step.statements) exec(sql);
    return true;
  }
  // A rebuild renames the table, makes the new one, copies and drops the copy. Older
  // clients wrote rows with duplicate keys into the keyless tables; the copy keeps one
  // row per key (the later one) so that the keyed table can be made. Done
  // piecemeal, a failed copy followed by the drop would lose every row; in one
  // transaction a failure leaves the table as it was.
  if (!exec("SAVEPOINT scheme_rebuild;")) return false;
  for (const CString& sql : step.statements) {
    if (!exec(sql)) {
      exec("ROLLBACK TO scheme_rebuild;");
      exec("RELEASE scheme_rebuild;");
      return false;
    }
  }
  return exec("RELEASE scheme_rebuild;");
}

void CreateOpenTimeIndexes(const SqlExecutor& exec) {
  // A room's newest page is read by room and time; without this index every open of a
  // long room walked all of its lines.
  exec("CREATE INDEX IF NOT EXISTS ChatContentRoomTalkDateIndex ON tblChatContent (sRoomId, sTalkDate)");
  // The unread recount after every stored note or batch reads this index alone, not
  // every row of the user's notes.
  exec("CREATE INDEX IF NOT EXISTS MessageOwnerReadIndex ON tblMessage (sOwnerId, cRead)");
  // A search step counts the room's lines between the oldest shown one and the match
  // from this index alone; through the room-and-time index it read every row for its
  // owner.
  exec("CREATE INDEX IF NOT EXISTS ChatContentRoomOwnerTalkDateIndex ON tblChatContent (sRoomId, sOwnerId, sTalkDate)");
}
