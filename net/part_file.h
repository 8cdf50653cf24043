#pragma once
// A download written beside its name, under "<name>.part", and given the name only once
// it is whole: an existing file is replaced by a complete one alone (in one rename), and
// a download that ends early (the server gone, the connection cut, the user cancelling)
// leaves nothing behind, never a cut file that looks complete under the real name.
#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/win_types.h"

class PartFile {
 public:
  explicit PartFile(const CString& target);
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  // An unplaced part is removed.
  ~PartFile();

  // Where the bytes of a download to target go until it is whole.
  static CString PartPath(const CString& target);

  bool Open();
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& piece) { return Write(piece.constData(), piece.size()); }
  qint64 Written() const { return written_; }
  // True when exactly size bytes came and the file took its name.
  bool Place(qint64 size);

 private:
  QString native_;
  QFile file_;
  qint64 written_ = 0;
  bool placed_ = false;
};
