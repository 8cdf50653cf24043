// The video program's stand-in between the signed-in client and the development
// server: entering a listed room starts it with the room's argument (its log line)
// and "RoomJoin" reaches the video server; the stand-in's invitation request with
// users of its own sends the invitation note at once, and one without opens the user
// picker, whose pick sends it. A room made in the create-room window invites its
// members, is stored and started with the create form of the argument, its thumbnail
// kept by the snapshot server first; a silent snapshot server delays it 10 seconds.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "chat/chat_sign_in.h"
#include "common/meetcast_program.h"
#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "common/video_tab_messages.h"
#include "common/window_openers.h"
#include "conference/video/create_video_window.h"
#include "conference/video/sub_video_view.h"
#include "conference/video/sub_video_view_messages.h"
#include "conference_fixture.h"
#include "mainview/main_view.h"
#include "platform/window/owned_post.h"
#include "support/devserver_process.h"
#include "support/file_bytes.h"
#include "support/text_file.h"

namespace {

using conferencetest::ConferenceTest;

// A file that is missing gives an empty string, so the polls on a log simply go on until the other
// process has written it.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Whether a process runs that program file (the stand-in the client started).
bool ProgramRuns(const QString& path) {
  // The exe link under /proc names the resolved path, so the wanted path is made canonical before
  // the two are compared.
  const QString wanted = QFileInfo(path).canonicalFilePath();
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    // Only the entries of /proc whose names are numbers are processes.
    entry.toInt(&number);
    if (number && QFileInfo("/proc/" + entry + "/exe").symLinkTarget() == wanted) return true;
  }
  return false;
}

// Must be called before the step that shows the box: a modal box runs its own event loop and holds
// up its caller until it is closed. The timer fires inside that loop and sets itself again every
// 10 ms until a box is active. It answers one box per call, and the string must live until then.
void AnswerMessageBox(QString* text) {
  QTimer::singleShot(10, [text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      AnswerMessageBox(text);
      return;
    }
    *text = box->text();
    box->button(QMessageBox::Ok)->click();
  });
}

