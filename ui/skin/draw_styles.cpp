#include "ui/skin/draw_styles.h"

drawStyleSearch::drawStyleSearch() {
  struct Column {
    int index;
    int enabled;
    const char* code;
    int flag;
    const char* placeholder;
  };
  static constexpr Column kColumns[] = {
      {0, 1, "0", 0, "[NAME]"},   {1, 1, "1", 0, "[POSITION]"}, {2, 1, "2", 1, "[PART]"},
      {3, 0, "12", 0, "[ID]"},    {4, 0, "3", 0, "[PHONE]"},    {5, 0, "5", 0, "[MOBILE]"},
      {6, 0, "6", 0, "[EMAIL]"},  {7, 0, "-1", 0, "[NICKNAME]"}, {8, 0, "11", 0, "[WORK]"},
      {15, 0, "7", 0, "[RANK]"}};
  for (size_t i = 0; i < columns.size(); ++i) {
    const Column& c = kColumns[i];
    columns[i] = SEARCH_COLUMN{c.index, c.enabled, c.code, c.flag, -1, c.placeholder};
  }
  const COLORREF black = RGB(0, 0, 0);
  fonts = {StyleFont(16, true, black),  StyleFont(16, true, black),  StyleFont(14, false, RGB(102, 102, 102)),
           StyleFont(16, false, black), StyleFont(16, false, black), StyleFont(16, false, black),
           StyleFont(16, false, black), StyleFont(16, false, black), StyleFont(16, false, black),
           StyleFont(16, true, RGB(0, 117, 203)), StyleFont(16, true, black), StyleFont(16, false, black)};
}
