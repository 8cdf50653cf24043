// Toasts in the whole client against the development server: pushed notes, chat
// lines, alarms and a buddy's login raise their toasts, two alarms share one toast,
// a click on a chat toast opens the room, and a remote-control request's cancel link
// reaches the server until the peer's decline kills it.
#include <QFile>
#include <QWidget>

#include "alerts/notice_layout.h"
#include "alerts/notice_window.h"
#include "app/signin_fixture.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/directory_cache.h"
#include "storage/room_info.h"

namespace {

using qvtest::PumpUntil;

// Backslashes and line feeds as the server's push command takes them.
QString PushEscaped(const QString& text) {
  QString escaped = text;
  // Backslashes must be doubled first. In the other order, the backslash written for a line feed
  // would itself be doubled, and the server would read a backslash and the letter n instead of a
  // line break.
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return escaped;
}

// Each test signs kim in on a development server with lee as a buddy, then pushes events and waits
// for their toasts. Everything arrives over the connection, so results are awaited with a
// 15-second limit and not read at once.
class NoticeWindowNetTest : public qvtest::SignInFixture {
 protected:
  void TearDown() override {
    // Toasts and chat windows are destroyed before the base class takes down the client they rely
    // on.
    for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) open->DestroyWindow();
    // The chat window a click opened goes before the main window, as a user would close it.
    for (IOpenFrame* frame : OpenFrameWindows()) ::DestroyWindow(frame->GetFrameHwnd());
    SignInFixture::TearDown();
  }
  void SignInWithLeeAsBuddy() {
    WriteData();
    QFile folders(Data() + "/folders.json");
    ASSERT_TRUE(folders.open(QIODevice::WriteOnly));
    // The folder file is written before the server starts. It makes lee one of kim's buddies,
    // which the sign-in toast depends on.
    folders.write(R"({"kim": [{"id": "10", "parent": "0", "code": "", "name": "자주 연락", "order": "00010",
                     "members": ["lee"]}]})");
    folders.close();
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());
    // Toasts wait until the sign-in's own records are in.
    ASSERT_TRUE(PumpUntil([] { return GETSINGLE(CMessengerMgr).IsNotificationsReady(); }, 15000));
  }
  static CNoticeWindow* Toast(WORD kind, const CString& key = CString()) {
    // The first open toast of the kind is returned, and an empty key matches any key.
    for (CNoticeWindow* open : CNoticeWindow::OpenNotices())
      if (open->Kind() == kind && (key.isEmpty() || open->Param().b == key)) return open;
    return nullptr;
  }
  static CNoticeWindow* WaitForToast(WORD kind, const CString& key = CString()) {
    // The outcome of the wait is dropped because the second lookup tells the same: after a timeout
    // it gives null, which the caller has to check.
    PumpUntil([&] { return Toast(kind, key) != nullptr; }, 15000);
    return Toast(kind, key);
  }
  bool PushAlarm(const QString& key, const QString& title) {
    // The doubled backslashes send a backslash and a t as two characters, which the push command
    // turns into the field separator. The key is the second field and becomes the toast's item
    // key.
    return server_.Push("kim", "NOTIFY\\t" + key + "\\t전자결재\\t20261228100500\\t" + title +
                                   "\\t결재 문서가 도착했습니다\\thttp://127.0.0.1/pages/approval");
  }
};

