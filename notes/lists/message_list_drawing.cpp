// The drawing of one CUMessageList row: background, title lines, party line, time,
// and the icons at the right (star, letter, clip, reservation badge). A tall row is
// an alarm row with a system title (three lines).
#include "common/date_display.h"
#include "common/message_markup.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "notes/lists/message_list.h"

namespace {

// Paints one note row from its cell texts in fixed steps: background and separator, title lines,
// party line, time, then the icons. DrawRow measures the time text once and hands the width to the
// title, party and time steps, so the texts share one row without separate measuring. The same
// goes for the tall flag, which switches each step to the layout of a system note with its own
// title line. The icons are placed from the right edge leftwards, each step moving x for the next.
// Painting also records the star's rectangle, which the base class later uses to find the star
// under the pointer.
constexpr COLORREF kSeparatorColour = RGB(230, 230, 230);
constexpr COLORREF kTitleColour = RGB(51, 51, 51);
constexpr COLORREF kUnreadTitleColour = RGB(1, 0, 255);
constexpr COLORREF kRecalledColour = RGB(178, 1, 87);
constexpr COLORREF kPartyColour = RGB(153, 153, 153);
constexpr COLORREF kTimeColour = RGB(116, 175, 234);
const CString kRecalledMark = QStringLiteral("[발신취소완료]");
constexpr UINT kLineFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

// Empty text is measured as a blank, so the height is still a full line while the width comes back
// as 0.
CSize TextSize(CDC* dc, CUFont* font, const CString& text) {
  CFont* previous = dc->SelectObject(font);
  const CSize size = dc->GetTextExtent(text.isEmpty() ? QStringLiteral(" ") : text);
  dc->SelectObject(previous);
  return CSize(text.isEmpty() ? 0 : size.cx, size.cy);
}

void DrawLine(CDC* dc, CUFont* font, COLORREF colour, const CString& text, CRect box, UINT format = kLineFormat) {
  CFont* previous = dc->SelectObject(font);
  dc->SetTextColor(colour);
  dc->DrawText(text, &box, format);
  dc->SelectObject(previous);
}

// A missing image is skipped here, but callers still advance by its width, which is then 0, plus
// their gap.
void DrawImageAt(CDC* dc, const QImage& image, int x, int y) {
  if (image.isNull()) return;
  dc->DrawQImage(CRect(x, y, x + image.width(), y + image.height()), image, image.rect());
}

}  // namespace

// A row index outside the list draws nothing and returns the height of the given box. The
// background must be filled first, since the later steps draw transparently over it.
int CUMessageList::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                           BOOL selected, BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return bottom - top;
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const CRect rect(left, top, left + width, bottom);
  const COLORREF back = selected ? profile.listSelectedRowColour
                                 : (hover ? profile.listHoverRowColour : profile.listRowColour);
  dc->FillSolidRect(&rect, back);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, kSeparatorColour);
  dc->SetBkMode(TRANSPARENT);
  // Both conditions count: a system note without a system title keeps the normal layout, and so
  // does another kind that has one.
  const bool tall = !GetItemText(row, kMsgColSystemTitle).isEmpty() &&
                    GetItemText(row, kMsgColKind) == QLatin1String(kKindSystem);
  const int timeWidth = TextSize(dc, timeFont_, GetItemText(row, kMsgColTime)).cx;
  DrawTitleLines(dc, row, rect, timeWidth, tall);
  DrawPartyLine(dc, row, rect, timeWidth, tall);
  DrawTime(dc, row, rect, timeWidth, tall);
  DrawIcons(dc, row, rect, tall);
  return GetRowHeight(dc, row);
}

