// CUTreeView: the small marks of a row (check box, own edit mark, mobile and phone
// presence, in SITE11 one phone mark per telephone line) and the click areas they
// leave for the mouse handlers.
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "net/extension_numbers.h"
#include "org/tree_row_painter.h"
#include "org/tree_view.h"
#include "platform/draw/dc.h"
#include "ui/skin/draw_styles.h"

namespace {

// The sprite holds eight frames of equal width side by side, so frame n starts at n times an
// eighth of the picture width. In a 128-pixel sprite the marked frame 4 starts at 64.
constexpr int kCheckBoxFrames = 8;       // unmarked (normal, hover, disabled, pressed), then marked
constexpr int kMarkedFrame = 4;
constexpr int kMobileMarkOption = 1;
constexpr int kPhoneMarkOption = 1;
constexpr int kMobileLineGap = 15;
// Zero-based index among the "#"-separated parts of the directory text, as is kFirstPhoneLinePart.
constexpr int kMobilePart = 5;
constexpr int kPhoneLines = 3;
constexpr int kFirstPhoneLinePart = 22;
constexpr int kPhoneLineGap = 2;
const char kEditMark[] = "icon_edit_profile.png";
const char kMobileLineMark[] = "icon_presence_uc2_possible.png";

// The picture of the code, or that of "0" when the code has none.
const QImage* PictureOf(const std::map<QString, QImage>& pictures, const CString& code) {
  // A null image in the map counts as missing, so both cases fall back to "0". The pointer refers
  // into the map and holds only while that entry stays in place.
  auto found = pictures.find(code);
  if (found == pictures.end() || found->second.isNull()) found = pictures.find(QStringLiteral("0"));
  return found == pictures.end() || found->second.isNull() ? nullptr : &found->second;
}

}  // namespace

// Row numbers outside the tree, and rows whose group or user cannot be found, count as unchecked.
// A user is looked up with the row's parent cell as well as the id.
bool TreeLookups::IsRowChecked(int row) const {
  if (row < 0 || row >= tree_.GetRowCount()) return false;
  const CString id = tree_.GetItemText(row, kCellId);
  if (tree_.IsGroupRow(row)) {
    Part* group = tree_.FindGroup(id);
    return group != nullptr && GroupMarked(*group) != 0;
  }
  User* user = tree_.FindUsers(id, nullptr, tree_.GetItemText(row, kCellParent));
  return user != nullptr && UserMarked(*user) != 0;
}

CString TreeRowPainter::GetMobileLine(const CString& userId) const {
  const User* user = tree_.FindUsers(userId, nullptr);
  // A directory text with fewer than six parts also gives an empty string.
  return user == nullptr ? CString() : user->info.section(QLatin1Char('#'), kMobilePart, kMobilePart);
}

int TreeRowPainter::DrawCheckBox(CDC* dc, const CString& id, int recordFlag, int row, int rowHeight, int x, int y) {
  if (!look_.checkBoxesOn || look_.checkBoxPicture.isNull()) return 0;
  const int frameWidth = look_.checkBoxPicture.width() / kCheckBoxFrames;
  const int h = look_.checkBoxPicture.height();
  // The sprite height serves as the offset to the left, so with square frames the right edge falls
  // on x. A 128 by 16 sprite at x 40, y 100 in a row 20 high gives 24 to 40 across and 102 to 118
  // down.
  const CRect box(x - h, y + (rowHeight - h) / 2, x - h + frameWidth, y + (rowHeight - h) / 2 + h);
  const int frame = tree_.Lookups().IsRowChecked(row) ? kMarkedFrame : 0;
  dc->DrawQImage(box, look_.checkBoxPicture, QRect(frame * frameWidth, 0, frameWidth, h));
  hits_.checkBoxAreas.push_back(box);
  TreeHitArea* hit = hits_.checkBoxHits.Acquire();
  hit->id = id;
  hit->row = row;
  hit->kind = recordFlag;
  hit->rect = box;
  return frameWidth + 10;
}

int TreeRowPainter::DrawOwnEditMark(CDC* dc, const CString& id, int x, int y) {
  // Only the own row gets past this test, so the recorded area needs no user id.
  if (id != GetMyUserId()) return 0;
  const auto picture = look_.treePictures.find(kEditMark);
  if (picture == look_.treePictures.end() || picture->second.isNull()) return 0;
  const QImage& mark = picture->second;
  const CRect rect(x, y, x + mark.width(), y + mark.height());
  dc->DrawQImage(rect, mark, mark.rect());
  TreeMarkArea* hit = hits_.editMarkHits.Acquire();
  hit->rect = rect;
  return mark.width() + 5;
}

// Records no click area, unlike the other marks. An unknown code still draws the "0" picture if
// there is one.
int TreeRowPainter::DrawMobileMark(CDC* dc, const CString& mobileCode, int rowHeight, int x, int y) {
  if (Switches().useMobile.load() == 0) return 0;
  if ((qv::SiteProfile().Get(&SiteProfileValues::markOptions) & kMobileMarkOption) == 0) return 0;
  const QImage* mark = PictureOf(look_.mobilePictures, mobileCode);
  if (mark == nullptr) return 0;
  const int top = y + (rowHeight - mark->height()) / 2;
  dc->DrawQImage(CRect(x - mark->width(), top, x, top + mark->height()), *mark, mark->rect());
  return mark->width() + 10;
}

