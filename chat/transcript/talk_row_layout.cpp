// Measuring the transcript's rows: the content of a row's message cell (PrepareRow)
// and the row's whole height (GetRowHeight), in the default and the compact layout,
// with the quote box of replies.
#include <QFileInfo>
#include <QPainter>
#include <algorithm>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_view.h"
#include "chat/transcript/trusted_attachment_path.h"
#include "common/file_types.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/tag_fonts.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/image.h"
#include "platform/path_util.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

// Positions in the site's metrics table (TalkLayoutMetrics). The numbers follow the table's own
// order, so renumbering one here makes the rows read a different measure.
enum Metric {
  kRowTrim = 2,
  kLeftMargin = 5,
  kPhotoWidth = 6,
  kPhotoGap = 9,
  kScrollGap = 10,
  kMyRightMargin = 11,
  kBubblePadX = 12,
  kCompactBaseGap = 13,
  kCompactPadA = 14,
  kCompactPadB = 15,
  kFileBubbleWidth = 16,
  kFileCardHeight = 17,
  kCompactQuoteSideA = 18,
  kCompactQuoteRight = 19,
  kCompactQuoteSideB = 20,
  kCompactQuotePad = 21,
  kCompactQuoteGap = 22,
  kCompactEmoticonPad = 23,
  kCompactNameLine = 25,
};

// The content height kept for a file line. Neither layout's row height rests on it: the default
// one counts 60 and the compact one the card height from the metrics.
constexpr int kFileLineHeight = 24;
// For date and system rows in the default layout; the compact layout measures the row's text
// instead.
constexpr int kMarkerContentHeight = 20;
// Room kept beside the quote's header for the emoticon, as a thumbnail's width is for a picture.
constexpr int kEmoticonQuoteWidth = 50;
// Stands in front of a quote's text when the rest names a thumbnail; MeasureQuoteText keeps it at
// the head of quotes_.text.
const QString kThumbnailMark = QStringLiteral("[THUMBNAIL]");

// Returns the values by copy, so a method that needs several of them does better to take them once
// into a local.
SiteTalkValues Talk() { return qv::SiteValues().Get(&SiteEditionValues::talk); }

// Date and system rows are told by their reserved sender ids and not by the line kind, which is
// why callers test this apart from the kind.
bool IsMarker(const CString& sender) { return sender == kSystemSender || sender == kDateSender; }

// The font selected before is put back, since callers go on measuring on the same dc with their
// own selection.
CSize TextExtentIn(CDC* dc, CUFont* font, const CString& text) {
  CFont* previous = dc->SelectObject(font);
  const CSize size = dc->GetTextExtent(text);
  dc->SelectObject(previous);
  return size;
}

// The side margin a line's bubble leaves: the own right margin, or the photo column.
int SideMargin(const TalkLayoutMetrics& m, bool own) {
  return own ? m[kMyRightMargin] : m[kLeftMargin] + m[kPhotoWidth] + m[kPhotoGap];
}

// The compact layout's row group of a kind.
int CompactGroupOf(const CString& kind) {
  // Kinds 1, 2 and 3 have groups of their own; the rest, such as 0 and 4, share group 1. The group
  // is the first key into measures_.compactGaps.
  if (kind == QLatin1String("1")) return 2;
  if (kind == QLatin1String("2")) return 3;
  if (kind == QLatin1String("3")) return 4;
  return 1;
}

}  // namespace

// The whole client width; the limits that must spare the scroll bar subtract GetScrollBarWidth
// themselves.
int CUTalkView::ClientWidth() const {
  CRect client;
  GetClientRect(&client);
  return client.Width();
}

int CUTalkView::ClientHeight() const {
  CRect client;
  GetClientRect(&client);
  return client.Height();
}

// Read once per skin picture: rows are measured by the thousand.
int CUTalkView::ImageWidth(const CString& skinName) const {
  return measures_.ImageWidth(skinName, [this](const CString& name) { return GetSkinFilePath(name); });
}

