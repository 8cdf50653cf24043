/*
 * Shows texts as a modal pop-up beside an anchor rectangle and returns what the list reports as
 * chosen, or -1 without an anchor or a window. TrackList creates the window, whose creation
 * handler fills the child list, and then waits in a nested event loop with the parent disabled. A
 * choice, a press outside and an input-method message each post WM_CLOSE; its handler ends the
 * loop, and TrackList then destroys the window and reads the result.
 */
#include "ui/list/popup_list.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>

#include "common/screen_geometry.h"
#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_menu.h"

namespace {

constexpr COLORREF kFrameColour = RGB(189, 199, 205);
using namespace skinlist;
constexpr int kGapToAnchor = 3;
// The input-method message on which the pop-up closed when the cursor was outside.
constexpr UINT kImeSystemMessage = 0x287;

CPopupList::OpenHook& Hook() {
  static CPopupList::OpenHook hook;
  return hook;
}

Gdiplus::Color OpaqueOf(COLORREF colour) {
  return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The desktop's pop-up rule: a press anywhere outside the pop-up closes it.
class OutsideClickWatch : public QObject {
 public:
  explicit OutsideClickWatch(std::function<void(QPoint)> onPress) : onPress_(std::move(onPress)) {}
  // Returning false lets the press go on to its target. Both event types arrive as QMouseEvent,
  // which the cast relies on.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::NonClientAreaMouseButtonPress) {
      onPress_(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    }
    return false;
  }

 private:
  std::function<void(QPoint)> onPress_;
};

}  // namespace

// ---- the rows ----

int CPopupMenuList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                            BOOL selected, BOOL hover, BOOL) {
  ULRow* cells = GetRow(row);
  // The columns are number, text and flag, as OnCreate adds them; a row with fewer is left
  // unpainted but keeps its height.
  if (cells == nullptr || cells->size() < 3) return rowHeight_;
  const CRect rowRect(left + 2, top, left + 2 + width - 4, bottom);
  switch (qv::SiteValues().Get(&SiteEditionValues::listHighlightStyle)) {
    case 1:
      if (selected) dc->FillSolidRect(&rowRect, kFilledSelection);
      else if (hover) dc->FillSolidRect(&rowRect, kFilledHover);
      break;
    case 2:
      if (selected || hover)
        dc->FrameRect(&rowRect, GETSINGLE(CGdiMgr).GetBrush(1, selected ? kSelectionOutline : kHoverOutline));
      break;
    default:
      break;
  }

  CRect area = rowRect;
  area.left += qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0 ? textIndent_ : kPlainIndent;
  const CString text = (*cells)[1]->text;
  const COLORREF colour = (*cells)[2]->text == QLatin1String("N") ? kGreyText : kText;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(colour);
  CFont* previous = dc->SelectObject(listFont_);
  dc->SyncPainter();
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  Gdiplus::SolidBrush brush(OpaqueOf(colour));
  const int singleLine = 1;
  bool hasPictures = false;
  const CStringArray pieces = qv::SplitPictureSegments(text, &hasPictures);
  if (hasPictures) {
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    DrawTextWithImages(graphics, pieces, listFont_, area, &format, &brush, true);
  } else if (listFont_ != nullptr) {
    // An empty text is measured as "A" to get a line height. The + 1 rounds an odd remainder up:
    // 24 pixels of area and 15 of text give an offset of 5.
    const int textHeight = dc->GetTextExtent(text.isEmpty() ? CString("A") : text).cy;
    CRect textRect = area;
    textRect.top = area.top + (area.Height() - textHeight + 1) / 2;
    DrawStringWithGdiInRect(graphics, text, listFont_, textRect, &format, &brush, &singleLine, false, false);
  }
  dc->SelectObject(previous);
  return rowHeight_;
}

// ---- the pop-up ----

