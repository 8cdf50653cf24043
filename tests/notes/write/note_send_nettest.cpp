// Writing and sending a note in the second-generation window against the
// development server: the refusals in their order, the note as the server receives
// it and as the store keeps it, its reserved form, the recipient count of a bulk
// note at 199 and at 200, and the masking of resident numbers.
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QFileInfo>
#include <QTimer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "net/recording_window.h"
#include "net/ssl_socket.h"
#include "notes/note_fixture.h"
#include "notes/note_sign_in.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/write/message_type_select.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_attachments.h"
#include "common/user_folders.h"
#include "notes/write/note_window_messages.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/window/owned_post.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace notetest {
namespace {

using Id = CMessageView2;

// Two departments of the count: D900 holds 197 users and its sub-department D910
// two more (199 in all), D901 one.
void WriteCountedOrganisation(const QString& dir) {
  // The user list is left open after its third entry, so that the loop can append more, each
  // starting with its own comma, before the closing brackets are added.
  QString users = R"({"users": [
  {"id": "kim", "name": "김철수", "department": "D100", "position": "과장", "password": "pass1234", "empcode": "1"},
  {"id": "lee", "name": "이서연", "department": "D200", "position": "대리", "password": "pw", "empcode": "2"},
  {"id": "solo", "name": "혼자", "department": "D901", "position": "사원", "password": "pw", "empcode": "3"})";
  // Users 0 to 196 go to D900 and 197 and 198 to D910: 197 + 2 = 199. Changing either bound moves
  // the count off the edge the bulk test stands on.
  for (int i = 0; i < 199; ++i)
    users += QStringLiteral(R"(,
  {"id": "u%1", "name": "u%1", "department": "%2", "position": "사원", "password": "pw", "empcode": "x%1"})")
                 .arg(i)
                 .arg(i < 197 ? "D900" : "D910");
  users += "]}";
  qvtest::WriteText(QDir(dir).filePath("users.json"), users.toUtf8().constData());
  qvtest::WriteText(QDir(dir).filePath("departments.json"), R"({"departments": [
  {"id": "D100", "name": "경영지원팀", "parent": ""}, {"id": "D200", "name": "개발팀", "parent": ""},
  {"id": "D900", "name": "영업본부", "parent": ""}, {"id": "D910", "name": "영업1팀", "parent": "D900"},
  {"id": "D901", "name": "지원실", "parent": ""}]})");
}

