#include "mainview/main_view.h"

#include "platform/draw/window_dc.h"
#include "storage/store_messages.h"

BEGIN_MESSAGE_MAP(CMainView, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(UM_ROOM_LIST_CHANGED, &CMainView::OnRoomListChanged)
END_MESSAGE_MAP()

BOOL CMainView::CreateView(CWnd* parent, const RECT& rect, COLORREF backColour) {
  backColour_ = backColour;
  return Create(QStringLiteral("QvMainView"), CString(), WS_CHILD | WS_CLIPCHILDREN, rect, parent, 0);
}

void CMainView::ResetForLogout() {
  quickMenuState_ = 0;
  if (restoreLoginFields_) restoreLoginFields_();
}

void CMainView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, backColour_);
}

// The room tab takes the change once it exists; the heap room id is the receiver's.
LRESULT CMainView::OnRoomListChanged(WPARAM wParam, LPARAM) {
  delete[] reinterpret_cast<char16_t*>(wParam);
  return 0;
}
