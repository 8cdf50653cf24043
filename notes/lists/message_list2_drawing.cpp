// The drawing of one CUMessageList2 row in its two layouts: the default one and the
// GDI text layout of the USE_DCDRAW editions (unread rows coloured, the reservation
// and recall marks as texts, folder names only where the site shows them).
#include "common/date_display.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "notes/lists/message_list2.h"
#include "platform/draw/draw_text.h"

namespace {

constexpr COLORREF kSelectedBack = RGB(226, 235, 242);
constexpr COLORREF kHoverBack = RGB(237, 237, 237);
constexpr COLORREF kNameColour = RGB(0, 117, 203);
constexpr COLORREF kDateColour = RGB(136, 136, 136);
constexpr COLORREF kMarkColour = RGB(178, 1, 87);
constexpr COLORREF kSeparator = RGB(221, 221, 221);
constexpr COLORREF kFadedDate = RGB(204, 204, 204);
constexpr COLORREF kFadedFolder = RGB(130, 191, 236);
constexpr UINT kEllipsisLine = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

// A recalled row's texts are drawn faded (alpha 0x50 over white).
COLORREF Faded(COLORREF colour, bool faded) {
  if (!faded) return colour;
  auto mix = [](int c) { return (c * 0x50 + 255 * (255 - 0x50)) / 255; };
  return RGB(mix(GetRValue(colour)), mix(GetGValue(colour)), mix(GetBValue(colour)));
}

void DrawLine(CDC* dc, CUFont* font, COLORREF colour, const CString& text, CRect box, UINT format = kEllipsisLine) {
  CFont* previous = dc->SelectObject(font);
  dc->SetTextColor(colour);
  dc->DrawText(text, &box, format);
  dc->SelectObject(previous);
}

// The name block is two lines high: the party names wrap at its width, at a blank (a
// sender's name and position as the sending client writes them, or two names: a Hangul
// word is not broken), the second line ending in "..." when more is left. Laid out as one text the second line would need the
// face's whole line height, taller than the block's lower half, and DrawText would end
// the first line in "..." instead; so each line is drawn in its own half of the block,
// centred upright there, where its letters stand whole.
void DrawNameBlock(CDC* dc, CUFont* font, COLORREF colour, const CString& names, const CRect& block) {
  CFont* previous = dc->SelectObject(font);
  dc->SetTextColor(colour);
  const auto measure = [dc](const QString& text) { return dc->GetTextExtent(text).cx; };
  const qv::DrawTextLayout wrapped =
      qv::LayoutDrawText(names, block, DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK | DT_NOPREFIX | DT_CALCRECT, 1, measure);
  const CString first = wrapped.lines.empty() ? names : wrapped.lines.front().text;
  const CString rest = names.mid(first.size()).trimmed();
  const int middle = block.top + block.Height() / 2;
  CRect upper(block.left, block.top, block.right, middle);
  CRect lower(block.left, middle, block.right, block.bottom);
  dc->DrawText(first, &upper, kEllipsisLine | DT_VCENTER);
  if (!rest.isEmpty()) dc->DrawText(rest, &lower, kEllipsisLine | DT_VCENTER);
  dc->SelectObject(previous);
}

int TextWidth(CDC* dc, CUFont* font, const CString& text) {
  if (text.isEmpty()) return 0;
  CFont* previous = dc->SelectObject(font);
  const int width = dc->GetTextExtent(text).cx;
  dc->SelectObject(previous);
  return width;
}

CString CutBeforeRtf(const CString& text) {
  const qsizetype at = text.indexOf(QLatin1String("{RTF}"));
  return at >= 0 ? text.left(at) : text;
}

CString NoteTime(const CString& key) {
  const MessageTimeTemplates times = qv::SiteValues().Get(&SiteEditionValues::noteListTimes);
  return FormatMessageTimeText(key, times.defaultTemplate, times.thisYear, times.today, times.yesterday, 3, 1);
}

}  // namespace

