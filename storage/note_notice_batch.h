#pragma once
// A batch of note writes made on one thread as one atomic step: while a batch is
// open on the thread, the note writes of that thread keep their mirror records and
// list notices instead of sending them. Release (after the step committed) sends the
// mirror records in their order and one list-change notice per list; a batch that
// is destroyed unreleased (the step rolled back) sends nothing. A write made under
// the store's lock therefore never waits on a window of another thread.
#include <functional>
#include <vector>

#include "platform/win_types.h"

class NoteNoticeBatch {
 public:
  NoteNoticeBatch();
  ~NoteNoticeBatch();
  NoteNoticeBatch(const NoteNoticeBatch&) = delete;
  NoteNoticeBatch& operator=(const NoteNoticeBatch&) = delete;

  // The batch open on the calling thread, or null.
  static NoteNoticeBatch* Current();

  // A write's mirror record (empty when nothing is mirrored) and the lists it changed.
  void Defer(std::function<void()> mirror, UINT_PTR listBits);
  // Sends what was deferred; the batch is closed on the thread afterwards.
  void Release();

 private:
  std::vector<std::function<void()>> mirrors_;
  UINT_PTR listBits_ = 0;
  NoteNoticeBatch* outer_ = nullptr;
  bool open_ = true;
};
