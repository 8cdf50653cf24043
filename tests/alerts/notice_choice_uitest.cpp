// The notice decision over the real store, settings and pop-ups: the per-kind rules,
// the room's switch, refresh by key, silence in a class period, the sign-in rule
// over the buddies, and the sounds as a stand-in player program records them.
#include "alerts/notice_choice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include "alerts/notice_window.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/sound_player.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/directory_cache.h"
#include "storage/note_targets.h"
#include "platform/window/window_api.h"
#include "storage/storage_sandbox.h"

namespace {

// A message-only window that takes the main window's place. It counts each flash request and still
// passes every message on to the base class, and its destructor destroys the handle while the
// object is whole.
class CFlashRecorder : public CWnd {
 public:
  CFlashRecorder() { CreateEx(0, "QvFlashRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CFlashRecorder() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_FLASH_WINDOW) ++flashes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int flashes = 0;
};

// Every test works on two rooms that differ in their cNotify value, a recorder in place of the
// main window, and a log written by a script in place of the sound player. Sounds are checked by
// file name and in the order they were written.
class NoticeChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stand-in player first on the path: it writes the file it was given.
    const QString bin = box_.Path("bin");
    QDir().mkpath(bin);
    QFile player(bin + "/paplay");
    ASSERT_TRUE(player.open(QIODevice::WriteOnly));
    // The script appends, so the log keeps one line per sound in playing order. A plain overwrite
    // would leave just the last one.
    player.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(PlayLog()).toUtf8());
    player.close();
    player.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The sandbox folder goes in front of the existing path, so a lookup of paplay meets the
    // script before an installed player, while sh is still found behind it.
    qputenv("PATH", (bin + ":" + qgetenv("PATH")).toUtf8());

    QDir().mkpath(GetSoundsFolder());
    for (const char* name : {"Alert.wav", "talk.wav", "note.wav", "team.wav", "quiet.wav", "end.wav"}) {
      QFile sound(GetSoundsFolder() + "/" + name);
      ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
      sound.write("RIFF");
    }
    store_ = &CDBEmulator::GetInstance();
    // The schema has to be in place before the rooms below are inserted and updated.
    UpgradeSchema(store_->Database());
    InstallConfigTableAccess(*store_);
    ASSERT_TRUE(store_->InsertChatRoomInfo("quiet_room", "kim,lee", "kim,lee", "", "", 1, 0, "N"));
    ASSERT_TRUE(store_->InsertChatRoomInfo("open_room", "kim,park", "kim,park", "", "", 1, 0, "N"));
    ASSERT_TRUE(store_->UpdateChatRoomInfo("quiet_room", "cNotify", "N"));
    ASSERT_TRUE(store_->UpdateChatRoomInfo("open_room", "cNotify", "Y"));
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
  }
  void TearDown() override {
    for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) open->DestroyWindow();
    StopSound();
    // The recorder goes away with the fixture, so the manager must drop its handle first.
    CMessengerMgr::GetInstance().SetMainWnd(0);
    // The timetable map is shared by the whole process and guarded by this lock. A period left in
    // it would silence the tests that follow.
    std::lock_guard<std::recursive_mutex> hold(ClassTimeTablesLock());
    WeekdayTimeRangeMap().clear();
  }

  QString PlayLog() const { return box_.Path("played.log"); }
  CStringArray Played() const {
    QFile log(PlayLog());
    // Before the first sound there is no log file, which counts as nothing played.
    if (!log.open(QIODevice::ReadOnly)) return {};
    CStringArray names;
    for (const QByteArray& line : log.readAll().split('\n'))
      if (!line.isEmpty()) names << QFileInfo(QString::fromUtf8(line)).fileName();
    return names;
  }
  // Plays the closing sound and waits until the player has written it, so that
  // everything asked for before has been written as well.
  CStringArray PlayedUntilTheEnd() {
    // This overwrites the SOUND setting and raises a notice of its own, so a test has to check its
    // pop-up count before it calls this.
    WriteSetting("NOTIFY", "SOUND", "end.wav");
    Notify(NOTICE_SYSTEM, "end", "", "", 1, 1);
    QDeadlineTimer deadline(10000);
    while (!Played().contains("end.wav") && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
    CStringArray played = Played();
    // The closing sound is taken out again, so callers compare just the sounds they raised
    // themselves.
    played.removeAll("end.wav");
    return played;
  }
  void Notify(WORD kind, const CString& key, const CString& user, const CString& text, int first = 0, int second = 0,
              int sixth = 0) {
    // The pair first and second is the caller's word on sound: 1, 0 asks for none and 1, 1 asks
    // for it, while 0, 0 leaves it to the rules. A sixth of 1 forces the pop-up even where its
    // kind is switched off.
    ShowAlertPopupAndSound(kind, "title " + key, key, user, text, "", "", first, second, 0, 0, 1, sixth);
  }
  void PlayWith(const char* soundFile, const std::function<void()>& raise) {
    WriteSetting("NOTIFY", "SOUND", soundFile);
    raise();
    // The player of one sound is stopped by the next; let it write first.
    QDeadlineTimer deadline(3000);
    // The wait looks for the name anywhere in the log, so each call within a test needs a sound
    // not played before; a repeated name would end the wait at once. Running out of time is not
    // reported here but shows up when the log is compared.
    while (!Played().contains(soundFile) && !deadline.hasExpired()) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
  }
  static int OpenCount() { return static_cast<int>(CNoticeWindow::OpenNotices().size()); }

  qvtest::StorageSandbox box_;
  CDBEmulator* store_ = nullptr;
  CFlashRecorder main_;
};

