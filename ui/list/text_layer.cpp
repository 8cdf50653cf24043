/*
 * Turns a cell's text into style marks and placed boxes, then draws it and answers mouse questions
 * from them. SetText rebuilds the link and keyword marks; LayoutAndDraw walks the lines, records
 * boxes_ and replays the marks as style changes while it draws. Hit testing reads the boxes of the
 * last layout, so a layout must come before mouse calls or link tests. Selection shares the same
 * mark list, kept sorted by position with one mark per position.
 */
#include "ui/list/text_layer.h"

#include <algorithm>

#include "common/emoticon_table.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/string_cipher.h"
#include "common/text_convert.h"
#include "platform/draw/graphics.h"
#include "platform/window/shell.h"
#include "ui/skin/gdi_mgr.h"

namespace {

const char* const kLinkEndings[] = {".com", ".co.kr", ".ac.kr", ".or.kr", ".go.kr", ".org", ".kr", ".net",
                                    "http://", "https://"};

// The opening and closing slash of the next pair at or after `from`; false when
// there is none. `unpaired` tells a last slash without a partner.
bool NextSlashPair(const CString& text, int from, int* open, int* close, bool* unpaired) {
  *unpaired = false;
  *open = text.indexOf(QLatin1Char('/'), from);
  if (*open < 0) return false;
  *close = text.indexOf(QLatin1Char('/'), *open + 1);
  // One slash is left over: for "a/b" open is 1, close is -1 and unpaired is true.
  if (*close < 0) {
    *unpaired = true;
    return false;
  }
  return true;
}

// The function-local static is built on the first call, so an opener can be installed whatever the
// order in which other globals are set up.
qv::LinkOpener& InstalledOpener() {
  static qv::LinkOpener opener;
  return opener;
}

CString EncipheredForUrl(const CString& value) {
  std::string cipher;
  SeedEncryptString(value, cipher);
  // fromStdString copies by length, so a zero byte inside the cipher text does not cut it short
  // before it is URL-encoded.
  return UrlEncodeMultiByte(QByteArray::fromStdString(cipher));
}

}  // namespace

namespace qv {

CString ApplyEmptyLineRule(const CString& text) {
  CString out = text;
  while (out.contains(QLatin1String("\n\n"))) out.replace(QLatin1String("\n\n"), QLatin1String("\n \n"));
  return out;
}

bool LooksLikeLink(const CString& word) {
  // Line feeds are dropped so that an address wrapped in the middle of ".com" is still recognised.
  // The pieces may stand anywhere in the word, not just at its end.
  CString test = word;
  test.remove(QLatin1Char('\n'));
  for (const char* ending : kLinkEndings) {
    if (test.contains(QLatin1String(ending), Qt::CaseSensitive)) return true;
  }
  const CString extra = SiteValues().Get(&SiteEditionValues::extraLinkHostPrefix);
  // Every string contains the empty string, so without the first test an unset prefix would turn
  // each word into a link.
  return !extra.isEmpty() && test.contains(extra, Qt::CaseSensitive);
}

CString PrepareLinkForOpening(const CString& linkText) {
  CString url = linkText;
  if (!url.startsWith(QLatin1String("http"))) url.prepend(QLatin1String("http://"));
  url.remove(QLatin1Char('\n'));
  // The test comes first so that the cipher is computed just for links that carry the placeholder.
  if (url.contains(QLatin1String("<ENC_ID>"))) url.replace(QLatin1String("<ENC_ID>"), EncipheredForUrl(GetMyUserId()));
  if (url.contains(QLatin1String("<ENC_NAME>"))) {
    url.replace(QLatin1String("<ENC_NAME>"), EncipheredForUrl(GetMyName()));
  }
  url.replace(QLatin1String("<USER_ID>"), GetMyUserId());
  url.replace(QLatin1String("<USER_NAME>"), GetMyName());
  return url;
}

void SetLinkOpener(LinkOpener opener) { InstalledOpener() = std::move(opener); }

void OpenLinkInBrowser(const CString& url) {
  // An installed opener gets the address as it is; the scheme test below belongs to the default
  // route.
  if (InstalledOpener()) {
    InstalledOpener()(url);
    return;
  }
  // Only web pages: a chat line must never start a local program or another scheme.
  const QString lower = url.toLower();
  if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://"))) return;
  OpenUrl(url);
}

}  // namespace qv

