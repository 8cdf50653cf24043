// The Message page's deletion intervals and their stored day counts.
#include "settings/deletion_intervals.h"

namespace {

// One choice: the caption shown to the user and the day count stored for it, kept as text.
struct Interval {
  const char16_t* caption;
  const char* days;
};
// The order is the order of the list, and positions are derived from it. "삭제안함" must stay first
// and "3년" last, because choices are left out only by trimming the ends.
constexpr Interval kIntervals[] = {{u"삭제안함", "0"}, {u"1일", "1"},     {u"3일", "3"},     {u"1주일", "7"},
                                   {u"2주일", "14"},  {u"3주일", "21"},  {u"1개월", "30"},  {u"2개월", "60"},
                                   {u"3개월", "90"},  {u"6개월", "180"}, {u"1년", "365"},   {u"3년", "1095"}};
constexpr int kAllIntervals = static_cast<int>(sizeof(kIntervals) / sizeof(kIntervals[0]));

// Only the first generation offers "3년".
int OfferedEnd(int generation) { return generation == 2 ? kAllIntervals - 1 : kAllIntervals; }
int FirstOffered(bool mandatory) { return mandatory ? 1 : 0; }

}  // namespace

CStringArray IntervalChoices(int generation, bool mandatory) {
  CStringArray choices;
  for (int i = FirstOffered(mandatory); i < OfferedEnd(generation); ++i)
    choices << QString::fromUtf16(kIntervals[i].caption);
  return choices;
}

// With mandatory deletion, position 2 is entry 3, "7" days; position -1 counts as 0 and gives "1".
CString IntervalValueAt(int position, int generation, bool mandatory) {
  const int count = OfferedEnd(generation) - FirstOffered(mandatory);
  if (position < 0 || position >= count) position = 0;
  return QString::fromLatin1(kIntervals[position + FirstOffered(mandatory)].days);
}

int IntervalPositionOf(const CString& value, int generation, bool mandatory) {
  for (int i = FirstOffered(mandatory); i < OfferedEnd(generation); ++i)
    if (value == QLatin1String(kIntervals[i].days)) return i - FirstOffered(mandatory);
  // With mandatory deletion a stored "0" ends up here and selects "1일", the first choice offered.
  return 0;
}

CString IntervalCaptionOf(const CString& value) {
  // Entry 0 is skipped because it is the fallback below anyway.
  for (int i = 1; i < OfferedEnd(2); ++i)
    if (value == QLatin1String(kIntervals[i].days)) return QString::fromUtf16(kIntervals[i].caption);
  return QString::fromUtf16(kIntervals[0].caption);
}
