#pragma once
// A fresh folder per test, removed afterwards unless QV_KEEP_TEST_FILES is set.
#include <QString>
#include <QTemporaryDir>

namespace qvtest {

class TempDir {
 public:
  TempDir();
  QString Path() const { return dir_.path(); }
  QString File(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

}  // namespace qvtest