// Stands for the client's main window where the stand-in looks for it: its copy data
// 2048 goes to the video tab as the main window's intake hands it on.
class ClientWindowStandIn : public CWnd {
 public:
  // The window is found by its class name, so the name has to be the one written to Client.ini.
  // The accepted copy data codes are not held by this object, which is why the destructor clears
  // them again.
  explicit ClientWindowStandIn(const QString& className) {
    CreateEx(0, className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    AcceptCopyDataCodes({meetcast::kInviteCopyDataCode});
  }
  // The window is destroyed here, while this class's WindowProc and payloads still exist.
  ~ClientWindowStandIn() override {
    AcceptCopyDataCodes({});
    DestroyWindow();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COPYDATA) {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const auto* chars = static_cast<const char16_t*>(data->lpData);
      // cbData counts bytes and the text is UTF-16, hence the division by two. Zeros at the end
      // are cut off, so the result is the same whether or not the sender counted a terminator.
      CString text = QString::fromUtf16(chars, static_cast<qsizetype>(data->cbData / 2));
      while (text.endsWith(QChar(0))) text.chop(1);
      // Recorded before the request is passed on, because handling it can open a message box and
      // keep this call from returning for a while.
      payloads << text;
      // The video tab gets a pointer to this local list. That works because SendMessage returns
      // only after the handler has finished; a posted message would find the list gone.
      const CStringArray fields = text.split(QLatin1Char('\t'));
      ::SendMessage(RegisteredWindowHandle(RegisteredWindow::kVideoTab), UM_VIDEO_INVITE_REQUEST, wParam,
                    reinterpret_cast<LPARAM>(&fields));
      return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CStringArray payloads;
};

class VideoProgramTest : public ConferenceTest {
 protected:
  void SetUp() override {
    ConferenceTest::SetUp();
    ExpectSkinMisses();
    // The tests count rows and compare stored rooms, so the table has to start empty.
    ASSERT_TRUE(store_->Database().ExecuteSql("DELETE FROM tblMCU"));
    CProcessor::GetInstance().ResetToStart();
    dir_ = folders_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir_);
    // Port 0 leaves the choice of a free port to the system. The ports really in use are asked
    // from ServicePort further down.
    ASSERT_TRUE(server_.Start(dir_, {"--mcu-port", "0", "--snapshot-port", "0"})) << server_.Error().toStdString();
    // An ASSERT inside the helper leaves only the helper, so the wrapper is needed to end SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders_, store_, mainWindow_, loginView_, socket_));
    SetMyName(QStringLiteral(u"김민수"));
    // The stand-in lies where the client starts it and finds this test's window.
    const QString program = folders_.ProgramDir() + "MCU/Meetcast.exe";
    QDir().mkpath(folders_.ProgramDir() + "MCU");
    // QFile::copy does not overwrite an existing file, so an earlier copy has to go first.
    QFile::remove(program);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM_BIN_DIR "/MCU/Meetcast.exe"), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    // The process id keeps test runs at the same time from finding each other's window.
    clientClass_ = QStringLiteral("QvVideoTestClient%1").arg(QCoreApplication::applicationPid());
    folders_.Installed("Client.ini", "SETTING", "CLASS_MAIN_WND", clientClass_);
    // The current addresses are read first and only the four video ones replaced, so the ones set
    // up by the sign-in stay in force.
    ServerAddresses addresses = qv::GetServerAddresses();
    addresses.videoHost = "127.0.0.1";
    addresses.videoPort = server_.ServicePort("mcu");
    addresses.videoProxyHost = "127.0.0.1";
    addresses.videoProxyPort = server_.ServicePort("snapshot");
    qv::SetServerAddresses(addresses);
    page_.reset(dynamic_cast<CSubVideoView*>(CreateVideoTabPage(&parent_)));
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 400, 700, FALSE);
  }
  void TearDown() override {
    // Its folder goes with the test: the program must have ended first.
    EXPECT_TRUE(qvtest::PumpUntil([this] { return !ProgramRuns(folders_.ProgramDir() + "MCU/Meetcast.exe"); }, 10000));
    // The window is destroyed before its object is released.
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset();
    // The openers a test installs capture its local variables by reference, so they must not stay
    // installed once the test is over.
    InstallWindowOpeners({});
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    ConferenceTest::TearDown();
  }
  // The server's log shows a TAB as a backslash and a "t". The searches therefore write "\\t",
  // where a real TAB would not match.
  QString McuLog() { return ReadText(dir_ + "/mcu.log"); }
  QString StandInLog() { return ReadText(folders_.ProgramDir() + "MCU/meetcast.log"); }

  QString dir_;
  QString clientClass_;
  qvtest::DevServerProcess server_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
  conferencetest::PageParent parent_;
  std::unique_ptr<CSubVideoView> page_;
};

TEST_F(VideoProgramTest, EnteringARoomStartsTheProgramAndReportsTheJoin) {
  // The stored name tests two things at once: the "{P:7}" prefix must not reach the program, and
  // the "&userId=" inside the name must not become a parameter. The 1 and the 0 after the flag are
  // the joiner count and the file size.
  ASSERT_TRUE(store_->SaveMcuRoom("{MCU}_kim_1", QStringLiteral(u"{P:7}A&userId=x 회의"), "4", "20261228090000",
                                  QStringLiteral(u"김민수"), true, 1, 0, true));
  page_->SendMessage(UM_TAB_VIDEO_START_SYNC, 0, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("RoomInfo\\t{MCU}_kim_1"); }));
  page_->SendMessage(UM_VIDEO_ROOMS_DELETED, 0, 0);
  ASSERT_EQ(page_->List().GetRowCount(), 1);
  // Finished rooms are replayed without the code; this one runs, but the row is
  // entered as a finished one would be when its size says so.
  page_->List().SetItemText(0, kVideoCellSize, "500");
  qputenv("MEETCAST_EXIT", "1");  // the program the client starts ends after its log line
  page_->List().EnterRoom(0);
  // Unset again so that programs started by later tests do not inherit it.
  qunsetenv("MEETCAST_EXIT");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !StandInLog().isEmpty(); }));
  // "{P:7}" is cut from the name, "&" and "=" are escaped, and type "4" becomes "multicast4".
  // "record=P" comes from the size of 500 put into the row, although the room was saved with size
  // 0.
  EXPECT_EQ(StandInLog(), QStringLiteral(u"mcu://multicast4?roomCode={MCU}_kim_1&roomName=A%26userId%3Dx 회의"
                                         u"&userId=kim&userName=김민수&record=P&presenter=N\n"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("RoomJoin\\t{MCU}_kim_1"); }));
}

