// Typed change records read back from a real database file.
#include "storage/server_database_records.h"

#include <gtest/gtest.h>

#include "storage/table_definition.h"
#include "storage_sandbox.h"
#include "support/recording_database_sender.h"

namespace {

// These are numbers for GetTableDefinition and must follow its numbering; a wrong one would make
// Insert fill another table.
constexpr int kChatContent = 3;
constexpr int kChatRoomInfo = 4;
constexpr int kMessage = 10;
constexpr int kMessageRead = 13;

// Pairs a real database, from which records are read, with a sender that keeps the lines sent.
// Take also empties that list, so each check sees only what was sent since the last one.
class ChangeRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { db_ = sandbox_.OpenCurrent(); }
  void Run(const CString& sql) { ASSERT_TRUE(db_->ExecuteSql(sql)) << sql.toStdString(); }
  // A row of the table with every column empty but the given ones.
  void Insert(int table, const std::map<CString, CString>& given) {
    // The statement is built from the table definition, so it keeps working when a column is
    // added. A given name that the definition lacks is ignored without an error, so a misspelt
    // column simply stays empty. Columns not given get an empty string, not NULL.
    const TABLE_DEFINITION definition = GetTableDefinition(table);
    CStringArray names, marks, values;
    for (const TABLE_COLUMN& column : definition.columns) {
      names << column.name;
      marks << "?";
      values << (given.count(column.name) ? given.at(column.name) : CString(""));
    }
    ASSERT_TRUE(db_->Execute("INSERT INTO " + definition.name + " (" + names.join(",") + ") VALUES (" +
                                 marks.join(",") + ")",
                             values))
        << db_->LastErrorText().toStdString();
  }

  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
  qvtest::RecordingDatabaseSender sent_;
};

TEST_F(ChangeRecordTest, IdRecordsCarryTheirMembersInByteOrder) {
  // Each line is the record type, a tab, one JSON object and a line end, with the members sorted
  // by name. These records are built from the arguments alone and need no stored row. An empty id
  // is still written, as sRoomId in DEL_CHAT_CONTENT shows.
  struct Case {
    std::function<bool()> build;
    const char* line;
  } cases[] = {
      {[] { return SendRoomReadRecord("r1", "u1", "u1", "d"); },
       "ROOM_READ\t{\"sDate\":\"d\",\"sOwnerId\":\"u1\",\"sRoomId\":\"r1\",\"sUserId\":\"u1\"}\n"},
      {[] { return SendChatDeleteRecord("c", "", "kim"); },
       "DEL_CHAT_CONTENT\t{\"sChatId\":\"c\",\"sOwnerId\":\"kim\",\"sRoomId\":\"\"}\n"},
      {[] { return SendChatDeleteBeforeRecord("20240101000000", "kim"); },
       "DEL_CHAT_CONTENT_DATE\t{\"sOwnerId\":\"kim\",\"sTalkDate\":\"20240101000000\"}\n"},
      {[] { return SendRoomDeleteRecord("r", "kim"); }, "DEL_CHATROOM_INFO\t{\"sOwnerId\":\"kim\",\"sRoomId\":\"r\"}\n"},
      {[] { return SendAllRoomsDeleteRecord("kim"); }, "DEL_CHATROOM_INFO_ALL\t{\"sOwnerId\":\"kim\"}\n"},
      {[] { return SendNoteDeleteRecord("m", "kim"); }, "DEL_MESSAGE\t{\"sMsgId\":\"m\",\"sOwnerId\":\"kim\"}\n"},
      {[] { return SendNoteDeleteBeforeRecord("2024", "kim"); }, "DEL_MESSAGE_DATE\t{\"sDate\":\"2024\",\"sOwnerId\":\"kim\"}\n"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.build());
    EXPECT_EQ(sent_.Take(), CStringArray({c.line}));
  }
}

