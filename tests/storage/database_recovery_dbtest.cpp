#include "storage/database_recovery.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "storage/database.h"
#include "storage/sqlite_wrapper.h"
#include "storage_sandbox.h"

namespace {

using qvtest::QueryOne;

constexpr int kChatRows = 400;

// Records the boxes the repair shows and answers its question.
struct PromptRecorder {
  bool answer = true;
  int questions = 0;
  QString question;
  QStringList notices;
  void Install() {
    SetRepairPrompts({[this](const CString& q) {
                        ++questions;
                        question = q;
                        return answer;
                      },
                      [this](const CString& n) { notices << n; }});
  }
  ~PromptRecorder() { SetRepairPrompts({}); }
};

class RecoveryTest : public ::testing::Test {
 protected:
  // A current file with chat lines, a setting and a NULL cell; returns the root
  // pages of the chat table and of its date index.
  void BuildFile() {
    auto db = sandbox_.OpenCurrent();
    firstRowPage_ = QueryOne(*db, "PRAGMA page_count;").toInt();
    ASSERT_TRUE(db->BeginTransaction());
    for (int i = 0; i < kChatRows; ++i)
      ASSERT_TRUE(db->Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, "
                              "sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) "
                              "VALUES (?,?,?,?,?,?,?,?,?,?)",
                              {QString("c%1").arg(i), "room", "lee", "이", "", QString("2024%1").arg(i, 14, 10, QChar('0')),
                               QString("line %1 with some padding text").arg(i), "Y", "", "kim"}));
    ASSERT_TRUE(db->EndTransaction());
    ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblConfig VALUES ('MY_KEY', 'mine');"));
    ASSERT_TRUE(db->ExecuteSql("INSERT INTO tblMyFolder (sFolderId, sOrder, sOwnerId) VALUES ('f', NULL, 'kim');"));
    tableRoot_ = QueryOne(*db, "SELECT rootpage FROM sqlite_master WHERE name='tblChatContent'").toInt();
    indexRoot_ = QueryOne(*db, "SELECT rootpage FROM sqlite_master WHERE name='TalkDateIndex'").toInt();
    pageSize_ = QueryOne(*db, "PRAGMA page_size;").toInt();
  }

  // Overwrites bytes inside one page of the closed file, as a disk fault would.
  void DamagePage(int page) {
    QFile file(sandbox_.DbPath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(static_cast<qint64>(page - 1) * pageSize_ + 100));
    file.write(QByteArray(32, 'X'));
    file.close();
    damaged_ = ReadAll(sandbox_.DbPath());
  }

  // A leaf page of the chat table near the middle of the pages its rows filled:
  // the first page, going out from there, whose damage breaks a plain scan of it.
  int MiddleChatLeafPage() {
    const QByteArray intact = ReadAll(sandbox_.DbPath());
    const int last = static_cast<int>(intact.size() / pageSize_);
    const int middle = (firstRowPage_ + last) / 2;
    for (int distance = 0; distance <= last - firstRowPage_; ++distance)
      for (const int page : {middle - distance, middle + distance}) {
        if (page <= firstRowPage_ || page > last || page == tableRoot_) continue;
        DamagePage(page);
        const bool breaksScan = !ChatTableScans();
        WriteAll(sandbox_.DbPath(), intact);
        if (breaksScan) return page;
      }
    return 0;
  }

  bool ChatTableScans() const {
    try {
      CppSQLite3DB raw;
      raw.Open(sandbox_.DbPath().toUtf8().constData());
      CppSQLite3Query rows = raw.RunQuery("SELECT sum(length(sTalkerContent)) FROM tblChatContent NOT INDEXED;");
      return !rows.AtEnd();
    } catch (const CppSQLite3Exception&) {
      return false;
    }
  }

  static void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QStringList StampedCopies() const {
    return QDir(QFileInfo(sandbox_.DbPath()).absolutePath()).entryList({"QuorvexChat.db_*"}, QDir::Files);
  }

