// The development server's answer to a sync request: the rows changed after the asked
// version come in a reserved block, and a sync with nothing to hand out gets no block
// (the SITE11 edition asks again at every block's end).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "support/temp_dir.h"
#include "tools/devserver/server_database.h"

namespace {

std::vector<std::string> Ask(const QString& data, const std::string& version) {
  std::vector<std::string> reply;
  EXPECT_TRUE(devserver::AnswerServerDatabase(data, {"SDBREQUEST", "kim", version}, "kim", reply));
  return reply;
}

TEST(ServerDatabaseAnswerTest, OnlyASyncWithRowsComesInAReservedBlock) {
  qvtest::TempDir temp;
  QDir().mkpath(temp.File("server_database_seed"));
  QFile seed(temp.File("server_database_seed/kim.json"));
  ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
  seed.write(R"({"tblChatContent": [["c1", "kim_lee", "lee", "이서연", "", "202401010000000009", "안녕", "Y",
                 "DEPRECATED", "", "N"]]})");
  seed.close();

  const std::vector<std::string> first = Ask(temp.Path(), "0");
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first.front(), "RESERVED_START");
  EXPECT_EQ(first[first.size() - 2], "RESERVED_END");
  const std::string& complete = first.back();
  ASSERT_EQ(complete.rfind("SDBCOMPLETE\t", 0), 0u) << complete;

  const std::vector<std::string> again = Ask(temp.Path(), complete.substr(12));
  ASSERT_EQ(again.size(), 1u) << again.front();
  EXPECT_EQ(again.front().rfind("SDBCOMPLETE\t", 0), 0u);
}

}  // namespace
