// Texts by key: the built-in default without a module, the module's text with one,
// the first answer kept for the run and an empty answer asked again.
#include "common/text_resources.h"

#include <QFile>
#include <gtest/gtest.h>

#include <map>

#include "support/temp_dir.h"

namespace {

// A module with a fixed key table that counts how often it is asked.
class CountingModule : public ITextModule {
 public:
  std::map<CString, int> ids;
  std::map<int, CString> strings;
  std::map<CString, int> asked;

  int GetStringId(const CString& key) override {
    ++asked[key];
    auto it = ids.find(key);
    return it == ids.end() ? -1 : it->second;
  }
  CString LoadString(int id) override {
    auto it = strings.find(id);
    return it == strings.end() ? CString() : it->second;
  }
};

class TextResourcesTest : public ::testing::Test {
 protected:
  void TearDown() override { GETSINGLE(CResourceMgr).SetTextModule(nullptr); }

  CountingModule* Install() {
    auto module = std::make_unique<CountingModule>();
    CountingModule* raw = module.get();
    raw->ids = {{"ST_OK", 7}, {"ST_EMPTY_TEXT", 8}};
    raw->strings = {{7, "예"}, {8, ""}};
    GETSINGLE(CResourceMgr).SetTextModule(std::move(module));
    return raw;
  }
};

TEST_F(TextResourcesTest, WithoutModuleTheFirstDefaultIsKeptForTheRun) {
  GETSINGLE(CResourceMgr).SetTextModule(nullptr);
  auto& texts = GETSINGLE(CResourceMgr);
  EXPECT_EQ(texts.GetString("ST_OK", "확인"), "확인");
  EXPECT_EQ(texts.GetString("ST_OK", "OK"), "확인");
  // An empty default is never kept as the key's text: the next caller's default counts.
  EXPECT_EQ(texts.GetString("ST_COMPLETE", ""), "");
  EXPECT_EQ(texts.GetString("ST_COMPLETE", "완료"), "완료");
}

TEST_F(TextResourcesTest, ModuleTextWinsAndIsAskedOnce) {
  CountingModule* module = Install();
  auto& texts = GETSINGLE(CResourceMgr);
  EXPECT_EQ(texts.GetString("ST_OK", "확인"), "예");
  EXPECT_EQ(texts.GetString("ST_OK", "확인"), "예");
  EXPECT_EQ(module->asked["ST_OK"], 1);
}

TEST_F(TextResourcesTest, EmptyOrUnknownModuleAnswersFallBackToTheDefault) {
  CountingModule* module = Install();
  auto& texts = GETSINGLE(CResourceMgr);
  // A number whose text is empty: the default, which is then kept.
  EXPECT_EQ(texts.GetString("ST_EMPTY_TEXT", "취소"), "취소");
  EXPECT_EQ(texts.GetString("ST_EMPTY_TEXT", "다른"), "취소");
  EXPECT_EQ(module->asked["ST_EMPTY_TEXT"], 1);
  // Unknown to the module with an empty default: empty, and the module is asked each time.
  EXPECT_EQ(texts.GetString("ST_UNKNOWN", ""), "");
  EXPECT_EQ(texts.GetString("ST_UNKNOWN", ""), "");
  EXPECT_EQ(module->asked["ST_UNKNOWN"], 2);
}

TEST_F(TextResourcesTest, ModuleFileMapsKeysThroughNumbers) {
  qvtest::TempDir dir;
  EXPECT_EQ(LoadTextModuleFile(dir.File("ResourceDll.ini")), nullptr);

  QFile file(dir.File("ResourceDll.ini"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QString::fromUtf8("[StringId]\nST_OK=12\nST_BAD=x\n[StringTable]\n12=예\n").toUtf8());
  file.close();
  GETSINGLE(CResourceMgr).SetTextModule(LoadTextModuleFile(dir.File("ResourceDll.ini")));
  auto& texts = GETSINGLE(CResourceMgr);
  EXPECT_EQ(texts.GetString("ST_OK", "확인"), "예");
  EXPECT_EQ(texts.GetString("ST_BAD", "기본"), "기본");
  EXPECT_EQ(texts.GetString("ST_NONE", "없음"), "없음");
}

}  // namespace