void CUMessageList::DrawTitleLines(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall) {
  const int L = rect.left, T = rect.top, R = rect.right, W = rect.Width();
  CString title = GetItemText(row, kMsgColTitle);
  // For this site a title holding a HYPERLINK field is shown from its first bracket on; without a
  // bracket it stays whole.
  if (GetSiteCode() == QLatin1String("SITE02") && title.contains(QLatin1String("HYPERLINK"))) {
    const qsizetype bracket = title.indexOf(QLatin1Char('['));
    if (bracket >= 0) title = title.mid(bracket);
  }
  if (title.contains(QLatin1String("</b>\n\n"))) title = ExtractTagContent(title, QStringLiteral("b"));
  // Unread means the read cell is exactly "0", so an empty cell counts as read. Sent notes are
  // excluded, while system notes can be unread.
  const bool unread = GetItemText(row, kMsgColKind) != QLatin1String(kKindSent) &&
                      GetItemText(row, kMsgColRead) == QLatin1String("0");
  CUFont* font = unread ? unreadTitleFont_ : titleFont_;
  const COLORREF colour = unread ? kUnreadTitleColour : kTitleColour;
  const int lineHeight = TextSize(dc, font, QStringLiteral("가")).cy;
  // The right edge works out as R - timeWidth - 10, exactly where the right-aligned time begins.
  // With L = 0, W = 300 and a time 60 wide, the title ends at 230 and the time covers 230 to 290.
  CRect box(L + 10, T + 17, L + 10 + (W - timeWidth) - 20, T + 17 + lineHeight);
  if (tall) {
    const CString systemTitle = GetItemText(row, kMsgColSystemTitle);
    DrawLine(dc, font, colour, systemTitle, CRect(L + 10, T + 7, box.right, T + 7 + lineHeight),
             kLineFormat | DT_PATH_ELLIPSIS);
    // The second line falls back to the body when the title is empty. It is a single line, so the
    // text is cut at its first line break and "..." is added to show that more follows.
    CString second = title.isEmpty() ? GetItemText(row, kMsgColBody) : title;
    const qsizetype lineBreak = second.indexOf(QLatin1Char('\n'));
    if (lineBreak >= 0) second = second.left(lineBreak) + QStringLiteral("...");
    DrawLine(dc, font, colour, QStringLiteral("제  목 : ") + second, CRect(L + 10, T + 30, R - 10, T + 46));
    // Tall rows end here and so never show the recall mark or the important icon.
    return;
  }
  if (GetItemText(row, kMsgColRecalled) == QLatin1String("Y")) {
    DrawLine(dc, titleFont_, kRecalledColour, kRecalledMark, box, DT_SINGLELINE | DT_NOPREFIX);
    // The mark and the icon below each push the left edge on, so a recalled important note shows
    // both, followed by the title in what is left of the box.
    box.left += TextSize(dc, titleFont_, kRecalledMark).cx + 5;
  }
  if (GetItemText(row, kMsgColKind) != QLatin1String(kKindSystem) &&
      GetItemText(row, kMsgColImportant) == QLatin1String("Y")) {
    const QImage& important = Image("icon_important.png");
    DrawImageAt(dc, important, box.left, box.top);
    box.left += important.width() + 5;
  }
  DrawLine(dc, font, colour, title, box);
}

void CUMessageList::DrawPartyLine(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall) {
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom, W = rect.Width();
  CString party = GetItemText(row, kMsgColParty);
  // Drops empty bracket pairs from the party text; brackets with content stay.
  party.remove(QStringLiteral("()"));
  const CString kind = GetItemText(row, kMsgColKind);
  const int textHeight = TextSize(dc, partyFont_, QStringLiteral("가")).cy;
  CRect box(L + 10, T + 36, L + 210, T + 36 + textHeight);
  if (kind == QLatin1String(kKindReceived)) {
    const QImage& icon = Image("icon_list_incomming.png");
    DrawImageAt(dc, icon, L + 10, T + 39);
    box.left += icon.width() + 5;
  } else if (kind == QLatin1String(kKindSent)) {
    DrawImageAt(dc, Image("icon_list_send.png"), L + 10, T + 39);
    // The offset uses the width of the received icon on purpose of alignment: party names start at
    // the same x in sent and received rows.
    box.left += Image("icon_list_incomming.png").width() + 5;
    box.right = box.left + (W - timeWidth) - 20;
  } else if (kind == QLatin1String(kKindSystem)) {
    box.right = R;
    if (tall) {
      // In a tall row the party line hangs from the bottom edge, one pixel higher when the font is
      // taller than 17.
      box.top = textHeight > 17 ? B - 23 : B - 22;
      box.bottom = box.top + textHeight;
      party = QStringLiteral("발신자 : ") + party;
    }
  }
  DrawLine(dc, partyFont_, kPartyColour, party, box);
}