UTextLayer::UTextLayer(COLORREF background, BOOL compact)
    : compact_(compact),
      bkColour_(background),
      keywordColour_(qv::SiteValues().Get(&SiteEditionValues::keywordHighlightColour)),
      linkPen_(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kLinkColour)) {}

// Rebuilds nothing. DetectLink compares against the raw text, so this has to be called before
// SetText for the links to be based on the new raw text.
void UTextLayer::SetRawText(const CString& text) {
  const CString ruled = qv::ApplyEmptyLineRule(text);
  if (!ruled.isEmpty()) rawText_ = ruled;
}

void UTextLayer::SetText(const CString& text) {
  const CString ruled = qv::ApplyEmptyLineRule(text);
  if (!ruled.isEmpty()) text_ = ruled;
  // Runs even when an empty text was refused, so changed link or keyword settings still take
  // effect on the old text.
  BuildMarks();
}

// ---- marks and links ----

void UTextLayer::BuildMarks() {
  // Marks that carry a selection change survive the rebuild, stripped of their link and keyword
  // parts; the others are dropped and found anew.
  std::vector<UTextLayerStyle> kept;
  for (UTextLayerStyle mark : marks_) {
    if (mark.selection == -1) continue;
    mark.link = -1;
    mark.keyword = -1;
    kept.push_back(mark);
  }
  marks_ = std::move(kept);
  links_.clear();
  if (text_.isEmpty()) return;
  if (detectLinks_) DetectLinksInWords();
  if (highlightKeyword_ && !keyword_.isEmpty()) MarkKeywords();
}

// Words run between spaces and line feeds that follow a carriage return; a bare
// line feed (a wrap the list inserted) stays inside its word.
void UTextLayer::DetectLinksInWords() {
  CString word;
  int wordStart = 0;
  const int length = static_cast<int>(text_.size());
  for (int i = 0; i < length; ++i) {
    const QChar ch = text_[i];
    // The last character joins the word before the separator test, so a space at the very end of
    // the text counts as part of the last word.
    if (i == length - 1) {
      if (word.isEmpty()) wordStart = i;
      word += ch;
      break;
    }
    // A carriage return stays in the word before it and counts in its length: in "ab\r\ncd" the
    // words are "ab\r" at 0 and "cd" at 4.
    const bool separator = ch == QLatin1Char(' ') || (ch == QLatin1Char('\n') && i > 0 && text_[i - 1] == QLatin1Char('\r'));
    if (separator) {
      if (!word.isEmpty()) DetectLink(word, wordStart);
      word.clear();
      wordStart = i + 1;
      continue;
    }
    if (word.isEmpty()) wordStart = i;
    word += ch;
  }
  if (!word.isEmpty()) DetectLink(word, wordStart);
}

void UTextLayer::DetectLink(const CString& word, int start) {
  if (!qv::LooksLikeLink(word)) return;
  int linkStart = start;
  if (start < rawText_.size() && rawText_[start] == QLatin1Char('\n')) ++linkStart;
  // Counted from start and not from linkStart, so skipping a leading line feed shortens the link
  // and does not shift its end. The word ".net" at 4 gives 4 to 8, or 5 to 8 when a feed is
  // skipped.
  const int linkEnd = start + static_cast<int>(word.size());
  AddMark(linkStart, -1, 1, -1);
  AddMark(linkEnd, -1, 0, -1);
  links_.push_back({linkStart, linkEnd});
}

// Needs a non-empty keyword, which BuildMarks checks: an empty one would be found at the same
// place again and the loop would not end.
void UTextLayer::MarkKeywords() {
  const bool upper = qv::SiteValues().Get(&SiteEditionValues::upperCaseKeywordMatch);
  const CString haystack = upper ? text_.toUpper() : text_;
  const CString needle = upper ? keyword_.toUpper() : keyword_;
  int from = 0;
  while (true) {
    const int found = haystack.indexOf(needle, from, Qt::CaseSensitive);
    if (found < 0) break;
    AddMark(found, -1, -1, 1);
    AddMark(found + static_cast<int>(needle.size()), -1, -1, 0);
    // Occurrences do not overlap. For "aa" in "aaaa" the hits are 0 and 2; the start mark at 2
    // overwrites the end mark just set there, so the colour runs on from 0 to 4.
    from = found + static_cast<int>(needle.size());
  }
}

