// CUUserListView's rows as painted: the photo layout (photo with its presence badge,
// two lines beside it) or the compact one (presence picture, name line and second
// line on one line) by the tree's HIDE_USER_PHOTO, texts by the tree's display mode,
// "[Me]" on the own row, the office-phone and mobile marks, the edit-profile mark of
// the own row and the check box. Each paint records the clickable areas of the rows
// it draws, and only of those.
#include <algorithm>

#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "platform/draw/dc.h"
#include "users/user_list_view.h"

namespace {

constexpr int kPhotoSize = 40;
constexpr int kBadgeSize = 16;
constexpr int kCheckBoxSize = 18;
constexpr int kCheckFrames = 8;
constexpr int kCheckedFrame = 4;
constexpr int kOfficePhoneOption = 1;
constexpr COLORREF kNameColour = RGB(0x33, 0x33, 0x33);
constexpr COLORREF kSecondColour = RGB(0x66, 0x66, 0x66);
constexpr COLORREF kSiteSecondColour = RGB(0x88, 0x88, 0x88);

bool UsesMobile() { return Switches().useMobile.load() != 0; }
// Two conditions must hold: the phone service is switched on at startup, and the site's options
// contain the office-phone bit.
bool UsesOfficePhone() {
  return Switches().useUc.load() != 0 &&
         (qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kOfficePhoneOption) != 0;
}

COLORREF SelectedBack() { return IsSite11Edition() ? RGB(0xE2, 0xEB, 0xF2) : RGB(0xFF, 0xEF, 0xA5); }
COLORREF HoverBack() { return IsSite11Edition() ? RGB(0xF4, 0xF4, 0xF4) : RGB(0xF2, 0xF2, 0xF2); }

// Centres vertically and keeps the given left edge: a 16 pixel picture in a 30 pixel row starting
// at 100 gets its top at 107. A picture taller than the row sticks out above and below.
CRect CentredIn(int left, const CRect& row, const QImage& image) {
  const int top = row.top + (row.Height() - image.height()) / 2;
  return CRect(left, top, left + image.width(), top + image.height());
}

// A picture that failed to load is a null image and draws nothing, so callers needn't test for
// that before drawing.
void DrawPicture(CDC* dc, const CRect& at, const QImage& image) {
  if (!image.isNull()) dc->DrawQImage(at, image, image.rect());
}

int TextWidth(CDC* dc, const CString& text) { return static_cast<int>(dc->GetTextExtent(text).cx); }

// SITE11's office lines: the numbers of name parts 22 to 24, digits only; a line
// counts when its number has seven digits and no earlier line has it.
std::vector<std::pair<int, CString>> SiteOfficeLines(const CString& name) {
  const CStringArray parts = name.split(QLatin1Char('#'));
  std::vector<std::pair<int, CString>> lines;
  CStringArray seen;
  for (int line = 0; line < 3; ++line) {
    CString digits;
    // A missing part is read as an empty string, so a short name gives no lines. Separators fall
    // away: "123-4567" counts as 1234567.
    for (const QChar c : parts.value(22 + line)) {
      if (c.isDigit()) digits += c;
    }
    if (digits.size() != 7 || seen.contains(digits)) continue;
    seen.push_back(digits);
    lines.emplace_back(line, digits);
  }
  return lines;
}

}  // namespace

// Must run before the rows are drawn again. The draw methods append to these lists, and rectangles
// left from an earlier paint would go on taking clicks after a scroll. OnDestroy uses it to empty
// them as well.
void CUUserListView::BeginRedraw() {
  phoneAreas_.clear();
  editAreas_.clear();
  mobileAreas_.clear();
  checkAreas_.clear();
  ownStatusAreas_.clear();
}

// Gives back the first line and fills second, which starts as the row's text cell and is then
// passed through FormatUserName. Painting must use second only after this call.
CString CUUserListView::RowFirstLine(int row, CString& second) {
  second = GetItemText(row, kCellText);
  if (owner_ == nullptr || row < 0 || row >= GetRowCount()) return CString();
  const CString id = GetItemText(row, kCellId);
  CString text = GetItemText(row, kCellName);
  // The mark goes in front of the raw name before formatting and so becomes part of its first
  // field: "A#B" turns into "[Me]A#B". Rows of kind 6 don't get it.
  if (id == GetMyUserId() && GetItemText(row, kCellKind) != QLatin1String("6") &&
      qv::SiteProfile().Get(&SiteProfileValues::showMe) != 0) {
    text = QStringLiteral("[Me]") + text;
  }
  CString extra;
  return owner_->FormatUserName(id, text, second, extra);
}

