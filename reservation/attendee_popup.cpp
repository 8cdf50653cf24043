/*
 * Shows a row's attendees as name chips in a small pop-up window with a close button.
 * AttendeePopups::OpenFor creates the frame, places it, fills it and only then shows it, since
 * SetNames also measures the chips and sets the final size. The list keeps row numbers and window
 * handles, not pointers, so a handle is checked before use. When a pop-up is destroyed it posts
 * UM_CHILD_CLOSED with its handle to the owner, and Forget turns such a handle back into its row.
 */
#include "reservation/attendee_popup.h"

#include <algorithm>

#include "common/main_window_messages.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "platform/window/window_api.h"

// ---- the view ----

BEGIN_MESSAGE_MAP(CUserNameListView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(CUserNameListView::kCloseId, &CUserNameListView::OnCloseButton)
END_MESSAGE_MAP()

int CUserNameListView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  names_.SetMenuAllowed(FALSE);
  if (!names_.Create(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), RecipientEntries{}, 1)) return -1;
  names_.ShowWindow(SW_SHOW);
  close_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCloseId);
  close_.SetSkin(GetSkinImagePath("pop_btn_close.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  return 0;
}

void CUserNameListView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // At 200 by 40 the names get 157 by 28 at (18, 6), which leaves the right side to the button.
  // The lower bound of 0 matters for the empty size a view is created with: 0 - 43 would be
  // negative.
  if (names_.GetSafeHwnd() != 0) names_.MoveWindow(18, 6, std::max(cx - 43, 0), std::max(cy - 12, 0));
  if (close_.GetSafeHwnd() != 0) {
    const int w = close_.GetImageWidth();
    close_.MoveWindow(cx - w - 5, 5, w, close_.GetImageHeight());
  }
}

void CUserNameListView::OnCloseButton() {
  // Posted, not sent, so the button's handler has returned before the frame and the button in it
  // go.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
}

void CUserNameListView::AddName(const CString& id, const CString& name) { names_.AddEntry(id, name, 1); }

// ---- the frame ----

BEGIN_MESSAGE_MAP(CUserNameListWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

// A top-level window of its own: the owner is only told of its end.
BOOL CUserNameListWindow::CreateFrame(const RECT* rect, BOOL resizable, BOOL movable, int topmostKind, CWnd* owner) {
  owner_ = owner != nullptr ? owner->GetSafeHwnd() : 0;
  return CUSkinFrameWnd::CreateFrame(rect, resizable, movable, topmostKind, nullptr);
}

int CUserNameListWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  SetMinTrackSize(50, 30);
  if (!view_.CreateView(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), 0, FALSE)) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CUserNameListWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0) view_.MoveWindow(1, 1, std::max(cx - 2, 0), std::max(cy - 2, 0));
}

void CUserNameListWindow::OnDestroy() {
  // Taken before the base class handles the destruction, so the message below carries the handle
  // whatever happens to m_hWnd there.
  const HWND self = m_hWnd;
  CUSkinFrameWnd::OnDestroy();
  if (owner_ != 0 && ::IsWindow(owner_)) ::PostMessage(owner_, UM_CHILD_CLOSED, static_cast<WPARAM>(self), 0);
}

void CUserNameListWindow::SetNames(const CString& text) {
  CStringArray items;
  SplitString(text, items, QStringLiteral(","));
  for (const CString& item : items) AddName(item);
  FitToNames();
}

void CUserNameListWindow::AddName(const CString& item) {
  // "u17\Room A" gives the id "u17" and the name "Room A"; later backslashes stay in the name.
  // With no backslash, or with one at the very start, the whole item becomes the name and the id
  // stays empty.
  const int slash = static_cast<int>(item.indexOf(QLatin1Char('\\')));
  if (slash > 0) view_.AddName(item.left(slash), item.mid(slash + 1));
  else view_.AddName(CString(), item);
}