// Adds a change at a position or merges it into the mark already there; -1 leaves that style's
// value alone. Insertion keeps marks_ sorted, which DrawRuns relies on to stop early.
void UTextLayer::AddMark(int position, short selection, short link, short keyword) {
  // There is at most one selection start and one selection end. The old one is cleared first, so
  // dragging moves the edge and leaves no trail of marks behind.
  if (selection != -1) {
    for (UTextLayerStyle& mark : marks_) {
      if (mark.selection == selection) {
        mark.selection = -1;
        break;
      }
    }
  }
  auto setGiven = [&](UTextLayerStyle& mark) {
    if (selection != -1) mark.selection = selection;
    if (link != -1) mark.link = link;
    if (keyword != -1) mark.keyword = keyword;
  };
  for (size_t i = 0; i < marks_.size();) {
    UTextLayerStyle& mark = marks_[i];
    // A mark emptied above or earlier is erased on the way; i stays put because the next mark has
    // moved into its place.
    if (mark.IsEmpty()) {
      marks_.erase(marks_.begin() + static_cast<long>(i));
      continue;
    }
    if (mark.position > position) {
      UTextLayerStyle added;
      added.position = position;
      setGiven(added);
      marks_.insert(marks_.begin() + static_cast<long>(i), added);
      return;
    }
    if (mark.position == position) {
      setGiven(mark);
      return;
    }
    ++i;
  }
  // Reached when the remaining marks all lie before the position, or when there are none.
  UTextLayerStyle added;
  added.position = position;
  setGiven(added);
  if (!added.IsEmpty()) marks_.push_back(added);
}

// A mark that also starts or ends a link or keyword stays in place with just its selection part
// removed.
void UTextLayer::StripSelectionMarks() {
  for (UTextLayerStyle& mark : marks_) mark.selection = -1;
  marks_.erase(std::remove_if(marks_.begin(), marks_.end(), [](const UTextLayerStyle& m) { return m.IsEmpty(); }),
               marks_.end());
}

// ---- measuring and layout ----

UTextLayer::LineSize UTextLayer::MeasureLine(CDC* dc, const CString& line) const {
  // Cuts the emoticon codes out of a copy, measures the remaining text in one call and adds
  // emoticonSize_ for each picture. At size 30, "hi /smile/" with a cached picture measures as "hi
  // " plus 30 pixels.
  CString copy = line;
  int extra = 0;
  bool picture = false;
  int from = 0;
  int lastPlainClose = -1;
  int open = 0, close = 0;
  bool unpaired = false;
  while (NextSlashPair(copy, from, &open, &close, &unpaired)) {
    const CString name = copy.mid(open + 1, close - open - 1);
    if (HasCachedImage(name)) {
      copy.remove(open, close - open + 1);
      extra += emoticonSize_;
      picture = true;
      // The removal shifted the text, so the search restarts after the last pair that stayed as
      // text. That pair lies before the cut, so its index still holds; with no such pair the
      // search starts at 0.
      from = lastPlainClose + 1;
    } else {
      lastPlainClose = close;
      from = close + 1;
    }
  }
  SIZE measured{0, 0};
  dc->GetTextExtentPoint32(copy, static_cast<int>(copy.size()), &measured);
  LineSize result;
  // A picture raises the line to at least the emoticon height; taller text keeps its own height.
  result.size = CSize(measured.cx + extra, picture ? std::max<int>(measured.cy, emoticonSize_) : measured.cy);
  result.picture = picture;
  return result;
}

