#include "notes/write/open_note_additions.h"

#include <cstdint>
#include <vector>

#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_messages.h"
#include "platform/window/owned_post.h"

namespace {

constexpr WORD kNoteWindowKind = 5;
// The state bit of a note window that collects recipients (a writing one).
constexpr std::int16_t kCollectsRecipients = 2;

CMessageWindow2* NoteCollectingRecipients() {
  if (qv::SiteProfile().Get(&SiteProfileValues::usersAddToOpenNote) == 0) return nullptr;
  const std::vector<CMessageWindow2*> order = CMessageWindow2::ActivationOrder();
  if (order.empty()) return nullptr;
  CMessageWindow2* note = order.front();
  const bool collects = note->GetWindowKind() == kNoteWindowKind && (note->GetViewMode() & kCollectsRecipients) != 0;
  return collects ? note : nullptr;
}

// The note window takes both texts; they are freed if it goes before it reads them.
void PostToNote(CMessageWindow2& note, UINT message, const CString& first, const CString& second) {
  char16_t* w = NewHeapStringCopy(first);
  char16_t* l = NewHeapStringCopy(second);
  PostMessageOwned(note.GetSafeHwnd(), message, reinterpret_cast<WPARAM>(w), reinterpret_cast<LPARAM>(l), [w, l] {
    delete[] w;
    delete[] l;
  });
}

}  // namespace

bool AddToOpenWritingNote(const OpenNoteAddition& addition) {
  CMessageWindow2* note = NoteCollectingRecipients();
  if (note == nullptr) return false;
  PostToNote(*note, addition.group ? UM_ADD_GROUP_RECIPIENTS : UM_ADD_RECIPIENTS, addition.key, addition.text);
  return true;
}
