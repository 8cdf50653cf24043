#include "notes/box/message_box_window.h"

#include <any>

#include "common/site_profile_values.h"
#include "common/window_kinds.h"
#include "net/transfer_done_message.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/write/note_window_messages.h"
#include "platform/draw/region.h"

BEGIN_MESSAGE_MAP(CMessageBoxWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(UM_POPUP_CLOSED, &CMessageBoxWindow::OnPostToPane)
  ON_MESSAGE(UM_EMOTICON_PICKED, &CMessageBoxWindow::OnPostToPane)
  ON_MESSAGE(UM_DOWNLOADS_COMPLETE, &CMessageBoxWindow::OnHandToPane)
  ON_MESSAGE(UM_TRANSFER_DONE, &CMessageBoxWindow::OnHandToPane)
  ON_MESSAGE(UM_ATTACHMENT_SAVED, &CMessageBoxWindow::OnHandToPane)
END_MESSAGE_MAP()

// The kind is set before the frame joins the open-window list.
BOOL CMessageBoxWindow::CreateDefaultFrame(const RECT& rect) {
  SetWindowKind(WINDOW_KIND_MESSAGE_BOX);
  return CreateFrame(&rect, TRUE, TRUE, FRAME_NORMAL, nullptr);
}

int CMessageBoxWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  SetCaptionHeight(42);
  SetMinTrackSize(qv::SiteProfile().Get(&SiteProfileValues::noteBoxWideFrameMinimum) != 0 ? 400 : 380, 200);
  if (!view_.CreateViewWindow(CRect(0, 0, 0, 0), this, RGB(255, 255, 255))) return -1;
  view_.ShowWindow(SW_SHOW);
  SetWindowText(QStringLiteral(u"쪽지관리함"));
  return 0;
}

void CMessageBoxWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (qv::SiteProfile().Get(&SiteProfileValues::noteBoxRoundedWindows) != 0) {
    CRgn region;
    region.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
    SetWindowRgn(&region, TRUE);
  }
  if ((cx != 0 || cy != 0) && view_.GetSafeHwnd() != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2);
  if (type == SIZE_MAXIMIZED && view_.GetSafeHwnd() != 0) view_.OnMaximizedChanged(TRUE);
}

void CMessageBoxWindow::SelectFolderByKey(const CString& key) {
  if (key.isEmpty() || view_.GetSafeHwnd() == 0) return;
  view_.PostMessage(UM_MSGBOX_FOLDER_SELECTED, reinterpret_cast<WPARAM>(view_.Tree().FindFolder(key)), 0);
  view_.Tree().SelectFixedFolder(u'O');
}

LRESULT CMessageBoxWindow::OnPostToPane(WPARAM wParam, LPARAM) {
  const MSG* current = GetCurrentMessage();
  if (CWnd* pane = view_.ReadingPane(); pane != nullptr && current != nullptr)
    pane->PostMessage(current->message, wParam, 0);
  return 0;
}

// The pane takes over what the message carries; without a pane the message ends in
// the default procedure, which frees its owned payload.
LRESULT CMessageBoxWindow::OnHandToPane(WPARAM wParam, LPARAM lParam) {
  const MSG* current = GetCurrentMessage();
  if (CWnd* pane = view_.ReadingPane(); pane != nullptr && current != nullptr)
    return pane->SendMessage(current->message, wParam, lParam);
  return Default();
}

void InstallNoteBoxWindowCreator() {
  SetSecondaryWindowCreator(SecondaryWindow::NoteBox, [](const SecondaryWindowRequest& request) -> CWnd* {
    auto* window = new CMessageBoxWindow();
    const CString* key = std::any_cast<CString>(&request.args);
    window->View().SetStartFolderKey(key != nullptr ? *key : CString());
    if (!window->CreateDefaultFrame(request.rect)) return nullptr;  // a failed frame deletes itself
    return window;
  });
}
