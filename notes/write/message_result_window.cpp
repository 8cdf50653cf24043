/*
 * Shows who has read a sent note, in a frame that holds one view, which holds the row list and its
 * close buttons. The opening methods store the receiver arrays and the recalled flag, then create
 * the frame. Creation runs downwards: the frame makes the view, the view makes the buttons and the
 * list, and then the frame fills the list from the stored arrays. The list keeps text cells and
 * derives captions and colours from them while drawing. One site profile setting picks the layout,
 * and list, view and frame height each read it for themselves.
 */
#include "notes/write/message_result_window.h"

#include "common/date_display.h"
#include "common/messenger_mgr.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/message_markup.h"
#include "platform/window/window_api.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/window_kinds.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kHeaderBand = 42;
constexpr int kCompactHeaderBand = 31;
constexpr COLORREF kRecallColour = RGB(0xB2, 0x01, 0x57);  // ARGB 0xFFB20157
constexpr COLORREF kTextColour = RGB(0x33, 0x33, 0x33);

bool CompactLayout() { return qv::SiteProfile().Get(&SiteProfileValues::compactReadReceipts) != 0; }

CUFont* FaceFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// DT_NOPREFIX keeps an ampersand in a name visible instead of turning it into an underline. The
// old font goes back at the end so the DC does not stay tied to this one. A null font draws
// nothing.
void DrawTextIn(CDC* dc, CUFont* font, const CString& text, CRect box, COLORREF colour, UINT format) {
  if (font == nullptr) return;
  CFont* previous = dc->SelectObject(static_cast<CFont*>(font));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(colour);
  dc->DrawText(text, &box, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc->SelectObject(previous);
}

}  // namespace

// ---- the list ----

void CMessageResultList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  compact_ = CompactLayout();
  boldFont_ = FaceFont(16, FW_BOLD);
  normalFont_ = FaceFont(16, FW_NORMAL);
  smallFont_ = FaceFont(14, FW_NORMAL);
  SetRowSelectMode(TRUE);
}

// A linear scan that stops at the first row the entry must precede. With A read and C unread in
// the list, a read D returns 1, because the unread C stops it whatever the names are. An unread D
// passes both rows and returns -1, which Fill hands to AddRowCells.
int CMessageResultList::FindInsertIndex(const CString& name, const CString& readTime) const {
  for (int row = 0; row < GetRowCount(); ++row) {
    const bool rowUnread = GetItemText(row, kResultColReadTime).isEmpty();
    if ((rowUnread && !readTime.isEmpty()) || GetItemText(row, kResultColName) > name) return row;
  }
  return -1;
}

void CMessageResultList::Fill(const CStringArray& names, const CStringArray& readTimes, bool recalled) {
  // The arrays are parallel; if their lengths differ, the unmatched tail is dropped rather than
  // read past the end.
  const qsizetype count = std::min(names.size(), readTimes.size());
  for (qsizetype i = 0; i < count; ++i) {
    // An empty read time means unread and must stay empty, since the sorting, the captions and the
    // colours tell read from unread by this cell alone.
    const CString readTime = readTimes[i].isEmpty() ? CString() : ServerTimeKeyToLocal(readTimes[i]);
    AddRowCells(FindInsertIndex(names[i], readTime),
                CStringArray{names[i], readTime, recalled ? QStringLiteral("Y") : QStringLiteral("N")});
  }
  RequestRedraw(FALSE);
}

// Only the first '#' splits the text: "kim#sales" becomes "kim [sales]" and "a#b#c" becomes "a
// [b#c]". The search runs on the result of EscapeReservedChars, not on the raw cell.
CString CMessageResultList::ShownName(int row) const {
  const CString name = GetItemText(row, kResultColName);
  if (!compact_) return name;
  const CString decoded = EscapeReservedChars(name, 15, true);
  const qsizetype hash = decoded.indexOf(QLatin1Char('#'));
  if (hash < 0) return decoded;
  return decoded.left(hash) + QStringLiteral(" [") + decoded.mid(hash + 1) + QLatin1Char(']');
}

// A read time wins over the recall mark, so a receiver who has one still shows it in a recalled
// note. The compact layout does not look at the recall mark at all.
CString CMessageResultList::StatusText(int row) const {
  const CString readTime = GetItemText(row, kResultColReadTime);
  if (compact_) {
    if (readTime.isEmpty()) return QStringLiteral(u"미확인");
    return FormatMessageTimeText(readTime, QStringLiteral("[MONTH]-[DAY]  [HOUR]:[MINUTE]"), CString(),
                                 QStringLiteral("[HOUR]:[MINUTE]"), CString(), 0, 0);
  }
  if (!readTime.isEmpty()) return FormatDisplayDateTime(readTime, false, false);
  if (GetItemText(row, kResultColRecalled) == QLatin1String("Y")) return QStringLiteral(u"회수");
  return Text("ST_MESSAGE_UNREAD", u"미수신");
}