// Each test runs a signed-in session of kim against a development server of its own. Notes are
// opened through the normal opener, and results are read from three sides: the view, the lines the
// server received and the row in the store.
class NoteSendNetTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    // The generation and the creator must both be set before the first window is opened, since
    // Write expects a CMessageWindow2 back.
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    InstallNoteWindowCreator();
    SetMyPosition("과장");
    SetMyDeptName("경영지원팀");
    // Emptied so that no limit, window place or header setting from elsewhere bears on a test;
    // those that need one set it themselves.
    for (const char* key : {"MAX_USER_MSG", "MSG_LASTPOS", "USE_HEADER_FOOTER", "SEND_MESSAGE_LIMIT_CONTENT"})
      store_->SetConfigValue(key, "");
    CProcessor::GetInstance().ResetToStart();
    const QString data = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data);
    // Written after the sample data and before the server starts, so that its users and
    // departments are the ones served.
    WriteCountedOrganisation(data);
    ASSERT_TRUE(server_.Start(data)) << server_.Error().toStdString();
    // Signing in needs the server's certificate authority from the settings file; the cached
    // values are dropped next so that the new entry is read.
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    // A fatal failure inside a helper ends only the helper. The wrapper ends SetUp as well, so no
    // test goes on without a session.
    ASSERT_NO_FATAL_FAILURE(notetest::SignInKim(server_, mainWindow_, loginView_, socket_));
    // Tests start with nothing blocked, whatever the sign-in set.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
  }
  void TearDown() override {
    // A frame that closes may take others with it: only handles are kept across closes.
    std::vector<HWND> frames;
    // The handles are copied first because closing frames changes the list being walked.
    for (IOpenFrame* frame : OpenFrameWindows()) frames.push_back(frame->GetFrameHwnd());
    for (HWND frame : frames)
      if (::IsWindow(frame)) ::SendMessage(frame, WM_CLOSE, 0, 0);
    // Windows that did not go with WM_CLOSE are destroyed outright.
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    // Site code and permission flags are global state and would reach the next test if left set.
    SetSiteCode(CString());
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    NoteUiTest::TearDown();
  }
  // Waits for a condition while the session's own traffic through mainWindow_ is handled; returns
  // false once the timeout passes.
  template <typename Done>
  bool Pump(Done done, int timeoutMs = 10000) {
    return notetest::PumpSession(mainWindow_, done, timeoutMs);
  }
  // Opens a writing window and gives it a fixed size of 602 by 602. The result is null when the
  // opener refuses, and the handle goes into opened_ for TearDown. An empty body leaves the text
  // untouched.
  CMessageWindow2* Write(const CStringArray& ids, const CStringArray& names, const CString& body) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.recipientIds = ids;
    request.recipientNames = names;
    const HWND window = OpenNoteWindowChecked(request);
    if (window == 0) return nullptr;
    opened_.push_back(window);
    auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window));
    CRect r;
    frame->GetWindowRect(&r);
    frame->MoveWindow(r.left, r.top, 602, 602);
    if (!body.isEmpty()) frame->View().Body().ReplaceSel(body);
    return frame;
  }
  // Waits until the server has received such a line and returns the last match, as later ones
  // overwrite found. After a timeout the result is empty, so the caller's comparison fails.
  std::string LineStartingWith(const std::string& prefix) {
    std::string found;
    Pump([&] {
      // rfind from position 0 matches only at the very start, so "MESSAGEFROMPC" does not match
      // inside "RESERVED_MESSAGEFROMPC".
      for (const std::string& line : server_.ReceivedLines())
        if (line.rfind(prefix, 0) == 0) found = line;
      return !found.empty();
    });
    return found;
  }
  // Alerts are looked up by the frame that owns them, which keeps those of other windows out.
  static HWND FrameOf(CMessageView2& view) { return view.GetParent()->GetSafeHwnd(); }

  qvtest::TempDir temp_;
  qvtest::DevServerProcess server_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
  // Handles, not pointers: a window may be long closed, and its object gone, by the time TearDown
  // looks.
  std::vector<HWND> opened_;
};

TEST_F(NoteSendNetTest, EachRefusalShowsItsTextAndSendsNothing) {
  struct Case {
    const char* what;
    CStringArray ids;
    const char16_t* body;
    std::function<void(CMessageView2&)> arrange;
    const char16_t* notice;
  } cases[] = {
      {"no recipient", {}, u"본문", nullptr, u"수신자를 선택하세요"},
      {"empty body", {"lee"}, u"", nullptr, u"쪽지 내용을 입력하세요"},
      {"a reserved time a minute ago", {"lee"}, u"본문",
       [](CMessageView2& v) {
         // One minute back, with 1 as the check state, the same message the time picker sends.
         // SendOwned hands the heap string over with it.
         qv::SendOwned(v.GetSafeHwnd(), UM_RESERVED_TIME, std::make_unique<CString>(MakeTimeKeyWithOffset(-60, 12)), 1);
       },
       u"예약 전송 시간이 현재 시간보다 이전입니다."},
      {"sending blocked", {"lee"}, u"본문",
       [](CMessageView2&) { SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0x1); }, u"해당 권한이 없습니다."},
      {"a failed upload", {"lee"}, u"본문", [](CMessageView2& v) { v.SendNote(0); }, u"파일 전송을 실패하였습니다."},
  };
  for (const Case& c : cases) {
    // The blocked case leaves the flag set. It is cleared before each window opens, and arrange
    // sets it only afterwards, so the refusal is the one made by Send.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    // One name per id; with no ids the name list is empty too.
    CMessageWindow2* frame = Write(c.ids, CStringArray(c.ids.size(), "이서연"), QString::fromUtf16(c.body));
    ASSERT_NE(frame, nullptr) << c.what;
    CMessageView2& view = frame->View();
    if (c.arrange) c.arrange(view);
    // The failed upload has already been refused inside arrange by SendNote(0). Calling OnSend as
    // well would start an ordinary send, so that case is told apart by its notice.
    if (QString::fromUtf16(c.notice) != QStringLiteral(u"파일 전송을 실패하였습니다.")) view.OnSend();
    EXPECT_NE(FindAlertBox(QString::fromUtf16(c.notice), FrameOf(view)), nullptr) << c.what;
    EXPECT_FALSE(view.IsSent()) << c.what;
    // A refusal must leave the window open so that the user can correct the note.
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd())) << c.what;
    frame->DestroyWindow();
  }
  // Checked once after all cases: no refusal may have left a row or reached the server.
  EXPECT_EQ(Stored("SELECT count(*) FROM tblMessage"), "0");
  EXPECT_EQ(server_.CountReceived("MESSAGEFROMPC"), 0u);
}

