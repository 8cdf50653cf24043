/*
 * Draws the meeting rooms as a list and lets the user book one by its button or show one by a
 * double click. Painting and mouse handling share buttons_ and tooltips_: DrawRow and its helpers
 * store the rectangles they paint, and the mouse handlers test points against them. An entry of
 * buttons_ is found by its row number, so rows and buttons are added and cleared together. mode_
 * tells normal, hover and pressed apart, and a release over the pressed button posts its room id
 * to the main view.
 */
#include "reservation/conference_resource_list.h"

#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kHoverFill = RGB(226, 235, 242);
constexpr COLORREF kLocationText = RGB(136, 136, 136);
constexpr COLORREF kText = RGB(51, 51, 51);
constexpr COLORREF kUnbookableText = RGB(204, 204, 204);
constexpr COLORREF kRowLine = RGB(221, 221, 221);
constexpr int kRightMargin = 16;  // the rightmost pixels the rows leave to the scroll bar
const char16_t kUnavailableMark[] = u"예약불가 ";
const char16_t kPersons[] = u"명";

CUFont* RowFont() {
  return GETSINGLE(CGdiMgr).GetFont(20, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
}

// The top at which a text of height h is centred between top and bottom.
int CentredTop(int top, int bottom, int h) { return top + ((bottom - h - top) >> 1) + 1; }

int ImageWidth(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetWidth()) : 0; }
int ImageHeight(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetHeight()) : 0; }

void DrawWholeImage(Gdiplus::Graphics* graphics, Gdiplus::Image* image, int x, int y) {
  if (graphics != nullptr && image != nullptr) graphics->DrawImage(image, x, y, ImageWidth(image), ImageHeight(image));
}

}  // namespace

BEGIN_MESSAGE_MAP(CConferenceResourceList, CUListCtrl)
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CConferenceResourceList::OnMouseMoveHit)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CConferenceResourceList::OnButtonDown)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CConferenceResourceList::OnButtonUp)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CConferenceResourceList::OnRowDoubleClick)
  ON_WM_SETCURSOR()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CConferenceResourceList::CConferenceResourceList() = default;
CConferenceResourceList::~CConferenceResourceList() = default;

BOOL CConferenceResourceList::CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                                         const CString& scrollBarImage, BOOL visible) {
  return Create(QStringLiteral(u"회의실 자원 목록"), rect, parent, id, backColour, scrollBarImage, visible, 0, 0, 0, 16);
}

void CConferenceResourceList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  EnableHoverTracking(TRUE);
  numberFont_ = RowFont();
  textFont_ = RowFont();
  hoverBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, kHoverFill);
  LoadImages();
}

void CConferenceResourceList::LoadImages() {
  noteIcon_ = qv::LoadSkinImage(QStringLiteral("conference_icon_point2.png"));
  // The order is fixed by the index DrawRow computes: 2 is added for no projector and 1 for a room
  // that cannot be booked.
  const char* names[] = {"conference_icon_yes_possible.png", "conference_icon_yes_impossible.png",
                         "conference_icon_no_possible.png", "conference_icon_no_impossible.png"};
  for (int i = 0; i < 4; ++i) projectorIcons_[i] = qv::LoadSkinImage(QString::fromLatin1(names[i]));
  bookingImage_ = qv::LoadSkinImage(QStringLiteral("conference_btn_booking2.png"));
}

// Rows with fewer than 9 cells are dropped, and of rows with the same id only the first is kept.
// The button's rectangle starts empty, so no point hits it until the row has been painted.
void CConferenceResourceList::AddResourceRow(const CStringArray& texts) {
  if (texts.size() < 9) return;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, 1) == texts[1]) return;
  }
  buttons_.push_back({texts[0], texts[1], CRect(), 0});
  AddRowCells(-1, texts.mid(0, 9));
}

// The two indexes point into buttons_, so they are reset along with it; a press begun before the
// clearing then books nothing on release.
int CConferenceResourceList::ClearAllItems(BOOL redrawNow) {
  buttons_.clear();
  tooltips_.clear();
  mode_ = kButtonNormal;
  hoverIndex_ = pressedIndex_ = -1;
  return CUListCtrl::ClearAllItems(redrawNow);
}

// Goes up two levels, from the list to its page to the view around it, and gives 0 when either is
// absent.
HWND CConferenceResourceList::MainView() const {
  CWnd* page = GetParent();
  CWnd* view = page != nullptr ? page->GetParent() : nullptr;
  return view != nullptr ? view->GetSafeHwnd() : 0;
}

// ---- drawing ----

