/*
 * Reads RTF bytes in one forward pass into a flat list of text, paragraph and picture pieces. A
 * stack of group states holds the destination and the run format, so what a group sets ends with
 * its closing brace. Text gathers in pending buffers and is flushed as a piece before a format or
 * group changes, because the piece takes its format from the top of the stack. Pictures and field
 * instructions are finished when their outermost group closes. A failure returns false up to
 * ParseRtf, which then hands out no pieces.
 */
#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "platform/rich/picture_sources.h"
#include "platform/rich/rtf_content.h"
#include "platform/text_codec.h"

namespace qv {

// Gives a picture one object replacement character, so it still takes a place in the text. A link
// contributes only its result text, because the instruction never becomes a piece.
QString RtfContent::PlainText() const {
  QString text;
  for (const RtfPiece& piece : pieces) {
    if (piece.kind == RtfPiece::Kind::kText) text += piece.text;
    else if (piece.kind == RtfPiece::Kind::kParagraph) text += QLatin1Char('\n');
    else text += QChar(QChar::ObjectReplacementCharacter);
  }
  return text;
}

namespace {

// Says where the bytes of a group go. Nested groups inherit it, so everything inside a kSkip group
// is dropped too, down to its closing brace.
enum class Destination { kNormal, kSkip, kFontTable, kColorTable, kFieldInstruction, kPicture };
enum class PictureKind { kNone, kPng, kDib };

// Copied from the enclosing group when a brace opens and thrown away when it closes; that copy is
// what restores the outer format after an inner group.
struct GroupState {
  Destination destination = Destination::kNormal;
  RtfRunFormat format;
  int unicodeSkip = 1;       // \uc
  bool fieldGroup = false;   // this group is a \field
  bool resultGroup = false;  // this group is a \fldrslt
};

struct Picture {
  PictureKind kind = PictureKind::kNone;
  QByteArray data;
  // The first digit of a hex pair still waiting for its second, or -1. It lives here and not in a
  // local because line ends and control words may split a pair.
  int hexHigh = -1;
  int width = 0, height = 0;          // \picw \pich (pixels for bitmaps)
  int goalWidth = 0, goalHeight = 0;  // \picwgoal \pichgoal (twips)
  int scaleX = 100, scaleY = 100;
};

struct Field {
  QString instruction;
  QString link;
  // Counts from 1 in document order and goes into the run format with the link, so the runs of one
  // field carry the same number.
  int number = 0;
};

// Destinations whose content is never shown.
const std::set<QByteArray, std::less<>>& SkippedDestinations() {
  // The transparent comparator std::less<> allows a lookup by QByteArrayView without building a
  // QByteArray for every control word. "nonshppict" is listed so that a picture also given under
  // \shppict is not read twice.
  static const std::set<QByteArray, std::less<>> names = {
      "stylesheet", "info", "header", "footer", "headerl", "headerr", "headerf", "footerl", "footerr", "footerf",
      "footnote", "listtable", "listoverridetable", "revtbl", "rsidtbl", "pntext", "pntxta", "pntxtb",
      "nonshppict", "object", "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
      "generator", "mmathPr", "filetbl", "pgdsctbl", "private", "bkmkstart", "bkmkend", "author", "operator",
      "title", "subject", "comment", "doccomm", "keywords", "company", "userprops", "template", "annotation",
      "atnid", "atnauthor", "txe", "xe", "tc", "fldtype", "blipuid", "picprop", "listtext", "oldcprops",
      "oldpprops", "upr", "wgrffmtfilter", "mhtmltag", "htmltag", "defchp", "defpap", "panose", "falt"};
  return names;
}

// Destinations an RTF reader may know and must honour inside \* groups.
const std::set<QByteArray, std::less<>>& KnownStarredDestinations() {
  // Without these entries {\*\fldinst ...} and {\*\shppict ...} would be skipped like unknown
  // starred groups, losing the links and pictures in them.
  static const std::set<QByteArray, std::less<>> names = {"fldinst", "shppict"};
  return names;
}

// Returns 0 to 15, or -1 for a byte that is no hex digit. The cast to unsigned char keeps bytes
// from 0x80 up from becoming negative indexes.
int HexValue(char c) {
  static const auto table = [] {
    std::array<signed char, 256> values;
    values.fill(-1);
    for (int d = 0; d < 10; ++d) values['0' + d] = static_cast<signed char>(d);
    for (int d = 0; d < 6; ++d) values['a' + d] = values['A' + d] = static_cast<signed char>(10 + d);
    return values;
  }();
  return table[static_cast<unsigned char>(c)];
}

// Bytes that end a run of plain text.
bool IsSpecial(char c) { return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n'; }

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Keeps references to the input and the limits, so both must outlive it. The position, the buffers
// and the counters are never reset, so one Reader serves one Run.
class Reader {
 public:
  Reader(const QByteArray& rtf, const RtfLimits& limits) : in_(rtf), limits_(limits) {}

  bool Run(RtfContent* content, QString* error) {
    if (!Read()) {
      if (error != nullptr) *error = error_;
      return false;
    }
    content->pieces = std::move(pieces_);
    // The text after the last \par has no paragraph piece to carry its border, so the border in
    // force at the end is passed on separately.
    content->lastBorder = border_;
    return true;
  }

 private:
  // Keeps the first reason given and returns false, so that callers can write return Fail(...).
  bool Fail(const QString& reason) {
    if (error_.isEmpty()) error_ = reason;
    return false;
  }

  // The first byte handled is the opening brace, and the loop returns as soon as the stack is
  // empty. While any later byte is handled, at least one group is therefore open.
  bool Read() {
    if (in_.size() > limits_.maxInputBytes) return Fail(QStringLiteral("the document is too large"));
    qsizetype start = 0;
    while (start < in_.size() && (in_[start] == ' ' || in_[start] == '\r' || in_[start] == '\n')) ++start;
    if (!in_.mid(start, 5).startsWith("{\\rtf")) return Fail(QStringLiteral("not an RTF document"));
    pos_ = start;
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        if (!OpenGroup()) return false;
      } else if (c == '}') {
        ++pos_;
        if (!CloseGroup()) return false;
        if (stack_.empty()) return true;  // what follows the document is ignored
      } else if (c == '\\') {
        ++pos_;
        if (!ControlAt()) return false;
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        if (!PlainBytes()) return false;
      }
    }
    return Fail(QStringLiteral("the document ends inside a group"));
  }

