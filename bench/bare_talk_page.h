#pragma once
// The bare side of a transcript's opening in plain Qt: the newest page of a room read
// with one SELECT on a connection of its own, each line laid out once (QTextLayout,
// wrapped at the width the transcript wraps at), and the last screen painted with one
// QPainter on one picture, with the elements the transcript's rows show at the sizes,
// fonts, colours and skin pictures it draws them: the date row, and per line the
// sender's photo and name (others' lines), the balloon cut from its skin picture, the
// text, the read count and the time.
#include <sqlite3.h>

#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/site_values.h"
#include "common/user_folders.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "ui/skin/gdi_mgr.h"

namespace benchsupport {

// The cells of the newest lines of a room, newest first, as the store reads them.
struct BareStoredLine {
  QString talker;
  QString name;
  QString timeKey;
  QString text;
  QString unread;
};

class BareNewestPageReader {
 public:
  BareNewestPageReader(const char* room, const char* owner, int lines) : room_(room), owner_(owner) {
    sqlite3_open(DatabaseInterface::GetInstance().DatabasePath().toUtf8().constData(), &db_);
    const std::string key = qv::DatabaseKey();
    if (!key.empty()) sqlite3_key(db_, key.data(), static_cast<int>(key.size()));
    const std::string sql =
        "SELECT sChatId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, sTalkerContent, sSendComplete, "
        "sUnReadUserIds, sOriginalFileName, sDeleted, rowid FROM tblChatContent WHERE sRoomId=? AND sOwnerId=? "
        "ORDER BY sTalkDate DESC, rowid DESC LIMIT " +
        std::to_string(lines);
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &select_, nullptr);
  }
  ~BareNewestPageReader() {
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }
  BareNewestPageReader(const BareNewestPageReader&) = delete;
  BareNewestPageReader& operator=(const BareNewestPageReader&) = delete;

  std::vector<BareStoredLine> Read() {
    std::vector<BareStoredLine> lines;
    sqlite3_bind_text(select_, 1, room_, -1, SQLITE_STATIC);
    sqlite3_bind_text(select_, 2, owner_, -1, SQLITE_STATIC);
    while (sqlite3_step(select_) == SQLITE_ROW) {
      BareStoredLine line;
      line.talker = Cell(1);
      line.name = Cell(2);
      line.timeKey = Cell(4);
      line.text = Cell(5);
      line.unread = Cell(7);
      lines.push_back(std::move(line));
    }
    sqlite3_reset(select_);
    return lines;
  }

 private:
  QString Cell(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select_, column)),
                             sqlite3_column_bytes(select_, column));
  }
  const char* room_;
  const char* owner_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

// The skin pictures and fonts the transcript draws with, decoded and made once per
// process (the transcript's skin loader and font manager keep theirs across openings).
struct BareTalkLook {
  QImage ownBalloon;
  QImage otherBalloon;
  QImage photo;
  QFont text;
  QFont name;
  QFont time;
  QFont count;
  QFont date;
  int timeColumn = 0;  // the side column beside a balloon: the widest time label

  static const BareTalkLook& Get() {
    static const BareTalkLook look;
    return look;
  }

 private:
  static QFont SiteFont(int height, int weight) {
    const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
    return GETSINGLE(CGdiMgr).GetFont(-height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 32, face)->ToQFont();
  }
  BareTalkLook()
      : ownBalloon(GetSkinImagePath(QStringLiteral("chat_balloon_yellow.png"))),
        otherBalloon(GetSkinImagePath(QStringLiteral("chat_balloon_white.png"))),
        photo(GetSkinImagePath(QStringLiteral("img_profile50.png"))),
        text(SiteFont(15, 400)),
        name(SiteFont(15, 700)),
        time(SiteFont(13, 400)),
        count(SiteFont(14, 400)),
        date(SiteFont(15, 400)) {
    timeColumn = QFontMetrics(time).horizontalAdvance(QStringLiteral(u"오후 12:22"));
  }
};

