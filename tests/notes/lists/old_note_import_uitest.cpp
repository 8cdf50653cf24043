// The old-note import over the real store, the key store and archive files under the
// test's own folders: the first import, the change check, the folder lookup, hostile
// archives, and the progress dialog with its thread.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <atomic>
#include <mutex>

#include "common/main_window_messages.h"
#include "common/old_note_box.h"
#include "common/open_window_list.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "notes/lists/old_note_import.h"
#include "notes/lists/old_note_import_dialog.h"
#include "notes/note_fixture.h"
#include "platform/known_folders.h"
#include "platform/registry.h"
#include "platform/text_codec.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "storage/note_notice_batch.h"
#include "support/event_pump.h"
#include "support/recording_database_sender.h"

namespace {

// The helpers build archive text, the fixture writes it as CP949 where the import will look, and
// the tests then read the outcome back from tblMessage, the settings and a recording observer.
// Most tests call ImportOldNotes directly; the dialog tests let the progress dialog run it and
// pump messages until the window is gone. Shared state is the store, the registry value and a few
// global switches, so SetUp puts the import settings back to their state before a first import and
// tests undo the switches they set.
const QString kFolder = QStringLiteral("kimfolder");
// The CURRENTUSER value under this key names the user's folder below OldNoteDataRoot(), unless the
// folder table has a usable row for the user.
const QString kOldquillKey = QStringLiteral("SOFTWARE\\Oldquill\\Pendrel3");

// Twelve fields, so that index 11, the recipient list, exists. Index 5 is the sender as
// name[position].
QString LineTwo(const QString& field5, const QString& recipients = QString()) {
  QStringList parts;
  for (int i = 0; i < 12; ++i) parts << QString();
  parts[5] = field5;
  parts[11] = recipients;
  return parts.join('\t');
}

// kept becomes "2" or "1" in line one and ends up as sBookMark Y or N. For a received note the
// sender id and the date together form sMsgId, so notes of one archive need different pairs to
// count as different notes.
QString Note(const QString& date, const QString& senderId, const QString& field5, const QString& body,
             bool kept = false, const QString& recipients = QStringLiteral("김철수(kim)")) {
  return "[" + date + "]\r\n0|" + (kept ? "2" : "1") + "|" + senderId + "\r\n" + LineTwo(field5, recipients) +
         "\r\n" + body + "\r\n";
}

// The three notes differ on purpose: a kept one with a position, one without brackets in the
// sender, and one whose body is already RTF. Tests rely on the count of 3 and on the ids, the
// refusing trigger on the third one's.
QString ReceivedArchive() {
  return Note("20120304101112", "123456", QStringLiteral(u"이서연[대리]"), QStringLiteral(u"a=안녕하세요"), true) +
         Note("20120305101112", "234567", QStringLiteral("Park"), "a=hello") +
         Note("20120306101112", "345678", QStringLiteral(u"최[부장]"), "a={\\rtf1\\ansi {\\b bold} text}");
}

// The dates run from 20120110000000, one day per note. A longer archive repeats the notes of a
// shorter one exactly and adds to them, so SentArchive(3) after SentArchive(2) holds two
// duplicates and one new note.
QString SentArchive(int notes = 2) {
  QString text;
  for (int i = 0; i < notes; ++i)
    text += Note("201201" + QString::number(10 + i) + "000000", "x(123456)", QStringLiteral(u"김철수"), "a=sent " +
                 QString::number(i), false, QStringLiteral(u"이서연(lee001)"));
  return text;
}

// Stands in for the dialog. With stopAfterPercents above 0 it asks for a stop from inside the
// progress report itself, so the stop comes at a fixed point of the import and not after some
// time; 0 means it does not stop.
struct RecordingObserver : OldNoteImportObserver {
  void ShowStatus(const CString& text) override { statuses << text; }
  void ShowPercent(int percent) override {
    percents.push_back(percent);
    if (stopAfterPercents > 0 && static_cast<int>(percents.size()) >= stopAfterPercents) stop = true;
  }
  void ShowRefusal(const CString& text) override { refusals << text; }
  bool StopRequested() const override { return stop.load(); }
  CStringArray statuses;
  std::vector<int> percents;
  CStringArray refusals;
  int stopAfterPercents = 0;
  std::atomic<bool> stop{false};
};

// The main window's side of UM_SHOW_NOTE_BOX: the folder keys it was asked for.
class RecordingMainWindow : public CWnd {
 public:
  // The 400 by 600 size at (100, 100) is what the expected dialog position and the picture size
  // are worked out from.
  BOOL Make() {
    return CreateEx(0, QStringLiteral("QvOldNoteMain"), QStringLiteral("main"), WS_POPUP | WS_VISIBLE,
                    CRect(100, 100, 500, 700), nullptr, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_SHOW_NOTE_BOX) {
      std::lock_guard<std::mutex> hold(lock_);
      // The key travels in wParam as a posted value, so it is taken out here and the message ends
      // instead of going on to CWnd.
      keys_ << qv::TakePostedValue<CString>(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Gives back a copy made under the lock, so callers can compare it while further messages may
  // arrive.
  CStringArray Keys() const {
    std::lock_guard<std::mutex> hold(lock_);
    return keys_;
  }

 private:
  mutable std::mutex lock_;
  CStringArray keys_;
};

class OldNoteImportTest : public notetest::NoteUiTest {
 protected:
  // The base SetUp comes first because store_ is used below. The position and department set here
  // are the ones the sent notes must carry later.
  void SetUp() override {
    NoteUiTest::SetUp();
    SetMyPosition(QStringLiteral(u"과장"));
    SetMyDeptName(QStringLiteral(u"개발팀"));
    qv::WriteRegistryString(HKEY_CURRENT_USER, kOldquillKey, "CURRENTUSER", kFolder);
    // The store keeps its settings in memory beyond the emptied table.
    for (const char* key : {"OldRecv", "OldSend", "OLDMSGAGAIN"}) store_->SetConfigValue(key, "N");
    // Finished imports leave "time/size" here, so an empty stamp matches no archive.
    for (const char* key : {"OldRecvStamp", "OldSendStamp"}) store_->SetConfigValue(key, "");
  }

  QString DataFolder() const { return OldNoteDataRoot() + "/" + kFolder; }
  // kind is 0 for received and 1 for sent, the same numbers the tests cast to OldNoteArchiveKind.
  QString ArchivePath(int kind) const { return DataFolder() + (kind == 0 ? "/RecvMsg.oqd" : "/SendMsg.oqd"); }
  // Where a plain copy of the archive would lie. The tests write one here only to see it removed.
  QString CopyPath(int kind) const {
    return GetUserDataFolder() + (kind == 0 ? "OldMsg/RecvMsg.oqd" : "OldMsg/SendMsg.oqd");
  }

  // Truncates, so a second call replaces the archive. The file closes on return, which puts the
  // bytes on disk before an import opens it. A failed ASSERT leaves only this helper, not the
  // calling test.
  void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  void WriteArchive(int kind, const QString& text) { WriteBytes(ArchivePath(kind), qv::ToAnsi(text)); }

  CString Setting(const char* key) { return store_->GetConfigValue(key); }
  // The condition is put into the SQL as it stands, so quotes belong to the caller.
  int Count(const QString& where) { return Stored("SELECT COUNT(*) FROM tblMessage WHERE " + where).toInt(); }
  QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-");
  }
};

TEST_F(OldNoteImportTest, TheFirstImportStoresBothArchivesAsOldNotesAndLeavesNoCopyOfThem) {
  // A readable copy an earlier version kept goes; the import keeps none of its own.
  WriteBytes(CopyPath(0), "every old note in plain text");
  // Readable by other users, which is the kind of leftover copy the import has to remove.
  ASSERT_TRUE(QFile::setPermissions(CopyPath(0), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
  WriteArchive(0, ReceivedArchive());
  WriteArchive(1, SentArchive());
  const QDateTime written = QDateTime::fromSecsSinceEpoch(1330800000);
  {
    // The time is set after the archive was written, since writing would renew it, and through an
    // open file, as setFileTime needs one. The block closes the file before the import reads it.
    QFile file(ArchivePath(0));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
  }
  RecordingObserver observer;
  ASSERT_TRUE(ImportOldNotes(observer));

  EXPECT_EQ(Setting("OldRecv"), "Y");
  EXPECT_EQ(Setting("OldSend"), "Y");
  EXPECT_EQ(Setting("OLDMSGAGAIN"), "Y");
  // The received archive is handled before the sent one, each with a single status text.
  EXPECT_EQ(observer.statuses, (CStringArray{QStringLiteral(u"받은 쪽지 분석중"), QStringLiteral(u"보낸 쪽지 분석중")}));
  EXPECT_EQ(observer.percents.back(), 100);
  EXPECT_TRUE(observer.refusals.isEmpty());
  for (int kind = 0; kind < 2; ++kind) EXPECT_FALSE(QFileInfo::exists(CopyPath(kind))) << kind;
  // The OldMsg folder has to go as well, not just the files in it.
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(CopyPath(0)).absolutePath()));
  // What the change check compares instead: the archive's time and size.
  EXPECT_EQ(Setting("OldRecvStamp"), QString("1330800000/%1").arg(QFileInfo(ArchivePath(0)).size()));

  EXPECT_EQ(Count("sImage='OldMsg' AND cIsSend='N'"), 3);
  EXPECT_EQ(Count("sImage='OldMsg' AND cIsSend='Y'"), 2);
  const QString first = "sMsgId='123456_20120304101112'";
  // Name and position are stored in one column, joined by "#". The "#" stays when there is no
  // position, as "Park#" below shows.
  EXPECT_EQ(Stored("SELECT sSenderName FROM tblMessage WHERE " + first), QStringLiteral(u"이서연#대리"));
  EXPECT_EQ(Stored("SELECT sBookMark FROM tblMessage WHERE " + first), "Y");
  EXPECT_EQ(Stored("SELECT sBookMark FROM tblMessage WHERE sMsgId='234567_20120305101112'"), "N");
  EXPECT_EQ(Stored("SELECT sSenderName FROM tblMessage WHERE sMsgId='234567_20120305101112'"), "Park#");
  const CString plain = Stored("SELECT sContent FROM tblMessage WHERE " + first);
  // A plain body is stored twice in one column: the text, then the {RTF} marker and an RTF form
  // made from it. The body's carriage return stays in front of the marker.
  EXPECT_TRUE(plain.startsWith(QStringLiteral(u"안녕하세요\r{RTF}{\\rtf1"))) << plain.toStdString();
  const CString rtf = Stored("SELECT sContent FROM tblMessage WHERE sMsgId='345678_20120306101112'");
  // A body that is RTF already stays unchanged behind the marker, and its bare text, "bold text",
  // is put in front.
  EXPECT_TRUE(rtf.startsWith("bold text{RTF}{\\rtf1\\ansi {\\b bold} text}")) << rtf.toStdString();
  // The sent notes are the user's, with his position and department.
  EXPECT_EQ(Stored("SELECT sSenderId || '|' || sSenderName || '|' || sSenderPart FROM tblMessage WHERE "
                   "sMsgId='kim_20120110000000'"),
            QStringLiteral(u"kim|김철수#과장|개발팀"));
  EXPECT_EQ(Stored("SELECT sReceivers FROM tblMessage WHERE sMsgId='kim_20120110000000'"),
            QStringLiteral(u"lee001\\이서연"));
}

TEST_F(OldNoteImportTest, OnlyAChangedOrUnfinishedArchiveIsReadAgain) {
  WriteArchive(0, ReceivedArchive());
  WriteArchive(1, SentArchive());
  {
    RecordingObserver first;
    ASSERT_TRUE(ImportOldNotes(first));
  }
  RecordingObserver unchanged;
  ASSERT_TRUE(ImportOldNotes(unchanged));
  // No status and no percentage means that neither archive was read, not merely that nothing new
  // was stored.
  EXPECT_TRUE(unchanged.statuses.isEmpty());
  EXPECT_TRUE(unchanged.percents.empty());

  // The third note makes the file longer, so its stamp differs even if both writes fall in the
  // same second. The received archive still matches and is skipped.
  WriteArchive(1, SentArchive(3));
  RecordingObserver sentChanged;
  ASSERT_TRUE(ImportOldNotes(sentChanged));
  EXPECT_EQ(sentChanged.statuses, CStringArray{QStringLiteral(u"보낸 쪽지 분석중")});
  EXPECT_EQ(Count("sImage='OldMsg' AND cIsSend='Y'"), 3);  // the two stored earlier are not stored twice

  // Settings and stamps still say that both archives were imported. With no old note left in the
  // table they are read again all the same: 3 received and 3 sent.
  store_->Database().ExecuteSql("DELETE FROM tblMessage WHERE sImage='OldMsg'");
  RecordingObserver afterDelete;
  ASSERT_TRUE(ImportOldNotes(afterDelete));
  EXPECT_EQ(afterDelete.statuses.size(), 2);
  EXPECT_EQ(Count("sImage='OldMsg'"), 6);

  // An import that did not finish reads its archive again.
  store_->SetConfigValue("OldRecv", "N");
  RecordingObserver unfinished;
  ASSERT_TRUE(ImportOldNotes(unfinished));
  EXPECT_EQ(unfinished.statuses, CStringArray{QStringLiteral(u"받은 쪽지 분석중")});
  // The received notes were read a second time but are in the table already, so the count stays at
  // 6.
  EXPECT_EQ(Count("sImage='OldMsg'"), 6);
}

TEST_F(OldNoteImportTest, TheFolderTableWinsAndOnlyPlainFolderNamesAreUsed) {
  const QString root = OldNoteDataRoot();
  // There is no folder table yet, so the folder comes from CURRENTUSER.
  EXPECT_EQ(FindOldNoteImportPaths("kim").archives[0], root + "/" + kFolder + "/RecvMsg.oqd");

  QFile table(GetProgramFolder() + "OldNoteFolders.txt");
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  // A row is user, TAB, folder. The accepted folders are digits in groups of three, six groups for
  // lee and eight for kim. park's row begins with 256, which is out of range, and choi's is not
  // digits at all.
  table.write("lee\t001002003004005006\nkim\t001002003004005006007008\npark\t256000000000000000\nchoi\t../x\n");
  // Closed before the lookup, because buffered rows might not be in the file yet.
  table.close();
  EXPECT_EQ(FindOldNoteImportPaths("kim").archives[1], root + "/001002003004005006007008/SendMsg.oqd");
  EXPECT_EQ(FindOldNoteImportPaths("lee").archives[0], root + "/001002003004005006/RecvMsg.oqd");
  // A table folder out of range, or no table row, leaves CURRENTUSER.
  EXPECT_EQ(FindOldNoteImportPaths("park").archives[0], root + "/" + kFolder + "/RecvMsg.oqd");
  EXPECT_EQ(FindOldNoteImportPaths("choi").archives[0], root + "/" + kFolder + "/RecvMsg.oqd");

  for (const QString& hostile : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("..")}) {
    qv::WriteRegistryString(HKEY_CURRENT_USER, kOldquillKey, "CURRENTUSER", hostile);
    // A name with a separator or ".." is dropped, not cleaned up, which leaves the root itself.
    // "nobody" has no table row, so CURRENTUSER decides here.
    EXPECT_EQ(FindOldNoteImportPaths("nobody").archives[0], root + "/RecvMsg.oqd") << hostile.toStdString();
  }
  // An archive beside the root is never read through "../x".
  qv::WriteRegistryString(HKEY_CURRENT_USER, kOldquillKey, "CURRENTUSER", "../x");
  WriteArchive(0, QString());
  WriteBytes(QFileInfo(root).absolutePath() + "/x/RecvMsg.oqd", qv::ToAnsi(ReceivedArchive()));
  RecordingObserver observer;
  ASSERT_TRUE(ImportOldNotes(observer));
  EXPECT_EQ(Count("sImage='OldMsg'"), 0);

  // Without the key the key store gets it, empty.
  qv::DeleteRegistryKey(HKEY_CURRENT_USER, kOldquillKey);
  // The read is what creates the key, so the existence check has to come after it.
  EXPECT_EQ(ReadOldMessengerCurrentUser(), "");
  EXPECT_TRUE(qv::RegistryKeyExists(HKEY_CURRENT_USER, kOldquillKey));
}

// Each case spoils one archive and leaves the other good. The spoiled one must store nothing, keep
// its old stamp and stay unfinished, while the other is imported as usual.
TEST_F(OldNoteImportTest, AHostileArchiveIsRefusedWholeWhileTheOtherImports) {
  struct Case {
    const char* what;
    int kind;
    // Runs after the loop has emptied the table and the data folder, so it can rely on a clean
    // start. kind tells which archive it spoils.
    std::function<void()> make;
  };
  // Most cases put the damage behind these three good notes, so a reader that stored notes while
  // still reading would leave rows behind and fail the count.
  const QByteArray good = qv::ToAnsi(ReceivedArchive());
  const std::vector<Case> cases = {
      {"a NUL byte", 0, [&] { WriteBytes(ArchivePath(0), good + QByteArray("\0", 1)); }},
      {"65 MiB", 0,
       [&] { WriteBytes(ArchivePath(0), good + QByteArray(65 * 1024 * 1024, 'a')); }},
      {"an invalid CP949 sequence", 0, [&] { WriteBytes(ArchivePath(0), good + "\xff\xfe"); }},
      {"a 2 MiB record", 0,
       [&] {
         // Only one record is oversized. The file is far smaller than in the 65 MiB case, so the
         // refusal has to come from the record's own length.
         WriteArchive(0, ReceivedArchive() + Note("1", "9", "x", "a=" + QString(2 * 1024 * 1024, 'z')));
       }},
      {"an insert failing at the third note", 0,
       [&] {
         WriteArchive(0, ReceivedArchive());
         // The archive is sound here and the store fails instead. Two notes are already inserted
         // when the trigger aborts the third, so a count of 0 proves that they were rolled back.
         ASSERT_TRUE(store_->Database().ExecuteSql(
             "CREATE TRIGGER refuse_third BEFORE INSERT ON tblMessage WHEN NEW.sMsgId='345678_20120306101112' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
       }},
      {"a folder in place of the file", 1,
       [&] { QDir().mkpath(ArchivePath(1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_->Database().ExecuteSql("DELETE FROM tblMessage");
    // The trigger belongs to one case only and would make the good received archive fail in the
    // next one.
    store_->Database().ExecuteSql("DROP TRIGGER IF EXISTS refuse_third");
    // With "N" both archives are read in each round, whatever their stamps say.
    for (const char* key : {"OldRecv", "OldSend", "OLDMSGAGAIN"}) store_->SetConfigValue(key, "N");
    QDir(DataFolder()).removeRecursively();
    const int other = 1 - c.kind;
    if (other == 0) WriteArchive(0, ReceivedArchive());
    else WriteArchive(1, SentArchive());
    // A value no import would write. Finding it unchanged afterwards shows that a refusal leaves
    // the stamp alone.
    store_->SetConfigValue(c.kind == 0 ? "OldRecvStamp" : "OldSendStamp", "earlier");
    c.make();

    RecordingObserver observer;
    // A refusal still returns true. The stop test below is where false is expected.
    ASSERT_TRUE(ImportOldNotes(observer));
    // Exactly one refusal, and for the right archive. The good one must not add a second.
    EXPECT_EQ(observer.refusals, CStringArray{OldNoteRefusalText(static_cast<OldNoteArchiveKind>(c.kind))});
    const QString refusedSide = c.kind == 0 ? "cIsSend='N'" : "cIsSend='Y'";
    const QString otherSide = c.kind == 0 ? "cIsSend='Y'" : "cIsSend='N'";
    EXPECT_EQ(Count(refusedSide), 0);
    // ReceivedArchive has 3 notes and SentArchive has 2 by default.
    EXPECT_EQ(Count(otherSide), other == 0 ? 3 : 2);
    EXPECT_EQ(Setting(c.kind == 0 ? "OldRecv" : "OldSend"), "N");
    EXPECT_EQ(Setting(c.kind == 0 ? "OldSend" : "OldRecv"), "Y");
    EXPECT_EQ(Setting(c.kind == 0 ? "OldRecvStamp" : "OldSendStamp"), "earlier");
  }
  store_->Database().ExecuteSql("DROP TRIGGER IF EXISTS refuse_third");
  EXPECT_EQ(OldNoteRefusalText(kReceivedArchive), QStringLiteral(u"받은 쪽지 파일이 손상되어 가져오지 못했습니다."));
  EXPECT_EQ(OldNoteRefusalText(kSentArchive), QStringLiteral(u"보낸 쪽지 파일이 손상되어 가져오지 못했습니다."));
}

TEST_F(OldNoteImportTest, AStoppedArchiveStoresNothingAndStaysUnfinished) {
  QString many;
  // Adding i to a 14-digit number gives 300 different dates, so no note is passed over as a
  // duplicate of another.
  for (int i = 0; i < 300; ++i) many += Note(QString::number(20120000000000LL + i), "123456", "x", "a=text");
  WriteArchive(0, many);
  WriteArchive(1, SentArchive());
  RecordingObserver observer;
  // The tenth report comes while the received archive is still being worked on. Nothing of it may
  // be stored, and the sent archive must not be started either.
  observer.stopAfterPercents = 10;
  EXPECT_FALSE(ImportOldNotes(observer));
  EXPECT_EQ(Count("sImage='OldMsg'"), 0);
  EXPECT_EQ(Setting("OldRecv"), "N");
  EXPECT_NE(Setting("OLDMSGAGAIN"), "Y");
  // An empty stamp and "N" together make the next import read the archive from its beginning.
  EXPECT_EQ(Setting("OldRecvStamp"), "");
}

// The import's store step: its notes tell the lists and the server database nothing
// before the step committed, and nothing at all when it rolled back.
TEST_F(OldNoteImportTest, NoteWritesInABatchAreAnnouncedOnlyAfterTheCommit) {
  qvtest::RecordingDatabaseSender sender;
  // Makes note writes go to the server database too, where the recording sender catches them. The
  // switch is global and is set back at the end of the test.
  Switches().useServerDatabase = SDB_MESSAGE;
  // List notices now go to parent_, where they can be counted.
  SetNoteTabWindow(parent_.m_hWnd);
  auto insert = [&](const CString& id) {
    return store_->InsertMessage(id, "lee", "lee#", "", "20120101000000", 0, "", "OldMsg", "a{RTF}b", "", "kim\\김철수",
                                 "", "", 0, 0, 0, 1, 0);
  };
  {
    NoteNoticeBatch batch;
    // The insert really runs, and only then does "&& false" make the step fail and roll back. The
    // batch ends without Release(), so what it collected is discarded.
    EXPECT_FALSE(store_->Database().RunAtomically([&] { return insert("rolled") && false; }));
  }
  {
    NoteNoticeBatch batch;
    ASSERT_TRUE(store_->Database().RunAtomically([&] { return insert("one") && insert("two"); }));
    // Gives a notice sent too early the time to arrive. Without the pumping the two checks below
    // would pass even if one had been posted.
    qvtest::PumpFor(20);
    EXPECT_TRUE(sender.Take().isEmpty());
    EXPECT_TRUE(parent_.Of(UM_NOTE_LIST_CHANGED).empty());
    // Called after RunAtomically has returned true, which is the point from which the notes are
    // really in the table.
    batch.Release();
  }
  // Both batches are out of scope, and neither may stay behind as the current one, or later writes
  // would be held back.
  EXPECT_EQ(NoteNoticeBatch::Current(), nullptr);
  EXPECT_EQ(Count("sMsgId='rolled'"), 0);
  EXPECT_EQ(Count("sMsgId IN ('one','two')"), 2);
  // The server gets one entry for each note, while the list window gets a single notice for both.
  EXPECT_EQ(sender.Take().size(), 2);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !parent_.Of(UM_NOTE_LIST_CHANGED).empty(); }));
  // Waits on after the first notice, so that a second one would be seen by the size check.
  qvtest::PumpFor(20);
  const auto notices = parent_.Of(UM_NOTE_LIST_CHANGED);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].wParam, WPARAM(NOTE_LIST_RECEIVED));
  Switches().useServerDatabase = 0;
}

class OldNoteImportDialogTest : public OldNoteImportTest {
 protected:
  void SetUp() override {
    OldNoteImportTest::SetUp();
    ASSERT_TRUE(main_.Make());
    CMessengerMgr::GetInstance().SetMainWnd(main_.m_hWnd);
  }
  // The order matters: the import may still be working with the store and the main window, so the
  // dialog has to be gone before either is taken down.
  void TearDown() override {
    PumpUntilNoDialog();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    main_.DestroyWindow();
    OldNoteImportTest::TearDown();
  }
  // Waits up to two minutes, enough for the import of 50000 notes. On a timeout the ASSERT leaves
  // only this function.
  void PumpUntilNoDialog() { ASSERT_TRUE(qvtest::PumpUntil([] { return FindOldNoteImportWindow() == nullptr; }, 120000)); }

  RecordingMainWindow main_;
};

TEST_F(OldNoteImportDialogTest, TheDialogImportsOpensTheNotesBoxAndGoes) {
  WriteArchive(0, ReceivedArchive());
  WriteArchive(1, SentArchive());
  // SITE11's old note box is the import, through the opener start-up installs.
  qv::SetOldNoteImportOpener(OpenOldNoteImportDialog);
  SetSite11Edition(true);
  OpenOldNoteBox();
  SetSite11Edition(false);
  qv::SetOldNoteImportOpener(nullptr);
  IOpenFrame* open = FindOldNoteImportWindow();
  ASSERT_NE(open, nullptr);
  auto* dialog = dynamic_cast<CProgressDialog*>(open);
  ASSERT_NE(dialog, nullptr);
  CRect rect;
  dialog->GetWindowRect(&rect);
  // The dialog is 320 by 75 and centred on the main window at (100, 100) with 400 by 600: left 100
  // + (400 - 320) / 2 = 140, top 100 + (600 - 75) / 2 = 362, rounded down.
  EXPECT_EQ(rect, CRect(140, 362, 460, 437));
  OpenOldNoteImportDialog();  // one at a time
  EXPECT_EQ(FindOldNoteImportWindow(), open);

  // Nobody closes the dialog, so it has to go by itself once the import is done. The pointers
  // above must not be used after this.
  PumpUntilNoDialog();
  // One key, although the opener was called twice.
  EXPECT_EQ(main_.Keys(), CStringArray{"OldMessage"});
  EXPECT_EQ(Count("sImage='OldMsg'"), 5);
}

TEST_F(OldNoteImportDialogTest, TheBarDrawsThePercentageOfItsImageWidth) {
  // Odd remainders are rounded down: (401 - 320) / 2 gives 40 and (200 - 75) / 2 gives 62.
  EXPECT_EQ(ProgressDialogRect(CRect(0, 0, 401, 200)), CRect(40, 62, 360, 137));
  auto* dialog = new CProgressDialog();
  ASSERT_TRUE(dialog->Open(QStringLiteral(u"기존 파일들을 분석중입니다."), &main_, 0));  // mode 0: no thread
  dialog->ShowWindow(SW_SHOW);
  CProgressView& view = dialog->View();
  // grab() paints the view at once, without waiting for the event loop.
  view.GetWidget()->grab();
  EXPECT_EQ(view.StatusText(), "");
  EXPECT_EQ(view.Percent(), 0);
  const CRect bar = view.BarRect();
  EXPECT_EQ(bar.top, CProgressView::kBarTop);
  EXPECT_EQ(bar.Width(), 100);  // the skin's normal bar
  CRect client;
  view.GetClientRect(&client);
  EXPECT_EQ(bar.left, (client.Width() - 100) / 2);
  ::SendMessage(view.m_hWnd, UM_OLD_NOTE_PERCENT, 50, 0);
  // The percentage was sent, not posted, so it is already set here without any pumping.
  EXPECT_EQ(view.Percent(), 50);
  // The active image squeezed to half the bar, the normal one beside it.
  const QImage picture = view.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Half way down the bar, away from its upper and lower edges.
  const int y = bar.top + bar.Height() / 2;
  // At 50 % the first 50 of 100 pixels show the active image. 25 lies in the middle of that half
  // and 75 in the middle of the rest.
  EXPECT_EQ(QColor(picture.pixel(bar.left + 25, y)), QColor(0x3A, 0x76, 0xB3));
  EXPECT_EQ(QColor(picture.pixel(bar.left + 75, y)), QColor(0xE6, 0xE6, 0xE6));
  dialog->DestroyWindow();
}

TEST_F(OldNoteImportDialogTest, ClosingDuringALargeImportStoresAllOrNothing) {
  QString many;
  // Room for about 120 characters a note, so the text is not moved again and again while it grows
  // to 50000 notes.
  many.reserve(50000 * 120);
  for (int i = 0; i < 50000; ++i)
    many += Note(QString::number(20120000000000LL + i), "123456", QStringLiteral(u"이[대리]"), QStringLiteral(u"a=본문 ") +
                 QString::number(i));
  WriteArchive(0, many);
  OpenOldNoteImportDialog();
  auto* dialog = dynamic_cast<CProgressDialog*>(FindOldNoteImportWindow());
  ASSERT_NE(dialog, nullptr);
  // A percentage above 0 shows that the import is under way. Closing earlier might only test an
  // import that had not begun.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return dialog->View().Percent() > 0; }, 120000));
  CProgressView& view = dialog->View();
  ::SendMessage(view.m_hWnd, WM_COMMAND, MAKEWPARAM(CProgressView::kCloseButtonId, BN_CLICKED),
                static_cast<LPARAM>(view.CloseButton().m_hWnd));
  // Closing hides the dialog at once, but the window lives on until its import has ended, which
  // the pumping then waits for.
  EXPECT_FALSE(dialog->IsWindowVisible());
  PumpUntilNoDialog();
  const int stored = Count("sImage='OldMsg' AND cIsSend='N'");
  // Whether the stop comes before or after the commit depends on timing, so both ends are right,
  // but nothing between them is.
  EXPECT_TRUE(stored == 0 || stored == 50000) << stored;
  // The setting has to tell the same story as the table, or the next import would skip notes that
  // were not stored.
  EXPECT_EQ(Setting("OldRecv"), stored == 0 ? "N" : "Y");
  // The notes box may be asked for only when the notes are in. After a close it may also stay
  // unasked for.
  EXPECT_TRUE(main_.Keys().isEmpty() || stored == 50000);
}

// A picture to look at, made only on request: QV_NOTE_SHOTS names the folder (and
// QV_NOTE_SHOT_FACE a real Korean face in place of the test's block font). The dialog
// at 50 % over the main window it is centred on.
TEST_F(OldNoteImportDialogTest, PicturesForTheEye) {
  const QString folder = qEnvironmentVariable("QV_NOTE_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_NOTE_SHOTS is not set";
  const QString face = qEnvironmentVariable("QV_NOTE_SHOT_FACE");
  // Set before the dialog is made, so that it can take up the face when it is built.
  if (!face.isEmpty()) qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, face);
  auto* dialog = new CProgressDialog();
  ASSERT_TRUE(dialog->Open(QStringLiteral(u"기존 파일들을 분석중입니다."), &main_, 0));
  dialog->ShowWindow(SW_SHOW);
  CProgressView& view = dialog->View();
  // The message carries the string with it, so the view gets the text without a variable here that
  // would have to outlive the call.
  qv::PostOwned(view.m_hWnd, UM_OLD_NOTE_STATUS, std::make_unique<CString>(QStringLiteral(u"받은 쪽지 분석중")));
  ::PostMessage(view.m_hWnd, UM_OLD_NOTE_PERCENT, 50, 0);
  // The status was posted before the percentage to the same window, so once 50 has arrived the
  // text is there too.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.Percent() == 50; }));
  // The main window's size, filled with a plain grey in its place.
  QImage picture(400, 600, QImage::Format_RGB32);
  picture.fill(QColor(0xF2, 0xF2, 0xF2));
  QPainter painter(&picture);
  CRect dialogRect, mainRect;
  dialog->GetWindowRect(&dialogRect);
  main_.GetWindowRect(&mainRect);
  // Both rectangles are in screen coordinates, so the difference is the place inside the picture:
  // 140 - 100 = 40 across and 362 - 100 = 262 down.
  painter.drawImage(dialogRect.left - mainRect.left, dialogRect.top - mainRect.top,
                    dialog->GetWidget()->grab().toImage());
  // Ends the painting before the picture is saved.
  painter.end();
  picture.save(folder + "/old_note_import.png");
  dialog->DestroyWindow();
}

}  // namespace