COLORREF CMessageResultList::StatusColour(int row) const {
  const bool read = !GetItemText(row, kResultColReadTime).isEmpty();
  if (compact_) return read ? RGB(0x00, 0x75, 0xCB) : RGB(0x88, 0x88, 0x88);
  if (!read && GetItemText(row, kResultColRecalled) == QLatin1String("Y")) return kRecallColour;
  return kTextColour;
}

int CMessageResultList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                                BOOL selected, BOOL, BOOL) {
  const CRect rect(left, top, left + width, bottom);
  dc->FillSolidRect(&rect, selected ? RGB(0xFF, 0xEF, 0xA5) : RGB(255, 255, 255));
  const bool read = !GetItemText(row, kResultColReadTime).isEmpty();
  if (compact_) {
    // Columns are measured back from the right edge. For a row from 0 to 398 the status starts at
    // 263, a read label at 269, the time runs from 298 to 378 and the name from 20 to 258.
    const int statusLeft = rect.right - 135;
    DrawTextIn(dc, smallFont_, read ? QStringLiteral(u"확인") : QStringLiteral(u"미확인"),
               CRect(statusLeft + (read ? 6 : 0), top, statusLeft + 35, bottom), StatusColour(row), DT_LEFT);
    if (read)
      DrawTextIn(dc, smallFont_, StatusText(row), CRect(statusLeft + 35, top, rect.right - 20, bottom), RGB(0, 0, 0),
                 DT_RIGHT);
    DrawTextIn(dc, boldFont_, ShownName(row), CRect(left + 20, top, statusLeft - 5, bottom), RGB(0, 0, 0),
               DT_LEFT | DT_END_ELLIPSIS);
    return bottom - top;
  }
  const int half = width / 2;
  DrawTextIn(dc, boldFont_, GetItemText(row, kResultColName), CRect(left + 10, top, left + 10 + half - 5, bottom),
             kTextColour, DT_LEFT | DT_END_ELLIPSIS);
  DrawTextIn(dc, boldFont_, StatusText(row), CRect(left + half + 5, top, left + half + 175, bottom), StatusColour(row),
             DT_LEFT);
  return bottom - top;
}

// ---- the view ----

BEGIN_MESSAGE_MAP(CMessageResultView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(CMessageResultView::kClose, &CMessageResultView::OnCloseCommand)
END_MESSAGE_MAP()

int CMessageResultView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  compact_ = CompactLayout();
  boldFont_ = FaceFont(16, FW_BOLD);
  normalFont_ = FaceFont(16, FW_NORMAL);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  // In the compact layout this button exists but stays hidden, and the one in the header takes
  // over. Both use kClose, so one handler serves them.
  closeButton_.Create(QStringLiteral(u"닫기"), WS_CHILD | (compact_ ? 0 : WS_VISIBLE), CRect(0, 0, 0, 0), this,
                      kClose);
  if (compact_) {
    closeButton_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), RGB(255, 255, 255), 15, TRUE);
    topCloseButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
    topCloseButton_.SetSkin(GetSkinImagePath("pop_btn_top_close.png"), profile.compactReceiptHeaderColour,
                            RGB(255, 255, 255), 15, TRUE);
  } else {
    closeButton_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), kTextColour, 15, TRUE);
  }
  list_.Create(QStringLiteral(u"수신확인 목록"), CRect(0, 0, 10, 10), this, kList, RGB(255, 255, 255),
               QStringLiteral("scrollbar_alpha.png"), TRUE, FALSE, FALSE, FALSE, 16);
  // Sets the list's layout flag and fonts. It runs before any row is added, because row height and
  // drawing depend on them.
  list_.OnInitialUpdate();
  SetWindowText(QStringLiteral(u"쪽지 수신확인 목록"));
  return 0;
}

void CMessageResultView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // The list is the last child OnCreate makes, so a live list handle means that the buttons exist
  // too.
  if (list_.GetSafeHwnd() == 0) return;
  const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
  closeButton_.MoveWindow((cx - w) / 2, cy - 10 - h, w, h);
  if (topCloseButton_.GetSafeHwnd() != 0) {
    const int tw = topCloseButton_.GetImageWidth(), th = topCloseButton_.GetImageHeight();
    topCloseButton_.MoveWindow(cx - 11 - tw, (kCompactHeaderBand - th) / 2, tw, th);
  }
  // The compact list starts below the hint text, which ends at y 61. The standard one ends at cy -
  // 50, just above the line DrawContent paints at bottom - 49. The lower bound of 0 keeps a small
  // window from giving a negative height.
  if (compact_) list_.MoveWindow(0, 63, cx, std::max(cy - 73, 0));
  else list_.MoveWindow(0, 43, cx, std::max(cy - 93, 0));
}