  qvtest::StorageSandbox sandbox_;
  PromptRecorder prompts_;
  int tableRoot_ = 0;
  int indexRoot_ = 0;
  int pageSize_ = 0;
  int firstRowPage_ = 0;
  QByteArray damaged_;
};

TEST_F(RecoveryTest, DamagedIndexIsRepairedAfterTheUserAgrees) {
  BuildFile();
  DamagePage(indexRoot_);
  prompts_.Install();
  DatabaseInterface db(sandbox_.DbPath());
  EXPECT_EQ(prompts_.questions, 1);
  EXPECT_EQ(prompts_.question, QString::fromUtf8(kRepairQuestionText));
  EXPECT_EQ(LastRepairOutcome(), RepairOutcome::Repaired);
  EXPECT_EQ(prompts_.notices, QStringList{QString::fromUtf8(kRepairDoneText)});

  ASSERT_TRUE(db.IsUsable());
  EXPECT_EQ(QueryOne(db, "PRAGMA integrity_check;"), "ok");
  EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM tblChatContent"), QString::number(kChatRows));
  EXPECT_EQ(QueryOne(db, "SELECT sTalkerName FROM tblChatContent WHERE sChatId='c7'"), "이");
  EXPECT_EQ(QueryOne(db, "SELECT sVALUE FROM tblConfig WHERE sKEY='MY_KEY'"), "mine");
  EXPECT_EQ(QueryOne(db, "SELECT VERSION FROM TBL_SCHEME"), "51");
  // A NULL travels as text and arrives empty.
  EXPECT_EQ(QueryOne(db, "SELECT quote(sOrder) FROM tblMyFolder"), "''");
  // The damaged file stays beside the new one; the recovery file has taken its place.
  const QStringList kept = StampedCopies();
  ASSERT_EQ(kept.size(), 1) << kept.join(',').toStdString();
  EXPECT_TRUE(QRegularExpression("^QuorvexChat\\.db_\\d{14}$").match(kept[0]).hasMatch());
  EXPECT_EQ(ReadAll(QFileInfo(sandbox_.DbPath()).absolutePath() + "/" + kept[0]), damaged_);
  EXPECT_FALSE(QFileInfo::exists(DatabaseRepair::RecoveryFilePath(db)));
}

TEST_F(RecoveryTest, DecliningOrHavingNoQuestionBoxKeepsTheDamagedFile) {
  BuildFile();
  DamagePage(indexRoot_);
  for (bool installed : {true, false}) {
    prompts_.answer = false;
    if (installed) prompts_.Install(); else SetRepairPrompts({});
    {
      DatabaseInterface db(sandbox_.DbPath());
      EXPECT_EQ(LastRepairOutcome(), RepairOutcome::Declined);
      EXPECT_EQ(QueryOne(db, "SELECT sVALUE FROM tblConfig WHERE sKEY='MY_KEY'"), "mine");
    }
    EXPECT_TRUE(StampedCopies().isEmpty());
    EXPECT_EQ(ReadAll(sandbox_.DbPath()).left(pageSize_ * 20), damaged_.left(pageSize_ * 20));
    EXPECT_TRUE(prompts_.notices.isEmpty());
  }
  EXPECT_EQ(prompts_.questions, 1);
}

TEST_F(RecoveryTest, RowsBehindADamagedPageAreSavedAndTheLossIsCounted) {
  BuildFile();
  const int leaf = MiddleChatLeafPage();
  ASSERT_GT(leaf, 0);
  DamagePage(leaf);
  prompts_.Install();
  DatabaseInterface db(sandbox_.DbPath());
  EXPECT_EQ(LastRepairOutcome(), RepairOutcome::Repaired);
  EXPECT_EQ(prompts_.notices, QStringList{QString::asprintf(kRepairPartialText, 1)});
  ASSERT_TRUE(db.IsUsable());
  EXPECT_EQ(QueryOne(db, "PRAGMA integrity_check;"), "ok");
  // Only the rows of the damaged page are gone: those before and behind it are kept.
  const int kept = QueryOne(db, "SELECT count(*) FROM tblChatContent").toInt();
  EXPECT_LT(kept, kChatRows);
  EXPECT_GT(kept, kChatRows * 3 / 4);
  EXPECT_EQ(QueryOne(db, "SELECT sTalkerName FROM tblChatContent WHERE sChatId='c0'"), "이");
  EXPECT_EQ(QueryOne(db, QString("SELECT count(*) FROM tblChatContent WHERE sChatId='c%1'").arg(kChatRows - 1)), "1");
  EXPECT_EQ(QueryOne(db, "SELECT sVALUE FROM tblConfig WHERE sKEY='MY_KEY'"), "mine");
  EXPECT_EQ(StampedCopies().size(), 1);
}