TEST_F(NoticeWindowNetTest, PushedEventsRaiseTheirToastsAndAChatToastOpensItsRoom) {
  ASSERT_NO_FATAL_FAILURE(SignInWithLeeAsBuddy());
  // Here the line feeds are real and the backslash between id and name is a single one, so the
  // field has to go through PushEscaped to arrive unchanged.
  const QString noteField = QStringLiteral("n_push_1\n\n\nkim\\김민수\n보고서를 보냈습니다.");
  ASSERT_TRUE(server_.Push("kim", "NOTIFY\\t20261228100000001\\tlee<BR>이서연<BR>개발팀\\t20261228100000001\\t주간 "
                                  "보고\\t" + PushEscaped(noteField) + "\\t[MESSAGE]"));
  CNoticeWindow* note = WaitForToast(TOAST_NOTE);
  ASSERT_NE(note, nullptr);
  // Field c holds just the id, the first part of the sender field that is split by BR marks.
  EXPECT_EQ(note->Param().c, "lee");

  ASSERT_TRUE(server_.Push("kim", "NOTIFY\\t20261228100000002\\tlee<BR>이서연<BR>\\t20261228100000002\\tCHAT\\t점심 "
                                  "어때요?\\tkim_lee<BR>kim,lee<BR>김민수,이서연<BR>lee_1<BR>{}"));
  CNoticeWindow* chat = WaitForToast(TOAST_CHAT, "kim_lee");
  ASSERT_NE(chat, nullptr);
  // The click has to wait until the room is known. For an unknown room a chat toast starts a chat
  // with the sender instead of opening the room.
  ASSERT_TRUE(PumpUntil([] { return CRoomInfoMgr::GetInstance().FindRoom("kim_lee") != nullptr; }, 15000));
  chat->Activate();
  EXPECT_TRUE(PumpUntil([] { return FindTalkWindowHandle("kim_lee") != 0; }, 15000));

  ASSERT_TRUE(PushAlarm("alarm_push_1", QStringLiteral(u"휴가 신청")));
  CNoticeWindow* alarm = WaitForToast(TOAST_ALARM);
  ASSERT_NE(alarm, nullptr);
  ASSERT_TRUE(PushAlarm("alarm_push_2", QStringLiteral(u"출장 신청")));
  // The second alarm goes into the toast that is already open, so the same pointer is watched
  // until its count reaches 2.
  EXPECT_TRUE(PumpUntil([alarm] { return alarm->Count() == 2; }, 15000));
  int alarmToasts = 0;
  for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) alarmToasts += open->Kind() == TOAST_ALARM ? 1 : 0;
  EXPECT_EQ(alarmToasts, 1);
  EXPECT_EQ(alarm->Param().a, QStringLiteral(u"2 건의 알림이 있습니다."));

  // The buddy signs in: the toast names lee, not the word LOGIN.
  ASSERT_TRUE(PumpUntil([] { return !CDBEmulator::GetInstance().Directory().FolderUsers().empty(); }, 15000));
  // lee is set to 0 first, so that the 1 that follows is a change to signed in. The buddy list has
  // to be loaded by then, as the toast is raised for buddies alone.
  ASSERT_TRUE(server_.Push("kim", "Icon\\tlee\\t0"));
  ASSERT_TRUE(server_.Push("kim", "Icon\\tlee\\t1"));
  CNoticeWindow* login = WaitForToast(TOAST_SIGN_IN);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->Param().c, "lee");
  EXPECT_TRUE(login->Param().d.startsWith(QStringLiteral(u"이서연")));
}

TEST_F(NoticeWindowNetTest, TheCancelLinkReachesThePeerUntilItsDeclineKillsIt) {
  ASSERT_NO_FATAL_FAILURE(SignInWithLeeAsBuddy());
  auto* request = new CNoticeWindow;
  ASSERT_TRUE(request->CreateNotice(QStringLiteral(u"이서연님에게 원격제어를 요청했습니다."), "REMOTE", TOAST_REMOTE,
                                    "lee", QStringLiteral(u"이서연"), 0, CString(), CString(), 1, 1, 0));
  request->GetWidget()->grab();  // the paint lays the link out
  // The link's rectangle is empty until a paint has laid it out, so reading it before the grab
  // would give no point to click.
  const CPoint link = request->CancelRect().CenterPoint();
  ASSERT_FALSE(request->CancelRect().IsRectEmpty());
  request->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(link.x, link.y));
  request->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(link.x, link.y));
  // The relayed command names the peer first and the user who cancels second.
  EXPECT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tREMOTECONTROL_CANCEL\tlee\tkim\t", 15000));
  EXPECT_TRUE(PumpUntil([] { return Toast(TOAST_REMOTE) == nullptr; }, 15000));

  // Cancelling closed the first toast, so the decline needs a new one. A decline leaves its toast
  // open and changes the key from REMOTE to REMOTE_CANCEL along with the sentence.
  auto* second = new CNoticeWindow;
  ASSERT_TRUE(second->CreateNotice(QStringLiteral(u"이서연님에게 원격제어를 요청했습니다."), "REMOTE", TOAST_REMOTE, "lee",
                                   QStringLiteral(u"이서연"), 0, CString(), CString(), 1, 1, 0));
  ASSERT_TRUE(server_.Push("kim", "REMOTECONTROL_DECLINE\\tkim\\tlee\\t이서연"));
  EXPECT_TRUE(PumpUntil([second] { return second->Param().b == "REMOTE_CANCEL"; }, 15000));
  // Painting once more shows that the link is not laid out again after the decline.
  second->GetWidget()->grab();
  EXPECT_TRUE(second->CancelRect().IsRectEmpty());
  EXPECT_EQ(second->Param().a, QStringLiteral(u"이서연님이 원격제어 요청을 거절하였습니다."));
}

}  // namespace
