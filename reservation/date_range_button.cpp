/*
 * Paints a date range button and reports its click to the parent. Refresh is the centre: it
 * derives the label and dates from the server clock, measures the width they need and asks for a
 * repaint; OnCreate calls it once the fonts and images are there. The mouse handlers keep pressed_
 * and the capture together from press to release, and the release selects the button before the
 * parent hears of it. The button sets only its own selection, so clearing the others is left to
 * the parent.
 */
#include "reservation/date_range_button.h"

#include "common/time_key.h"
#include "common/ufont.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kChosen = RGB(0, 120, 200);
constexpr COLORREF kGrey = RGB(136, 136, 136);
constexpr COLORREF kLine = RGB(221, 221, 221);

// Room added to the measured date text: a text of 90 pixels gives 150 for today, 136 for tomorrow
// and 110 for the week or month.
int WidthAdd(int kind) { return kind == kRangeToday ? 60 : kind == kRangeTomorrow ? 46 : 20; }

}  // namespace

BEGIN_MESSAGE_MAP(CDateButton, CButton)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CDateButton::CDateButton() = default;
CDateButton::~CDateButton() = default;

BOOL CDateButton::Create(CWnd* parent, UINT id, int kind) {
  // Set before the window is created, because WM_CREATE arrives during Create and OnCreate already
  // works out the range from kind_.
  kind_ = kind;
  return CButton::Create(CString(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), parent, id);
}

int CDateButton::OnCreate(LPCREATESTRUCT cs) {
  if (CButton::OnCreate(cs) == -1) return -1;
  const CString face = QStringLiteral(u"나눔스퀘어_ac");
  labelFont_ = GETSINGLE(CGdiMgr).GetFont(20, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 32, face);
  dateFont_ = GETSINGLE(CGdiMgr).GetFont(30, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral("Lato"));
  grey_ = qv::LoadSkinImage(QStringLiteral("conference_date_today_gray.png"));
  blue_ = qv::LoadSkinImage(QStringLiteral("conference_date_today_blue.png"));
  Refresh();
  return 0;
}

void CDateButton::Refresh() {
  // The range comes first, since the width is measured from its date text. Without a window this
  // still updates the range, but nothing is repainted.
  range_ = DateRangeOf(kind_, GetCurrentServerTime());
  MeasureWidth();
  if (m_hWnd != 0) Invalidate(TRUE);
}

int CDateButton::MeasureWidth() {
  int text = 0;
  // Before the window and the font exist the text counts as 0, so a today button prefers just its
  // added 60 pixels.
  if (m_hWnd != 0 && dateFont_ != nullptr) {
    CClientDC dc(this);
    CFont* previous = dc.SelectObject(dateFont_);
    text = dc.GetTextExtent(range_.dateText).cx;
    dc.SelectObject(previous);
  }
  preferredWidth_ = text + WidthAdd(kind_);
  return preferredWidth_;
}

void CDateButton::SetSelected(int selected) {
  selected_ = selected != 0;
  if (m_hWnd != 0) Invalidate(TRUE);
}

void CDateButton::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  // Everything is drawn into memory and copied at the end. As OnEraseBkgnd draws nothing, the
  // white fill below is what clears the old picture.
  CUMemDC mem(&dc, &client);
  {
    // Lives in its own block so that it is gone before the memory picture is copied to the window.
    Gdiplus::Graphics graphics(&mem);
    mem.FillSolidRect(&client, RGB(255, 255, 255));
    mem.FillSolidRect(CRect(0, h - 1, w, h), selected_ ? kChosen : kLine);
    // Thickens the underline when selected: at a height of 70 the grey or blue line is row 69, and
    // the blue one also takes row 68.
    if (selected_) mem.FillSolidRect(CRect(0, h - 2, w, h - 1), kChosen);
    const COLORREF colour = selected_ ? kChosen : kGrey;
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(colour);
    Gdiplus::Image* image = selected_ ? blue_.get() : grey_.get();
    if (kind_ == kRangeToday) {
      // Without the image a today button shows its date alone.
      if (image != nullptr) {
        const int iw = static_cast<int>(image->GetWidth()), ih = static_cast<int>(image->GetHeight());
        mem.SyncPainter();
        graphics.DrawImage(image, (w - iw) / 2, 0, iw, ih);
        mem.SyncPainter();
      }
    } else {
      CFont* previous = mem.SelectObject(labelFont_);
      CRect label(0, 5, w, 25);
      mem.DrawText(range_.label, &label, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
      mem.SelectObject(previous);
    }
    CFont* previous = mem.SelectObject(dateFont_);
    CRect date(0, 27, w, h - 5);
    mem.DrawText(range_.dateText, &date, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    mem.SelectObject(previous);
  }
  mem.CopyToTarget();
}

void CDateButton::OnLButtonDown(UINT flags, CPoint point) {
  CButton::OnLButtonDown(flags, point);
  SetCapture();
  pressed_ = true;
}

// The command goes also when the pointer left the button before the release.
void CDateButton::OnLButtonUp(UINT flags, CPoint point) {
  CButton::OnLButtonUp(flags, point);
  // A release whose press did not begin on this button is ignored.
  if (!pressed_) return;
  ReleaseCapture();
  pressed_ = false;
  // SendMessage runs the parent's handler before it returns, so capture, pressed_ and selection
  // are settled first.
  SetSelected(1);
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(m_hWnd));
}

void CDateButton::OnMouseMove(UINT flags, CPoint point) {
  SetCursor(LoadCursor(nullptr, IDC_HAND));
  CButton::OnMouseMove(flags, point);
}

void CDateButton::OnDestroy() {
  CButton::OnDestroy();
  // The images belong to the button; the fonts came from CGdiMgr and are not deleted here.
  grey_.reset();
  blue_.reset();
}
