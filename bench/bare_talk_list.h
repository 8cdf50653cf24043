#pragma once
// The bare side of a transcript's standing pass in plain Qt: every line of a room as a
// row of a scrolled picture list, each row drawing what the transcript's row of that
// line shows, at its sizes, fonts, colours and skin pictures (standard layout):
// - a text line: the sender's photo and name (others' lines), the balloon cut from
//   its skin picture and stretched around the text, the text wrapped at the
//   transcript's width (in the line's font and colour for a font-tagged line; an
//   emoticon inside it as its picture, a web address blue and underlined), the read
//   count and the time;
// - a lone emoticon: its picture at the lone size, no balloon;
// - a picture line whose picture is not on disk: the placeholder in the fitted box;
// - a file line: the balloon, the type icon, the name, the size and the three buttons
//   with their separators;
// - a reply: the quote box (fill, header, quoted text) above the answer;
// - the date and system rows: the centred text with its shadow and the two rules.
// Each text is shaped once, when its row is first drawn (a list keeps the shaped texts
// of the rows it shows, as the transcript keeps its glyph runs), the row heights are
// known before the first pass and summed once, and a pass paints the rows on screen
// into the picture the pass before last showed, hands it to the window and asks for
// it to be shown: what the transcript's pass does, without its hit areas and records.
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "bench/bare_talk_page.h"
#include "common/file_types.h"
#include "common/tag_fonts.h"
#include "common/message_markup.h"
#include "common/user_folders.h"

namespace benchsupport {

// The pictures and fonts the rows draw beyond the opening's, made once per process.
struct BareTalkListLook {
  QImage placeholder;      // a picture line's picture not on disk
  QImage fileIcon;         // the type icon of the files the room holds
  QFont button;            // a file line's buttons
  QFont separator;         // the bars between them
  QFont fileName;
  QFont fileSize;
  QFont tagFont;           // the font of the room's font-tagged lines
  QColor tagColour;
  int emoticonSize = 30;   // an emoticon inside a text
  int loneSize = 100;      // an emoticon alone on its line

  static const BareTalkListLook& Get(const QString& tagAttributes, const QString& fileName) {
    static const BareTalkListLook look(tagAttributes, fileName);
    return look;
  }

 private:
  static QFont SiteFont(int height, int weight) {
    const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
    return GETSINGLE(CGdiMgr).GetFont(-height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 32, face)->ToQFont();
  }
  BareTalkListLook(const QString& tagAttributes, const QString& fileName)
      : placeholder(GetSkinImagePath(QStringLiteral("album_img_noImg_center.png"))),
        fileIcon(GetFileTypeIcon(fileName)),
        button(SiteFont(13, 400)),
        separator(SiteFont(15, 400)),
        fileName(SiteFont(15, 400)),
        fileSize(SiteFont(13, 400)) {
    tagFont = GetFontFromTag(tagAttributes, GETSINGLE(CGdiMgr).GetFont(-15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32,
                                                                         qv::SiteValues().Get(&SiteEditionValues::defaultFontFace)))
                  ->ToQFont();
    const COLORREF colour = GetFontColorFromTag(QStringLiteral("<FONT ") + tagAttributes + QStringLiteral(">"));
    tagColour = QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
  }
};

// A text shaped once, kept as the glyph runs a pass paints (what a list keeps to
// paint the same texts pass after pass); its width and height as the transcript
// measures a text: its advance, and its height less one.
struct BareShaped {
  QList<QGlyphRun> runs;
  int width = 0;
  int height = 0;

