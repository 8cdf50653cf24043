// Drawing one transcript row: the frame of a chat line (photo, sender name, the
// bubble's place, time and read count, the hover reply button) in the standard and
// the compact layout, the centred date and system rows, and the hit areas they
// leave for the pointer handlers.
#include <QDateTime>
#include <algorithm>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_row_draw.h"
#include "chat/transcript/talk_row_drawing.h"
#include "common/default_photo_address.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/settings_reader.h"
#include "common/start_time.h"
#include "common/user_folders.h"
#include "common/text_resources.h"
#include "net/photo_download_queue.h"
#include "net/session_config_values.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_image.h"

namespace {

// The content height of a file line's bubble: name, size, and the button row or bar.
constexpr int kFileBubbleContentHeight = 46;

// The link under a leave notice in the compact layout. It is measured and drawn from this one
// text, so its click rectangle fits the words.
const QString kInviteText = QStringLiteral(u"대화방으로 초대하기");

// Date and system rows carry a reserved sender in place of a user id. Both layouts test for it
// first, so these rows get no photo, bubble, count or row box.
bool IsMarker(const CString& sender) { return sender == kSystemSender || sender == kDateSender; }

CString CellText(const ULRow* row, int column) { return CellOf(row, column)->text; }

// The quote of a reply line as its row shows it: a quoted attachment by its file name.
ReplyQuote ReadShownReplyQuote(const CString& raw) {
  ReplyQuote quote = ReadReplyQuote(raw);
  // Keeps what follows the last backslash. Without one, lastIndexOf gives -1, the start becomes 0
  // and the text stays whole.
  if (quote.text.contains(kAttachPrefix)) quote.text = quote.text.mid(quote.text.lastIndexOf(QLatin1Char('\\')) + 1);
  return quote;
}

}  // namespace

