// Notes between two demo users from start to end: this process's client signed in as
// kimms and the peer client program as leesy, both against the development server
// seeded with the demo data. A note with an attachment goes out from a real writing
// window, is read and saved by the other side, a reserved note waits for its minute,
// and an unread note is recalled. Under a real display (QT_QPA_PLATFORM=xcb, as under
// Xvfb) the windows are saved as pictures under the build folder's shots/notes.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QWidget>

#include "alerts/notice_window.h"
#include "app/note_user_actions.h"
#include "app/peer_client_fixture.h"
#include "common/messenger_mgr.h"
#include "common/server_addresses.h"
#include "common/window_openers.h"
#include "notes/box/sub_message_view.h"
#include "notes/write/message_view1.h"
#include "notes/write/message_window1.h"
#include "notes/write/message_window2.h"
#include "storage/database_interface.h"
#include "storage/note_store_values.h"

namespace {

using qvtest::PumpUntil;

CString Stored(const CString& sql, const CStringArray& values) {
  CStringTable rows;
  DatabaseInterface::GetInstance().QueryBound(sql, values, rows);
  return rows.GetSize() > 0 ? rows.GetCell(0, 0) : CString();
}

bool KimStoresNote(const CString& id) { return !Stored("SELECT sMsgId FROM tblMessage WHERE sMsgId=?", {id}).isEmpty(); }

// The pictures go to the build folder, and only from a real display.
QString ShotFolder() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return QString();
  const QString folder = QStringLiteral(QV_PROGRAM_BIN_DIR "/../shots/notes");
  QDir().mkpath(folder);
  return QDir(folder).absolutePath();
}

void SaveShot(CWnd* window, const QString& name) {
  const QString folder = ShotFolder();
  if (folder.isEmpty() || window == nullptr) return;
  qvtest::PumpFor(300);
  window->GetWidget()->grab().toImage().save(folder + "/" + name + ".png");
}

class NotesBetweenUsersNetTest : public qvtest::PeerClientFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    // As a fresh start: the first generation until the server's configuration says.
    SetMessageVersion(1);
    CUWindowFactory::GetInstance().SetNoteGeneration(1);
  }
  void TearDown() override {
    std::vector<HWND> frames;
    for (IOpenFrame* frame : OpenFrameWindows()) frames.push_back(frame->GetFrameHwnd());
    for (HWND frame : frames)
      if (::IsWindow(frame)) ::DestroyWindow(frame);
    for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) open->DestroyWindow();
    if (notePage_ != nullptr) notePage_->DestroyWindow();
    PeerClientFixture::TearDown();
    qv::SetServerAddresses(savedAddresses_);
    CMessengerMgr::GetInstance().SetMainFunctionBits(savedBits_);
  }
  // The demo data (seeded into the empty folder by the server's first start), with
  // its MESSAGE_VERSION "2" or, for the first generation, without it.
  void StartDemo(bool secondGeneration) {
    ASSERT_TRUE(server_.Start(Data(), {"--file-port", "0"})) << server_.Error().toStdString();
    if (!secondGeneration) {
      server_.Stop();
      QFile settings(Data() + "/settings.json");
      ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
      QByteArray text = settings.readAll();
      settings.close();
      ASSERT_TRUE(text.contains("\"MESSAGE_VERSION\": \"2\""));
      text.replace(",\n    \"MESSAGE_VERSION\": \"2\"", "");
      ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
      settings.write(text);
      settings.close();
      ASSERT_TRUE(server_.Start(Data(), {"--file-port", "0"})) << server_.Error().toStdString();
    }
    PointClientAt(server_.Host(), server_.Port(), true);
    const int filePort = server_.ServicePort("file");
    ASSERT_GT(filePort, 0);
    savedAddresses_ = qv::GetServerAddresses();
    ServerAddresses addresses = savedAddresses_;
    addresses.proxyHost = server_.Host();
    addresses.proxyPort = filePort;
    qv::SetServerAddresses(addresses);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kimms", "demo1234");
    ASSERT_TRUE(MainViewShown());
    ASSERT_EQ(GetMessageVersion(), secondGeneration ? 2 : 1);
    savedBits_ = CMessengerMgr::GetInstance().GetMainFunctionBits();
    CMessengerMgr::GetInstance().SetMainFunctionBits(savedBits_ | MAIN_FUNCTION_MESSAGE);
    ASSERT_NO_FATAL_FAILURE(StartPeer("leesy", "demo1234", {"--file-port", QString::number(filePort)}));
  }
  // The first peer line that starts with `prefix`; the others are passed over.
  std::string PeerLineStarting(const std::string& prefix) {
    for (std::string line = PeerLine(); !line.empty(); line = PeerLine())
      if (line.rfind(prefix, 0) == 0) return line;
    return std::string();
  }
  std::string AskPeer(const QString& command) {
    TellPeer(command);
    return PeerLineStarting(command.section(' ', 0, 0).toStdString() + " ");
  }
  QString LocalFile(const QString& name, const QByteArray& bytes) {
    const QString folder = folders_->Path("attach");
    QDir().mkpath(folder);
    QFile file(folder + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  CMessageWindow2* Writer2(const CString& text) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.recipientIds = {"leesy"};
    request.recipientNames = {QStringLiteral(u"이서연")};
    auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenNoteWindow(request)));
    if (frame != nullptr) frame->View().Body().ReplaceSel(text);
    return frame;
  }
  // leesy's NOTE line for kimms' note; the id is checked by the caller.
  std::string NoteReachesLee() { return PeerLineStarting("NOTE "); }
  static bool NoteToastOpen(const CString& id) {
    for (CNoticeWindow* open : CNoticeWindow::OpenNotices())
      if (open->Param().b == id) return true;
    return false;
  }

  ServerAddresses savedAddresses_;
  int savedBits_ = 0;
  CWnd* notePage_ = nullptr;
};

