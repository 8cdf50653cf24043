#pragma once
// An insert whose columns never change (the note a server delivers): its statement
// text is made once and each row only binds its values. The text, the order of the
// bound values and the mirror's request are those of BuildStoreInsert over a
// ColumnMap of the same columns, so the server database sees the same change.
#include <vector>

#include "storage/store_statements.h"

class FixedInsert {
 public:
  // names: distinct columns of the table, in the order Build takes their values.
  FixedInsert(int table, std::vector<CString> names);

  // values[i] belongs to names[i]; a list of another length builds nothing.
  BuiltStatement Build(const CStringArray& values) const;

 private:
  ColumnMap AsColumnMap(const CStringArray& values) const;

  int table_;
  std::vector<CString> names_;
  std::vector<qsizetype> boundOrder_;  // index into names_ of each bound value
  CString sql_;
};