TEST_F(NoteSendNetTest, TheServerGetsTheNoteAndTheStoreKeepsItsCopy) {
  // The second name holds a slash, the character that separates labels, so it has to appear as
  // {SLASH} below.
  CMessageWindow2* frame = Write({"lee", "{GROUP}D200"}, {QStringLiteral(u"이서연"), QStringLiteral(u"개발/팀")}, "첫 줄");
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  view.CheckBox(Id::kReadNotify)->SetCheck(BST_CHECKED);
  view.CheckBox(Id::kIndividualSend)->SetCheck(BST_CHECKED);
  CRect client;
  // Measured before sending, because the size goes into the note's {SIZEINFO:width:height} field
  // and the window may close afterwards.
  view.GetClientRect(&client);
  view.OnSend();
  ASSERT_TRUE(view.IsSent());
  const CString id = view.NoteKey();
  ASSERT_TRUE(id.startsWith("kim_")) << id.toStdString();
  const std::string line = LineStartingWith("MESSAGEFROMPC\t");
  const std::string size = QStringLiteral("{SIZEINFO:%1:%2}{ALERTALL}").arg(client.Width()).arg(client.Height()).toStdString();
  // The department comes first although it was passed second. In a label a backslash parts key
  // from name and a slash parts one receiver from the next.
  const std::string labels = "[H]{GROUP}D200\\개발{SLASH}팀/lee\\이서연";
  // Tabs part the fields: receivers, sender, name with position, department, size, then the
  // content twice. Both copies carry the key, three line breaks, the labels and the text; the
  // second goes on with {RTF} and the rich form.
  const std::string head = "MESSAGEFROMPC\t{GROUP}D200,lee\tkim\t김철수 과장\t경영지원팀\t" + size + "\t" +
                           id.toStdString() + "\n\n\n" + labels + "\n첫 줄\t" + id.toStdString() + "\n\n\n" + labels +
                           "\n첫 줄{RTF}{\\rtf";
  // Only the head is compared, so the rest of the rich text is free to vary.
  EXPECT_EQ(line.substr(0, head.size()), head);
  const CString row = Stored("SELECT sSenderName || '|' || sSubject || '|' || sReceivers || '|' || cIsSend || '|' || "
                             "sReadComplete || '|' || sHiddenReceivers FROM tblMessage WHERE sMsgId='" + id + "'");
  // The store joins name and position with "#" where the line to the server has a space. The
  // labels are the same but without the leading [H].
  EXPECT_EQ(row.toStdString(), "김철수#과장|" + size + "|{GROUP}D200\\개발{SLASH}팀/lee\\이서연|Y|Y|Y");
  // The stored content begins with the body itself, without the key and labels that precede it on
  // the line.
  EXPECT_TRUE(Stored("SELECT sContent FROM tblMessage WHERE sMsgId='" + id + "'").startsWith("첫 줄{RTF}{\\rtf"));
}