namespace talkdraw {

// Splits what stands between "<REPLY " and "!#%>" at each '^': "<REPLY 12^A^Hello!#%>ok" gives
// "12", "A" and "Hello". The list is padded to at least three pieces, so callers may index 0 to 2
// without a check.
CStringArray ReplyPieces(const CString& raw) {
  const qsizetype start = raw.indexOf(QLatin1String("<REPLY "));
  if (start < 0) return {CString(), CString(), CString()};
  const qsizetype from = start + 7;
  const qsizetype end = raw.indexOf(QLatin1String("!#%>"), from);
  // A block without its end mark is read to the end of the text, since mid takes -1 as "the rest".
  CStringArray pieces = raw.mid(from, end < 0 ? -1 : end - from).split(QLatin1Char('^'));
  while (pieces.size() < 3) pieces << CString();
  return pieces;
}

// Callers pass a positive height. It is negated because GDI reads a negative font height as the
// height of the characters, not of the whole cell. The font belongs to the manager, and the
// drawers here select it without deleting it.
CUFont* Font(int height, int weight, bool underline) {
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  return GETSINGLE(CGdiMgr).GetFont(-height, 0, 0, 0, weight, 0, underline ? 1 : 0, 0, 1, 0, 0, 0, 32, face);
}

// Measures the text as one line and puts the previous font back, so measuring between two drawing
// steps leaves the DC as it was.
CSize Extent(CDC* dc, CUFont* font, const CString& text) {
  CFont* previous = dc->SelectObject(font);
  const CSize size = dc->GetTextExtent(text);
  dc->SelectObject(previous);
  return size;
}

// Only the font is restored afterwards: the transparent mode and the text colour stay set on the
// DC. The rectangle is a copy, so nothing DrawText writes to it reaches the caller.
void Text(CDC* dc, CUFont* font, const CString& text, CRect rect, COLORREF colour, UINT flags) {
  CFont* previous = dc->SelectObject(font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(colour);
  // Most labels stand in a box of their own size: a line that fits its box has nothing
  // to clip, and a clip for each label made every glyph of the pass take the clipped blit.
  if ((flags & DT_SINGLELINE) != 0) {
    const CSize size = dc->GetTextExtent(text);
    // An exact fit counts, as callers mostly build the rectangle from Extent with the same font. A
    // rectangle made narrower than its text, such as that of an overlong centred row, keeps its
    // clip.
    if (size.cx <= rect.Width() && size.cy <= rect.Height()) flags |= DT_NOCLIP;
  }
  dc->DrawText(text, &rect, flags);
  dc->SelectObject(previous);
}

// Each call returns its own copy of the talk settings, so DrawCompactRow takes the metrics once
// into a local and indexes that.
SiteTalkValues Talk() { return qv::SiteValues().Get(&SiteEditionValues::talk); }

}  // namespace talkdraw

using namespace talkdraw;

namespace {

// A date row of the year the program started in may leave out the year.
CString DateRowText(const CString& text, const CString& sender) {
  // With a start in 2024, the date row "2024년 5월 3일" is shown as "5월 3일". The stored text is
  // untouched, and system rows pass through unchanged.
  if (sender != kDateSender || !Talk().shortDateRows) return text;
  // The year comes from the program's start, not from the current date, so a session that runs
  // past New Year goes on shortening the old year's rows.
  const CString year = QString::number(QDateTime::fromSecsSinceEpoch(GetStartTime()).date().year());
  CString shown = text;
  shown.replace(year + QStringLiteral(u"년 "), CString());
  return shown;
}

// Draws a line on each side of a centred text, 10 pixels clear of the text and of the row's edge.
// For a row from 0 to 400 with a text at 150, 100 wide, the lines run 10 to 140 and 260 to 390. A
// side with no room left gets no line.
void DrawSeparators(Gdiplus::Graphics* graphics, int left, int right, int y, int textLeft, int textWidth) {
  Gdiplus::Pen pen(Gdiplus::Color(255, 189, 199, 205), 1);
  if (textLeft - 10 > left + 10) graphics->DrawLine(&pen, left + 10, y, textLeft - 10, y);
  if (right - 10 > textLeft + textWidth + 10) graphics->DrawLine(&pen, textLeft + textWidth + 10, y, right - 10, y);
}

// The sender's label as the site presents names, from the organisation cache.
CString SenderLabel(const CString& senderId, const CString& storedName) {
  const CString method = ReadIniCached("TALK", "TALK_USER_PRESENTATION_METHOD", "Client.ini", "NAME");
  const std::optional<User> user = CDBEmulator::GetInstance().Directory().CopyUser(senderId);
  // A sender missing from the directory is labelled by the name stored with the line. The id is
  // added only under "NAME ID", and only if the site does not ask for plain unknown names.
  if (!user) {
    if (method == QLatin1String("NAME ID") && !Talk().plainUnknownNames) return storedName + " (" + senderId + ")";
    return storedName;
  }
  // For an info of "A#B#C", "PART NAME" gives "C A B", "PART NAMEONLY" gives "C A", "NAME ID"
  // gives "A B (id)" and the default gives "A B". Each branch checks the number of pieces before
  // indexing and falls back to the stored name.
  const CStringArray parts = user->info.split(QLatin1Char('#'));
  if (method == QLatin1String("PART NAME")) return parts.size() >= 3 ? parts[2] + " " + parts[0] + " " + parts[1] : storedName;
  if (method == QLatin1String("PART NAMEONLY")) return parts.size() >= 3 ? parts[2] + " " + parts[0] : storedName;
  if (method == QLatin1String("NAME ID"))
    return parts.size() >= 2 ? parts[0] + " " + parts[1] + " (" + senderId + ")" : storedName + " (" + senderId + ")";
  if (method == QLatin1String("NAMEONLY")) {
    // This label is cut from the stored name, not from the info. A name with no space, or with one
    // at its very start, is kept whole, so the label does not become empty.
    const qsizetype space = storedName.indexOf(QLatin1Char(' '));
    return space > 0 ? storedName.left(space) : storedName;
  }
  return parts.size() >= 2 ? parts[0] + " " + parts[1] : storedName;
}

}  // namespace

// Returns the row's height whether or not anything was drawn. It checks and culls the row, packs
// the arguments into a TalkRowDraw and leaves the drawing to TalkRowDrawing::Draw.
int CUTalkView::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int right, int bottom,
                        BOOL selected, BOOL hover, BOOL opaque) {
  images_.LoadRowImages(*this);
  ULRow* cells = rows_.GetAt(row);  // raises for a row outside the list
  // Draw reads the cells by column number, so a row with too few cells is refused here by an
  // exception.
  if (cells->size() < static_cast<std::size_t>(kTalkColumnCount)) throw CInvalidArgException();
  const int height = RowHeightOf(dc, row);
  // A row outside the client area returns before Draw, so it leaves no hit areas and starts no
  // photo download.
  if (bottom < 0 || ClientHeight() < top) return height;
  // The newest row counts as seen only when it lies wholly inside the client area. EndRedraw reads
  // the flag to report it, and BeginRedraw clears it for each paint.
  if (row == GetRowCount() - 1 && top >= 0 && top + height <= ClientHeight()) newestRowDrawn_ = true;
  TalkRowDraw d;
  d.graphics = graphics;
  d.dc = dc;
  d.row = row;
  d.left = left;
  d.top = top;
  d.right = right;
  // The lower edge follows from the measured height; the bottom passed in serves only the
  // visibility test above.
  d.bottom = top + height;
  d.height = height;
  d.selected = selected != FALSE;
  d.hover = hover != FALSE;
  d.opaque = opaque != FALSE;
  d.cells = cells;
  rowDrawing_.Draw(d);
  return height;
}

