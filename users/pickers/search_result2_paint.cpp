// CSearchResult2: how a row is painted (background and separator, photo and badge,
// the name line with the department link, the duty line, the phone line with its call
// buttons or phone states, the mobile), how high it is, and the hit areas it leaves.
#include <algorithm>

#include "platform/draw/dc.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "users/pickers/search_result2.h"

namespace {

constexpr COLORREF kCheckedBack = RGB(0xE2, 0xEB, 0xF2);
constexpr COLORREF kHoverBack = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kSeparator = RGB(0xE4, 0xE4, 0xE4);
constexpr COLORREF kPositionColour = RGB(0x55, 0x55, 0x55);
constexpr COLORREF kLinkColour = RGB(71, 182, 255);
constexpr COLORREF kGrey = RGB(0x88, 0x88, 0x88);
constexpr COLORREF kKeywordColour = RGB(0, 117, 203);
constexpr UINT kLineFlags = 0x4C020;  // single line, no prefix, end ellipsis, ...
constexpr int kNameLineTop = 15;
constexpr int kPhotoLeft = 14;
constexpr int kTextGap = 24;  // after the photo

// The values index phoneStates_, so they keep the order in which OnInitialUpdate loads the three
// state images.
enum PhoneState { kPossible = 0, kImpossible = 1, kOffline = 2 };

// The distinct non-empty phones of cell 7, each with its index (0 to 2).
std::vector<std::pair<int, CString>> DistinctPhones(const CString& phones) {
  const QStringList numbers = phones.split(QLatin1Char(','));
  std::vector<std::pair<int, CString>> out;
  // The first of equal numbers wins and keeps its place in the cell: "A,A,B" gives (0, A) and (2,
  // B). DrawRow uses that index for the match bit and the phone's status, so renumbering here
  // would pair B with the second phone's values.
  for (int i = 0; i < 3 && i < numbers.size(); ++i) {
    const CString number = numbers[i];
    if (number.isEmpty()) continue;
    if (std::any_of(out.begin(), out.end(), [&](const auto& kept) { return kept.second == number; })) continue;
    out.emplace_back(i, number);
  }
  return out;
}

int DigitCount(const CString& number) {
  return static_cast<int>(std::count_if(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }));
}

CString PhoneStatusOf(const User* user, int index) {
  // A user absent from the cache counts as status "0", which CallButtonImageFor shows as offline.
  if (user == nullptr) return "0";
  return index == 0 ? user->phoneStatus : index == 1 ? user->phoneStatus2 : user->phoneStatus3;
}

}  // namespace

// DrawRow appends hit areas while it paints, so the lists start empty on each pass; otherwise
// clicks would still land on rectangles of rows that have since moved.
void CSearchResult2::BeginRedraw() {
  CCheckedSearchList::BeginRedraw();
  ForgetPendingPhotos();
  callButtons_.clear();
  mobileButtons_.clear();
  partLinks_.clear();
}

namespace {

// Whether the record's "#"-separated piece at that index is empty or missing, read in
// place: every row is measured on each fill, and section() split the whole record.
bool RecordPieceEmpty(const CString& record, int index) {
  qsizetype from = 0;
  // Each round steps just past the next "#". For "a#b##d" and index 2, from goes 0, 2, 4, and
  // position 4 holds another "#", so the piece is empty. Running out of "#" means the piece is
  // missing.
  for (int i = 0; i < index; ++i) {
    from = record.indexOf(QLatin1Char('#'), from);
    if (from < 0) return true;
    ++from;
  }
  // The size test comes first because from equals size() when the record ends in "#", and at()
  // must not be called there.
  return from >= record.size() || record.at(from) == QLatin1Char('#');
}

}  // namespace

// Uses only the row's cells, never the device context, which is what lets OnInitialUpdate keep
// measured heights; TakeChangedUser forgets a row's height when it rewrites the record. A row with
// a duty, three distinct phones and a mobile gives 60 + 18 + 18 = 96.
int CSearchResult2::GetRowHeight(CDC*, int row) {
  int height = kRowHeight;
  if (!RecordPieceEmpty(GetItemText(row, kRecord), 10)) height += kLineStep;
  if (DistinctPhones(GetItemText(row, kPhones)).size() >= 3 && !GetItemText(row, kMobile).isEmpty())
    height += kLineStep;
  return height;
}

