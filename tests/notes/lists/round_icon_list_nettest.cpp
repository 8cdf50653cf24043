// The round-icon list's downloads against the development server's file port, in a
// recording host: where a download lands with DOWNLOAD_FILE_PATH on and off, opening a
// file already on disk, a save-all run, a file missing on the server and its retry,
// the overwrite answers that must never lose a file, and names from note data that
// must not lead outside the download folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "alerts/alert_window.h"
#include "common/link_notices.h"
#include "common/server_addresses.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/file_transfer_mgr.h"
#include "net/session_config_values.h"
#include "net/transfer_done_message.h"
#include "notes/lists/round_icon_list.h"
#include "notes/note_fixture.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "support/devserver_process.h"
#include "support/file_port_addresses.h"
#include "support/link_catcher.h"
#include "support/temp_dir.h"

namespace {

// Turns a UTF-16 literal into the text type the list and its alerts use, so Korean names and
// messages can be compared directly.
CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// Takes the text carried by a recorded message out of its WPARAM. A zero WPARAM becomes "<null>",
// so a message sent without a folder can be told from one with an empty text.
CString TakeText(WPARAM owned) { return owned == 0 ? CString("<null>") : qv::TakePostedValue<CString>(owned); }

// A file that cannot be opened reads as "<missing>", which keeps an absent file distinct from an
// empty one and makes a failed comparison readable.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Answers the open save dialog with the path, as typed into its name box.
void AnswerFileDialog(const QString& path) {
  // The timers that call this may tick before the dialog is up, or while another widget is modal.
  // The cast then gives null, nothing happens, and the next tick tries again.
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) return;
  // Qt's own widget dialog has a name box called fileNameEdit. A dialog without one gets the path
  // through selectFile instead.
  if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
  else dialog->selectFile(path);
  // Called by name through the meta-object, because QFileDialog declares accept() as protected.
  QMetaObject::invokeMethod(dialog, "accept");
}

// Runs the list in a recording host against a real development server. Alerts are recorded instead
// of shown, and the download folder starts out empty for each test, so a test can judge a download
// by the files, alerts and parent messages it leaves.
class RoundIconDownloadTest : public notetest::NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    data_ = temp_.File("data");
    ASSERT_TRUE(QDir().mkpath(data_));
    // The data is written before the server starts on this folder. Files that tests add later
    // through Store() are found at request time, which the retry test depends on.
    qvtest::DevServerProcess::WriteSampleData(data_);
    // The telephony service's extensions (the cut form of the numbers the call test stores).
    Write(data_ + "/web.json", R"({"uc_devices": ["0001", "1111"]})");
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    // Keeps the addresses in force before the test, so TearDown can put them back for whatever
    // runs next in this process.
    saved_ = qvtest::PointFileServerAt(server_);
    // 0 puts plan.txt straight into the download folder; 1 puts it into a folder named after the
    // note key, such as n1/plan.txt. The setting is process-wide, so it is set here and reset in
    // TearDown.
    SessionConfig().downloadFilePath.store(0);
    // Records the box and returns no window. The callback captures this fixture, so TearDown must
    // replace it before the fixture is destroyed.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back(p);
      return nullptr;
    });
    downloads_ = QDir::cleanPath(GetMessageDownloadFolder());
    // Removed and made again, so files left by an earlier run cannot satisfy a content check or
    // upset the checks on leftover names.
    QDir(downloads_).removeRecursively();
    QDir().mkpath(downloads_);
    ASSERT_TRUE(list_.Create(Q(u"첨부파일 목록"), CRect(0, 0, 400, 200), &parent_, 1018, RGB(255, 255, 255),
                             "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
    list_.SetAcceptedDrops(0, 0, 0);
    list_.OnInitialUpdate();
  }
  void TearDown() override {
    // The list window goes first, while the host, the alert recorder and the server addresses it
    // may use are still in place.
    list_.DestroyWindow();
    notetest::FreeRoundListCountTexts(parent_);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SessionConfig().downloadFilePath.store(0);
    qv::SetServerAddresses(saved_);
    // A set-up that stopped early left no folder: an empty path is the working folder.
    if (!downloads_.isEmpty()) QDir(downloads_).removeRecursively();
    NoteUiTest::TearDown();
  }
  // Puts a file where the server looks for it, files/<key>/<name> below its data folder, and hands
  // the bytes back for a later comparison. It uses EXPECT_TRUE because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  QByteArray Store(const QString& key, const QString& name, const QByteArray& bytes) {
    const QString path = data_ + "/files/" + key + "/" + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return bytes;
  }
  // Creates missing parent folders first. A failed ASSERT_TRUE here leaves this helper, not the
  // test that called it.
  static void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Without a path the entry points to /nowhere/<name>, which does not exist, so the list has to
  // treat it as not on disk. A test that needs a local copy passes its real path.
  void Attach(const QString& name, const QString& key, const QString& path = QString()) {
    list_.AddFileEntry(path.isEmpty() ? QStringLiteral("/nowhere/") + name : path, name, "10", key, 0, "", "", "");
  }
  // Handles events until the list holds no transfer, or gives false when the time runs out. It
  // also succeeds at once if no transfer was ever begun, so callers check files or alerts
  // afterwards.
  bool WaitIdle() {
    return listtest::PumpUntil([&] { return list_.TransferCount() == 0; }, 10000);
  }
  // Pumps a little first, so that a surplus completion message would be in the result too. The
  // texts are taken out of the recorded messages, so call this once for a given set of messages.
  CStringArray RunsOver() {
    listtest::PumpFor(10);
    CStringArray folders;
    for (const auto& sent : parent_.Of(UM_DOWNLOADS_COMPLETE)) folders << TakeText(sent.wParam);
    return folders;
  }
  // Covers the boxes since boxes_ was last cleared; a test with several steps clears it between
  // them.
  CStringArray Alerts() const {
    CStringArray texts;
    for (const auto& box : boxes_) texts << box.text;
    return texts;
  }

  // Declared before server_, so it is destroyed after it: the folder with the server's data
  // outlives the server object.
  qvtest::TempDir temp_;
  QString data_;
  QString downloads_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  CURoundIconList list_;
  std::vector<ALERT_WINDOW_PARAM> boxes_;
};