// Unpacks the row's cells into d and then picks the layout. The raw text is kept beside the shown
// one because the emoticon and reply tests below need the markup as stored.
void TalkRowDrawing::Draw(RowDraw& d) {
  d.textCell = CellOf(d.cells, kTalkContent);
  d.raw = d.textCell->text;
  d.text = d.textCell->displayText.isEmpty() ? d.raw : d.textCell->displayText;
  d.plain = StripFontTag(d.text);
  d.sender = CellText(d.cells, kTalkSenderId);
  d.name = CellText(d.cells, kTalkSenderName);
  d.readCount = CellText(d.cells, kTalkReadCount);
  d.timeText = CellText(d.cells, kTalkTimeText);
  d.chatId = CellText(d.cells, kTalkChatId);
  d.fileState = CellText(d.cells, kTalkFileState);
  d.deleted = CellText(d.cells, kTalkDeleted) == QLatin1String("Y");
  d.kind = CellText(d.cells, kTalkLineKind);
  // This flag and the quote pieces are shared by the drawers and describe the row being drawn. The
  // pieces are not cleared for other kinds of line, so they are valid only while the flag is set.
  areas_.isReplyLine = d.kind == QLatin1String("3");
  if (areas_.isReplyLine) {
    const CStringArray pieces = ReplyPieces(d.raw);
    quotes_.key = pieces[0];
    quotes_.header = pieces[1];
    quotes_.text = pieces[2];
  }
  if (Talk().compactTalkLayout) {
    DrawCompactRow(d);
  } else {
    DrawStandardRow(d);
  }
}

// ---- the standard layout ----

// A line's row: its box is recorded, and its background drawn when selected (and, with
// fillOpaque, in the view's colour when the pass paints opaque rows).
void TalkRowDrawing::BeginLineRow(RowDraw& d, bool fillOpaque) {
  // The box takes the whole row. It must be recorded before DrawStandardRow shifts d.top and
  // d.bottom for the content.
  auto box = std::make_unique<RowBox>();
  box->row = d.row;
  box->rect = CRect(d.left, d.top, d.right, d.bottom);
  box->background = view_.GetBackColour();
  areas_.rowGeometry.push_back(std::move(box));
  if (d.selected) {
    // The alpha of 100 out of 255 lets what is already painted show through the grey.
    Gdiplus::SolidBrush fill(Gdiplus::Color(100, 128, 128, 128));
    d.graphics->FillRectangle(&fill, d.left, d.top, d.right - d.left, d.bottom - d.top);
  } else if (fillOpaque && d.opaque) {
    Gdiplus::Color back;
    // COLORREF and the GDI+ colour order their channels differently, so the value is converted and
    // not passed on as a number.
    back.SetFromCOLORREF(view_.GetBackColour());
    Gdiplus::SolidBrush fill(back);
    d.graphics->FillRectangle(&fill, d.left, d.top, d.right - d.left, d.bottom - d.top);
  }
}