// Without an owner each call returns false and no line goes out, both for records built from
// arguments and for those that look up rows.
TEST_F(ChangeRecordTest, AnEmptyOwnerSendsNothing) {
  EXPECT_FALSE(SendRoomReadRecord("r", "u", "", "d"));
  EXPECT_FALSE(SendNoteDeleteRecord("m", ""));
  EXPECT_FALSE(SendRoomDeleteRecordFor(*db_, "", "1=1"));
  EXPECT_FALSE(SendNoteReadRecord(*db_, "m", "u", ""));
  EXPECT_TRUE(sent_.Take().isEmpty());
}

TEST_F(ChangeRecordTest, ChatLinesSplitTheirUnreadListAndModifyRecordsCoverTheRoom) {
  // "a,,b," has two empty parts, which are dropped, so the record lists only a and b.
  Insert(kChatContent, {{"sOwnerId", "kim"}, {"sChatId", "c1"}, {"sRoomId", "r"}, {"sTalkerId", "lee"},
                        {"sTalkDate", "201"}, {"sTalkerContent", "hi"}, {"sUnReadUserIds", "a,,b,"}});
  Insert(kChatContent, {{"sOwnerId", "kim"}, {"sChatId", "c2"}, {"sRoomId", "r"}, {"sTalkDate", "202"}});
  Insert(kChatContent, {{"sOwnerId", "other"}, {"sChatId", "c3"}, {"sRoomId", "r"}});
  // The chat id alone finds the line; the room may be left empty.
  EXPECT_TRUE(SendChatRegisterRecord(*db_, "c1", "", "kim"));
  const CStringArray reg = sent_.Take();
  ASSERT_EQ(reg.size(), 1);
  EXPECT_EQ(reg[0],
            "REG_CHAT_CONTENT\t{\"sChatId\":\"c1\",\"sDeleted\":\"\",\"sOriginalFileName\":\"\",\"sOwnerId\":\"kim\","
            "\"sRoomId\":\"r\",\"sSendComplete\":\"\",\"sTalkDate\":\"201\",\"sTalkerContent\":\"hi\","
            "\"sTalkerId\":\"lee\",\"sTalkerName\":\"\",\"sTalkerNickName\":\"\",\"sUnReadUserIds\":[\"a\",\"b\"]}\n");

  // With no chat id the room selects the lines, so both of kim's lines are sent, c1 before c2.
  EXPECT_TRUE(SendChatModifyRecords(*db_, "", "r", "kim"));
  const CStringArray mods = sent_.Take();
  ASSERT_EQ(mods.size(), 2);  // not the other owner's line
  EXPECT_TRUE(mods[1].startsWith("MOD_CHAT_CONTENT\t{\"sChatId\":\"c2\""));
  EXPECT_FALSE(mods[1].contains("sUnReadUserIds"));  // empty list: member left out
  // With neither a chat id nor a room the call is refused; it does not fall back to all of the
  // owner's lines.
  EXPECT_FALSE(SendChatModifyRecords(*db_, "", "", "kim"));
  EXPECT_FALSE(SendChatRegisterRecord(*db_, "missing", "", "kim"));
}

TEST_F(ChangeRecordTest, NoteReceiversBecomeTwoArrays) {
  // Receivers are separated by "/" and each is an id, a backslash and a name. u3 has no name and
  // is left out of both arrays, so equal positions still belong together. An empty list gives null
  // names and no sReceivers member at all.
  struct Case {
    const char* receivers;
    const char* expected;  // the receivers' part of the record
  } cases[] = {
      {"u1\\Kim/u2\\Lee/u3", "\"sReceiverNames\":[\"Kim\",\"Lee\"],\"sReceivers\":[\"u1\",\"u2\"]"},
      {"", "\"sReceiverNames\":null,\"sReservedDate\":\"\",\"sSenderId\""},  // no sReceivers
  };
  for (const Case& c : cases) {
    // Every round reuses the note id "m", so the row of the previous round has to go first.
    Run("DELETE FROM tblMessage");
    Insert(kMessage, {{"sOwnerId", "kim"}, {"sMsgId", "m"}, {"cIsSend", "Y"}, {"sReceivers", c.receivers},
                      {"sReceiverNames", "stored names"}});
    EXPECT_TRUE(SendNoteModifyRecord(*db_, "m", "kim"));
    const CStringArray lines = sent_.Take();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("MOD_MESSAGE\t{\"cIsSend\":\"Y\",")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(c.expected)) << lines[0].toStdString();
    // The sReceiverNames column is not what gets sent: the names are taken from sReceivers.
    EXPECT_FALSE(lines[0].contains("stored names"));
  }
  // Uses the row left by the last round, the one with empty receivers.
  EXPECT_TRUE(SendNoteRegisterRecord(*db_, "m", "kim"));
  EXPECT_TRUE(sent_.Take().value(0).startsWith("REG_MESSAGE\t"));
}

