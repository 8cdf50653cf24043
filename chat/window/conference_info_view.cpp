/*
 * Draws a conference's opener, opening date, subject and description above a bar that folds them
 * away. GetNeededHeight() and OnDraw() both measure the texts and wrap the description first, and
 * they must agree on the result for the bar to land at the bottom. DrawFoldBar() records the
 * rectangle that the mouse handlers test. A click there flips folded_ and makes the parent lay out
 * again.
 */
#include "chat/window/conference_info_view.h"

#include <algorithm>

#include "common/date_display.h"
#include "common/site_values.h"
#include "common/ufont.h"
#include "common/user_folders.h"
#include "platform/draw/graphics.h"
#include "platform/draw/memory_dc.h"
#include "platform/draw/window_dc.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {

constexpr int kMargin = 10;
constexpr int kLineGap = 5;
constexpr int kDescriptionLimit = 80;  // pixels of description below its first line
constexpr int kDescriptionCap = 85;    // the needed height's allowance beyond one line
constexpr int kFrameAllowance = 80;
constexpr COLORREF kHeaderColour = RGB(0x99, 0x99, 0x99);
constexpr COLORREF kDateColour = 0xEAAF74;
constexpr COLORREF kSubjectColour = RGB(0x33, 0x33, 0x33);
constexpr Gdiplus::ARGB kBarLineColour = 0xFFADAFAF;
constexpr Gdiplus::ARGB kBarFillColour = 0xFFF2F2F2;

