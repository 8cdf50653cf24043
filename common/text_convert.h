#pragma once
// Moving text between encodings, cutting it into pieces, formatting numbers,
// handing texts to other windows, URL components, and the rectangles and colours
// of drawing. Wide texts are CString (UTF-16); byte texts are QByteArray, and a few
// helpers take or give std::string where their callers hold one.
#include <QByteArray>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/gdip_rect.h"
#include "platform/geometry.h"
#include "platform/win_types.h"

// A heap text is the payload of a window message posted between threads: a
// zero-terminated UTF-16 copy made with new[]; the receiver frees it with delete[].
// The copy holds every stored character, embedded zeros included.
char16_t* NewHeapStringCopy(const CString& text);
// The receiver's side: the text of a heap text (empty for none), which is freed.
CString TakeHeapStringCopy(quintptr heapText);

// UTF-8 and ANSI (the configured code page) conversions; each stops at the first
// zero character, and a character the target cannot hold becomes '?'.
QByteArray CStringToUtf8(const CString& text);
CString Utf8ToCString(const QByteArray& utf8);
CString Utf8ToCString(const std::string& utf8);
CString MultiByteToCString(const QByteArray& bytes, bool ansi);
QByteArray CStringToMultiByte(const CString& text, bool ansi);

CString IntToString(std::int32_t value);     // "%d"
CString UInt64ToString(std::uint64_t value);  // "%llu"

// Milliseconds since 1970-01-01 00:00 UTC by the wall clock.
std::int64_t GetTickMilliseconds();

// Splits at every separator; empty pieces are kept, and an empty last piece only
// when the text is longer than the separator and ends with it (so "|" alone gives
// one empty piece and "" none). A limit of 1 gives the whole text as one piece; a
// limit n > 1 cuts at most n - 1 times from the left and keeps the rest, even an
// empty one, as the last piece. Returns the number of pieces.
int SplitString(const CString& text, CStringArray& pieces, const CString& separator, int limit = -1);

// Splits at every separator character; empty pieces are kept, and the last piece
// when it is not empty or the text ends with the separator (so "|" alone gives two
// empty pieces). Returns the number of pieces.
int SplitByChar(const CString& text, CStringArray& pieces, QChar separator);

// Splits at the separator (an empty one counts as ","); empty pieces before a
// separator are kept only with keepEmpty; an empty rest after the last separator is
// never kept. Returns the number of pieces.
int TokenizeString(const CString& text, const CString& separator, CStringArray& pieces, bool keepEmpty = false);

// Digits and unaccented Latin letters stay, a space becomes '+', every other byte
// becomes '%' and two lower-case hexadecimal digits.
CString UrlEncodeMultiByte(const QByteArray& bytes);
// '+' becomes a space and '%' with the two characters after it becomes that byte.
// A '%' with fewer than two characters after it returns the input unchanged.
std::string UrlDecode(const std::string& text);
QByteArray UrlDecodeMultiByte(const QByteArray& text);

// A Windows colour (red in the low byte) as 0xAARRGGBB.
std::uint32_t ColorRefToArgb(COLORREF color, BYTE alpha = 0xFF);
GdipRect GdipRectFromLTRB(int left, int top, int right, int bottom);
GdipRectF GdipRectFFromLTRB(int left, int top, int right, int bottom);
CRect CRectFromXYWH(int x, int y, int width, int height);
// Each float is cut towards zero before the edges are added up.
CRect CRectFromRectF(float x, float y, float width, float height);
CRect CRectFromRectF(const GdipRectF& rect);

// The school timetable the server sends: weekday key -> period ids, period id ->
// time range ("0900~0950"), and the joined weekday key -> time ranges. The protocol
// handlers fill the first two and the class-time check reads the third; all of
// them hold ClassTimeTablesLock() (recursive, so a handler may call
// BuildClassTimeRanges while it holds it).
std::map<CString, CStringArray>& ClassTableMap();
std::map<CString, CString>& PeriodTimeMap();
std::map<CString, CStringArray>& WeekdayTimeRangeMap();
std::recursive_mutex& ClassTimeTablesLock();

// Rebuilds the weekday time ranges of every weekday of the class table; a period id
// without a time gets an empty time (and an empty entry in the period time table).
// Does nothing while either input table is empty.
void BuildClassTimeRanges();