TEST_F(RoundIconDownloadTest, ADownloadLandsInThePerNoteFolderOnlyWithTheOptionOrForANotePicture) {
  const QByteArray plain = Store("n1", "plan.txt", "the plan");
  // A name of this form is the note picture case: it goes to the per-note folder even while the
  // option is off.
  const QByteArray picture = Store("n1", Q(u"(그림1).png"), "pixels");
  Attach("plan.txt", "n1");
  Attach(Q(u"(그림1).png"), "n1");
  list_.DownloadItems("n1", 0, CURoundIconList::kDownloadOnly, "", "");
  list_.DownloadItems("n1", 0, CURoundIconList::kDownloadOnly, "", "");  // still running: ignored
  EXPECT_EQ(list_.TransferCount(), 1);
  // A different entry of the same note may start while the first one runs; the refusal above
  // concerns the same key and index.
  list_.DownloadItems("n1", 1, CURoundIconList::kDownloadOnly, "", "");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Contents(downloads_ + "/plan.txt"), plain);
  EXPECT_EQ(Contents(downloads_ + Q(u"/n1/(그림1).png")), picture);
  EXPECT_EQ(list_.GetItemText(0, 1), downloads_ + "/plan.txt") << "the entry now names its file";
  EXPECT_FALSE(QFile::exists(downloads_ + "/plan(1).txt")) << "one download for the two requests";

  SessionConfig().downloadFilePath.store(1);
  // The old entry now names its downloaded file. Clearing and attaching again gives one that
  // points to /nowhere, so the next request has to fetch.
  list_.ClearAllItems(TRUE);
  Attach("plan.txt", "n1");
  list_.DownloadItems("n1", 0, CURoundIconList::kDownloadOnly, "", "");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Contents(downloads_ + "/n1/plan.txt"), plain);

  // Asked to open a file already on disk, the list opens it without a download.
  CLinkCatcher opened({"file"});
  // With the server's copy gone, a download could not succeed and would raise an alert. The entry
  // also points to /nowhere again, so the list has to find the file in the per-note folder by
  // itself.
  QFile::remove(data_ + "/files/n1/plan.txt");
  list_.ClearAllItems(TRUE);
  Attach("plan.txt", "n1");
  list_.DownloadItems("n1", 0, CURoundIconList::kDownloadOpen, "", "");
  EXPECT_EQ(list_.TransferCount(), 0);
  ASSERT_TRUE(listtest::PumpUntil([&] { return !opened.opened.isEmpty(); }, 5000));
  EXPECT_EQ(QUrl(opened.opened[0]).toLocalFile(), downloads_ + "/n1/plan.txt");
  EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RoundIconDownloadTest, SaveAllFetchesTheEntriesNotOnDiskAndReportsTheLastFolder) {
  const QByteArray first = Store("n2", "one.txt", "1");
  // The server's two.txt differs from the local copy, so fetching it by mistake would show either
  // as a new file or as changed local contents.
  Store("n2", "two.txt", "2");
  const QByteArray third = Store("n2", "three.txt", "3");
  const QString local = temp_.File("mine/two.txt");
  Write(local, "my own copy");
  Attach("one.txt", "n2");
  Attach("two.txt", "n2", local);
  Attach("three.txt", "n2");
  list_.SaveAttachments();
  // Waits for the parent's message rather than for an idle list, since the message marks the end
  // of the whole run.
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_DOWNLOADS_COMPLETE).empty(); }, 10000));
  EXPECT_EQ(Contents(downloads_ + "/one.txt"), first);
  EXPECT_EQ(Contents(downloads_ + "/three.txt"), third);
  EXPECT_FALSE(QFile::exists(downloads_ + "/two.txt"));
  EXPECT_EQ(Contents(local), "my own copy");
  // Comparing the whole array also proves that the two downloads gave one message between them.
  EXPECT_EQ(RunsOver(), CStringArray{downloads_});
}

