#include "common/id_list.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/session_state.h"
#include "support/temp_dir.h"

namespace {

class IdLists : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QV_PROGRAM_DIR", (program_.Path() + "/").toUtf8());  // no Client.ini: ids keep their case
    SetConcurrentSeparator("@^^@");
    SignIn("kim", {"kim", "kim@^^@pc2"});
  }
  void TearDown() override {
    SetConcurrentSeparator("@^^@");
    SetAppendMarkCheck(false);
    SetLargeGroupRooms(false);
    SignIn("", {});
  }
  static void SignIn(const CString& id, const CStringArray& ownIds) {
    SetMyUserId(id);
    SetMyOwnerIds(ownIds);
  }
  qvtest::TempDir program_;
};

TEST_F(IdLists, StripsTheConcurrentSuffix) {
  const struct {
    const char* id;
    const char* stripped;
  } cases[] = {{"kim@^^@2", "kim"}, {"kim", "kim"}, {"@^^@kim", "@^^@kim"}, {"", ""}, {"a@^^@b@^^@c", "a"}};
  for (const auto& c : cases) EXPECT_EQ(StripIdSuffix(c.id), c.stripped) << c.id;

  SetConcurrentSeparator("##");
  EXPECT_EQ(StripIdSuffix("kim@^^@2"), "kim@^^@2");
  EXPECT_EQ(StripIdSuffix("kim##2"), "kim");
}

TEST_F(IdLists, ComparesAndFindsIds) {
  EXPECT_TRUE(IsSameUserId("kim@^^@pc2"));
  EXPECT_TRUE(IsSameUserId("lee@^^@1", "lee"));
  EXPECT_FALSE(IsSameUserId("Kim"));
  EXPECT_FALSE(IsSameUserId("lee", "kim"));

  EXPECT_EQ(FindIdInList("a,lee@^^@3,b", "lee"), "lee@^^@3");
  EXPECT_EQ(FindIdInList("a,b", "lee@^^@3"), "lee");
  EXPECT_EQ(FindIdInList("", "lee"), "lee");
}

TEST_F(IdLists, RemovesTheSignedInUser) {
  CStringArray ids{"a", "kim@^^@2", "b", "kim"};
  RemoveMyIdFromArray(ids);
  EXPECT_EQ(ids, (CStringArray{"a", "b", "kim"}));

  EXPECT_EQ(RemoveOwnIdFromList("kim,a,kim@^^@2,b"), "a,b");
  EXPECT_EQ(RemoveOwnIdFromList(""), "");
  EXPECT_EQ(JoinOtherIds("kim,a,kim@^^@2,b"), "a&kim@^^@2&b");

  CString list = "kim,a,kim@^^@pc2,kim@^^@pc3";
  EXPECT_EQ(RemoveOwnIdsFromList(list), 4);
  EXPECT_EQ(list, "a,kim@^^@pc3");

  EXPECT_EQ(RemoveEntryFromList("a,b,a,c", "a"), "b,c");
}

TEST_F(IdLists, RemovesFromPairedLists) {
  SignIn("me", {"me"});
  CString ids = "me,a,b", names = "Me,A,B";
  EXPECT_EQ(RemoveOwnIdsFromPairedLists(ids, names), 3);
  EXPECT_EQ(ids, "a,b");
  EXPECT_EQ(names, "A,B");

  ids = "a,lee@^^@2,b";
  names = "A,Lee,B";
  EXPECT_EQ(RemoveIdFromPairedLists(ids, names, "lee"), 2);
  EXPECT_EQ(ids, "a,b");
  EXPECT_EQ(names, "A,B");

  // A short name list keeps the lists parallel with empty names.
  ids = "a,b,c";
  names = "A";
  EXPECT_EQ(RemoveIdFromPairedLists(ids, names, "a"), 2);
  EXPECT_EQ(ids, "b,c");
  EXPECT_EQ(names, ",");
}

TEST_F(IdLists, FiltersOwnAndGroupEntries) {
  CString list = "kim\\Kim/lee\\Lee/{GROUP_1}\\Team/kim@^^@2\\Kim PC2/noname";
  EXPECT_EQ(FilterOwnAndGroupEntries(list), 3);
  EXPECT_EQ(list, "kim\\Kim/{GROUP_1}\\Team/kim@^^@2\\Kim PC2");
}

TEST_F(IdLists, LooksForEntries) {
  EXPECT_TRUE(ListContainsEntry("a\\A/lee@^^@2\\Lee", "lee", '/', '\\'));
  EXPECT_TRUE(ListContainsEntry("a,lee", "lee@^^@9", ',', '\\'));
  EXPECT_FALSE(ListContainsEntry("a\\A/b\\B", "A", '/', '\\'));
  EXPECT_FALSE(ListContainsEntry("", "a", '/', '\\'));
}

TEST_F(IdLists, ShortensNameLists) {
  const struct {
    const char* list;
    bool keepWhole;
    const char* shown;
  } cases[] = {
      {"a\\Kim#Team/b\\Lee/c\\Park", false, "Kim 외 2명"},
      {"a\\Kim", false, "Kim"},
      {"a\\Kim#Team", true, "Kim#Team"},
      {"a\\Kim Team Lead", false, "Kim"},
      {"a\\Kim#Team Lead/b\\Lee", false, "Kim 외 1명"},
      {"justaname", false, "justaname"},
      {"", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortenNameList(QString::fromUtf8(c.list), '/', '\\', c.keepWhole), QString::fromUtf8(c.shown))
        << c.list;
  }
}

