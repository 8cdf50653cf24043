/*
 * Runs the splitting, URL, code page, number, colour and rectangle conversions over inputs with
 * exact results, and checks how class periods are joined with their times. The three split
 * functions treat empty pieces differently, so each has its own table. Their output list starts
 * with a stale entry, which fails the comparison if a function appends instead of replacing. Only
 * the timetable test works on shared maps, and it holds their lock to the end.
 */
#include "common/text_convert.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <limits>
#include <memory>

#include "platform/threads.h"

namespace {

// Reads each literal up to its NUL, so Pieces({u""}) is a list with one empty piece, while {} in
// the tables is a list with none.
QStringList Pieces(std::initializer_list<const char16_t*> pieces) {
  QStringList list;
  for (const char16_t* p : pieces) list.append(QString::fromUtf16(p));
  return list;
}

}  // namespace

TEST(TextConvert, SplitStringByLimit) {
  struct Case {
    const char16_t* text;
    const char16_t* separator;
    int limit;
    QStringList expected;
  };
  // The limit is the largest number of pieces, and the last one keeps the rest uncut: "a|b|c|d" at
  // 3 gives a, b and c|d. Both 0 and -1 mean no limit. Empty text gives no piece without a limit
  // but one empty piece at limit 1.
  const Case cases[] = {
      {u"a|b|", u"|", -1, Pieces({u"a", u"b", u""})},
      {u"|", u"|", -1, Pieces({u""})},  // the separator alone: one empty piece
      {u"", u"|", -1, {}},
      {u"a", u"|", -1, Pieces({u"a"})},
      {u"a||b", u"|", -1, Pieces({u"a", u"", u"b"})},
      {u"||", u"|", -1, Pieces({u"", u"", u""})},
      {u"a||b", u"||", -1, Pieces({u"a", u"b"})},
      {u"a||", u"||", -1, Pieces({u"a", u""})},
      {u"||", u"||", -1, Pieces({u""})},
      {u"a|b", u"|", 0, Pieces({u"a", u"b"})},
      {u"a|b", u"|", 1, Pieces({u"a|b"})},
      {u"", u"|", 1, Pieces({u""})},
      {u"k|v|x", u"|", 2, Pieces({u"k", u"v|x"})},
      {u"k", u"|", 2, Pieces({u"k"})},  // callers see fewer than 2 pieces: no separator
      {u"k|", u"|", 2, Pieces({u"k", u""})},
      {u"a|b|c|d", u"|", 3, Pieces({u"a", u"b", u"c|d"})},
      {u"a|b", u"|", 5, Pieces({u"a", u"b"})},
      {u"사용자|부서", u"|", -1, Pieces({u"사용자", u"부서"})},
      {u"a|b", u"", -1, Pieces({u"a|b"})},  // an empty separator cuts nothing (and does not hang)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << QString::fromUtf16(c.text).toStdString() << " at "
                                    << QString::fromUtf16(c.separator).toStdString() << " limit " << c.limit);
    CStringArray pieces{QStringLiteral("stale")};
    // The return value has to agree with the number of pieces stored.
    EXPECT_EQ(SplitString(QString::fromUtf16(c.text), pieces, QString::fromUtf16(c.separator), c.limit),
              c.expected.size());
    EXPECT_EQ(pieces, c.expected);
  }
}