// The chips are measured in a box with room for them: the pop-up takes its widest
// size first (still hidden), then its own.
void CUserNameListWindow::FitToNames() {
  CRect window;
  GetWindowRect(&window);
  MoveWindow(window.left, window.top, kMaxWidth, kTwoLines);
  view_.Names().Relayout();
  const int content = view_.Names().GetContentWidth() + kWidthAdd;
  const int width = std::min(content, kMaxWidth);
  // Content that just fits still takes one line; anything wider gets the full width and two lines.
  const int height = content <= kMaxWidth ? kOneLine : kTwoLines;
  int left = window.left;
  if (owner_ != 0 && ::IsWindow(owner_)) {
    CRect owner;
    ::GetWindowRect(owner_, &owner);
    // Only the right edge is pulled in. With an inset of 10, an owner ending at 500 and a width of
    // 200, a left of 400 becomes 290.
    if (left + width > owner.right - kOwnerInset) left = owner.right - kOwnerInset - width;
  }
  MoveWindowSnapped(left, window.top, width, height);
}

void CUserNameListWindow::MoveBy(int dx, int dy) {
  CRect window;
  GetWindowRect(&window);
  window.OffsetRect(dx, dy);
  MoveWindowSnapped(window.left, window.top, window.Width(), window.Height());
}

// ---- what an owner keeps ----

bool AttendeePopups::OpenFor(int row, const CString& attendees, const CRect& screenRect, CWnd* owner) {
  if (attendees.isEmpty() || IsOpen(row)) return false;
  auto* popup = new CUserNameListWindow();
  const CRect empty(0, 0, 0, 0);
  if (!popup->CreateFrame(&empty, FALSE, FALSE, FRAME_NORMAL, owner)) {
    delete popup;
    return false;
  }
  // The position must be set before the names, because FitToNames keeps the window's current top
  // and starts from its current left.
  popup->MoveWindowSnappedRect(&screenRect);
  popup->SetNames(attendees);
  popup->ShowWindow(SW_SHOW);
  popup->KeepInWorkArea();
  popup->BringToForeground();
  open_.push_back({row, popup->m_hWnd});
  return true;
}

bool AttendeePopups::IsOpen(int row) const {
  return std::any_of(open_.begin(), open_.end(), [row](const Open& open) { return open.row == row; });
}

bool AttendeePopups::CloseRow(int row) {
  for (auto it = open_.begin(); it != open_.end(); ++it) {
    if (it->row != row) continue;
    const HWND window = it->window;
    // Erased before WM_CLOSE is sent: closing runs other handlers, which may change open_ and
    // leave the iterator invalid. A later Forget for this window finds nothing and returns -1.
    open_.erase(it);
    if (::IsWindow(window)) ::SendMessage(window, WM_CLOSE, 0, 0);
    return true;
  }
  return false;
}

bool AttendeePopups::CloseAll() {
  // The entries move to a local list first, so handlers that run during the closing cannot disturb
  // the loop. The newest pop-up closes first.
  const std::vector<Open> closing = std::move(open_);
  open_.clear();
  for (auto it = closing.rbegin(); it != closing.rend(); ++it) {
    if (::IsWindow(it->window)) ::SendMessage(it->window, WM_CLOSE, 0, 0);
  }
  return !closing.empty();
}

void AttendeePopups::MoveBy(int dx, int dy) {
  for (const Open& open : open_) {
    if (auto* popup = dynamic_cast<CUserNameListWindow*>(CWnd::FromHandlePermanent(open.window))) popup->MoveBy(dx, dy);
  }
}

int AttendeePopups::Forget(HWND window) {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (it->window != window) continue;
    const int row = it->row;
    // erase needs a forward iterator, and a reverse iterator's base() points one element further
    // on; stepping once before base() lands on the entry just matched.
    open_.erase(std::next(it).base());
    return row;
  }
  return -1;
}
