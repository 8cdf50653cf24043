// The development server's counters of outside systems, from DIR/counts.json.
#include <gtest/gtest.h>

#include <QFile>

#include "support/temp_dir.h"
#include "tools/devserver/system_counts.h"

namespace {

// The counters are asked for without counts.json, then with it, and last under another request
// name. The result tells only whether the request was recognised, so a missing file still gives
// true, with no lines.
TEST(SystemCountsTest, OneLinePerCounterAndNoneWithoutTheFile) {
  qvtest::TempDir temp;
  std::vector<std::string> lines;
  EXPECT_TRUE(devserver::AnswerSystemCountRequest({"RequestSystemCount"}, temp.Path(), lines));
  EXPECT_TRUE(lines.empty());
  QFile counts(temp.File("counts.json"));
  ASSERT_TRUE(counts.open(QIODevice::WriteOnly));
  counts.write(R"({"WEBMAIL": 1234, "APPROVAL": "7"})");
  counts.close();
  EXPECT_TRUE(devserver::AnswerSystemCountRequest({"RequestSystemCount"}, temp.Path(), lines));
  // APPROVAL comes first although the file names WEBMAIL first, and the text "7" prints like a
  // number.
  EXPECT_EQ(lines, (std::vector<std::string>{"EXTENAL_SYSTEM_COUNT\tAPPROVAL\t7", "EXTENAL_SYSTEM_COUNT\tWEBMAIL\t1234"}));
  lines.clear();
  EXPECT_FALSE(devserver::AnswerSystemCountRequest({"RequestToken"}, temp.Path(), lines));
  EXPECT_TRUE(lines.empty());
}

}  // namespace