  GroupState& Top() { return stack_.back(); }

  bool OpenGroup() {
    // The text so far belongs to the outer group and must go out before the new state covers it.
    FlushText();
    if (static_cast<int>(stack_.size()) >= limits_.maxDepth) return Fail(QStringLiteral("groups nest too deep"));
    GroupState next = stack_.empty() ? GroupState() : Top();
    // These flags mark one group alone. Were fieldGroup inherited, the first inner group to close
    // would pop the field while its result is still being read.
    next.fieldGroup = false;
    next.resultGroup = false;
    stack_.push_back(next);
    starred_ = false;
    groupStart_ = true;
    return true;
  }

  bool CloseGroup() {
    if (stack_.empty()) return Fail(QStringLiteral("a group closes that was never opened"));
    // Must come before the pop: the text takes its format from the group that is closing.
    FlushText();
    const GroupState closing = Top();
    // Groups nested in a picture inherit its destination, so only the one whose parent is not a
    // picture finishes it. The instruction test below works the same way.
    if (closing.destination == Destination::kPicture && (stack_.size() < 2 || stack_[stack_.size() - 2].destination != Destination::kPicture)) {
      if (!FinishPicture()) return false;
    }
    if (closing.destination == Destination::kFieldInstruction &&
        (stack_.size() < 2 || stack_[stack_.size() - 2].destination != Destination::kFieldInstruction)) {
      FinishInstruction();
    }
    if (closing.fieldGroup && !fields_.empty()) fields_.pop_back();
    stack_.pop_back();
    groupStart_ = false;
    starred_ = false;
    return true;
  }