TEST_F(NotesBetweenUsersNetTest, ANoteIsSentReadSavedReservedAndRecalledBetweenKimmsAndLeesy) {
  ASSERT_NO_FATAL_FAILURE(StartDemo(true));
  ASSERT_EQ(CUWindowFactory::GetInstance().GetNoteGeneration(), 2);

  // 1. A note with a 3,000-byte attachment from a real writing window.
  QByteArray bytes(3000, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  CMessageWindow2* writer = Writer2(QStringLiteral(u"회의 자료입니다"));
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->View().AttachFile(LocalFile("agenda.bin", bytes)));
  SaveShot(writer, "kimms_writing");
  writer->View().SendMessage(WM_COMMAND, CMessageView2::kSend, 0);
  const CString id = writer->View().NoteKey();
  ASSERT_TRUE(id.startsWith("kimms_")) << id.toStdString();
  const std::string note = NoteReachesLee();
  ASSERT_EQ(note.rfind("NOTE " + id.toStdString() + " kimms 회의 자료입니다", 0), 0u) << note;
  EXPECT_EQ(AskPeer("NOTEROW " + id), "NOTEROW received unread");

  // 2. leesy reads it: the receipt reaches kimms' store, reader and receipt list.
  auto* reader = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(qvtest::OpenStoredNoteWindow(id)));
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->View().RecallOffered());
  ASSERT_EQ(AskPeer("NOTEOPEN " + id), "NOTEOPEN OPENED");
  ASSERT_TRUE(PumpUntil([&] {
    return !Stored("SELECT sReadDate FROM tblMessageRead WHERE sMsgId=? AND sUserId=?", {id, "leesy"}).isEmpty();
  }));
  EXPECT_TRUE(PumpUntil([&] { return !reader->View().RecallOffered(); })) << "the recall link is gone";
  CStringArray names, dates;
  HWND receipts = 0;
  const WindowOpeners saved = GetWindowOpeners();
  WindowOpeners watching = saved;
  watching.showMessageResultDialog = [&](HWND owner, const CString& key, const CStringArray& n, const CStringArray& d,
                                         const CStringArray& ids, bool deleted) {
    names = n;
    dates = d;
    receipts = saved.showMessageResultDialog ? saved.showMessageResultDialog(owner, key, n, d, ids, deleted) : HWND(0);
    return receipts;
  };
  InstallWindowOpeners(watching);
  reader->View().ShowReadStatus();
  InstallWindowOpeners(saved);
  ASSERT_EQ(names.size(), 1);
  EXPECT_TRUE(names[0].startsWith(QStringLiteral(u"이서연"))) << names[0].toStdString();
  EXPECT_FALSE(dates.value(0).isEmpty());
  SaveShot(reader, "kimms_sent_reader");
  if (receipts != 0) SaveShot(CWnd::FromHandle(receipts), "kimms_receipts");
  if (!ShotFolder().isEmpty()) {
    EXPECT_EQ(AskPeer("SHOT " + id + " " + ShotFolder() + "/leesy_reader.png"), "SHOT SAVED");
  }

  // 3. leesy saves the attachment: the same bytes.
  const QString saveFolder = folders_->Path("leesy_saved");
  QDir().mkpath(saveFolder);
  ASSERT_EQ(AskPeer("NOTESAVE " + id + " " + saveFolder), "NOTESAVE STARTED");
  QFile savedFile(saveFolder + "/agenda.bin");
  ASSERT_TRUE(PumpUntil([&] { return savedFile.exists() && savedFile.size() == bytes.size(); }))
      << QDir(saveFolder).entryList(QDir::Files).join(",").toStdString();
  ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(savedFile.readAll(), bytes);

  // 4. A note reserved five minutes ahead waits on the server for its minute.
  const QDateTime now = QDateTime::currentDateTime();
  const QString reserved = now.addSecs(300).toString("yyyyMMddhhmm");
  TellPeer(QStringLiteral(u"WRITE kimms\\t예약한 쪽지\\t\\t") + reserved);
  const std::string sent = PeerLineStarting("SENT ");
  ASSERT_EQ(sent.rfind("SENT leesy_", 0), 0u) << sent;
  const CString reservedId = QString::fromStdString(sent.substr(5));
  ASSERT_TRUE(server_.WaitForReceived("RESERVED_MESSAGEFROMPC\t" + reserved.toStdString(), 10000));
  EXPECT_EQ(server_.ReleaseReservedNotes(now.toString("yyyyMMddhhmm")), 0);
  EXPECT_FALSE(KimStoresNote(reservedId));
  EXPECT_EQ(server_.ReleaseReservedNotes(reserved), 1);
  EXPECT_TRUE(PumpUntil([&] { return KimStoresNote(reservedId); }));
  EXPECT_TRUE(PumpUntil([&] { return NoteToastOpen(reservedId); })) << "the reserved note's toast";

  // 5. kimms recalls an unread note: leesy's row reads as cancelled, its toast goes.
  CMessageWindow2* second = Writer2(QStringLiteral(u"잘못 보낸 쪽지"));
  ASSERT_NE(second, nullptr);
  second->View().SendMessage(WM_COMMAND, CMessageView2::kSend, 0);
  const CString recalledId = second->View().NoteKey();
  ASSERT_EQ(NoteReachesLee().rfind("NOTE " + recalledId.toStdString(), 0), 0u);
  EXPECT_EQ(AskPeer("TOASTS " + recalledId), "TOASTS 1");
  ASSERT_TRUE(qvtest::RecallSentNote(recalledId, 2));
  EXPECT_EQ(PeerLineStarting("GONE "), "GONE " + recalledId.toStdString());
  EXPECT_EQ(AskPeer("NOTEROW " + recalledId), "NOTEROW received read deleted 취소된 메시지입니다.");
  EXPECT_EQ(AskPeer("TOASTS " + recalledId), "TOASTS 0");
}

