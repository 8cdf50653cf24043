#pragma once
// A test's files written and read whole.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace qvtest {

inline void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// "<missing>" for a file that is not there.
inline QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace qvtest