TEST_F(RoundIconDownloadTest, AFileMissingOnTheServerIsReportedForgottenAndFetchedOnRetry) {
  Attach("late.txt", "n3");
  list_.DownloadItems("n3", 0, CURoundIconList::kDownloadOnly, "", "");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Alerts(), CStringArray{Q(u"서버에 파일이 존재하지 않습니다")});
  // The record is looked up by note key and entry index. It must be gone after a failure, since a
  // request for an entry that still has a running transfer is ignored and the retry below would do
  // nothing.
  EXPECT_EQ(list_.FindTransfer(CURoundIconList::TransferKeyOf("n3", 0)), nullptr);
  const QByteArray bytes = Store("n3", "late.txt", "arrived");
  list_.DownloadItems("n3", 0, CURoundIconList::kDownloadOnly, "", "");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Contents(downloads_ + "/late.txt"), bytes);

  // The first download of a save-all run that fails ends the run quietly.
  boxes_.clear();
  list_.ClearAllItems(TRUE);
  Attach("gone.txt", "n3");
  list_.SaveAttachments();
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_DOWNLOADS_COMPLETE).empty(); }, 10000));
  // No download succeeded, so the message carries no folder.
  EXPECT_EQ(RunsOver(), CStringArray{"<null>"});
  EXPECT_TRUE(Alerts().isEmpty());
}

TEST_F(RoundIconDownloadTest, OverwriteAnswersNeverLoseTheOldFile) {
  const QString target = downloads_ + "/keep.txt";
  Write(target, "the old file");
  // The entry points to the existing file, so source and target are the same path in the copy that
  // follows.
  Attach("keep.txt", "n4", target);
  // A copy of the file onto itself.
  qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DOWNLOADORCOPY", target, "keep.txt", downloads_, "0", target}));
  // Removing the target before copying would have destroyed the source as well.
  EXPECT_EQ(Contents(target), "the old file");
  // OK to download again, but the server lacks the file.
  qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DOWNLOADAS", target, "keep.txt", downloads_, "0"}));
  ASSERT_TRUE(WaitIdle());
  // The old file has to survive until a complete replacement has arrived; a failed download must
  // not touch it.
  EXPECT_EQ(Contents(target), "the old file");
  EXPECT_EQ(Alerts(), CStringArray{Q(u"서버에 파일이 존재하지 않습니다")});
  // With the file there, the new copy takes the old one's place under its name.
  const QByteArray fresh = Store("n4", "keep.txt", "the new file");
  qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DOWNLOADAS", target, "keep.txt", downloads_, "0"}));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Contents(target), fresh);
  EXPECT_EQ(QDir(downloads_).entryList(QDir::Files), QStringList{"keep.txt"}) << "no temporary file is left";
  // Cancel changes nothing.
  qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"DOWNLOADAS", target, "keep.txt", downloads_, "0"}));
  // Messages are sent, not posted, so a download started by the answer would already be counted
  // here.
  EXPECT_EQ(list_.TransferCount(), 0);
}

