/*
 * Holds back the mirror calls and list notices of a thread's note writes until Release runs the
 * mirrors in order and then posts the list reloads. Batches nest through a per-thread pointer:
 * each one remembers the batch open before it and puts that back, so the innermost must end first.
 */
#include "storage/note_notice_batch.h"

#include "platform/window/window_api.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "storage/note_targets.h"

namespace {

thread_local NoteNoticeBatch* t_openBatch = nullptr;

// One reload of each changed list, posted: the sender never waits on a list's thread.
void PostListReloads(UINT_PTR listBits) {
  const NoteTargets targets = CurrentNoteTargets();
  for (const UINT_PTR bit : {UINT_PTR(NOTE_LIST_RECEIVED), UINT_PTR(NOTE_LIST_SENT)}) {
    if ((listBits & bit) == 0) continue;
    for (HWND list : {targets.noteTab, targets.notesBox}) {
      if (list != 0) PostWithNoteId(list, UM_NOTE_LIST_CHANGED, bit, nullptr);
    }
  }
}

}  // namespace

NoteNoticeBatch::NoteNoticeBatch() : outer_(t_openBatch) { t_openBatch = this; }

NoteNoticeBatch::~NoteNoticeBatch() {
  if (open_) t_openBatch = outer_;
}

NoteNoticeBatch* NoteNoticeBatch::Current() { return t_openBatch; }

void NoteNoticeBatch::Defer(std::function<void()> mirror, UINT_PTR listBits) {
  if (mirror) mirrors_.push_back(std::move(mirror));
  listBits_ |= listBits;
}

void NoteNoticeBatch::Release() {
  if (!open_) return;
  // The batch closes before the mirrors run, so a write made by one of them does not add to the
  // vector being walked.
  open_ = false;
  t_openBatch = outer_;
  for (const std::function<void()>& mirror : mirrors_) mirror();
  mirrors_.clear();
  PostListReloads(listBits_);
}