void UTextLayer::LayoutAndDraw(CDC* dc, UINT flags) {
  CFont* previous = font_ != nullptr ? dc->SelectObject(font_) : nullptr;
  dc->SetTextColor(textColour_);
  dc->SetBkMode(OPAQUE);
  dc->SetBkColor(bkColour_);
  // Marks record changes, not states, so each drawing must start with the styles off. The flags
  // are not reset between lines, which lets a wrapped link or selection continue on the next one.
  inLink_ = inSelection_ = inKeyword_ = false;
  underlineNow_ = false;
  boxes_.clear();

  QStringList lines = text_.split(QLatin1Char('\n'));
  // A line feed at the end of the text yields one empty last piece, which is not a line of its
  // own.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& line : lines) {
    if (line.isEmpty()) line = QStringLiteral(" ");
  }
  const int gap = compact_ ? 0 : 3;
  int y = rect_.top;
  int start = 0;
  for (const QString& line : lines) {
    const LineSize size = MeasureLine(dc, line);
    const int bottom = y + size.size.cy;
    LayoutLine(dc, line, rect_.left, y, bottom, start, gap, flags);
    y = bottom + gap;
    // The extra 1 is the line feed removed by split: in "ab\ncd" the second line starts at 3.
    start += static_cast<int>(line.size()) + 1;
  }

  dc->SetTextColor(textColour_);
  dc->SetBkMode(OPAQUE);
  dc->SetBkColor(bkColour_);
  if (previous != nullptr) dc->SelectObject(previous);
}

void UTextLayer::LayoutLine(CDC* dc, const CString& line, int x, int top, int bottom, int start, int gap,
                            UINT flags) {
  CString copy = line;
  // Exchanged one for one, so the length is unchanged and positions in the copy still match the
  // display text.
  copy.replace(QLatin1Char('\r'), QChar(0));
  int position = start;
  int from = 0;
  int open = 0, close = 0;
  bool unpaired = false;
  while (NextSlashPair(copy, from, &open, &close, &unpaired)) {
    const CString name = copy.mid(open + 1, close - open - 1);
    if (!HasCachedImage(name)) {
      from = close + 1;
      continue;
    }
    const CString prefix = copy.left(open);
    const int width = dc->GetTextExtent(prefix).cx;
    // The box reaches up over the gap, so a point between two lines belongs to the lower one. An
    // empty prefix is boxed and passed to DrawRuns as well, which picks up a mark that sits right
    // at the picture.
    boxes_.push_back({CRect(x, top - gap, x + width, bottom), prefix, FALSE});
    int runX = x;
    DrawRuns(dc, prefix, &runX, top, bottom, position, flags);
    const int pictureLeft = x + width;
    boxes_.push_back({CRect(pictureLeft, top - gap, pictureLeft + emoticonSize_, top + emoticonSize_),
                      copy.mid(open, close - open + 1), TRUE});
    // The picture counts as selected when the last character of its name is. With position 0 and
    // "/smile/" at 3 that is 8, and the next piece starts at 3 + 5 + 2 = 10.
    const int lastNameChar = position + open + static_cast<int>(name.size());
    DrawEmoticon(dc, name, pictureLeft, top, InSelectionRange(lastNameChar));
    position += open + static_cast<int>(name.size()) + 2;
    x = pictureLeft + emoticonSize_;
    copy = copy.mid(close + 1);
    from = 0;
  }
  const int width = dc->GetTextExtent(copy).cx;
  const int right = unpaired ? x + width : std::min<int>(x + width, rect_.right);
  CString boxText = copy;
  // Keeps the sum of box lengths equal to the text length, which CharFromPoint depends on:
  // "ab\ncd" gives boxes of 3 and 2 characters, 5 in all.
  if (position + copy.size() != text_.size()) boxText += QLatin1Char('\n');
  boxes_.push_back({CRect(x, top - gap, right, bottom), boxText, FALSE});
  int runX = x;
  DrawRuns(dc, copy, &runX, top, bottom, position, flags);
}

bool UTextLayer::InSelectionRange(int position) const {
  if (anchor_ < 0 || end_ < 0) return false;
  // The drag may run either way. The upper end is excluded, so 5 and 2 cover positions 2 to 4.
  const int low = std::min(anchor_, end_);
  const int high = std::max(anchor_, end_);
  return position >= low && position < high;
}