TEST_F(VideoProgramTest, TheProgramsRequestInvitesItsUsersOrOpensThePicker) {
  // The window must exist before the program starts, since the program looks it up by the class
  // name in Client.ini.
  ClientWindowStandIn client(clientClass_);
  QString box;
  // Armed this early because the box opens while the program's request is being handled, inside
  // one of the waits below.
  AnswerMessageBox(&box);
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("MEETCAST_INVITE", QStringLiteral(u"lee/이영희"));
  program.setProcessEnvironment(environment);
  meetcast::RoomArgument room{"6", "{MCU}_kim_2", QStringLiteral(u"주간"), "kim", QStringLiteral(u"김민수"), "Y"};
  program.start(folders_.ProgramDir() + "MCU/Meetcast.exe", {meetcast::EnterRoomArgument(room)});
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !client.payloads.isEmpty(); }));
  // The first four fields are the room's code, name, type and record letter, taken from the
  // argument the program was started with. The fifth is the users, and its presence decides that
  // no picker is needed.
  EXPECT_EQ(client.payloads.front(), QStringLiteral(u"{MCU}_kim_2\t주간\t6\tY\tlee/이영희"));
  ASSERT_TRUE(server_.WaitForReceived("MESSAGEFROMPC\tlee\tkim\t", 10000));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !box.isEmpty(); }));
  EXPECT_EQ(box, QStringLiteral(u"초대하였습니다"));
  // This program was started without MEETCAST_EXIT, so the test ends it itself; TearDown expects
  // no copy of it to be running.
  program.kill();
  program.waitForFinished(10000);

  // Without users of its own the picker opens; its pick sends the invitation.
  CStringArray pickers;
  WindowOpeners openers;
  // Only records the title and checks the owner. Returning 0 means no picker window exists, so the
  // test plays the pick itself.
  openers.openSelectUser = [&](const CString& title, HWND, HWND owner) -> HWND {
    pickers << title;
    EXPECT_EQ(owner, page_->GetSafeHwnd());
    return 0;
  };
  InstallWindowOpeners(openers);
  // Four fields and no users, the form that opens the picker. The expectation right after
  // SendMessage needs no pumping, because the picker is opened within the handler.
  const CStringArray four{"{MCU}_kim_3", QStringLiteral(u"둘째"), "4", "N"};
  page_->SendMessage(UM_VIDEO_INVITE_REQUEST, 0, reinterpret_cast<LPARAM>(&four));
  EXPECT_EQ(pickers, CStringArray{QStringLiteral(u"사용자 초대")});
  box.clear();
  // The first call has used up its one answer, so the second box needs another, and the text is
  // cleared to show that a new box came.
  AnswerMessageBox(&box);
  // SendOwned takes over the picked users. The message carries nothing about the room, so the page
  // must have kept the code and name from the request before it.
  qv::SendOwned(page_->GetSafeHwnd(), UM_VIDEO_USERS_PICKED,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{"park", QStringLiteral(u"박지훈")}));
  ASSERT_TRUE(server_.WaitForReceived("MESSAGEFROMPC\tpark\tkim\t", 10000));
  // WaitForReceived proved only the start of the line, so the whole line is looked up again to
  // check the room's name, its code and the "id\name" pair of the user picked.
  const std::vector<std::string> lines = server_.ReceivedLines();
  std::string sent;
  for (const std::string& line : lines)
    if (line.rfind("MESSAGEFROMPC\tpark", 0) == 0) sent = line;
  EXPECT_NE(sent.find(QStringLiteral(u"\t둘째\t").toStdString()), std::string::npos) << sent;
  EXPECT_NE(sent.find("{MCU}_kim_3"), std::string::npos) << sent;
  EXPECT_NE(sent.find(QStringLiteral(u"park\\박지훈").toStdString()), std::string::npos) << sent;
}

// ---- the create-room window ----