int CUMessageList2::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                            BOOL selected, BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return bottom - top;
  const CRect rect(left, top, left + width, bottom);
  dc->SetBkMode(TRANSPARENT);
  if (qv::SiteProfile().Get(&SiteProfileValues::gdiTextMode) != 0) {
    DrawGdiTextRow(dc, row, rect, selected != FALSE, hover != FALSE);
  } else {
    DrawDefaultRow(dc, row, rect, selected != FALSE, hover != FALSE);
  }
  return GetRowHeight(dc, row);
}

int CUMessageList2::DrawStatusIcons(CDC* dc, int row, int x, int iconBottom) {
  auto draw = [&](const char* name) {
    const QImage& image = Image(name);
    if (image.isNull()) return;
    dc->DrawQImage(CRect(x, iconBottom - image.height(), x + image.width(), iconBottom), image, image.rect());
    x += image.width();
  };
  if (GetItemText(row, kMsg2ColRecalled) == QLatin1String("Y")) {
    draw("msg_list_icon_cancel.png");
    return x;
  }
  if (GetItemText(row, kMsg2ColAttachment) == QLatin1String("Y")) draw("msg_list_icon_addfile.png");
  if (GetItemText(row, kMsg2ColLink) == QLatin1String("Y")) draw("msg_list_icon_explorer.png");
  if (GetItemText(row, kMsg2ColReadComplete) == QLatin1String("Y")) draw("msg_list_icon_bel.png");
  return x;
}

void CUMessageList2::DrawStar(CDC* dc, int row, const CRect& rect, bool alwaysActive) {
  const bool active = GetItemText(row, kMsg2ColBookmark) == QLatin1String("Y");
  const QImage& image = Image(active ? "msg_list_btn_bookmark_active.png" : "msg_list_btn_bookmark_normal.png");
  const int frame = image.width() / 4;
  const CRect target(rect.right - frame - 10, rect.top + 8, rect.right - 10, rect.top + 8 + image.height());
  int shown = 2;
  if (alwaysActive || GetItemText(row, kMsg2ColRecalled) != QLatin1String("Y")) {
    shown = RecordStar(row, target, active);
  }
  if (!image.isNull()) dc->DrawQImage(target, image, QRect(frame * shown, 0, frame, image.height()));
}

void CUMessageList2::DrawDefaultRow(CDC* dc, int row, const CRect& rect, bool selected, bool hover) {
  const int L = rect.left, T = rect.top, R = rect.right, W = rect.Width();
  const bool recalled = GetItemText(row, kMsg2ColRecalled) == QLatin1String("Y");
  dc->FillSolidRect(&rect, selected ? kSelectedBack : (hover ? kHoverBack : RGB(255, 255, 255)));
  CString names = GetItemText(row, kMsg2ColParty);
  names.replace(QLatin1Char('#'), QLatin1Char(' '));
  CUFont* bold = recalled ? fonts_[0] : fonts_[2];
  DrawNameBlock(dc, bold, Faded(kNameColour, recalled), names, CRect(L + 14, T + 8, L + 74, T + 43));
  const int x = DrawStatusIcons(dc, row, L + 88, T + 25);
  DrawLine(dc, recalled ? fonts_[1] : fonts_[3], Faded(RGB(0, 0, 0), recalled), GetItemText(row, kMsg2ColTitle),
           CRect(x, T + 8, x + (W - (x - L) - 80), T + 26));
  DrawLine(dc, fonts_[4], Faded(kDateColour, recalled),
           FormatDisplayDateTime(GetItemText(row, kMsg2ColTime), false, false),
           CRect(L + 88, T + 25, L + 88 + W - 80, T + 43));
  DrawLine(dc, fonts_[5], Faded(kNameColour, recalled), GetItemText(row, kMsg2ColFolders),
           CRect(R - 80, T + 8, R - 35, T + 26), DT_RIGHT | kEllipsisLine);
  DrawStar(dc, row, rect, false);
  dc->FillSolidRect(L, T + 50, W, 1, kSeparator);
}

