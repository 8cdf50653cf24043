#pragma once
// The notes of one archive between their conversion and the store step. An archive of
// tens of thousands of notes is converted whole before anything of it is stored, so
// the notes wait here packed: each note's fields in UTF-8, one after another, in
// blocks that are compressed once full (the RTF of similar notes packs tightly). The
// notes come back one at a time, in the order they were added.
#include <QByteArray>
#include <functional>
#include <vector>

#include "platform/win_types.h"

// One note ready for the store.
struct PreparedNote {
  CString id;
  CString senderId;
  CString senderName;
  CString department;
  CString date;
  CString content;
  CString receivers;
  bool kept = false;
  bool sent = false;
};

class PreparedNoteSpool {
 public:
  void Append(const PreparedNote& note);
  qsizetype Size() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  // Each note in order; stops at the first false and answers false then.
  bool ForEach(const std::function<bool(const PreparedNote&)>& visit) const;

 private:
  void SealOpenBlock();
  static bool VisitBlock(const QByteArray& block, const std::function<bool(const PreparedNote&)>& visit);

  std::vector<QByteArray> sealed_;  // compressed
  QByteArray open_;
  qsizetype count_ = 0;
};
