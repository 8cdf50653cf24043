#include "chat/window/emoticon_window.h"

#include <QImage>
#include <algorithm>

#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_window_messages.h"
#include "common/emoticon_table.h"
#include "common/text_convert.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {
constexpr COLORREF kSelectedColour = RGB(0xD8, 0xE8, 0xF8);
constexpr int kPictureEdge = 32;
}  // namespace

BEGIN_MESSAGE_MAP(CEmoticonWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(UM_SET_OPACITY, &CEmoticonWindow::OnSetOpacity)
END_MESSAGE_MAP()

BOOL CEmoticonWindow::Open(CWnd* chatWindow, const CRect& rect) {
  chatWindow_ = chatWindow != nullptr ? chatWindow->GetSafeHwnd() : 0;
  names_ = EmoticonIndexNames();
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  return CreateEx(WS_EX_TOOLWINDOW, cls, QStringLiteral("Quorvex7 Emoticon Window"), WS_POPUP | WS_BORDER, rect,
                  chatWindow, 0);
}

int CEmoticonWindow::OnCreate(LPCREATESTRUCT cs) { return CWnd::OnCreate(cs); }

void CEmoticonWindow::OnDestroy() {
  if (IsWindow(chatWindow_)) ::PostMessage(chatWindow_, UM_FRAME_CLOSED, reinterpret_cast<WPARAM>(this), 0);
  CWnd::OnDestroy();
}

void CEmoticonWindow::RefreshPosition() {
  if (m_hWnd != 0) Invalidate();
}

int CEmoticonWindow::Columns() const {
  CRect client;
  GetClientRect(&client);
  return std::max(1, (client.Width() - 2 * kEmoticonMargin) / kEmoticonCell);
}

CRect CEmoticonWindow::CellRect(int index) const {
  if (index < 0 || index >= names_.size()) return CRect();
  const int columns = Columns();
  const int x = kEmoticonMargin + (index % columns) * kEmoticonCell;
  const int y = kEmoticonMargin + (index / columns) * kEmoticonCell;
  return CRect(x, y, x + kEmoticonCell, y + kEmoticonCell);
}

int CEmoticonWindow::CellAt(CPoint point) const {
  for (int i = 0; i < names_.size(); ++i)
    if (CellRect(i).PtInRect(point)) return i;
  return -1;
}

void CEmoticonWindow::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC memory(&dc, &client);
  memory.FillRect(&client, CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  QPainter* painter = memory.Painter();
  for (int i = 0; i < names_.size(); ++i) {
    const CRect cell = CellRect(i);
    if (cell.bottom > client.bottom) break;
    if (i == selected_) memory.FillRect(&cell, CGdiMgr::GetInstance().GetBrush(1, kSelectedColour));
    const QImage picture = LoadCachedImage(names_[i]);
    if (picture.isNull() || painter == nullptr) continue;
    const int inset = (kEmoticonCell - kPictureEdge) / 2;
    painter->drawImage(QRect(cell.left + inset, cell.top + inset, kPictureEdge, kPictureEdge), picture);
  }
  memory.CopyToTarget();
}

void CEmoticonWindow::OnLButtonDown(UINT flags, CPoint point) {
  const int cell = CellAt(point);
  if (cell >= 0) {
    selected_ = cell;
    selectedPath_ = EmoticonIndexPath(names_[cell]);
    Invalidate();
  }
  CWnd::OnLButtonDown(flags, point);
}

void CEmoticonWindow::OnLButtonDblClk(UINT flags, CPoint point) {
  const int cell = CellAt(point);
  if (cell >= 0 && IsWindow(chatWindow_)) {
    qv::PostOwned(chatWindow_, UM_SEND_PENDING_EMOTICON, std::make_unique<CString>(EmoticonIndexPath(names_[cell])));
    selected_ = -1;
    selectedPath_.clear();
    Invalidate();
  }
  CWnd::OnLButtonDblClk(flags, point);
}

LRESULT CEmoticonWindow::OnSetOpacity(WPARAM percent, LPARAM) {
  ModifyStyleEx(0, WS_EX_LAYERED);
  const int alpha = static_cast<int>(static_cast<double>(percent) / 100.0 * 255.0);
  SetLayeredWindowAttributes(0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), LWA_ALPHA);
  return 0;
}