TEST_F(NoticeChoiceTest, TheRoomsSwitchSilencesItsChatLinesAndAnotherRoomRings) {
  // The silenced line gets a sound file of its own, so if it did ring, quiet.wav would turn up in
  // the final list.
  WriteSetting("NOTIFY", "SOUND", "quiet.wav");
  Notify(NOTICE_CHAT, "quiet_room", "lee", "hello");
  EXPECT_EQ(OpenCount(), 0);
  PlayWith("talk.wav", [&] { Notify(NOTICE_CHAT, "open_room", "park", "hi"); });
  EXPECT_EQ(OpenCount(), 1);
  EXPECT_EQ(PlayedUntilTheEnd(), CStringArray{"talk.wav"});
  EXPECT_EQ(main_.flashes, 0);  // chat lines do not flash
}

TEST_F(NoticeChoiceTest, ASecondNoteOfTheSameKeyRefreshesItsPopupAndNotesFlash) {
  Notify(NOTICE_NOTE, "note-7", "lee", "first text");
  Notify(NOTICE_NOTE, "note-7", "lee", "second text");
  ASSERT_EQ(OpenCount(), 1);
  // The second note went into the pop-up that was already open, whose field d now holds the later
  // text.
  EXPECT_EQ(CNoticeWindow::OpenNotices().front()->Param().d, "second text");
  Notify(NOTICE_NOTE, "note-8", "lee", "other");
  EXPECT_EQ(OpenCount(), 2);
  QCoreApplication::processEvents();
  // Three notes gave two pop-ups but three flashes: refreshing a pop-up flashes the main window as
  // a new one does.
  EXPECT_EQ(main_.flashes, 3);
  // Note pop-ups off: only a forced note shows.
  WriteSetting("NOTIFY", "ALERT_MESSAGE", "N");
  // The same key is used twice on purpose of the count: the first call opens nothing, so the
  // forced one cannot be a refresh and has to raise the number from 2 to 3.
  Notify(NOTICE_NOTE, "note-9", "lee", "x");
  EXPECT_EQ(OpenCount(), 2);
  Notify(NOTICE_NOTE, "note-9", "lee", "x", 0, 0, 1);
  EXPECT_EQ(OpenCount(), 3);
}

TEST_F(NoticeChoiceTest, NothingShowsOrSoundsDuringAClassPeriod) {
  {
    std::lock_guard<std::recursive_mutex> hold(ClassTimeTablesLock());
    // All seven days get the whole-day range, so the result does not depend on the weekday or hour
    // of the run.
    for (const char* day : {"SUN", "MON", "TUES", "WED", "THUR", "FRI", "SAT"}) WeekdayTimeRangeMap()[day] = {"0000~2359"};
  }
  WriteSetting("NOTIFY", "SOUND", "quiet.wav");
  Notify(NOTICE_NOTE, "n1", "lee", "x");
  Notify(NOTICE_SYSTEM, "s1", "", "x");
  EXPECT_EQ(OpenCount(), 0);
  {
    std::lock_guard<std::recursive_mutex> hold(ClassTimeTablesLock());
    // The table is emptied before the closing sound is asked for. A period still in force would
    // silence that sound too, and the wait would run to its ten-second end.
    WeekdayTimeRangeMap().clear();
  }
  EXPECT_TRUE(PlayedUntilTheEnd().isEmpty());
}

