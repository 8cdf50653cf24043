#pragma once
// Selected rows for the right-click rule tests: rows of plain text cells, owned.
#include <initializer_list>
#include <memory>
#include <vector>

#include "org/rclick_menu_rules.h"
#include "ui/list/list_cell.h"

namespace rclicktest {

class Rows {
 public:
  Rows() = default;
  Rows(std::initializer_list<std::vector<const char*>> rows) {
    for (const auto& cells : rows) Add(cells);
  }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;
  Rows(Rows&&) = default;
  ~Rows() {
    for (ULRow* row : owned_) DeleteListRow(row);
  }
  Rows& Add(const std::vector<const char*>& cells) {
    auto* row = new ULRow;
    for (const char* text : cells) {
      auto* cell = new ULItem;
      cell->text = QString::fromUtf8(text);
      row->push_back(cell);
    }
    owned_.push_back(row);
    return *this;
  }
  RClickRows Selected() const { return RClickRows(owned_.begin(), owned_.end()); }

 private:
  std::vector<ULRow*> owned_;
};

// A row whose cell n holds the given text and every other cell is empty.
inline std::vector<const char*> RowWith(std::initializer_list<std::pair<int, const char*>> cells, int size = 17) {
  std::vector<const char*> row(static_cast<size_t>(size), "");
  for (const auto& [n, text] : cells) row[static_cast<size_t>(n)] = text;
  return row;
}

inline RClickMenu RuleNeeding(const char* conditions) {
  RClickMenu rule;
  rule.conditions = QString::fromUtf8(conditions);
  return rule;
}

}  // namespace rclicktest