// The drawers after the bubble take their place from the content rectangle: the count, the time
// and the reply button hang on its edges. It must therefore be set, by the bubble or by the line's
// own drawer, before they run.
void TalkRowDrawing::DrawStandardRow(RowDraw& d) {
  if (IsMarker(d.sender)) {
    DrawCentredRow(d);
    return;
  }
  BeginLineRow(d, true);
  d.graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  d.mine = IsSameUserId(d.sender);
  // value1 and value2 hold the width and height of the content; ResetRowLayouts zeroes them when
  // the view changes size.
  int cw = d.textCell->value1;
  int ch = d.textCell->value2;
  // A file block is taller than its name line: the bubble holds its buttons and bar.
  if (d.kind == QLatin1String("2")) ch = std::max(ch, kFileBubbleContentHeight);
  if (areas_.isReplyLine) {
    const ReplyQuote quote = ReadShownReplyQuote(d.raw);
    const TalkSize q = view_.MeasureReplyQuote(d.dc, quote.name, quote.text);
    // The icon's width and a gap of 7 are added to the wider of quote and text, and the heights
    // add up. A quote of 120 x 20 over a text of 90 x 16 with a 16 pixel icon gives 143 x 36.
    cw = std::max(q.width, d.textCell->value1) + (images_.replyIcon ? static_cast<int>(images_.replyIcon->GetWidth()) + 7 : 0);
    ch = q.height + d.textCell->value2;
    d.quoteHeight = q.height;
  }
  // Both edges move together, so the height stays the same. In a row starting at 100, the content
  // of the user's own line is placed from 105, and that of another sender from 122, which leaves
  // 17 pixels for the name.
  d.top += 5;
  d.bottom += 5;
  if (!d.mine) {
    d.top += 17;
    d.bottom += 17;
    if (room_.hidePhoto && Talk().allowHidePhoto) {
      // Moving the left edge back by 50, the photo's width, closes the gap: the name starts at 20
      // instead of 70, and the text follows since it is placed from the same edge.
      d.left -= 50;
    } else {
      DrawSenderPhoto(d, d.left + 10, d.top - 15, 50, 50);
    }
    DrawSenderName(d, d.left + 70, d.top - 15, false);
  }
  const bool lone = IsSingleEmoticonText(d.raw);
  CRect content;
  // Lone emoticons and pictures stand without a bubble; their own drawers return the content
  // rectangle instead.
  if (!lone && d.kind != QLatin1String("1")) content = DrawBubble(d, cw, ch);
  if (lone) {
    const int x = d.mine ? d.right - cw - 19 : d.left + 80;
    content = DrawSingleEmoticon(d, CRect(x, d.top + (d.mine ? 8 : 10), x + cw, d.top + (d.mine ? 8 : 10) + ch));
  } else if (d.kind == QLatin1String("0") || d.kind == QLatin1String("3")) {
    const int x = d.mine ? d.right - cw - 19 : d.left + 83;
    const int y = d.mine ? d.top + 8 : d.top + 12;
    DrawTextContent(d, CRect(x, y, x + cw, y + ch), d.kind == QLatin1String("3"), false);
  } else if (d.kind == QLatin1String("1")) {
    content = DrawPictureContent(d, d.textCell->value1, d.textCell->value2, false);
  } else if (d.kind == QLatin1String("2")) {
    fileLines_.DrawContent(d, cw, ch, content);
  }
  // The count starts 14 pixels above the time label, which begins at content.bottom - 15.
  if (!(room_.flags & kTalkRoomNoReadCounts) && !d.deleted)
    DrawReadCount(d, content, content.bottom - 29, RGB(255, 139, 99), 10);
  if (RepliesOn() && (Talk().styleOptionWord & 2) != 0 && d.hover && room_.canWrite &&
      !(room_.optionBits & kTalkOptionNoSideButtons)) {
    // On hover the button takes the place of the time, hence the return before the time label is
    // drawn.
    DrawReplyButton(d, content, content.bottom);
    return;
  }
  DrawTimeLabel(d, content, content.bottom - 15);
}