int CSearchResult2::DrawHighlightedText(CDC* dc, int x, int top, int height, const CString& text, CUFont* font,
                                        COLORREF colour, bool highlight, UINT flags) {
  // The font is selected before measuring because the extent depends on it. The lambda moves this
  // method's own x along; the caller's x stays put, so callers add the returned width themselves.
  const auto draw = [&](const CString& piece, CUFont* pieceFont, COLORREF pieceColour, UINT pieceFlags) {
    CFont* previous = dc->SelectObject(pieceFont);
    const int width = static_cast<int>(dc->GetTextExtent(piece).cx);
    dc->SetTextColor(pieceColour);
    CRect box(x, top, x + width, top + height);
    dc->DrawText(piece, &box, pieceFlags);
    dc->SelectObject(previous);
    x += width;
    return width;
  };
  // An empty keyword has to leave here: indexOf would find it at from every time, from would never
  // advance, and the loop below would not end.
  if (!highlight || keyword_.isEmpty()) return draw(text, font, colour, flags | DT_NOPREFIX);
  int drawn = 0;
  int from = 0;
  while (true) {
    // Occurrences are taken left to right without overlap. Keyword "an" in "banana" draws "b"
    // plain, "an" and "an" bold, then "a" plain after the loop.
    const int at = static_cast<int>(text.indexOf(keyword_, from, Qt::CaseSensitive));
    if (at < 0) break;
    if (at > from) drawn += draw(text.mid(from, at - from), font, colour, 0);
    drawn += draw(keyword_, boldFont_, kKeywordColour, 0);
    from = at + static_cast<int>(keyword_.size());
  }
  if (from < text.size()) drawn += draw(text.mid(from), font, colour, flags | DT_NOPREFIX);
  return drawn;
}

const QImage& CSearchResult2::CallButtonImageFor(const CString& id, const CString& number, int index) const {
  // Only digits are counted, so "123-4567" qualifies for a state image. The size test guards the
  // indexing below, which reaches up to 2.
  if (!phonePresence_ || phoneStates_.size() < 3 || DigitCount(number) != 7) return callButton_;
  const CString status = PhoneStatusOf(CDBEmulator::GetInstance().FindUser(id), index);
  if (status.isEmpty() || status == QLatin1String("0")) return phoneStates_[kOffline];
  // Anything other than empty, "0" or "1" counts as busy, the same rule CallStateWord applies for
  // the tooltip.
  return phoneStates_[status == QLatin1String("1") ? kPossible : kImpossible];
}

