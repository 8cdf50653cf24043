/*
 * Connects the note windows to the rest of the client through two registrations: functions placed
 * in WindowOpeners, and a creator given to the window factory. Opening a note goes through
 * OpenNoteWindowChecked, while the creator only builds the frame from a request that has passed
 * those rules.
 */
#include "notes/write/note_window_services.h"

#include <any>

#include "common/debug_log.h"
#include "common/text_escapes.h"
#include "common/window_factory.h"
#include "notes/box/note_markup.h"
#include "notes/box/original_note.h"
#include "notes/write/message_window1.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/open_note_additions.h"

namespace {

// Variant 2 gives the second-generation frame and any other value the first. The pointer form of
// any_cast gives null for a foreign argument type instead of throwing, which ends in a null frame.
CWnd* CreateNoteWindowOfGeneration(const WindowRequest& request) {
  const auto* note = std::any_cast<OPEN_MESSAGE_PARAM>(&request.args);
  if (note == nullptr) return nullptr;
  CMessageWindowInterface* frame = nullptr;
  if (request.variant == 2) frame = new CMessageWindow2();
  else frame = new CMessageWindow();
  // A frame that fails to open is deleted here; one that opens is handed to the caller.
  if (!frame->OpenMessage(request.rect, *note)) {
    delete frame;
    return nullptr;
  }
  return frame;
}

}  // namespace

void FillNoteWindowOpeners(WindowOpeners& openers) {
  openers.addToOpenNote = &AddToOpenWritingNote;
  openers.openNoteWindow = [](const OPEN_MESSAGE_PARAM& request) {
    // The checks edit the request's lists and key, so they work on a copy and the caller's request
    // stays as it was.
    OPEN_MESSAGE_PARAM copy = request;
    return OpenNoteWindowChecked(copy);
  };
  openers.insertOriginalNote = [](HWND noteWindow, const ORIGINAL_NOTE& original) {
    CWnd* window = CWnd::FromHandle(noteWindow);
    // The handle may belong to either generation, whose editors are reached differently; a window
    // of neither class is left alone.
    auto* frame = dynamic_cast<CMessageWindow2*>(window);
    auto* first = dynamic_cast<CMessageWindow*>(window);
    if (frame == nullptr && first == nullptr) return;
    CString plain, rtf;
    SplitNoteBodyForList(original.body, plain, rtf);
    // The insertion takes RTF, so a body that has only plain text is escaped and wrapped: "abc"
    // becomes "{\rtf1 abc}".
    if (rtf.isEmpty()) rtf = QStringLiteral("{\\rtf1 ") + RtfEscapeText(plain) + QLatin1Char('}');
    InsertOriginalNote(rtf, original.senderName, original.date, original.receivers,
                       frame != nullptr ? static_cast<CURichEditCtrl&>(frame->View().Body()) : first->View().Body(),
                       original.obeySetting);
  };
}

void InstallNoteWindowCreator() {
  CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, &CreateNoteWindowOfGeneration);
}
