// Freed heap pages go back to the system, and the client gives them back once its
// windows have been quiet for a while after a window showed or hid.
#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>
#include <malloc.h>
#include <memory>
#include <vector>

#include "platform/heap_release.h"
#include "support/process_figures.h"
#include "support/sanitized_build.h"
#include "window/window_test_util.h"

namespace {

long ResidentKb() { return static_cast<long>(qvtest::ResidentBytes() / 1024); }

// Blocks small enough to come from the heap itself (a large one is mapped alone and
// unmapped when freed), freed under a block still held, so the heap cannot shrink
// from its top: only a release gives their pages back.
TEST(HeapReleaseTest, FreedBlocksUnderAHeldOneGoBack) {
  if (qvtest::kSanitizedBuild) GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks aside";
  constexpr int kBlocks = 2048;
  constexpr int kBlockBytes = 8 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[kBlockBytes]);
    std::fill_n(blocks.back().get(), kBlockBytes, static_cast<char>(i));
  }
  const std::unique_ptr<char[]> held(new char[64]);
  held[0] = 1;
  blocks.clear();
  const long freed = ResidentKb();
  qv::ReleaseFreedHeap();
  const long released = ResidentKb();
  EXPECT_GT(freed - released, 8 * 1024) << "kB resident before " << freed << ", after " << released;
}

// Set up, a list-sized block freed gives its pages back at once, also after a larger
// one was freed (which left to itself, the allocator takes as the size to keep in the
// heap from then on).
TEST(HeapReleaseTest, ListSizedBlocksGoBackWhenFreedOnceSetUp) {
  if (qvtest::kSanitizedBuild) GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks aside";
  qv::SetUpHeapForFewThreads();
  std::unique_ptr<char[]> larger(new char[4 * 1024 * 1024]);
  std::fill_n(larger.get(), 4 * 1024 * 1024, 'x');
  larger.reset();
  constexpr int kBlocks = 32;
  constexpr int kBlockBytes = 860 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[kBlockBytes]);
    std::fill_n(blocks.back().get(), kBlockBytes, static_cast<char>(i));
  }
  const std::unique_ptr<char[]> held(new char[64]);
  held[0] = 1;
  const long kept = ResidentKb();
  blocks.clear();
  const long freed = ResidentKb();
  EXPECT_GT(kept - freed, 16 * 1024) << "kB resident before " << kept << ", after " << freed;
}

// Set up, small blocks freed in a burst are merged when freed, none kept aside in the
// allocator's quick lists for a later large allocation to merge.
TEST(HeapReleaseTest, SmallBlocksFreedInABurstAreNotKeptAsideOnceSetUp) {
  if (qvtest::kSanitizedBuild) GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks aside";
  qv::SetUpHeapForFewThreads();
  constexpr int kBlocks = 20000;
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(kBlocks);
  for (int i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[16 + i % 6 * 16]);
    blocks.back()[0] = static_cast<char>(i);
  }
  const std::unique_ptr<char[]> held(new char[64]);
  held[0] = 1;
  for (auto& block : blocks) block.reset();
  EXPECT_EQ(mallinfo2().fsmblks, 0u);
}

// Each window shown or hidden starts the quiet time again; the heap is released once
// at its end, not once per window.
TEST(HeapReleaseTest, ReleasedOnceTheWindowsAreQuiet) {
  qv::QuietHeapRelease release(50);
  QWidget first;
  QWidget second;
  first.show();
  second.show();
  ASSERT_TRUE(wndtest::WaitUntil([&] { return release.CountReleases() == 1; }));
  second.hide();
  ASSERT_TRUE(wndtest::WaitUntil([&] { return release.CountReleases() == 2; }));
}

// A cache let go without any window showing or hiding (a list's spare picture) asks for
// the release itself; with no quiet release left, asking does nothing.
TEST(HeapReleaseTest, ALetGoCacheAsksForTheQuietRelease) {
  {
    qv::QuietHeapRelease release(50);
    qv::ReleaseFreedHeapWhenQuiet();
    ASSERT_TRUE(wndtest::WaitUntil([&] { return release.CountReleases() == 1; }));
  }
  qv::ReleaseFreedHeapWhenQuiet();
}

}  // namespace