// States other than 0, 1, 2 and 4, an empty one included, show the offline picture. The pointer
// leads into the list's own map; it can lead to a null image if the file didn't load, which is why
// DrawPhoneMarks tests both.
const QImage* CUUserListView::PhoneStateImage(const CString& state) const {
  const char* name = state == QLatin1String("0")                                   ? "possible"
                     : state == QLatin1String("1") || state == QLatin1String("2") ? "impossible"
                     : state == QLatin1String("4")                                 ? "move"
                                                                                   : "offline";
  const auto found = phoneStates_.find(QString::fromLatin1(name));
  return found != phoneStates_.end() ? &found->second : nullptr;
}

// An unknown code falls back to picture 0, so the result is null only when that one is missing
// too.
const QImage* CUUserListView::MobileImage(const CString& code) const {
  auto found = mobile_.find(code);
  if (found == mobile_.end()) found = mobile_.find(QStringLiteral("0"));
  return found != mobile_.end() ? &found->second : nullptr;
}

// The background goes down first, then the content, and the check box last so that it lies on top.
// Selection wins over hover. An invalid row returns 0, a drawn one its height.
int CUUserListView::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                            BOOL selected, BOOL hover, BOOL) {
  if (owner_ == nullptr || row < 0 || row >= GetRowCount()) return 0;
  const CRect rowRect(left, top, left + width, bottom);
  if (selected) {
    dc->FillSolidRect(&rowRect, SelectedBack());
  } else if (hover) {
    dc->FillSolidRect(&rowRect, HoverBack());
  }
  // Without this the text would be drawn on boxes of the background colour over the selection or
  // hover fill.
  dc->SetBkMode(TRANSPARENT);
  const int margin = left + (IsSite11Edition() ? 19 : 10);
  const bool own = GetItemText(row, kCellId) == GetMyUserId();
  if (ShowsPhotos()) {
    DrawPhotoRow(dc, row, rowRect, margin, own);
  } else {
    DrawCompactRow(dc, row, rowRect, margin, own);
  }
  if (owner_->GetCheckBoxesOn()) DrawCheckBox(dc, row, rowRect);
  return GetRowHeight(dc, row);
}

// Returns the right edge of the last mark drawn, or x itself when none was, so the caller can
// place what follows without knowing how many marks there are.
int CUUserListView::DrawPhoneMarks(CDC* dc, int row, int x, const CRect& rowRect) {
  const CString id = GetItemText(row, kCellId);
  const CString states = GetItemText(row, kCellExtra);
  if (!IsSite11Edition()) {
    const QImage* image = PhoneStateImage(states);
    if (image == nullptr || image->isNull()) return x;
    const CRect at = CentredIn(x, rowRect, *image);
    DrawPicture(dc, at, *image);
    phoneAreas_.push_back({id, at, CString(), 0});
    return at.right;
  }
  // SITE11 keeps its states comma separated in one cell, in the order OnUserChanged joins them. A
  // state missing from the list reads as empty and shows as offline.
  const CStringArray lineStates = states.split(QLatin1Char(','));
  int right = x;
  for (const auto& [line, number] : SiteOfficeLines(GetItemText(row, kCellName))) {
    const QImage* image = PhoneStateImage(lineStates.value(line));
    if (image == nullptr || image->isNull()) continue;
    // The first mark stands at x and later ones 5 pixels after the one before: with x at 200 and
    // pictures 16 wide they start at 200 and 221. A line skipped for lack of a picture leaves no
    // gap.
    const CRect at = CentredIn(right == x ? x : right + 5, rowRect, *image);
    DrawPicture(dc, at, *image);
    phoneAreas_.push_back({id, at, number, line});
    right = at.right;
  }
  return right;
}

