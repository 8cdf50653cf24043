#include "storage/fixed_insert.h"

#include <algorithm>
#include <numeric>

FixedInsert::FixedInsert(int table, std::vector<CString> names) : table_(table), names_(std::move(names)) {
  // The map binds in ascending name order; the same order is taken once here.
  boundOrder_.resize(names_.size());
  std::iota(boundOrder_.begin(), boundOrder_.end(), qsizetype{0});
  std::sort(boundOrder_.begin(), boundOrder_.end(), [this](qsizetype a, qsizetype b) { return names_[a] < names_[b]; });
  CStringArray blanks(static_cast<qsizetype>(names_.size()));
  sql_ = BuildStoreInsert(table_, AsColumnMap(blanks)).sql;
}

ColumnMap FixedInsert::AsColumnMap(const CStringArray& values) const {
  ColumnMap columns;
  for (size_t i = 0; i < names_.size(); ++i) columns.emplace(names_[i], values[static_cast<qsizetype>(i)]);
  return columns;
}

BuiltStatement FixedInsert::Build(const CStringArray& values) const {
  if (values.size() != static_cast<qsizetype>(names_.size())) return {};
  // The JSON mirror's request is rare enough to be built the general way.
  if (IsJsonMirrorMode()) return BuildStoreInsert(table_, AsColumnMap(values));
  BuiltStatement built;
  built.sql = sql_;
  built.values.reserve(values.size());
  for (const qsizetype at : boundOrder_) built.values.append(values[at]);
  return built;
}