CUFont* StripFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(-height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

CSize Extent(CDC* dc, CUFont* font, const CString& text) {
  CFont* previous = dc->SelectObject(static_cast<CFont*>(font));
  const CSize size = dc->GetTextExtent(text);
  // The earlier font goes back in, so measuring does not disturb a drawing in progress.
  dc->SelectObject(previous);
  return size;
}

CString Labelled(const wchar_t* label, const CString& value) {
  return QString::fromWCharArray(label) + QStringLiteral(" : ") + value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CConferenceInfoView, CView)
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CConferenceInfoView::CConferenceInfoView() {
  subjectFont_ = StripFont(18, FW_BOLD);
  descriptionFont_ = StripFont(15, FW_NORMAL);
  headerFont_ = StripFont(15, FW_NORMAL);
}

CConferenceInfoView::~CConferenceInfoView() {
  if (m_hWnd != 0) DestroyWindow();
  delete separatorImage_;
}

BOOL CConferenceInfoView::Create(CWnd* parent, const RECT& rect, UINT id) {
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  if (separatorImage_ == nullptr)
    separatorImage_ = Gdiplus::Image::FromFile(GetSkinImagePath(QStringLiteral("profile_vertical_line.png")));
  return CView::Create(cls, CString(), WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CConferenceInfoView::OnDestroy() {
  delete separatorImage_;
  // Set to null because the destructor deletes the pointer as well, and because Create() loads the
  // image only when there is none.
  separatorImage_ = nullptr;
  CView::OnDestroy();
}

void CConferenceInfoView::SetInfo(const CString& creator, const CString& openDate, const CString& subject,
                                  const CString& description) {
  creator_ = creator;
  openDate_ = openDate;
  subject_ = subject;
  description_ = description;
  // This only repaints. A longer description can need more height, which the parent learns by
  // calling GetNeededHeight() again.
  if (m_hWnd != 0) Invalidate();
}

// The parent's width is used instead of the strip's own, so the height can be worked out before
// the strip has been sized.
int CConferenceInfoView::ParentClientWidth() const {
  CWnd* parent = GetParent();
  if (parent == nullptr) return 0;
  CRect client;
  parent->GetClientRect(&client);
  return client.Width();
}

CConferenceInfoView::Heights CConferenceInfoView::Measure(CDC* dc) const {
  Heights h;
  h.subject = Extent(dc, subjectFont_, Labelled(L"제목", subject_)).cy;
  h.header = Extent(dc, headerFont_, Labelled(L"개설자", creator_)).cy;
  // A fixed sample gives the line height even when the description is empty.
  h.line = Extent(dc, descriptionFont_, QStringLiteral("Ag")).cy;
  return h;
}

// A line wider than the strip gives up characters from its end until it fits; what it
// gave up becomes the next line, measured in its turn. A single character always stays.
void CConferenceInfoView::WrapDescription(CDC* dc, int availableWidth) {
  wrappedLines_ = description_.split(QLatin1Char('\n'));
  for (int i = 0; i < wrappedLines_.size(); ++i) {
    CString line = wrappedLines_[i];
    CString rest;
    // Keeping one character guarantees progress: the rest is always shorter than the line it came
    // from, so the loop ends even when the available width is zero or negative.
    while (line.size() > 1 && Extent(dc, descriptionFont_, line).cx > availableWidth) {
      rest.prepend(line.back());
      line.chop(1);
    }
    if (rest.isEmpty()) continue;
    wrappedLines_[i] = line;
    // The rest is visited in the next round. If 10 characters fit, a line of 25 keeps 10, the
    // inserted 15 are split into 10 and 5, and three lines result.
    wrappedLines_.insert(i + 1, rest);
  }
}

int CConferenceInfoView::GetNeededHeight() {
  const int width = ParentClientWidth();
  // Without a parent, or with one that has no width yet, there is nothing to wrap against and the
  // strip asks for no height.
  if (width < 1) return 0;
  if (folded_) return kConferenceFoldedHeight;
  // The one-pixel image is never drawn on; it only provides a device context for measuring outside
  // a paint.
  CImageDC dc(1, 1);
  const Heights h = Measure(&dc);
  // The 30 pixels must match those in OnDraw(), or the lines counted here would differ from the
  // lines drawn.
  WrapDescription(&dc, width - 30);
  const int lines = static_cast<int>(wrappedLines_.size());
  // With a header of 18, a subject of 22 and lines of 18, three lines take 3 * 23 = 69 and the
  // strip needs 189. Five lines would take 115 but are capped at 18 + 85 = 103, which gives 223.
  return h.header + h.subject + std::min(lines * (h.line + kLineGap), h.line + kDescriptionCap) + kFrameAllowance;
}

// Repeats the sum of GetNeededHeight() and takes off the folded height, so the bar ends up at the
// foot of the strip; the two sums have to change together. The line count is that of the last
// WrapDescription(), which must have run before.
int CConferenceInfoView::BarTop(const Heights& h) const {
  if (folded_) return 0;
  const int lines = static_cast<int>(wrappedLines_.size());
  return h.header + h.subject + std::min(lines * (h.line + kLineGap), h.line + kDescriptionCap) + kFrameAllowance -
         kConferenceFoldedHeight;
}

void CConferenceInfoView::OnDraw(CDC* target) {
  CRect client;
  GetClientRect(&client);
  CUMemDC dc(target, &client);
  dc.FillRect(&client, CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  dc.SetBkMode(TRANSPARENT);
  const Heights h = Measure(&dc);
  // Wrapped anew at each paint, since the text or the parent's width may have changed. BarTop()
  // and DrawDescription() both read the lines this leaves behind.
  WrapDescription(&dc, ParentClientWidth() - 30);
  if (!folded_) {
    DrawHeader(&dc);
    const int descriptionTop = DrawSubject(&dc, kMargin + h.header + kMargin, client.right - 20, h);
    DrawDescription(&dc, descriptionTop, h);
  }
  DrawFoldBar(&dc, BarTop(h), client.Width());
  dc.CopyToTarget();
}

void CConferenceInfoView::DrawHeader(CDC* dc) {
  const CString opener = Labelled(L"개설자", creator_);
  CFont* previous = dc->SelectObject(static_cast<CFont*>(headerFont_));
  dc->SetTextColor(kHeaderColour);
  const CSize openerSize = dc->GetTextExtent(opener);
  dc->TextOut(kMargin, kMargin, opener);
  int x = openerSize.cx + kMargin;
  // Without the image the date simply moves left by the image's width.
  if (separatorImage_ != nullptr) {
    Gdiplus::Graphics graphics(dc);
    graphics.DrawImage(separatorImage_, x, 12);
    x += static_cast<int>(separatorImage_->GetWidth());
  }
  const CString pattern = qv::SiteValues().Get(&SiteEditionValues::transcriptTimes).defaultTemplate;
  dc->SetTextColor(kDateColour);
  dc->TextOut(x + kMargin, kMargin, Labelled(L"개설일", ExpandTimeKeyTemplate(openDate_, pattern, 0, 1)));
  dc->SelectObject(previous);
}

int CConferenceInfoView::DrawSubject(CDC* dc, int top, int right, const Heights& h) {
  CFont* previous = dc->SelectObject(static_cast<CFont*>(subjectFont_));
  dc->SetTextColor(kSubjectColour);
  CRect box(kMargin, top, right, top + h.subject);
  dc->DrawText(Labelled(L"제목", subject_), &box, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc->SelectObject(previous);
  // The description starts one margin below the subject.
  return box.bottom + kMargin;
}

void CConferenceInfoView::DrawDescription(CDC* dc, int top, const Heights& h) {
  CFont* previous = dc->SelectObject(static_cast<CFont*>(descriptionFont_));
  dc->SetTextColor(kSubjectColour);
  int y = top;
  for (const CString& line : wrappedLines_) {
    if (y >= top + kDescriptionLimit) {
      dc->TextOut(kMargin, y, QStringLiteral("..."));
      break;
    }
    dc->TextOut(kMargin, y, line);
    y += h.line + kLineGap;
  }
  dc->SelectObject(previous);
}

void CConferenceInfoView::DrawFoldBar(CDC* dc, int top, int width) {
  Gdiplus::Graphics graphics(dc);
  Gdiplus::Pen line{Gdiplus::Color(kBarLineColour), 1.0f};
  graphics.DrawLine(&line, 0, top, width, top);
  graphics.DrawLine(&line, 0, top + kConferenceBarHeight + 1, width, top + kConferenceBarHeight + 1);
  Gdiplus::SolidBrush fill{Gdiplus::Color(kBarFillColour)};
  graphics.FillRectangle(&fill, 0, top + 1, width, kConferenceBarHeight);
  // Covers only the filled part between the two border lines, and is stored because the mouse
  // handlers have no other knowledge of where the bar was drawn.
  foldBarRect_ = CRect(0, top + 1, width, top + 1 + kConferenceBarHeight);
  CFont* previous = dc->SelectObject(static_cast<CFont*>(subjectFont_));
  dc->SetTextColor(kSubjectColour);
  CRect caption = foldBarRect_;
  dc->DrawText(folded_ ? QStringLiteral(u"펼치기") : QStringLiteral(u"접어두기"), &caption,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(previous);
}

void CConferenceInfoView::OnMouseMove(UINT flags, CPoint point) {
  if (foldBarRect_.PtInRect(point)) SetCursor(LoadCursor(nullptr, IDC_HAND));
  CView::OnMouseMove(flags, point);
}

void CConferenceInfoView::OnLButtonDown(UINT flags, CPoint point) {
  pressed_ = foldBarRect_.PtInRect(point) ? 1 : 0;
  if (pressed_) SetCursor(LoadCursor(nullptr, IDC_HAND));
  CView::OnLButtonDown(flags, point);
}

// The chat view lays itself out again with the new height.
void CConferenceInfoView::OnLButtonUp(UINT flags, CPoint point) {
  // Only a press and a release that both fall on the bar count as a click.
  if (pressed_ && foldBarRect_.PtInRect(point)) {
    folded_ = folded_ ? 0 : 1;
    Invalidate();
    if (CWnd* parent = GetParent()) {
      CRect client;
      parent->GetClientRect(&client);
      // The parent's size has not changed; the message repeats the current one just to start its
      // layout. As it is posted, the parent handles it after this handler has ended, with folded_
      // already flipped.
      parent->PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
  }
  // Cleared even when the release missed the bar, so that a later release without a press there
  // cannot fold the strip.
  pressed_ = 0;
  CView::OnLButtonUp(flags, point);
}