TEST_F(RecoveryTest, UnreadableTableIsLeftEmptyAndTheOtherTablesAreSaved) {
  BuildFile();
  DamagePage(tableRoot_);
  prompts_.Install();
  DatabaseInterface db(sandbox_.DbPath());
  EXPECT_EQ(LastRepairOutcome(), RepairOutcome::Repaired);
  EXPECT_EQ(prompts_.notices, QStringList{QString::fromUtf8("DB 최적화를 완료하였습니다. 복구하지 못한 항목: 1건")});
  EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM tblChatContent"), "0");
  EXPECT_EQ(QueryOne(db, "SELECT sVALUE FROM tblConfig WHERE sKEY='MY_KEY'"), "mine");
  EXPECT_EQ(QueryOne(db, "SELECT sFolderId FROM tblMyFolder"), "f");
  EXPECT_EQ(QueryOne(db, "PRAGMA integrity_check;"), "ok");
}

TEST_F(RecoveryTest, RowsTheFreshFileCannotTakeKeepTheDamagedFileInUse) {
  BuildFile();
  {
    // A column the fresh schema lacks: every row of that table would be refused.
    DatabaseInterface db(sandbox_.DbPath());
    ASSERT_TRUE(db.ExecuteSql("ALTER TABLE tblMyFolder ADD COLUMN sExtra TEXT;"));
  }
  DamagePage(indexRoot_);
  prompts_.Install();
  {
    DatabaseInterface db(sandbox_.DbPath());
    EXPECT_EQ(LastRepairOutcome(), RepairOutcome::Failed);
    EXPECT_EQ(prompts_.notices, QStringList{QString::fromUtf8(kRepairFailedText)});
    EXPECT_EQ(QueryOne(db, "SELECT sVALUE FROM tblConfig WHERE sKEY='MY_KEY'"), "mine");  // still the old file
    EXPECT_FALSE(QFileInfo::exists(DatabaseRepair::RecoveryFilePath(db)));
  }
  EXPECT_TRUE(StampedCopies().isEmpty());
  EXPECT_EQ(ReadAll(sandbox_.DbPath()).left(pageSize_), damaged_.left(pageSize_));
}

TEST_F(RecoveryTest, UnreadableFileGetsTheOfferAndIsKept) {
  BuildFile();
  qv::SetDatabaseKey("wrongkey");
  prompts_.Install();
  DatabaseInterface db(sandbox_.DbPath());
  EXPECT_FALSE(db.IsUsable());
  EXPECT_EQ(prompts_.questions, 1);
  EXPECT_EQ(LastRepairOutcome(), RepairOutcome::Failed);
  EXPECT_TRUE(StampedCopies().isEmpty());
}

TEST_F(RecoveryTest, LeftoverRecoveryFileIsReused) {
  BuildFile();
  {
    // An earlier attempt left a fresh file that already holds some of the rows.
    Database leftover(sandbox_.Path("Recover.db"));
    leftover.CreateSchema();
    leftover.ExecuteSql("INSERT INTO tblConfig VALUES ('MY_KEY', 'mine');");
  }
  DamagePage(indexRoot_);
  prompts_.Install();
  DatabaseInterface db(sandbox_.DbPath());
  EXPECT_EQ(LastRepairOutcome(), RepairOutcome::Repaired);
  EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM tblConfig"), "3");
  EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM tblChatContent"), QString::number(kChatRows));
}

}  // namespace