// ---- the compact layout ----

void TalkRowDrawing::DrawCompactRow(RowDraw& d) {
  const TalkLayoutMetrics m = Talk().metrics;
  if (IsMarker(d.sender)) {
    DrawCentredRowCompact(d);
    return;
  }
  // Unlike the standard layout, this one does not fill an unselected row, even in an opaque pass.
  BeginLineRow(d, false);
  d.graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  d.mine = IsSameUserId(d.sender);
  int cw = d.textCell->value1;
  int ch = d.textCell->value2;
  if (areas_.isReplyLine) {
    const ReplyQuote quote = ReadShownReplyQuote(d.raw);
    const TalkSize q = view_.MeasureReplyQuoteCompact(d.dc, quote.name, quote.text, d.mine);
    const int icon = images_.replyIcon ? static_cast<int>(images_.replyIcon->GetWidth()) : 0;
    // Here the icon and its gap widen the text line only, not the quote. A quote 120 wide over a
    // text of 90 with a 16 pixel icon gives max(120, 113) = 120.
    cw = std::max(q.width, d.textCell->value1 + icon + 7);
    ch = q.height + d.textCell->value2 + m[23] + m[19];
    d.quoteHeight = q.height;
  } else if (d.kind == QLatin1String("4")) {
    ch += 30;
  }
  d.groupStart = view_.ShowsCompactNameLine(d.row, d.cells);
  int nameBand = 1;
  // Photo and name appear only where another sender's group starts. Other lines keep a band of 1
  // pixel, so the lines of a group stand close together.
  if (!d.mine && d.groupStart) {
    DrawSenderPhoto(d, d.left + m[5], d.top + 1, m[6], m[7]);
    nameBand = DrawSenderName(d, d.left + m[5] + m[6] + m[9], d.top + m[14] + 1, true) + 1;
  }
  d.nameBand = nameBand;
  const bool lone = IsSingleEmoticonText(d.raw);
  CRect content;
  if (!lone && d.kind != QLatin1String("1")) content = DrawBubbleCompact(d, nameBand, cw, ch);
  if (lone) {
    const int x = d.mine ? d.right - m[11] - cw : d.left + m[5] + m[6] + m[9];
    // Looked up with find, so a missing entry falls back to m[13] and is not added to the map, as
    // operator[] would do.
    const auto spacing = measures_.emoticonSpacing.find(6);
    const int y = d.top + nameBand + (spacing != measures_.emoticonSpacing.end() ? spacing->second : m[13]);
    content = DrawSingleEmoticon(d, CRect(x, y, x + cw, y + ch));
  } else if (d.kind == QLatin1String("0") || d.kind == QLatin1String("3")) {
    // The text is inset from the bubble just drawn, whereas the standard layout places it from the
    // row's edges.
    CRect text(content.left + m[12], content.top + m[13], content.right - m[12], content.bottom - m[13]);
    DrawTextContent(d, text, d.kind == QLatin1String("3"), true);
  } else if (d.kind == QLatin1String("1")) {
    content = DrawPictureContent(d, d.textCell->value1, d.textCell->value2, true);
  } else if (d.kind == QLatin1String("2")) {
    fileLines_.DrawContent(d, cw, ch, content);
  }
  // The time stands under the last line of a group; the count beside every line.
  bool lastOfGroup = d.row + 1 >= view_.GetRowCount();
  // The last row of the list is the end of a group without a look at the next, as GetAt would
  // raise past the end. Otherwise a change of sender or time text ends it: for one sender's lines
  // at 10:01, 10:01 and 10:02, the time stands under the second and third.
  if (!lastOfGroup) {
    const ULRow* next = view_.rows_.GetAt(d.row + 1);
    lastOfGroup = CellText(next, kTalkSenderId) != d.sender || CellText(next, kTalkTimeText) != d.timeText;
    const CString noticeRoom = Talk().noticeRoomId;
    // In the notice room a change of the stored name also ends a group, even when the sender id
    // stays the same.
    if (!noticeRoom.isEmpty() && room_.id == noticeRoom && CellText(next, kTalkSenderName) != d.name)
      lastOfGroup = true;
  }
  const int timeHeight = Extent(d.dc, Font(13, 400, false), d.timeText).cy;
  const bool showCount = room_.active && !(room_.flags & kTalkRoomNoReadCounts) && !d.deleted;
  if (room_.active && d.hover && RepliesOn() && (Talk().styleOptionWord & 2) != 0 && room_.canWrite) {
    DrawReplyButton(d, content, content.bottom);
    // The same height the count has above a time label, so it does not move when the button
    // replaces the time of a group's last line.
    if (showCount) DrawReadCount(d, content, content.bottom - 2 * timeHeight - m[24], RGB(0, 117, 197), m[10]);
    return;
  }
  if (lastOfGroup) DrawTimeLabel(d, content, content.bottom - timeHeight);
  if (showCount) {
    // With a content bottom of 200, a time height of 14 and m[24] of 2, the count starts at 170
    // above a time label, and at 186, the label's own place, when the line has none.
    const int countTop = content.bottom - timeHeight - (lastOfGroup ? timeHeight + m[24] : 0);
    DrawReadCount(d, content, countTop, RGB(0, 117, 197), m[10]);
  }
}