int CConferenceResourceList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width,
                                     int bottom, BOOL, BOOL hover, BOOL) {
  CStringArray cells;
  for (int column = 0; column < 9; ++column) cells << GetItemText(row, column);
  const int right = left + width - kRightMargin;
  if (hover && hoverBrush_ != nullptr) {
    const CRect fill(left, top, right + 1, bottom);
    dc->FillRect(&fill, hoverBrush_);
  }
  // Only "N" closes a room; an empty cell counts as bookable.
  const bool bookable = cells[7] != QLatin1String("N");
  DrawTexts(dc, cells, left, top, bottom, right, bookable);
  dc->SyncPainter();
  if (!cells[6].isEmpty() && noteIcon_ != nullptr) {
    CFont* previous = dc->SelectObject(textFont_);
    // DrawTexts spaces its lines by the height of "A", so an empty location is measured as one to
    // keep the icon on the name's line.
    const CSize location = dc->GetTextExtent(cells[2].isEmpty() ? CString("A") : cells[2]);
    const CSize name = dc->GetTextExtent(cells[3]);
    dc->SelectObject(previous);
    // The 17, 3 and 63 repeat the offsets of DrawTexts and must change with them. At top 100 with
    // text 20 high the icon's top is 140; with left 0 and a name 120 wide its x is 188.
    const int nameTop = top + 17 + location.cy + 3;
    const int x = left + 63 + name.cx + 5;
    DrawWholeImage(graphics, noteIcon_.get(), x, nameTop);
    tooltips_.push_back({CRect(x, nameTop, x + ImageWidth(noteIcon_.get()), nameTop + name.cy), cells[6]});
  }
  Gdiplus::Image* projector = projectorIcons_[(cells[4] == QLatin1String("Y") ? 0 : 2) + (bookable ? 0 : 1)].get();
  if (projector != nullptr && graphics != nullptr) graphics->DrawImage(projector, left + 493, CentredTop(top, bottom, 16), 16, 16);
  if (!bookable) DrawUnavailableMark(dc, graphics, cells[8], top, bottom, right);
  else DrawBookingButton(graphics, row, top, bottom, right);
  CPen* pen = GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kRowLine);
  CPen* previousPen = dc->SelectObject(pen);
  dc->MoveTo(left, bottom);
  dc->LineTo(right, bottom);
  dc->SelectObject(previousPen);
  return kRowHeight;
}

