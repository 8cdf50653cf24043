// The save-all run over a note's file links: which links are fetched, under which
// key, and where each lands.
#include <gtest/gtest.h>

#include <QDir>

#include "notes/write/note_view_steps.h"

namespace {

// ListSaveAllTargets fills two parallel lists, the paths to write and the keys to fetch. A refused
// link must drop out of both: if only its path went, three.txt would be paired with k2 instead of
// k3.
TEST(NoteSaveAllTargetsTest, ALeftOutLinkTakesItsKeyWithIt) {
  struct Case {
    const char* what;
    CStringArray paths, keys, names;
    CStringArray targets, sources;
  };
  const CString dir = QStringLiteral("/tmp/chosen");
  // Builds the expected path with QDir, the way a name is joined to the chosen folder.
  auto at = [&](const char* name) { return QDir(dir).filePath(QString::fromUtf8(name)); };
  const Case cases[] = {
      {"a name with a colon between two good ones",
       {"C:\\a\\one.txt", "C:\\a\\bad", "C:\\a\\three.txt"},
       {"k1", "k2", "k3"},
       {"", "x:y.txt", ""},
       {at("one.txt"), at("three.txt")},
       {"k1", "k3"}},
      {"a control character in the path's name",
       {"C:\\a\\one.txt", QStringLiteral("C:\\a\\tw\x01o.txt"), "C:\\a\\three.txt"},
       {"k1", "k2", "k3"},
       {},
       {at("one.txt"), at("three.txt")},
       {"k1", "k3"}},
      {"a key that is not plain",
       {"C:\\a\\one.txt", "C:\\a\\two.txt", "C:\\a\\three.txt"},
       {"k1", "../k2", "k3"},
       {},
       {at("one.txt"), at("three.txt")},
       {"k1", "k3"}},
      {"the name after a bar in the path",
       {"C:\\a\\tmp|real.txt"},
       {"k1"},
       {},
       {at("real.txt")},
       {"k1"}},
  };
  // An empty or absent name falls back to the one in the path, so "C:\a\one.txt" lands as one.txt;
  // after a bar, as in "tmp|real.txt", only real.txt counts.
  for (const Case& c : cases) {
    CStringArray targets, sources;
    ListSaveAllTargets(c.paths, c.keys, c.names, dir, targets, sources);
    EXPECT_EQ(targets, c.targets) << c.what;
    EXPECT_EQ(sources, c.sources) << c.what;
  }
}

}  // namespace
