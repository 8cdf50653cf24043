// The picture previews asked of the file server: a few run at once, the last asked
// first; an ask is made once until it comes back, and closing forgets them all.
#include <gtest/gtest.h>

#include <optional>

#include "chat/transcript/talk_preview_queue.h"

namespace {

CString Started(TalkPreviewQueue& queue) {
  const std::optional<PreviewJob> job = queue.NextToStart();
  return job ? job->key : QStringLiteral("(none)");
}

TEST(TalkPreviewQueue, AFewRunAtOnceTheLastAskedFirst) {
  TalkPreviewQueue queue;
  for (const char* key : {"a", "b", "c", "d", "e"}) EXPECT_TRUE(queue.Ask(key, CString(key) + ".png"));
  EXPECT_EQ(Started(queue), "e");
  EXPECT_EQ(Started(queue), "d");
  EXPECT_EQ(Started(queue), "c");
  EXPECT_EQ(Started(queue), "(none)");
  EXPECT_EQ(queue.Running(), TalkPreviewQueue::kAtOnce);
  // A preview that comes back frees its download for the next waiting ask.
  EXPECT_TRUE(queue.Finish("d"));
  EXPECT_EQ(Started(queue), "b");
  EXPECT_EQ(Started(queue), "(none)");
}

TEST(TalkPreviewQueue, AnAskIsMadeOnceUntilItComesBack) {
  TalkPreviewQueue queue;
  EXPECT_TRUE(queue.Ask("a", "a.png"));
  EXPECT_FALSE(queue.Ask("a", "a.png"));
  const std::optional<PreviewJob> job = queue.NextToStart();
  ASSERT_TRUE(job);
  EXPECT_EQ(job->localName, "a.png");
  EXPECT_FALSE(queue.Ask("a", "a.png"));
  EXPECT_TRUE(queue.IsFetching("a"));
  EXPECT_TRUE(queue.Finish("a"));
  EXPECT_FALSE(queue.IsFetchingAny());
  EXPECT_EQ(queue.Running(), 0);
  EXPECT_TRUE(queue.Ask("a", "a.png"));
}

// A download that is no preview (a file the user saves) leaves the count alone.
TEST(TalkPreviewQueue, AnotherDownloadCountsNoSlot) {
  TalkPreviewQueue queue;
  queue.Ask("a", "a.png");
  queue.NextToStart();
  EXPECT_FALSE(queue.Finish("saved-file"));
  EXPECT_EQ(queue.Running(), 1);
}

TEST(TalkPreviewQueue, AbandonForgetsRunningAndWaitingAsks) {
  TalkPreviewQueue queue;
  for (const char* key : {"a", "b", "c", "d"}) queue.Ask(key, "x.png");
  queue.NextToStart();
  EXPECT_EQ(queue.Abandon(), (QSet<QString>{"a", "b", "c", "d"}));
  EXPECT_FALSE(queue.IsFetchingAny());
  EXPECT_EQ(queue.Running(), 0);
  EXPECT_EQ(Started(queue), "(none)");
}

}  // namespace
