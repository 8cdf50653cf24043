/*
 * Shows a room's members in a popup docked beside the chat frame, sliding between an open panel
 * and a small tab. CreateList loads the pictures and creates the window, and OnCreate starts the
 * first slide; two timers then drive StepOpen and StepClosed, which resize the strip through
 * PlaceAtWidth until it is fully open or becomes the tab. The width, the docked side and the
 * closed flag are shared by placement, painting, the window's shape and the inner list's layout,
 * so they have to be settled before those run. Broadcast user changes arrive as messages and are
 * handed to the inner list or just released.
 */
#include "chat/window/talk_member_list.h"

#include <algorithm>

#include "chat/window/talk_window.h"
#include "common/broadcaster.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/window_placements.h"
#include "net/directory_messages.h"
#include "platform/drag_drop.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/org_records.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_frame_wnd.h"
#include "platform/draw/image.h"

namespace {

constexpr COLORREF kListBackColour = 0xF9F9F9;
// The bit of mobileDisplayOptions that lets a mobile presence change repaint the list; without it
// OnMobileMark only frees the change.
constexpr int kMobileMarkOption = 0x4;

void DrawPicture(CDC* dc, const QImage& picture, const CRect& target) {
  if (!picture.isNull()) dc->DrawQImage(target, picture, picture.rect());
}

}  // namespace

// Works on rectangles alone and does not look at the screen; the callers correct for that. For a
// frame from 500 to 900 across with its top at 100, a width of 200 opens at 300-500 on the left or
// 900-1100 on the right. A closed tab of 20 by 60 under a header of 40 sits on the right at
// 900-920, from 140 down to 200.
CRect DockedPanelRect(const CRect& frame, bool open, bool leftDock, int openWidth, int headerHeight,
                      const CSize& tab) {
  if (open) {
    const int left = leftDock ? frame.left - openWidth : frame.right;
    return CRect(left, frame.top, left + openWidth, frame.bottom);
  }
  const int left = leftDock ? frame.left - tab.cx : frame.right;
  const int top = frame.top + headerHeight;
  return CRect(left, top, left + tab.cx, top + tab.cy);
}

// Builds the region row by row from runs of pixels that differ from the key colour, each run one
// rectangle a pixel high. In a row of key, key, A, B, key the run starts at 2 and ends before 4,
// giving a rectangle 2 wide at offset.x() + 2. The conversion to RGB32 makes each pixel a QRgb
// that can be read straight from the scan line, and the masks leave the alpha byte out of the
// comparison.
QRegion UnkeyedRegion(const QImage& picture, const QPoint& offset) {
  QRegion region;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  const QRgb key = qRgb(0xFA, 0x00, 0xFA);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    int x = 0;
    while (x < rgb.width()) {
      while (x < rgb.width() && (line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) ++x;
      const int start = x;
      while (x < rgb.width() && (line[x] & 0xFFFFFF) != (key & 0xFFFFFF)) ++x;
      if (x > start) region += QRect(start + offset.x(), y + offset.y(), x - start, 1);
    }
  }
  return region;
}

BEGIN_MESSAGE_MAP(CUTalkMemberList, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_DROPFILES, &CUTalkMemberList::OnDropFilesMessage)
  ON_MESSAGE(UM_OWNER_MOVED, &CUTalkMemberList::OnOwnerMoved)
  ON_MESSAGE(UM_SET_OPACITY, &CUTalkMemberList::OnSetOpacity)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUTalkMemberList::OnPresence)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CUTalkMemberList::OnMobileMark)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CUTalkMemberList::OnNickname)
  ON_MESSAGE(UM_CHANGE_USER, &CUTalkMemberList::OnUserChanged)
  ON_MESSAGE(UM_USER_PUBLIC, &CUTalkMemberList::OnUserPublic)
END_MESSAGE_MAP()

CUTalkMemberList::CUTalkMemberList() = default;

// The window is destroyed while this class is still whole, so OnDestroy can still leave the
// broadcaster and stop the timers.
CUTalkMemberList::~CUTalkMemberList() {
  if (m_hWnd != 0) DestroyWindow();
}