void UTextLayer::DrawEmoticon(CDC* dc, const CString& name, int x, int top, bool overlay) {
  const QImage picture = LoadCachedImage(name);
  Gdiplus::Graphics graphics(dc);
  if (!picture.isNull()) {
    Gdiplus::Image image(picture);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.DrawImage(&image, x, top, emoticonSize_, emoticonSize_);
  }
  // Drawn after the picture with an alpha of 100 out of 255, so the picture shows through. It is
  // painted even when no picture could be loaded.
  if (overlay) {
    Gdiplus::SolidBrush blue(Gdiplus::Color(100, 51, 153, 255));
    graphics.FillRectangle(&blue, x, top, emoticonSize_, emoticonSize_);
  }
}

// Cuts the run at each mark and draws the pieces in the style then in force. For "see .net ok"
// with link marks at 4 and 8 the pieces are 0 to 4, 4 to 8 and 8 to 11.
void UTextLayer::DrawRuns(CDC* dc, const CString& run, int* x, int top, int bottom, int start, UINT flags) {
  // The styles left by the previous run apply until this run's first mark.
  ApplyStyle(dc);
  const int end = start + static_cast<int>(run.size());
  int current = start;
  for (size_t i = 0; i < marks_.size();) {
    const UTextLayerStyle mark = marks_[i];
    if (mark.IsEmpty()) {
      marks_.erase(marks_.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
    if (mark.position < start) continue;
    // A mark exactly at the end is still taken. The next line starts one position further on and
    // would skip it, so a link that ends its line would otherwise stay switched on.
    if (mark.position > end) break;
    if (mark.position > current) {
      DrawSegment(dc, run.mid(current - start, mark.position - current), x, top, bottom, flags);
    }
    TakeChanges(mark);
    ApplyStyle(dc);
    current = std::max(current, mark.position);
  }
  if (current < end) DrawSegment(dc, run.mid(current - start), x, top, bottom, flags);
}

void UTextLayer::DrawSegment(CDC* dc, const CString& segment, int* x, int top, int bottom, UINT flags) {
  const int width = dc->GetTextExtent(segment).cx;
  // The area is 5 pixels wider than the segment, and those 5 are taken off again when x moves on.
  // With x at 10, a width of 40 and ample room, the area ends at 55, as does a link's underline,
  // and the next segment starts at 50.
  CRect area(*x, top, std::min<int>(*x + width, rect_.right) + 5, bottom);
  // A segment inside the layer's box has nothing to clip: only one running past the
  // box's right edge is cut there.
  const UINT clip = *x + width <= rect_.right ? DT_NOCLIP : 0;
  dc->DrawText(segment, &area, flags | DT_SINGLELINE | DT_NOPREFIX | clip);
  if (underlineNow_) {
    CPen* previous = dc->SelectObject(linkPen_);
    dc->MoveTo(area.left, bottom - 2);
    dc->LineTo(area.right, bottom - 2);
    dc->SelectObject(previous);
  }
  *x = area.right - 5;
}

void UTextLayer::TakeChanges(const UTextLayerStyle& mark) {
  if (mark.link != -1) inLink_ = mark.link == 1;
  if (mark.selection != -1) inSelection_ = mark.selection == 1;
  if (mark.keyword != -1) inKeyword_ = mark.keyword == 1;
}

// A link changes the text colour and the underline, while keyword and selection change the
// background, so the two can combine. Where keyword and selection overlap, the keyword colour
// wins.
void UTextLayer::ApplyStyle(CDC* dc) {
  underlineNow_ = inLink_;
  dc->SetTextColor(inLink_ ? kLinkColour : textColour_);
  COLORREF back = bkColour_;
  if (inKeyword_) {
    back = m_bUseSecondKeywordColour ? kSecondKeywordColour : keywordColour_;
  } else if (inSelection_) {
    back = kSelectionColour;
  }
  dc->SetBkColor(back);
}

// ---- hit testing and selection ----

int UTextLayer::CharFromPoint(CDC* dc, int x, int y) {
  // The prefixes measured below must use the layout's font, or their widths would not fit the
  // stored boxes.
  CFont* previous = font_ != nullptr ? dc->SelectObject(font_) : nullptr;
  const CPoint point(rect_.left + x, rect_.top + y);
  int lineWidth = 0;
  int before = 0;
  int result = static_cast<int>(text_.size());
  for (const UTextLayerBox& box : boxes_) {
    // A box at the left edge begins a new line, so the width gathered for the previous line is
    // dropped.
    if (box.rect.left == rect_.left) lineWidth = 0;
    if (box.rect.PtInRect(point)) {
      const int length = static_cast<int>(box.text.size());
      if (box.picture) {
        // A picture cannot be entered: a point on it gives the position after its whole code.
        result = before + length;
      } else {
        int j = 0;
        for (; j < length; ++j) {
          // Stops at the first prefix wider than x. With characters 10 pixels wide and x at 15,
          // the prefix of 2 is 20 wide, so the point on the second character gives 2.
          if (lineWidth + MeasureLine(dc, box.text.left(j)).size.cx > x) break;
        }
        result = before + j;
      }
      break;
    }
    lineWidth += box.rect.Width();
    before += static_cast<int>(box.text.size());
  }
  if (previous != nullptr) dc->SelectObject(previous);
  return result;
}

// Starts a new selection: the anchor is the position after the pressed character, and the old
// selection is removed before the redraw.
void UTextLayer::OnMouseDown(CDC* dc, int x, int y) {
  mouseDown_ = CPoint(x, y);
  anchor_ = CharFromPoint(dc, x, y);
  end_ = -1;
  StripSelectionMarks();
  LayoutAndDraw(dc, 0);
}

CString UTextLayer::OnMouseMove(CDC* dc, int x, int y) {
  mouseNow_ = CPoint(x, y);
  // Steps back to the index of the character under the point, since CharFromPoint gives the
  // position after it.
  const int e = CharFromPoint(dc, x, y) - 1;
  end_ = e;
  // Dragging backwards includes the pressed character: with the anchor at 5 and the point on
  // character 2, the marks go to 2 and 5 and the text is characters 2 to 4.
  if (e < anchor_) {
    AddMark(e, 1, -1, -1);
    AddMark(anchor_, 0, -1, -1);
    return text_.mid(std::max(e, 0), anchor_ - std::max(e, 0));
  }
  // Dragging forwards includes both end characters: with the anchor at 3 and the point on
  // character 5, the marks go to 6 and 2 and the text is characters 2 to 5. Nothing is drawn here;
  // the marks show at the next layout.
  AddMark(e + 1, 0, -1, -1);
  AddMark(anchor_ - 1, 1, -1, -1);
  const int first = std::max(anchor_ - 1, 0);
  return text_.mid(first, e + 1 - first);
}

void UTextLayer::ClearSelection() {
  mouseDown_ = mouseNow_ = CPoint(-1, -1);
  anchor_ = end_ = -1;
  StripSelectionMarks();
}

void UTextLayer::ClearSelectionAndRedraw(CDC* dc) {
  ClearSelection();
  LayoutAndDraw(dc, 0);
}

void UTextLayer::SelectAll() {
  AddMark(0, 1, -1, -1);
  AddMark(static_cast<int>(text_.size()), 0, -1, -1);
}

// Asks the marks and not the anchor, so a selection made by SelectAll counts too.
BOOL UTextLayer::HasSelection() const {
  return std::any_of(marks_.begin(), marks_.end(), [](const UTextLayerStyle& m) { return m.selection == 1; }) ? TRUE
                                                                                                              : FALSE;
}

BOOL UTextLayer::IsOverLink(CDC* dc, int x, int y) {
  if (links_.empty()) return FALSE;
  const int c = CharFromPoint(dc, x, y);
  return std::any_of(links_.begin(), links_.end(), [c](const ULinkLayer& l) { return l.start <= c && c <= l.end; })
             ? TRUE
             : FALSE;
}

BOOL UTextLayer::OpenLinkAt(CDC* dc, int x, int y) {
  if (links_.empty()) return FALSE;
  const int c = CharFromPoint(dc, x, y);
  for (const ULinkLayer& link : links_) {
    if (link.start <= c && c <= link.end) {
      // The end position is left out of the text: a link from 4 to 8 passes on 4 characters. TRUE
      // means that a link was hit, not that a browser opened.
      qv::OpenLinkInBrowser(qv::PrepareLinkForOpening(text_.mid(link.start, link.end - link.start)));
      return TRUE;
    }
  }
  return FALSE;
}
