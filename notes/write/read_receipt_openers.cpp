/*
 * Shows who has read a sent note, as a dialog or a list window according to the site profile. Both
 * entry points make that choice and differ only in whether they have receiver ids. In the list
 * form, a window already open for the note is raised; otherwise a new one is created, moved inside
 * the work area and shown.
 */
#include "notes/write/read_receipt_openers.h"

#include "common/open_window_list.h"
#include "common/screen_geometry.h"
#include "common/site_profile_values.h"
#include "common/window_placements.h"
#include "notes/write/message_result_dialog.h"
#include "notes/write/message_result_window.h"
#include "platform/window/window_api.h"

namespace {

bool DialogForm() { return qv::SiteProfile().Get(&SiteProfileValues::readStatusDialog) != 0; }

// An open list of the note comes forward unchanged.
HWND RaiseOpenList(const CString& noteId) {
  IOpenFrame* open = FindMessageResultWindow(noteId);
  if (open == nullptr) return 0;
  const HWND hwnd = open->GetFrameHwnd();
  ::ShowWindow(hwnd, SW_RESTORE);
  ::SetForegroundWindow(hwnd);
  return hwnd;
}

// Moves the window only when the corrected rectangle differs from the present one.
void KeepInsideWorkArea(CWnd& window) {
  CRect rect, work;
  window.GetWindowRect(&rect);
  GetTaskbarAwareScreenRect(&work, false);
  const CRect kept = KeptInsideWorkArea(rect, work);
  if (kept != rect) window.MoveWindow(kept.left, kept.top, kept.Width(), kept.Height());
}

// The ids come as a pointer so that "none given" differs from an empty list: null opens the list
// centred, while an empty list still opens it beside the parent.
HWND OpenList(HWND owner, const CString& noteId, const CStringArray& names, const CStringArray& readTimes,
              const CStringArray* receiverIds, bool recalled) {
  if (const HWND open = RaiseOpenList(noteId)) return open;
  auto* window = new CMessageResultWindow();
  CWnd* parent = owner != 0 ? CWnd::FromHandle(owner) : nullptr;
  const BOOL made = receiverIds != nullptr
                        ? window->OpenBeside(parent, noteId, names, readTimes, *receiverIds, recalled)
                        : window->OpenCentred(parent, noteId, names, readTimes, recalled);
  if (!made) {
    // A list that could not be created is freed here; once creation succeeds, this function no
    // longer deletes it.
    delete window;
    return 0;
  }
  KeepInsideWorkArea(*window);
  window->ShowWindow(SW_SHOW);
  return window->GetSafeHwnd();
}

}  // namespace

HWND ShowMessageResultDialogFull(HWND owner, const CString& noteId, const CStringArray& names,
                                 const CStringArray& readTimes, const CStringArray& receiverIds, bool recalled) {
  if (DialogForm()) return OpenMessageResultDialog(owner, noteId, names, readTimes, receiverIds, recalled);
  return OpenList(owner, noteId, names, readTimes, &receiverIds, recalled);
}

HWND ShowMessageResultDialogShort(HWND owner, const CString& noteId, const CStringArray& names,
                                  const CStringArray& readTimes, bool recalled) {
  // The dialog has one form for both cases, so missing ids are passed as an empty list.
  if (DialogForm()) return OpenMessageResultDialog(owner, noteId, names, readTimes, CStringArray(), recalled);
  return OpenList(owner, noteId, names, readTimes, nullptr, recalled);
}

// Only the form with receiver ids is offered through WindowOpeners.
void FillReadReceiptOpeners(WindowOpeners& openers) { openers.showMessageResultDialog = &ShowMessageResultDialogFull; }