// ---- centred rows ----

void TalkRowDrawing::DrawCentredRow(RowDraw& d) {
  CUFont* body = Font(15, 400, false);
  const CString text = DateRowText(d.text, d.sender);
  CSize size = Extent(d.dc, body, text);
  // A text wider than the view is narrowed to leave a margin, and the ellipsis flags then shorten
  // what no longer fits.
  if (size.cx > view_.ClientWidth()) size.cx = view_.ClientWidth() - 30;
  const int x = d.left + (d.right - size.cx - d.left) / 2;
  const int y = d.top + (d.bottom - size.cy - d.top) / 2;
  const UINT flags = DT_SINGLELINE | DT_CENTER | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_NOPREFIX;
  // The white copy, one pixel right and down, must come first: the dark text then covers it and
  // leaves only a light edge.
  Text(d.dc, body, text, CRect(x + 1, y + 1, x + 1 + size.cx, y + 1 + size.cy), RGB(255, 255, 255), flags);
  Text(d.dc, body, text, CRect(x, y, x + size.cx, y + size.cy), RGB(51, 51, 51), flags);
  DrawSeparators(d.graphics, d.left, d.right, d.top + (d.bottom - d.top) / 2, x, size.cx);
}

void TalkRowDrawing::DrawCentredRowCompact(RowDraw& d) {
  CUFont* body = Font(15, 400, false);
  const CString text = DateRowText(d.text, d.sender);
  CSize size(d.textCell->value1, d.textCell->value2);
  // The size measured for the row is used when there is one. After ResetRowLayouts it may be zero,
  // and the text is then measured here.
  if (size.cx <= 0 || size.cy <= 0) size = Extent(d.dc, body, text);
  if (size.cx > view_.ClientWidth()) size.cx = view_.ClientWidth() - 30;
  const int x = d.left + (d.right - size.cx - d.left) / 2;
  const int height = d.bottom - d.top;
  const UINT flags = DT_SINGLELINE | DT_CENTER | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_NOPREFIX;
  const CString leftRoom = GETSINGLE(CResourceMgr).GetString("ST_TALK_OUT_MESSAGE2", QStringLiteral(u"님이 나갔습니다."));
  // The match must come after the first character, so something, such as a name, has to precede
  // the phrase. A text without it gives -1 and is drawn as a plain centred row.
  if (text.indexOf(leftRoom) > 0) {
    // Notice and link are stacked around the middle of the row: the notice ends 5 pixels above it
    // and the link starts 5 below. In a row 60 high with a text of 20, the notice takes 5 to 25
    // and the link starts at 35.
    const int textTop = d.top + height / 2 - size.cy - 5;
    Text(d.dc, body, text, CRect(x, textTop, x + size.cx, textTop + size.cy), RGB(0, 0, 0), flags);
    CUFont* link = Font(15, 400, true);
    const CSize invite = Extent(d.dc, link, kInviteText);
    const int inviteX = d.left + (d.right - invite.cx - d.left) / 2;
    const CRect inviteRect(inviteX, d.top + height / 2 + 5, inviteX + invite.cx, d.top + height / 2 + 5 + invite.cy);
    Text(d.dc, link, kInviteText, inviteRect, RGB(0, 0, 255), flags);
    // BeginRedraw empties the click areas, so the link is clickable only if each paint records it
    // again.
    ClickArea& area = areas_.click.PushReuse();
    area.key = d.chatId;
    area.rect = inviteRect;
    area.kind = kClickInvite;
    DrawSeparators(d.graphics, d.left, d.right, d.top + height / 2 - 7 - size.cy / 2, x, size.cx);
    return;
  }
  const int y = d.top + (height - size.cy) / 2;
  Text(d.dc, body, text, CRect(x, y, x + size.cx, y + size.cy), RGB(0, 0, 0), flags);
  DrawSeparators(d.graphics, d.left, d.right, d.top + height / 2, x, size.cx);
}

