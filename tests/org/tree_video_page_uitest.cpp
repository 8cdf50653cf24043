// The tree's hidden video page: made at the initial update only where video is used
// and an address is set, as a zero-size child of the tree that loads it.
#include <gtest/gtest.h>

#include "common/settings_reader.h"
#include "org/tree_view.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "ui/web/browser_popup.h"

// The address sanitizer's runtime looks this function up by its plain C name at start-up, hence
// the extern "C". The option turns off its check that the size given to delete matches the one
// allocated.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// Each line names a library; leaks whose stack passes through it are left out of the leak report.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

class TreeVideoPageTest : public qvtest::SkinStoreSuite {
 protected:
  static void SetUpTestSuite() {
    // The web engine reads both variables when it starts, so they are set before the base suite's
    // set-up runs.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    SkinStoreSuite::SetUpTestSuite();
  }
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvTreeParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 300, 600), nullptr, 0));
  }
  void TearDown() override {
    // The tree is a child window of parent_ and so goes first.
    tree_.reset();
    parent_.DestroyWindow();
  }
  // Settings are written before the tree exists, because OnInitialUpdate decides about the page.
  // Each call replaces tree_, so a reference from an earlier call is dead afterwards.
  CUTreeView& MakeTree(const char* useVideo, const CString& url) {
    folders_->Installed("Client.ini", "CLIENT", "USE_VIDEO", useVideo);
    CDBEmulator::GetInstance().SetConfigValue("VIDEO_CREATE_URL", url);
    tree_ = std::make_unique<CUTreeView>();
    EXPECT_TRUE(tree_->CreateTree(CRect(0, 0, 300, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE, "part",
                                  CString(), "part"));
    tree_->OnInitialUpdate();
    return *tree_;
  }
  CWnd parent_;
  std::unique_ptr<CUTreeView> tree_;
};

TEST_F(TreeVideoPageTest, OnlyATreeWithVideoAndAnAddressMakesTheHiddenPage) {
  EXPECT_EQ(MakeTree("N", "data:text/html,<title>video</title>").MenuSteps().VideoPage(), nullptr);
  EXPECT_EQ(MakeTree("Y", "").MenuSteps().VideoPage(), nullptr);
  CUTreeView& tree = MakeTree("Y", "data:text/html,<title>video</title>");
  CBrowserPopup* page = tree.MenuSteps().VideoPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetParent(), &tree);
  CRect rect;
  page->GetClientRect(&rect);
  EXPECT_TRUE(rect.IsRectEmpty());
  // Loading runs asynchronously, so the event loop is pumped until the page reports one
  // completion, for a minute at most.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page->Completions() == 1; }, 60000));
}

}  // namespace
