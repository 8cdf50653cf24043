// The profile and my-information editors against the development server: OK's ICN
// and Nick reach the server and another user's client hears the new profile message;
// a chosen photo is put on the file port and kept as the user's photo; MODMYINFO
// comes back as the new record, which the editor shows at its next opening.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "alerts/alert_window.h"
#include "app/feature_window_openers.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/secondary_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/window_factory.h"
#include "common/window_kinds.h"
#include "net/connection_services.h"
#include "net/net_messages.h"
#include "net/peer_session.h"
#include "net/processor.h"
#include "net/reply_recorder.h"
#include "net/sign_in_steps.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "storage/store_messages.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"
#include "users/profile/my_info_window.h"
#include "users/profile/profile_edit_window.h"

namespace {

// Two clients are signed in to one server process: kim, through the program's own socket and
// store, and lee, through peer_, who hears what the server passes on. Each test acts in kim's
// editor and then waits for the effect at the server, at lee or in the store.
class ProfileEditNetTest : public ::testing::Test {
 protected:
  // The order matters. The sample data must be there before the server starts, and the certificate
  // file is known only after it has started. The store and the main window are set before the
  // sign-in, because its replies go to them.
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    dir_ = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir_);
    ASSERT_TRUE(server_.Start(dir_, {"--file-port", "0"})) << server_.Error().toStdString();
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    InstallConnectionServices();
    // Plain alert windows are installed so that the photo test can look for a failure box by its
    // text.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    InstallProfileEditWindowCreator();
    InstallModUserInfoWindowCreator();
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_));
    // The former addresses are kept so that TearDown can put them back for the tests that follow.
    previous_ = qvtest::PointFileServerAt(server_);
    ASSERT_TRUE(peer_.SignIn(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString(), "lee",
                             "pass5678"));
  }
  // The editors close while the socket and the store still exist, since they use both. Then the
  // shared settings are undone one by one.
  void TearDown() override {
    for (WORD kind : {WORD(WINDOW_KIND_PROFILE_EDIT), WORD(WINDOW_KIND_MOD_USER_INFO)})
      if (IOpenFrame* open = FindOpenWindow(kind, {})) ::DestroyWindow(open->GetFrameHwnd());
    qvtest::PumpFor(20);
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::ProfileEditor, {});
    SetSecondaryWindowCreator(SecondaryWindow::ModUserInfo, {});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    qv::SetServerAddresses(previous_);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    // The shared pointer to the store is cleared before the store is freed, or it would point at
    // freed memory.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ResetSessionConfig();
  }
  // The cast to a reference throws std::bad_cast if the frame holds another kind of view, so a
  // caller that gets a view back has the right one.
  CProfileEditView& OpenEditor() {
    const HWND hwnd = ShowProfileEditWindowChecked(CRect(100, 100, 440, 635), 0);
    auto* frame = dynamic_cast<CProfileEditWindowInterface*>(CWnd::FromHandle(hwnd));
    EXPECT_NE(frame, nullptr);
    return dynamic_cast<CProfileEditView&>(frame->View());
  }

  // Members are destroyed in reverse order, so the sandbox goes last, after the server and the
  // database that keep their files in it.
  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  QString dir_;
  std::unique_ptr<DatabaseInterface> db_;
  // Built on *db_, and declared after it so that it is destroyed first.
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED}, {}};  // frees the room-list text the sign-in posts
  CReplyRecorder loginView_;
  CSSLSocket socket_;
  CPeerSession peer_;
  ServerAddresses previous_;
};

TEST_F(ProfileEditNetTest, OkReachesTheServerAndAnotherClientHearsTheNewProfileMessage) {
  CProfileEditView& view = OpenEditor();
  view.StatusList().SetCurSel(2);
  view.NicknameEdit().SetText(QStringLiteral(u"회의 중입니다"));
  view.SendMessage(WM_COMMAND, CProfileEditViewBase::kOk, 0);
  // The wait is for the nickname line only. The count of ICN lines right after it relies on the
  // editor sending ICN before Nick.
  ASSERT_TRUE(server_.WaitForReceived("Nick\t", 5000));
  // Entry 2 of the status list is sent as the number 2, and exactly once. The server passes it on
  // to lee as an Icon line.
  EXPECT_EQ(server_.CountReceived("ICN\tkim\t2"), 1u);
  EXPECT_TRUE(peer_.WaitForLine(QStringLiteral(u"Nick\tkim\t회의 중입니다")));
  EXPECT_TRUE(peer_.WaitForLine("Icon\tkim\t2"));
}

