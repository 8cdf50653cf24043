// The bound owner condition and the literal one select the same rows in every sign-in
// state; before sign-in neither selects any row, not even those with an empty owner.
#include "storage/owner_condition.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/id_list.h"
#include "common/session_state.h"

namespace {

// Works on an in-memory table with one row each for kim, kim@^^@pc2 and lee, and two with an empty
// owner, which an empty user id would match if it were compared as it stands.
class OwnerConditionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE t (sOwnerId TEXT);"
                           "INSERT INTO t VALUES ('kim'),('kim@^^@pc2'),('lee'),(''),('');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  // The sign-in state is shared by the process, so it is emptied again after the test.
  void TearDown() override {
    sqlite3_close(db_);
    SetMyUserId("");
    SetMyOwnerIds({});
  }
  // Gives -1 when the statement cannot be prepared or run, so a broken condition is not mistaken
  // for the expected 0 rows.
  int CountBound(const OwnerCondition& condition) {
    const QByteArray sql = ("SELECT COUNT(*) FROM t WHERE " + condition.sql).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) return -1;
    std::vector<QByteArray> keep;
    for (int i = 0; i < condition.values.size(); ++i) {
      keep.push_back(condition.values[i].toUtf8());
      // Parameters count from 1, and SQLITE_TRANSIENT makes SQLite copy the text.
      sqlite3_bind_text(stmt, i + 1, keep.back().constData(), -1, SQLITE_TRANSIENT);
    }
    const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
  }
  int CountLiteral(const CString& condition) {
    // The condition follows WHERE without a space, so it has to bring its own.
    const QByteArray sql = ("SELECT COUNT(*) FROM t WHERE" + condition).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return n;
  }
  sqlite3* db_ = nullptr;
};

// Without collected own ids the user id alone decides, so kim@^^@pc2 finds one row and not that of
// kim; with both ids collected it is two.
TEST_F(OwnerConditionTest, BothFormsAgreeAndMatchNothingBeforeSignIn) {
  const struct {
    const char* name;
    CString userId;
    CStringArray ownIds;
    int rows;
  } cases[] = {
      {"before sign-in", "", {}, 0},
      {"signed in, own ids not collected yet", "kim@^^@pc2", {}, 1},
      {"own ids collected", "kim", {"kim", "kim@^^@pc2"}, 2},
  };
  for (const auto& c : cases) {
    SetMyUserId(c.userId);
    SetMyOwnerIds(c.ownIds);
    EXPECT_EQ(CountBound(MakeOwnerCondition()), c.rows) << c.name;
    EXPECT_EQ(CountLiteral(BuildOwnerCondition()), c.rows) << c.name;
  }
}

}  // namespace