BEGIN_MESSAGE_MAP(CPopupList, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_ACTIVATE()
  ON_WM_CLOSE()
  ON_MESSAGE(UM_LIST_SELECT, &CPopupList::OnListSelect)
END_MESSAGE_MAP()

void CPopupList::SetOpenHook(OpenHook hook) { Hook() = std::move(hook); }

CPopupList::CPopupList(const CStringArray& items, int rowHeight, int fontSize)
    : items_(items), rowHeight_(rowHeight), fontSize_(fontSize) {}

CPopupList::~CPopupList() { delete outsideClickWatch_; }

// Prefers the place below. For an anchor from y 200 to 220 and five rows of 20, that is 220 to
// 323; if the monitor ends above 323, or none spans the anchor's centre, it becomes 97 to 197.
CRect CPopupList::ComputePopupRect(const RECT& anchor, int visibleRows, int rowHeight) {
  const int listHeight = visibleRows * rowHeight;
  CRect rect(anchor.left, anchor.bottom, anchor.right, anchor.bottom + listHeight + kGapToAnchor);
  std::vector<CRect> monitors;
  EnumMonitorRects(&monitors);
  const int centre = (anchor.left + anchor.right) / 2;
  const CRect* monitor = nullptr;
  for (const CRect& m : monitors) {
    if (m.left <= centre && centre < m.right) {
      monitor = &m;
      break;
    }
  }
  if (monitor == nullptr || monitor->bottom < rect.bottom) {
    rect.bottom = anchor.top - kGapToAnchor;
    rect.top = anchor.top - listHeight - kGapToAnchor;
  }
  return rect;
}

int CPopupList::TrackList(const CStringArray& items, int maxVisibleRows, CWnd* owner, int rowHeight,
                          const RECT* anchor, const CString& currentText, int textIndent, int fontSize) {
  if (anchor == nullptr) return -1;
  auto* popup = new CPopupList(items, rowHeight, fontSize);
  const CString windowClass =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
  const int visibleRows = std::min(maxVisibleRows, static_cast<int>(items.size()));
  const CRect rect = ComputePopupRect(*anchor, visibleRows, rowHeight);
  // Set before CreateEx, because that call runs OnCreate, which creates the list. With a limit of
  // 8, 5 items hide the bar and 12 keep it.
  popup->list_.SetHideScrollBar(maxVisibleRows >= static_cast<int>(items.size()) ? TRUE : FALSE);
  const BOOL created = popup->CreateEx(WS_EX_CONTROLPARENT, windowClass, QStringLiteral("PopupList"),
                                       WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, owner, 0);
  int result = -1;
  if (created) {
    popup->list_.SetTextIndent(textIndent);
    popup->SelectCurrentText(currentText);
    popup->owner_ = owner;
    if (popup->GetParent() != nullptr) popup->RunModalLoop();
    if (popup->m_hWnd != 0) popup->DestroyWindow();
    result = popup->result_;
  }
  delete popup;
  return result;
}

// An empty or unknown text leaves the list as it is; of equal texts the first is selected. The
// rows must have been added already.
void CPopupList::SelectCurrentText(const CString& currentText) {
  if (currentText.isEmpty()) return;
  const int index = static_cast<int>(items_.indexOf(currentText));
  if (index < 0) return;
  list_.ScrollToRow(index, TRUE);
  list_.SelectSingleRow(index);
  list_.RequestRedraw(TRUE);
}

void CPopupList::RunModalLoop() {
  CWnd* parent = GetParent();
  // Kept because the parent may be destroyed while the loop runs; the handle can still be checked
  // afterwards without touching the object.
  const HWND parentHwnd = parent->m_hWnd;
  parent->EnableWindow(FALSE);
  outsideClickWatch_ = new OutsideClickWatch([this](QPoint global) {
    if (IsOutside(POINT{global.x(), global.y()})) PostMessage(WM_CLOSE);
  });
  qApp->installEventFilter(outsideClickWatch_);
  QEventLoop loop;
  loop_ = &loop;
  ShowWindow(SW_SHOW);
  // Queued, so the hook runs inside exec, when a close can already end the loop. It is tested
  // again there because it may have been cleared meanwhile.
  if (Hook()) QMetaObject::invokeMethod(&loop, [this] { if (Hook()) Hook()(this); }, Qt::QueuedConnection);
  loop.exec(QEventLoop::DialogExec);
  // The loop is a local object: a later WM_CLOSE must find null here, not a dead pointer.
  loop_ = nullptr;
  qApp->removeEventFilter(outsideClickWatch_);
  if (IsWindow(parentHwnd)) parent->EnableWindow(TRUE);
}

// The right and bottom edges count as outside: for x from 100 to 300, 299 is inside and 300 is
// not.
bool CPopupList::IsOutside(const POINT& screenPoint) const {
  CRect rect;
  GetWindowRect(&rect);
  return !rect.PtInRect(screenPoint);
}

int CPopupList::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // Created empty; OnSize gives it its place. Returning -1 makes CreateEx fail, and TrackList then
  // returns -1.
  if (!list_.Create(QStringLiteral(u"팝업 리스트"), CRect(0, 0, 0, 0), this, kListId, RGB(255, 255, 255),
                    QStringLiteral("scrollbar_alpha.png"), TRUE, FALSE, FALSE, FALSE, fontSize_)) {
    return -1;
  }
  list_.OnInitialUpdate();
  list_.SetRowHeight(rowHeight_);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    list_.AddThreeColumnRow(QString::number(i), items_[i], QStringLiteral("Y"));
  }
  list_.RequestRedraw(FALSE);
  backBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, kFrameColour);
  list_.SetFocus();
  return 0;
}