// A balloon of its skin picture: corners as they are, edges and centre stretched
// from the slice beside the corners, as the transcript cuts it; its content box.
inline void BareSlice(QPainter& painter, const QImage& image, int x, int y, int w, int h, int sx, int sy, int sw,
                      int sh) {
  if (w > 0 && h > 0) painter.drawImage(QRect(x, y, w, h), image, QRect(sx, sy, sw, sh));
}
inline QRect BareOwnBalloon(QPainter& painter, const QImage& image, int right, int top, int cw, int ch) {
  const int w = image.width();
  const int h = image.height();
  BareSlice(painter, image, right - 20, top, 20, 20, w - 20, 0, 20, 20);
  BareSlice(painter, image, right - cw - 28, top, 10, 10, 0, 0, 10, 10);
  BareSlice(painter, image, right - cw - 28, top + ch + 10, 10, 10, 0, h - 10, 10, 10);
  BareSlice(painter, image, right - 20, top + ch + 10, 10, 10, w - 20, h - 10, 10, 10);
  BareSlice(painter, image, right - cw - 26, top + 10, cw + 15, ch, 12, 10, 5, 5);
  BareSlice(painter, image, right - cw - 18, top + 1, cw + 1, ch + 17, 12, 10, 5, 5);
  return QRect(QPoint(right - cw - 26, top + 1), QPoint(right - 11, top + ch + 18));
}
inline QRect BareOtherBalloon(QPainter& painter, const QImage& image, int top, int cw, int ch) {
  const int w = image.width();
  const int h = image.height();
  BareSlice(painter, image, 65, top + 4, 20, 20, 0, 0, 20, 20);
  BareSlice(painter, image, cw + 82, top + 4, 10, 10, w - 10, 0, 10, 10);
  BareSlice(painter, image, 75, top + ch + 14, 10, 10, 10, h - 10, 10, 10);
  BareSlice(painter, image, cw + 82, top + ch + 14, 10, 10, w - 10, h - 10, 10, 10);
  BareSlice(painter, image, 76, top + 14, cw + 14, ch, 12, 10, 5, 5);
  BareSlice(painter, image, 85, top + 5, cw, ch + 17, 12, 10, 5, 5);
  return QRect(QPoint(76, top + 5), QPoint(cw + 90, top + ch + 22));
}

// One row of the page, laid out once: the line's wrapped text, or the date row.
struct BareTalkRow {
  bool dateRow = false;
  bool own = false;
  QString name;
  QString time;
  QString count;
  QString dateText;
  std::unique_ptr<QTextLayout> text;
  int textWidth = 0;
  int textHeight = 0;
  int height = 0;
};

// The newest page as the transcript shows it in a view of width x height with a
// scroll bar of scrollBarWidth: laid out whole (the scroll range needs every row's
// height), painted at its end. The scroll bar is a widget of its own that neither
// side's pass paints.
class BareTalkPage {
 public:
  BareTalkPage(const std::vector<BareStoredLine>& newestFirst, const QString& ownId, int width, int height,
               int scrollBarWidth)
      : width_(width), height_(height), scrollBarWidth_(scrollBarWidth) {
    if (newestFirst.empty()) return;
    rows_.reserve(newestFirst.size() + 1);
    rows_.push_back(DateRow(newestFirst.back().timeKey));
    for (auto line = newestFirst.rbegin(); line != newestFirst.rend(); ++line) rows_.push_back(LineRow(*line, ownId));
    for (const BareTalkRow& row : rows_) contentHeight_ += row.height;
  }
  int ContentHeight() const { return contentHeight_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }

