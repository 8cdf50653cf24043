// Moving the database aside: all three files or none, never over a file already there,
// and the reset's dated backup name.
#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include "common/database_files_aside.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using qvtest::ReadFileBytes;
using qvtest::WriteFileBytes;

// Each case gives the three files different contents, may occupy one target name, and then expects
// all three at the target or all three still at the source.
TEST(DatabaseFilesAsideTest, TheFileMovesWithItsJournalsAndNeverOverAnotherFile) {
  struct Case {
    const char* what;
    const char* taken;  // a target suffix already present ("" the file, or a journal), or null
    bool moved;
  };
  const Case cases[] = {
      {"free names", nullptr, true},
      {"the backup's name is taken", "", false},
      {"the backup's journal name is taken", "-wal", false},
  };
  for (const Case& c : cases) {
    qvtest::TempDir temp;
    const QString db = temp.File("QuorvexChat.db");
    const QString aside = temp.File("QuorvexChat_back_1.db");
    WriteFileBytes(db, "main");
    WriteFileBytes(db + "-wal", "wal");
    WriteFileBytes(db + "-shm", "shm");
    // An empty suffix occupies the target of the main file itself, while null leaves every target
    // free.
    if (c.taken != nullptr) WriteFileBytes(aside + c.taken, "someone else's");
    EXPECT_EQ(MoveDatabaseFilesAside(db, aside), c.moved) << c.what;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      // The content follows from the suffix: empty means "main", and "-wal" without its hyphen is
      // "wal".
      const QByteArray expected = QByteArray(*suffix == '\0' ? "main" : suffix + 1);
      EXPECT_EQ(ReadFileBytes((c.moved ? aside : db) + suffix), expected) << c.what << suffix;
      // The other side must hold nothing except the file that was already there. With "-wal"
      // taken, only the aside "-wal" exists; the main file and "-shm" must not have been moved
      // first and left behind.
      EXPECT_EQ(QFile::exists((c.moved ? db : aside) + suffix), c.taken != nullptr && QString(c.taken) == suffix)
          << c.what << suffix;
    }
    if (c.taken != nullptr) {
      EXPECT_EQ(ReadFileBytes(aside + c.taken), "someone else's") << c.what;
    }
  }
}

TEST(DatabaseFilesAsideTest, AMissingFileMovesNothing) {
  qvtest::TempDir temp;
  EXPECT_FALSE(MoveDatabaseFilesAside(temp.File("none.db"), temp.File("none_back.db")));
  EXPECT_FALSE(QFile::exists(temp.File("none_back.db")));
}

// The stamp goes before the first dot of the file name, so chat.v2.db keeps .v2.db as its ending,
// and a name without a dot gets it at the end.
TEST(DatabaseFilesAsideTest, TheBackupNameCarriesTheDateAndTimeBeforeTheExtension) {
  const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
  EXPECT_EQ(DatabaseBackupPath("/d/QuorvexChat.db", when), "/d/QuorvexChat_back_20260304050607.db");
  EXPECT_EQ(DatabaseBackupPath("/d/chat.v2.db", when), "/d/chat_back_20260304050607.v2.db");
  EXPECT_EQ(DatabaseBackupPath("/d/plain", when), "/d/plain_back_20260304050607");
}

}  // namespace