// ---- photo, name, time, count, reply button ----

// The photo of a sender: the default one until the download of the real one lands.
Gdiplus::Image* TalkRowDrawing::PhotoOf(const CString& senderId) {
  const auto cached = images_.photoCache.find(senderId);
  if (cached != images_.photoCache.end()) return cached->second.get();
  // The default photo is stored before the download is queued, so later paints find an entry and
  // do not queue another. OnPhotoReady replaces it; if the file cannot be read, the default stays
  // and is not asked for again here.
  images_.photoCache[senderId] = images_.defaultPhoto;
  QueueUserPhotoDownload(DefaultPhotoAddress(senderId), senderId, view_.m_hWnd, false, false);
  return images_.defaultPhoto.get();
}

// Only looks: unlike PhotoOf it queues no download. It gives null for a sender not yet in the
// cache, and the default photo for one whose download has not landed.
const Gdiplus::Image* CUTalkView::CachedPhoto(const CString& senderId) const {
  const auto cached = images_.photoCache.find(senderId);
  return cached == images_.photoCache.end() ? nullptr : cached->second.get();
}

bool CUTalkView::IsDefaultPhoto(const CString& senderId) const {
  const auto cached = images_.photoCache.find(senderId);
  // Compares the shared pointers, not the pictures. A sender without an entry gives false.
  return cached != images_.photoCache.end() && cached->second == images_.defaultPhoto;
}

void TalkRowDrawing::DrawSenderPhoto(RowDraw& d, int x, int y, int width, int height) {
  // A width or height of zero in the layout metrics turns the photo off altogether, with neither a
  // download nor a click area.
  if (width == 0 || height == 0) return;
  Gdiplus::Image* photo = PhotoOf(d.sender);
  if (photo != nullptr) d.graphics->DrawImage(photo, x, y, width, height);
  ClickArea& area = areas_.click.PushReuse();
  area.key = d.chatId;
  area.rect = CRect(x, y, x + width, y + height);
  area.kind = kClickSenderPhoto;
}