  // The last screen on a picture of the view's size filled with the view's colour.
  void PaintEnd(QImage& picture, const QColor& background) const {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);  // the transcript stretches its pieces smoothly
    painter.fillRect(picture.rect(), background);
    int y = height_ - contentHeight_ - kEndGap;
    for (const BareTalkRow& row : rows_) {
      if (y + row.height > 0 && y < height_) {
        if (row.dateRow) {
          PaintDateRow(painter, row, y);
        } else {
          PaintLine(painter, row, y);
        }
      }
      y += row.height;
    }
  }

 private:
  static constexpr int kMarkerHeight = 50;
  static constexpr int kEndGap = 5;  // the list's scroll range ends this far below its last row
  static QString StripTags(QString text) {
    // The font and reply markup is not shown: its text is.
    if (text.startsWith(QLatin1String("<FONT"))) text = text.mid(text.indexOf(QLatin1Char('>')) + 1);
    const qsizetype reply = text.indexOf(QLatin1String("!#%>"));
    if (text.startsWith(QLatin1String("<REPLY ")) && reply > 0) text = text.mid(reply + 4);
    return text;
  }
  static QString TimeText(const QString& key) {
    const int hour = key.mid(8, 2).toInt();
    const int shownHour = hour % 12 == 0 ? 12 : hour % 12;
    return (hour < 12 ? QStringLiteral(u"오전 ") : QStringLiteral(u"오후 ")) + QString::number(shownHour) +
           QLatin1Char(':') + key.mid(10, 2);
  }
  BareTalkRow DateRow(const QString& key) const {
    BareTalkRow row;
    row.dateRow = true;
    const QDate day = QDate::fromString(key.left(8), QStringLiteral("yyyyMMdd"));
    row.dateText = QLocale(QLocale::Korean).toString(day, QStringLiteral(u"yyyy년 M월 d일 dddd"));
    row.height = kMarkerHeight;
    return row;
  }
  // The width the transcript wraps a line's text at: the view less the balloon's
  // padding, the time column, the scroll bar and the photo column or own margin.
  int WrapWidth(bool own) const {
    return width_ - 2 * 13 - BareTalkLook::Get().timeColumn - 5 - scrollBarWidth_ - (own ? 11 : 20 + 50 + 10);
  }
  BareTalkRow LineRow(const BareStoredLine& line, const QString& ownId) const {
    const BareTalkLook& look = BareTalkLook::Get();
    BareTalkRow row;
    row.own = line.talker == ownId;
    row.name = line.name;
    row.time = TimeText(line.timeKey);
    row.count = QString::number(line.unread.count(QLatin1Char('[')));
    if (row.count == QLatin1String("0")) row.count.clear();
    if (line.talker == QLatin1String("%system%")) {  // a system line: a centred row
      row.dateRow = true;
      row.dateText = line.text;
      row.height = kMarkerHeight;
      return row;
    }
    row.text = std::make_unique<QTextLayout>(StripTags(line.text), look.text);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    row.text->setTextOption(option);
    const int wrap = WrapWidth(row.own);
    // Lines stand a font height apart, as the transcript measures and draws them.
    const QFontMetrics metrics(look.text);
    const int lineHeight = metrics.height();
    const QString& shown = row.text->text();
    int y = 0;
    int widest = 0;
    row.text->beginLayout();
    for (QTextLine piece = row.text->createLine(); piece.isValid(); piece = row.text->createLine()) {
      piece.setLineWidth(wrap);
      piece.setPosition(QPointF(0, y));
      y += lineHeight;
      // A line's width in whole pixels as the transcript measures it: its advance.
      widest = std::max(widest, metrics.horizontalAdvance(shown.mid(piece.textStart(), piece.textLength())));
    }
    row.text->endLayout();
    row.textWidth = widest;
    row.textHeight = y - 1;  // the transcript's measure counts a line's last pixel row in the next
    row.height = std::max(row.textHeight + (row.own ? 30 : 50), 40);
    return row;
  }

  QRect PaintOwnBalloon(QPainter& painter, int right, int top, int cw, int ch) const {
    return BareOwnBalloon(painter, BareTalkLook::Get().ownBalloon, right, top, cw, ch);
  }
  static QRect PaintOtherBalloon(QPainter& painter, int top, int cw, int ch) {
    return BareOtherBalloon(painter, BareTalkLook::Get().otherBalloon, top, cw, ch);
  }
  static void PaintSideText(QPainter& painter, const QFont& font, const QColor& colour, const QString& text,
                            const QRect& balloon, bool own, int y) {
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int x = own ? balloon.left() - w - 10 : balloon.right() + 1 + 10;
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(x, y, w, metrics.height()), Qt::AlignRight | Qt::TextSingleLine, text);
  }
  void PaintLine(QPainter& painter, const BareTalkRow& row, int rowTop) const {
    const BareTalkLook& look = BareTalkLook::Get();
    const int right = width_ - scrollBarWidth_;
    QRect balloon;
    QPoint textAt;
    if (row.own) {
      const int top = rowTop + 5;
      balloon = PaintOwnBalloon(painter, right, top, row.textWidth, row.textHeight);
      textAt = QPoint(right - row.textWidth - 19, top + 8);
    } else {
      const int top = rowTop + 22;
      painter.drawImage(QRect(10, top - 15, 50, 50), look.photo);
      painter.setFont(look.name);
      painter.setPen(QColor(51, 51, 51));
      const QFontMetrics nameMetrics(look.name);
      painter.drawText(QRect(70, top - 15, nameMetrics.horizontalAdvance(row.name), nameMetrics.height()),
                       Qt::TextSingleLine, row.name);
      balloon = PaintOtherBalloon(painter, top, row.textWidth, row.textHeight);
      textAt = QPoint(83, top + 12);
    }
    painter.setPen(Qt::black);
    row.text->draw(&painter, textAt);
    // QRect's bottom() is the last row inside; the transcript's bottom is one past it.
    const int below = balloon.bottom() + 1;
    if (!row.count.isEmpty())
      PaintSideText(painter, look.count, QColor(255, 139, 99), row.count, balloon, row.own, below - 29);
    PaintSideText(painter, look.time, QColor(68, 68, 68), row.time, balloon, row.own, below - 15);
  }
  void PaintDateRow(QPainter& painter, const BareTalkRow& row, int rowTop) const {
    const BareTalkLook& look = BareTalkLook::Get();
    const QFontMetrics metrics(look.date);
    const int w = std::min(metrics.horizontalAdvance(row.dateText), width_ - 30);
    const int h = metrics.height();
    const int x = (width_ - w) / 2;
    const int y = rowTop + (row.height - h) / 2;
    painter.setFont(look.date);
    painter.setPen(Qt::white);
    painter.drawText(QRect(x + 1, y + 1, w, h), Qt::AlignHCenter | Qt::TextSingleLine, row.dateText);
    painter.setPen(QColor(51, 51, 51));
    painter.drawText(QRect(x, y, w, h), Qt::AlignHCenter | Qt::TextSingleLine, row.dateText);
    painter.setPen(QColor(189, 199, 205));
    const int middle = rowTop + row.height / 2;
    if (x - 10 > 10) painter.drawLine(10, middle, x - 10, middle);
    if (width_ - 10 > x + w + 10) painter.drawLine(x + w + 10, middle, width_ - 10, middle);
  }
  int width_;
  int height_;
  int scrollBarWidth_;
  int contentHeight_ = 0;
  std::vector<BareTalkRow> rows_;
};

}  // namespace benchsupport
