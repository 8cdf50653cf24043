#pragma once
// Gives the pages of freed heap blocks back to the system. The allocator keeps what a
// burst of work freed (a sign-in's replies, a window's first paint) mapped for reuse,
// in the main heap and in each worker thread's own; between bursts it is only
// resident size.
#include <QObject>
#include <QTimer>

namespace qv {

// Every heap's free pages given back now.
void ReleaseFreedHeap();

// Sets the allocator up for a client of a few busy threads; called first thing in main,
// before any thread starts. Workers share one heap besides the main one rather than
// each growing its own, whose freed pages stay scattered there between bursts (a
// megabyte or so each after the sign-in); and every block of a quarter megabyte or
// more (a list's picture, a decoded photo) is mapped alone, so that freeing it gives
// its pages back at once instead of leaving a hole in a heap. Small freed blocks are
// merged with their neighbours when freed: left in the allocator's quick lists, the
// hundreds of thousands a cleared list frees would all be merged by the next large
// allocation, in the middle of whatever the user waits on then (a list filling
// again), and the blocks after it carved from the scattered result.
void SetUpHeapForFewThreads();

// Starts the quiet wait of the client's quiet release again (when there is one), from
// its thread: something kept only for speed was just let go, and its pages go back
// with the rest once the windows are quiet.
void ReleaseFreedHeapWhenQuiet();

// Releases the freed heap once the windows have been quiet for a while: each window
// shown or hidden (the main view after sign-in, a room opened or closed) starts the
// wait again, so a burst of work finishes before its freed blocks are given back.
class QuietHeapRelease : public QObject {
 public:
  // The latest one made is the one ReleaseFreedHeapWhenQuiet restarts.
  explicit QuietHeapRelease(int quietMs);
  ~QuietHeapRelease() override;
  int CountReleases() const { return releases_; }
  void StartQuietWait();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer quiet_;
  int releases_ = 0;
};

}  // namespace qv