// The box is 60 pixels wider than the text on the left, which has no visible effect because the
// text is right-aligned to R - 10. In a tall row the top of 7 matches the system title's line.
void CUMessageList::DrawTime(CDC* dc, int row, const CRect& rect, int timeWidth, bool tall) {
  const CString time = GetItemText(row, kMsgColTime);
  const int height = TextSize(dc, timeFont_, QStringLiteral("0")).cy;
  const int top = rect.top + (tall ? 7 : 15);
  DrawLine(dc, timeFont_, kTimeColour, time, CRect(rect.right - timeWidth - 70, top, rect.right - 10, top + height),
           DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
}

// The image holds four frames side by side: 0 normal, 1 pressed, 2 for a recalled received note, 3
// hovered. On return x is the left edge for the letter icon, 5 pixels clear of the star.
void CUMessageList::DrawStar(CDC* dc, int row, const CRect& rect, int* x) {
  const bool active = GetItemText(row, kMsgColBookmark) == QLatin1String("Y");
  const QImage& image = Image(active ? "msg_list_btn_bookmark_active.png" : "msg_list_btn_bookmark_normal.png");
  const int frame = image.width() / 4;
  const CRect target(rect.right - frame - 9, rect.bottom - 29, rect.right - 9, rect.bottom - 29 + image.height());
  const bool recalledReceived = GetItemText(row, kMsgColKind) == QLatin1String(kKindReceived) &&
                                GetItemText(row, kMsgColRecalled) == QLatin1String("Y");
  int shown = 0;
  // A recalled received note's star is not recorded, so a press or hover on it finds no star.
  if (recalledReceived) {
    shown = 2;
  } else {
    shown = RecordStar(row, target, active);
  }
  if (!image.isNull()) dc->DrawQImage(target, image, QRect(frame * shown, 0, frame, image.height()));
  *x = target.left - (Image("icon_msg_letter_read.png").width() + 5);
}

// Works from right to left, with x as the left edge of the next icon. Without bookmarks x keeps
// its start at R - 29, otherwise DrawStar replaces it.
void CUMessageList::DrawIcons(CDC* dc, int row, const CRect& rect, bool tall) {
  const int iconTop = rect.bottom - (tall ? 20 : 27);
  int x = rect.right - 29;
  if (qv::SiteProfile().Get(&SiteProfileValues::noteBookmarks) != 0) DrawStar(dc, row, rect, &x);
  const CString kind = GetItemText(row, kMsgColKind);
  if (kind == QLatin1String(kKindReceived)) {
    const bool read = GetItemText(row, kMsgColRead) == QLatin1String("1");
    DrawImageAt(dc, Image(read ? "icon_msg_letter_read.png" : "icon_msg_letter_unread.png"), x, iconTop);
    x -= 24;
  } else {
    // No letter is drawn for the other kinds, so the clip moves only 5 pixels instead of a
    // letter's 24.
    x -= 5;
  }
  if (kind == QLatin1String(kKindSystem)) return;
  const bool clip = GetItemText(row, kMsgColAttachment) == QLatin1String("1");
  // A clip image is drawn either way, so notes without an attachment get the "none" picture rather
  // than a gap.
  DrawImageAt(dc, Image(clip ? "icon_msg_clip_be.png" : "icon_msg_clip_none.png"), x, iconTop);
  if (kind == QLatin1String(kKindSent) && !GetItemText(row, kMsgColReservation).isEmpty())
    DrawReservationBadge(dc, row, x, iconTop);
}

// Built from the right: end piece, middle stretched to the text width, then the left piece. With x
// = 200 and a text 80 wide, the right piece starts at 186, the middle covers 106 to 186 and the
// left piece ends at 106. The right piece's height is used for all three.
void CUMessageList::DrawReservationBadge(CDC* dc, int row, int x, int iconTop) {
  const CString text = FormatDisplayDateTime(GetItemText(row, kMsgColReservation), false, false);
  const int textWidth = TextSize(dc, badgeFont_, text).cx;
  const QImage& right = Image("img_reservation_right.png");
  const QImage& middle = Image("img_reservation_middle.png");
  const QImage& leftPiece = Image("img_reservation_left.png");
  const int badgeTop = iconTop - 5;
  const int height = right.height();
  DrawImageAt(dc, right, x - 14, badgeTop);
  const int middleLeft = x - 14 - textWidth;
  // Two columns are cut from each side of the middle image before stretching, so it must be wider
  // than 4 pixels to leave anything to draw.
  if (!middle.isNull() && middle.width() > 4)
    dc->DrawQImage(CRect(middleLeft, badgeTop, middleLeft + textWidth, badgeTop + height), middle,
                   QRect(2, 0, middle.width() - 4, middle.height()));
  if (!leftPiece.isNull())
    dc->DrawQImage(CRect(middleLeft - leftPiece.width(), badgeTop, middleLeft, badgeTop + height), leftPiece,
                   leftPiece.rect());
  DrawLine(dc, badgeFont_, kPartyColour, text, CRect(middleLeft, iconTop, middleLeft + textWidth + 2, iconTop + height),
           DT_SINGLELINE | DT_NOPREFIX);
}
