#pragma once
// The row format of the first-generation search results: the SEARCH style's visible
// fields (name, position, department, id, phone, mobile, e-mail, nickname, duty,
// rank) grouped into text lines, each field shown through its format, whose
// placeholder ("[NAME]", "[PART]", ...) stands for the field's text. The Client.ini
// switches SEARCH_ADD_COMPANY, USE_SEARCH_RESULT_SHOW_PHONE and [TREE] USE_DISP_WORK
// rearrange the style's fields before they are grouped.
#include <vector>

#include "ui/skin/draw_styles.h"

// One field of the layout. `type` is the result column it shows (0-8, 15 the rank).
struct SEARCH_LAYOUT_ITEM {
  int type = -1;
  int visible = 0;
  CString source = "-1";  // index of the field in the user's "#"-separated record text
  int line = 0;
  int order = -1;
  CString format;  // empty: the field's text unchanged
  STYLE_FONT font;
};

struct SEARCH_LAYOUT {
  std::vector<SEARCH_LAYOUT_ITEM> items;  // every field of the style, its options applied
  std::vector<std::vector<SEARCH_LAYOUT_ITEM>> lines;  // the visible ones, by line and order
  bool singleLine = false;
};

// The style's fields with the switches applied, and the visible ones in lines.
SEARCH_LAYOUT BuildSearchLayout(const drawStyleSearch& style);

// "[NAME]", "[POSITION]", ... for the type; empty for a type without one.
CString SearchPlaceholder(int type);

// What a row shows for a field: its format with the placeholder replaced by the text.
CString SearchDisplayText(const SEARCH_LAYOUT_ITEM& item, const CString& text);

// The company a department is shown with under SEARCH_ADD_COMPANY: by the id's
// "@b", "@y" or "@d" mark, from SEARCH_ADD_COMPANY_VALUE's first three pieces; empty
// when it names fewer than three.
CString SearchCompanyOf(const CString& userId, const CString& companies);