TEST_F(NoteSendNetTest, AReservedNoteCarriesItsTimeFirst) {
  CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, "예약");
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  const CString later = MakeTimeKeyWithOffset(3600, 12);
  // An hour ahead, so the time is still in the future when Send compares it with the clock.
  qv::SendOwned(view.GetSafeHwnd(), UM_RESERVED_TIME, std::make_unique<CString>(later), 1);
  view.OnSend();
  ASSERT_TRUE(view.IsSent());
  const CString id = view.NoteKey();
  const std::string line = LineStartingWith("RESERVED_MESSAGEFROMPC\t");
  // 23 is the length of "RESERVED_MESSAGEFROMPC" and its tab, and 5 that of "lee" between two
  // tabs. The time thus stands before the receivers, where a plain note has them first.
  EXPECT_EQ(line.substr(0, 23 + later.size() + 5), "RESERVED_MESSAGEFROMPC\t" + later.toStdString() + "\tlee\t");
  EXPECT_EQ(Stored("SELECT sReservedDate FROM tblMessage WHERE sMsgId='" + id + "'"), later);
}

TEST_F(NoteSendNetTest, TheBulkCountGoesOnAt199AndAsksTheKindAt200) {
  SetSite11Edition(true);
  {  // D900 with its sub-department: 199 people.
    CMessageWindow2* frame = Write({"{GROUP}D900"}, {QStringLiteral(u"영업본부")}, "공지");
    ASSERT_NE(frame, nullptr);
    CMessageView2& view = frame->View();
    // Taken before the send, since the frame may not be asked for it later.
    const HWND window = frame->GetSafeHwnd();
    view.OnSend();
    // OnSend only asks the server for the head count at first; the note waits for the answer.
    EXPECT_FALSE(view.IsSent());
    // Once sent the window closes and takes its view: it is asked only while it lives.
    EXPECT_TRUE(Pump([&] { return !::IsWindow(window) || view.IsSent(); }));
    if (::IsWindow(window)) {
      EXPECT_FALSE(view.TypeSelectOpen());
    }
  }
  {  // One person more: the kind pop-up, then a note without "{ALERTALL}".
    CMessageWindow2* frame = Write({"{GROUP}D900", "solo"}, {QStringLiteral(u"영업본부"), QStringLiteral(u"혼자")}, "공지");
    ASSERT_NE(frame, nullptr);
    CMessageView2& view = frame->View();
    view.CheckBox(Id::kReadNotify)->SetCheck(BST_CHECKED);
    view.OnSend();
    // 199 people in D900 and its sub-department plus solo make 200, the first count that opens the
    // kind pop-up.
    ASSERT_TRUE(Pump([&] { return view.TypeSelectOpen(); }));
    EXPECT_FALSE(view.IsSent());
    // Stands in for the pop-up's OK. SendMessage returns after the view has handled it, so the
    // sent state can be checked at once.
    view.SendMessage(UM_NOTE_KIND_CHOSEN, 1, 0);
    ASSERT_TRUE(view.IsSent());
    EXPECT_EQ(view.NoteKind(), "ANNOUNCE");
    const CString subject = Stored("SELECT sSubject FROM tblMessage WHERE sMsgId='" + view.NoteKey() + "'");
    // The read-notify box is checked above, yet a bulk note of this kind goes out without the
    // mark.
    EXPECT_FALSE(subject.contains("{ALERTALL}")) << subject.toStdString();
  }
  // One request for each of the two sends. Only the department stands in that field: solo is not
  // asked about, and D910 is counted by way of its parent.
  EXPECT_EQ(server_.CountReceived("UserCountRequest\tD900\t"), 2u);
}