// How wide a line's text may run before it wraps. With the talk font it is the client width less a
// flat 180; otherwise the bubble's two paddings, the side button, the scroll gap and bar and the
// side margin come off, and for a reply the reply icon too.
int CUTalkView::TextWidthLimit(const CString& senderId, bool hasReply) const {
  const SiteTalkValues talk = Talk();
  if (talk.useTalkFont) return ClientWidth() - 180;
  const TalkLayoutMetrics& m = talk.metrics;
  int limit = ClientWidth() - 2 * m[kBubblePadX] - measures_.sideButtonWidth - m[kScrollGap] - GetScrollBarWidth() -
              SideMargin(m, IsSameUserId(senderId));
  const int replyIcon = hasReply ? ImageWidth(QStringLiteral("chat_icon_reply.png")) : 0;
  // An icon 13 pixels wide takes 20 off the limit; one without a width takes nothing, not even the
  // 7 pixels.
  if (replyIcon > 0) limit -= replyIcon + 7;
  return limit;
}

// Leaves three results in the text cell: the text to draw, its width in value1 and its height in
// value2. PrepareRow takes both being above zero as the sign that the cell is measured.
void CUTalkView::MeasureTextCell(CDC* dc, ULItem* textCell, const CString& senderId, const CString& text,
                                 bool hasReply, bool deleted) {
  CUFont* font = fonts_.ForLine(text);
  CString shown;
  const SIZE size = MeasureMessageText(dc, font, text, TextWidthLimit(senderId, hasReply), -1, &shown, -1);
  int width = size.cx;
  // Slanted glyphs lean out past the measured extent, so an italic font gets 5 pixels more, in the
  // default layout without the talk font.
  if (!Talk().compactTalkLayout && !Talk().useTalkFont && font->Italic() != 0) width += 5;
  if (deleted) {
    // The notice replaces the line's own text in what is drawn, and the width grows by the delete
    // icon and 5 pixels.
    shown = kDeletedLineText;
    width += ImageWidth(QStringLiteral("talk_delete_icon.png")) + 5;
  }
  textCell->displayText = shown;
  textCell->value1 = width;
  textCell->value2 = size.cy;
}

// Measures a row's content once and keeps it in the cells. To have it measured anew after a
// change, value1 or value2 of the text cell must be zeroed first, or the old size stays.
void CUTalkView::PrepareRow(CDC* dc, ULItem* textCell, int row, ULItem* senderCell) {
  if (textCell->value1 > 0 && textCell->value2 > 0) return;
  PrepareCells(dc, rows_.GetAt(row), textCell, senderCell);
  // Reached only when the last row was really measured, not when its cell was still good.
  if (row == GetRowCount() - 1) {
    measures_.lastClientWidth = ClientWidth();
    measures_.lastClientHeight = ClientHeight();
  }
}

// The message cell's content measured from the row's cells alone (not its place in
// the list), so a row not yet in the list is measured the same.
void CUTalkView::PrepareCells(CDC* dc, const ULRow* cells, ULItem* textCell, ULItem* senderCell) {
  const SiteTalkValues talk = Talk();
  CFont* previous = dc->SelectObject(fonts_.Regular());
  // A row must reach at least to its line kind, or reading that cell would run past its end. The
  // deleted cell is optional: a row too short to hold it counts as not deleted.
  if (cells->size() <= static_cast<std::size_t>(kTalkLineKind)) throw CInvalidArgException();
  const CString kind = CellOf(cells, kTalkLineKind)->text;
  const CString text = CellOf(cells, kTalkContent)->text;
  const CString sender = CellOf(cells, kTalkSenderId)->text;
  const bool deleted = cells->size() > static_cast<std::size_t>(kTalkDeleted) &&
                       CellOf(cells, kTalkDeleted)->text == QLatin1String("Y");
  bool hadReply = false;
  // The font tag goes first and then the reply block, which leaves the bare body; hadReply tells
  // whether there was a quote.
  const CString body = StripReplyBlock(StripFontTag(text), &hadReply);
  // Settled before the kind is looked at: a body that is one emoticon token gets a square of
  // singleEmoticonSize. With a quote above it, the line goes on by its kind instead.
  if (!hadReply && IsEmoticonToken(body)) {
    textCell->displayText = body;
    textCell->value1 = textCell->value2 = talk.singleEmoticonSize;
  } else if (kind == QLatin1String("1") && !deleted) {
    // A deleted picture or file line does not come this way; it falls through to the text
    // measuring, which puts the deleted notice in its place.
    const TalkSize fitted = FitPictureSize(text, sender);
    textCell->value1 = fitted.width;
    textCell->value2 = fitted.height;
  } else if (kind == QLatin1String("2") && !deleted) {
    if (talk.fileCardLayout) {
      MeasureFileLine(dc, textCell, sender, text);
    } else {
      textCell->value1 = talk.metrics[kFileBubbleWidth];
      textCell->value2 = kFileLineHeight;
    }
    // The compact card height wins over the height set by either branch above; the width stays.
    if (talk.compactTalkLayout) textCell->value2 = talk.metrics[kFileCardHeight];
  } else if (IsMarker(sender)) {
    textCell->value1 = ClientWidth();
    textCell->value2 = kMarkerContentHeight;
  } else {
    MeasureTextCell(dc, textCell, sender, text, hadReply, deleted);
  }
  // Notes in the sender cell which generation of the fonts these sizes were measured with.
  senderCell->value1 = fonts_.Generation();
  dc->SelectObject(previous);
}