class CreateVideoRoomNetTest : public VideoProgramTest {
 protected:
  void SetUp() override {
    VideoProgramTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from there. Without this check the next line
    // could use a page_ that was never made.
    if (HasFatalFailure()) return;
    page_->SendMessage(UM_TAB_VIDEO_START_SYNC, 0, 0);
    // "LOBBY" in the log means that the tab's connection to the video server is up before a test
    // makes its room.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("LOBBY"); }));
    // Stays set for the whole test, so each program the window starts ends by itself and
    // TearDown's wait for it can succeed.
    qputenv("MEETCAST_EXIT", "1");
  }
  void TearDown() override {
    qunsetenv("MEETCAST_EXIT");
    VideoProgramTest::TearDown();
  }
  // The form of a new window, the kind and users given.
  CCreateVideoView* OpenForm(const CStringArray& ids, int kind) {
    // The kind is the window's own number and not the room type: kind 2 ends up as type "4"
    // (multicast4) and kind 0 as unicast. A window that did not open gives null, which the tests
    // check before using the form.
    CCreateVideoWindow* window = OpenCreateVideoRoomWithUsers(parent_.GetSafeHwnd(), ids, kind);
    return window != nullptr ? &window->View() : nullptr;
  }
  // "완료": the room code it made.
  CString Complete(CCreateVideoView& view) {
    // The frame's handle is taken first and the code read before pumping, because the wait ends
    // when the window is gone. The view must not be used after this call. The 30 seconds leave
    // room for the 10-second delay of a silent snapshot server.
    const HWND frame = ::GetParent(view.GetSafeHwnd());
    view.SendMessage(WM_COMMAND, CCreateVideoView::kComplete, 0);
    const CString code = view.RoomCode();
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(frame); }, 30000));
    return code;
  }
  // Gives the whole log, or an empty string after 30 seconds, so a caller must check the result
  // and not rely on the wait.
  QString MeetcastLine() {
    qvtest::PumpUntil([&] { return !StandInLog().isEmpty(); }, 30000);
    return StandInLog();
  }
  // Name, type, creator and joiner count joined by "|", or an empty string when no room has that
  // code.
  CString StoredRoom(const CString& code) {
    CStringTable rows;
    store_->Database().Query(
        "SELECT roomName || '|' || roomType || '|' || creatorName || '|' || joinerCount FROM tblMCU WHERE roomId = '" +
            code + "'",
        rows);
    return rows.GetSize() > 0 ? rows.GetCell(0, 0) : CString();
  }
  QString WriteThumbnail() {
    const QString path = folders_.Path("thumb.jpg");
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    EXPECT_TRUE(image.save(path, "JPEG"));
    return path;
  }
};

bool IsRoomCode(const CString& code) {
  // "{MCU}_kim_" is 10 characters and the time 14 digits, as in "{MCU}_kim_20261228090000", so 24
  // in all. toLongLong gives 0 for text that is not a number, which fails the last condition.
  return code.startsWith("{MCU}_kim_") && code.size() == 10 + 14 && code.mid(10).toLongLong() > 0;
}

TEST_F(CreateVideoRoomNetTest, AProtectedRoomIsInvitedStoredStartedAndJoined) {
  CCreateVideoView* view = OpenForm({"lee"}, 2);
  ASSERT_NE(view, nullptr);
  view->TitleBox().SetText(QStringLiteral(u"주간 회의"));
  view->SecretBox().SetText("7788");
  view->PublicBox().SetCheck(BST_CHECKED);
  // Filled in only to prove that it is left out: the note sent to the members is searched for it
  // below.
  view->DescriptionBox().SetText(QStringLiteral(u"보내지 않는 설명"));
  const CString code = Complete(*view);
  ASSERT_TRUE(IsRoomCode(code)) << code.toStdString();
  // The creator's own program gets the name with its "{P:7788}" prefix, unlike a room entered from
  // the list. There is no "presenter", since the type is not "1".
  EXPECT_EQ(MeetcastLine(), QStringLiteral(u"mcu://multicast4?roomCode=%1&roomName={P:7788}주간 회의&userId=kim"
                                           u"&userName=김민수&record=Y&public=Y\n")
                                .arg(code));
  // Only lee was given to the form; the creator is put in front of the members, so the note goes
  // to "kim,lee".
  ASSERT_TRUE(server_.WaitForReceived("MESSAGEFROMPC\tkim,lee\tkim\t", 10000));
  std::string sent;
  for (const std::string& line : server_.ReceivedLines())
    if (line.rfind("MESSAGEFROMPC\tkim,lee", 0) == 0) sent = line;
  EXPECT_NE(sent.find(QStringLiteral(u"\t{P:7788}주간 회의\t").toStdString()), std::string::npos) << sent;
  EXPECT_EQ(sent.find(QStringLiteral(u"보내지 않는").toStdString()), std::string::npos) << sent;
  // The prefix is stored as part of the name and the creator counts as the first joiner. The list
  // splits the name again into its name and secret cells.
  EXPECT_EQ(StoredRoom(code), QStringLiteral(u"{P:7788}주간 회의|4|김민수|1"));
  // The creator's list shows it, its code asked for on entering.
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    // The row count is checked first so that no cell is read from an empty list.
    return page_->List().GetRowCount() > 0 && page_->List().GetItemText(0, kVideoCellCode) == code;
  }));
  EXPECT_EQ(page_->List().GetItemText(0, kVideoCellName), QStringLiteral(u"주간 회의"));
  EXPECT_EQ(page_->List().GetItemText(0, kVideoCellSecret), "7788");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("RoomJoin\\t" + code); }));
}

