// The purge of received files over a real store: a bookmarked note's attachments stay,
// a link to a folder outside is never followed, and a bad interval keeps everything.
#include "storage/download_purge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"

namespace {

class DownloadPurgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = box_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    for (const char* id : {"n1", "n2"}) {
      ASSERT_TRUE(db_->Execute("INSERT INTO tblMessage (sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, "
                               "sSubject, sImage, cRead, sContent, sAttach, sReceivers, sOwnerId, sBookMark) "
                               "VALUES (?, 'lee', 'Lee', 'D1', '20261219090000', 'N', 's', '', 'N', 'c', '', 'kim', "
                               "'kim', ?)",
                               {id, QString(id) == "n1" ? "Y" : "N"}));
    }
  }
  void TearDown() override {
    SetConfigTableAccess({});
    store_.reset();
  }
  static void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  qvtest::StorageSandbox box_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
};

TEST_F(DownloadPurgeTest, ABookmarkedNotesFolderStaysAndALinkOutsideIsLeftAlone) {
  const QString notes = box_.Path("notes");
  const QString outside = box_.Path("outside");
  Touch(outside + "/mine.doc");
  Touch(notes + "/n1/kept.pdf");
  Touch(notes + "/n2/gone.pdf");
  Touch(notes + "/other/gone.txt");
  ASSERT_TRUE(QFile::link(outside, notes + "/n2/link"));

  EXPECT_EQ(DeleteOldNoteFiles(*store_, notes, 0), 0);  // the bookmarked folder keeps it
  EXPECT_TRUE(QFile::exists(notes + "/n1/kept.pdf"));
  EXPECT_FALSE(QFileInfo::exists(notes + "/n2"));
  EXPECT_FALSE(QFileInfo::exists(notes + "/other"));
  EXPECT_TRUE(QFile::exists(outside + "/mine.doc"));
}

TEST_F(DownloadPurgeTest, AnIntervalThatIsNotAWholeNumberKeepsEveryFile) {
  const QString talk = GetTalkDownloadFolder();
  Touch(talk + "/room/photo.png");
  for (const char* interval : {"0", "30d", "-1", ""}) {
    WriteSetting("BASE", "FILE_AUTO_DELETE_INTERVAL", interval);
    PurgeOldDownloadedFiles(*store_);
    EXPECT_TRUE(QFile::exists(talk + "/room/photo.png")) << interval;
  }
  WriteSetting("BASE", "FILE_AUTO_DELETE_INTERVAL", "7");
  PurgeOldDownloadedFiles(*store_);
  EXPECT_TRUE(QFile::exists(talk + "/room/photo.png"));  // a week has not passed
}

}  // namespace