// A file card: the type icon, the name and the size (with room for a retention note).
void CUTalkView::MeasureFileLine(CDC* dc, ULItem* textCell, const CString& senderId, const CString& text) {
  const SiteTalkValues talk = Talk();
  const TalkLayoutMetrics& m = talk.metrics;
  CString name;
  CString sizeText;
  ParseAttachLink(text, &name, &sizeText);
  if (talk.compactTalkLayout) {
    // The same room as a text line has without the talk font, less no reply icon.
    const int available = ClientWidth() - 2 * m[kBubblePadX] - measures_.sideButtonWidth - m[kScrollGap] -
                          GetScrollBarWidth() - SideMargin(m, IsSameUserId(senderId));
    const int iconWidth = GetFileTypeIcon(QStringLiteral("a.png")).width();  // a typical type icon
    const SIZE nameSize = MeasureChatText(dc, fonts_.Regular(), name, available, -1, nullptr, -1);
    // With a retention period configured, the note is added to the measured text alone, so that
    // the card is wide enough for it; the sample date is not kept.
    if (!CDBEmulator::GetInstance().GetConfigValue("FILE_KEEPING_DAY").isEmpty())
      sizeText += QStringLiteral(u"|유효기간 ~12-12");
    const int sizeWidth = TextExtentIn(dc, fonts_.FileDetail(), sizeText).cx;
    // The wider of the two texts counts. With a gap of 10, a name of 120, a size text of 80, an
    // icon of 32 and a padding of 8, the card is 10 + 120 + 32 + 16 = 178 pixels, unless less is
    // available.
    int width = std::min(talk.fileIconGap + std::max<int>(nameSize.cx, sizeWidth) + iconWidth + 2 * m[kBubblePadX],
                         available);
    // The metric is an upper bound and not a fixed width: at 150 it cuts a card of 178 to 150, at
    // 200 it changes nothing. Zero, or a bound wider than the room, is ignored.
    if (m[kFileBubbleWidth] >= 1 && m[kFileBubbleWidth] <= available) width = std::min(width, m[kFileBubbleWidth]);
    textCell->value1 = width;
  } else {
    // A name of 100 gives 140 and so the least width of 197; a name of 200 gives 240.
    const SIZE nameSize = MeasureChatText(dc, fonts_.Regular(), name, ClientWidth() - 180, -1, nullptr, -1);
    textCell->value1 = std::max<int>(197, nameSize.cx + 40);
  }
  textCell->value2 = kFileLineHeight;
}

