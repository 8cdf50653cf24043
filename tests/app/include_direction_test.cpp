// app/ is the top of the program: it creates the windows and wires the services, and
// no file outside it includes one of its headers. The feature folders reach the main
// window through its messages (common/main_window_messages.h) or through a service
// installed at start-up. Tests and benchmarks drive the whole program and may include
// app/ to test its wiring.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include "support/temp_dir.h"

namespace {

// Top-level folders whose files may include app/ headers, and the build folders.
bool MayIncludeApp(const QString& topFolder) {
  return topFolder == "app" || topFolder == "tests" || topFolder == "bench" || topFolder.startsWith("build") ||
         topFolder.startsWith('.');
}

bool IsSourceFile(const QString& name) {
  static const QRegularExpression kSource(QStringLiteral(R"(\.(h|hpp|c|cc|cpp)$)"));
  return kSource.match(name).hasMatch();
}

// "path:line" of every include of an app/ header (also through "../app/") in the source
// files outside the folders that may; counts the files it read in `scanned`.
QStringList AppIncludesOutsideApp(const QString& root, int* scanned) {
  static const QRegularExpression kAppInclude(QStringLiteral(R"(^\s*#\s*include\s*[<"](\.\./)*app/)"));
  QStringList found;
  const QDir rootDir(root);
  for (const QString& top : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    if (MayIncludeApp(top)) continue;
    QDirIterator it(rootDir.filePath(top), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (!IsSourceFile(path)) continue;
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      ++*scanned;
      QTextStream in(&file);
      for (int line = 1; !in.atEnd(); ++line) {
        if (kAppInclude.match(in.readLine()).hasMatch()) {
          found.append(rootDir.relativeFilePath(path) + ":" + QString::number(line));
        }
      }
    }
  }
  found.sort();
  return found;
}

void WriteFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

TEST(IncludeDirectionTest, NoFileOutsideAppIncludesAnAppHeader) {
  int scanned = 0;
  const QStringList found = AppIncludesOutsideApp(QStringLiteral(QV_SOURCE_ROOT), &scanned);
  EXPECT_GT(scanned, 500) << "the source tree was not where the test looked";
  EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

TEST(IncludeDirectionTest, TheScanFindsEveryFormOfTheIncludeAndOnlyWhereItIsNotAllowed) {
  qvtest::TempDir tree;
  const QByteArray include = "#include \"app/main_window.h\"\n";
  WriteFile(tree.File("login/view.cpp"), "// the view\n" + include);
  WriteFile(tree.File("mainview/deep/view.h"), "#pragma once\n  #  include <app/idle.h>\n");
  WriteFile(tree.File("common/relative.cpp"), "#include \"../app/quorvexdesk_app.h\"\n");
  WriteFile(tree.File("common/mentions.cpp"), "// #include \"app/main_window.h\" was here\n#include \"common/apps.h\"\n");
  WriteFile(tree.File("common/notes.txt"), include);
  WriteFile(tree.File("app/main.cpp"), include);
  WriteFile(tree.File("tests/app/fixture.h"), include);
  WriteFile(tree.File("bench/signin_bench.cpp"), include);
  WriteFile(tree.File("build/rel/moc_main.cpp"), include);

  int scanned = 0;
  EXPECT_EQ(AppIncludesOutsideApp(tree.Path(), &scanned),
            QStringList({"common/relative.cpp:1", "login/view.cpp:2", "mainview/deep/view.h:2"}));
  EXPECT_EQ(scanned, 4);
}

}  // namespace