TEST_F(IdLists, TellsShortGroupRoomIds) {
  const CString prefix = "GROUP_";
  EXPECT_TRUE(IsShortGroupRoomId(prefix + QString(22, 'a')));
  EXPECT_FALSE(IsShortGroupRoomId(prefix + QString(23, 'a')));
  EXPECT_FALSE(IsShortGroupRoomId("ROOM_GROUP_abc"));
  EXPECT_TRUE(IsShortGroupRoomId("GROUP_abc_l"));
  SetLargeGroupRooms(true);
  EXPECT_FALSE(IsShortGroupRoomId("GROUP_abc_l"));
  EXPECT_TRUE(IsShortGroupRoomId("GROUP_abc"));
}

TEST_F(IdLists, ChecksTheAppendMark) {
  const CString append = "n#p#d#e#m#h#6#7#8#9#10#APPEND#12";
  const CString other = "n#p#d#e#m#h#6#7#8#9#10#OTHER";
  EXPECT_FALSE(CheckAppendMark(append)) << "the site switch is off";
  SetAppendMarkCheck(true);
  EXPECT_TRUE(CheckAppendMark(append));
  EXPECT_TRUE(CheckAppendMark("no fields"));
  EXPECT_FALSE(CheckAppendMark(other));
  EXPECT_FALSE(CheckAppendMark("a#b#c"));
  SignIn("kim@^^@pc2", {"kim", "kim@^^@pc2"});
  EXPECT_FALSE(CheckAppendMark(append));
}

TEST_F(IdLists, RecodesSeparators) {
  EXPECT_EQ(ReplaceSeparator("a|b|c|d", "|", ",", 2), "a,b,c|d");
  EXPECT_EQ(ReplaceSeparator("a|b|c|d", "|", ","), "a,b,c,d");
  EXPECT_EQ(ReplaceSeparator("a::b", "::", "/", 0), "a::b");

  EXPECT_EQ(CountBracketItems("[x][y][z]"), 3);
  EXPECT_EQ(CountBracketItemsToList("[x][y][z]"), "x,y,z");
  EXPECT_EQ(CountBracketItems("[]"), 0);
  EXPECT_EQ(CountBracketItems(""), 0);
  EXPECT_EQ(CountBracketItems("[only]"), 1);

  CString left, right;
  SplitPairsAtMarker("a:1/b:2/none/c:3", left, right, "/", ':', ",", true);
  EXPECT_EQ(left, "a,b,c");
  EXPECT_EQ(right, "1,2,3");
  left.clear();
  right.clear();
  SplitPairsAtMarker("a:1/b:2", left, right, "/", ':', ",", false);
  EXPECT_EQ(left, "1,2");
  EXPECT_EQ(right, "a,b");
}

TEST_F(IdLists, SortsPairedListsStably) {
  CString keys = "c,a,b,a", values = "C,A1,B,A2";
  EXPECT_EQ(SortPairedLists(keys, values), 1);
  EXPECT_EQ(keys, "a,a,b,c");
  EXPECT_EQ(values, "A1,A2,B,C");
}

TEST_F(IdLists, SplitsTabRecords) {
  CString first = "untouched";
  CStringArray rest{"kept"};
  EXPECT_EQ(SplitTabRecord("word\ta\t\tb", first, rest), 4);
  EXPECT_EQ(first, "word");
  EXPECT_EQ(rest, (CStringArray{"kept", "a", "", "b"}));

  first = "untouched";
  rest.clear();
  EXPECT_EQ(SplitTabRecord("no tab", first, rest), 1);
  EXPECT_EQ(first, "untouched");
  EXPECT_EQ(rest, CStringArray{"no tab"});
}

TEST_F(IdLists, AppendsQueryParameters) {
  EXPECT_EQ(AppendQueryParameters("http://h/p", {"a", "b"}, {"1", "2"}), "http://h/p?a=1&b=2");
  EXPECT_EQ(AppendQueryParameters("http://h/p", {"a"}, {"1", "2"}), "http://h/p");
}

TEST_F(IdLists, BuildsOrConditionsWithQuotedLiterals) {
  EXPECT_EQ(BuildSqlOrList({"k'im", "lee"}, "", "sOwnerId"), " (sOwnerId='k''im' OR sOwnerId='lee') ");
  EXPECT_EQ(BuildSqlOrList({"a"}, "A.", "sOwnerId"), " (A.sOwnerId='a') ");
  EXPECT_EQ(BuildOwnerCondition(), " (sOwnerId='kim' OR sOwnerId='kim@^^@pc2') ");
}

// The conditions run in a real statement: only the listed owners' rows match, quotes
// cannot leave the literal, and an empty own-id list matches nothing without an error.
TEST_F(IdLists, OwnerConditionsSelectExactlyTheOwnRows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE t (sOwnerId TEXT);"
                         "INSERT INTO t VALUES ('kim'),('kim@^^@pc2'),('lee'),('k''im'),('x');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto count = [db](const CString& condition) {
    const QByteArray sql = ("SELECT COUNT(*) FROM t WHERE 1=1 AND" + condition).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) return -1;
    int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
  };
  const struct {
    CStringArray ids;
    int rows;
  } cases[] = {
      {{"kim", "kim@^^@pc2"}, 2},
      {{"k'im"}, 1},
      {{"x' OR '1'='1"}, 0},
      {{QString("x") + QChar(u'\0') + "' OR 1=1 --"}, 0},
      {{}, 0},
  };
  for (const auto& c : cases) {
    SignIn(c.ids.value(0), c.ids);
    EXPECT_EQ(count(BuildOwnerCondition()), c.rows) << c.ids.join('|').toStdString();
  }
  sqlite3_close(db);
}

}  // namespace