// A count the server names for a window that never asked is not delivered.
TEST_F(NoteSendNetTest, ACountReachesOnlyAWindowThatAsked) {
  CRecordingWindow stranger;
  // The line is fed straight to the processor, with the window's handle in decimal as the field
  // that names the receiver of the count.
  CProcessor::GetInstance().ReceiveProcess("UserCountResponse\t5\t" +
                                           QString::number(static_cast<qulonglong>(stranger.GetSafeHwnd())));
  // A message posted to the window would arrive only now; without these two calls a count of zero
  // would prove nothing.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(stranger.Count(UM_USER_COUNT), 0);
}

TEST_F(NoteSendNetTest, ResidentNumbersAreMaskedOnlyInTheTextTheUserWasAskedAbout) {
  // The site code turns the question on; TearDown clears it.
  SetSiteCode("SITE34");
  const CString number = QStringLiteral(u"번호 900101-1234568");
  // Answers as the question box would: yes or no in wParam and, in lParam, a heap list whose first
  // entry says which question is meant.
  auto answer = [](CMessageView2& view, bool accept) {
    qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, accept ? 1 : 0, std::make_unique<CStringArray>(CStringArray{"CHECKRESIDENT"}));
  };
  const CString question = QStringLiteral(u"주민등록패턴이 감지되었습니다.\n주민등록번호 뒤 6자리를 *로 변환하여 전송하시겠습니까?");
  {  // Declined: nothing goes, the text stays, the next Send asks again.
    CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, number);
    CMessageView2& view = frame->View();
    view.OnSend();
    EXPECT_NE(FindAlertBox(question, FrameOf(view)), nullptr);
    answer(view, false);
    EXPECT_FALSE(view.IsSent());
    EXPECT_EQ(view.Body().GetText(false), number);
    // Back at 0, the mark no longer lets a send pass, so the next one has to ask again.
    EXPECT_EQ(view.ResidentChecked(), 0);
    frame->DestroyWindow();
  }
  {  // Edited between the question and the accepted answer: asked again, nothing masked.
    CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, number);
    CMessageView2& view = frame->View();
    view.OnSend();
    // Leaves nothing selected, so that the new number is added instead of replacing text.
    view.Body().SetSelection(-1, -1);
    view.Body().ReplaceSel(QStringLiteral(u" 800202-2345671"));
    // The consent covers only the text that was there when the question was shown. With a second
    // number added it no longer applies, and the first keeps its digits.
    answer(view, true);
    EXPECT_FALSE(view.IsSent());
    EXPECT_TRUE(view.Body().GetText(false).contains("1234568"));
    frame->DestroyWindow();
  }
  {  // Accepted: the last six digits go as "*".
    CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, number);
    CMessageView2& view = frame->View();
    view.OnSend();
    answer(view, true);
    ASSERT_TRUE(view.IsSent());
    // The digit right after the hyphen stays and the six behind it become stars.
    EXPECT_EQ(view.Body().GetText(false), QStringLiteral(u"번호 900101-1******"));
    const std::string line = LineStartingWith("MESSAGEFROMPC\t");
    // The stars directly before {RTF} show that the plain copy on the line was masked too, not
    // only the text in the window.
    EXPECT_NE(line.find("번호 900101-1******{RTF}"), std::string::npos);
  }
}

}  // namespace
}  // namespace notetest

namespace notetest {
namespace {

// Keys in the order of the box, so the tests check order as well as membership.
CStringArray Keys(CMessageView2& view) {
  CStringArray keys;
  for (const auto& entry : view.RecipientsBox().Entries()) keys << entry->key;
  return keys;
}

// Both texts are comma-separated lists that run in parallel, the first name belonging to the first
// id.
void AddRecipients(CMessageView2& view, const CString& ids, const CString& names) {
  qv::SendOwned(view.GetSafeHwnd(), UM_ADD_RECIPIENTS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, names}));
}