TEST_F(ProfileEditNetTest, AChosenPhotoIsPutAndKeptAsTheUsersPhoto) {
  CProfileEditView& view = OpenEditor();
  const QString picture = sandbox_.Path("new_photo.png");
  QImage image(640, 480, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  ASSERT_TRUE(image.save(picture, "PNG"));
  // The file dialog is replaced by a function that gives the path at once. It holds picture by
  // reference, so that string must live until the click has been handled.
  view.choosePhotoFile = [&](CWnd*) { return picture; };
  // The photo's rectangle stays empty until the view has drawn it. The painting is forced and
  // waited for, because the click point is worked out from that rectangle.
  view.Invalidate();
  view.UpdateWindow();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !view.Photo().PhotoRect().IsRectEmpty(); }, 5000));
  const CPoint at = view.Photo().PhotoRect().CenterPoint();
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  const QString stored = QDir(dir_).filePath("photos/kim.jpg");
  // The pending mark shows that the upload has finished. The wait is longer than the others
  // because the file goes over the network first.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view.PhotoChangePending(); }, 10000)) << "the pop-up closed";
  EXPECT_EQ(FindAlertBox(QStringLiteral(u"업로드에 실패하였습니다."), view.m_hWnd), nullptr);
  ASSERT_TRUE(QFile::exists(stored));
  QFile original(picture), kept(stored);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
  // The bytes must be the same, so the picture is neither scaled nor converted: a PNG of 640 by
  // 480 is kept as it is under the name kim.jpg.
  EXPECT_EQ(kept.readAll(), original.readAll());
}

TEST_F(ProfileEditNetTest, ModMyInfoComesBackAsTheRecordTheEditorShowsNextTime) {
  User own;  // as the chart's load leaves it
  own.id = "kim";
  own.partId = "D100";
  // The text ends after item 3, which is empty, so all three boxes start empty and the values read
  // back later can only come from this test's change.
  own.info = QStringLiteral(u"김민수#과장#경영지원팀#");
  store_->Directory().PutUser(own);
  const HWND first = ShowModUserInfoWindowChecked();
  auto* window = dynamic_cast<CModUserInfoWindow*>(CWnd::FromHandle(first));
  ASSERT_NE(window, nullptr);
  window->View().PhoneEdit().SetText("0212345678");
  window->View().MobileEdit().SetText("01011112222");
  window->View().EmailEdit().SetText("kim@quorvex.test");
  window->View().SendMessage(WM_COMMAND, CModUserInfoView::kModify, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(first); }, 5000));
  EXPECT_TRUE(server_.WaitForReceived("MODMYINFO\tkim\t0212345678\t01011112222\tkim@quorvex.test", 5000));
  EXPECT_TRUE(peer_.WaitForLine("SetUserInfo\tkim\t"));
  // The new record comes back from the server some time after the first window has closed. The
  // second opening has to wait until the store holds the new mail address, or it would show the
  // old record.
  ASSERT_TRUE(qvtest::PumpUntil(
      [&] {
        const User* own = store_->FindUser("kim");
        return own != nullptr && own->info.contains("kim@quorvex.test");
      },
      10000));
  // The first window is gone by now, so this opens a new one that fills its boxes from the changed
  // record.
  auto* again = dynamic_cast<CModUserInfoWindow*>(CWnd::FromHandle(ShowModUserInfoWindowChecked()));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->View().PhoneEdit().GetText(), "0212345678");
  EXPECT_EQ(again->View().MobileEdit().GetText(), "01011112222");
  EXPECT_EQ(again->View().EmailEdit().GetText(), "kim@quorvex.test");
}

}  // namespace
