// CSearchResult: how a row is painted (background, photo or presence image, the
// layout's text lines with the keyword highlighted, the phone states and the mobile
// call button), how high it is, how the rows are sorted, and the photo requests one
// second after a paint.
#include <algorithm>

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"
#include "users/pickers/search_result.h"

namespace {

// Turns one search result row into pixels. DrawRow fills the background, draws the photo or
// presence image at the left, lets the states at the right take their width, and leaves the rest
// to DrawLayoutLines. PlaceLines decides where each text sits; GetRowHeight and DrawLayoutLines
// both go through it, so the measured height fits the drawn text only while both pass it the same
// limits. BeginRedraw empties the click areas, and the rows refill them as they are drawn. Field
// sizes and row heights are kept in the row's cells between paints.
constexpr COLORREF kCheckedBack = RGB(0xFF, 0xEF, 0xA5);
constexpr COLORREF kLitBack = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kSeparator = RGB(228, 228, 228);
constexpr int kLineGap = 7;

CUFont* ListFont(int height, int weight, const CString& face) {
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
}

CUFont* FontFromStyle(STYLE_FONT font) {
  // The style is a copy, so filling in the face here leaves the caller's layout item as it was.
  if (font.face.isEmpty() || font.face == QLatin1String("DEFAULT_FONT"))
    font.face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  return ListFont(font.size > 0 ? font.size : 16, font.bold != 0 ? 700 : 400, font.face);
}

// DT_NOPREFIX draws an ampersand in a name as it is instead of underlining the next letter. The
// previous font goes back in, so a caller's own selection survives the call.
void DrawLine(CDC* dc, CUFont* font, COLORREF colour, const CString& text, CRect box) {
  CFont* previous = dc->SelectObject(font);
  dc->SetTextColor(colour);
  dc->DrawText(text, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
}

bool DisplaysWork() { return ReadIniCached("TREE", "USE_DISP_WORK", "Client.ini", "N") == QLatin1String("Y"); }

// The mobile number of a cached user (the sixth piece of his record).
bool HasMobile(const CString& id) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  // Pieces count from 0, so "a#b#c#d#e#010" gives "010"; a record with fewer than six pieces gives
  // an empty text and counts as having no mobile.
  return user != nullptr && !user->info.section(QLatin1Char('#'), 5, 5).isEmpty();
}

// Mobile codes: "1" online, "2" away, "3" other business, "4" on the phone, "5" in a
// meeting, any other offline; the images come online, offline, away, meeting, other,
// phone.
size_t MobileImageIndex(const CString& code) {
  // An empty or non-numeric code converts to 0 and so ends up on the offline image.
  switch (code.toInt()) {
    case 1:
      return 0;
    case 2:
      return 2;
    case 3:
      return 4;
    case 4:
      return 5;
    case 5:
      return 3;
    default:
      return 1;
  }
}

}  // namespace

// ---- texts ----

CString CSearchResult::ShownText(int row, const SEARCH_LAYOUT_ITEM& item) const {
  // The item's type doubles as the column number of its cell, as the key of its font and as its
  // bit position in the match bits.
  CString shown = SearchDisplayText(item, GetItemText(row, item.type));
  // A company value of fewer than three pieces leaves the mark as it stands.
  if (item.type == kPart && !companies_.isEmpty() && companies_.split(QLatin1Char(','), Qt::SkipEmptyParts).size() >= 3)
    shown.replace("[ADD]", SearchCompanyOf(GetItemText(row, kId), companies_));
  return shown;
}

// Fonts are cached by field type alone: the first item of a type asked for decides the font of
// that type until the cache is emptied.
CUFont* CSearchResult::FontOf(const SEARCH_LAYOUT_ITEM& item) {
  auto found = fonts_.find(item.type);
  if (found != fonts_.end()) return found->second;
  CUFont* made = FontFromStyle(item.font);
  fonts_[item.type] = made;
  return made;
}

