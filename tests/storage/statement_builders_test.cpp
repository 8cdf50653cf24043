/*
 * Exercises the builders that turn a table number, column values and a condition into SQL text,
 * with comparisons against exact strings. Insert and update hand back the statement with ? marks,
 * a list of values in the order of those marks, and a JSON request describing the same change. The
 * mirror switches in force during a call decide whether the request is filled, so the tests that
 * read it set them first.
 */
#include "storage/statement_builders.h"

#include <gtest/gtest.h>

#include "common/json_helpers.h"
#include "support/recording_database_sender.h"

namespace {

// Numbers that select a table definition; the expected texts show 3 as tblChatContent, 4 as
// tblChatRoomInfo and 10 as tblMessage.
constexpr int kChatContent = 3;
constexpr int kChatRoomInfo = 4;
constexpr int kMessage = 10;

TEST(StatementBuilders, WhereClauseGetsItsPrefixOnce) {
  struct Case {
    const char* condition;
    const char* clause;
  } cases[] = {
      {"sRoomId='a'", " WHERE sRoomId='a'"},
      {"WHERE x=1", " WHERE x=1"},
      {"where x=1", " WHERE where x=1"},  // only the upper-case word counts
  };
  for (const Case& c : cases) EXPECT_EQ(MakeWhereClause(c.condition), c.clause) << c.condition;
}

TEST(StatementBuilders, DeleteQueryAndItsRequest) {
  const CString condition = "sChatId='c' AND ( sOwnerId = 'u' )";
  {
    qvtest::MirrorSwitches off(0);
    Json::Value request;
    // The two blanks before WHERE are expected: one ends the fixed part of the statement, the
    // other opens the clause from MakeWhereClause.
    EXPECT_EQ(MakeDeleteQuery(request, kChatContent, condition),
              "DELETE FROM tblChatContent  WHERE sChatId='c' AND ( sOwnerId = 'u' )");
    EXPECT_TRUE(request.isNull());  // filled only in the JSON mode
  }
  qvtest::MirrorSwitches json(SDB_TALK | SDB_JSON);
  Json::Value request;
  MakeDeleteQuery(request, kChatContent, condition);
  EXPECT_EQ(WriteJsonCompact(request),
            "{\"querytype\":3,\"tablename\":\"tblChatContent\",\"where\":\" WHERE sChatId='c' AND ( sOwnerId = 'u' )\"}\n");
}

TEST(StatementBuilders, InsertOrdersColumnsByNameAndBindsEveryValue) {
  qvtest::MirrorSwitches json(SDB_TALK | SDB_JSON);
  CString statement;
  Json::Value request;
  CStringArray values;
  ASSERT_TRUE(BuildInsertStatement(statement, request, kChatRoomInfo,
                                   {{"sRoomId", "r'1"}, {"cNotify", "Y"}, {"sRoomName", ""}}, values));
  // Columns come out sorted by name whatever order the caller gives, so cNotify precedes sRoomId,
  // and the values follow that same order. The quote in r'1 stays single because a bound value
  // needs no escaping.
  EXPECT_EQ(statement, "INSERT INTO tblChatRoomInfo (cNotify, sRoomId, sRoomName) VALUES (?, ?, ?)");
  EXPECT_EQ(values, CStringArray({"Y", "r'1", ""}));
  EXPECT_EQ(WriteJsonCompact(request),
            "{\"params\":[{\"col\":\"cNotify\",\"data\":\"Y\",\"type\":3},{\"col\":\"sRoomId\",\"data\":\"r'1\","
            "\"type\":2},{\"col\":\"sRoomName\",\"data\":\"\",\"type\":2}],\"querytype\":1,"
            "\"tablename\":\"tblChatRoomInfo\"}\n");
}

TEST(StatementBuilders, UpdateBindsSetValuesThenConditionValuesAndInlinesThemForTheServer) {
  qvtest::MirrorSwitches json(SDB_MESSAGE | SDB_JSON);
  CString statement;
  Json::Value request;
  CStringArray values;
  ASSERT_TRUE(BuildUpdateStatement(statement, request, kMessage, {"sMsgId=? AND sOwnerId=?", {"m'1", "kim"}},
                                   {{"sContent", "본문"}, {"cRead", "Y"}}, values));
  EXPECT_EQ(statement, "UPDATE tblMessage SET cRead=?, sContent=? WHERE sMsgId=? AND sOwnerId=?");
  EXPECT_EQ(values, CStringArray({"Y", "본문", "m'1", "kim"}));
  // The request has no separate list for condition values, so each ? is replaced by its quoted
  // value in turn, with inner quotes doubled: m'1 becomes 'm''1'.
  EXPECT_EQ(GetJsonString(WriteJsonCompact(request), "where"), " WHERE sMsgId='m''1' AND sOwnerId='kim'");
  EXPECT_EQ(GetJsonInt(WriteJsonCompact(request), "querytype"), 2);

  // A condition that already says WHERE gets one blank, not a second WHERE.
  values.clear();
  ASSERT_TRUE(BuildUpdateStatement(statement, request, kMessage, {"WHERE sMsgId=?", {"m"}}, {{"cRead", "N"}}, values));
  EXPECT_EQ(statement, "UPDATE tblMessage SET cRead=? WHERE sMsgId=?");
}

TEST(StatementBuilders, UnknownTablesAndColumnsBuildNothing) {
  CString statement = "stale";
  Json::Value request;
  CStringArray values;
  EXPECT_FALSE(BuildInsertStatement(statement, request, 99, {{"a", "b"}}, values));
  // A failed build also empties the caller's statement, so the old text "stale" can't be run by
  // mistake.
  EXPECT_TRUE(statement.isEmpty());
  EXPECT_FALSE(BuildInsertStatement(statement, request, kMessage, {{"sNoSuchColumn", "b"}}, values));
  // An update with no columns to set is refused, even though its table and condition are valid.
  EXPECT_FALSE(BuildUpdateStatement(statement, request, kMessage, {"sMsgId=?", {"m"}}, {}, values));
  EXPECT_TRUE(values.isEmpty());
  EXPECT_TRUE(FindTableColumn(GetTableDefinition(kMessage), "smsgid").name.isEmpty());  // case-sensitive
  EXPECT_EQ(FindTableColumn(GetTableDefinition(kMessage), "sContent").kind, kColumnText);
}

TEST(StatementBuilders, ConditionValueRules) {
  EXPECT_EQ(EscapeSqlQuotes("it's 'x'"), "it''s ''x''");
  struct Case {
    const char* text;
    bool digits;
  } cases[] = {{"20240517093012", true}, {"", false}, {"2024 OR 1=1", false}, {"１２", false}, {"12a", false}};
  // Only ASCII digits pass: the full-width １２ is refused, and so is an empty text.
  for (const Case& c : cases) EXPECT_EQ(IsDigitsOnly(QString::fromUtf8(c.text)), c.digits) << c.text;
}

}  // namespace