void CMessageResultView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  if (compact_) {
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    dc->FillSolidRect(0, 0, client.Width(), kCompactHeaderBand, profile.compactReceiptHeaderColour);
    DrawTextIn(dc, boldFont_, QStringLiteral(u"전체 수신목록"), CRect(0, 0, client.Width(), kCompactHeaderBand),
               RGB(255, 255, 255), DT_CENTER);
    DrawTextIn(dc, normalFont_, QStringLiteral(u"※ 그룹사용자에게 보낸 메시지는 읽음표시가 나타나지 않습니다."),
               CRect(19, kCompactHeaderBand + 30 - 20, client.Width(), kCompactHeaderBand + 30), RGB(0x00, 0x78, 0xC8),
               DT_LEFT);
    return;
  }
  dc->FillSolidRect(0, 0, client.Width(), kHeaderBand, profile.readReceiptHeaderColour);
  DrawTextIn(dc, boldFont_, QStringLiteral(u"수신 확인"), CRect(10, 0, client.Width(), kHeaderBand),
             RGB(255, 255, 255), DT_LEFT);
  dc->FillSolidRect(0, kHeaderBand, client.Width(), 1, RGB(0xDB, 0xDB, 0xDB));
  dc->FillSolidRect(0, client.bottom - 49, client.Width(), 1, RGB(0xDB, 0xDB, 0xDB));
}

void CMessageResultView::OnCloseCommand() {
  // Posted, not sent, so the button's click finishes before the frame that contains this view
  // starts to close.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
}

// ---- the window ----

BEGIN_MESSAGE_MAP(CMessageResultWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

int CMessageResultWindow::Height() { return CompactLayout() ? kCompactHeight : kHeight; }

// The parent is not passed on: the frame is created with a null one, and the parent serves only to
// work out the rectangle.
BOOL CMessageResultWindow::Open(CWnd*, const CRect& rect) {
  SetWindowKind(WINDOW_KIND_MESSAGE_RESULT);
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr);
}

namespace {

CRect ParentRect(CWnd* parent) {
  CRect rect(0, 0, 0, 0);
  if (parent != nullptr && parent->GetSafeHwnd() != 0) {
    parent->GetWindowRect(&rect);
  } else if (const HWND main = CMessengerMgr::GetInstance().GetMainWnd()) {
    ::GetWindowRect(main, &rect);
  }
  return rect;
}

}  // namespace

BOOL CMessageResultWindow::OpenBeside(CWnd* parent, const CString& noteKey, const CStringArray& names,
                                      const CStringArray& readTimes, const CStringArray& receiverIds, bool recalled) {
  // The data must be stored before Open, because creating the frame runs OnCreate, which fills the
  // list from these members.
  noteKey_ = noteKey;
  names_ = names;
  readTimes_ = readTimes;
  receiverIds_ = receiverIds;
  recalled_ = recalled ? 1 : 0;
  const CRect owner = ParentRect(parent);
  return Open(parent, CRect(owner.right, owner.top, owner.right + kWidth, owner.top + Height()));
}

BOOL CMessageResultWindow::OpenCentred(CWnd* parent, const CString& noteKey, const CStringArray& names,
                                       const CStringArray& readTimes, bool recalled) {
  noteKey_ = noteKey;
  names_ = names;
  readTimes_ = readTimes;
  receiverIds_.clear();
  recalled_ = recalled ? 1 : 0;
  const CRect owner = ParentRect(parent);
  // For an owner from 100 to 900 across and 50 to 650 down, the standard layout gives x = 100 +
  // (800 - 400) / 2 = 300 and y = 50 + (600 - 300) / 2 = 200.
  const int x = owner.left + (owner.Width() - kWidth) / 2;
  const int y = owner.top + (owner.Height() - Height()) / 2;
  return Open(parent, CRect(x, y, x + kWidth, y + Height()));
}

int CMessageResultWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  SetWindowText(QStringLiteral(u"쪽지 수신확인 목록"));
  CRect client;
  GetClientRect(&client);
  // The lower bound of 2 keeps the view at least 1 by 1 even for an empty client area. Returning
  // -1 makes the frame's creation fail.
  if (!view_.CreateView(CRect(1, 1, std::max<int>(client.right - 1, 2), std::max<int>(client.bottom - 1, 2)), this,
                        RGB(255, 255, 255), 0, TRUE))
    return -1;
  view_.ShowWindow(SW_SHOW);
  view_.List().Fill(names_, readTimes_, recalled_ != 0);
  return 0;
}

void CMessageResultWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  // Sizes can arrive before the view exists, or as 0 when the window is minimised; both are
  // ignored.
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}
