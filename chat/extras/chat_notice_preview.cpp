/*
 * Draws a room's notice as a one-line strip and keeps its open, hidden or folded state. SetNotice
 * replaces the text, SetState sets the state, writes it to the store and shows or hides the
 * window, and SetMode does the same through SetState and then tells the parent view. The messages
 * to the view are posted, so the view handles them after the current call has returned. A click
 * takes the same path as a fold asked for by SetMode. The line shows while there is a notice id
 * and the state is open.
 */
#include "chat/extras/chat_notice_preview.h"

#include "common/site_values.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

BEGIN_MESSAGE_MAP(CChatNoticePreView, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {
constexpr COLORREF kBannerBack = RGB(0xFF, 0xFB, 0xE6);
constexpr COLORREF kBannerLine = RGB(0xE5, 0xDC, 0xB5);
constexpr COLORREF kBannerText = RGB(0x33, 0x33, 0x33);
}  // namespace

CChatNoticePreView::CChatNoticePreView() = default;
// The window is destroyed here, while the members its handlers read still exist.
CChatNoticePreView::~CChatNoticePreView() { DestroyWindow(); }

BOOL CChatNoticePreView::CreateBanner(CWnd* view, UINT id) {
  // Created without WS_VISIBLE and with an empty rectangle, so nothing shows until the view has
  // placed it and ApplyVisibility shows it.
  return Create(QStringLiteral("ChatNoticePreView"), QStringLiteral("ChatNoticePreView"), WS_CHILD, CRect(0, 0, 0, 0),
                view, id);
}

void CChatNoticePreView::SetNotice(const CString& noticeId, const CString& roomId, const CString& content,
                                   const CString& registrantId, const CString& registrantName) {
  // State and visibility stay as they were; a later SetState applies them to the new notice.
  noticeId_ = noticeId;
  roomId_ = roomId;
  content_ = content;
  registrantId_ = registrantId;
  registrantName_ = registrantName;
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CChatNoticePreView::SetState(int state) {
  // Values other than 2 and 3 count as open: 3 stays 3, while 1 or 7 becomes 0.
  state_ = state == kHidden || state == kFolded ? state : kOpen;
  StoreState();
  ApplyVisibility();
}

void CChatNoticePreView::SetMode(int mode) {
  CWnd* view = GetParent();
  switch (mode) {
    case kModeHide:
      SetState(kHidden);
      if (view != nullptr) view->PostMessage(UM_NOTICE_FOLD_BUTTON, 0, 0);
      break;
    case kModeFold:
      SetState(kFolded);
      if (view != nullptr) view->PostMessage(UM_NOTICE_FOLD_BUTTON, 1, 0);
      break;
    case kModeOpenAgain:
      SetState(kOpen);
      if (view != nullptr) view->PostMessage(UM_NOTICE_FOLD_BUTTON, 0, 0);
      break;
    default:
      // An unknown mode changes nothing, so the relayout below is not asked for either.
      return;
  }
  if (view != nullptr) view->PostMessage(UM_NOTICE_RELAYOUT, 0, 0);
}

void CChatNoticePreView::StoreState() {
  // The row is found by room and notice id. Without a notice there is none to write, and the state
  // is kept in memory alone.
  if (noticeId_.isEmpty()) return;
  CDBEmulator::GetInstance().UpdateChatNotice(roomId_, noticeId_, QStringLiteral("nState"), QString::number(state_));
}

void CChatNoticePreView::ApplyVisibility() {
  if (m_hWnd == 0) return;
  ShowWindow(IsLineShown() ? SW_SHOW : SW_HIDE);
  Invalidate(FALSE);
}

void CChatNoticePreView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Painting goes to a memory DC and reaches the window in CopyToTarget. OnEraseBkgnd erases
  // nothing, so the fill below has to cover the whole client area.
  CUMemDC memory(&dc, &client);
  memory.FillSolidRect(&client, kBannerBack);
  memory.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, kBannerLine);
  CUFont* font = CGdiMgr::GetInstance().GetFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0,
                                                qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  CFont* previous = font != nullptr ? memory.SelectObject(font) : nullptr;
  memory.SetBkMode(TRANSPARENT);
  memory.SetTextColor(kBannerText);
  CRect text(client.left + 10, client.top, client.right - 10, client.bottom - 1);
  CString line = QStringLiteral(u"공지 ") + content_;
  // The text is drawn as a single line, so breaks become spaces: "a\r\nb" is drawn with two spaces
  // between the letters.
  line.replace(QLatin1Char('\r'), QLatin1Char(' '));
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  memory.DrawText(line, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  // The earlier font is selected back before the memory DC goes, so the shared font is not left
  // selected in it.
  if (previous != nullptr) memory.SelectObject(previous);
  memory.CopyToTarget();
}

// A click folds the banner into the view's fold button.
void CChatNoticePreView::OnLButtonUp(UINT, CPoint) { SetMode(kModeFold); }
