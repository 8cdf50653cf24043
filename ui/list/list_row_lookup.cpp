// CUListCtrl: the row lookups of the trees, over the cells of the tree rows (id in
// cell 0, parent in cell 1, kind in cell 4, depth in cell 6).
#include "ui/list/list_ctrl.h"

namespace {

constexpr int kIdCell = 0;
constexpr int kParentCell = 1;
constexpr int kKindCell = 4;
constexpr int kDepthCell = 6;

}  // namespace

int CUListCtrl::FindRow(const CString& id, const CString& parentId, BOOL groupRowsOnly) const {
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kIdCell) != id) continue;
    if (groupRowsOnly && GetItemText(row, kKindCell).compare(QLatin1String("6")) >= 0) return row;
    if (GetItemText(row, kParentCell) == parentId) return row;
  }
  return -1;
}

int CUListCtrl::GetRowDepth(const CString& id) const {
  if (id == QLatin1String("0")) return -1;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kIdCell) == id) return GetItemText(row, kDepthCell).toInt();
  }
  return -2;
}