// The shown size of a picture line: the size its link gives, or that of the local
// file it names, fitted into half the client area.
TalkSize CUTalkView::FitPictureSize(const CString& link, const CString& senderId) const {
  // Either attach prefix is taken off (the second is 11 characters long), which leaves the form
  // width:height/path, as in 800:600/ followed by the path.
  CString rest = link;
  if (rest.startsWith(kAttachPrefix)) rest = rest.mid(kAttachPrefix.size());
  else if (rest.startsWith(QLatin1String("C_ATTACH://"))) rest = rest.mid(11);
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  double width = 0;
  double height = 0;
  // The size in the link comes first, as it spares opening the file. Parts that are not numbers
  // read as 0 and so lead on to the file.
  if (slash > 0 && HasPictureSize(rest)) {
    const CString size = rest.left(slash);
    width = size.section(QLatin1Char(':'), 0, 0).toInt();
    height = size.section(QLatin1Char(':'), 1, 1).toInt();
  }
  // The path comes from the line's text, so the test has to stay ahead of the QImage, which opens
  // and decodes whatever it is given. A file that cannot be read leaves 0 by 0, and the result is
  // then an empty size.
  if ((width == 0 || height == 0) && slash > 0 && IsTrustedAttachmentPath(rest.mid(slash + 1), senderId)) {
    const QImage picture(qv::NativePath(rest.mid(slash + 1)));
    width = picture.isNull() ? 0 : picture.width();
    height = picture.isNull() ? 0 : picture.height();
  }
  const int clientWidth = ClientWidth();
  const int clientHeight = ClientHeight();
  // Nothing to fit into, or nothing to fit: no division by zero.
  if (clientWidth <= 0 || clientHeight <= 0 || width <= 0 || height <= 0) return {};
  const double halfHeight = clientHeight * 0.5;
  // A picture narrower than half the client is never enlarged. In a client of 800 by 600, one of
  // 300 by 200 keeps its size, and one of 300 by 600 comes down to the half height of 300 with a
  // width of 300 / 600 * 300 = 150.
  if (width < clientWidth / 2) {
    if (halfHeight >= height) return {static_cast<int>(width), static_cast<int>(height)};
    return {static_cast<int>(width / height * halfHeight), static_cast<int>(halfHeight)};
  }
  // Other pictures are scaled to half the width and then, if still too high, to half the height.
  // In a client of 800 by 600, 1000 by 500 becomes 400 by 200, while 1000 by 2000 goes through 400
  // by 800 to 150 by 300.
  const double fittedWidth = clientWidth * 0.5;
  const double fittedHeight = fittedWidth / width * height;
  if (halfHeight >= fittedHeight) return {static_cast<int>(fittedWidth), static_cast<int>(fittedHeight)};
  return {static_cast<int>(fittedWidth / fittedHeight * halfHeight), static_cast<int>(halfHeight)};
}

// ---- heights ----

int CUTalkView::GetRowHeight(CDC* dc, int row) {
  if (dc == nullptr) return 0;
  return MeasureRowHeight(dc, row, rows_.GetAt(row), ClientWidth());
}

// The name cell doubles as the cache of the row's height: value1 is the width it was taken at,
// value2 the height. The content size in the text cell is a separate cache, and clearing one does
// not clear the other.
int CUTalkView::MeasureRowHeight(CDC* dc, int row, ULRow* cells, int width) {
  ULItem* nameCell = CellOf(cells, kTalkSenderName);
  ULItem* textCell = CellOf(cells, kTalkContent);
  // The test against 0 keeps a cleared cell from passing as a height measured at width 0.
  if (nameCell->value1 != 0 && nameCell->value1 == width && nameCell->value2 > 0) return nameCell->value2;
  const bool compact = Talk().compactTalkLayout;
  // A measured row keeps its height at another width, except a picture line, whose
  // fitted size follows the client area.
  const bool picture = CellOf(cells, kTalkLineKind)->text == QLatin1String("1");
  // The text cell must still hold a height, so clearing it gets the row measured again at a new
  // width. While a reply row is being drawn this shortcut is passed over, so that the quote state
  // is filled for that row.
  if (!compact && !picture && nameCell->value2 > 0 && textCell->value2 > 0 && !quotes_.drawingReplyRow) {
    nameCell->value1 = width;
    return nameCell->value2;
  }
  const int height = compact ? CompactRowHeight(dc, row, cells) : DefaultRowHeight(dc, row, cells);
  nameCell->value1 = width;
  nameCell->value2 = height;
  return height;
}

// The quote box of a reply row added to its content: its height, the content
// widened to the box.
int CUTalkView::QuoteBoxHeight(CDC* dc, const CString& text, const CString& senderId, bool compact,
                               ULItem* textCell) {
  // A line without a quote adds nothing and leaves the quote state alone.
  if (!text.contains(QLatin1String("<REPLY "))) return 0;
  ReplyQuote quote = ReadReplyQuote(text);
  // quotes_ describes one quote at a time: the key here, and the header and text set while
  // measuring, belong to the reply measured last.
  quotes_.key = quote.reference;
  // A quoted attachment is shown by its file name, the part after the last backslash. Without a
  // backslash the index is -1 and the text stays whole.
  if (quote.text.contains(kAttachPrefix)) quote.text = quote.text.mid(quote.text.lastIndexOf(QLatin1Char('\\')) + 1);
  const TalkSize box = compact ? MeasureReplyQuoteCompact(dc, quote.name, quote.text, IsSameUserId(senderId))
                               : MeasureReplyQuote(dc, quote.name, quote.text);
  // Taking the larger of the two keeps repeated measuring from widening the cell further. The
  // box's height is only returned, so value2 remains that of the body.
  textCell->value1 = std::max(textCell->value1, box.width);
  return box.height;
}