// ---- creation ---------------------------------------------------------------------------------

BOOL CUTalkMemberList::CreateList(CWnd* frame) {
  if (frame == nullptr || frame->GetSafeHwnd() == 0) return FALSE;
  frame_ = frame;
  siteDocksLeft_ = qv::SiteValues().Get().memberLists.dockLeft != 0;
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  // The pictures and the sizes taken from them must be ready before CreateEx, because OnCreate
  // runs inside that call and already starts a slide that uses them.
  top_ = qv::ReadImageFile(GetSkinImagePath("chatuser_bg_top.png"));
  middle_ = qv::ReadImageFile(GetSkinImagePath("chatuser_bg_middle.png"));
  bottom_ = qv::ReadImageFile(GetSkinImagePath("chatuser_bg_bottom.png"));
  tab_ = qv::ReadImageFile(GetSkinImagePath("chatuser_small.png"));
  openWidth_ = top_.width();
  // Starting at full width gives the closing slide of OnCreate something to run down from; Open
  // sets the width back to 0 itself.
  slideWidth_ = openWidth_;
  headerHeight_ = top_.height();
  tabSize_ = CSize(tab_.width(), tab_.height());
  const CRect placed = OpenPlace();
  // A tool window that takes no activation: the frame stays the active window.
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, cls, QStringLiteral("Quorvex7 Talk user list"),
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, placed, frame, 0);
}

int CUTalkMemberList::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // Paired with UnregisterWindow in OnDestroy, so the broadcaster does not keep a window that is
  // gone.
  GETSINGLE(CBroadCaster).RegisterWindow(this);
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(kMemberPanelColourKey, 255, LWA_COLORKEY);
  joiners_.CreateList(CRect(), this, kJoinerListId, kListBackColour, "scrollbar_alpha_userlist.png", FALSE);
  joiners_.SetRoom(conference_, roomId_);
  joiners_.OnInitialUpdate();
  if (ReadIniCached("TALK", "OPEN_TALK_MEMBER_LIST", "Client.ini", "N") == QLatin1String("Y"))
    Open();
  else
    StartClosing();
  DragAcceptFiles(this, TRUE);
  return 0;
}

void CUTalkMemberList::OnDestroy() {
  GETSINGLE(CBroadCaster).UnregisterWindow(this);
  KillTimer(kMemberPanelOpenTimer);
  KillTimer(kMemberPanelCloseTimer);
  CWnd::OnDestroy();
  top_ = middle_ = bottom_ = tab_ = QImage();
}

CRect CUTalkMemberList::FrameRect() const {
  CRect owner;
  if (frame_ != nullptr && frame_->GetSafeHwnd() != 0) frame_->GetWindowRect(&owner);
  return owner;
}

// The open panel on the site's side of the frame, or on its other side when a frame
// near the screen's edge would leave it off the screen; the side it takes is the
// side the panel slides on, draws on and closes to.
CRect CUTalkMemberList::OpenPlace() {
  const CRect owner = FrameRect();
  const CRect placed =
      BesideFrameOnScreen(DockedPanelRect(owner, true, siteDocksLeft_, openWidth_, headerHeight_, tabSize_), owner);
  // The side is read back from where the panel landed, by comparing centres, since
  // BesideFrameOnScreen may have moved it across the frame.
  const bool left = placed.CenterPoint().x < owner.CenterPoint().x;
  if (left != leftDock_) {
    leftDock_ = left;
    // An open panel has to be cut and drawn anew when it changes sides, as its pictures are
    // anchored to the other edge. A closed tab looks the same on both sides.
    if (m_hWnd != 0 && !closed_) {
      UpdateShape();
      Invalidate();
    }
  }
  return placed;
}

CRect CUTalkMemberList::TabPlace() {
  // Called for its effect on leftDock_, not for the rectangle: the tab has to sit on the side the
  // open panel would take.
  OpenPlace();
  return KeptOnScreen(DockedPanelRect(FrameRect(), false, leftDock_, openWidth_, headerHeight_, tabSize_));
}

// ---- the list's operations ----------------------------------------------------------------------