// Returns the height of the label, from which the compact layout makes the band that pushes the
// bubble down.
int TalkRowDrawing::DrawSenderName(RowDraw& d, int x, int y, bool compact) {
  CUFont* font = Font(15, 700, false);
  const CString label = SenderLabel(d.sender, d.name);
  const CSize size = Extent(d.dc, font, label);
  // The compact name may not pass the row's right edge and ends in an ellipsis there; the standard
  // one gets its full width.
  const int width = compact ? std::min<int>(size.cx + 5, d.right - x) : size.cx;
  const UINT flags = DT_SINGLELINE | DT_NOPREFIX | (compact ? DT_WORD_ELLIPSIS | DT_END_ELLIPSIS : 0);
  Text(d.dc, font, label, CRect(x, y, x + width, y + size.cy), RGB(51, 51, 51), flags);
  return size.cy;
}

void TalkRowDrawing::DrawTimeLabel(RowDraw& d, const CRect& box, int y) {
  CUFont* font = Font(13, 400, false);
  const CSize size = Extent(d.dc, font, d.timeText);
  const bool compact = Talk().compactTalkLayout;
  const int gap = compact ? Talk().metrics[10] : 10;
  const COLORREF colour = compact ? RGB(0, 0, 0) : RGB(68, 68, 68);
  if (d.mine) {
    const int x = box.left - size.cx - gap;
    Text(d.dc, font, d.timeText, CRect(x, y, x + size.cx, y + size.cy), colour, DT_SINGLELINE | DT_RIGHT);
    // Drawing also writes to the row: the outer edge of the time label is kept as text in the
    // cell. For another sender's line with a box ending at 300, a gap of 10 and a label 40 wide,
    // "350" goes into the right extent.
    CellOf(view_.rows_.GetAt(d.row), kTalkExtentLeft)->text = QString::number(x);
  } else {
    const int x = box.right + gap;
    Text(d.dc, font, d.timeText, CRect(x, y, x + size.cx, y + size.cy), colour, DT_SINGLELINE | DT_RIGHT);
    CellOf(view_.rows_.GetAt(d.row), kTalkExtentRight)->text = QString::number(x + size.cx);
  }
}

// The count is drawn when the site shows it; its area is recorded either way, so
// the readers' tooltip and list still work.
void TalkRowDrawing::DrawReadCount(RowDraw& d, const CRect& box, int y, COLORREF colour, int gap) {
  // With no count, or a count of "0", there is neither a text nor a click area.
  if (d.readCount.isEmpty() || d.readCount == QLatin1String("0")) return;
  CUFont* font = Font(14, 400, false);
  const CSize size = Extent(d.dc, font, d.readCount);
  const int x = d.mine ? box.left - size.cx - gap : box.right + gap;
  const CRect rect(x, y, x + size.cx, y + size.cy);
  if (room_.useReadCount == QLatin1String("Y")) Text(d.dc, font, d.readCount, rect, colour, DT_SINGLELINE | DT_RIGHT);
  ClickArea& area = areas_.click.PushReuse();
  area.key = d.chatId;
  // The click area reaches 5 pixels beyond the digits on each side, as the number itself is a
  // small target.
  area.rect = CRect(rect.left - 5, rect.top - 5, rect.right + 5, rect.bottom + 5);
  area.kind = kClickReadCount;
}

void TalkRowDrawing::DrawReplyButton(RowDraw& d, const CRect& box, int bottom) {
  if (!images_.replyButton) return;
  // The image holds four frames side by side, and the button state picks one: in an image 96 wide
  // each frame is 24, and state 2 is cut from x = 48.
  const int frameWidth = static_cast<int>(images_.replyButton->GetWidth()) / 4;
  const int frameHeight = static_cast<int>(images_.replyButton->GetHeight());
  const int x = d.mine ? box.left - frameWidth - 3 : box.right;
  const int y = bottom - 2 - frameHeight;
  const CRect rect(x, y, x + frameWidth, y + frameHeight);
  d.graphics->DrawImage(images_.replyButton.get(), Gdiplus::Rect(rect.left, rect.top, frameWidth, frameHeight),
                        areas_.replyButtonState * frameWidth, 0, frameWidth, frameHeight, Gdiplus::UnitPixel);
  // One rectangle and one row are kept for the whole view, so they describe the button drawn last.
  areas_.replyButtonRect = rect;
  areas_.replyButtonRow = d.row;
}
