#pragma once
// The picture previews the transcript asks of the file server: the lines whose
// preview was asked for and has not come back, the asks waiting for a free download
// (the last asked, the rows drawn last and so on screen, first: scrolling past
// thousands of pictures starts a few at a time), and how many downloads run.
#include <QSet>
#include <optional>
#include <vector>

#include "platform/win_types.h"

struct PreviewJob {
  CString key;
  CString localName;
};

class TalkPreviewQueue {
 public:
  // Preview downloads running at once at most; the others wait their turn.
  static constexpr int kAtOnce = 3;

  // Queues the preview of a line; false when it was asked for already.
  bool Ask(const CString& key, const CString& localName);
  // The next ask to start now, counted as running; none while kAtOnce run.
  std::optional<PreviewJob> NextToStart();
  // A download came back: true when it was a preview (its slot is free again).
  bool Finish(const CString& key);
  // Forgets every ask; returns the keys that were asked for and not come back.
  QSet<QString> Abandon();

  bool IsFetching(const CString& key) const { return asked_.contains(key); }
  bool IsFetchingAny() const { return !asked_.isEmpty(); }
  int Running() const { return running_; }

 private:
  QSet<QString> asked_;
  std::vector<PreviewJob> waiting_;
  int running_ = 0;
};