void CUTalkMemberList::AddJoiner(const CString& id, const CString& name, const CString& second, BOOL sort) {
  joiners_.AddJoiner(id, name, second);
  // Passing FALSE lets a caller add many members and sort once at the end with SortJoiners.
  if (sort) SortJoiners();
}

void CUTalkMemberList::SortJoiners() {
  // A negative sortColumn_ leaves the rows in the order they were added.
  if (sortColumn_ >= 0) joiners_.Sort(sortColumn_, FALSE);
}

void CUTalkMemberList::RemoveJoiner(const CString& id) { joiners_.RemoveJoiner(id); }
void CUTalkMemberList::ClearJoiners() { joiners_.ClearJoiners(); }

// ---- opening, closing, following -----------------------------------------------------------------

void CUTalkMemberList::Open() {
  // Cleared before anything is placed, because PlaceAtWidth, UpdateShape and painting would
  // otherwise treat the window as the tab.
  closed_ = FALSE;
  KillTimer(kMemberPanelCloseTimer);
  Invalidate();
  joiners_.ShowWindow(SW_SHOW);
  PlaceAtWidth(0);
  slide_ = 1;
  SetTimer(kMemberPanelOpenTimer, kMemberPanelStepMs);
}

// The current width is kept, so closing during an opening slide turns back from where the strip
// stands. closed_ stays false until BecomeTab, and the strip is drawn as a panel all the way.
void CUTalkMemberList::StartClosing() {
  KillTimer(kMemberPanelOpenTimer);
  slide_ = -1;
  SetTimer(kMemberPanelCloseTimer, kMemberPanelStepMs);
}

