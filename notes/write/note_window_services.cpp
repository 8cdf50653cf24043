#include "notes/write/note_window_services.h"

#include <any>

#include "common/debug_log.h"
#include "common/window_factory.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_opener.h"

namespace {

CWnd* CreateNoteWindowOfGeneration(const WindowRequest& request) {
  const auto* note = std::any_cast<OPEN_MESSAGE_PARAM>(&request.args);
  if (note == nullptr) return nullptr;
  if (request.variant != 2) {
    DebugLog("note window: the first-generation window is not built; mode %d, key %s not opened\n",
             static_cast<int>(note->mode), note->key);
    return nullptr;
  }
  auto* frame = new CMessageWindow2();
  if (!frame->OpenMessage(request.rect, *note)) {
    delete frame;
    return nullptr;
  }
  return frame;
}

}  // namespace

void FillNoteWindowOpeners(WindowOpeners& openers) {
  openers.openNoteWindow = [](const OPEN_MESSAGE_PARAM& request) {
    OPEN_MESSAGE_PARAM copy = request;
    return OpenNoteWindowChecked(copy);
  };
}

void InstallNoteWindowCreator() {
  CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, &CreateNoteWindowOfGeneration);
}