// The two lists are matched by position, so two ids with only one name cannot be paired. Such a
// room is refused as a whole and nothing is sent.
TEST_F(ChangeRecordTest, RoomRecordsNeedMatchingMemberLists) {
  Insert(kChatRoomInfo, {{"sOwnerId", "kim"}, {"sRoomId", "good"}, {"sUserIds", "a,b"}, {"sUserNames", "A,B"}});
  Insert(kChatRoomInfo, {{"sOwnerId", "kim"}, {"sRoomId", "bad"}, {"sUserIds", "a,b"}, {"sUserNames", "A"}});
  EXPECT_TRUE(SendRoomInfoRecord(*db_, "good", "kim"));
  EXPECT_TRUE(sent_.Take().value(0).contains("\"sUserIds\":[\"a\",\"b\"],\"sUserNames\":[\"A\",\"B\"]"));
  EXPECT_FALSE(SendRoomInfoRecord(*db_, "bad", "kim"));
  EXPECT_TRUE(sent_.Take().isEmpty());
}

TEST_F(ChangeRecordTest, ReaderRecordsAndDeleteLookupsReadTheStoredRows) {
  Insert(kMessageRead, {{"sOwnerId", "kim"}, {"sMsgId", "m"}, {"sUserId", "lee"}, {"sReadDate", "d"}, {"sUserName", "이"}});
  // The record is read from the stored row, which supplies the date and the name that the call
  // does not pass. The name goes out as it is, without escapes.
  EXPECT_TRUE(SendNoteReadRecord(*db_, "m", "lee", "kim"));
  EXPECT_EQ(sent_.Take(), CStringArray({"MESSAGE_READ\t{\"sMsgId\":\"m\",\"sOwnerId\":\"kim\",\"sReadDate\":\"d\","
                                        "\"sUserId\":\"lee\",\"sUserName\":\"이\"}\n"}));
  // No row exists for this reader, so there is nothing to send.
  EXPECT_FALSE(SendNoteReadRecord(*db_, "m", "park", "kim"));

  // Every row a delete will remove gets its record, with the row's own owner id.
  Insert(kChatRoomInfo, {{"sOwnerId", "kim"}, {"sRoomId", "r1"}, {"sLastTalkDate", "1"}});
  Insert(kChatRoomInfo, {{"sOwnerId", "kim@^^@2"}, {"sRoomId", "r2"}, {"sLastTalkDate", "2"}});
  Insert(kChatRoomInfo, {{"sOwnerId", "kim"}, {"sRoomId", "r3"}, {"sLastTalkDate", "9"}});
  // Collecting reads the rows, so it has to happen before they are deleted, while sending needs
  // only the collected list. Dates 1 and 2 meet the condition and 9 does not; the search for "kim"
  // also covers the numbered owner id.
  const ChangeRecords found = CollectRoomDeleteRecordsFor(*db_, "kim", "sLastTalkDate <= 5");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(WriteJsonCompact(found[1].record), "{\"sOwnerId\":\"kim@^^@2\",\"sRoomId\":\"r2\"}\n");
  EXPECT_TRUE(SendChangeRecords(found));
  EXPECT_EQ(sent_.Take().size(), 2);
  // A condition that matches no row counts as nothing sent and returns false.
  EXPECT_FALSE(SendNoteDeleteRecordFor(*db_, "kim", "sMsgId = 'none'"));
}

}  // namespace
