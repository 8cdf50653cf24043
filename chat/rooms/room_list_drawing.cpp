// How CRoomList paints a room row: the skin images, the picture of a row with its
// placeholders, the cleaned content and date texts, the member-count and unread
// badges, the pin mark and the SITE11 bell; and timer 2001, which fetches the
// pictures the last redraw lacked once the list has been still for a second.
#include <algorithm>

#include "chat/rooms/room_list.h"
#include "common/id_list.h"
#include "common/date_display.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "net/photo_download_queue.h"
#include "platform/draw/image.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "ui/list/text_layer.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_rules.h"

namespace {


// The COLORREFs in this block are fixed in the code; the row backgrounds, by contrast, come from
// the site profile through RowBackColour.
constexpr COLORREF kSeparatorColour = RGB(0xE6, 0xE6, 0xE6);
constexpr COLORREF kGroupPlaceholderText = RGB(0x0B, 0x4F, 0x90);
constexpr COLORREF kSinglePlaceholderText = RGB(0x17, 0x57, 0x67);
constexpr COLORREF kDateColour = RGB(0x74, 0xAF, 0xEA);
constexpr COLORREF kContentColour = RGB(0x99, 0x99, 0x99);
constexpr COLORREF kGreyedTitle = RGB(0x99, 0x99, 0x99);
constexpr COLORREF kCountColour = RGB(0x33, 0x33, 0x33);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kSite11Date = RGB(0x88, 0x88, 0x88);
constexpr COLORREF kSite11Title = RGB(0x55, 0x55, 0x55);
constexpr COLORREF kSite11Count = RGB(0x00, 0x75, 0xCB);

// These are stored even when the skin file can't be read, so the map may hold null images. Drawing
// code therefore looks images up through Find, which treats a null entry like a missing one.
const char* const kAlwaysImages[] = {"icon_multiuser_count.png", "icon_multiuser_count_mid.png", "icon_count_list.png",
                                     "icon_count_list2.png", "img_profile50.png"};
const char* const kSite11Images[] = {"chat_img_chatting_count_left.png", "chat_img_chatting_count_middle.png",
                                     "chat_img_chatting_count_right.png", "chat_btn_bel_active.png",
                                     "chat_btn_bel_nonactive.png"};

// Puts the previous font back after measuring, so a caller can measure in the middle of its own
// drawing without losing the font it had selected.
int TextWidth(CDC* dc, CUFont* font, const CString& text) {
  CFont* previous = dc->SelectObject(font);
  const int width = dc->GetTextExtent(text).cx;
  dc->SelectObject(previous);
  return width;
}

// DT_NOPREFIX is added for every caller because room titles and messages may contain "&", which
// DrawText would otherwise swallow and turn into an underline. The rectangle is taken by value
// since DrawText wants a writable one. The background mode is not set here: DrawRow has to make it
// transparent first.
void DrawTextIn(CDC* dc, CUFont* font, COLORREF colour, const CString& text, CRect rect, UINT format) {
  CFont* previous = dc->SelectObject(font);
  dc->SetTextColor(colour);
  dc->DrawText(text, &rect, format | DT_NOPREFIX);
  dc->SelectObject(previous);
}

// A one-line text with each occurrence of the keyword marked, as the list's styled
// cells mark it.
void DrawTextMarking(CDC* dc, CUFont* font, COLORREF colour, COLORREF back, const CString& text, const CRect& rect,
                     const CString& keyword) {
  CFont* previous = dc->SelectObject(font);
  UTextLayer layer(back, FALSE);
  layer.SetRawText(text);
  layer.SetKeyword(keyword);
  layer.EnableKeywordHighlight(TRUE);
  layer.SetText(text);
  layer.SetRect(rect);
  layer.SetFont(font);
  layer.SetTextColor(colour);
  layer.SetBkColor(back);
  dc->SetBkMode(TRANSPARENT);
  layer.LayoutAndDraw(dc, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (previous != nullptr) dc->SelectObject(previous);
}

// Draws at the image's natural size; a null image draws nothing.
void DrawImageAt(CDC* dc, const QImage& image, int x, int y) {
  if (image.isNull()) return;
  dc->DrawQImage(CRect(x, y, x + image.width(), y + image.height()), image, image.rect());
}

}  // namespace

// Rebuilds the whole map from the current skin and settings. Clearing first matters because
// several images are loaded conditionally, and drawing code reads their presence as a switch: a
// pin or placeholder image left from an earlier load would keep that feature showing after its
// setting was turned off.
void CRoomList::LoadImages() {
  images_.clear();
  auto load = [this](const char* name) { images_[QLatin1String(name)] = qv::ReadImageFile(GetSkinFilePath(QLatin1String(name))); };
  for (const char* name : kAlwaysImages) load(name);
  // DrawStandardRow never asks for the setting again. It narrows the title and draws pins whenever
  // this image can be found.
  if (IsTopFixedRooms()) load("chat_icon_thumbtack.png");
  auto loadWhenThere = [this](const char* name) {
    const QImage image = qv::ReadImageFile(GetSkinFilePath(QLatin1String(name)));
    if (!image.isNull()) images_[QLatin1String(name)] = image;
  };
  // With the setting at "Y" these two images replace real pictures. GetRowPicture and DrawPicture
  // test only whether the images are in the map, so a skin without one of them falls back to
  // ordinary pictures for that kind of room.
  if (ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y")) {
    loadWhenThere("img_profile50_1vs1.png");
    loadWhenThere("img_profile50_1vsN.png");
  }
  loadWhenThere("img_profile_50_class_01.png");
  if (IsSite11Edition())
    for (const char* name : kSite11Images) load(name);
}

namespace {

// The pointer leads into the map itself, so it is good only until LoadImages next clears the map.
// Callers use it within one paint and don't keep it.
const QImage* Find(const std::map<CString, QImage>& images, const char* name) {
  const auto found = images.find(QLatin1String(name));
  return found != images.end() && !found->second.isNull() ? &found->second : nullptr;
}

}  // namespace

// A room counts as pinned when its pin key is not empty; one the room manager doesn't know counts
// as not pinned.
bool CRoomList::IsPinned(const CString& roomId) const {
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  return room != nullptr && !room->GetPinKey().isEmpty();
}

// A row is greyed when its room is deleted or has more members than allowed. The second test is
// off when maxUserTalk is 0 or the limit is below 1.
bool CRoomList::IsGreyed(int row) const {
  if (GetItemText(row, kRoomCellDeleted) == QLatin1String("Y")) return true;
  const int limit = memberLimit_.load();
  if (qv::SiteProfile().Get(&SiteProfileValues::maxUserTalk) == 0 || limit < 1) return false;
  // The cell counts the others, so the user is added from two others up. With a limit of 5, four
  // others make 5 and stay normal, while five make 6 and are greyed. A single other stays at 1, so
  // even a limit of 1 doesn't grey that room. Text that isn't a number counts as 0.
  int members = GetItemText(row, kRoomCellOtherCount).toInt();
  if (members > 1) ++members;
  return members > limit;
}

// The order of the tests is the priority: a greyed row keeps its grey even when selected or under
// the mouse, and selection wins over hover.
COLORREF CRoomList::RowBackColour(bool greyed, bool selected, bool hover) const {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  if (greyed) return profile.roomGreyedColour;
  if (selected) return profile.roomListHighlight;
  if (hover) return profile.roomHoverColour;
  return profile.roomBackColour;
}

// Notes the row's picture for the next timer run; nothing is requested here, so painting doesn't
// wait on the network. The key is cut to its first four "&" fields: "a&b&c&d&e" becomes "a&b&c&d",
// and shorter keys stay as they are.
void CRoomList::QueuePictureFetch(int row) {
  CString key = GetItemText(row, kRoomCellPictureKey);
  const QStringList fields = key.split(QLatin1Char('&'));
  if (fields.size() > 3) key = QStringList(fields.mid(0, 4)).join(QLatin1Char('&'));
  pending_.emplace_back(key, GetItemText(row, kRoomCellId));
}

// Chooses in a fixed order: placeholder image, stored picture, default image. A placeholder wins
// even over a stored picture and queues no fetch. Only the last case may queue one, so calling
// this has a side effect on pending_. The text comes back empty unless a placeholder was chosen.
QImage CRoomList::GetRowPicture(int row, CString& placeholderText) {
  placeholderText.clear();
  const CString roomId = GetItemText(row, kRoomCellId);
  const bool group = IsGroupRoomId(roomId);
  const QImage* groupPlaceholder = Find(images_, "img_profile50_1vsN.png");
  const QImage* singlePlaceholder = Find(images_, "img_profile50_1vs1.png");
  if (group && groupPlaceholder != nullptr) {
    // The user is added to the others, so three others give "4명".
    placeholderText = QString::number(GetItemText(row, kRoomCellOtherCount).toInt() + 1) + QStringLiteral("명");
    return *groupPlaceholder;
  }
  if (!group && singlePlaceholder != nullptr) {
    // A room whose id is the user's own holds just the user and shows 1; other non-group rooms
    // show 2.
    placeholderText = (roomId == GetMyUserId() ? QStringLiteral("1") : QStringLiteral("2")) + QStringLiteral("명");
    return *singlePlaceholder;
  }
  if (HasPicture(roomId)) return pictures_.at(roomId);
  const bool groupDefault = qv::SiteProfile().Get(&SiteProfileValues::groupDefaultPicture) != 0;
  // When the site wants the default picture for groups, a group room is left out of the queue and
  // keeps the default image; other rooms are still fetched.
  if (!(groupDefault && group)) QueuePictureFetch(row);
  const QImage* fallback = Find(images_, "img_profile50.png");
  return fallback != nullptr ? *fallback : QImage();
}

CString CRoomList::GetRowContentText(int row) const { return CleanRoomContent(GetItemText(row, kRoomCellContent)); }

CString CRoomList::GetRowDateText(int row, const CString& labels) const {
  QStringList texts = {QStringLiteral("[YEAR]-[MONTH]-[DAY]"), CString(), QStringLiteral("[AMPM] [HOUR]:[MINUTE]"),
                       CString()};
  // Labels arrive as up to four parts split by backslashes, each replacing the default in its
  // place. Two parts change the first two texts and leave the last two as they were; an empty part
  // blanks its text, and parts past the fourth are ignored.
  if (!labels.isEmpty()) {
    const QStringList given = labels.split(QLatin1Char('\\'));
    for (qsizetype i = 0; i < std::min<qsizetype>(given.size(), 4); ++i) texts[i] = given[i];
  }
  return FormatMessageTimeText(GetItemText(row, kRoomCellDate), texts[0], texts[1], texts[2], texts[3], 3, 1);
}

void CRoomList::DrawPicture(CDC* dc, int row, const CRect& box) {
  const CString roomId = GetItemText(row, kRoomCellId);
  CString placeholder;
  QImage picture;
  const QImage* classPicture = Find(images_, "img_profile_50_class_01.png");
  // Mirrors the placeholder choice in GetRowPicture, so the two must change together. The class
  // picture is used only for a large group room with no placeholder to show. That branch skips
  // GetRowPicture, so it queues no fetch and leaves the placeholder text empty.
  const bool placeholderShown =
      IsGroupRoomId(roomId) ? Find(images_, "img_profile50_1vsN.png") != nullptr : Find(images_, "img_profile50_1vs1.png") != nullptr;
  if (!placeholderShown && classPicture != nullptr && IsLargeGroupRoomId(roomId)) {
    picture = *classPicture;
  } else {
    picture = GetRowPicture(row, placeholder);
  }
  if (!picture.isNull()) dc->DrawQImage(box, picture, picture.rect());
  if (!placeholder.isEmpty()) {
    const COLORREF colour = IsGroupRoomId(roomId) ? kGroupPlaceholderText : kSinglePlaceholderText;
    DrawTextIn(dc, fonts_[0], colour, placeholder, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// Returns a height: the one passed in for a row number out of range, 0 for a row that IsRowVisible
// turns down, and rowHeight_ for a painted row. Nothing is painted in the first two cases.
int CRoomList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
                       BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return bottom - top;
  if (!IsRowVisible(row)) return 0;
  const CRect rect(left, top, left + width, bottom);
  const bool greyed = IsGreyed(row);
  // The fill has to come first, as everything else is drawn over it; the separator then takes the
  // bottom pixel line of the same area.
  dc->FillSolidRect(&rect, RowBackColour(greyed, selected != FALSE, hover != FALSE));
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kSeparatorColour);
  // Without this, each text would paint a box in the DC's background colour over the row's fill.
  dc->SetBkMode(TRANSPARENT);
  if (IsSite11Edition()) {
    // The row colour is passed along because the keyword-marking text layer needs to be told its
    // background.
    DrawSite11Row(dc, row, rect, greyed, RowBackColour(greyed, selected != FALSE, hover != FALSE));
  } else {
    DrawStandardRow(dc, row, rect, greyed);
  }
  return rowHeight_;
}

void CRoomList::DrawStandardRow(CDC* dc, int row, const CRect& rect, bool greyed) {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  // The offset d lowers the row's texts by 8 pixels. The date is laid out with this first value;
  // the content step below may set d to 0, and the content, title, badge and pin that follow use
  // the result. Moving those steps would change their heights.
  int d = profile.roomTextOffset != 0 ? 8 : 0;
  const CString roomId = GetItemText(row, kRoomCellId);
  DrawPicture(dc, row, CRect(L + 15, T + 10, L + 65, T + 60));

  // The date, right-aligned in its box, the font shrunk until it fits.
  const CString date = GetRowDateText(row);
  CRect dateBox(R - 115, T + 10 + d, R - 15, T + 25 + 2 * d);
  const int dateWidth = TextWidth(dc, fonts_[3], date);
  dateBox.left = dateBox.right - dateWidth;
  // The old font is saved before SelectFittingFont, which may leave a different font selected;
  // line order matters for the restore after the text is drawn.
  CFont* previous = dc->SelectObject(fonts_[3]);
  SelectFittingFont(fonts_[3], dc, dateBox, date);
  dc->SetTextColor(kDateColour);
  CRect dateRect = dateBox;
  dc->DrawText(date, &dateRect, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);

  // The content: one line of the cleaned text, at most the row width less 130.
  const CString content = GetRowContentText(row);
  int measureWidth = rect.Width() - 130;
  if (profile.roomTextOffset != 0) {
    // Lowered texts go back up when the content needs a second line.
    measureWidth = (R - dateWidth - 20) - (L + 75);
    CFont* old = dc->SelectObject(fonts_[1]);
    CRect measured(0, 0, measureWidth, 0);
    // DT_CALCRECT only measures: the box grows to the wrapped height and nothing is drawn. With a
    // line height of 15, one line stays under the 17 allowed and keeps the offset, while two lines
    // measure about 30 and clear it. The content itself is still drawn as a single line with an
    // ellipsis.
    dc->DrawText(content, &measured, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    const int lineHeight = dc->GetTextExtent(QStringLiteral("원")).cy;
    dc->SelectObject(old);
    if (measured.Height() > lineHeight + 2) d = 0;
  }
  DrawTextIn(dc, fonts_[1], kContentColour, content, CRect(L + 75, T + 28 + d, L + 75 + measureWidth, T + 48 + d),
             DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);

  // The title, with room for the date (and the pin) at its right.
  const QImage* pin = Find(images_, "chat_icon_thumbtack.png");
  int titleRight = profile.wideRoomDate != 0 ? R - 135 : R - 105;
  // The 15 pixels are taken from every row once the pin image is loaded, pinned or not, so titles
  // end at the same place throughout the list.
  if (pin != nullptr) titleRight -= 15;
  const CString title = GetItemText(row, kRoomCellTitle);
  const CRect titleBox(L + 75, T + 10 + d, titleRight, T + 25 + d);
  DrawTextIn(dc, fonts_[0], greyed ? kGreyedTitle : RGB(0, 0, 0), title, titleBox,
             DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);

  // The member-count badge and the pin right after the title.
  const QImage* countImage = Find(images_, "icon_multiuser_count.png");
  const int w = countImage != nullptr ? countImage->width() : 0;
  // The title's full width, even if it will be cut by an ellipsis; the branches below limit the
  // resulting position themselves.
  const int t = TextWidth(dc, fonts_[0], title);
  int x = 0;
  if (profile.wideRoomDate != 0) {
    // The 80 is the text column's 75 plus a gap of 5. Take a row from 0 to 300, no pin image and a
    // badge 20 wide: a title of 50 puts the badge at 130, while one of 130 gives 210, past the
    // bound of 200, and the badge is held at 170.
    x = L + std::min(t, titleBox.Width()) + 80;
    if (L + t + 80 > R + w - 120) x = R - 150 + w;
  } else {
    const int afterTitle = L + t + 80;
    const int beforeDate = R - dateWidth + w - 55;
    // The badge follows the title but stops short of the date. For a row from 0 to 300, a date 60
    // wide and a badge 20 wide, the stop is 205: a title of 100 puts it at 180, one of 150 would
    // give 230 and is held at 205.
    x = std::min(afterTitle, beforeDate);
    if (pin != nullptr) {
      if (beforeDate < afterTitle) x -= 15;
      else if (!IsGroupRoomId(roomId)) x -= 25;
    }
  }
  const int others = GetItemText(row, kRoomCellOtherCount).toInt();
  const bool groupPlaceholder = IsGroupRoomId(roomId) && Find(images_, "img_profile50_1vsN.png") != nullptr;
  // The badge starts at two others and shows "3" then. It is left out beside a group placeholder,
  // which already carries the member count.
  if (others > 1 && !groupPlaceholder && countImage != nullptr) {
    DrawImageAt(dc, *countImage, x, T + 11 + d);
    DrawTextIn(dc, fonts_[2], kCountColour, QString::number(others + 1),
               CRect(x, T + 11 + d, x + countImage->width(), T + 11 + d + countImage->height()),
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (pin != nullptr && IsPinned(roomId)) DrawImageAt(dc, *pin, x + w + 5, T + 11 + d);

  // The unread badge at the lower right.
  const CString unread = GetItemText(row, kRoomCellUnread);
  // Empty and "0" both mean no badge. The image is chosen by the length of the text: one character
  // takes the first, anything longer the second, and the text is drawn uncut.
  if (unread != QLatin1String("0") && !unread.isEmpty()) {
    const QImage* badge = Find(images_, unread.size() == 1 ? "icon_count_list.png" : "icon_count_list2.png");
    if (badge != nullptr) {
      const CRect box(R - badge->width() - 15, B - badge->height() - 10, R - 15, B - 10);
      DrawImageAt(dc, *badge, box.left, box.top);
      DrawTextIn(dc, fonts_[3], kWhite, unread, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
}

void CRoomList::DrawSite11Row(CDC* dc, int row, const CRect& rect, bool greyed, COLORREF back) {
  const int L = rect.left, T = rect.top, R = rect.right;
  // SITE11 keeps every row and marks the search keyword in the title and the content.
  const CString keyword =
      qv::SiteProfile().Get(&SiteProfileValues::keywordHighlight) != 0 ? GetFilterKeyword() : CString();
  DrawPicture(dc, row, CRect(L + 15, T + 10, L + 55, T + 50));

  // The bell of the row, in its state's frame.
  int bellX = R - 8;
  // bells_ may be shorter than the list, so a row beyond its end is drawn without a bell.
  if (row < static_cast<int>(bells_.size())) {
    RoomAlarm& bell = bells_[static_cast<size_t>(row)];
    const QImage* strip = Find(images_, bell.notify != 0 ? "chat_btn_bel_active.png" : "chat_btn_bel_nonactive.png");
    if (strip != nullptr) {
      // The strip holds four frames side by side. In one 80 wide each frame is 20, and state 2
      // copies from x = 40. The clamp keeps a state outside 0 to 3 from reading past the strip.
      const int frame = strip->width() / 4;
      // Written through the reference into bells_, so each entry remembers where its bell was last
      // painted.
      bell.rect = CRect(R - frame - 8, T + 11, R - 8, T + 11 + strip->height());
      bellX = bell.rect.left;
      dc->DrawQImage(bell.rect, *strip, QRect(frame * std::clamp(bell.state, 0, 3), 0, frame, strip->height()));
    }
  }

  const CString date = GetRowDateText(row);
  CRect dateBox(R - 117, T + 35, R - 8, T + 50);
  dateBox.left = dateBox.right - TextWidth(dc, fonts_[3], date);
  DrawTextIn(dc, fonts_[3], kSite11Date, date, dateBox, DT_RIGHT | DT_SINGLELINE);

  const int others = GetItemText(row, kRoomCellOtherCount).toInt();
  const CString count = QString::number(others + 1);
  // Width of the stretchable middle of the count badge, 6 pixels more for each further digit up to
  // four. Nine others give "10" and a middle of 11.
  const int middle = count.size() == 1 ? 5 : count.size() == 2 ? 11 : count.size() == 3 ? 17 : 23;
  const CString title = GetItemText(row, kRoomCellTitle);
  // The 22 is the gap of 10 before the badge plus its two 6-pixel ends. With L = 0, the bell at
  // 272 and a middle of 11, the title gets at most 174: it ends at 239 and the badge runs from 249
  // to 272, touching the bell but not covering it. In a narrow row the result can go negative,
  // hence the floor of 0 in the box below.
  const int titleWidth = std::min(TextWidth(dc, fonts_[0], title), bellX - middle - (L + 65) - 22);
  const CRect titleBox(L + 65, T + 15, L + 65 + std::max(titleWidth, 0), T + 30);
  const COLORREF titleColour = greyed ? kGreyedTitle : kSite11Title;
  if (keyword.isEmpty()) {
    DrawTextIn(dc, fonts_[0], titleColour, title, titleBox, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
  } else {
    DrawTextMarking(dc, fonts_[0], titleColour, back, title, titleBox, keyword);
  }

  const QImage* cap = Find(images_, "icon_multiuser_count.png");
  const QImage* mid = Find(images_, "icon_multiuser_count_mid.png");
  const bool groupPlaceholder = IsGroupRoomId(GetItemText(row, kRoomCellId)) && Find(images_, "img_profile50_1vsN.png");
  if (others > 1 && !groupPlaceholder && cap != nullptr && mid != nullptr) {
    const int x = titleBox.right + 10;
    const int y = T + 13;
    const int h = cap->height();
    // The badge is put together from the first 6 columns of the cap image, the middle image
    // stretched to the needed width, and the last 6 columns of the cap, so its rounded ends keep
    // their shape. For "12" that is 6 + 11 + 6 = 23 pixels.
    dc->DrawQImage(CRect(x, y, x + 6, y + h), *cap, QRect(0, 0, 6, h));
    dc->DrawQImage(CRect(x + 6, y, x + 6 + middle, y + h), *mid, mid->rect());
    dc->DrawQImage(CRect(x + 6 + middle, y, x + 12 + middle, y + h), *cap, QRect(cap->width() - 6, 0, 6, h));
    DrawTextIn(dc, fonts_[2], kSite11Count, count, CRect(x, y, x + 12 + middle, y + h),
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

  const CString unread = GetItemText(row, kRoomCellUnread);
  // Three characters or more are shown as "99 +", which keeps the badge at its widest step of 23;
  // "100" and "2500" look the same.
  const CString unreadText = unread.size() >= 3 ? QStringLiteral("99 +") : unread;
  const int unreadMiddle = unreadText.size() == 1 ? 6 : unreadText.size() == 2 ? 15 : 23;
  const CString content = GetRowContentText(row);
  // Room for the content once the date, the unread badge and the fixed margins are taken off: 400
  // - 60 - 15 - 105 = 220. The box is then shrunk to the text if that is shorter, because the
  // unread badge is placed from its right edge: text 80 wide ends at 145 and the badge starts at
  // 156.
  const int contentMax = rect.Width() - dateBox.Width() - unreadMiddle - 105;
  const int contentWidth = std::min(TextWidth(dc, fonts_[1], content), std::max(contentMax, 0));
  const CRect contentBox(L + 65, T + 35, L + 65 + contentWidth, T + 55);
  if (keyword.isEmpty()) {
    DrawTextIn(dc, fonts_[1], kSite11Date, content, contentBox, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
  } else {
    DrawTextMarking(dc, fonts_[1], kSite11Date, back, content, contentBox, keyword);
  }

  const QImage* left = Find(images_, "chat_img_chatting_count_left.png");
  const QImage* middleImage = Find(images_, "chat_img_chatting_count_middle.png");
  const QImage* right = Find(images_, "chat_img_chatting_count_right.png");
  // Tests the raw unread text, and needs all three pieces: if one is missing from the skin, no
  // part of the badge is drawn.
  if (unread != QLatin1String("0") && !unread.isEmpty() && left && middleImage && right) {
    const int x = contentBox.right + 11;
    const int y = contentBox.top - 3;
    DrawImageAt(dc, *left, x, y);
    dc->DrawQImage(CRect(x + left->width(), y, x + left->width() + unreadMiddle, y + middleImage->height()),
                   *middleImage, middleImage->rect());
    DrawImageAt(dc, *right, x + left->width() + unreadMiddle, y);
    DrawTextIn(dc, fonts_[4], kWhite, unreadText,
               CRect(x, y, x + left->width() + unreadMiddle + right->width(), y + left->height()),
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// ---- the pictures the redraw lacked ----

void CRoomList::BeginRedraw() { pending_.clear(); }

// Each redraw restarts the wait, so scrolling keeps putting the fetch off. As BeginRedraw empties
// the queue, only rows painted by the last redraw are asked for, not those scrolled past.
void CRoomList::EndRedraw() {
  KillTimer(kPictureTimer);
  SetTimer(kPictureTimer, kPictureDelayMs);
}

std::vector<std::pair<CString, CString>> CRoomList::PendingPictures() const { return pending_; }

// Goes through the queue left by the last redraw and asks for each picture still lacking. The
// queue is not emptied here; the next BeginRedraw does that.
void CRoomList::FetchPendingPictures() {
  // Only whether this value is empty counts below: it chooses the download queue, while the
  // address is built from the proxy host and port in both cases.
  const CString roomPictureUrl = CDBEmulator::GetInstance().GetConfigValue("ROOM_PICTURE_URL");
  const ServerAddresses addresses = qv::GetServerAddresses();
  const CString base = "http://" + addresses.proxyHost + ":" + QString::number(addresses.proxyPort);
  const bool visible = IsWindowVisible() != FALSE;
  for (const auto& [key, roomId] : pending_) {
    {
      // The lock covers just the look at the stored pictures and is released before a download is
      // queued. A picture that came in since the redraw is skipped.
      std::lock_guard<std::recursive_mutex> measuring(measureLock_);
      if (HasPicture(roomId)) continue;
    }
    // A hidden list asks for nothing. The timer has been stopped by then, so its pictures wait for
    // a later redraw.
    if (!visible) continue;
    if (!IsGroupRoomId(roomId)) {
      QueueUserPhotoDownload(base + "/" + key + ".jpg", roomId, GetSafeHwnd(), false, false);
      continue;
    }
    CString groupKey = key;
    const QStringList parts = key.split(QLatin1Char(','));
    // Group keys are also cut at commas: "a,b,c,d,e" becomes "a&b&c&d", while a key of up to four
    // parts is used unchanged.
    if (parts.size() > 4) groupKey = QStringList(parts.mid(0, 4)).join(QLatin1Char('&'));
    const CString url = base + "/[40:40]" + groupKey + ".jpg";
    if (!roomPictureUrl.isEmpty()) {
      QueueRoomPictureDownload(url, roomId, groupKey, GetSafeHwnd(), false, false);
    } else {
      QueueUserPhotoDownload(url, roomId, GetSafeHwnd(), false, false);
    }
  }
}

void CRoomList::OnTimer(UINT_PTR id) {
  if (id == kPictureTimer) {
    // Window timers repeat until killed, so this makes it fire once per redraw. The id still goes
    // on to the base class, as do those of other timers.
    KillTimer(kPictureTimer);
    FetchPendingPictures();
  }
  CUListCtrl::OnTimer(id);
}