  // A control word or symbol after its backslash.
  bool ControlAt() {
    if (pos_ >= in_.size()) return Fail(QStringLiteral("the document ends inside a control word"));
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      return Symbol(c);
    }
    const qsizetype wordStart = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_]) && pos_ - wordStart < 32) ++pos_;
    // A view into the input, not a copy; it stays valid because the input is not changed during
    // the read.
    const QByteArrayView word(in_.constData() + wordStart, pos_ - wordStart);
    bool hasParam = false;
    bool negative = false;
    qint64 param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    const qsizetype digitsStart = pos_;
    // Ten digits at most keep the value within 64 bits; it is clamped to the int range before it
    // is passed on.
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9' && pos_ - digitsStart < 10) {
      param = param * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    hasParam = pos_ > digitsStart;
    if (negative) param = -param;
    // One space after a control word is its delimiter and not text: \b0 x switches bold off and
    // gives "x", while a second space would be kept.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    // Tells Word whether this is the first word of its group, which decides whether a preceding \*
    // applies to it.
    const bool first = groupStart_;
    groupStart_ = false;
    return Word(word, hasParam, static_cast<int>(std::clamp<qint64>(param, INT32_MIN, INT32_MAX)), first);
  }

  bool Symbol(char c) {
    // \* leaves the mark standing, so the word after it still counts as the first of the group.
    if (c != '*') groupStart_ = false;
    switch (c) {
      case '\'': {
        if (pos_ + 2 > in_.size()) return Fail(QStringLiteral("the document ends inside a hex escape"));
        const int high = HexValue(in_[pos_]);
        const int low = HexValue(in_[pos_ + 1]);
        pos_ += 2;
        if (high < 0 || low < 0) return Fail(QStringLiteral("a hex escape is malformed"));
        // A hex escape counts as one fallback character, although it is four bytes long in the
        // file.
        if (skipChars_ > 0) {
          --skipChars_;
          return true;
        }
        return Byte(static_cast<unsigned char>(high * 16 + low), true);
      }
      case '*':
        starred_ = true;
        return true;
      case '~':
        return Character(QChar(0x00A0));
      case '_':
        return Character(QChar(0x2011));
      case '-':
        return true;
      case '\r':
      case '\n':
        // A backslash before a line end means \par. With CR LF the CR makes the paragraph and Read
        // passes over the LF, so there is only one.
        return Word("par", false, 0, false);
      case '\\':
      case '{':
      case '}':
        return Byte(static_cast<unsigned char>(c), true);
      default:
        return true;
    }
  }

  bool Word(QByteArrayView word, bool hasParam, int param, bool firstInGroup) {
    if (stack_.empty()) return Fail(QStringLiteral("a control word stands outside every group"));
    // Comes before the skip test because the raw bytes may hold braces and backslashes, which
    // would upset the group count even in a group that is not shown.
    if (word == "bin") return SkipBinary(hasParam ? param : 0);
    GroupState& state = Top();
    if (state.destination == Destination::kSkip) return true;
    if (firstInGroup && starred_ && !KnownStarredDestinations().contains(word)) {
      state.destination = Destination::kSkip;
      return true;
    }
    if (SkippedDestinations().contains(word)) {
      FlushText();
      state.destination = Destination::kSkip;
      return true;
    }
    if (state.destination == Destination::kPicture) return PictureWord(word, hasParam, param);
    if (word == "fonttbl") return SetDestination(Destination::kFontTable);
    if (word == "colortbl") return SetDestination(Destination::kColorTable);
    if (word == "pict") {
      // pictures_ grows when a picture ends, whatever its kind, so pictures that are not shown
      // count against the limit as well.
      if (static_cast<int>(pictures_) >= limits_.maxPictures) return Fail(QStringLiteral("too many pictures"));
      picture_ = Picture();
      return SetDestination(Destination::kPicture);
    }
    if (word == "field") {
      FlushText();
      state.fieldGroup = true;
      // Fields can nest: the last entry is the innermost open one, which \fldinst and \fldrslt
      // refer to.
      fields_.push_back(Field());
      fields_.back().number = ++fieldCount_;
      return true;
    }
    if (word == "fldinst") {
      instruction_.clear();
      instructionBytes_.clear();
      return SetDestination(Destination::kFieldInstruction);
    }
    if (word == "fldrslt") {
      FlushText();
      state.resultGroup = true;
      // The link is known only once the instruction group has closed, so it has to precede the
      // result. A field that is no hyperlink, or has an empty address, leaves its result as
      // ordinary text.
      if (!fields_.empty() && !fields_.back().link.isEmpty()) {
        state.format.link = fields_.back().link;
        state.format.field = fields_.back().number;
      }
      return true;
    }
    if (state.destination == Destination::kColorTable) return ColorWord(word, param);
    if (state.destination == Destination::kFontTable) {
      // Inside the font table \f names the entry being defined; elsewhere FormatWord takes it as
      // the choice of a font.
      if (word == "f") fontIndex_ = param;
      return true;
    }
    return FormatWord(word, hasParam, param);
  }

  bool SetDestination(Destination destination) {
    FlushText();
    Top().destination = destination;
    return true;
  }

  bool FormatWord(QByteArrayView word, bool hasParam, int param) {
    RtfRunFormat& f = Top().format;
    const bool on = !hasParam || param != 0;
    // Flushes before it assigns, so that text already read keeps the old format. An equal value
    // does nothing, which avoids needless breaks in a run.
    auto change = [this](auto& field, auto value) {
      if (field != value) {
        FlushText();
        field = value;
      }
      return true;
    };
    if (word == "b") return change(f.bold, on);
    if (word == "i") return change(f.italic, on);
    if (word == "ul") return change(f.underline, on);
    if (word == "ulnone") return change(f.underline, false);
    if (word == "v") return change(f.hidden, on);
    if (word == "protect") return change(f.protect, on);
    if (word == "fs") return change(f.halfPoints, hasParam ? std::clamp(param, 0, 3276) : 24);
    // Looked up when the word is read, so the font table must come earlier in the document. An
    // unknown number clears the face.
    if (word == "f") return change(f.face, fonts_.contains(param) ? fonts_[param] : QString());
    if (word == "cf") return change(f.color, ColorAt(param));
    if (word == "highlight" || word == "cb") return change(f.back, ColorAt(param));
    if (word == "plain") {
      RtfRunFormat plain;
      // \plain resets the character format, but the text still lies inside its link, so link and
      // field are carried over.
      plain.link = f.link;
      plain.field = f.field;
      return change(f, plain);
    }
    if (word == "uc") {
      Top().unicodeSkip = std::clamp(param, 0, 10);
      return true;
    }
    if (word == "u") {
      const int code = param < 0 ? param + 65536 : param;
      if (!Character(QChar(static_cast<char16_t>(code & 0xFFFF)))) return false;
      skipChars_ = Top().unicodeSkip;
      return true;
    }
    if (word == "par" || word == "sect" || word == "page") return Paragraph();
    // Paragraph borders, kept until the next \pard.
    if (word == "pard") {
      border_ = RtfParagraphBorder();
      return true;
    }
    if (word == "brdrt" || word == "brdrb") {
      // 4 stands for the top line and 8 for the bottom one, so both together give 12. Width and
      // space are held once for both sides, and the last value read counts.
      border_.sides |= word == "brdrt" ? 4 : 8;
      return true;
    }
    if (word == "brdrw") {
      border_.width = std::clamp(hasParam ? param : 0, 0, 255);
      return true;
    }
    if (word == "brsp") {
      border_.space = std::clamp(hasParam ? param : 0, 0, 1440);
      return true;
    }
    if (word == "line") return Character(QChar(QChar::LineSeparator));
    if (word == "tab") return Character(QLatin1Char('\t'));
    if (word == "emdash") return Character(QChar(0x2014));
    if (word == "endash") return Character(QChar(0x2013));
    if (word == "bullet") return Character(QChar(0x2022));
    if (word == "lquote") return Character(QChar(0x2018));
    if (word == "rquote") return Character(QChar(0x2019));
    if (word == "ldblquote") return Character(QChar(0x201C));
    if (word == "rdblquote") return Character(QChar(0x201D));
    return true;  // unknown words are ignored, as every RTF reader does
  }

  // Index 0 and indexes outside the table mean no colour of its own. A table usually starts with a
  // lone semicolon, which fills entry 0 with a black that is never handed out.
  std::optional<COLORREF> ColorAt(int index) const {
    if (index <= 0 || index >= static_cast<int>(colors_.size())) return std::nullopt;
    return colors_[static_cast<size_t>(index)];
  }

  bool ColorWord(QByteArrayView word, int param) {
    const int v = std::clamp(param, 0, 255);
    // COLORREF keeps red in the lowest byte, then green, then blue: \red255\green128\blue0 gives
    // 0x0080FF. Each word replaces only its own byte, so their order does not matter.
    if (word == "red") pendingColor_ = (pendingColor_.value_or(0) & ~0xFFu) | static_cast<COLORREF>(v);
    else if (word == "green") pendingColor_ = (pendingColor_.value_or(0) & ~0xFF00u) | (static_cast<COLORREF>(v) << 8);
    else if (word == "blue") pendingColor_ = (pendingColor_.value_or(0) & ~0xFF0000u) | (static_cast<COLORREF>(v) << 16);
    return true;
  }

  bool PictureWord(QByteArrayView word, bool hasParam, int param) {
    const int v = hasParam ? param : 0;
    if (word == "pngblip") picture_.kind = PictureKind::kPng;
    else if (word == "dibitmap") picture_.kind = PictureKind::kDib;
    else if (word == "picw") picture_.width = v;
    else if (word == "pich") picture_.height = v;
    else if (word == "picwgoal") picture_.goalWidth = v;
    else if (word == "pichgoal") picture_.goalHeight = v;
    else if (word == "picscalex") picture_.scaleX = v;
    else if (word == "picscaley") picture_.scaleY = v;
    return true;
  }

  bool SkipBinary(int count) {
    // Compares with the bytes that are left instead of adding to pos_ first, so a large count
    // cannot carry the position past the end.
    if (count < 0 || count > in_.size() - pos_) return Fail(QStringLiteral("binary data runs past the document"));
    pos_ += count;
    return true;
  }

  // Takes one byte by the destination of its group. An escaped byte is kept and ends any fallback
  // still being skipped, since Symbol has already counted hex escapes.
  bool Byte(unsigned char byte, bool escaped = false) {
    groupStart_ = false;
    if (stack_.empty()) return Fail(QStringLiteral("text stands outside every group"));
    GroupState& state = Top();
    switch (state.destination) {
      case Destination::kSkip:
        return true;
      case Destination::kPicture:
        return PictureByte(byte);
      case Destination::kColorTable:
        if (byte == ';') {
          colors_.push_back(pendingColor_.value_or(0));
          pendingColor_.reset();
        }
        return true;
      case Destination::kFontTable:
        if (byte == ';') {
          // The semicolon ends an entry: {\f0\fnil Arial;} stores "Arial" under 0. Name bytes past
          // 256 are dropped, and a number defined twice keeps the later name.
          fonts_[fontIndex_] = FromAnsi(fontName_).trimmed();
          fontName_.clear();
        } else if (fontName_.size() < 256) {
          fontName_.append(static_cast<char>(byte));
        }
        return true;
      case Destination::kFieldInstruction:
      case Destination::kNormal:
        break;
    }
    if (!escaped && skipChars_ > 0) {
      --skipChars_;
      return true;
    }
    // From here on the byte is real text. It stays undecoded in a buffer, so that a character
    // spread over several bytes or hex escapes reaches FromAnsi in one piece.
    skipChars_ = 0;
    if (state.destination == Destination::kFieldInstruction) instructionBytes_.append(static_cast<char>(byte));
    else pendingBytes_.append(static_cast<char>(byte));
    return true;
  }

  // The plain bytes from the current one up to the next brace, backslash or line
  // end, taken as Byte takes them one by one, in bulk where the destination allows.
  bool PlainBytes() {
    // Text at the start of a group ends the chance for a first control word, so a later one is not
    // taken for a starred destination.
    groupStart_ = false;
    if (stack_.empty()) return Fail(QStringLiteral("text stands outside every group"));
    const Destination destination = Top().destination;
    const qsizetype from = pos_;
    if (destination == Destination::kPicture) return PictureHex();
    while (pos_ < in_.size() && !IsSpecial(in_[pos_])) ++pos_;
    switch (destination) {
      case Destination::kSkip:
        return true;
      case Destination::kNormal:
      case Destination::kFieldInstruction: {
        qsizetype at = from;
        for (; at < pos_ && skipChars_ > 0; ++at) --skipChars_;  // the fallback of a \u
        if (at == pos_) return true;
        QByteArray& bytes = destination == Destination::kFieldInstruction ? instructionBytes_ : pendingBytes_;
        bytes.append(in_.constData() + at, pos_ - at);
        return true;
      }
      default:
        // Colour and font tables need each semicolon seen on its own, so they go byte by byte.
        for (qsizetype at = from; at < pos_; ++at) {
          if (!Byte(static_cast<unsigned char>(in_[at]))) return false;
        }
        return true;
    }
  }

  // Hex digits of a picture, with any white space between them, decoded through a
  // small buffer.
  bool PictureHex() {
    char chunk[4096];
    int filled = 0;
    const char* data = in_.constData();
    const qsizetype size = in_.size();
    for (; pos_ < size; ++pos_) {
      const int value = HexValue(data[pos_]);
      if (value < 0) {
        // Tested only for bytes that are no hex digits, as no special byte is one. A line end also
        // stops the loop; Read steps over it and calls again, with hexHigh still holding a split
        // pair.
        if (IsSpecial(data[pos_])) break;
        continue;
      }
      if (picture_.hexHigh < 0) {
        picture_.hexHigh = value;
        continue;
      }
      // Counts the bytes waiting in the chunk too, so the limit holds exactly and not just to the
      // nearest chunk.
      if (picture_.data.size() + filled >= limits_.maxPictureBytes) return Fail(QStringLiteral("a picture is too large"));
      chunk[filled++] = static_cast<char>(picture_.hexHigh * 16 + value);
      picture_.hexHigh = -1;
      if (filled == static_cast<int>(sizeof(chunk))) {
        picture_.data.append(chunk, filled);
        filled = 0;
      }
    }
    picture_.data.append(chunk, filled);
    return true;
  }

  // Reached only by bytes that came through an escape; plain ones go through PictureHex. Both
  // share hexHigh, so a pair may be split between them.
  bool PictureByte(unsigned char byte) {
    const int value = HexValue(static_cast<char>(byte));
    if (value < 0) return true;  // white space between hex digits
    if (picture_.hexHigh < 0) {
      picture_.hexHigh = value;
      return true;
    }
    if (picture_.data.size() >= limits_.maxPictureBytes) return Fail(QStringLiteral("a picture is too large"));
    picture_.data.append(static_cast<char>(picture_.hexHigh * 16 + value));
    picture_.hexHigh = -1;
    return true;
  }

  bool FinishPicture() {
    ++pictures_;
    QByteArray bytes = picture_.data;
    const char* format = nullptr;
    if (picture_.kind == PictureKind::kPng) {
      format = "PNG";
    } else if (picture_.kind == PictureKind::kDib) {
      format = "BMP";
      bytes = BitmapFileOf(bytes);
      // A bitmap whose header makes no sense is left out and reading goes on, whereas one that
      // fails in Decode ends the whole read.
      if (bytes.isEmpty()) return true;
    } else {
      return true;  // metafiles and other kinds are not shown
    }
    QImage image;
    if (!Decode(bytes, format, &image)) return false;
    RtfPiece piece;
    piece.kind = RtfPiece::Kind::kPicture;
    // CloseGroup calls this before the pop, so the top is still the picture's own group with the
    // format it inherited, including a link.
    piece.format = Top().format;
    piece.displaySize = DisplaySize(image.size());
    piece.picture = std::move(image);
    // The picture belongs to the group around \pict.
    pieces_.push_back(std::move(piece));
    return true;
  }

  // A picture the document held before is decoded once (emoticons repeat); each use
  // still counts against the budget, as the pictures of the document may be
  // changed one by one later.
  bool Decode(const QByteArray& bytes, const char* format, QImage* image) {
    // The format is part of the key because the same bytes could be read by another decoder.
    const auto key = std::make_pair(QByteArrayView(format).toByteArray(), bytes);
    if (auto known = decoded_.find(key); known != decoded_.end()) {
      *image = known->second;
      decodedBytes_ += image->sizeInBytes();
      return decodedBytes_ <= limits_.maxDecodedPictureBytes || Fail(QStringLiteral("the pictures are too large together"));
    }
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // The size comes from the picture's header, so an oversized one is refused before memory for
    // its pixels is taken. The product is formed in 64 bits.
    if (!size.isValid() || static_cast<qint64>(size.width()) * size.height() > limits_.maxPicturePixels) {
      return Fail(QStringLiteral("a picture is malformed or too large"));
    }
    // Checked before decoding at four bytes a pixel, and again at what it took.
    if (decodedBytes_ + static_cast<qint64>(size.width()) * size.height() * 4 > limits_.maxDecodedPictureBytes) {
      return Fail(QStringLiteral("the pictures are too large together"));
    }
    *image = reader.read();
    if (image->isNull()) return Fail(QStringLiteral("a picture cannot be decoded"));
    decodedBytes_ += image->sizeInBytes();
    if (decodedBytes_ > limits_.maxDecodedPictureBytes) return Fail(QStringLiteral("the pictures are too large together"));
    decoded_.emplace(key, *image);
    if (qstrcmp(format, "PNG") == 0) RememberPictureSource(*image, bytes);
    return true;
  }

  // 15 twips make a pixel at 96 dots per inch. A goal width of 1500 gives 100 pixels, and
  // \picscalex50 makes that 50. Without a goal the picture's own size is scaled; the result is
  // never below 1.
  QSize DisplaySize(QSize own) const {
    int w = picture_.goalWidth > 0 ? picture_.goalWidth / 15 : own.width();
    int h = picture_.goalHeight > 0 ? picture_.goalHeight / 15 : own.height();
    w = static_cast<int>(static_cast<qint64>(w) * std::clamp(picture_.scaleX, 1, 1000) / 100);
    h = static_cast<int>(static_cast<qint64>(h) * std::clamp(picture_.scaleY, 1, 1000) / 100);
    return QSize(std::clamp(w, 1, 32767), std::clamp(h, 1, 32767));
  }

  // A device-independent bitmap is a BMP file without its 14-byte file header.
  static QByteArray BitmapFileOf(const QByteArray& dib) {
    if (dib.size() < 40) return QByteArray();
    auto u32 = [&dib](int at) {
      return static_cast<quint32>(static_cast<unsigned char>(dib[at])) |
             (static_cast<quint32>(static_cast<unsigned char>(dib[at + 1])) << 8) |
             (static_cast<quint32>(static_cast<unsigned char>(dib[at + 2])) << 16) |
             (static_cast<quint32>(static_cast<unsigned char>(dib[at + 3])) << 24);
    };
    const quint32 headerSize = u32(0);
    if (headerSize < 40 || headerSize > static_cast<quint32>(dib.size())) return QByteArray();
    const int bitCount = static_cast<unsigned char>(dib[14]) | (static_cast<unsigned char>(dib[15]) << 8);
    quint32 colors = u32(32);
    // Zero colours with up to 8 bits a pixel means a full palette, for example 256 entries at 8
    // bits.
    if (colors == 0 && bitCount <= 8) colors = 1u << bitCount;
    const quint32 compression = u32(16);
    // Compression 3 with the 40-byte header puts three 4-byte colour masks between header and
    // palette; a larger header has room for them itself.
    quint32 masks = (compression == 3 && headerSize == 40) ? 12 : 0;
    // Where the pixels begin in the file: 14 + 40 = 54 for plain 24-bit, and 14 + 40 + 1024 = 1078
    // for 8-bit with a full palette.
    const quint64 offset = 14ull + headerSize + masks + 4ull * std::min<quint32>(colors, 256);
    QByteArray file("BM");
    const quint64 total = 14ull + static_cast<quint64>(dib.size());
    auto put32 = [&file](quint64 v) {
      // The fields of a BMP header are little-endian, so the lowest byte goes first.
      for (int i = 0; i < 4; ++i) file.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put32(total);
    put32(0);
    put32(offset);
    file.append(dib);
    return file;
  }

  void FinishInstruction() {
    if (fields_.empty()) return;
    FlushInstructionBytes();
    const QString text = instruction_.trimmed();
    fields_.back().instruction = text;
    // Needs the address in quotes: HYPERLINK "#top" gives #top. Switches after the closing quote
    // are ignored, and any other instruction leaves the link empty.
    static const QRegularExpression hyperlink(QStringLiteral("^HYPERLINK\\s+\"([^\"]*)\""));
    const QRegularExpressionMatch match = hyperlink.match(text);
    if (match.hasMatch()) fields_.back().link = match.captured(1);
  }

  // A character given by a control word: text, or text of a field instruction.
  bool Character(QChar ch) {
    groupStart_ = false;
    if (stack_.empty()) return true;
    if (Top().destination == Destination::kFieldInstruction) {
      // Bytes read earlier must be decoded first, or the character would land in front of them.
      // The normal path does the same with FlushBytes.
      FlushInstructionBytes();
      instruction_ += ch;
      return true;
    }
    if (Top().destination != Destination::kNormal) return true;
    FlushBytes();
    pendingText_ += ch;
    return true;
  }

  void FlushInstructionBytes() {
    if (instructionBytes_.isEmpty()) return;
    instruction_ += FromAnsi(instructionBytes_);
    instructionBytes_.clear();
  }

  bool Paragraph() {
    if (Top().destination != Destination::kNormal) return true;
    // The text has to stand before its paragraph end in the list, since the paragraph piece closes
    // what precedes it.
    FlushText();
    RtfPiece piece;
    piece.kind = RtfPiece::Kind::kParagraph;
    piece.format = Top().format;
    // A copy of the border in force now. It is kept by the reader and not by the group, so a
    // closing brace does not undo it.
    piece.border = border_;
    pieces_.push_back(std::move(piece));
    return true;
  }

  void FlushBytes() {
    if (pendingBytes_.isEmpty()) return;
    pendingText_ += FromAnsi(pendingBytes_);
    pendingBytes_.clear();
  }

  // Ends the current run: its text goes out with the format it was read under.
  void FlushText() {
    FlushBytes();
    if (pendingText_.isEmpty() || stack_.empty()) return;
    RtfPiece piece;
    piece.text = pendingText_;
    piece.format = Top().format;
    pendingText_.clear();
    // Joins a run to the one before it when the formats are equal, so a{}b becomes one piece "ab"
    // although the braces flushed twice.
    if (!pieces_.empty() && pieces_.back().kind == RtfPiece::Kind::kText && pieces_.back().format == piece.format) {
      pieces_.back().text += piece.text;
      return;
    }
    pieces_.push_back(std::move(piece));
  }

  const QByteArray& in_;
  const RtfLimits& limits_;
  qsizetype pos_ = 0;
  QString error_;
  std::vector<GroupState> stack_;
  std::vector<RtfPiece> pieces_;
  RtfParagraphBorder border_;
  std::map<int, QString> fonts_;
  int fontIndex_ = 0;
  QByteArray fontName_;
  std::vector<COLORREF> colors_;
  std::optional<COLORREF> pendingColor_;
  std::vector<Field> fields_;
  int fieldCount_ = 0;
  QString instruction_;
  QByteArray instructionBytes_;  // ANSI bytes of the instruction not yet decoded
  Picture picture_;
  size_t pictures_ = 0;
  qint64 decodedBytes_ = 0;  // what the pictures read so far take decoded
  std::map<std::pair<QByteArray, QByteArray>, QImage> decoded_;  // by the format and the bytes
  QByteArray pendingBytes_;
  QString pendingText_;
  int skipChars_ = 0;
  bool starred_ = false;
  bool groupStart_ = false;
};

}  // namespace

bool ParseRtf(const QByteArray& rtf, RtfContent* content, QString* error, const RtfLimits& limits) {
  // Cleared before reading, so a failed call leaves no pieces from an earlier one. lastBorder is
  // written only on success.
  content->pieces.clear();
  Reader reader(rtf, limits);
  return reader.Run(content, error);
}

}  // namespace qv
