#include "notes/write/open_note_additions.h"

#include <cstdint>
#include <vector>

#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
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

// The note window takes the record; it is freed if the window goes before it reads it.
void PostToNote(CMessageWindow2& note, const OpenNoteAddition& addition) {
  if (addition.group) {
    qv::PostOwned(note.GetSafeHwnd(), UM_ADD_GROUP_RECIPIENTS, std::make_unique<OpenNoteAddition>(addition));
  } else {
    qv::PostOwned(note.GetSafeHwnd(), UM_ADD_RECIPIENTS,
                  std::make_unique<UserIdsAndNames>(UserIdsAndNames{addition.key, addition.text}));
  }
}

}  // namespace

bool AddToOpenWritingNote(const OpenNoteAddition& addition) {
  CMessageWindow2* note = NoteCollectingRecipients();
  if (note == nullptr) return false;
  PostToNote(*note, addition);
  return true;
}