// The groups text holds ids, a grave accent and then names, each list comma-separated. The kind
// decides the prefix of the resulting keys.
void AddGroups(CMessageView2& view, const CString& groups, const CString& kind) {
  qv::SendOwned(view.GetSafeHwnd(), UM_ADD_GROUP_RECIPIENTS,
                std::make_unique<OpenNoteAddition>(OpenNoteAddition{true, groups, kind}));
}

TEST_F(NoteSendNetTest, ThePickersAnswerReplacesTheRecipientsOutsideSite11AndTheLimitHolds) {
  CMessageWindow2* frame = Write({"lee", "{GROUP}D200"}, {QStringLiteral(u"이서연"), QStringLiteral(u"개발팀")}, "");
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  AddRecipients(view, "solo,lee", QStringLiteral(u"혼자,이서연"));
  // Outside site 11 the answer is the whole new list: D200 is gone because it was not in it, solo
  // has joined, and lee stands first although the answer named it second.
  EXPECT_EQ(Keys(view), (CStringArray{"lee", "solo"}));
  SetSite11Edition(true);
  AddRecipients(view, "kim", QStringLiteral(u"김철수"));
  // With the edition on, the same message only adds: kim joins and the others stay.
  EXPECT_EQ(Keys(view), (CStringArray{"lee", "solo", "kim"}));
  SetSite11Edition(false);
  const CString limitText = QStringLiteral(u"쪽지 수신자 인원(<MAX_COUNT>명)을 초과하였습니다.\r\n\r\n※ 수신자 제한 인원 대상에서 부서는 제외됩니다.");
  // With a limit of 1, two users are too many. The limit "x" is no number and refuses even a
  // single user; the notice shows the setting as it was stored.
  for (const char* limit : {"1", "x"}) {
    store_->SetConfigValue("MAX_USER_MSG", limit);
    AddRecipients(view, limit == CString("1") ? "u1,u2" : "u1", "a,b");
    CString text = limitText;
    text.replace("<MAX_COUNT>", limit);
    EXPECT_NE(FindAlertBox(text, FrameOf(view)), nullptr) << limit;
    // A refused answer changes nothing, not even in part: neither u1 nor u2 got in.
    EXPECT_EQ(Keys(view), (CStringArray{"lee", "solo", "kim"})) << limit;
  }
  store_->SetConfigValue("MAX_USER_MSG", "");
}

TEST_F(NoteSendNetTest, DepartmentsAndGroupsJoinAsEntriesAndSwitchOffTheReadNotifyBox) {
  CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, "");
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  view.CheckBox(Id::kReadNotify)->SetCheck(BST_CHECKED);
  // One message makes two entries, and {SLASH} in the second name is turned back into a slash.
  AddGroups(view, QStringLiteral(u"D900,D901`영업본부,지원{SLASH}실"), "part");
  AddGroups(view, QStringLiteral(u"7`친구"), "group");
  // Without the separator there are no ids to tell from names; the message is dropped, as the list
  // below shows.
  AddGroups(view, QStringLiteral(u"no grave accent"), "part");
  // The answer 0 to the sub-department question leaves D910 out, which becomes an entry of its own
  // with the {GROUP_EXCLUDE} prefix.
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"SUB_PART", "D910", QStringLiteral(u"영업1팀")}));
  EXPECT_EQ(Keys(view), (CStringArray{"lee", "{GROUP}D900", "{GROUP}D901", "{GROUP_MY}7", "{GROUP_EXCLUDE}D910"}));
  EXPECT_EQ(view.RecipientsBox().Entries()[2]->name, QStringLiteral(u"지원/실"));
  // The count message is sent by hand with the present number of entries. It is what makes the
  // view set the read-notify box again, here clearing and disabling it.
  view.SendMessage(UM_RECIPIENT_COUNT, 0, static_cast<LPARAM>(view.RecipientsBox().Entries().size()));
  EXPECT_EQ(view.CheckBox(Id::kReadNotify)->GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(view.CheckBox(Id::kReadNotify)->IsWindowEnabled());
  view.RecipientsBox().RemoveAll();
  // With the box empty the option is available again. Only its being enabled is checked, not its
  // check state.
  view.SendMessage(UM_RECIPIENT_COUNT, 0, 0);
  EXPECT_TRUE(view.CheckBox(Id::kReadNotify)->IsWindowEnabled());
}

