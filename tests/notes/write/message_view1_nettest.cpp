// Writing and sending a note in the first-generation window against the development
// server: the note line as the server receives it (the typed subject, the important
// mark, the picture kind, cut keys, merged positions), the pictures of the body and
// the attachments on the file port, the barrier's department answer at its three
// levels, and the body of a note that only carries a file.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/chosen_positions.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "files/documents/decrypt_mgr.h"
#include "net/processor.h"
#include "net/recording_window.h"
#include "net/ssl_socket.h"
#include "notes/note_fixture.h"
#include "notes/note_sign_in.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"
#include "support/temp_dir.h"
#include "support/text_file.h"
#include "files/documents/scripted_drm_automation.h"

namespace notetest {
namespace {

using V = CMessageView;

// Each test gets its own server process, data folder and signed-in socket from SetUp. A test opens
// a note with Write, sends it with OnSend, waits for the window to close by itself and then reads
// what the server received.
class MessageView1NetTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(1);
    InstallNoteWindowCreator();
    SetMyPosition("과장");
    SetMyDeptName("경영지원팀");
    // These keys get the same starting value before each test; the part check test sets
    // CHINESS_WALL and CHINESS_WALL_TYPE itself afterwards.
    for (const char* key : {"MAX_USER_MSG", "MSG_LASTPOS", "SEND_MESSAGE_LIMIT_CONTENT", "CHINESS_WALL",
                            "CHINESS_WALL_TYPE", "USE_ADD_FILE", "MessageViewTab"})
      store_->SetConfigValue(key, "");
    CProcessor::GetInstance().ResetToStart();
    data_ = temp_.File("data");
    // The sample data has to be in the folder before the server is started on it.
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    // The call hands back the addresses it replaces, and TearDown puts them back, because they
    // outlive this fixture.
    savedAddresses_ = qvtest::PointFileServerAt(server_);
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    folders_.Installed("Client.ini", "MESSAGE", "USE_IMPORTANT_MESSAGE", "Y");
    // Ini values are cached, so the two entries installed above count only once the cache is
    // cleared.
    ClearIniValueCache();
    // A fatal assertion inside the helper leaves only the helper; the macro makes SetUp stop as
    // well instead of going on without a session.
    ASSERT_NO_FATAL_FAILURE(notetest::SignInKim(server_, mainWindow_, loginView_, socket_));
    // This follows the sign-in, so that flags set while signing in cannot block the sends of the
    // tests.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
    local_ = temp_.File("local");
    QDir().mkpath(local_);
  }
  void TearDown() override {
    // The handles are copied out first, because closing a frame can change the list that
    // OpenFrameWindows walks.
    std::vector<HWND> frames;
    for (IOpenFrame* frame : OpenFrameWindows()) frames.push_back(frame->GetFrameHwnd());
    for (HWND frame : frames)
      if (::IsWindow(frame)) ::SendMessage(frame, WM_CLOSE, 0, 0);
    // Sent notes have already closed themselves and some tests destroy their frame, so each handle
    // is checked before it is used.
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    // The factory is shared by the whole test program; the generation goes back to 2 for the tests
    // that follow.
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    SetChosenPositions({});
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    qv::SetServerAddresses(savedAddresses_);
    NoteUiTest::TearDown();
  }
  template <typename Done>
  bool Pump(Done done, int timeoutMs = 10000) {
    return notetest::PumpSession(mainWindow_, done, timeoutMs);
  }
  // Opens a note and types the body into it; an empty body leaves the editor untouched, which the
  // tests of notes without text rely on. Returns nullptr when the opener gives no window. The
  // handle is recorded for TearDown before anything else happens to the window.
  CMessageWindow* Write(OPEN_MESSAGE_PARAM request, const CString& body) {
    const HWND window = OpenNoteWindowChecked(request);
    if (window == 0) return nullptr;
    opened_.push_back(window);
    auto* frame = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(window));
    CRect r;
    frame->GetWindowRect(&r);
    // 502 by 602 outside is a client area of 500 by 600 plus one pixel of border on each side.
    frame->MoveWindow(r.left, r.top, 502, 602);
    if (!body.isEmpty()) frame->View().Body().ReplaceSel(body);
    return frame;
  }
  static OPEN_MESSAGE_PARAM To(const CStringArray& ids, const CStringArray& names) {
    return OPEN_MESSAGE_PARAM::Write(ids, names);
  }
  // Runs the message loop until a received line begins with the prefix. If several lines match at
  // that moment the last one is kept, and a timeout gives an empty string, so callers find out
  // through their own comparison.
  std::string LineStartingWith(const std::string& prefix) {
    std::string found;
    Pump([&] {
      // rfind with position 0 can match only at the start of the line, which makes it a prefix
      // test.
      for (const std::string& line : server_.ReceivedLines())
        if (line.rfind(prefix, 0) == 0) found = line;
      return !found.empty();
    });
    return found;
  }
  // The QFile is closed when the function returns, so the bytes are on disk before the caller uses
  // the path.
  QString LocalFile(const QString& name, const QByteArray& bytes) {
    const QString path = local_ + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QString LocalPicture(const QString& name, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString path = local_ + "/" + name;
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // A sent note's window closes by itself: the frame's handle tells when.
  bool SentAndClosed(HWND frame) { return Pump([&] { return !::IsWindow(frame); }); }
  // The note id of a sent line (the field after the subject, before its first line break).
  static CString NoteIdOf(const std::string& line) {
    // Split at tabs, the fields are 0 the command, 1 the keys, 2 the sender, 3 name and position,
    // 4 the department, 5 the subject and 6 the id with the picture, attachments, labels and body
    // behind it. Thus "kim_1\ndefault.png\n..." gives "kim_1". A line with fewer than seven fields
    // gives an empty id.
    const CStringArray fields = QString::fromStdString(line).split('\t');
    return fields.size() > 6 ? fields[6].section('\n', 0, 0) : CString();
  }
  // The part check raises its box over the frame and not over the view, so the box is looked up
  // with this handle.
  static HWND FrameOf(V& view) { return view.GetParent()->GetSafeHwnd(); }

  // Members are destroyed in reverse order: the socket goes before the server, and the folder goes
  // last, after the server that works in it.
  qvtest::TempDir temp_;
  QString data_, local_;
  qvtest::DevServerProcess server_;
  ServerAddresses savedAddresses_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
  std::vector<HWND> opened_;
};

TEST_F(MessageView1NetTest, TheLineCarriesTheTypedSubjectTheImportantMarkThePictureKindAndCutKeys) {
  // The first key carries a suffix from "@^^@" on, which must be gone from both the keys and the
  // labels of the line: "lee@^^@pc1" becomes "lee".
  OPEN_MESSAGE_PARAM request = To({"lee@^^@pc1", "{GROUP}D200"}, {QStringLiteral(u"이서연"), QStringLiteral(u"개발팀")});
  request.picturePath = LocalPicture("default.png", 50, 40);
  CMessageWindow* frame = Write(request, QStringLiteral(u"본문"));
  ASSERT_NE(frame, nullptr);
  V& view = frame->View();
  view.SubjectEdit().SetText(QStringLiteral(u"[답장] 안녕"));
  ASSERT_NE(view.CheckBox(V::kImportant), nullptr);
  view.CheckBox(V::kImportant)->SetCheck(BST_CHECKED);
  // Setting the check mark by code sends no click notification, so the view is told with the
  // command message a real click would cause.
  view.SendMessage(WM_COMMAND, MAKEWPARAM(V::kImportant, BN_CLICKED), 0);
  // The handle is taken before the send, since the frame object must not be used once its window
  // has closed.
  const HWND window = frame->GetSafeHwnd();
  view.OnSend();
  ASSERT_TRUE(SentAndClosed(window));
  const std::string line = LineStartingWith("MESSAGEFROMPC\t");
  const CString noteId = NoteIdOf(line);
  const std::string id = noteId.toStdString();
  // Stopping here on a wrong id keeps the comparison below from being built around a useless one.
  ASSERT_EQ(id.rfind("kim_", 0), 0u) << line;
  // A backslash stands between key and name, and a slash between receivers.
  const std::string labels = "lee\\이서연/{GROUP}D200\\개발팀";
  // The id opens a block of picture name, attachments, labels and body, one per line; the
  // attachment line is empty here. The block comes twice, and the second body goes on with the
  // rich text. "[E]" is the important mark in front of the typed subject. Only the file name of
  // the picture is sent, not its path.
  const std::string head = "MESSAGEFROMPC\tlee,{GROUP}D200\tkim\t" + GetMyName().toStdString() + " 과장\t경영지원팀\t[E][답장] 안녕\t" + id +
                           "\ndefault.png\n\n" + labels + "\n본문\t" + id + "\ndefault.png\n\n" + labels +
                           "\n본문{RTF}{\\rtf";
  // The comparison stops at the opening of the rich text, because the rest depends on how the
  // editor writes it.
  EXPECT_EQ(line.substr(0, head.size()), head);
  // The store keeps the subject as typed, the picture and the receipt of importance.
  EXPECT_EQ(Stored("SELECT sSubject || '|' || sImage FROM tblMessage WHERE sMsgId='" + noteId + "'"),
            QStringLiteral(u"[답장] 안녕|") + request.picturePath);
  EXPECT_EQ(Stored("SELECT count(*) FROM tblMessageImportant WHERE sMsgId='" + noteId + "'"), "1");
}

TEST_F(MessageView1NetTest, PositionsOfOneDepartmentAreMergedIntoOneKey) {
  SetChosenPositions({{"A", QStringLiteral(u"부장"), 1}, {"B", QStringLiteral(u"과장"), 1}});
  OPEN_MESSAGE_PARAM request = To({"lee"}, {QStringLiteral(u"이서연")});
  request.groupKey = "D200";
  request.groupName = QStringLiteral(u"개발팀");
  request.flags = NOTE_OPEN_PER_POSITION;
  CMessageWindow* frame = Write(request, QStringLiteral(u"직급별"));
  ASSERT_NE(frame, nullptr);
  V& view = frame->View();
  // The positions merge in the order the list holds them.
  CStringArray positions;
  // A position row holds department and position in one cell, such as "D200|A"; section from index
  // 1 keeps what follows the first bar, here "A".
  for (int row = 0; row < view.ReceiverList().GetRowCount(); ++row)
    if (view.ReceiverList().GetItemText(row, 0) == "GROUP")
      positions << view.ReceiverList().GetItemText(row, 1).section('|', 1);
  ASSERT_EQ(positions.size(), 2);
  const HWND window = frame->GetSafeHwnd();
  view.OnSend();
  ASSERT_TRUE(SentAndClosed(window));
  const std::string line = LineStartingWith("MESSAGEFROMPC\t");
  // "MESSAGEFROMPC" has 13 characters and its tab is at index 13, so the search from 14 finds the
  // tab that ends the key field. With A listed before B the text compared is
  // "lee,{GROUP}D200^A|B".
  EXPECT_EQ(line.substr(0, line.find('\t', 14)),
            "MESSAGEFROMPC\tlee,{GROUP}D200^" + positions.join('|').toStdString());
}

TEST_F(MessageView1NetTest, APastedPictureAndAFileReachTheFilePort) {
  const QByteArray bytes("attached bytes");
  OPEN_MESSAGE_PARAM request = To({"lee"}, {QStringLiteral(u"이서연")});
  request.attachPaths = {LocalFile("report.txt", bytes)};
  CMessageWindow* frame = Write(request, CString());
  ASSERT_NE(frame, nullptr);
  V& view = frame->View();
  ASSERT_EQ(view.AttachList().GetRowCount(), 1);
  QImage pasted(30, 20, QImage::Format_RGB32);
  pasted.fill(Qt::green);
  // The name has no extension; the upload appears as this name with ".png" added.
  view.Body().InsertOleObject(pasted, QStringLiteral(u"(그림1)"), FALSE);
  const HWND window = frame->GetSafeHwnd();
  view.OnSend();
  ASSERT_TRUE(SentAndClosed(window));
  const std::string line = LineStartingWith("MESSAGEFROMPC\t");
  // The server keeps the files of a note in a folder named by the note's id.
  const QString files = data_ + "/files/" + NoteIdOf(line) + "/";
  EXPECT_TRUE(QFile::exists(files + QStringLiteral(u"(그림1).png")));
  QFile uploaded(files + "report.txt");
  ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
  EXPECT_EQ(uploaded.readAll(), bytes);
  // The empty picture line gives the two line breaks in front. "report.txt\14" is the name with
  // its size, the 14 bytes of "attached bytes". The size of the picture is left open, as it
  // depends on the PNG encoder.
  EXPECT_NE(line.find("\n\nreport.txt\\14/(그림1).png\\"), std::string::npos) << line;
}

// In an edition with the DRM switch a protected attachment is uploaded as the readable
// copy the product writes; one the product cannot read stops the send and gives the
// Send button back.
TEST_F(MessageView1NetTest, WithTheDrmSwitchTheReadableCopyIsUploadedAndAnUnreadableFileStopsTheSend) {
  // A full copy of the profile is taken, since the switch below changes a value that is shared
  // beyond this test.
  const SiteProfileValues savedProfile = qv::SiteProfile().Get();
  qv::SiteProfile().Set(&SiteProfileValues::drmDecrypt, 1);
  CDecryptMgr::GetInstance().PreparePaths();
  // The maker shares this object, so the status changed further down reaches the next decryption
  // without a new maker being set.
  auto answers = std::make_shared<qvtest::DrmScript>(
      qvtest::DrmAnswers(IDrmAutomation::kProtected, 0, 0, CString(), qvtest::DrmScript::kWriteCopy));
  answers->copyBytes = "the readable copy";
  CDecryptMgr::GetInstance().SetAutomationMaker(qvtest::ScriptedDrmMaker(answers));

  OPEN_MESSAGE_PARAM request = To({"lee"}, {QStringLiteral(u"이서연")});
  request.attachPaths = {LocalFile("plan.docx", "protected bytes")};
  CMessageWindow* frame = Write(request, "body");
  ASSERT_NE(frame, nullptr);
  const HWND window = frame->GetSafeHwnd();
  frame->View().OnSend();
  ASSERT_TRUE(SentAndClosed(window));
  QFile uploaded(data_ + "/files/" + NoteIdOf(LineStartingWith("MESSAGEFROMPC\t")) + "/plan.docx");
  ASSERT_TRUE(uploaded.open(QIODevice::ReadOnly));
  EXPECT_EQ(uploaded.readAll(), QByteArray("the readable copy"));

  answers->status = 5;  // the product could not decrypt it
  frame = Write(request, "again");
  ASSERT_NE(frame, nullptr);
  V& view = frame->View();
  view.OnSend();
  // Nothing is pumped after OnSend: the refusal, its box and the enabled button are already there
  // when the call returns.
  EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd())) << "nothing was sent";
  EXPECT_TRUE(view.Button(V::kSend)->IsWindowEnabled());
  EXPECT_NE(FindAlertBox(QStringLiteral(u"복호화할 수 없습니다.\nErrorNum : 5\n"), view.GetSafeHwnd()), nullptr);

  // Both settings are process-wide and would otherwise carry over into later tests.
  CDecryptMgr::GetInstance().SetAutomationMaker(nullptr);
  qv::SiteProfile().Set(savedProfile);
}

