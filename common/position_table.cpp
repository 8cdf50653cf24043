#include "common/position_table.h"

#include <map>
#include <mutex>

namespace {

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

std::map<CString, std::vector<POSITION_INFO>>& Table() {
  static std::map<CString, std::vector<POSITION_INFO>> table;
  return table;
}

}  // namespace

void SetPartPositions(const CString& partCode, const std::vector<POSITION_INFO>& positions) {
  std::lock_guard<std::mutex> hold(TableLock());
  Table()[partCode] = positions;
}

std::vector<POSITION_INFO> GetPartPositions(const CString& partCode) {
  std::lock_guard<std::mutex> hold(TableLock());
  auto found = Table().find(partCode);
  return found == Table().end() ? std::vector<POSITION_INFO>() : found->second;
}

void ClearPositionTable() {
  std::lock_guard<std::mutex> hold(TableLock());
  Table().clear();
}