// The pieces between the keyword's occurrences in the item's font, the occurrences in
// the keyword font; the first piece cut at `right` is the last drawn.
void CSearchResult::DrawHighlighted(CDC* dc, const SEARCH_LAYOUT_ITEM& item, const CString& text, int x, int right,
                                    int y, int height) {
  const CString keyword = GetHighlightKeyword();
  if (keywordCUFont_ == nullptr) keywordCUFont_ = FontFromStyle(keywordFont_);
  int from = 0;
  while (from < text.size() && x < right) {
    // With "Kim" as keyword, "Kimberly Kim" splits into "Kim", "berly " and "Kim". An empty
    // keyword gives -1, which never equals the position, so the whole text is one plain piece.
    // Each pass consumes at least one character, which ends the loop.
    const int at = keyword.isEmpty() ? -1 : static_cast<int>(text.indexOf(keyword, from, Qt::CaseSensitive));
    const bool match = at == from;
    const CString piece = match ? keyword : text.mid(from, at < 0 ? -1 : at - from);
    CUFont* font = match ? keywordCUFont_ : FontOf(item);
    CFont* previous = dc->SelectObject(font);
    // Measured in the piece's own font, because the keyword font may be wider or narrower than the
    // item's and the next piece starts where this one ends.
    const int width = static_cast<int>(dc->GetTextExtent(piece).cx);
    dc->SelectObject(previous);
    DrawLine(dc, font, match ? keywordFont_.colour : item.font.colour, piece,
             CRect(x, y, std::min(right, x + width), y + height));
    if (x + width > right) break;  // cut: nothing after it
    x += width;
    from += static_cast<int>(piece.size());
  }
}

// ---- lines ----

std::vector<CSearchResult::SubLine> CSearchResult::PlaceLines(CDC* dc, int row, int textLeft, int textRight,
                                                              bool wrap) {
  std::vector<SubLine> out;
  for (const std::vector<SEARCH_LAYOUT_ITEM>& line : layout_.lines) {
    SubLine current;
    int x = textLeft;
    for (const SEARCH_LAYOUT_ITEM& item : line) {
      const CString text = ShownText(row, item);
      // An empty field takes no room, not even the gap after it.
      if (text.isEmpty()) continue;
      // MeasureRowTexts keeps each field's size in its cell.
      const ULItem* kept = GetCell(row, item.type);
      CSize size;
      // A second value above 0 marks a measured cell: the first value is the width, the second the
      // height. Other cells are measured here in the item's font.
      if (kept != nullptr && kept->value2 > 0) {
        size = CSize(kept->value1, kept->value2);
      } else {
        CFont* previous = dc->SelectObject(FontOf(item));
        size = dc->GetTextExtent(text);
        dc->SelectObject(previous);
      }
      // A field already at the left edge stays there however wide it is, so wrapping never leaves
      // an empty line before it. With the edge at 70, the limit at 300 and a gap of 10, a field
      // 150 wide moves x to 230; one 100 wide would then end at 330 and starts a new line at 70.
      if (wrap && x != textLeft && x + static_cast<int>(size.cx) > textRight) {
        out.push_back(std::move(current));
        current = SubLine();
        x = textLeft;
      }
      // The entry points into layout_, so the placed lines must not outlive a change of the
      // layout.
      current.items.push_back({&item, text, size, x});
      current.height = std::max(current.height, static_cast<int>(size.cy));
      x += static_cast<int>(size.cx) + itemGap_;
    }
    // Pushed even when all its fields were empty. Such a line has height 0, and the callers give
    // it neither height nor gap.
    out.push_back(std::move(current));
  }
  return out;
}

int CSearchResult::TextLeft(int left) const {
  if (!photoHidden_) return left + photoSize_ + 20;
  // The first image's width stands for all of them, so the texts line up even in rows that show no
  // presence.
  const int bare = barePresence_.empty() ? 0 : barePresence_.front().width();
  return left + bare + 20;
}

int CSearchResult::GetRowHeight(CDC* dc, int row) {
  if (!variableHeight_) return fixedHeight_;
  // The height is kept in the match-bits cell's second value.
  ULItem* kept = GetCell(row, kMatchBits);
  // Zero means not measured yet; a measured height is at least the padding of 13.
  if (kept != nullptr && kept->value2 > 0) return std::max(kept->value2, fixedHeight_);
  CDC* measuring = dc != nullptr ? dc : MeasuringDC();
  if (measuring == nullptr || row < 0 || row >= GetRowCount()) return fixedHeight_;
  CRect client;
  GetScrollView()->GetClientRect(&client);
  constexpr int kPadding = 13;
  int height = kPadding;
  // This has to be the limit DrawRow arrives at, or the lines would wrap at other places than the
  // height was measured for.
  const int right = DrawRowEnd(nullptr, row, client.right, 0, 0) - RightStatesWidth();
  // Two lines of 16 give 13 + 23 + 23 = 59.
  for (const SubLine& line : PlaceLines(measuring, row, TextLeft(client.left), right, Wraps()))
    if (line.height > 0) height += line.height + kLineGap;
  // Kept without the minimum, which is applied on each return, so a changed fixedHeight_ still
  // counts for rows already measured.
  if (kept != nullptr) kept->value2 = height;
  return std::max(height, fixedHeight_);
}

