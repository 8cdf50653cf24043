#pragma once
// Which rows the transcript's date rows must be rebuilt over: the rows inserted since
// the last rebuild, as one index range kept in step with later inserts, and the row
// count that follows from them. A removal, a clear or any other count than the
// expected one asks for a rebuild of every row.
struct TalkDateSpan {
  int first = 0;
  int last = -1;  // first > last: nothing to rebuild
  bool operator==(const TalkDateSpan&) const = default;
};

class TalkChangedDates {
 public:
  // count rows went in before index at.
  void NoteInserted(int at, int count);
  void NoteAllChanged() { all_ = true; }
  // The rows to rebuild in a list that now holds rowCount rows.
  TalkDateSpan ToRebuild(int rowCount) const;
  // The date rows were rebuilt; the list then held rowCount rows.
  void NoteRebuilt(int rowCount);

 private:
  int first_ = -1;
  int last_ = -1;
  int rowCount_ = 0;
  bool all_ = true;
};