// The strip at a width, against the frame's docked edge. A window cannot be narrower
// than a pixel here, so a strip of width 0 is hidden instead.
void CUTalkMemberList::PlaceAtWidth(int width) {
  slideWidth_ = std::max(0, width);
  // OpenPlace comes before the use of leftDock_, which it may change. On the left the strip's
  // right edge stays against the frame and its left edge moves; on the right it is the other way
  // round.
  const CRect open = OpenPlace();
  const int left = leftDock_ ? open.right - slideWidth_ : open.left;
  if (slideWidth_ == 0) {
    SetWindowPos(frame_, left, open.top, 1, open.Height(), SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    ShowWindow(SW_HIDE);
    return;
  }
  // Below the frame in the stacking order, never activated.
  SetWindowPos(frame_, left, open.top, slideWidth_, open.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
  // The region depends on the client width, so it is rebuilt after the window has its new size.
  UpdateShape();
}

void CUTalkMemberList::OnTimer(UINT_PTR id) {
  if (id == kMemberPanelOpenTimer) {
    StepOpen();
    return;
  }
  if (id == kMemberPanelCloseTimer) {
    StepClosed();
    return;
  }
  CWnd::OnTimer(id);
}

void CUTalkMemberList::StepOpen() {
  // A step may overshoot, and the next tick then sets the exact width. If the panel were 200 wide
  // and the step 30, the widths would run 180, 210 and then 200, where the timer stops.
  if (slideWidth_ >= openWidth_) {
    PlaceAtWidth(openWidth_);
    KillTimer(kMemberPanelOpenTimer);
    slide_ = 0;
    if (!IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
    return;
  }
  PlaceAtWidth(slideWidth_ + kMemberPanelStep);
}

void CUTalkMemberList::StepClosed() {
  // PlaceAtWidth clamps at 0 and hides the strip there, so the last step may be larger than the
  // width left. The tick after that finds 0 and brings up the tab.
  if (slideWidth_ >= 1) {
    PlaceAtWidth(slideWidth_ - kMemberPanelStep);
    return;
  }
  KillTimer(kMemberPanelCloseTimer);
  slide_ = 0;
  joiners_.ShowWindow(SW_HIDE);
  BecomeTab();
}

void CUTalkMemberList::BecomeTab() {
  const CRect placed = TabPlace();
  SetWindowPos(frame_, placed.left, placed.top, placed.Width(), placed.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
  // Set only after the move: a resize during SetWindowPos still cuts the panel's shape, and the
  // UpdateShape that follows replaces it with the tab's.
  closed_ = TRUE;
  UpdateShape();
  Invalidate();
  if (!IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
}

LRESULT CUTalkMemberList::OnOwnerMoved(WPARAM, LPARAM) {
  if (frame_ == nullptr || frame_->GetSafeHwnd() == 0) return 0;
  if (slide_ != 0) return 0;  // the slide's next step follows the frame
  const CRect placed = closed_ ? TabPlace() : OpenPlace();
  MoveWindow(&placed);
  return 0;
}

// ---- painting and the shape ---------------------------------------------------------------------------

BOOL CUTalkMemberList::OnEraseBkgnd(CDC*) { return TRUE; }

void CUTalkMemberList::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC memory(&dc, &client);
  PaintPanel(&memory, client);
  memory.CopyToTarget();
}

void CUTalkMemberList::PaintPanel(CDC* dc, const CRect& client) {
  if (closed_) {
    DrawPicture(dc, tab_, CRect(0, 0, tab_.width(), tab_.height()));
    return;
  }
  // On the right the pictures hang from the client's right edge, so x0 is negative during a slide:
  // at 80 of 200 pixels it is -120 and the panel's outer part shows. On the left they start at 0,
  // which also shows the outer part. The middle is drawn first because the top and bottom go over
  // it.
  const int x0 = leftDock_ ? 0 : client.Width() - openWidth_;
  if (!middle_.isNull()) dc->DrawQImage(CRect(x0, 0, client.Width(), client.Height() + 1000), middle_, middle_.rect());
  DrawPicture(dc, top_, CRect(x0, 0, x0 + top_.width(), top_.height()));
  DrawPicture(dc, bottom_, CRect(x0, client.Height() - bottom_.height(), x0 + bottom_.width(), client.Height()));
}

// The colour key of the pictures becomes the window's shape.
void CUTalkMemberList::UpdateShape() {
  CRect client;
  GetClientRect(&client);
  if (closed_) {
    shape_ = UnkeyedRegion(tab_, QPoint(0, 0));
  } else {
    const int x0 = leftDock_ ? 0 : client.Width() - openWidth_;
    const int middleTop = top_.height();
    const int middleBottom = client.Height() - bottom_.height();
    shape_ = UnkeyedRegion(top_, QPoint(x0, 0));
    // The middle counts as solid, without a search for key pixels. With a client 600 high, a top
    // of 60 and a bottom of 40, it covers 500 rows from 60. A window too short for both ends gets
    // no middle.
    if (middleBottom > middleTop) shape_ += QRegion(x0, middleTop, std::max(0, client.Width() - x0), middleBottom - middleTop);
    shape_ += UnkeyedRegion(bottom_, QPoint(x0, middleBottom));
  }
  SetWindowRgn(shape_, TRUE);
}

void CUTalkMemberList::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // Sizes can arrive before OnCreate has made the inner list.
  if (joiners_.GetSafeHwnd() == 0) return;
  // On the right the list keeps its full width and moves with the pictures: 80 of 200 pixels open
  // puts it at -115 with a width of 190. On the left it stays at 5 and is narrowed to 70.
  const int x = leftDock_ ? 5 : cx - openWidth_ + 5;
  const int width = leftDock_ ? cx - 10 : openWidth_ - 10;
  joiners_.MoveWindow(x, headerHeight_, std::max(0, width), std::max(0, cy - 10 - headerHeight_));
  if (!closed_) UpdateShape();
}

LRESULT CUTalkMemberList::OnSetOpacity(WPARAM percent, LPARAM) {
  // The fraction is cut off, so 50 percent gives 127; results above 255 are clamped. The colour
  // key is passed again so that it stays in force beside the alpha.
  const int alpha = static_cast<int>(static_cast<double>(percent) / 100.0 * 255.0);
  SetLayeredWindowAttributes(kMemberPanelColourKey, static_cast<BYTE>(std::clamp(alpha, 0, 255)),
                             LWA_ALPHA | LWA_COLORKEY);
  return 0;
}

// ---- focus, drops, mouse ---------------------------------------------------------------------------

void CUTalkMemberList::OnSetFocus(CWnd* previous) {
  // The first focus goes back to the window that had it, so showing the panel does not take the
  // typing away. Later focus changes are left alone.
  if (firstFocus_ && previous != nullptr && previous != this && previous->GetSafeHwnd() != 0) previous->SetFocus();
  firstFocus_ = FALSE;
}

LRESULT CUTalkMemberList::OnDropFilesMessage(WPARAM drop, LPARAM) {
  auto* handle = reinterpret_cast<HDROP>(drop);
  CStringArray paths;
  const UINT count = DragQueryFile(handle, 0xFFFFFFFF, nullptr);
  // The paths are copied out before DragFinish releases the handle. The array lives only for this
  // call, and DropFilesOnTranscript gets its address.
  for (UINT i = 0; i < count; ++i) paths << DragQueryFile(handle, i);
  DragFinish(handle);
  if (auto* frame = dynamic_cast<CTalkWindow*>(frame_)) frame->DropFilesOnTranscript(&paths);
  return 0;
}

BOOL CUTalkMemberList::PreTranslateMessage(MSG* msg) {
  const bool ownWindow = msg->hwnd == m_hWnd;
  // Returning here keeps the release that opens the tab from also counting as the click that
  // closes the panel.
  if (msg->message == WM_LBUTTONUP && closed_) {
    Open();
    return CWnd::PreTranslateMessage(msg);
  }
  if (!closed_ && ownWindow && (msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP)) {
    CRect client;
    GetClientRect(&client);
    const bool inside = client.PtInRect(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam))) != FALSE;
    if (msg->message == WM_LBUTTONDOWN && inside) pressed_ = TRUE;
    // Closing takes a press and a release both on the panel's own window; a press begun elsewhere
    // leaves pressed_ false. Clicks on the inner list carry another handle and do not close it.
    if (msg->message == WM_LBUTTONUP && inside && pressed_) StartClosing();
  }
  if (msg->message == WM_LBUTTONUP && !closed_) pressed_ = FALSE;
  // Swallows Alt+F4, so the panel cannot be closed apart from its frame that way.
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F(4)) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

// ---- the observer hub ---------------------------------------------------------------------------

bool CUTalkMemberList::ListsUser(const CString& id) const {
  for (int row = 0; row < joiners_.GetRowCount(); ++row)
    if (joiners_.GetItemText(row, 0) == id) return true;
  return false;
}

// Both texts are freed here whether or not the list hears of the change; the list
// only repaints.
void CUTalkMemberList::PassToList(UINT message, WPARAM change) {
  const CString user = qv::TakePostedValue<UserChange>(change).id;
  if (ListsUser(user) && joiners_.GetSafeHwnd() != 0) joiners_.PostMessage(message, 0, 0);
}

LRESULT CUTalkMemberList::OnPresence(WPARAM change, LPARAM) {
  PassToList(UM_PRESENCE_CHANGED, change);
  return 0;
}

LRESULT CUTalkMemberList::OnMobileMark(WPARAM change, LPARAM) {
  if ((qv::SiteValues().Get().memberLists.mobileDisplayOptions & kMobileMarkOption) != 0) {
    PassToList(UM_MOBILE_PRESENCE, change);
  } else {
    qv::TakePosted<UserChange>(change);
  }
  return 0;
}

LRESULT CUTalkMemberList::OnNickname(WPARAM change, LPARAM) {
  // Nothing is shown for this change, but the posted record is owned by the receiver and has to be
  // taken to be freed.
  qv::TakePosted<UserChange>(change);
  return 0;
}

LRESULT CUTalkMemberList::OnUserChanged(WPARAM user, LPARAM) {
  // Unlike the other changes, this record is only read through the pointer and not taken, so it
  // must not be freed here.
  if (const auto* record = reinterpret_cast<const User*>(user)) joiners_.UpdateJoinerName(*record);
  return 0;
}

LRESULT CUTalkMemberList::OnUserPublic(WPARAM change, LPARAM) {
  qv::TakePosted<UserChange>(change);
  return 0;
}