  static BareShaped Make(const QString& text, const QFont& font) {
    BareShaped shaped;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QFontMetrics metrics(font);
    if (line.isValid()) shaped.runs = line.glyphRuns();
    shaped.width = metrics.horizontalAdvance(text);
    shaped.height = metrics.height() - 1;
    return shaped;
  }
  bool IsEmpty() const { return runs.isEmpty(); }
  // The text with its top left at the point.
  void Draw(QPainter& painter, int x, int y) const {
    for (const QGlyphRun& run : runs) painter.drawGlyphRun(QPointF(x, y), run);
  }
};

// The stored line of a row, and what its row shows.
enum class BareRowKind : std::uint8_t { Date, System, Text, Emoticon, Picture, File, Reply };

// One piece of a wrapped text: a run of text or of a web address, or an emoticon's
// picture, at its place in the text's box.
struct BarePiece {
  enum Kind : std::uint8_t { Plain, Link, Picture } kind = Plain;
  QString text;
  const QImage* picture = nullptr;
  int x = 0;
  int y = 0;
  int lineHeight = 0;  // of the line it stands on
};

// A text wrapped as the transcript wraps it, in pieces; its size as it measures it.
struct BareWrapped {
  std::vector<BarePiece> pieces;
  int width = 0;
  int height = 0;
};

struct BareListRow {
  BareRowKind kind = BareRowKind::Text;
  bool own = false;
  int line = -1;  // the stored line, -1 for a date row
  QString day;    // a date row's day
  int cw = 0;     // the content's size, as the transcript measures it
  int ch = 0;
  int height = 0;
  // Shaped when the row is first drawn.
  struct Shapes {
    BareShaped name, time, count, date;
    std::vector<std::pair<BarePiece, BareShaped>> text;  // the text's pieces, shaped
    BareShaped quoteHeader, quoteText;
    BareShaped fileName, fileSize;
    std::vector<std::pair<int, BareShaped>> buttons;  // x of each label and bar
  };
  std::unique_ptr<Shapes> shapes;
};

class BareTalkList : public QWidget {
 public:
  // The lines oldest first; emoticons by name with their pictures (the inline size,
  // the lone size).
  BareTalkList(std::vector<BareStoredLine> lines, const QString& ownId, int width, int height, int scrollBarWidth,
               std::map<QString, std::pair<QImage, QImage>> emoticons, const QString& tagAttributes,
               const QString& fileName)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
        lines_(std::move(lines)),
        emoticons_(std::move(emoticons)),
        look_(BareTalkLook::Get()),
        more_(BareTalkListLook::Get(tagAttributes, fileName)),
        width_(width),
        height_(height),
        right_(width - scrollBarWidth),
        scrollBarWidth_(scrollBarWidth) {
    resize(width, height);
    rows_.reserve(lines_.size() + lines_.size() / 100);
    QString previousDay;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
      const QString day = lines_[static_cast<std::size_t>(i)].timeKey.left(8);
      if (day != previousDay) {
        BareListRow date;
        date.kind = BareRowKind::Date;
        date.day = day;
        date.height = kDateHeight;
        rows_.push_back(std::move(date));
        previousDay = day;
      }
      rows_.push_back(Measure(i, ownId));
    }
    tops_.resize(rows_.size() + 1);
    tops_[0] = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) tops_[r + 1] = tops_[r] + rows_[r].height;
  }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ContentHeight() const { return tops_.back(); }
  int RowsDrawn() const { return lastDrawn_ - firstDrawn_ + 1; }
  void ScrollTo(int offset) { offset_ = std::clamp(offset, 0, std::max(0, ContentHeight() + kEndGap - height_)); }
  int Offset() const { return offset_; }

  // One pass: the rows on screen painted, the picture handed to the window.
  int Pass() {
    QImage picture = std::move(spare_);
    if (picture.size() != QSize(right_, height_)) picture = QImage(right_, height_, QImage::Format_ARGB32_Premultiplied);
    {
      QPainter painter(&picture);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.fillRect(picture.rect(), kBackground);
      const auto first = std::upper_bound(tops_.begin(), tops_.end(), offset_) - tops_.begin() - 1;
      firstDrawn_ = static_cast<int>(std::max<std::ptrdiff_t>(first, 0));
      lastDrawn_ = firstDrawn_;
      for (int r = firstDrawn_; r < RowCount() && tops_[static_cast<std::size_t>(r)] < offset_ + height_; ++r) {
        PaintRow(painter, r, tops_[static_cast<std::size_t>(r)] - offset_);
        lastDrawn_ = r;
      }
    }
    // Shapes of rows gone out of view are let go, as a bounded store lets them go.
    for (int r : shaped_)
      if (r < firstDrawn_ || r > lastDrawn_) rows_[static_cast<std::size_t>(r)].shapes.reset();
    shaped_.erase(std::remove_if(shaped_.begin(), shaped_.end(), [this](int r) { return !rows_[static_cast<std::size_t>(r)].shapes; }),
                  shaped_.end());
    std::swap(shown_, picture);
    spare_ = std::move(picture);
    update();
    return ContentHeight();
  }
  const QImage& Shown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, shown_); }

 private:
  // A date or system row: its text's band, as the transcript first measures it.
  static constexpr int kMarkerHeight = 30;
  static constexpr int kDateHeight = kMarkerHeight;
  static constexpr int kEndGap = 5;
  static constexpr int kLineGap = 3;  // between the wrapped lines of a text
  static inline const QColor kBackground{186, 206, 224};

  const BareStoredLine& LineOf(const BareListRow& row) const { return lines_[static_cast<std::size_t>(row.line)]; }

  static QString Body(const QString& text) {
    QString body = text;
    if (body.startsWith(QLatin1String("<FONT"))) body = body.mid(body.indexOf(QLatin1Char('>')) + 1);
    const qsizetype reply = body.indexOf(QLatin1String("!#%>"));
    if (body.startsWith(QLatin1String("<REPLY ")) && reply > 0) body = body.mid(reply + 4);
    return body;
  }
  static QString SizeText(qint64 bytes) {
    if (bytes < 1000) return QStringLiteral("%1 Byte").arg(bytes);
    if (bytes < 1000000) return QStringLiteral("%1 KB").arg(bytes / 1000);
    return QStringLiteral("%1.%2 MB").arg(bytes / 1000000).arg((bytes / 100000) % 10);
  }
  static bool LooksLikeAddress(const QString& word) {
    return word.contains(QLatin1String(".co.kr")) || word.contains(QLatin1String(".com")) ||
           word.startsWith(QLatin1String("http"));
  }
  const std::pair<QImage, QImage>* EmoticonNamed(const QString& token) const {
    if (token.size() < 3 || !token.startsWith(QLatin1Char('/')) || !token.endsWith(QLatin1Char('/'))) return nullptr;
    const auto found = emoticons_.find(token.mid(1, token.size() - 2));
    return found == emoticons_.end() ? nullptr : &found->second;
  }
  // The text broken into lines where the transcript breaks it: pieces of up to nine
  // characters ending at a space or slash (else one character) or emoticon codes, a
  // line ending before the piece that would make it wider than the width (an
  // emoticon counting its code and its picture); then each line's runs of plain text
  // and of web addresses (words that read as one) and its pictures.
  BareWrapped Wrap(const QString& body, const QFont& font, int width) const {
    const QFontMetrics metrics(font);
    std::vector<bool> link(static_cast<std::size_t>(body.size()), false);
    for (qsizetype start = 0; start < body.size();) {
      qsizetype end = body.indexOf(QLatin1Char(' '), start);
      if (end < 0) end = body.size();
      if (LooksLikeAddress(body.mid(start, end - start)))
        std::fill(link.begin() + start, link.begin() + end, true);
      start = end + 1;
    }
    struct Item {
      qsizetype start;
      qsizetype length;
      const QImage* picture;
    };
    std::vector<std::vector<Item>> lines(1);
    QString shown;
    int emoticons = 0;
    for (qsizetype i = 0; i < body.size();) {
      const QImage* picture = nullptr;
      qsizetype length = 1;
      if (body[i] == QLatin1Char('/')) {
        const qsizetype close = body.indexOf(QLatin1Char('/'), i + 1);
        if (close > i) {
          if (const auto* emoticon = EmoticonNamed(body.mid(i, close - i + 1))) {
            picture = &emoticon->first;
            length = close - i + 1;
          }
        }
      }
      if (picture == nullptr) {
        for (qsizetype j = i; j < std::min(body.size(), i + 9); ++j) {
          if (body[j] == QLatin1Char(' ') || body[j] == QLatin1Char('/')) {
            length = j - i + 1;
            break;
          }
        }
      }
      const QString piece = body.mid(i, length);
      const int pictures = emoticons + (picture != nullptr ? 1 : 0);
      if (!shown.isEmpty() && metrics.horizontalAdvance(shown + piece) + more_.emoticonSize * pictures > width) {
        lines.emplace_back();
        shown.clear();
        emoticons = 0;
      }
      shown += piece;
      if (picture != nullptr) ++emoticons;
      lines.back().push_back({i, length, picture});
      i += length;
    }
    BareWrapped wrapped;
    const QString dots = QStringLiteral("..........");
    int y = 0;
    int measured = -1;
    for (const std::vector<Item>& items : lines) {
      int x = 0;
      bool hasPicture = false;
      QString measuredLine;
      for (const Item& item : items) {
        if (item.picture != nullptr) {
          wrapped.pieces.push_back({BarePiece::Picture, QString(), item.picture, x, y});
          x += more_.emoticonSize;
          hasPicture = true;
          measuredLine += dots;
          continue;
        }
        measuredLine += body.mid(item.start, item.length);
        for (qsizetype c = item.start; c < item.start + item.length; ++c) {
          const BarePiece::Kind kind = link[static_cast<std::size_t>(c)] ? BarePiece::Link : BarePiece::Plain;
          BarePiece* last = wrapped.pieces.empty() ? nullptr : &wrapped.pieces.back();
          if (last == nullptr || last->kind != kind || last->y != y) {
            wrapped.pieces.push_back({kind, QString(), nullptr, x, y});
            last = &wrapped.pieces.back();
          }
          last->text += body[c];
          x = last->x + metrics.horizontalAdvance(last->text);
        }
      }
      const int lineHeight = hasPicture ? std::max(metrics.height(), more_.emoticonSize) : metrics.height();
      for (BarePiece& piece : wrapped.pieces)
        if (piece.y == y) piece.lineHeight = lineHeight;
      wrapped.width = std::max(wrapped.width, metrics.horizontalAdvance(measuredLine.isEmpty() ? QStringLiteral(" ") : measuredLine));
      measured += lineHeight;
      y += lineHeight + kLineGap;
    }
    const int ended = static_cast<int>(lines.size()) - 1;
    wrapped.height = measured + (ended > 1 ? 3 * ended : 0);
    return wrapped;
  }
  int WrapWidth(bool own) const {
    return width_ - 2 * 13 - look_.timeColumn - 5 - scrollBarWidth_ - (own ? 11 : 20 + 50 + 10);
  }
  const QFont& TextFont(const BareStoredLine& line) const {
    return line.text.startsWith(QLatin1String("<FONT")) ? more_.tagFont : look_.text;
  }
  BareWrapped WrapText(const BareStoredLine& line, bool own) const {
    return Wrap(Body(line.text), TextFont(line), WrapWidth(own));
  }
  QString QuotedName(const QString& text) const {
    const QStringList parts = text.mid(7, text.indexOf(QLatin1String("!#%>")) - 7).split(QLatin1Char('^'));
    return parts.size() >= 3 ? parts[1] : QString();
  }
  QString QuotedText(const QString& text) const {
    const QStringList parts = text.mid(7, text.indexOf(QLatin1String("!#%>")) - 7).split(QLatin1Char('^'));
    return parts.size() >= 3 ? parts[2] : QString();
  }

  BareListRow Measure(int index, const QString& ownId) const {
    const BareStoredLine& line = lines_[static_cast<std::size_t>(index)];
    BareListRow row;
    row.line = index;
    row.own = line.talker == ownId;
    if (line.talker == QLatin1String("%system%")) {
      row.kind = BareRowKind::System;
      row.height = kMarkerHeight;
      return row;
    }
    const QString body = Body(line.text);
    if (line.text.startsWith(QLatin1String("<REPLY "))) {
      row.kind = BareRowKind::Reply;
      const BareWrapped answer = WrapText(line, row.own);
      const BareShaped header = BareShaped::Make(QuotedName(line.text) + QStringLiteral(u"님에게 답장"), look_.name);
      const BareShaped quoted = BareShaped::Make(QuotedText(line.text), look_.text);
      const int limit = width_ - scrollBarWidth_ - 200;
      row.cw = std::max(answer.width, std::min(limit, std::max(quoted.width, header.width)) + 27);
      row.ch = quoted.height + header.height + 1 + 32 + answer.height;
      row.height = std::max(row.ch + (row.own ? 30 : 50), 40);
    } else if (EmoticonNamed(body) != nullptr) {
      row.kind = BareRowKind::Emoticon;
      row.cw = row.ch = more_.loneSize;
      row.height = row.own ? row.ch + 15 : std::max(row.ch + 35, 60);
    } else if (line.text.startsWith(QLatin1String("ATTACH://")) && body.section(QLatin1Char('/'), 2, 2).contains(QLatin1Char(':'))) {
      row.kind = BareRowKind::Picture;
      const QString size = body.section(QLatin1Char('/'), 2, 2);
      const double w = size.section(QLatin1Char(':'), 0, 0).toDouble();
      const double h = size.section(QLatin1Char(':'), 1, 1).toDouble();
      const int client = width_;
      // Fitted into half the view as the transcript fits it.
      const double fittedW = w < client / 2 ? w : client * 0.5;
      const double fittedH = w < client / 2 ? h : fittedW / w * h;
      row.cw = static_cast<int>(fittedW);
      row.ch = static_cast<int>(std::min(fittedH, height_ * 0.5));
      row.height = std::max(row.ch + 30, 60);
    } else if (line.text.startsWith(QLatin1String("ATTACH://"))) {
      row.kind = BareRowKind::File;
      row.cw = 208;
      row.ch = 46;
      row.height = 60 + (row.own ? 10 : 30);
    } else {
      row.kind = BareRowKind::Text;
      const BareWrapped text = WrapText(line, row.own);
      row.cw = text.width;
      row.ch = text.height;
      row.height = std::max(row.ch + (row.own ? 30 : 50), 40);
    }
    return row;
  }

  BareListRow::Shapes& ShapesOf(int r) {
    BareListRow& row = rows_[static_cast<std::size_t>(r)];
    if (row.shapes) return *row.shapes;
    row.shapes = std::make_unique<BareListRow::Shapes>();
    shaped_.push_back(r);
    BareListRow::Shapes& s = *row.shapes;
    if (row.kind == BareRowKind::Date) {
      const QDate day = QDate::fromString(row.day, QStringLiteral("yyyyMMdd"));
      s.date = BareShaped::Make(QLocale(QLocale::Korean).toString(day, QStringLiteral(u"yyyy년 M월 d일 ddd")), look_.date);
      return s;
    }
    const BareStoredLine& line = LineOf(row);
    if (row.kind == BareRowKind::System) {
      s.date = BareShaped::Make(line.text, look_.date);
      return s;
    }
    if (!row.own) s.name = BareShaped::Make(line.name, look_.name);
    const int hour = line.timeKey.mid(8, 2).toInt();
    s.time = BareShaped::Make((hour < 12 ? QStringLiteral(u"오전 ") : QStringLiteral(u"오후 ")) +
                                  QString::number(hour % 12) + QLatin1Char(':') + line.timeKey.mid(10, 2),
                              look_.time);
    const int unread = static_cast<int>(line.unread.count(QLatin1Char('[')));
    if (unread > 0) s.count = BareShaped::Make(QString::number(unread), look_.count);
    switch (row.kind) {
      case BareRowKind::Text:
      case BareRowKind::Reply:
        for (BarePiece& piece : WrapText(line, row.own).pieces) {
          BareShaped shaped = piece.picture == nullptr ? BareShaped::Make(piece.text, TextFont(line)) : BareShaped();
          s.text.emplace_back(std::move(piece), std::move(shaped));
        }
        if (row.kind == BareRowKind::Reply) {
          s.quoteHeader = BareShaped::Make(QuotedName(line.text) + QStringLiteral(u"님에게 답장"), look_.name);
          s.quoteText = BareShaped::Make(QuotedText(line.text), look_.text);
        }
        break;
      case BareRowKind::File: {
        const QString rest = line.text.mid(9);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString path = rest.mid(slash + 1);
        s.fileName = BareShaped::Make(path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1), more_.fileName);
        s.fileSize = BareShaped::Make(SizeText(rest.left(slash).toLongLong()), more_.fileSize);
        int x = 0;
        bool first = true;
        for (const QString& label : {QStringLiteral(u"저장"), QStringLiteral(u"다른 이름으로 저장"), QStringLiteral(u"실행")}) {
          if (!first) {
            x += 5;
            BareShaped bar = BareShaped::Make(QStringLiteral("|"), more_.separator);
            const int w = bar.width;
            s.buttons.emplace_back(-x - 1, std::move(bar));  // a bar: its x negated, less one
            x += w + 5;
          }
          first = false;
          BareShaped shaped = BareShaped::Make(label, more_.button);
          const int w = shaped.width;
          s.buttons.emplace_back(x, std::move(shaped));
          x += w;
        }
        break;
      }
      default:
        break;
    }
    return s;
  }

  void PaintRow(QPainter& painter, int r, int top) {
    const BareListRow& row = rows_[static_cast<std::size_t>(r)];
    BareListRow::Shapes& s = ShapesOf(r);
    if (row.kind == BareRowKind::Date || row.kind == BareRowKind::System) {
      PaintCentred(painter, s.date, top, row.height);
      return;
    }
    const int t = top + (row.own ? 5 : 22);
    if (!row.own) {
      painter.drawImage(QRect(10, t - 15, 50, 50), look_.photo);
      painter.setPen(QColor(51, 51, 51));
      s.name.Draw(painter, 70, t - 15);
    }
    QRect box;
    switch (row.kind) {
      case BareRowKind::Text:
      case BareRowKind::Reply: {
        box = Balloon(painter, row, t, row.cw, row.ch);
        const int x = row.own ? right_ - row.cw - 19 : 83;
        int y = row.own ? t + 8 : t + 12;
        if (row.kind == BareRowKind::Reply) y = PaintQuote(painter, s, x, y, row.cw);
        PaintText(painter, row, s, x, y);
        break;
      }
      case BareRowKind::Emoticon: {
        const int x = row.own ? right_ - row.cw - 19 : 80;
        const int y = t + (row.own ? 8 : 10);
        const QImage& picture = EmoticonNamed(Body(LineOf(row).text))->second;
        painter.drawImage(x, y, picture);  // scaled to the lone size once
        box = QRect(x, y, row.cw, row.ch);
        break;
      }
      case BareRowKind::Picture: {
        const int x = row.own ? right_ - row.cw - 10 : 75;
        const int y = t + 10;
        const int pw = std::min(more_.placeholder.width(), row.cw);
        const int ph = std::min(more_.placeholder.height(), row.ch);
        painter.drawImage(QRect(x + (row.cw - pw) / 2, y + (row.ch - ph) / 2, pw, ph), more_.placeholder);
        box = QRect(x, y, row.cw, row.ch);
        break;
      }
      case BareRowKind::File: {
        box = Balloon(painter, row, t, row.cw, row.ch);
        PaintFile(painter, row, s, t);
        break;
      }
      default:
        break;
    }
    const int below = box.bottom() + 1;
    if (!s.count.IsEmpty()) PaintSide(painter, s.count, QColor(255, 139, 99), box, row.own, below - 29);
    PaintSide(painter, s.time, QColor(68, 68, 68), box, row.own, below - 15);
  }

  // The balloon's pieces as the opening's floor cuts them; its content box.
  QRect Balloon(QPainter& painter, const BareListRow& row, int t, int cw, int ch) const {
    if (row.own) return BareOwnBalloon(painter, look_.ownBalloon, right_, t, cw, ch);
    return BareOtherBalloon(painter, look_.otherBalloon, t, cw, ch);
  }
  void PaintText(QPainter& painter, const BareListRow& row, BareListRow::Shapes& s, int x, int y) const {
    const QColor colour = LineOf(row).text.startsWith(QLatin1String("<FONT")) ? more_.tagColour : QColor(0, 0, 0);
    for (const auto& [piece, shaped] : s.text) {
      if (piece.picture != nullptr) {
        painter.drawImage(x + piece.x, y + piece.y, *piece.picture);  // scaled to its size once
        continue;
      }
      const bool link = piece.kind == BarePiece::Link;
      painter.setPen(link ? QColor(0, 0, 255) : colour);
      shaped.Draw(painter, x + piece.x, y + piece.y);
      // Under the line's bottom, as the transcript underlines an address.
      if (link) painter.fillRect(QRect(x + piece.x, y + piece.y + piece.lineHeight - 2, shaped.width, 1), QColor(0, 0, 255));
    }
  }
  // The quote box above a reply's answer; where the answer starts.
  int PaintQuote(QPainter& painter, BareListRow::Shapes& s, int x, int y, int cw) const {
    const int height = s.quoteText.height + 1 + s.quoteHeader.height + 1 + 23;
    painter.fillRect(QRect(x, y, cw, height), QColor(255, 251, 200));
    painter.setPen(QColor(136, 136, 136));
    s.quoteHeader.Draw(painter, x + 10, y + 10);
    s.quoteText.Draw(painter, x + 10, y + 10 + s.quoteHeader.height + 1 + 6);
    return y + height + 11;
  }
  void PaintFile(QPainter& painter, const BareListRow& row, BareListRow::Shapes& s, int t) const {
    const int iconX = row.own ? right_ - 220 : 82;
    const int top = row.own ? t + 6 : t + 10;
    painter.drawImage(iconX, top, more_.fileIcon);
    const int nameLeft = row.own ? right_ - 180 : 120;
    painter.setPen(Qt::black);
    s.fileName.Draw(painter, nameLeft, top);
    painter.setPen(QColor(153, 153, 153));
    s.fileSize.Draw(painter, nameLeft, top + 18);
    const int bx = row.own ? right_ - 223 : 83;
    const int by = row.own ? t + 48 : t + 49;
    for (const auto& [at, shaped] : s.buttons) {
      const bool bar = at < 0;
      painter.setPen(bar ? QColor(153, 153, 153) : QColor(0, 0, 0));
      shaped.Draw(painter, bx + (bar ? -at - 1 : at), by);
    }
  }
  static void PaintSide(QPainter& painter, const BareShaped& text, const QColor& colour, const QRect& box, bool own,
                        int y) {
    const int x = own ? box.left() - text.width - 10 : box.right() + 1 + 10;
    painter.setPen(colour);
    text.Draw(painter, x, y);
  }
  void PaintCentred(QPainter& painter, const BareShaped& text, int top, int height) const {
    const int w = std::min(text.width, right_ - 30);
    const int h = text.height + 1;
    const int x = (right_ - w) / 2;
    const int y = top + (height - h) / 2;
    painter.setPen(Qt::white);
    text.Draw(painter, x + 1, y + 1);
    painter.setPen(QColor(51, 51, 51));
    text.Draw(painter, x, y);
    painter.setPen(QColor(189, 199, 205));
    const int middle = top + height / 2;
    if (x - 10 > 10) painter.drawLine(10, middle, x - 10, middle);
    if (right_ - 10 > x + w + 10) painter.drawLine(x + w + 10, middle, right_ - 10, middle);
  }

  std::vector<BareStoredLine> lines_;
  std::map<QString, std::pair<QImage, QImage>> emoticons_;
  const BareTalkLook& look_;
  const BareTalkListLook& more_;
  int width_;
  int height_;
  int right_;
  int scrollBarWidth_;
  std::vector<BareListRow> rows_;
  std::vector<int> tops_;
  std::vector<int> shaped_;
  int offset_ = 0;
  int firstDrawn_ = 0;
  int lastDrawn_ = 0;
  QImage shown_;
  QImage spare_;
};

}  // namespace benchsupport