void CPopupList::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Leaves one pixel on each side for the frame colour: a client area of 200 by 103 gives a list
  // of 198 by 101.
  if (list_.m_hWnd != 0) list_.MoveWindow(1, 1, cx - 2, cy - 2);
}

// The CPaintDC validates the window; without it WM_PAINT would keep coming. The frame is painted
// by OnEraseBkgnd.
void CPopupList::OnPaint() { CPaintDC dc(this); }

BOOL CPopupList::OnEraseBkgnd(CDC* dc) {
  if (dc == nullptr) return TRUE;
  CRect client;
  GetClientRect(&client);
  dc->FillRect(&client, backBrush_ != nullptr ? backBrush_ : GETSINGLE(CGdiMgr).GetBrush(1, kFrameColour));
  return TRUE;
}

void CPopupList::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CWnd::OnActivate(state, other, minimized);
  if (LOWORD(state) == WA_INACTIVE && owner_ != nullptr && owner_->m_hWnd != 0) {
    owner_->SendMessage(UM_POPUP_LIST_DEACTIVATED, reinterpret_cast<WPARAM>(this), 0);
  }
}

// The parent is enabled before the pop-up hides, since Windows cannot activate a disabled window
// and could bring another one forward.
void CPopupList::OnClose() {
  if (loop_ != nullptr) loop_->exit(1);
  CWnd* parent = GetParent();
  if (parent != nullptr) {
    parent->ShowWindow(SW_SHOW);
    parent->EnableWindow(TRUE);
  }
  // The window goes once the modal loop has returned to TrackList.
  ShowWindow(SW_HIDE);
}

LRESULT CPopupList::OnListSelect(WPARAM wParam, LPARAM) {
  // Stored before the close is posted, and posted so that the list finishes its own handling
  // first.
  result_ = static_cast<int>(wParam);
  PostMessage(WM_CLOSE);
  return 0;
}

// The cursor position decides: with the cursor inside, the message goes on to the normal handling;
// outside, it is consumed.
BOOL CPopupList::PreTranslateMessage(MSG* msg) {
  if (msg->message == kImeSystemMessage) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    if (IsOutside(cursor)) {
      PostMessage(WM_CLOSE);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(msg);
}
