#pragma once
// The departments from the top of the chart down to one the user should see open
// (the own department after sign-in, or one a search named). The chart loads level by
// level, so each organisation load end opens the first entry whose row has arrived and
// forgets it and the entries above it; the rest wait for their own loads.
#include "platform/win_types.h"

class CUTreeView;

class CDepartmentPath {
 public:
  // The path text's ids separated by "/" (empty pieces dropped), replacing the old path.
  void Assign(const CString& pathText);
  bool IsEmpty() const { return entries_.isEmpty(); }
  CString Last() const { return entries_.isEmpty() ? CString() : entries_.last(); }
  const CStringArray& Entries() const { return entries_; }

  // At the first entry with a row in the chart: opens that department and drops it
  // with every entry before it. The opened id, or empty when no entry has a row yet.
  CString OpenFirstLoaded(CUTreeView& chart);

 private:
  CStringArray entries_;
};