TEST_F(NoteSendNetTest, ACaptureJoinsTheBodyFromTheChatTemporaryFolder) {
  CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, "");
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  const QString shot = temp_.File("shot.jpg");
  qvtest::WriteText(shot, "jpeg bytes");
  qv::SendOwned(view.GetSafeHwnd(), UM_CAPTURE_READY, std::make_unique<CString>(shot));
  // The capture is moved, not copied: the file is gone from its first place as soon as the message
  // has been handled.
  EXPECT_FALSE(QFile::exists(shot));
  const CString tokens = view.Body().GetTextWithObjectTokens();
  // The body holds a token in place of the picture, with a placeholder for the key the note does
  // not have yet and a new file name of 18 digits.
  EXPECT_TRUE(tokens.contains(QRegularExpression(R"(^\s*/FILE:\[CURRENT_MESSAGE_ID\]:\d{18}\.jpg/\s*$)")))
      << tokens.toStdString();
  ASSERT_EQ(LocalAttachments(view.Body()).size(), 1);
  EXPECT_TRUE(LocalAttachments(view.Body())[0].startsWith(GetTalkTempFolder()));
}

}  // namespace
}  // namespace notetest

namespace notetest {
namespace {

// Builds one recipient as the box holds it. The key is taken as given, so prefixes and position
// parts have to be in it already.
std::unique_ptr<USERTYPEIDNAME> Entry(const char* key, const char16_t* name, int isUser, int groupKind) {
  auto entry = std::make_unique<USERTYPEIDNAME>();
  entry->key = key;
  entry->name = QString::fromUtf16(name);
  entry->isUser = isUser;
  entry->groupKind = groupKind;
  return entry;
}

TEST(NoteReceiversTest, KeysAndLabelsWithDepartmentsMergedPerPosition) {
  RecipientEntries entries;
  entries.push_back(Entry("D100|P1", u"총무팀 과장", 0, 1));
  entries.push_back(Entry("lee", u"이/서연", 1, 0));
  entries.push_back(Entry("D200", u"개발팀", 0, 1));
  entries.push_back(Entry("D300", u"영업팀", 0, 3));
  entries.push_back(Entry("D100|P2", u"총무팀 대리", 0, 1));
  entries.push_back(Entry("{GROUP_MY}7", u"친구", 0, 2));
  CString ids, labels;
  // Kind 1 gets {GROUP} and kind 3 {GROUP_EXCLUDE}, while the kind 2 key brings its own prefix.
  // The entries D100|P1 and D100|P2 become one id, {GROUP}D100^P1|P2, placed last.
  CMessageView2::BuildReceivers(entries, true, ids, labels);
  EXPECT_EQ(ids, "lee,{GROUP}D200,{GROUP_EXCLUDE}D300,{GROUP_MY}7,{GROUP}D100^P1|P2");
  // The labels are not merged: both positions keep their own, after the others, and the slash in a
  // name is replaced.
  EXPECT_EQ(labels, QStringLiteral(u"lee\\이{SLASH}서연/{GROUP}D200\\개발팀/{GROUP_EXCLUDE}D300\\영업팀/{GROUP_MY}7\\친구/"
                                   u"D100|P1\\총무팀 과장/D100|P2\\총무팀 대리"));
  // Takes out both D100 entries and the own group, leaving lee, D200 and D300. The second call
  // must replace the texts of the first, not add to them.
  entries.erase(entries.begin());
  entries.pop_back();
  entries.pop_back();
  CMessageView2::BuildReceivers(entries, false, ids, labels);
  EXPECT_EQ(ids, "lee,{GROUP}D200,{GROUP_EXCLUDE}D300");
}

TEST_F(NoteSendNetTest, TheAttachCommandTakesTheFilesChosenInTheOpenFileDialog) {
  CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, "");
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  const QString path = temp_.File("chosen.txt");
  qvtest::WriteText(path, "chosen");
  // Set up before the command, because the dialog is modal and holds SendMessage until it closes;
  // the timer fires inside the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    qvtest::PumpUntil([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }, 5000);
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
  view.SendMessage(WM_COMMAND, Id::kAttachFile, 0);
  const CStringArray attached = view.Body().GetLocalAttachments();
  ASSERT_EQ(attached.size(), 1);
  // Canonical paths are compared, since the dialog may spell the same file differently, for
  // example through a symbolic link.
  EXPECT_EQ(QFileInfo(attached[0]).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
}

}  // namespace
}  // namespace notetest

