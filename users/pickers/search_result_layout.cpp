// The first-generation search results' row format, built from the SEARCH style.
#include "users/pickers/search_result_layout.h"

#include <algorithm>

#include "common/settings_reader.h"

namespace {

constexpr COLORREF kSecondLineGrey = RGB(102, 102, 102);

bool Switch(const char* section, const char* key) {
  return ReadSetting(section, key, "Client.ini", "N") == QLatin1String("Y");
}

SEARCH_LAYOUT_ITEM* ItemOfType(std::vector<SEARCH_LAYOUT_ITEM>& items, int type) {
  for (SEARCH_LAYOUT_ITEM& item : items)
    if (item.type == type) return &item;
  return nullptr;
}

// Items 0-8 take the font record of their own type, the rank the rank record.
STYLE_FONT FontOfType(const drawStyleSearch& style, int type) {
  if (type >= 0 && type <= 8) return style.fonts[static_cast<size_t>(type)];
  return style.fonts[10];
}

void ApplyStyleOptions(SEARCH_LAYOUT& layout) {
  std::vector<SEARCH_LAYOUT_ITEM>& items = layout.items;
  if (Switch("CLIENT", "SEARCH_ADD_COMPANY") &&
      !ReadSetting("CLIENT", "SEARCH_ADD_COMPANY_VALUE", "Client.ini", CString()).isEmpty()) {
    if (SEARCH_LAYOUT_ITEM* part = ItemOfType(items, 2)) part->format = "[ADD] [PART]";
    layout.singleLine = true;
  }
  const STYLE_FONT secondLine = StyleFont(14, false, kSecondLineGrey);
  const auto showPhone = [&] {
    if (SEARCH_LAYOUT_ITEM* phone = ItemOfType(items, 4)) {
      phone->visible = 1;
      phone->line = 1;
      phone->font = secondLine;
      return phone;
    }
    return static_cast<SEARCH_LAYOUT_ITEM*>(nullptr);
  };
  if (Switch("CLIENT", "USE_SEARCH_RESULT_SHOW_PHONE")) {
    if (SEARCH_LAYOUT_ITEM* phone = showPhone()) phone->format = "/ [PHONE]";
    layout.singleLine = true;
  }
  if (Switch("TREE", "USE_DISP_WORK")) {
    if (SEARCH_LAYOUT_ITEM* part = ItemOfType(items, 2)) {
      part->line = 0;
      part->order = 0;
      part->font = StyleFont(16, true, RGB(0, 0, 0), part->font.face);
    }
    if (SEARCH_LAYOUT_ITEM* name = ItemOfType(items, 0)) name->order = 1;
    showPhone();
    if (SEARCH_LAYOUT_ITEM* duty = ItemOfType(items, 8)) {
      duty->visible = 1;
      duty->line = 1;
      duty->source = "10";
      duty->format = "/ [WORK]";
      duty->font = secondLine;
    }
    layout.singleLine = true;
  }
}

}  // namespace

CString SearchPlaceholder(int type) {
  switch (type) {
    case 0: return "[NAME]";
    case 1: return "[POSITION]";
    case 2: return "[PART]";
    case 3: return "[ID]";
    case 4: return "[PHONE]";
    case 5: return "[MOBILE]";
    case 6: return "[EMAIL]";
    case 7: return "[NICKNAME]";
    case 8: return "[WORK]";
    case 15: return "[RANK]";
    default: return CString();
  }
}

SEARCH_LAYOUT BuildSearchLayout(const drawStyleSearch& style) {
  SEARCH_LAYOUT layout;
  for (const SEARCH_COLUMN& column : style.columns) {
    SEARCH_LAYOUT_ITEM item;
    item.type = column.index;
    item.visible = column.enabled;
    item.source = column.code;
    item.line = column.flag;
    item.order = column.value;
    item.format = column.placeholder;
    item.font = FontOfType(style, column.index);
    layout.items.push_back(item);
  }
  ApplyStyleOptions(layout);
  // Unplaced items follow the largest order given, in the style's order.
  std::vector<SEARCH_LAYOUT_ITEM> visible;
  int largest = -1;
  for (const SEARCH_LAYOUT_ITEM& item : layout.items) {
    if (item.visible == 0) continue;
    visible.push_back(item);
    largest = std::max(largest, item.order);
  }
  for (SEARCH_LAYOUT_ITEM& item : visible)
    if (item.order == -1) item.order = ++largest;
  std::stable_sort(visible.begin(), visible.end(), [](const SEARCH_LAYOUT_ITEM& a, const SEARCH_LAYOUT_ITEM& b) {
    return a.line != b.line ? a.line < b.line : a.order < b.order;
  });
  for (const SEARCH_LAYOUT_ITEM& item : visible) {
    if (layout.lines.empty() || layout.lines.back().front().line != item.line) layout.lines.emplace_back();
    layout.lines.back().push_back(item);
  }
  return layout;
}

CString SearchDisplayText(const SEARCH_LAYOUT_ITEM& item, const CString& text) {
  if (item.format.isEmpty()) return text;
  CString shown = item.format;
  const CString placeholder = SearchPlaceholder(item.type);
  if (!placeholder.isEmpty()) shown.replace(placeholder, text);
  return shown;
}

CString SearchCompanyOf(const CString& userId, const CString& companies) {
  QStringList pieces = companies.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (pieces.size() < 3) return CString();
  if (userId.contains(QLatin1String("@b"))) return pieces[0];
  if (userId.contains(QLatin1String("@y"))) return pieces[1];
  if (userId.contains(QLatin1String("@d"))) return pieces[2];
  return CString();
}