// Either branch leaves in `last` the rectangle of its final mark, from which the mobile-line mark
// is placed. When a branch draws nothing, the mobile-line mark is left out too.
int TreeRowPainter::DrawPhoneMark(CDC* dc, const CString& userId, const CString& phoneCode, int x, int y) {
  if (Switches().useUc.load() == 0) return 0;
  if ((qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kPhoneMarkOption) == 0) return 0;
  const User* user = tree_.FindUsers(userId, nullptr);
  // For an unknown user the directory is empty: SITE11 then finds no lines and draws nothing,
  // while the other branch still draws its mark.
  const CString directory = user != nullptr ? user->info : CString();
  int used = 0;
  CRect last;
  if (IsSite11Edition()) {
    used = DrawPhoneLineMarks(dc, userId, directory, phoneCode, x, y, last);
    if (used == 0) return 0;
  } else {
    const QImage* mark = PictureOf(look_.phonePictures, phoneCode);
    if (mark == nullptr) return 0;
    last = CRect(x, y, x + mark->width(), y + mark->height());
    dc->DrawQImage(last, *mark, mark->rect());
    TreeUserArea* hit = hits_.phoneHits.Acquire();
    hit->id = userId;
    hit->rect = last;
    hit->number = PhoneNumberPart(directory);
    used = mark->width();
  }
  const auto line = look_.treePictures.find(kMobileLineMark);
  // The iterator is compared with end() before it is read, and the user lookup in GetMobileLine
  // runs last, only when the mark could be drawn.
  if (qv::SiteProfile().Get(&SiteProfileValues::secondPhoneLineMark) != 0 && line != look_.treePictures.end() &&
      !line->second.isNull() && !GetMobileLine(userId).isEmpty()) {
    const int left = last.right + kMobileLineGap;
    const CRect lineRect(left, y, left + line->second.width(), y + line->second.height());
    dc->DrawQImage(lineRect, line->second, line->second.rect());
    TreeUserArea* lineHit = hits_.mobileLineHits.Acquire();
    lineHit->id = userId;
    lineHit->rect = lineRect;
    // With a 16-pixel phone mark at x 100 and a 14-pixel line mark, the second starts at 131,
    // `used` becomes 45 and the method returns 50.
    used += kMobileLineGap + line->second.width();
  }
  return used + 5;
}

// SITE11: one mark per telephone line the user has (the directory parts 22 to 24; a
// number shown before is not shown again), each in the picture of its line's state
// ("first,second,third" in the row's phone cell). The width used, 0 for no line.
int TreeRowPainter::DrawPhoneLineMarks(CDC* dc, const CString& userId, const CString& directory,
                                       const CString& lineStates, int x, int y, CRect& last) {
  // Empty parts are kept by split, so positions still match the line numbers.
  const CStringArray parts = directory.split(QLatin1Char('#'));
  const CStringArray states = lineStates.split(QLatin1Char(','));
  CStringArray shown;
  int left = x;
  for (int line = 0; line < kPhoneLines; ++line) {
    const CString number = parts.value(kFirstPhoneLinePart + line);
    if (number.isEmpty() || shown.contains(number)) continue;
    // A line without a state in the list has an empty code and gets the "0" picture.
    const QImage* mark = PictureOf(look_.phonePictures, states.value(line));
    if (mark == nullptr) continue;
    // The gap comes only between drawn marks; skipped lines take no room. Two 16-pixel marks from
    // x 100 cover 100 to 116 and 118 to 134, and 34 is returned.
    if (!shown.isEmpty()) left += kPhoneLineGap;
    // Noted only once a picture is found, so a line skipped for lack of one does not hide a later
    // line with the same number.
    shown.push_back(number);
    last = CRect(left, y, left + mark->width(), y + mark->height());
    dc->DrawQImage(last, *mark, mark->rect());
    TreeUserArea* hit = hits_.phoneHits.Acquire();
    hit->id = userId;
    hit->rect = last;
    hit->number = number;
    // The zero-based place in the directory, not the count of marks drawn: after a skipped
    // duplicate the third line still records 2.
    hit->line = line;
    left = last.right;
  }
  return left - x;
}

int TreeRowPainter::DrawRowText(CDC* dc, const CString& text, int left, int right1, int right2, int top, int height) {
  if (text.isEmpty()) return 0;
  // The earlier font is selected back after drawing. The text colour is not put back, and without
  // a style the dc's current colour is used.
  CFont* previous = dc->SelectObject(look_.fonts[2]);
  if (look_.style != nullptr) dc->SetTextColor(look_.style->nameFont.colour);
  CRect rect(left, top, std::min(right1, right2), top + height);
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an "&" in a name from
  // being taken as an underline mark.
  dc->DrawText(text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
  return 0;
}