TEST_F(NoticeChoiceTest, CallsNeedTheInstallationTeamsPlayNothingAndTheCallerMaySilence) {
  box_.Installed("Client.ini", "NOTIFY", "CALL", "N");
  // Values read from the installation's file are cached, so the cache is dropped to make the new
  // CALL value count.
  ClearIniValueCache();
  WriteSetting("NOTIFY", "SOUND", "quiet.wav");
  Notify(4, "call-1", "lee", "ring");
  EXPECT_EQ(OpenCount(), 0);
  // The team line opens its pop-up but must leave no quiet.wav in the log, although that is the
  // sound set at this point.
  Notify(17, "team-1", "lee", "team line");
  EXPECT_EQ(OpenCount(), 1);
  Notify(NOTICE_NOTE, "n2", "lee", "x", 1, 0);  // the caller asked for no sound
  EXPECT_EQ(OpenCount(), 2);
  PlayWith("note.wav", [&] { Notify(NOTICE_NOTE, "n3", "lee", "x", 1, 1); });
  EXPECT_EQ(PlayedUntilTheEnd(), CStringArray{"note.wav"});
}

TEST_F(NoticeChoiceTest, ASignInShowsForBuddiesByTheFolderTheyAreIn) {
  User own;
  own.id = "choi";
  // The folder's partId decides which switch applies: group 1 follows ALERT_MYPART, and another
  // folder, such as 7 below, follows ALERT_BUDDY.
  own.partId = "1";  // the own-department group
  store_->Directory().AddFolderUser(own);
  User buddy;
  buddy.id = "jung";
  buddy.partId = "7";
  store_->Directory().AddFolderUser(buddy);

  WriteSetting("NOTIFY", "SOUND", "quiet.wav");
  // A user in no folder at all gets no sign-in notice.
  Notify(NOTICE_SIGN_IN, "k1", "stranger", "signed in");
  Notify(NOTICE_SIGN_IN, "k2", "choi", "signed in");  // ALERT_MYPART is off by default
  EXPECT_EQ(OpenCount(), 0);
  PlayWith("Alert.wav", [&] { Notify(NOTICE_SIGN_IN, "k3", "jung", "signed in"); });
  EXPECT_EQ(OpenCount(), 1);
  WriteSetting("NOTIFY", "ALERT_MYPART", "Y");
  // The two switches now stand the other way round, so jung is turned away and choi is shown,
  // which proves that each group listens to its own switch.
  WriteSetting("NOTIFY", "ALERT_BUDDY", "N");
  Notify(NOTICE_SIGN_IN, "k4", "jung", "signed in");
  EXPECT_EQ(OpenCount(), 1);
  PlayWith("team.wav", [&] { Notify(NOTICE_SIGN_IN, "k5", "choi", "signed in"); });
  EXPECT_EQ(OpenCount(), 2);
  EXPECT_EQ(PlayedUntilTheEnd(), (CStringArray{"Alert.wav", "team.wav"}));
}

TEST_F(NoticeChoiceTest, TheSoundListSkipsExactlyMp3) {
  // The comparison is case-sensitive: song.mp3 is left out while LOUD.MP3 stays. A name without an
  // extension is listed as well.
  for (const char* name : {"ring", "song.mp3", "LOUD.MP3"}) {
    QFile sound(GetSoundsFolder() + "/" + name);
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
  }
  // A directory is not a sound, even when its name ends like one.
  QDir().mkpath(GetSoundsFolder() + "/folder.wav");
  CStringArray names;
  ListSoundFiles(names);
  EXPECT_TRUE(names.contains("LOUD.MP3"));
  EXPECT_TRUE(names.contains("ring"));
  EXPECT_TRUE(names.contains("Alert.wav"));
  EXPECT_FALSE(names.contains("song.mp3"));
  EXPECT_FALSE(names.contains("folder.wav"));
}

}  // namespace

namespace {

TEST_F(NoticeChoiceTest, TheConnectionFindsRefillsAndClosesOpenPopupsThroughTheToastList) {
  Notify(NOTICE_NOTE, "note-5", "lee", "first");
  ASSERT_EQ(OpenCount(), 1);
  const HWND popup = FindOpenNotice(NOTICE_NOTE, "note-5");
  ASSERT_NE(popup, HWND(0));
  EXPECT_EQ(popup, CNoticeWindow::OpenNotices().front()->GetSafeHwnd());

  NoteToast refill;
  // In a refill, text becomes the pop-up's title and peerName its body, field d, so the new body
  // is carried by peerName.
  refill.kind = NOTICE_NOTE;
  refill.text = "new title";
  refill.key = "note-5";
  refill.peerId = "lee";
  refill.peerName = "newer text";
  ASSERT_TRUE(RefillOpenNotice(NOTICE_NOTE, "lee", refill));
  // The refill gets a few rounds of events to arrive before the pop-up is read.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(CNoticeWindow::OpenNotices().front()->Param().d, "newer text");

  // SendMessage returns after the window has handled the close, so the count and the lookup can be
  // checked straight away.
  SendMessage(popup, WM_CLOSE, 0, 0);
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(FindOpenNotice(NOTICE_NOTE, "note-5"), HWND(0));
}

}  // namespace