void CUMessageList2::DrawGdiTextRow(CDC* dc, int row, const CRect& rect, bool selected, bool hover) {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const int L = rect.left, T = rect.top, R = rect.right, W = rect.Width();
  const bool unread = GetItemText(row, kMsg2ColRead) != QLatin1String("Y");
  const bool recalled = GetItemText(row, kMsg2ColRecalled) == QLatin1String("Y");
  COLORREF back = profile.listRowColour;
  if (selected) back = profile.listSelectedRowColour;
  else if (hover) back = profile.listHoverRowColour;
  else if (unread && profile.listUnreadRowColour != 0) back = profile.listUnreadRowColour;
  dc->FillSolidRect(&rect, back);

  CString names = GetItemText(row, kMsg2ColParty);
  names.replace(QLatin1Char('#'), QLatin1Char(' '));
  // A search keyword is marked through the list's text layer; without one the plain
  // text draws the same, without laying out a layer per cell.
  const bool marking = !GetHighlightKeyword().isEmpty();
  const CRect nameBox(L + 14, T + 12, L + 84, T + 48);
  CUFont* nameFont = unread ? fonts_[2] : fonts_[0];
  const COLORREF nameColour = unread ? profile.listUnreadNameColour : kNameColour;
  const UINT nameFormat = DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX;
  if (marking && namesHighlighted_)
    DrawTextLayer(dc, names, nameBox, nameFont, selected, nameColour, back, -1, FALSE, nameFormat, FALSE);
  else
    DrawNameBlock(dc, nameFont, nameColour, names, nameBox);

  // Whether the user sent the recalled note: its kept sender is the user's name.
  const CString sender = KeptSenderName(GetItemText(row, kMsg2ColId));
  const CString mine = GetMyName();
  const bool ownRecall = recalled && !mine.isEmpty() &&
                         (sender == mine || sender.startsWith(mine + QLatin1Char('#')) ||
                          sender.startsWith(mine + QLatin1Char(' ')));
  int x = L + 88;
  if (!ownRecall) x = DrawStatusIcons(dc, row, x, T + 27);
  const bool reserved = !GetItemText(row, kMsg2ColReservation).isEmpty();
  auto mark = [&](const CString& text) {
    DrawLine(dc, fonts_[0], kMarkColour, text, CRect(x, T + 12, R, T + 30), DT_SINGLELINE | DT_NOPREFIX);
    x += TextWidth(dc, fonts_[0], text) + 5;
  };
  if (reserved) mark(QStringLiteral("[예약]"));
  if (ownRecall) mark(QStringLiteral("[발신취소완료]"));
  const CString title = CutBeforeRtf(GetItemText(row, kMsg2ColTitle));
  const CRect titleBox(x, T + 12, R - rightMargin_ - 40, T + 30);
  if (marking)
    DrawTextLayer(dc, title, titleBox, fonts_[0], selected, RGB(0, 0, 0), back, -1, FALSE,
                  DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_END_ELLIPSIS | DT_NOPREFIX, FALSE);
  else
    DrawLine(dc, fonts_[0], RGB(0, 0, 0), title, titleBox);

  const bool othersRecall = recalled && !ownRecall;
  const CString date = NoteTime(GetItemText(row, kMsg2ColTime));
  DrawLine(dc, fonts_[4], othersRecall ? kFadedDate : kDateColour, date, CRect(L + 88, T + 32, R, T + 50));
  if (reserved) {
    const int after = L + 88 + TextWidth(dc, fonts_[4], date) + 5;
    DrawLine(dc, fonts_[4], kMarkColour,
             QStringLiteral("[ 예약시간 : ") + NoteTime(GetItemText(row, kMsg2ColReservation)) + QStringLiteral(" ]"),
             CRect(after, T + 32, R, T + 50));
  }
  if (profile.noteFolderNamesShown != 0)
    DrawLine(dc, fonts_[4], othersRecall ? kFadedFolder : kNameColour, GetItemText(row, kMsg2ColFolders),
             CRect(R - rightMargin_ - 35, T + 13, R - 35, T + 33), kEllipsisLine | DT_PATH_ELLIPSIS);
  DrawStar(dc, row, rect, true);
  dc->FillSolidRect(L, rect.bottom - 1, W, 1, kSeparator);
}
