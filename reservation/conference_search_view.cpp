/*
 * Builds the one-line search command, hands it to the requester and fills the result list from the
 * batch that comes back as a posted message. RequestSearch empties the list and sets running_
 * before the request starts; OnRowsReady takes the batch, drops it unless it answers the latest
 * request, and only then clears running_ and adds the rows. StartSearch wraps that path with focus
 * and a redraw. The column titles are painted by the page itself at fixed positions above the
 * list, so the offsets in OnSize and DrawContent have to be changed together.
 */
#include "reservation/conference_search_view.h"

#include <algorithm>

#include "common/session_state.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "ui/skin/gdi_mgr.h"

BEGIN_MESSAGE_MAP(CConferenceSearchView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(UM_RESERVE_ROWS_READY, &CConferenceSearchView::OnRowsReady)
END_MESSAGE_MAP()

CConferenceSearchView::CConferenceSearchView() = default;
CConferenceSearchView::~CConferenceSearchView() = default;

// Works on a copy of the text, so the list keeps what the user typed. For user "u1" and the text
// "a<TAB>b" the result is "ConferenceSearch<TAB>u1<TAB>a b", three fields.
CString CConferenceSearchView::SearchCommand(const CString& userId, const CString& text) {
  CString safe = text;
  for (QChar& c : safe) {
    if (c == QLatin1Char('\t') || c == QLatin1Char('\f') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
      c = QLatin1Char(' ');
  }
  return "ConferenceSearch\t" + userId + "\t" + safe;
}

int CConferenceSearchView::OnCreate(LPCREATESTRUCT cs) {
  // A result of -1 makes the window creation fail, here and when the list cannot be created below.
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  headerFont_ = GETSINGLE(CGdiMgr).GetFont(20, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
  if (!list_.CreateList(CRect(0, 0, 0, 0), this, kListId, RGB(255, 255, 255), QStringLiteral("scrollbar_alpha.png"),
                        TRUE))
    return -1;
  list_.OnInitialUpdate();
  list_.ShowWindow(SW_SHOW);
  return 0;
}

void CConferenceSearchView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // A size message can come before the list has a window, hence the handle test. A page of 800 by
  // 600 gives a list at 30, 59 of 770 by 502, which starts right under the rule at 58 and leaves
  // 39 pixels below; the max calls keep a tiny page from giving negative sizes.
  if (list_.GetSafeHwnd() != 0) list_.MoveWindow(30, 59, std::max(cx - 30, 0), std::max(cy - 98, 0));
}

void CConferenceSearchView::OnShowWindow(BOOL show, UINT status) {
  CUSkinView::OnShowWindow(show, status);
  if (!show) list_.CloseAllPopups();
}

void CConferenceSearchView::StartSearch() {
  RequestSearch();
  if (list_.IsWindowVisible()) list_.SetFocus();
  list_.RequestRedraw(FALSE);
}

void CConferenceSearchView::RequestSearch() {
  list_.ClearAllItems(FALSE);
  list_.ScrollToTop();
  running_ = true;
  requester_.Start(m_hWnd, SearchCommand(GetMyUserId(), list_.SearchText()), kFieldCount);
}

LRESULT CConferenceSearchView::OnRowsReady(WPARAM wParam, LPARAM) {
  std::unique_ptr<ReserveRowBatch> batch = qv::TakePosted<ReserveRowBatch>(wParam);
  // A stale batch leaves before running_ is cleared, so the page still counts as searching until
  // the newest answer arrives.
  if (!requester_.IsLatest(*batch)) return 0;
  running_ = false;
  for (const ReserveReplyRow& row : batch->rows)
    list_.AddResult(row.lineIndex - 1, QString::number(row.lineIndex), row.fields);
  list_.RequestRedraw(FALSE);
  Invalidate(TRUE);
  return 0;
}

void CConferenceSearchView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  CFont* previous = dc->SelectObject(headerFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(51, 51, 51));
  struct Column {
    const char16_t* text;
    int left, right;
    UINT align;
  };
  static const Column kColumns[] = {{u"NO", 30, 78, DT_CENTER},          {u"일자", 88, 177, DT_CENTER},
                                    {u"시간", 177, 292, DT_CENTER},        {u"장소 / 회의실명", 310, 458, DT_LEFT},
                                    {u"회의유형 및 주제", 474, 665, DT_LEFT}, {u"참석자", 680, 785, DT_LEFT}};
  for (const Column& column : kColumns) {
    CRect band(column.left, 28, column.right, 48);
    dc->DrawText(QString::fromUtf16(column.text), &band, column.align | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The earlier font goes back before the DC returns to the caller, as does the earlier pen below.
  dc->SelectObject(previous);
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, RGB(85, 85, 85)));
  dc->MoveTo(30, 58);
  dc->LineTo(client.right - 31, 58);
  dc->SelectObject(previousPen);
}