int CSearchResult2::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL,
                            BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return kRowHeight;
  const CString id = GetItemText(row, kId);
  // The sum AddUserRow stored: 1 name, 2 position, 4 department, 8 duty, 16 mobile, 32, 64 and 128
  // the phones. A keyword found in the name and the second phone gives 65, and only those two are
  // searched for highlighting.
  const int bits = GetItemText(row, kMatchBits).toInt();
  const CRect rect(left, top, left + width, bottom);
  // The checked colour takes precedence over the hover colour.
  dc->FillSolidRect(&rect, IsUserChecked(id) ? kCheckedBack : hover ? kHoverBack : RGB(255, 255, 255));
  dc->FillSolidRect(CRect(0, bottom - 1, width, bottom), kSeparator);
  dc->SetBkMode(TRANSPARENT);

  const QImage& photo = PhotoOrPending(id);
  if (!photo.isNull())
    dc->DrawQImage(CRect(left + kPhotoLeft, top + 9, left + kPhotoLeft + 40, top + 49), photo, photo.rect());
  // Without a photo the text still starts as if one 40 pixels wide were there.
  const int photoWidth = photo.isNull() ? 40 : photo.width();
  constexpr int kBadgeSize = 9;
  const QImage* badge = PresenceBadgeFor(id);
  if (badge != nullptr) {
    const int x = left + photoWidth + kTextGap;
    dc->DrawQImage(CRect(x, top + 16, x + kBadgeSize, top + 16 + kBadgeSize), *badge, badge->rect());
  }

  // The name line: name, position, and the department after its link mark.
  CFont* previous = dc->SelectObject(boldFont_);
  // Measured once in the bold font and used for every line of the row and for the height of all
  // hit areas.
  const int lineHeight = static_cast<int>(dc->GetTextExtent(QStringLiteral("Ag")).cy);
  dc->SelectObject(previous);
  int lineTop = top + kNameLineTop;
  const CString nameRecord = GetItemText(row, kName);
  const CString name = nameRecord.section(QLatin1Char('#'), 0, 0);
  const CString position = nameRecord.contains(QLatin1Char('#')) ? nameRecord.section(QLatin1Char('#'), 1, 1) : CString();
  // With left 0 and a 40 pixel photo the name starts at 40 + 24 + 9 + 2 = 75, or at 66 without a
  // badge.
  int x = left + photoWidth + kTextGap + (badge != nullptr ? kBadgeSize : 0) + 2;
  x += DrawHighlightedText(dc, x, lineTop, lineHeight, name, boldFont_, RGB(0, 0, 0), (bits & 1) != 0, 0) + 5;
  x += DrawHighlightedText(dc, x, lineTop, lineHeight, position, boldFont_, kPositionColour, (bits & 2) != 0, 0) + 5;
  const CString part = GetItemText(row, kPart);
  if (!part.isEmpty()) {
    const int markWidth = DrawHighlightedText(dc, x, lineTop, lineHeight, "#", normalFont_, kLinkColour, false, 0);
    // Only the "#" mark is clickable, not the department name after it. ReleaseOnOwnArea sends the
    // stored department id to the server.
    partLinks_.push_back({GetItemText(row, kPartId), part, CRect(x, lineTop, x + markWidth, lineTop + lineHeight)});
    DrawHighlightedText(dc, x + markWidth, lineTop, lineHeight, part, normalFont_, RGB(0, 0, 0), (bits & 4) != 0,
                        kLineFlags);
  }

  int height = kRowHeight;
  const int textLeft = left + photoWidth + kTextGap;
  CString duty = GetItemText(row, kRecord).section(QLatin1Char('#'), 10, 10);
  // Line breaks are flattened so that the duty stays on one line: "A\r\nB" becomes "A B".
  duty.remove(QLatin1Char('\r'));
  duty.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (!duty.isEmpty()) {
    lineTop += kLineStep;
    DrawHighlightedText(dc, textLeft, lineTop, lineHeight, duty, normalFont_, kGrey, (bits & 8) != 0, kLineFlags);
    height += kLineStep;
  }

  // The phone line: each distinct number with its button.
  lineTop += kLineStep;
  // The image holds four frames side by side and the first is drawn. If it failed to load, the
  // width is 0 and the hit areas below are empty, so no point falls in them.
  const int buttonWidth = callButton_.isNull() ? 0 : callButton_.width() / 4;
  const int buttonHeight = callButton_.height();
  x = textLeft;
  const std::vector<std::pair<int, CString>> phones = DistinctPhones(GetItemText(row, kPhones));
  for (const auto& [index, number] : phones) {
    // 32 << index gives 32, 64 or 128, the bits of the three phones, which is why the original
    // index must survive the removal of duplicates.
    x += DrawHighlightedText(dc, x, lineTop, lineHeight, number, normalFont_, kGrey, (bits & (32 << index)) != 0, 0);
    const int buttonX = x + 5;
    const CRect button(buttonX, lineTop, buttonX + buttonWidth, lineTop + lineHeight);
    callButtons_.push_back({id, button, number, index});
    const QImage& image = CallButtonImageFor(id, number, index);
    if (!image.isNull())
      dc->DrawQImage(CRect(buttonX, lineTop - 4, buttonX + buttonWidth, lineTop - 4 + buttonHeight), image,
                     QRect(0, 0, buttonWidth, buttonHeight));
    // With text ending at 100 and a 20 pixel button, the button spans 105 to 125 and the next
    // number starts at 135.
    x = button.right + 10;
  }
  const CString mobile = GetItemText(row, kMobile);
  if (!mobile.isEmpty()) {
    // The same condition as in GetRowHeight, so the extra line has its 18 pixels reserved. Up to
    // two phones leave the mobile on their line.
    if (phones.size() < 3) {
      x += 5;
    } else {
      lineTop += kLineStep;
      height += kLineStep;
      x = textLeft;
    }
    x += DrawHighlightedText(dc, x, lineTop, lineHeight, mobile, normalFont_, kGrey, (bits & 16) != 0, 0);
    const int buttonX = x + 5;
    const CRect button(buttonX, lineTop, buttonX + buttonWidth, lineTop + lineHeight);
    mobileButtons_.push_back({id, button, mobile});
    // The mobile shows the plain call button whatever the phone-presence flag says; no status is
    // looked up for it.
    if (!callButton_.isNull())
      dc->DrawQImage(CRect(buttonX, lineTop - 3, buttonX + buttonWidth, lineTop - 3 + buttonHeight), callButton_,
                     QRect(0, 0, buttonWidth, buttonHeight));
  }
  return height;
}