// ---- the row ----

void CSearchResult::BeginRedraw() {
  CCheckedSearchList::BeginRedraw();
  ForgetPendingPhotos();
  // The areas belong to one paint; left in place, they would answer clicks where a row has since
  // moved away.
  phoneAreas_.clear();
  mobileAreas_.clear();
}

void CSearchResult::EndRedraw() { StartPhotoTimer(); }

int CSearchResult::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                           BOOL selected, BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return fixedHeight_;
  const CString id = GetItemText(row, kId);
  const CRect rect(left, top, left + width, bottom);
  // The checked colour wins over the selected or hovered one.
  dc->FillSolidRect(&rect, IsUserChecked(id) ? kCheckedBack : RowLit(selected, hover) ? kLitBack : RGB(255, 255, 255));
  if (GetSiteCode() == QLatin1String("SITE36")) dc->FillSolidRect(CRect(0, bottom - 1, width, bottom), kSeparator);
  const int height = bottom - top;
  const QImage* presence = BadgeFor(id);
  if (photoHidden_) {
    if (presence != nullptr) {
      const int y = top + (height - presence->height()) / 2;
      dc->DrawQImage(CRect(left + 10, y, left + 10 + presence->width(), y + presence->height()), *presence,
                     presence->rect());
    }
  } else {
    const QImage& photo = PhotoOrPending(id);
    const int y = top + (height - photo.height()) / 2;
    const CRect photoBox(left + 10, y, left + 10 + photo.width(), y + photo.height());
    if (!photo.isNull()) dc->DrawQImage(photoBox, photo, photo.rect());
    // The badge's bottom-right corner on the photo's.
    if (presence != nullptr)
      dc->DrawQImage(CRect(photoBox.right - presence->width(), photoBox.bottom - presence->height(), photoBox.right,
                           photoBox.bottom),
                     *presence, presence->rect());
  }
  // The right side is drawn before the texts because each step returns the limit it leaves, and
  // the texts need the last one.
  const int right = DrawRightStates(dc, row, DrawRowEnd(dc, row, rect.right, top, bottom), top, height);
  dc->SetBkMode(TRANSPARENT);
  DrawLayoutLines(dc, row, TextLeft(left), right, top, height);
  return height;
}

const QImage* CSearchResult::BadgeFor(const CString& id) const {
  if (qv::SiteProfile().Get(&SiteProfileValues::treeMobilePresence) == 0) return PresenceBadgeFor(id);
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr) return nullptr;
  CString code = "0";
  // The mobile status comes first when it is above 0, then the ordinary status: "2" with "1" shows
  // "2", "0" with "1" shows "1". With neither above 0 the code is "0".
  if (user->mobileStatus.toInt() > 0) {
    code = user->mobileStatus;
  } else if (user->status.toInt() > 0) {
    code = user->status;
  }
  return PresenceBadgeOfCode(code);
}

// PhoneStatesShown also guarantees that the phone images are loaded, which the callers rely on
// when they index them.
bool CSearchResult::ShowsWorkPhoneState() const { return DrawsCallButtons() && PhoneStatesShown() && DisplaysWork(); }

bool CSearchResult::ShowsMobilePresence() const {
  return phonePresence_ && !mobileImages_.empty() && Switches().useMobile.load() != 0;
}

// Must add up exactly what DrawRightStates takes off. The offline image's width stands for each
// mobile image, so the mobile images need one common width.
int CSearchResult::RightStatesWidth() const {
  int width = 0;
  if (ShowsWorkPhoneState()) width += phoneImages_[2].width() + 10;
  if (ShowsMobilePresence()) width += mobileImages_[1].width() + 10;
  return width;
}

// The work-status display's phone state, then the mobile presence (the record's, else
// the row's), each right-aligned on the limit and centred; returns the limit left.
int CSearchResult::DrawRightStates(CDC* dc, int row, int right, int top, int height) {
  if (ShowsWorkPhoneState()) {
    const QImage& image = phoneImages_[2];
    DrawPhonePresence(dc, row, right - image.width(), right, top, height);
    // The width is taken even when DrawPhonePresence draws nothing for an uncached user, which
    // keeps the mobile images of all rows in one column.
    right -= image.width() + 10;
  }
  if (ShowsMobilePresence()) {
    const User* user = CDBEmulator::GetInstance().FindUser(RowUserId(row));
    const CString code = user != nullptr ? user->mobileStatus : GetItemText(row, kMobilePresence);
    const QImage& image = mobileImages_[MobileImageIndex(code)];
    const int y = top + (height - image.height()) / 2;
    if (!image.isNull()) dc->DrawQImage(CRect(right - image.width(), y, right, y + image.height()), image, image.rect());
    right -= image.width() + 10;
  }
  return right;
}