TEST_F(RoundIconDownloadTest, SaveAsKeepsTheExtensionAndFetchesIntoTheChosenFolder) {
  const QByteArray bytes = Store("n7", "plan.pdf", "the plan");
  Attach("plan.pdf", "n7");
  // Selects the entry that SaveSelectedAs() works on.
  list_.ClickEntry(0);
  const QString chosen = temp_.File("chosen");
  QDir().mkpath(chosen);
  QTimer answer;
  // SaveSelectedAs() does not return while its modal dialog is open, so the answer has to come
  // from a timer that ticks inside the dialog's event loop. It must be running before the call.
  QObject::connect(&answer, &QTimer::timeout, [&] { AnswerFileDialog(chosen + "/report.txt"); });
  answer.start(20);
  list_.SaveSelectedAs();
  answer.stop();
  ASSERT_TRUE(WaitIdle());
  // The typed base name is kept but the entry's extension wins: report.txt typed for plan.pdf
  // gives report.pdf.
  EXPECT_EQ(Contents(chosen + "/report.pdf"), bytes);
  EXPECT_FALSE(QFile::exists(chosen + "/report.txt"));
}

// CLICKED_FILE "SAVEAS": a click asks where to save and fetches the entry into the
// chosen folder under its own name, whatever name was typed; a cancel fetches nothing.
TEST_F(RoundIconDownloadTest, TheSaveAsClickModeFetchesIntoTheChosenFolderUnderTheEntrysName) {
  folders_.Installed("Client.ini", "CLIENT", "CLICKED_FILE", "SAVEAS");
  // Without this, a value of CLICKED_FILE read earlier could still be in use.
  ClearIniValueCache();
  const QByteArray bytes = Store("n9", "minutes.txt", "the minutes");
  Attach("minutes.txt", "n9");
  // Lets the list draw and settle before its rectangles are read, as the click position is taken
  // from them.
  for (int i = 0; i < 4; ++i) {
    list_.redraw();
    listtest::PumpFor(5);
  }
  const CPoint centre = list_.ViewRects()[0].CenterPoint();
  // A press followed by a hover at the same point makes the click. Both are sent synchronously, so
  // the modal dialog runs inside this call and the answering timer must be started beforehand.
  const auto click = [&] {
    list_.SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(centre.x), centre.y);
    list_.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(centre.x), centre.y);
  };
  const QString chosen = temp_.File("picked");
  QDir().mkpath(chosen);
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
      QMetaObject::invokeMethod(dialog, "reject");
  });
  answer.start(20);
  click();
  answer.stop();
  // Gives a fetch that was wrongly queued the chance to start before the count is checked.
  listtest::PumpFor(50);
  EXPECT_EQ(list_.TransferCount(), 0) << "cancelled: nothing is fetched";

  // A second timer, because the first one is connected to the cancelling answer.
  QTimer accept;
  QObject::connect(&accept, &QTimer::timeout, [&] { AnswerFileDialog(chosen + "/typed.txt"); });
  accept.start(20);
  click();
  accept.stop();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Contents(chosen + "/minutes.txt"), bytes);
  EXPECT_FALSE(QFile::exists(chosen + "/typed.txt"));
  EXPECT_TRUE(Alerts().isEmpty());
}

// An office call from a recipient reaches the telephony service with both numbers cut
// to their extensions, the callee's from the first piece of a number with "/".
TEST_F(RoundIconDownloadTest, AnOfficeCallCarriesBothCutNumbersToTheTelephonyService) {
  const int http = server_.ServicePort("http");
  ASSERT_GT(http, 0);
  store_->SetConfigValue("CALLING_URL",
                         QStringLiteral("http://127.0.0.1:%1/uc/call?called=<CALLED>&calling=<CALLING>").arg(http));
  folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Y");
  folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "N");
  ClearIniValueCache();
  CStringArray notices;
  SetLinkNoticeHook([&](LinkNoticeKind, const CString& text, const CString&) { notices << text; });
  // The fourth part between "#" is the number. For kim, 02-0000-1111 is cut to 1111, the calling
  // side. For lee, the piece before "/" is 0200001, which is cut to 0001, the called side. Both
  // extensions are listed in web.json.
  for (const auto& [id, info] : {std::pair<const char*, const char16_t*>{"kim", u"김철수#부장#개발팀#02-0000-1111"},
                                 {"lee", u"이서연#과장#개발팀#0200001/1234"}}) {
    User user;
    user.id = id;
    user.partId = "D1";
    user.info = QString::fromUtf16(info);
    store_->Directory().PutUser(user);
  }
  list_.AddEntry("lee", Q(u"이서연"), 0, 0, -1, 0);
  list_.RunUserCommand(CURoundIconList::kCallOffice, "lee");
  QByteArray log;
  // The server logs the request from its own process, so the file is read again on each try. Until
  // it exists it reads as "<missing>", which does not match.
  const bool logged = listtest::PumpUntil(
      [&] {
        log = Contents(data_ + "/http.log");
        return log.contains("/uc/call?");
      },
      10000);
  // The hook refers to a local variable, so it is removed before the ASSERT below, which may leave
  // the test early. The stored address is cleared here for the same reason.
  SetLinkNoticeHook({});
  store_->SetConfigValue("CALLING_URL", "");
  ASSERT_TRUE(logged) << log.toStdString();
  EXPECT_TRUE(log.contains("/uc/call?called=0001&calling=1111")) << log.toStdString();
  listtest::PumpFor(100);
  EXPECT_TRUE(notices.isEmpty()) << "the service knows both extensions";
}

