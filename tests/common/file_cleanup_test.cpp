// The clean-ups and folder walks: plain files only, parallel depth-first lists,
// empty-folder chains, and age-based removal that never follows a link outside.
#include "common/file_cleanup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/settings_sandbox.h"
#include "common/user_folders.h"

namespace {

class FileCleanupTest : public ::testing::Test {
 protected:
  void Touch(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  qvtest::SettingsSandbox box_;
};

TEST_F(FileCleanupTest, PhotoTempLosesItsPlainFilesButKeepsSubFolders) {
  const QString folder = QFileInfo(GetPhotoTempFilePath("a.png")).path();
  Touch(folder + "/a.png");
  Touch(folder + "/b.jpg");
  Touch(folder + "/keep/c.png");
  DeletePhotoTempFiles();
  EXPECT_FALSE(QFile::exists(folder + "/a.png"));
  EXPECT_FALSE(QFile::exists(folder + "/b.jpg"));
  EXPECT_TRUE(QFile::exists(folder + "/keep/c.png"));
}

TEST_F(FileCleanupTest, TheRecursiveListingKeepsThreeParallelLists) {
  const QString folder = box_.Path("drop");
  Touch(folder + "/one.txt", "12345");
  Touch(folder + "/sub/two.txt", "12");
  CStringArray paths, names, sizes;
  ListFolderFilesRecursive(folder, paths, names, sizes);
  ASSERT_EQ(paths.size(), 2);
  ASSERT_EQ(names.size(), 2);
  ASSERT_EQ(sizes.size(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(QFileInfo(paths[i]).fileName(), names[i]);
    EXPECT_EQ(QString::number(QFileInfo(paths[i]).size()), sizes[i]);
  }
  ListFolderFilesRecursive(box_.Path("none"), paths, names, sizes);
  EXPECT_EQ(paths.size(), 2);
}

TEST_F(FileCleanupTest, OneFileKeepsItsChainOfEmptyFolders) {
  const QString root = box_.Path("tree");
  QDir().mkpath(root + "/a/b/c");
  QDir().mkpath(root + "/x/y");
  Touch(root + "/a/b/c/kept.txt");
  EXPECT_EQ(RemoveEmptyFolderTree(root), 0);
  EXPECT_TRUE(QFile::exists(root + "/a/b/c/kept.txt"));
  EXPECT_FALSE(QFileInfo::exists(root + "/x"));
  QFile::remove(root + "/a/b/c/kept.txt");
  EXPECT_EQ(RemoveEmptyFolderTree(root), 1);
  EXPECT_FALSE(QFileInfo::exists(root));
  EXPECT_EQ(RemoveEmptyFolderTree(""), 0);
}

TEST_F(FileCleanupTest, OldFilesGoWithTheirEmptyFoldersButALinkIsNeverFollowed) {
  const QString outside = box_.Path("outside");
  Touch(outside + "/precious.txt");
  const QString folder = box_.Path("downloads");
  Touch(folder + "/old.txt");
  Touch(folder + "/room/old2.txt");
  Touch(folder + "/spared/kept.txt");
  ASSERT_TRUE(QFile::link(outside, folder + "/link"));

  // A day's age keeps what was just written.
  EXPECT_EQ(DeleteOldFiles(folder, 1), 0);
  EXPECT_TRUE(QFile::exists(folder + "/old.txt"));

  // Age 0: everything written by now is old enough.
  EXPECT_EQ(DeleteOldFiles(folder, 0, [](const CString& name) { return name == "spared"; }), 0);
  EXPECT_FALSE(QFile::exists(folder + "/old.txt"));
  EXPECT_FALSE(QFileInfo::exists(folder + "/room"));
  EXPECT_TRUE(QFile::exists(folder + "/spared/kept.txt"));
  EXPECT_FALSE(QFileInfo(folder + "/link").isSymLink());  // the link itself is a plain entry and goes
  EXPECT_TRUE(QFile::exists(outside + "/precious.txt"));
}

}  // namespace