// The first generation: a note written in kimms' first-generation window and recalled
// from the note tab's sent list leaves leesy's store while still unread.
TEST_F(NotesBetweenUsersNetTest, AnUnreadNoteRecalledInTheFirstGenerationLeavesTheReceiversStore) {
  ASSERT_NO_FATAL_FAILURE(StartDemo(false));
  CUWindowFactory::GetInstance().SetNoteGeneration(1);
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.recipientIds = {"leesy"};
  request.recipientNames = {QStringLiteral(u"이서연")};
  auto* writer = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(OpenNoteWindow(request)));
  ASSERT_NE(writer, nullptr);
  writer->View().Body().ReplaceSel(QStringLiteral(u"첫 세대 쪽지"));
  writer->View().OnSend();
  const std::string note = NoteReachesLee();
  ASSERT_EQ(note.rfind("NOTE kimms_", 0), 0u) << note;
  const CString id = QString::fromStdString(note.substr(5, note.find(' ', 5) - 5));
  ASSERT_TRUE(PumpUntil([&] { return KimStoresNote(id); }));
  if (GetNoteTabWindow() == 0) {
    notePage_ = CreateNotePage(&window_->MainView());
    ASSERT_NE(notePage_, nullptr);
    notePage_->MoveWindow(0, 0, 400, 600);
  }
  ASSERT_TRUE(qvtest::RecallFromSentList1(id));
  EXPECT_EQ(PeerLineStarting("GONE "), "GONE " + id.toStdString());
  EXPECT_EQ(AskPeer("NOTEROW " + id), "NOTEROW NONE");
}

}  // namespace
