// The folders form layers, and a file includes only headers of its own layer and of
// the layers below it: platform < common < storage < net < ui/skin < ui/list < ui/web
// < the feature folders < app. Among the features the order the code holds is kept
// (login below mainview and org, those below users, users below chat, chat below
// notes); the other feature folders are one layer with all of them. The web window
// (webview/) is a library of its own that the client loads and never includes; it
// sees only the web layer's interface below it. The development server (tools/) is a
// program over the core that nothing includes. Upward calls go through the hooks
// app/startup_services installs. Tests and benchmarks drive the whole program and may
// include anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <vector>

#include "support/temp_dir.h"

namespace {

struct Folder {
  const char* name;
  int layer;
  // Among the features: a folder includes those of its step or below; -1 is unordered.
  int featureStep = -1;
  // Nothing outside the folder includes it.
  bool apart = false;
};

constexpr int kFeatureLayer = 7;

// Folders in the order of the layers, lowest first.
const std::vector<Folder>& Folders() {
  static const std::vector<Folder> folders = {
      {"platform", 0},
      {"common", 1},
      {"storage", 2},
      {"net", 3},
      {"ui/skin", 4},
      {"ui/list", 5},
      {"ui/web", 6},
      {"login", kFeatureLayer, 0},
      {"mainview", kFeatureLayer, 1},
      {"org", kFeatureLayer, 1},
      {"users", kFeatureLayer, 2},
      {"chat", kFeatureLayer, 3},
      {"notes", kFeatureLayer, 4},
      {"alerts", kFeatureLayer},
      {"files", kFeatureLayer},
      {"team", kFeatureLayer},
      {"conference", kFeatureLayer},
      {"reservation", kFeatureLayer},
      {"settings", kFeatureLayer},
      {"app", 8},
      // Beside the layers: the web window sees none of them but the web layer's
      // interface, and the development server is a program over the core.
      {"webview", -1, -1, true},
      {"tools", 3, -1, true},
      // The companion programs of the start chain: programs over the core, apart.
      {"companions", 3, -1, true},
  };
  return folders;
}

// Top-level folders outside the order, whose files may include anything.
bool MayIncludeAnything(const QString& topFolder) {
  return topFolder == "tests" || topFolder == "bench" || topFolder.startsWith("build") || topFolder.startsWith('.');
}

// The folder of a path relative to the tree ("ui/list/list_ctrl.h" -> ui/list); null
// when the order does not know it.
const Folder* FolderOf(const QString& path) {
  const QStringList parts = path.split('/');
  if (parts.size() < 2) return nullptr;
  const QString name = parts[0] == "ui" && parts.size() > 2 ? parts[0] + '/' + parts[1] : parts[0];
  for (const Folder& folder : Folders())
    if (name == QLatin1String(folder.name)) return &folder;
  return nullptr;
}

bool MayInclude(const Folder& from, const Folder& to) {
  if (&from == &to) return true;
  if (to.apart) return false;
  if (to.layer != from.layer) return to.layer < from.layer;
  if (from.layer != kFeatureLayer || from.featureStep < 0 || to.featureStep < 0) return true;
  return to.featureStep <= from.featureStep;
}

// The web window sees only the interface it implements.
bool IsWebLayerInterface(const QString& header) { return header == "common/web_layer.h"; }

bool IsSourceFile(const QString& name) {
  static const QRegularExpression kSource(QStringLiteral(R"(\.(h|hpp|c|cc|cpp)$)"));
  return kSource.match(name).hasMatch();
}

// The C library's headers whose paths begin with one of our folders' names.
bool IsSystemHeader(const QString& header) {
  static const QStringList kSystem = {"net/if.h", "net/if_arp.h", "net/ethernet.h", "net/route.h"};
  return kSystem.contains(header);
}

// The refused includes of one file, as "path:line -> header".
void ScanFile(const QString& path, const QString& relative, const Folder& from, QStringList* found) {
  static const QRegularExpression kInclude(QStringLiteral(R"(^\s*#\s*include\s*([<"])(?:\.\./)*([^>"]+)[>"])"));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  QTextStream in(&file);
  for (int line = 1; !in.atEnd(); ++line) {
    const QRegularExpressionMatch match = kInclude.match(in.readLine());
    if (!match.hasMatch()) continue;
    const QString header = match.captured(2);
    if (match.captured(1) == "<" && IsSystemHeader(header)) continue;
    const Folder* to = FolderOf(header);
    if (to == nullptr || MayInclude(from, *to)) continue;
    if (QLatin1String(from.name) == QLatin1String("webview") && IsWebLayerInterface(header)) continue;
    found->append(relative + ":" + QString::number(line) + " -> " + header);
  }
}

// Every include of a higher folder in the tree, and every source file in a folder the
// order does not know ("path: no layer"); counts the files it read in `scanned`.
QStringList IncludesOfHigherFolders(const QString& root, int* scanned) {
  QStringList found;
  const QDir rootDir(root);
  for (const QString& top : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    if (MayIncludeAnything(top)) continue;
    QDirIterator it(rootDir.filePath(top), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (!IsSourceFile(path)) continue;
      const QString relative = rootDir.relativeFilePath(path);
      ++*scanned;
      const Folder* from = FolderOf(relative);
      if (from == nullptr) {
        found.append(relative + ": no layer");
        continue;
      }
      ScanFile(path, relative, *from, &found);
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

TEST(IncludeDirectionTest, NoFileIncludesAHeaderOfAHigherFolder) {
  int scanned = 0;
  const QStringList found = IncludesOfHigherFolders(QStringLiteral(QV_SOURCE_ROOT), &scanned);
  EXPECT_GT(scanned, 500) << "the source tree was not where the test looked";
  EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

// One file each, including one header; whether the scan refuses it.
struct IncludeCase {
  const char* file;
  const char* header;
  bool refused;
};

TEST(IncludeDirectionTest, EveryHigherFolderIsRefusedAndEveryLowerOneAllowed) {
  const IncludeCase cases[] = {
      {"platform/a.cpp", "common/b.h", true},
      {"common/a.cpp", "storage/b.h", true},
      {"storage/a.cpp", "net/b.h", true},
      {"net/a.cpp", "ui/skin/b.h", true},
      {"ui/skin/a.h", "ui/list/b.h", true},
      {"ui/list/a.cpp", "ui/web/b.h", true},
      {"ui/web/a.cpp", "alerts/b.h", true},
      {"login/a.cpp", "org/b.h", true},
      {"org/a.cpp", "users/pickers/b.h", true},
      {"users/a.cpp", "chat/window/b.h", true},
      {"chat/rooms/a.cpp", "notes/box/b.h", true},
      {"notes/box/a.cpp", "app/b.h", true},
      {"settings/a.cpp", "app/b.h", true},
      {"net/a.cpp", "webview/b.h", true},
      {"webview/a.cpp", "common/b.h", true},
      {"common/a.cpp", "tools/devserver/b.h", true},
      {"tools/devserver/a.cpp", "ui/skin/b.h", true},
      {"ui/a.cpp", "common/b.h", true},  // no layer of its own
      {"app/a.cpp", "notes/write/b.h", false},
      {"notes/write/a.cpp", "chat/window/b.h", false},
      {"users/a.cpp", "mainview/b.h", false},
      {"mainview/a.cpp", "org/b.h", false},
      {"org/a.cpp", "mainview/b.h", false},
      {"alerts/a.cpp", "notes/b.h", false},
      {"notes/a.cpp", "alerts/b.h", false},
      {"chat/a.cpp", "ui/web/b.h", false},
      {"ui/list/a.cpp", "ui/skin/b.h", false},
      {"chat/rooms/a.cpp", "chat/window/b.h", false},
      {"storage/a.cpp", "common/b.h", false},
      {"webview/a.cpp", "common/web_layer.h", false},
      {"tools/devserver/a.cpp", "net/b.h", false},
      {"common/a.cpp", "support/temp_dir.h", false},  // not a folder of the tree
      {"tests/app/a.cpp", "app/b.h", false},
      {"bench/a.cpp", "app/b.h", false},
      {"build/rel/moc_a.cpp", "app/b.h", false},
  };
  for (const IncludeCase& c : cases) {
    qvtest::TempDir tree;
    WriteFile(tree.File(c.file), QByteArray("#include \"") + c.header + "\"\n");
    int scanned = 0;
    const QStringList found = IncludesOfHigherFolders(tree.Path(), &scanned);
    EXPECT_EQ(!found.isEmpty(), c.refused) << c.file << " includes " << c.header << ": "
                                           << found.join(' ').toStdString();
  }
}

TEST(IncludeDirectionTest, TheScanFindsEveryFormOfTheInclude) {
  qvtest::TempDir tree;
  WriteFile(tree.File("login/view.cpp"), "// the view\n#include \"app/main_window.h\"\n");
  WriteFile(tree.File("mainview/deep/view.h"), "#pragma once\n  #  include <app/idle.h>\n");
  WriteFile(tree.File("common/relative.cpp"), "#include \"../storage/db_emulator.h\"\n");
  WriteFile(tree.File("common/mentions.cpp"), "// #include \"app/main_window.h\" was here\n#include \"common/apps.h\"\n");
  WriteFile(tree.File("common/notes.txt"), "#include \"app/main_window.h\"\n");
  // The C library's <net/if.h> is not our net/ folder's.
  WriteFile(tree.File("platform/adapters.cpp"), "#include <net/if.h>\n");

  int scanned = 0;
  EXPECT_EQ(IncludesOfHigherFolders(tree.Path(), &scanned),
            QStringList({"common/relative.cpp:1 -> storage/db_emulator.h", "login/view.cpp:2 -> app/main_window.h",
                         "mainview/deep/view.h:2 -> app/idle.h"}));
  EXPECT_EQ(scanned, 5);
}

}  // namespace
