#pragma once
// Writes a small fixture file of the test's own (a server's data, a settings file).
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace qvtest {

inline void WriteText(const QString& path, const char* text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(text);
}

}  // namespace qvtest