TEST_F(RoundIconDownloadTest, DownloadAllAsksOnceForTheFilesThereAndReplacesThemOnlyWhenComplete) {
  const QByteArray a = Store("n8", "a.txt", "new a");
  const QByteArray b = Store("n8", "b.txt", "new b");
  const QString folder = temp_.File("all");
  // Of the two entries, b.txt is the one already in the folder, so the question must name it and
  // not a.txt.
  Write(folder + "/b.txt", "old b");
  Attach("a.txt", "n8");
  Attach("b.txt", "n8");
  list_.DownloadAllAttachments(folder);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, Q(u"동일한 파일이 존재합니다.\n덮어쓰겠습니까?"));
  // The replies carry what is needed to resume the run: the action, the note key, the folder and
  // the file in the way. The test sends them back unchanged as the OK answer.
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"DownloadAll", "n8", "0", folder, folder + "/b.txt"}));
  EXPECT_EQ(Contents(folder + "/b.txt"), "old b") << "nothing is deleted before the answer";
  qv::SendOwnedInLParam(list_.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(boxes_[0].replies));
  ASSERT_TRUE(listtest::PumpUntil([&] { return !parent_.Of(UM_DOWNLOADS_COMPLETE).empty(); }, 10000));
  EXPECT_EQ(Contents(folder + "/a.txt"), a);
  EXPECT_EQ(Contents(folder + "/b.txt"), b);
  QStringList names = QDir(folder).entryList(QDir::Files);
  names.sort();
  // The exact list also rules out numbered copies and temporary files.
  EXPECT_EQ(names, (QStringList{"a.txt", "b.txt"}));
  EXPECT_EQ(RunsOver(), CStringArray{folder});
}

TEST_F(RoundIconDownloadTest, APathOf260CharactersOrANameOver255BytesIsRefusedWithItsLength) {
  const QString base = downloads_ + "/";
  // Fills the name up so that folder, slash and name come to exactly 260 characters, the first
  // length the title says is refused.
  const QString longName = QString(260 - base.size(), 'x');
  // The character takes 3 bytes in UTF-8, so 86 of them and ".txt" make 258 + 4 = 262 bytes but
  // just 90 characters. This tests the byte limit on the name apart from the limit on the path.
  const QString wideName = QString(86, QChar(0xD55C)) + ".txt";  // 262 bytes in UTF-8
  for (const QString& name : {longName, wideName}) {
    boxes_.clear();
    list_.ClearAllItems(TRUE);
    Attach(name, "n9");
    list_.DownloadItems("n9", 0, CURoundIconList::kDownloadOnly, "", "");
    // The refusal happens within the call, so there is nothing to wait for.
    EXPECT_EQ(list_.TransferCount(), 0);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(Q(u"지정한 경로 및 또는 파일 이름 이 너무 깁니다."))) << boxes_[0].text.toStdString();
    // The reported length counts the characters of the full path in both cases, even when the byte
    // limit was the reason.
    EXPECT_TRUE(boxes_[0].text.endsWith(QStringLiteral(u"(현재 파일 경로 길이 : %1 자)").arg((base + name).size())));
  }
}