namespace notetest {
namespace {

// A content over SEND_MESSAGE_LIMIT_CONTENT is refused in a system message box that
// names both numbers with thousands separators; nothing goes.
TEST_F(NoteSendNetTest, AContentOverTheLimitIsRefusedWithBothNumbers) {
  store_->SetConfigValue("SEND_MESSAGE_LIMIT_CONTENT", "10");
  // 1200 characters are far over the limit of 10 and bring the reported count to four digits at
  // least, so that a thousands separator must appear.
  CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, QString(1200, QLatin1Char('a')));
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  QString shown;
  // A named std::function, so that it can set itself up again every 10 ms until the message box is
  // there.
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      QTimer::singleShot(10, answer);
      return;
    }
    // The text is read before the click, which ends the box.
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  };
  // Has to be set before OnSend, which does not return until the modal box is answered.
  QTimer::singleShot(10, answer);
  view.OnSend();
  EXPECT_TRUE(shown.startsWith(QStringLiteral(u"서식 포함 문자 수가 최대 문자 수 10자를 초과하여"))) << shown.toStdString();
  // At least one comma group is required, as in "1,200"; the exact number is left open because the
  // formatting counts too.
  EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral(u"현재 입력 문자 수 : \\d{1,3}(,\\d{3})+자")))) << shown.toStdString();
  EXPECT_FALSE(view.IsSent());
  store_->SetConfigValue("SEND_MESSAGE_LIMIT_CONTENT", "");
}

}  // namespace
}  // namespace notetest

namespace notetest {
namespace {

TEST_F(NoteSendNetTest, TheHeaderAndFooterFrameTheNoteWhenTheirBoxIsChecked) {
  store_->SaveNoteHeader("{\\rtf1\\ansi HEAD\\par}", 1);
  store_->SaveNoteFooter("{\\rtf1\\ansi FOOT\\par}", 1);
  CMessageWindow2* frame = Write({"lee"}, {QStringLiteral(u"이서연")}, "BODY");
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  view.CheckBox(Id::kHeaderFooter)->SetCheck(BST_CHECKED);
  view.OnSend();
  ASSERT_TRUE(view.IsSent());
  const CString content = Stored("SELECT sContent FROM tblMessage WHERE sMsgId='" + view.NoteKey() + "'");
  // Only the plain part before {RTF} is compared. Without that mark left() would get -1 and return
  // the whole content.
  const CString plain = content.left(content.indexOf("{RTF}"));
  // Header, body and footer must follow in this order with only white space between them.
  EXPECT_TRUE(plain.contains(QRegularExpression("^HEAD\\s+BODY\\s+FOOT\\s*$"))) << plain.toStdString();
  // Both are emptied again so that the saved frame does not stay in the store.
  store_->UpdateNoteHeader("", 0);
  store_->UpdateNoteFooter("", 0);
}

}  // namespace
}  // namespace notetest
