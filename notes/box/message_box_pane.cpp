// Until the reading pane is in the program, its place beside the lists is a plain
// white child window that remembers nothing: the view keeps the key it was asked to
// show, and the pane's messages find no handler.
#include "notes/box/message_box_pane.h"

#include "platform/window/wnd.h"
#include "ui/skin/gdi_mgr.h"

std::unique_ptr<CWnd> CreateNoteBoxPane(CWnd* parent) {
  auto pane = std::make_unique<CWnd>();
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  if (!pane->Create(cls, QStringLiteral(u"쪽지 내용"), WS_CHILD, CRect(0, 0, 0, 0), parent, 0)) return nullptr;
  return pane;
}

void ShowNoteInPane(CWnd*, const CString&, int) {}

void SetPaneHighlight(CWnd*, const CString&) {}
