/*
 * Asks the server for the user's own meetings in a date range and shows them as cards. Pressing a
 * range button recomputes the four ranges, tells the list which one is shown and starts a request;
 * the worker posts the rows back to this window, where they become cards, are sorted and are added
 * to the list. The last range asked for is kept so that the same request can be repeated. The
 * list's range mode must be set before the request, because the answer is turned into cards by it.
 */
#include "reservation/my_conference_view.h"

#include <algorithm>

#include "common/session_state.h"
#include "common/time_key.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

BEGIN_MESSAGE_MAP(CMyConferenceView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_DESTROY()
  ON_COMMAND_RANGE(CMyConferenceView::kFirstRangeId, CMyConferenceView::kFirstRangeId + 3,
                   &CMyConferenceView::OnRangeButton)
  ON_MESSAGE(UM_RESERVE_ROWS_READY, &CMyConferenceView::OnRowsReady)
END_MESSAGE_MAP()

CMyConferenceView::CMyConferenceView() = default;
CMyConferenceView::~CMyConferenceView() = default;

int CMyConferenceView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // Control ids and range kinds run in the same order, so id - kFirstRangeId is at once the button
  // index and the list's range mode.
  for (int i = 0; i < 4; ++i) buttons_[i].Create(this, kFirstRangeId + static_cast<UINT>(i), kRangeToday + i);
  hintIcon_ = qv::LoadSkinImage(QStringLiteral("conference_icon_point.png"));
  hintFont_ = GETSINGLE(CGdiMgr).GetFont(17, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
  if (!list_.CreateList(CRect(0, 0, 0, 0), this, kListId, RGB(255, 255, 255), QStringLiteral("scrollbar_alpha.png"),
                        TRUE))
    return -1;
  list_.OnInitialUpdate();
  list_.ShowWindow(SW_SHOW);
  return 0;
}

void CMyConferenceView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  LayOutButtons(cx);
  if (list_.GetSafeHwnd() != 0) list_.MoveWindow(30, 145, std::max(cx - 30, 0), std::max(cy - 175, 0));
}

void CMyConferenceView::LayOutButtons(int cx) {
  int widths = 0;
  for (CDateButton& button : buttons_) {
    if (button.GetSafeHwnd() == 0) return;
    widths += button.PreferredWidth();
  }
  // Four buttons share five gaps, and the 60 pixels taken off remain at the right end. With cx 760
  // and widths totalling 400 the gap is (760 - 400 - 60) / 5 = 60.
  const int gap = (cx - widths - 60) / 5;
  int x = gap;
  for (CDateButton& button : buttons_) {
    button.MoveWindow(x, 29, button.PreferredWidth(), 60);
    x += button.PreferredWidth() + gap;
  }
}

void CMyConferenceView::OnShowWindow(BOOL show, UINT status) {
  CUSkinView::OnShowWindow(show, status);
  if (!show) list_.CloseAllPopups();
}

void CMyConferenceView::OnDestroy() {
  CUSkinView::OnDestroy();
  hintIcon_.reset();
}

// Every request works the ranges out again from the server clock.
void CMyConferenceView::OnRangeButton(UINT id) {
  const int index = static_cast<int>(id - kFirstRangeId);
  if (index < 0 || index > 3) return;
  // The buttons are refreshed before the layout, which reads their preferred widths, and before
  // GetRange() supplies the range to request.
  for (CDateButton& button : buttons_) button.Refresh();
  CRect client;
  GetClientRect(&client);
  LayOutButtons(client.Width());
  list_.SetRangeMode(index);
  for (int i = 0; i < 4; ++i) buttons_[i].SetSelected(i == index ? 1 : 0);
  RequestMyReservations(buttons_[index].GetRange());
}

void CMyConferenceView::RequestPressedRange() {
  if (!lastRange_.isEmpty()) RequestMyReservations(lastRange_);
}

void CMyConferenceView::RequestMyReservations(const CString& range) {
  lastRange_ = range;
  // The old cards go before the request starts, so cards of the previous range do not stand under
  // the newly selected button while the answer is awaited.
  list_.ClearAllItems(FALSE);
  lastCommand_ = "MyConference\t" + GetMyUserId() + "\t" + range;
  running_ = true;
  requester_.Start(m_hWnd, lastCommand_, kFieldCount);
  if (list_.IsWindowVisible()) list_.SetFocus();
  list_.ScrollToTop();
}

// The cards in order of their starts (stable: a day's cards keep the reply's order).
LRESULT CMyConferenceView::OnRowsReady(WPARAM wParam, LPARAM) {
  std::unique_ptr<ReserveRowBatch> batch = qv::TakePosted<ReserveRowBatch>(wParam);
  // A superseded batch is freed on return but leaves running_ true, because the newer request is
  // still awaited.
  if (!requester_.IsLatest(*batch)) return 0;
  running_ = false;
  std::vector<CStringArray> cards;
  for (const ReserveReplyRow& row : batch->rows) {
    // One reply row can yield several cards, so the sort has to run over the collected cards and
    // not over the rows.
    for (CStringArray& card : MyConferenceCards(row.fields, list_.RangeMode(), GetCurrentServerTime()))
      cards.push_back(std::move(card));
  }
  std::stable_sort(cards.begin(), cards.end(),
                   [](const CStringArray& a, const CStringArray& b) { return a[kMyStart] < b[kMyStart]; });
  for (const CStringArray& card : cards) list_.AddReservationRow(card);
  list_.RequestRedraw(FALSE);
  Invalidate(TRUE);
  return 0;
}

void CMyConferenceView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, RGB(228, 228, 228)));
  // The buttons cover rows 29 to 88, so this rule runs along their last pixel row.
  dc->MoveTo(30, 88);
  dc->LineTo(client.right - 30, 88);
  dc->SelectObject(previousPen);
  if (hintIcon_ == nullptr || graphics == nullptr) return;
  const int w = static_cast<int>(hintIcon_->GetWidth()), h = static_cast<int>(hintIcon_->GetHeight());
  dc->SyncPainter();
  graphics->DrawImage(hintIcon_.get(), 30, 119, w, h);
  dc->SyncPainter();
  CFont* previous = dc->SelectObject(hintFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 120, 200));
  CRect hint(30 + w + 5, 121, client.right - 30, 121 + std::max(h, 18));
  dc->DrawText(QStringLiteral(u"반복 예약을 하시려면 달력에서 기간(1일 이상)을 설정하세요."), &hint,
               DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);
}