// The height is content plus extra with minimum as the floor, and the branches by sender and kind
// set these three. A kind that no branch names keeps the starting extra of 50 and minimum of 60.
int CUTalkView::DefaultRowHeight(CDC* dc, int row, ULRow* cells) {
  ULItem* senderCell = CellOf(cells, kTalkSenderId);
  ULItem* textCell = CellOf(cells, kTalkContent);
  const CString sender = senderCell->text;
  const CString kind = CellOf(cells, kTalkLineKind)->text;
  const CString text = textCell->text;
  const bool own = IsSameUserId(sender);
  // lone judges the text as it stands, while bodyLone looks past the font tag and the quote, so an
  // emoticon sent as a reply is recognised too.
  const bool lone = IsSingleEmoticonText(text);
  const bool bodyLone = IsEmoticonToken(StripReplyBlock(StripFontTag(text)));
  auto measured = [&] {
    if (textCell->value2 == 0 && sender != kSystemSender) PrepareRow(dc, textCell, row, senderCell);
    return std::max(textCell->value2, 0);
  };
  int content = std::max(textCell->value2, 0);
  int extra = 50;
  int minimum = 60;
  if (kind == QLatin1String("2")) content = 60;
  if (kind == QLatin1String("1")) {
    // Fitted anew on each call and not taken from the cell, because the client area may have
    // changed since.
    const TalkSize fitted = FitPictureSize(text, sender);
    textCell->value1 = fitted.width;
    textCell->value2 = fitted.height;
    content = fitted.height + (text.contains(QLatin1String("[RTF]")) ? 25 : 0);
  }
  if (IsMarker(sender)) {
    // Measured before its height is kept, as the lines are: a height taken from the
    // unmeasured content would stay until the next size change measured it (20
    // pixels more), moving every line below it.
    if (textCell->value2 == 0) PrepareRow(dc, textCell, row, senderCell);
    content = std::max(textCell->value2, 0);
    // With the content of 20 from PrepareCells the row is 50 high, or 30 when the sender name is
    // %icon%.
    extra = CellOf(cells, kTalkSenderName)->text == QLatin1String("%icon%") ? 10 : 30;
    minimum = 20;
  } else if (own && kind == QLatin1String("0")) {
    content = measured() + QuoteBoxHeight(dc, text, sender, false, textCell);
    // An own text line with 20 pixels of content and no quote comes to 20 + 30 = 50.
    extra = lone ? 15 : 30;
    minimum = 40;
  } else if (!own && kind == QLatin1String("0") && !lone) {
    content = measured() + QuoteBoxHeight(dc, text, sender, false, textCell);
    // Another user's line takes 20 pixels more than an own one, so 20 of content gives 70; an
    // emoticon under a quote gets 15 instead.
    extra = bodyLone ? 15 : 50;
    minimum = 40;
  } else if (!own && kind == QLatin1String("0")) {
    const int edge = Talk().singleEmoticonSize;
    // The square is written straight to the cell without PrepareRow; an edge of 100 gives a row of
    // 135.
    textCell->value1 = textCell->value2 = edge;
    content = edge;
    extra = 35;
    minimum = 60;
  } else if (kind == QLatin1String("1")) {
    extra = 30;
    minimum = 60;
  } else if (kind == QLatin1String("2")) {
    // Called for the width; the height counts as 60 whatever the cell holds, which gives 70 for
    // own lines and 90 for others.
    PrepareRow(dc, textCell, row, senderCell);
    content = 60;
    extra = own ? 10 : 30;
    minimum = 60;
  } else if (kind == QLatin1String("3")) {
    content = measured() + QuoteBoxHeight(dc, text, sender, false, textCell);
    extra = bodyLone ? 15 : (own ? 30 : 50);
    minimum = 40;
  }
  return std::max(content + extra, minimum);
}

