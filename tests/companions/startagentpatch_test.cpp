// StartAgentPatch's move of the deferred files over the program folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "companions/startagentpatch/startagentpatch_app.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using qvtest::ReadFileBytes;
using qvtest::WriteFileBytes;

// One tree holds the different cases: a.dll replaces a file, sub and sub/deeper do not exist in
// the program folder yet, empty has no file that would bring it along, and .hidden is missed by a
// listing that leaves out hidden entries.
TEST(StartAgentPatchTest, TheDeferredTreeMovesOverTheFolderAtEveryDepth) {
  qvtest::TempDir dir;
  const QString program = dir.File("program");
  const QString deferred = program + "/willUpdate";
  QDir().mkpath(deferred + "/sub/deeper");
  QDir().mkpath(deferred + "/empty");
  WriteFileBytes(program + "/a.dll", "old a");
  WriteFileBytes(deferred + "/a.dll", "new a");
  WriteFileBytes(deferred + "/sub/b.dll", "new b");
  WriteFileBytes(deferred + "/sub/deeper/c.dll", "new c");
  WriteFileBytes(deferred + "/.hidden", "hidden");

  MoveDeferredUpdateTree(deferred, program);
  EXPECT_EQ(ReadFileBytes(program + "/a.dll"), "new a");
  EXPECT_EQ(ReadFileBytes(program + "/sub/b.dll"), "new b");
  EXPECT_EQ(ReadFileBytes(program + "/sub/deeper/c.dll"), "new c");
  EXPECT_EQ(ReadFileBytes(program + "/.hidden"), "hidden");
  EXPECT_TRUE(QFileInfo(program + "/empty").isDir());
  // The deferred folder can go only when nothing is left in it, so this also catches an entry that
  // was skipped.
  EXPECT_FALSE(QFileInfo::exists(deferred));
}

// A move between two file systems cannot be a rename: such a file stays where it is,
// and the file it was to replace stays whole.
TEST(StartAgentPatchTest, AFileThatCannotMoveStaysWithItsFoldersAndTheOldFileStaysWhole) {
  QTemporaryDir elsewhere(QStringLiteral("/dev/shm/qv-patch-XXXXXX"));
  qvtest::TempDir dir;
  // On Linux /dev/shm is usually held in memory, apart from the temporary folder's disk. Where
  // both share one device a rename would succeed and the test would prove nothing, so it is
  // skipped.
  if (!elsewhere.isValid() || QStorageInfo(elsewhere.path()).device() == QStorageInfo(dir.Path()).device()) {
    GTEST_SKIP() << "no second file system at hand";
  }
  const QString program = dir.File("program");
  const QString deferred = elsewhere.path() + "/willUpdate";
  // The folder exists on both sides, so the file's own move is the step that fails, not the making
  // of its folder.
  QDir().mkpath(deferred + "/locked");
  QDir().mkpath(program + "/locked");
  WriteFileBytes(program + "/locked/x.dll", "old x");
  WriteFileBytes(deferred + "/locked/x.dll", "new x");

  MoveDeferredUpdateTree(deferred, program);
  EXPECT_EQ(ReadFileBytes(program + "/locked/x.dll"), "old x");
  EXPECT_EQ(ReadFileBytes(deferred + "/locked/x.dll"), "new x");
}

}  // namespace