void CConferenceResourceList::DrawTexts(CDC* dc, const CStringArray& cells, int left, int top, int bottom, int right,
                                        bool bookable) {
  (void)right;
  dc->SetBkMode(TRANSPARENT);
  const COLORREF dark = bookable ? kText : kUnbookableText;
  CFont* previous = dc->SelectObject(numberFont_);
  // Measured on a fixed "0", so the line sits at the same height in each row whatever its number.
  const int lineHeight = dc->GetTextExtent(CString("0")).cy;
  const int lineTop = CentredTop(top, bottom, lineHeight);
  dc->SetTextColor(dark);
  CRect number(left, lineTop, left + 48, lineTop + lineHeight);
  dc->DrawText(cells[0], &number, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  CRect capacity(left + 557, lineTop, left + 650, lineTop + lineHeight);
  dc->DrawText(cells[5] + QString::fromUtf16(kPersons), &capacity, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(textFont_);
  const int textHeight = dc->GetTextExtent(CString("A")).cy;
  dc->SetTextColor(bookable ? kLocationText : kUnbookableText);
  // Both text lines end in an ellipsis at left + 445, short of the projector icon at left + 493.
  CRect location(left + 63, top + 17, left + 445, top + 17 + textHeight);
  dc->DrawText(cells[2], &location, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SetTextColor(dark);
  CRect name(left + 63, location.bottom + 3, left + 445, location.bottom + 3 + textHeight);
  dc->DrawText(cells[3], &name, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
}

void CConferenceResourceList::DrawUnavailableMark(CDC* dc, Gdiplus::Graphics* graphics, const CString& reason,
                                                  int top, int bottom, int right) {
  CFont* previous = dc->SelectObject(textFont_);
  const CString mark = QString::fromUtf16(kUnavailableMark);
  const CSize text = dc->GetTextExtent(mark);
  const int iconWidth = ImageWidth(noteIcon_.get());
  const int iconHeight = ImageHeight(noteIcon_.get());
  const int markTop = CentredTop(top, bottom, text.cy);
  // The area spans the text and the icon after it, so the reason shows over both. With right 784,
  // text 70 wide and icon 16 wide it runs from 683 to 769, and the icon starts at 753.
  CRect area(right - iconWidth - text.cx - 15, markTop, right - 15, markTop + std::max(iconHeight, text.cy));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kUnbookableText);
  dc->DrawText(mark, &area, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);
  dc->SyncPainter();
  tooltips_.push_back({area, reason});
  DrawWholeImage(graphics, noteIcon_.get(), right - 15 - iconWidth, CentredTop(top, bottom, iconHeight));
}

void CConferenceResourceList::DrawBookingButton(Gdiplus::Graphics* graphics, int row, int top, int bottom,
                                                int right) {
  if (row < 0 || row >= static_cast<int>(buttons_.size()) || bookingImage_ == nullptr || graphics == nullptr) return;
  // The image holds four frames side by side and state picks one: for an image 400 wide, state 3
  // copies from x 300.
  const int frameWidth = ImageWidth(bookingImage_.get()) / 4;
  const int height = ImageHeight(bookingImage_.get());
  const int buttonTop = top + ((bottom - height - top) >> 1);
  BookingButton& button = buttons_[static_cast<std::size_t>(row)];
  button.rect = CRect(right - frameWidth - 19, buttonTop, right - 19, buttonTop + height);
  graphics->DrawImage(bookingImage_.get(), Gdiplus::Rect(button.rect.left, button.rect.top, frameWidth, height),
                      button.state * frameWidth, 0, frameWidth, height, Gdiplus::UnitPixel);
}

// ---- the booking buttons ----

BOOL CConferenceResourceList::HitTestButton(int x, int y) {
  for (const BookingButton& button : buttons_) {
    if (button.rect.PtInRect(CPoint(x, y))) return TRUE;
  }
  return FALSE;
}

// The point comes as x in wParam and y in lParam, not packed into one value. A button found under
// the pointer ends the search, so the tooltip areas are tried only when the loop found none.
LRESULT CConferenceResourceList::OnMouseMoveHit(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const int index = static_cast<int>(i);
    if (buttons_[i].rect.PtInRect(point)) {
      hand_ = true;
      // Hover starts only from the normal mode, so a pressed button keeps its frame while the
      // pointer moves over it.
      if (mode_ == kButtonNormal) {
        buttons_[i].state = 1;
        hoverIndex_ = index;
        mode_ = kButtonHover;
        RequestRedraw(TRUE);
      }
      return 0;
    }
    // The scan has reached the button that was lit and the pointer is not in it: it goes back to
    // frame 0, and the search moves on to the tooltips.
    if (hoverIndex_ == index && mode_ == kButtonHover) {
      hand_ = false;
      hoverIndex_ = -1;
      mode_ = kButtonNormal;
      buttons_[i].state = 0;
      RequestRedraw(TRUE);
      break;
    }
  }
  for (const TooltipArea& area : tooltips_) {
    if (area.rect.PtInRect(point)) {
      hand_ = true;
      ShowTooltip(area.text, 0, 6, 15);
      return 0;
    }
  }
  hand_ = false;
  HideTooltip();
  return 0;
}

LRESULT CConferenceResourceList::OnButtonDown(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  // Set even when no button is hit, which keeps buttons from lighting up while the mouse is held
  // down elsewhere.
  mode_ = kButtonPressed;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (!buttons_[i].rect.PtInRect(point)) continue;
    hand_ = true;
    pressedIndex_ = static_cast<int>(i);
    buttons_[i].state = 3;
    RequestRedraw(TRUE);
    return 0;
  }
  hand_ = false;
  return 0;
}

// The pressed state stays after a booking: the next hover frame shows only after a
// later release elsewhere.
LRESULT CConferenceResourceList::OnButtonUp(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  // A click counts only when the release falls on the button that was pressed; the range check
  // comes first because the index may be -1.
  if (pressedIndex_ >= 0 && pressedIndex_ < static_cast<int>(buttons_.size()) &&
      buttons_[static_cast<std::size_t>(pressedIndex_)].rect.PtInRect(point)) {
    BookingButton& button = buttons_[static_cast<std::size_t>(pressedIndex_)];
    hand_ = true;
    button.state = 0;
    RequestRedraw(TRUE);
    // The id is copied into the message, so clearing buttons_ before it is handled does not affect
    // it.
    qv::PostOwned(MainView(), UM_RESERVE_OPEN_FORM, std::make_unique<CString>(button.roomId));
    return 0;
  }
  // A release elsewhere cancels the press: nothing is posted, and hover may start again.
  if (pressedIndex_ >= 0 && pressedIndex_ < static_cast<int>(buttons_.size()))
    buttons_[static_cast<std::size_t>(pressedIndex_)].state = 0;
  hand_ = false;
  pressedIndex_ = -1;
  mode_ = kButtonNormal;
  return 0;
}

LRESULT CConferenceResourceList::OnRowDoubleClick(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount() || GetItemText(row, 7) == QLatin1String("N")) return 0;
  qv::PostOwned(MainView(), UM_RESERVE_SHOW_ROOM, std::make_unique<CString>(GetItemText(row, 1)), 3);
  return 0;
}

// The mouse handlers set hand_ beforehand. Returning TRUE ends the handling, so that no default
// cursor replaces this one.
BOOL CConferenceResourceList::OnSetCursor(CWnd*, UINT, UINT) {
  SetCursor(LoadCursor(nullptr, hand_ ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

void CConferenceResourceList::OnDestroy() {
  CUListCtrl::OnDestroy();
  // The fonts and the brush come from CGdiMgr and are left alone; the images belong to this object
  // and go with its window.
  noteIcon_.reset();
  for (auto& icon : projectorIcons_) icon.reset();
  bookingImage_.reset();
  buttons_.clear();
  tooltips_.clear();
}