// The compact spacing code of a row towards the next one, +1 for the user's own.
int CUTalkView::CompactGap(int row, ULRow* cells) const {
  const CString sender = CellOf(cells, kTalkSenderId)->text;
  const bool own = IsSameUserId(sender);
  // The relation is the second key into compactGaps: 2 for the last row, 20 before a date or
  // system row, 0 before the same sender's line with the same time text, 12 before any other line
  // of the user's own, and 36 otherwise. An own line followed by an own one with a later time has
  // 12 + 1 = 13.
  int relation = 36;
  if (row + 1 >= GetRowCount()) {
    relation = 2;
  } else {
    const ULRow* next = rows_.GetAt(row + 1);
    const CString nextSender = CellOf(next, kTalkSenderId)->text;
    if (IsMarker(nextSender)) relation = 20;
    else if (nextSender == sender && CellOf(next, kTalkTimeText)->text == CellOf(cells, kTalkTimeText)->text)
      relation = 0;
    else if (IsSameUserId(nextSender)) relation = 12;
  }
  // A group or code that the tables lack means no gap. Because the gap depends on the next row, a
  // height cached in the name cell holds only while that neighbour stays the same.
  const auto group = measures_.compactGaps.find(CompactGroupOf(CellOf(cells, kTalkLineKind)->text));
  if (group == measures_.compactGaps.end()) return 0;
  const auto gap = group->second.find(relation + (own ? 1 : 0));
  return gap == group->second.end() ? 0 : gap->second;
}

int CUTalkView::CompactRowHeight(CDC* dc, int row, ULRow* cells) {
  const TalkLayoutMetrics m = Talk().metrics;
  ULItem* senderCell = CellOf(cells, kTalkSenderId);
  ULItem* textCell = CellOf(cells, kTalkContent);
  const CString sender = senderCell->text;
  const CString kind = CellOf(cells, kTalkLineKind)->text;
  const CString text = textCell->text;
  // Date and system rows are left out because their text is measured directly below.
  if (textCell->value2 <= 0 && !IsMarker(sender)) PrepareRow(dc, textCell, row, senderCell);
  int content = std::max(textCell->value2, 0);
  int spacing = 2 * m[kCompactBaseGap] + CompactGap(row, cells);
  int minimum = 25;
  if (IsMarker(sender)) {
    const CSize extent = TextExtentIn(dc, fonts_.Regular(), text);
    textCell->value1 = extent.cx;
    textCell->value2 = content = extent.cy;
    // The notice that someone has left is recognised by its resource text and gets 55 pixels of
    // spacing where other such rows get 30.
    const CString leftRoom = GETSINGLE(CResourceMgr).GetString("ST_TALK_OUT_MESSAGE2", QStringLiteral(u"님이 나갔습니다."));
    spacing = text.contains(leftRoom) ? 55 : 30;
    minimum = 30;
  } else {
    if (kind == QLatin1String("0") && IsSingleEmoticonText(text)) {
      // A lone emoticon swaps the two base gaps for the measure under key 6 if there is one; the
      // gap to the next row is added either way.
      const auto base = measures_.emoticonSpacing.find(6);
      spacing = (base != measures_.emoticonSpacing.end() ? base->second : 2 * m[kCompactBaseGap]) + CompactGap(row, cells);
    }
    if (kind == QLatin1String("3")) {
      content += QuoteBoxHeight(dc, text, sender, true, textCell) + m[kCompactEmoticonPad] + m[kCompactQuoteRight];
      minimum = 30;
    } else if (kind == QLatin1String("2")) {
      content = m[kFileCardHeight];
    } else if (kind == QLatin1String("4") && row == GetRowCount() - 1) {
      // Given only while the line is the last one, so its height too depends on its place in the
      // list.
      content += 30;
    }
    if (!IsSameUserId(sender) && ShowsCompactNameLine(row, cells))
      spacing += m[kCompactNameLine] + m[kCompactPadB] + m[kCompactPadA];
  }
  // The trim is taken off twice: a content of 20 with a spacing of 12 and a trim of 2 gives 20 +
  // 12 - 4 = 28. Less than the minimum is raised to it.
  return std::max(content + spacing - 2 * m[kRowTrim], minimum);
}