void CUUserListView::DrawCompactRow(CDC* dc, int row, const CRect& rowRect, int margin, bool own) {
  const bool site11 = IsSite11Edition();
  const QImage* presence = GetPresenceImage(GetItemText(row, kCellKind));
  if (presence == nullptr) presence = GetPresenceImage(QStringLiteral("1"));
  // Here the mobile state wins if it is above 0, then the presence if above 0, then 0. Mobile 0
  // with presence 2 shows picture 2. The choice replaces the one made above, fallback included.
  if (IsSite("SITE31")) {
    const CString mobile = GetItemText(row, kCellMobile);
    const CString kind = GetItemText(row, kCellKind);
    presence = GetPresenceImage(mobile.toInt() > 0 ? mobile : kind.toInt() > 0 ? kind : QStringLiteral("0"));
  }
  if (presence != nullptr) {
    const int x = margin + (site11 ? 14 : 8);
    const int y = rowRect.top + (site11 ? 0 : 5);
    const CRect at(x, y, x + presence->width(), y + presence->height());
    DrawPicture(dc, at, *presence);
    // Recorded for the own row alone, since a click there opens the user's own presence menu.
    if (own) ownStatusAreas_.push_back(at);
  }
  CString second;
  const CString first = RowFirstLine(row, second);
  dc->SelectObject(owner_->GetTreeFont(2));
  dc->SetTextColor(kNameColour);
  const int firstLeft = margin + (site11 ? 26 : 35);
  // The name ends at least 40 pixels before the row's right edge: with the edge at 300, a longer
  // name is cut at 260 with an ellipsis. The max below keeps the rectangle from turning inside out
  // in a very narrow list.
  const int firstRight = std::min<int>(firstLeft + TextWidth(dc, first), rowRect.right - 40);
  CRect firstRect(firstLeft, rowRect.top, std::max(firstLeft, firstRight), rowRect.bottom);
  dc->DrawText(first, &firstRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  int x = firstRect.right;
  // The own row gets no phone marks, as one doesn't call oneself; the edit mark stands in that
  // place. From here on x is the edge after which the next element starts.
  if (UsesOfficePhone() && !own) x = DrawPhoneMarks(dc, row, x + 5, rowRect);
  if (!site11 && UsesMobile()) {
    if (const QImage* mobile = MobileImage(GetItemText(row, kCellMobile))) {
      const QImage* office = PhoneStateImage(QStringLiteral("0"));
      const int officeWidth = office != nullptr ? office->width() : 0;
      // Placed from the right edge, so the marks line up whatever the name's length. With the edge
      // at 300 and an office picture 16 wide it starts at 274, or at 246 when check boxes take
      // their 28 pixels.
      const int mobileLeft = rowRect.right - 10 - officeWidth - (owner_->GetCheckBoxesOn() ? 28 : 0);
      DrawPicture(dc, CentredIn(mobileLeft, rowRect, *mobile), *mobile);
    }
  }
  if (own && !editProfile_.isNull()) {
    const CRect at = CentredIn(x + 5, rowRect, editProfile_);
    DrawPicture(dc, at, editProfile_);
    editAreas_.push_back(at);
    x = at.right;
  }
  if (second.isEmpty()) return;
  dc->SelectObject(owner_->GetTreeFont(3));
  if (site11) {
    // SITE11 shows the second line in brackets followed by the name's second field. The field's
    // start is measured from the bracketed text, so it needs the same font still selected.
    const CString position = GetItemText(row, kCellName).split(QLatin1Char('#')).value(1);
    CRect secondRect(x + 5, rowRect.top, rowRect.right - 40, rowRect.bottom);
    dc->SetTextColor(kSiteSecondColour);
    const CString bracketed = QLatin1Char('(') + second + QLatin1Char(')');
    dc->DrawText(bracketed, &secondRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (position.isEmpty()) return;
    CRect positionRect(secondRect.left + TextWidth(dc, bracketed) + 5, rowRect.top, rowRect.right - 40,
                       rowRect.bottom);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->DrawText(position, &positionRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    return;
  }
  dc->SetTextColor(kSecondColour);
  // The right edge is kept from falling left of the start, so a narrow row gives an empty
  // rectangle and not a reversed one.
  CRect secondRect(x + 5, rowRect.top, std::max<int>(x + 5, rowRect.right - 70), rowRect.bottom);
  dc->DrawText(second, &secondRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CUUserListView::DrawPhotoRow(CDC* dc, int row, const CRect& rowRect, int margin, bool own) {
  const CString id = GetItemText(row, kCellId);
  const int photoLeft = margin + 7;
  // Five pixels above and below the 40 pixel photo make up the 50 pixel row that GetRowHeight
  // returns for this layout.
  const CRect photoRect(photoLeft, rowRect.top + 5, photoLeft + kPhotoSize, rowRect.top + 5 + kPhotoSize);
  // On a user's first paint this may be null, since PhotoForPaint then just starts the download.
  // The place stays blank until a later paint.
  if (const QImage* photo = PhotoForPaint(id)) DrawPicture(dc, photoRect, *photo);
  if (const QImage* badge = GetPresenceImage(GetItemText(row, kCellKind))) {
    // The badge covers the photo's lower right corner: a photo from 17 to 57 across has its badge
    // from 41 to 57.
    const CRect at(photoRect.right - kBadgeSize, photoRect.bottom - kBadgeSize, photoRect.right, photoRect.bottom);
    DrawPicture(dc, at, *badge);
    if (own) ownStatusAreas_.push_back(at);
  }
  CString second;
  const CString first = RowFirstLine(row, second);
  const int textLeft = margin + 55;
  const int middle = rowRect.top + rowRect.Height() / 2;
  const QImage* office = PhoneStateImage(QStringLiteral("0"));
  const int officeWidth = office != nullptr ? office->width() : 0;
  int textRight = rowRect.right - 16;
  // Room for the marks is taken off by the width of the picture for state 0, not the row's own, so
  // the text limit is the same on each row. With the edge at 300 and 16 pixel pictures it goes
  // from 284 to 258 and then 232.
  if (UsesMobile()) {
    const QImage* mobile = MobileImage(QStringLiteral("0"));
    textRight -= (mobile != nullptr ? mobile->width() : 0) + 10;
  }
  if (UsesOfficePhone()) textRight -= officeWidth + 10;
  textRight = std::max(textRight, textLeft);

  dc->SelectObject(owner_->GetTreeFont(2));
  dc->SetTextColor(kNameColour);
  const int firstRight = std::min(textLeft + TextWidth(dc, first), textRight);
  CRect firstRect = second.isEmpty() ? CRect(textLeft, rowRect.top, firstRight, rowRect.bottom)
                                     : CRect(textLeft, rowRect.top, firstRight, middle - 3);
  const UINT firstFormat = second.isEmpty() ? DT_VCENTER : DT_BOTTOM;
  dc->DrawText(first, &firstRect, DT_LEFT | firstFormat | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (!second.isEmpty()) {
    dc->SelectObject(owner_->GetTreeFont(3));
    dc->SetTextColor(kSecondColour);
    CRect secondRect(textLeft, middle + 3, textRight, rowRect.bottom);
    dc->DrawText(second, &secondRect, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (UsesMobile()) {
    if (const QImage* mobile = MobileImage(GetItemText(row, kCellMobile))) {
      const int mobileLeft = rowRect.right - 10 - officeWidth - (owner_->GetCheckBoxesOn() ? 28 : 0);
      DrawPicture(dc, CentredIn(mobileLeft, rowRect, *mobile), *mobile);
    }
  }
  const int markLeft = firstRect.right + 5;
  if (own) {
    if (!editProfile_.isNull()) {
      const CRect at = CentredIn(markLeft, rowRect, editProfile_);
      DrawPicture(dc, at, editProfile_);
      editAreas_.push_back(at);
    }
    // The own row ends here, so it gets no phone marks in this layout either.
    return;
  }
  if (!UsesOfficePhone()) return;
  const int right = DrawPhoneMarks(dc, row, markLeft, rowRect);
  // Counts the usable numbers after duplicates are dropped, so the same number entered twice
  // doesn't bring up the extra picture.
  const bool secondNumber = SiteOfficeLines(GetItemText(row, kCellName)).size() > 1;
  if (IsSite11Edition() && secondNumber && !secondLine_.isNull()) {
    const CRect at = CentredIn(right + 37 - officeWidth, rowRect, secondLine_);
    DrawPicture(dc, at, secondLine_);
    // The picture goes into the mobile areas, so a click on it reaches ClickOnMobileArea and asks
    // about a mobile call.
    mobileAreas_.push_back({id, at});
  }
}

void CUUserListView::DrawCheckBox(CDC* dc, int row, const CRect& rowRect) {
  const int top = rowRect.top + (rowRect.Height() - kCheckBoxSize) / 2;
  // The 18 pixel box starts 28 pixels from the right edge and so keeps 10 free behind it. The 28
  // is the same space the mobile mark leaves when boxes are shown.
  const CRect at(rowRect.right - 28, top, rowRect.right - 28 + kCheckBoxSize, top + kCheckBoxSize);
  if (!radio_.isNull()) {
    // The picture is a strip of eight equal frames. At a width of 144 a frame is 18 wide; an
    // unchecked box shows the one at 0 and a checked one that at 72.
    const int frameWidth = radio_.width() / kCheckFrames;
    const int frame = GetRowChecked(row) != 0 ? kCheckedFrame : 0;
    dc->DrawQImage(at, radio_, QRect(frame * frameWidth, 0, frameWidth, radio_.height()));
  }
  // Recorded even when the picture is missing, so the box still answers clicks. The row number is
  // stored because ClickOnCheckBox toggles by row.
  checkAreas_.push_back({GetItemText(row, kCellId), row, 0, at});
}