TEST_F(CreateVideoRoomNetTest, APersonalBroadcastStartsAsPresenterWithoutRecording) {
  CCreateVideoView* view = OpenForm({}, 0);
  ASSERT_NE(view, nullptr);
  view->TitleBox().SetText(QStringLiteral(u"방송 & 강의"));
  view->NoRecordingBox().SetCheck(BST_CHECKED);
  const CString code = Complete(*view);
  // The "%26" survives arg() because arg replaces only the lowest-numbered marker, here "%1". The
  // public box was left unchecked, which gives "public=N".
  EXPECT_EQ(MeetcastLine(), QStringLiteral(u"mcu://unicast?roomCode=%1&roomName=방송 %26 강의&userId=kim"
                                           u"&userName=김민수&record=N&public=N&presenter=Y\n")
                                .arg(code));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("RoomJoin\\t" + code); }));
}

TEST_F(CreateVideoRoomNetTest, TheThumbnailReachesTheSnapshotServerBeforeTheRoomStarts) {
  CCreateVideoView* view = OpenForm({}, 3);
  ASSERT_NE(view, nullptr);
  const QString thumbnail = WriteThumbnail();
  view->SetThumbnail(thumbnail);
  view->TitleBox().SetText(QStringLiteral(u"섬네일"));
  const CString code = Complete(*view);
  ASSERT_FALSE(MeetcastLine().isEmpty());
  // Cuts the 6 characters of "{MCU}_", leaving "kim_" and the time, the name under which the
  // snapshot server keeps the picture.
  const QString name = code.mid(6);
  // Read without waiting: the program has already written its line by now, so the picture must be
  // complete on the server at this point.
  EXPECT_EQ(qvtest::ReadFileBytes(dir_ + "/snapshots/" + name + ".jpg"), qvtest::ReadFileBytes(thumbnail));
  EXPECT_TRUE(McuLog().contains(QStringLiteral("puts\\t%1\\t%2").arg(name).arg(QFileInfo(thumbnail).size())));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("RoomJoin\\t" + code); }));
}

TEST_F(CreateVideoRoomNetTest, ASilentSnapshotServerDelaysTheRoomButDoesNotStopIt) {
  QDir().mkpath(dir_ + "/snapshots");
  // The mere presence of this file makes the server take an upload and not answer; its content is
  // empty.
  qvtest::WriteText(dir_ + "/snapshots/stall", "");
  CCreateVideoView* view = OpenForm({}, 2);
  ASSERT_NE(view, nullptr);
  view->SetThumbnail(WriteThumbnail());
  view->TitleBox().SetText(QStringLiteral(u"멈춘 서버"));
  const CString code = Complete(*view);
  ASSERT_FALSE(MeetcastLine().isEmpty());
  // The upload was asked for, yet no picture was kept. Together with the program's line this shows
  // that the room went on without its thumbnail.
  EXPECT_TRUE(McuLog().contains("puts\\t" + code.mid(6)));
  EXPECT_FALSE(QFile::exists(dir_ + "/snapshots/" + code.mid(6) + ".jpg"));
  QFile::remove(dir_ + "/snapshots/stall");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("RoomJoin\\t" + code); }));
}

}  // namespace