// Another user's name stands above a line unless the line before is the same
// sender's at the same minute; in the site's notice room also when the name differs.
bool CUTalkView::ShowsCompactNameLine(int row, ULRow* cells) const {
  if (row == 0) return true;
  const ULRow* previous = rows_.GetAt(row - 1);
  if (CellOf(previous, kTalkSenderId)->text != CellOf(cells, kTalkSenderId)->text ||
      CellOf(previous, kTalkTimeText)->text != CellOf(cells, kTalkTimeText)->text)
    return true;
  // An empty notice room id switches this rule off; without that test, a room with an empty id
  // would match it.
  const CString noticeRoom = Talk().noticeRoomId;
  return !noticeRoom.isEmpty() && room_.id == noticeRoom &&
         CellOf(previous, kTalkSenderName)->text != CellOf(cells, kTalkSenderName)->text;
}

// ---- the quote box ----

TalkSize CUTalkView::MeasureReplyQuote(CDC* dc, const CString& name, const CString& text) {
  const int limit = ClientWidth() - 200;
  const QuoteMeasure q = MeasureQuoteText(dc, text, limit);
  quotes_.header = name + QStringLiteral(u"님에게 답장");
  const CSize header = TextExtentIn(dc, fonts_.Bold(), quotes_.header);
  // The 27 pixels are added after the limit is applied, so the box can exceed it by that much. A
  // text of 150, a header of 100 and a thumbnail of 60 give 160 + 27 = 187.
  const int width = std::min<int>(limit, std::max<int>(q.text.cx, header.cx + q.thumbnailWidth)) + 27;
  return {width, static_cast<int>(q.text.cy) + static_cast<int>(header.cy) + 32 + q.extraHeight};
}

TalkSize CUTalkView::MeasureReplyQuoteCompact(CDC* dc, const CString& name, const CString& text, bool own) {
  const TalkLayoutMetrics m = Talk().metrics;
  const int limit = ClientWidth() - GetScrollBarWidth() - measures_.sideButtonWidth - m[kScrollGap] - SideMargin(m, own) -
                    2 * (m[kCompactQuoteSideA] + m[kCompactQuoteSideB]);
  const QuoteMeasure q = MeasureQuoteText(dc, text, limit);
  quotes_.header = name + QStringLiteral(u"님에게 답장");
  const CSize header = TextExtentIn(dc, fonts_.Bold(), quotes_.header);
  // Here the 22 pixels fall under the limit, unlike in the default layout: a text of 150, a header
  // of 100 and a thumbnail of 60 give 182, or the limit if that is less.
  const int width = std::min<int>(limit, std::max<int>(q.text.cx, header.cx + q.thumbnailWidth) + 22);
  return {width, static_cast<int>(header.cy) + 2 * m[kCompactQuotePad] + static_cast<int>(q.text.cy) +
                     m[kCompactQuoteGap] + q.extraHeight};
}

// The thumbnail and emoticon quotes leave their marks in quotes_.text.
QuoteMeasure CUTalkView::MeasureQuoteText(CDC* dc, const CString& text, int limit) {
  QuoteMeasure q;
  q.shown = text;
  quotes_.text = text;
  QImage thumbnail;
  // Both the mark and a picture that quotes_ can supply are needed; failing either, the quote is
  // measured by the checks after this one.
  if (text.startsWith(kThumbnailMark) && quotes_.Thumbnail(text.mid(kThumbnailMark.size()), &thumbnail)) {
    q.thumbnailWidth = thumbnail.width() + 10;
    q.shown = QStringLiteral(u"사진");
    const CString name = text.mid(kThumbnailMark.size());
    // The mark stays and the extension goes, cut at the last dot: a.b.png after the mark becomes
    // a.b.
    quotes_.text = kThumbnailMark + (name.contains(QLatin1Char('.')) ? name.left(name.lastIndexOf(QLatin1Char('.'))) : name);
  } else if (IsSingleEmoticonText(text)) {
    q.thumbnailWidth = kEmoticonQuoteWidth;
    q.shown = QStringLiteral(u"이모티콘");
    q.extraHeight = 8;
    quotes_.text = q.shown;
    const CString token = StripFontTag(text);
    // Cuts off the token's first and last characters. The font tag has to be gone by then, or the
    // cut would hit the tag.
    quotes_.emoticon = token.mid(1, token.size() - 2);
  }
  const bool marked = q.thumbnailWidth > 0;
  q.text = marked ? MeasureMessageText(dc, fonts_.Regular(), q.shown, limit, -1, nullptr, -1)
                  : MeasureChatText(dc, fonts_.Regular(), q.shown, limit, -1, nullptr, -1);
  if (!marked) quotes_.text = q.shown;
  return q;
}