TEST(TextConvert, SplitByCharKeepsEmptyPieces) {
  struct Case {
    const char16_t* text;
    QStringList expected;
  };
  // Here the separator alone gives two empty pieces, the text before and after it, where
  // SplitString gives one. Empty text still gives none.
  const Case cases[] = {
      {u"a||b", Pieces({u"a", u"", u"b"})}, {u"a|", Pieces({u"a", u""})}, {u"|", Pieces({u"", u""})},
      {u"", {}},                            {u"abc", Pieces({u"abc"})},   {u"|a", Pieces({u"", u"a"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    CStringArray pieces{QStringLiteral("stale")};
    EXPECT_EQ(SplitByChar(QString::fromUtf16(c.text), pieces, u'|'), c.expected.size());
    EXPECT_EQ(pieces, c.expected);
  }
}

TEST(TextConvert, TokenizeStringDropsEmptyPiecesUnlessAsked) {
  struct Case {
    const char16_t* text;
    const char16_t* separator;
    bool keepEmpty;
    QStringList expected;
  };
  // A whole separator string is matched, so the four semicolons in "a;;b;;;;c" are two separators
  // with an empty piece between them, which is dropped.
  const Case cases[] = {
      {u"a,,b,", u",", false, Pieces({u"a", u"b"})},
      {u"a,,b,", u",", true, Pieces({u"a", u"", u"b"})},  // the empty rest is never kept
      {u"a,b", u"", false, Pieces({u"a", u"b"})},         // an empty separator means ","
      {u",a", u",", true, Pieces({u"", u"a"})},
      {u",a", u",", false, Pieces({u"a"})},
      {u"a;;b;;;;c", u";;", false, Pieces({u"a", u"b", u"c"})},
      {u"", u",", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << QString::fromUtf16(c.text).toStdString() << " keep " << c.keepEmpty);
    CStringArray pieces{QStringLiteral("stale")};
    TokenizeString(QString::fromUtf16(c.text), QString::fromUtf16(c.separator), pieces, c.keepEmpty);
    EXPECT_EQ(pieces, c.expected);
  }
}

TEST(TextConvert, UrlEncodeKeepsOnlyDigitsAndLatinLetters) {
  struct Case {
    QByteArray bytes;
    const char* expected;
  };
  // Encoding goes byte by byte: the three UTF-8 bytes of one Hangul syllable become three escapes.
  // Hex digits are lower case, a space becomes '+', and "-_.~" are escaped too, so
  // QUrl::toPercentEncoding would not give the same text. The length 3 is passed because the array
  // would otherwise end at the NUL.
  const Case cases[] = {
      {" /", "+%2f"},
      {"\n", "%0a"},
      {"\xEA", "%ea"},
      {"Az09-_.~", "Az09%2d%5f%2e%7e"},
      {QStringLiteral("가").toUtf8(), "%ea%b0%80"},
      {QByteArray("a\0b", 3), "a%00b"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlEncodeMultiByte(c.bytes), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(TextConvert, UrlDecodeReadsEscapesAndPlusSigns) {
  struct Case {
    QByteArray text;
    QByteArray expected;
  };
  // Characters that are not hex digits are still computed with: "%zz" gives 595, and 595 - 512
  // leaves 83, the code of 'S'. An unfinished escape undoes the whole decoding, so in "a+%41%"
  // even the '+' stays.
  const Case cases[] = {
      {"%2F", "/"},
      {"%2f", "/"},
      {"a+b", "a b"},
      {"x%41y", "xAy"},
      {"%ea%b0%80", QStringLiteral("가").toUtf8()},
      {"%zz", "S"},        // letters count 10-35: 16 * 35 + 35 kept to 8 bits
      {"%-1", "\xD1"},     // other characters count as their own code: 16 * 45 + 1
      {"abc%2", "abc%2"},  // a '%' too close to the end: the input comes back unchanged
      {"a+%41%", "a+%41%"},
      {"%", "%"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(UrlDecodeMultiByte(c.text), c.expected);
    EXPECT_EQ(UrlDecode(c.text.toStdString()), c.expected.toStdString());
  }
  // The encoded text is plain ASCII, so toLatin1 loses nothing. The byte 0xFF never occurs in
  // valid UTF-8, which shows that the pair works on raw bytes.
  EXPECT_EQ(UrlDecodeMultiByte(UrlEncodeMultiByte(QByteArray("\x01 a-b/\xFF")).toLatin1()),
            QByteArray("\x01 a-b/\xFF"));
}

TEST(TextConvert, ConversionsUseTheNamedCodePageAndStopAtNul) {
  const QString korean = QStringLiteral("대화방 목록 ABC");
  EXPECT_EQ(CStringToUtf8(korean), korean.toUtf8());
  EXPECT_EQ(Utf8ToCString(korean.toUtf8()), korean);
  EXPECT_EQ(Utf8ToCString(korean.toUtf8().toStdString()), korean);

  // The flag true selects the ANSI code page and false UTF-8. The sizes tell them apart: this text
  // takes 15 bytes in CP949 and 20 in UTF-8.
  const QByteArray ansi = CStringToMultiByte(korean, true);
  EXPECT_EQ(ansi.size(), 3 * 2 + 1 + 2 * 2 + 4);  // two bytes per Hangul syllable in CP949
  EXPECT_EQ(MultiByteToCString(ansi, true), korean);
  EXPECT_EQ(CStringToMultiByte(korean, false), korean.toUtf8());
  EXPECT_EQ(MultiByteToCString(korean.toUtf8(), false), korean);

  QString withNul = QStringLiteral("앞");
  withNul.append(QChar(u'\0')).append(QStringLiteral("뒤"));
  // Everything from the NUL on is dropped, in both directions: five bytes "ab\0cd" come back as
  // "ab".
  EXPECT_EQ(CStringToUtf8(withNul), QStringLiteral("앞").toUtf8());
  EXPECT_EQ(CStringToMultiByte(withNul, true), CStringToMultiByte(QStringLiteral("앞"), true));
  EXPECT_EQ(MultiByteToCString(QByteArray("ab\0cd", 5), false), QStringLiteral("ab"));
  EXPECT_TRUE(MultiByteToCString(QByteArray(), true).isEmpty());
  EXPECT_TRUE(CStringToMultiByte(QString(), false).isEmpty());
}

TEST(TextConvert, HeapCopyHoldsEveryCharacterAndATerminator) {
  // The caller owns the returned array and has to free it with delete[], which this unique_ptr
  // type does.
  std::unique_ptr<char16_t[]> empty(NewHeapStringCopy(QString()));
  EXPECT_EQ(empty[0], u'\0');

  QString text = QStringLiteral("가");
  text.append(QChar(u'\0')).append(QStringLiteral("나"));
  // Unlike the conversions above, the copy goes by the length of the text and keeps an inner NUL:
  // three characters and the terminator make four units.
  std::unique_ptr<char16_t[]> copy(NewHeapStringCopy(text));
  EXPECT_EQ(copy[0], u'가');
  EXPECT_EQ(copy[1], u'\0');
  EXPECT_EQ(copy[2], u'나');
  EXPECT_EQ(copy[3], u'\0');
}

TEST(TextConvert, NumbersAndWallClockMilliseconds) {
  // The smallest value has no positive counterpart in 32 bits, so code that negates first and then
  // prints would overflow.
  EXPECT_EQ(IntToString(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(IntToString(0), "0");
  EXPECT_EQ(UInt64ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");

  const std::int64_t first = GetTickMilliseconds();
  EXPECT_LT(std::llabs(first - QDateTime::currentMSecsSinceEpoch()), 1000);  // since 1970, not a boot clock
  Sleep(200);
  const std::int64_t later = GetTickMilliseconds();
  // The lower bound allows for a coarse timer, the upper one for a busy machine.
  EXPECT_GE(later - first, 190);
  EXPECT_LT(later - first, 5000);
}

TEST(TextConvert, ColoursAndRectangles) {
  // RGB keeps red in the lowest byte, while ARGB has blue there, so the two change places:
  // 0x00332211 becomes 0xFF112233.
  EXPECT_EQ(ColorRefToArgb(RGB(0x11, 0x22, 0x33), 0xFF), 0xFF112233u);
  EXPECT_EQ(ColorRefToArgb(RGB(0x11, 0x22, 0x33), 0x80), 0x80112233u);
  // Without a second argument the alpha is 0xFF, fully opaque.
  EXPECT_EQ(ColorRefToArgb(RGB(0xAB, 0, 0)), 0xFFAB0000u);

  // Width and height are differences, 11 - 1 and 22 - 2.
  EXPECT_EQ(GdipRectFromLTRB(1, 2, 11, 22), (GdipRect{1, 2, 10, 20}));
  EXPECT_EQ(GdipRectFromLTRB(5, 5, 1, 1), (GdipRect{5, 5, -4, -4}));  // nothing normalised
  EXPECT_EQ(GdipRectFFromLTRB(1, 2, 11, 22), (GdipRectF{1.f, 2.f, 10.f, 20.f}));
  EXPECT_EQ(CRectFromXYWH(1, 2, 10, 20), CRect(1, 2, 11, 22));

  struct Case {
    GdipRectF in;
    CRect expected;
  };
  // Cutting goes toward zero: 1.7 and 3.9 give 1 + 3 = 4, though their sum is 5.6, and -1.7 gives
  // -1. Values beyond int stop at its limits and NaN counts as 0; a plain cast of either would be
  // undefined behaviour.
  const Case cases[] = {
      {{1.7f, 2.2f, 3.9f, 4.9f}, CRect(1, 2, 4, 6)},  // each value cut before the sum
      {{-1.7f, -2.2f, 3.9f, 4.9f}, CRect(-1, -2, 2, 2)},
      {{0.f, 0.f, 0.99f, 0.99f}, CRect(0, 0, 0, 0)},
      {{3e9f, -3e9f, 0.f, 0.f},
       CRect(std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
             std::numeric_limits<int>::min())},
      {{std::numeric_limits<float>::quiet_NaN(), 1.f, 2.f, 3.f}, CRect(0, 1, 2, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.X << "," << c.in.Y << "," << c.in.Width << "," << c.in.Height);
    EXPECT_EQ(CRectFromRectF(c.in), c.expected);
    EXPECT_EQ(CRectFromRectF(c.in.X, c.in.Y, c.in.Width, c.in.Height), c.expected);
  }
}

TEST(TextConvert, ClassTimeRangesJoinTheTwoTables) {
  // The maps are shared, so the lock is held from the first fill to the last read, and
  // BuildClassTimeRanges runs under it.
  std::lock_guard lock(ClassTimeTablesLock());
  ClassTableMap() = {{"MON", {"1", "2"}}, {"TUE", {"3", "1"}}};
  PeriodTimeMap().clear();
  WeekdayTimeRangeMap() = {{"MON", {"old"}}, {"SUN", {"kept"}}};

  BuildClassTimeRanges();  // no period times yet: nothing happens
  EXPECT_EQ(WeekdayTimeRangeMap().at("MON"), QStringList{"old"});

  PeriodTimeMap() = {{"1", "0900~0950"}, {"2", "1000~1050"}};
  // Replaces the lists of the days in the class table, in the order of their periods. TUE has 3
  // and 1; period 3 has no time and leaves an empty text, so positions still match the class
  // table. SUN is not in that table and keeps its list.
  BuildClassTimeRanges();
  EXPECT_EQ(WeekdayTimeRangeMap().at("MON"), (QStringList{"0900~0950", "1000~1050"}));
  EXPECT_EQ(WeekdayTimeRangeMap().at("TUE"), (QStringList{"", "0900~0950"}));
  EXPECT_EQ(WeekdayTimeRangeMap().at("SUN"), QStringList{"kept"});
  EXPECT_EQ(PeriodTimeMap().at("3"), "");  // the missing period was entered empty

  ClassTableMap().clear();
  WeekdayTimeRangeMap().clear();
  // The period times are still filled, so this run gets past the early exit, and an empty class
  // table adds no day.
  BuildClassTimeRanges();
  EXPECT_TRUE(WeekdayTimeRangeMap().empty());
}
