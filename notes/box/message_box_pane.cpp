// The notes box hosts CMessageBoxMessageView as its reading pane.
#include "notes/box/message_box_pane.h"

#include "notes/box/message_box_message_view.h"

// Creates the reading pane and forwards notes and search words to it. Callers hold it as a plain
// CWnd, so the later calls cast it back and do nothing for a null or different window.
std::unique_ptr<CWnd> CreateNoteBoxPane(CWnd* parent) {
  auto pane = std::make_unique<CMessageBoxMessageView>();
  if (!pane->CreatePane(CRect(0, 0, 0, 0), parent)) return nullptr;
  return pane;
}

void ShowNoteInPane(CWnd* pane, const CString& key, int kind) {
  if (auto* view = dynamic_cast<CMessageBoxMessageView*>(pane)) view->ShowNote(key, kind);
}

void SetPaneHighlight(CWnd* pane, const CString& keyword) {
  if (keyword.isEmpty()) return;
  if (auto* view = dynamic_cast<CMessageBoxMessageView*>(pane)) view->SelectText(keyword);
}