TEST_F(MessageView1NetTest, AnEmptyBodyWithAnAttachmentIsSentAsNoContent) {
  OPEN_MESSAGE_PARAM request = To({"lee"}, {QStringLiteral(u"이서연")});
  request.attachPaths = {LocalFile("only.txt", "x")};
  CMessageWindow* frame = Write(request, CString());
  ASSERT_NE(frame, nullptr);
  const HWND window = frame->GetSafeHwnd();
  frame->View().OnSend();
  ASSERT_TRUE(SentAndClosed(window));
  const CString id = NoteIdOf(LineStartingWith("MESSAGEFROMPC\t"));
  // The stored content is the plain text, then "{RTF}", then the rich text; only the part up to
  // the marker is fixed.
  EXPECT_TRUE(Stored("SELECT sContent FROM tblMessage WHERE sMsgId='" + id + "'").startsWith(QStringLiteral(u"내용 없음{RTF}")));
}

TEST_F(MessageView1NetTest, ThePartCheckAnswerDecidesByItsLevel) {
  store_->SetConfigValue("CHINESS_WALL", "Y");
  store_->SetConfigValue("CHINESS_WALL_TYPE", "PART CHECK");
  const CString fileRefused = QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.\n해당부서 : 개발팀");
  const CString noteRefused = QStringLiteral(u"해당 부서의 사용자에게는 쪽지를 보낼 수 없습니다.\n해당부서 : 개발팀");
  // Level 0 refuses even a plain note, level 1 lets the text through but not a file, and level 2
  // lets both through.
  struct Case {
    int level;
    bool withFile;
    const CString* refusal;  // nullptr: sent
  } cases[] = {{0, false, &noteRefused}, {1, false, nullptr}, {1, true, &fileRefused}, {2, true, nullptr}};
  for (const Case& c : cases) {
    // The file is rewritten under the running server; for level 1 it reads {"barriers": [["kim",
    // "D200", 1]]}.
    qvtest::WriteText(QDir(data_).filePath("barriers.json"),
                      QStringLiteral(R"({"barriers": [["kim", "D200", %1]]})").arg(c.level).toUtf8().constData());
    OPEN_MESSAGE_PARAM request = To({"{GROUP}D200"}, {QStringLiteral(u"개발팀")});
    if (c.withFile) request.attachPaths = {LocalFile("f.txt", "f")};
    CMessageWindow* frame = Write(request, QStringLiteral(u"부서에"));
    ASSERT_NE(frame, nullptr);
    V& view = frame->View();
    const HWND window = frame->GetSafeHwnd();
    // The count runs on over all the cases, so only a rise above this value proves that this send
    // asked the server.
    const std::size_t asked = server_.CountReceived("PartAvailableRequest");
    view.OnSend();
    ASSERT_TRUE(Pump([&] { return server_.CountReceived("PartAvailableRequest") > asked; })) << c.level;
    if (c.refusal != nullptr) {
      EXPECT_TRUE(Pump([&] { return FindAlertBox(*c.refusal, FrameOf(view)) != nullptr; })) << c.level;
      EXPECT_FALSE(view.IsSent()) << c.level;
      // A refused note stays open and has to be closed by hand before the next case.
      frame->DestroyWindow();
    } else {
      EXPECT_TRUE(SentAndClosed(window)) << c.level << " " << c.withFile;
    }
  }
}

}  // namespace
}  // namespace notetest