// Hidden files are included so that a stray temporary file is seen. The iterator does not follow
// links to folders, so a file written through a link shows up where it really lies.
QStringList FilesBelow(const QString& root) {
  QStringList files;
  QDirIterator walk(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (walk.hasNext()) files << walk.next();
  return files;
}

TEST_F(RoundIconDownloadTest, HostileNamesFromNoteDataWriteNothingOutsideTheDownloadFolder) {
  // With the option on, the note key becomes a folder name, so a bad key is as dangerous as a bad
  // file name.
  SessionConfig().downloadFilePath.store(1);
  const struct {
    const char* key;
    const char* name;
  } cases[] = {{"n5", ".."}, {"n5", "a/b"}, {"n5", "..\\x"}, {"n5", ":"}, {"../k", "fine.txt"}, {"..", "fine.txt"}};
  // Gives the server a file for each key, so the bad keys have something to fetch: "../k" ends up
  // as k/fine.txt and ".." as fine.txt directly in the data folder.
  for (const auto& c : cases) Store(c.key, "fine.txt", "payload");
  const QString root = QFileInfo(folders_.LocalDataDir()).absoluteFilePath();
  // Taken after the files above are stored, so that what is new at the end can be found by
  // subtraction. Both trees are walked: the application's data and the test's own folder.
  const QStringList before = FilesBelow(root) + FilesBelow(temp_.Path());
  for (const auto& c : cases) {
    boxes_.clear();
    list_.ClearAllItems(TRUE);
    list_.AddFileEntry("/nowhere/x", "x", "7", c.key, 0, "", "", "");
    list_.SetItemText(0, 2, c.name);  // the display name as the note data gave it
    list_.DownloadItems(c.key, 0, CURoundIconList::kDownloadOnly, "", "");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Alerts(), CStringArray{Q(u"파일 이름이 올바르지 않아 저장할 수 없습니다.")}) << c.key << " " << c.name;
  }
  // A per-note folder that is a link to elsewhere is refused.
  QDir().mkpath(temp_.File("outside"));
  // The server does have a file for this key, so the refusal must come from the link and not from
  // a missing file.
  ASSERT_TRUE(QFile::link(temp_.File("outside"), downloads_ + "/evil"));
  Store("evil", "fine.txt", "payload");
  list_.ClearAllItems(TRUE);
  Attach("fine.txt", "evil");
  boxes_.clear();
  list_.DownloadItems("evil", 0, CURoundIconList::kDownloadOnly, "", "");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Alerts().size(), 1u) << "a linked per-note folder";
  // A folder the user never chose is refused as well.
  list_.ClearAllItems(TRUE);
  Attach("fine.txt", "n5");
  boxes_.clear();
  list_.DownloadItems("n5", 0, CURoundIconList::kDownloadOnly, temp_.File("elsewhere"), "");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Alerts().size(), 1u);
  QStringList added = FilesBelow(root) + FilesBelow(temp_.Path());
  // What remains is new since the snapshot. The server's folder is then left out, because its log
  // and the file stored for "evil" were written there later.
  for (const QString& path : before) added.removeAll(path);
  added.removeIf([&](const QString& path) { return path.startsWith(data_ + "/"); });  // the server's own store
  EXPECT_TRUE(added.isEmpty()) << added.join(", ").toStdString();
}

TEST_F(RoundIconDownloadTest, AnEndForARecordTheListDoesNotHoldIsIgnoredAndAClosedListLeavesTheJobsBe) {
  Store("n6", "big.bin", QByteArray(300000, 'b'));
  Attach("big.bin", "n6");
  // No download has been started yet, so the list has no record for this end. Accepting it would
  // have put /tmp/x into the entry, which the next check excludes.
  qv::SendOwned(list_.GetSafeHwnd(), UM_DOWNLOAD_DONE, std::make_unique<TransferEnd>(TransferEnd{"/tmp/x", "n6"}), 7);
  EXPECT_EQ(list_.GetItemText(0, 1), "/nowhere/big.bin");
  list_.DownloadItems("n6", 0, CURoundIconList::kDownloadOnly, "", "");
  // Closes the list right after the download was requested, so its end may come when the window no
  // longer exists.
  list_.DestroyWindow();
  // The shared transfer manager owns the job, so it is asked directly: the job must still come to
  // its end without the list.
  ASSERT_TRUE(listtest::PumpUntil([] { return !CFileTransferMgr::GetInstance().IsDownloadRunning("n6"); }, 10000));
  EXPECT_EQ(list_.TransferCount(), 0);
}

}  // namespace
