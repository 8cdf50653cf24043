// The development server's unified search: every member the request sets narrows the
// answer (the keyword anywhere, each field in its own value, the presence), and a
// server told to keep silent answers nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <json/json.h>

#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "tools/devserver/client_session.h"
#include "tools/devserver/request_replies.h"

namespace {

// Each test sends a JSON search as user kim, with kim and lee reported present, and reduces the
// reply to a comma-separated list of user ids. Every test gets its own folder and a freshly loaded
// directory, so a settings file written by one does not reach another.
class UnifiedSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::DevServerProcess::WriteSampleData(temp_.Path());
    std::string error;
    ASSERT_TRUE(directory_.Load(temp_.Path(), &error)) << error;
  }
  // The ids of the answer, in order; "none" when nothing was answered.
  std::string Ids(const std::string& json) {
    const QString dir = temp_.Path();
    const devserver::RequestContext context{dir, directory_, "kim",
                                            [](const std::string& id) { return id == "kim" || id == "lee"; }};
    std::vector<std::string> lines;
    EXPECT_TRUE(devserver::AnswerDirectoryRequest(devserver::SplitFields("UNIFIED_SEARCH\t" + json), context, lines));
    // Silence must stay apart from an answered search without hits, which gives an empty string.
    if (lines.empty()) return "none";
    Json::Value answer;
    // The JSON starts after the first tab of the reply line.
    Json::Reader().parse(lines[0].substr(lines[0].find('\t') + 1), answer);
    std::string ids;
    for (const Json::Value& item : answer["list"]) {
      const std::string text = item["item"].asString();
      if (!ids.empty()) ids.push_back(',');
      ids.append(text, 0, text.find('\t'));
    }
    return ids;
  }
  qvtest::TempDir temp_;
  devserver::CUserDirectory directory_;
};

TEST_F(UnifiedSearchTest, EveryMemberNarrowsTheAnswer) {
  // Empty members and the statuses 0 and -1 set no limit; 1 keeps the users present, 2 the others.
  // Members combine: 박 alone finds park and choi, and adding 개발 leaves park.
  const struct {
    const char* request;
    const char* ids;
  } cases[] = {
      {R"({"unifiedKeyword":"","userName":"","status":"0","hWnd":"7"})", "kim,lee,park,choi"},
      {R"({"unifiedKeyword":"박"})", "park,choi"},
      {R"({"userName":"박","deptName":"개발"})", "park"},
      {R"({"userId":"LEE"})", "lee"},
      {R"({"posName":"사원"})", "park,choi"},
      {R"({"userName":"김민수","posName":"대리"})", ""},
      {R"({"status":"1"})", "kim,lee"},
      {R"({"status":"2","unifiedKeyword":"박"})", "park,choi"},
      {R"({"status":"-1"})", "kim,lee,park,choi"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ids(c.request), c.ids) << c.request;
}

TEST_F(UnifiedSearchTest, ASilentServerLeavesTheRequestUnanswered) {
  QFile settings(temp_.File("settings.json"));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  // The directory was loaded in SetUp, before this file is written, so the setting works without
  // another Load.
  settings.write(R"({"unified_search_silent": true})");
  settings.close();
  EXPECT_EQ(Ids(R"({"unifiedKeyword":"박"})"), "none");
}

}  // namespace