// The lines centred in the row; a field that does not fit ends in an ellipsis and the
// rest of its line is left out.
void CSearchResult::DrawLayoutLines(CDC* dc, int row, int textLeft, int textRight, int top, int height) {
  const int bits = GetItemText(row, kMatchBits).toInt();
  const std::vector<SubLine> lines = PlaceLines(dc, row, textLeft, textRight, Wraps());
  int block = 0;
  for (const SubLine& line : lines)
    if (line.height > 0) block += line.height + kLineGap;
  // The block counts a gap after its last line, which is added back here. In a row of 60, two
  // lines of 16 make a block of 46 and start at (60 - 46 + 7) / 2 = 10, leaving 11 below.
  int y = top + (height - block + kLineGap) / 2;
  bool first = true;
  for (const SubLine& line : lines) {
    if (first) {
      // The phone state follows the first line's last field and its gap, SITE12's
      // mobile call button after it.
      const int end = line.items.empty() ? textLeft
                                         : line.items.back().x + static_cast<int>(line.items.back().size.cx) + itemGap_;
      // The opposite case of ShowsWorkPhoneState, so a row's phone state is drawn either here or
      // at the right, not in both places.
      const bool inLine = PhoneStatesShown() && !(DrawsCallButtons() && DisplaysWork());
      if (inLine) DrawPhonePresence(dc, row, end, textRight, y, line.height);
      if (DrawsCallButtons() && GetSiteCode() == QLatin1String("SITE12") && !mobileCallButton_.isNull() &&
          HasMobile(RowUserId(row))) {
        const int phoneWidth = phoneImages_.empty() ? 0 : phoneImages_[2].width();
        const int x = end + phoneWidth + 10;
        const CRect button(x, y, x + mobileCallButton_.width(), y + mobileCallButton_.height());
        dc->DrawQImage(button, mobileCallButton_, mobileCallButton_.rect());
        // Kept with the user's id so that a click can be traced back to him.
        mobileAreas_.push_back({RowUserId(row), button});
      }
    }
    first = false;
    for (const PlacedItem& p : line.items) {
      if (p.x >= textRight) break;
      // Bits 5 (1 + 4) mean that the fields of type 0 and type 2 matched.
      if (keywordHighlight_ && (bits & (1 << p.item->type)) != 0) {
        DrawHighlighted(dc, *p.item, p.text, p.x, textRight, y, p.size.cy);
      } else {
        DrawLine(dc, FontOf(*p.item), p.item->font.colour, p.text,
                 CRect(p.x, y, std::min(textRight, p.x + static_cast<int>(p.size.cx)), y + p.size.cy));
      }
    }
    if (line.height > 0) y += line.height + kLineGap;
  }
}

// ---- sorting ----

void CSearchResult::Sort(int columnAndFlags, BOOL descending) {
  const CString site = GetSiteCode();
  if (site != QLatin1String("SITE24") && site != QLatin1String("SITE31")) {
    CUListCtrl::Sort(columnAndFlags, descending);
    return;
  }
  // Only the low 16 bits name the column; read as a signed short, 0xFFFF becomes -1 and is turned
  // away below.
  const int column = static_cast<short>(columnAndFlags & 0xFFFF);
  if (column < 0 || column >= kCellCount) return;
  {
    RowLock lock(*this);
    std::vector<ULRow*> placed;
    for (ULRow* row : rows_.Snapshot()) {
      const qsizetype length = CellOf(row, kName)->text.size();
      const CString& text = CellOf(row, column)->text;
      // Shorter names come first whatever the direction; only equal lengths are ordered by the
      // column. Sorted by name, "Ann Lee", "Lee", "Kim" become "Kim", "Lee", "Ann Lee", and
      // descending "Lee", "Kim", "Ann Lee". Equal rows keep their order.
      auto at = std::find_if(placed.begin(), placed.end(), [&](const ULRow* other) {
        const qsizetype otherLength = CellOf(other, kName)->text.size();
        if (otherLength > length) return true;
        const int order = QString::compare(CellOf(other, column)->text, text, Qt::CaseSensitive);
        return otherLength >= length && (descending ? order < 0 : order > 0);
      });
      placed.insert(at, row);
    }
    rows_.RemoveAll();
    for (ULRow* row : placed) rows_.Add(row);
    if (KeepsRowHeights()) ForgetKeptHeights();
  }
  // Requested after the block, when the row lock has been released.
  RequestRedraw(FALSE);
}
