// The Skins folder's watch hears every change that could make a kept look at a file
// untrue, and nothing while the files are only read.
#include "ui/skin/skin_folder_watch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using qvtest::ReadFileBytes;
using qvtest::WriteFileBytes;

TEST(SkinFolderWatch, EveryChangeUnderTheFolderIsHeard) {
  struct Case {
    const char* what;
    std::function<void(const QString& skins, const QString& outside)> change;
  };
  const std::vector<Case> cases = {
      {"rewritten in place", [](const QString& skins, const QString&) { WriteFileBytes(skins + "sub/badge.png", "new"); }},
      {"rewritten through a second name",
       [](const QString&, const QString& outside) { WriteFileBytes(outside + "second-name.png", "new"); }},
      {"its mode changed",
       [](const QString& skins, const QString&) {
         ASSERT_EQ(::chmod(QFile::encodeName(skins + "sub/badge.png").constData(), 0600), 0);
       }},
      {"a file put beside it", [](const QString& skins, const QString&) { WriteFileBytes(skins + "sub/new.png", "x"); }},
      {"removed", [](const QString& skins, const QString&) { ASSERT_TRUE(QFile::remove(skins + "sub/badge.png")); }},
      {"its folder renamed",
       [](const QString& skins, const QString&) { ASSERT_TRUE(QDir(skins).rename("sub", "sub.old")); }},
      {"the Skins folder removed",
       [](const QString& skins, const QString&) { ASSERT_TRUE(QDir(skins).removeRecursively()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir dir;
    const QString skins = dir.File("Skins/");
    const QString outside = dir.Path() + "/";
    ASSERT_TRUE(QDir().mkpath(skins + "sub"));
    WriteFileBytes(skins + "sub/badge.png", "old");
    ASSERT_EQ(::link(QFile::encodeName(skins + "sub/badge.png").constData(),
                     QFile::encodeName(outside + "second-name.png").constData()),
              0);
    qv::SkinFolderWatch watch;
    EXPECT_FALSE(watch.StillQuiet());  // nothing watched yet
    ASSERT_TRUE(watch.Watch(skins, skins + "sub/badge.png"));
    EXPECT_EQ(ReadFileBytes(skins + "sub/badge.png"), "old");
    EXPECT_TRUE(watch.StillQuiet());  // reading is no change
    c.change(skins, outside);
    EXPECT_FALSE(watch.StillQuiet());
    EXPECT_FALSE(watch.StillQuiet());  // everything was forgotten with the change
  }
}

TEST(SkinFolderWatch, APathOutsideTheFolderOrInAMissingFolderIsNotWatched) {
  qvtest::TempDir dir;
  const QString skins = dir.File("Skins/");
  ASSERT_TRUE(QDir().mkpath(skins));
  qv::SkinFolderWatch watch;
  EXPECT_FALSE(watch.Watch(skins, dir.File("elsewhere.png")));
  EXPECT_FALSE(watch.Watch(skins, skins + "Custom/badge.png"));
  EXPECT_TRUE(watch.Watch(skins, skins + "missing.png"));  // its folder hears it come
  EXPECT_TRUE(watch.StillQuiet());
}

}  // namespace
