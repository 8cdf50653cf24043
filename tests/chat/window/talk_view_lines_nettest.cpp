// A chat view sending and receiving lines against the development server, with a
// second signed-in user ("lee", a plain peer session): typed lines are queued in the
// local store and reach the peer with the same chat id; read receipts follow the
// level, the frame's place in front and the room's kind; READY_CHAT goes out on
// opening and on presence changes, and its answer fills the ready map; a line
// deleted for everyone is announced; the barrier and the permission refuse lines.
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QThread>
#include <functional>

#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view_fixture.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_view.h"
#include "common/broadcaster.h"
#include "common/messenger_mgr.h"
#include "common/server_addresses.h"
#include "net/file_transfer_mgr.h"
#include "common/json_helpers.h"
#include "common/user_folders.h"
#include "common/web_tokens.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "files/documents/decrypt_mgr.h"
#include "files/documents/scripted_drm_automation.h"
#include "net/http_request_flags.h"
#include "net/http_request_thread.h"
#include "platform/path_util.h"
#include "common/time_key.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/peer_session.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/session_window.h"
#include "net/ssl_socket.h"
#include "platform/window/owned_post.h"
#include "storage/note_messages.h"
#include "storage/room_info.h"
#include "storage/line_delivery.h"
#include "storage/store_neighbours.h"
#include "storage/talk_record.h"
#include "chat/chat_sign_in.h"
#include "storage/store_jobs_wait.h"
#include "support/devserver_process.h"
#include "support/link_catcher.h"
#include "support/temp_dir.h"
#include "storage/chat_line_notice.h"

namespace talkviewtest {
namespace {

// An attachment line as the input and the drops hand it to the view.
LRESULT SendTalkLine(CWnd& view, const CString& line, const CString& attachment) {
  // The message takes ownership of the heap object, so the caller keeps nothing to free. The line
  // is sent, not posted: the view has dealt with it when this returns, and tests look at the
  // uploads right after the call. The markup names what is shown, the attachment is the file that
  // goes; for a rich text the two are different files.
  return qv::SendOwned(view.GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{line, attachment}));
}

// A chat frame as the open-window list sees it, active or not, that passes the
// READY_CHAT answer on to its view as the chat window does.
class FrontFrame : public TestTalkFrame {
 public:
  // For an active frame of room kim_lee the keys are "kim_lee" and "1". Changing the flag later is
  // not enough by itself: a test that brings a frame to the front also calls UpdateFrameKeys.
  CStringArray GetWindowKeys() const override { return {roomId, active ? "1" : "0"}; }
  // The READY_CHAT answer arrives at the frame, because the request carries the frame's handle. It
  // is posted on with both parameters untouched and handled here, so the view gets it on a later
  // pass of the event loop; a test has to pump events before it looks at the ready map.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_MEMBER_READY_ANSWER) {
      view.PostMessage(message, wParam, lParam);
      return 0;
    }
    return TestTalkFrame::WindowProc(message, wParam, lParam);
  }
  // Set both fields before the window is made and the room is opened, since opening can already
  // send a receipt that depends on them.
  CString roomId;
  bool active = false;
};

// Polls rather than blocks, because many conditions come true through messages posted to windows
// of this same thread, which arrive while events are processed here. The condition runs many
// times, so it has to bear repeating.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QDeadlineTimer deadline(timeoutMs);
  // The check comes before the first wait, so a condition that already holds costs no delay and is
  // looked at even with a timeout of 0.
  do {
    if (done()) return true;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  } while (!deadline.hasExpired());
  // One last look after the deadline: the final round of events may have fulfilled the condition.
  return done();
}

// Splits at tabs and keeps empty fields, so the positions stay fixed: "a", two tabs and "b" give
// three fields, the middle one empty. An empty line gives one empty field, so index 0 exists for
// any input; higher indexes depend on the line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// One receipt as the server got it: its chat id, recipients and date.
struct Receipt {
  // The chat id is the receipt's own mark id, made for kim, and not the id of the line that was
  // read.
  std::string chatId, recipients, date;
};

// Signs kim in against a development server started for each test and judges the view by the lines
// that server received. Much of what a test touches is process-wide (addresses, switches, the
// processor, the alert creator), so whatever SetUp or a test changes there needs its counterpart
// in TearDown.
class TalkViewLinesNetTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    // The processor is a singleton that outlives a test; it is put back to its start here and
    // again in TearDown, so that no session state passes from one test to the next.
    CProcessor::GetInstance().ResetToStart();
    data_ = temp_.File("data");
    // The sample data has to be in the folder before the server starts on it. Tests later read the
    // uploaded files, the settings and the request log below the same folder.
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    // Taken before the sign-in, which changes the addresses; saved afterwards, TearDown would put
    // back this test's server instead of the earlier values.
    savedAddresses_ = qv::GetServerAddresses();
    ASSERT_NO_FATAL_FAILURE(SignIn());
    // After the sign-in, which takes the server's address for the file server's.
    ServerAddresses addresses = qv::GetServerAddresses();
    addresses.proxyHost = server_.Host();
    addresses.proxyPort = server_.ServicePort("file");
    qv::SetServerAddresses(addresses);
    // A line typed while the client is offline is not sent, so the tests need this before they
    // type anything.
    GETSINGLE(CMessengerMgr).SetClientOnline(true);
    // Level 3 sends receipts to all the members, 2 to the line's sender alone and 1 to nobody.
    // Tests that do not set a level themselves expect "kim,lee" as recipients.
    Switches().readCompleteLevel = 3;
  }
  // The frames go first, while the session, the store and the services their views use are still
  // there; the base class comes last for the same reason.
  void TearDown() override {
    frames_.clear();
    front_.clear();
    GETSINGLE(CMessengerMgr).SetClientOnline(false);
    SessionConfig().mobileOptions = 0;
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    qv::SetServerAddresses(savedAddresses_);
    SetCoEditAccessToken("");
    SetCoEditSwitch(false);
    // Tests install creators that write into a list on their own stack. Removing the creator here
    // covers a test that a failed ASSERT left early, after which that list no longer exists.
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    // The same holds for a delivery service that a test installed with the handle of its own view:
    // it must not be asked to show lines in the next test.
    InstallLineDeliveryService({});
    TalkViewTest::TearDown();
  }
  void SignIn() {
    ExpectSkinMisses();
    // A failed ASSERT returns only from the function it stands in. The wrapper passes the failure
    // on, here and again in SetUp, so that the setup stops instead of going on without a session.
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders_, store_, mainWindow_, loginView_, socket_));
  }
  bool SignInPeer(CPeerSession& peer) {
    return peer.SignIn(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString(), "lee", "pass5678");
  }
  // Everything sent before the marker has been read by the server once it returns.
  void Settle(const char* marker) {
    // Works because the marker follows the view's lines on the same session, in order. It says
    // nothing about the store's queue, the uploads or what the peer has read; those need a wait of
    // their own. Use a new marker for each call in a test, since an earlier one may still be found
    // among the received lines.
    CProcessor::GetInstance().SendString(marker);
    ASSERT_TRUE(server_.WaitForReceived(marker, 10000));
  }
  // Compares the whole first field, not a prefix: the marker "NOTIFYMARK1" has no tab, is
  // therefore compared in full and is not taken for a NOTIFY. The lines come back in the order the
  // server received them.
  std::vector<std::string> Received(const std::string& word) const {
    std::vector<std::string> lines;
    for (const std::string& line : server_.ReceivedLines())
      if (line.substr(0, line.find('\t')) == word) lines.push_back(line);
    return lines;
  }
  std::vector<Receipt> Receipts() const {
    std::vector<Receipt> receipts;
    for (const std::string& line : Received("NOTIFY")) {
      // The tab belongs to the search text, so the tag counts only at the start of a field and not
      // in the middle of a typed text.
      const std::size_t tag = line.find("\t[READ_COMPLETE]");
      if (tag == std::string::npos) continue;
      const std::vector<std::string> fields = Fields(line);
      // The date is the field just before the tag. The head is cut at the tab in front of the tag,
      // so what follows the head's last tab is the date, whatever number of fields comes earlier.
      const std::string head = line.substr(0, tag);
      receipts.push_back({fields[1], fields[5], head.substr(head.rfind('\t') + 1)});
    }
    return receipts;
  }
  // Registers the room, then opens a view on it in a frame of its own. The frame belongs to
  // front_, so the reference returned is good until front_ is cleared; opening further rooms does
  // not move it, as the vector holds pointers. The checks are EXPECT because ASSERT cannot be used
  // in a function that returns a value.
  CTalkView& OpenRoom(const CString& roomId, const CString& ids, const CString& names, bool active, int kind = 0,
                      int conference = 0) {
    Room(roomId, ids, names);
    auto frame = std::make_unique<FrontFrame>();
    frame->roomId = roomId;
    frame->active = active;
    EXPECT_TRUE(frame->Make(CRect(0, 0, 400, 700), roomId));
    EXPECT_TRUE(frame->view.SetRoomInfo(CRect(0, 0, 0, 0), frame.get(), 0, roomId, ids, names, CString(), 1, 1,
                                        conference, 0, kind, 0));
    frame->view.MoveWindow(0, 0, 400, 700, TRUE);
    frame->ShowWindow(SW_SHOW);
    front_.push_back(std::move(frame));
    return front_.back()->view;
  }
  // Finds the frame by the address of the view inside it. For a view of no known frame it answers
  // with the first one, so at least one room must be open.
  FrontFrame& Frame(CTalkView& view) {
    for (auto& frame : front_)
      if (&frame->view == &view) return *frame;
    return *front_.front();
  }
  // Kind 0 puts the view's font tag in front of the text, kind 1 sends the text as it stands. The
  // missing attachment is what sets a typed line apart from a file line.
  void Type(CTalkView& view, const CString& text, LPARAM kind = 0) {
    qv::SendOwned(view.GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{text, std::nullopt}), kind);
  }
  // Hands the view a line from lee as if it had just come in. This does not queue the line for the
  // store itself: a test that needs it there as well, such as the download test, inserts it
  // separately under the same id.
  void Receive(CTalkView& view, const CString& chatId, const CString& date, const CString& content) {
    auto notice = std::make_unique<ChatLineNotice>();
    // Points into the notice and is valid until the notice is moved into the message at the end;
    // do not use it after that.
    TALK_RECORD* line = &notice->line;
    line->chatId = chatId;
    line->talkerId = "lee";
    line->talkerName = QStringLiteral(u"이서연");
    line->talkDate = date;
    line->content = content;
    line->roomId = view.Room().id;
    qv::SendOwned(view.GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
  }
  // The co-editing token, as the sign-in fetches it; the document service's address.
  CString StartCoEditing(CTalkView& view) {
    const int https = server_.ServicePort("https");
    EXPECT_GT(https, 0);
    // The switch and the token belong together: the documents are registered under the token
    // fetched below. TearDown resets both.
    SetCoEditSwitch(true);
    CHttpThread token;
    token.isPost = 1;
    token.host = "127.0.0.1";
    token.port = https;
    token.path = "/coedit/token";
    token.bearerToken = "veldane-service-token";
    token.requestFlags = kRequestFlagSecure;
    token.owner = view.GetSafeHwnd();
    // Run is called directly, not through a started thread, so the request is finished and the
    // token in place when the next line looks at it.
    token.Run();
    EXPECT_TRUE(GetCoEditAccessToken().startsWith("coedit-"));
    // The address ends without a slash; the callers append a path that begins with one.
    return "https://127.0.0.1:" + CString::number(https);
  }
  // An office document of 11 bytes, sent as the input panel sends one to co-edit.
  void SendCoEditingDocument(CTalkView& view, const QString& name) {
    const QString document = temp_.File(name);
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK-document");
    // Closed before the line is sent, so that the bytes are on the disk when the upload reads the
    // file.
    file.close();
    // The markup has no "fileID", which is what sends the document through the service first
    // instead of straight to the members. The length has to match the 11 bytes written above.
    const CString line = QStringLiteral(R"(P_ATTACH://{"fileLength":11,"filename":"%1"})").arg(document);
    SendTalkLine(view, line, document);
  }
  // The co-editing lines the members were told of: chat id and markup.
  std::vector<std::pair<CString, CString>> AnnouncedDocuments() const {
    std::vector<std::pair<CString, CString>> lines;
    for (const std::string& line : Received("NOTIFY")) {
      // The markup runs from its prefix to the end of the line, so it is taken over whole and can
      // be compared with the stored text character by character.
      const std::size_t markup = line.find("P_ATTACH://");
      if (markup == std::string::npos) continue;
      lines.emplace_back(QString::fromStdString(Fields(line)[1]), QString::fromStdString(line.substr(markup)));
    }
    return lines;
  }
  // The date a co-editing line went to the members with.
  CString AnnouncedDate(const CString& chatId) const {
    for (const std::string& line : Received("NOTIFY")) {
      const std::vector<std::string> fields = Fields(line);
      // A line needs at least three fields to hold an id, a date and a markup; the size is tested
      // first because the id is read by index.
      if (fields.size() < 3 || fields[1] != chatId.toStdString()) continue;
      // Starting at 1 keeps the field before the markup inside the vector.
      for (std::size_t i = 1; i < fields.size(); ++i)
        if (fields[i].rfind("P_ATTACH://", 0) == 0) return QString::fromStdString(fields[i - 1]);
    }
    return CString();
  }
  // In the rows of this query cell 0 is the chat id, cell 4 the date and cell 5 the content. A
  // failed query and a line that is not stored both give an empty string.
  CString StoredDate(const CString& roomId, const CString& chatId) {
    CStringTable rows;
    if (!store_->SelectChatContents(roomId, rows, 0, 0, CString(), CString(), false, true)) return CString();
    for (int r = 0; r < rows.GetSize(); ++r)
      if (rows.GetCell(r, 0) == chatId) return rows.GetCell(r, 4);
    return CString();
  }
  // Collects the alert texts instead of opening windows; returning no frame means that none
  // appears. The list is held by pointer and must live as long as the creator is installed.
  void RecordAlerts(CStringArray* alerts) {
    CUWindowFactory::GetInstance().SetAlertWindowCreator([alerts](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      *alerts << p.text;
      return nullptr;
    });
  }
  // Empty also stands for "not stored yet": the inserts run through the store's queue, so tests
  // wait until this gives a text before they compare it.
  CString StoredContent(const CString& roomId, const CString& chatId) {
    CStringTable rows;
    if (!store_->SelectChatContents(roomId, rows, 0, 0, CString(), CString(), false, true)) return CString();
    for (int r = 0; r < rows.GetSize(); ++r)
      if (rows.GetCell(r, 0) == chatId) return rows.GetCell(r, 5);
    return CString();
  }

  // Declared first and so destroyed last: the frames, the session windows and the server that use
  // this folder are gone before it is removed.
  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
  std::vector<std::unique_ptr<FrontFrame>> front_;
  ServerAddresses savedAddresses_;
};

TEST_F(TalkViewLinesNetTest, ATypedLineIsStoredWithTheFontTagAndReachesThePeerWithTheSameChatId) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  Type(view, "hi");
  ASSERT_TRUE(peer.WaitForLine("NOTIFY\tkim_"));
  CString chatId;
  for (const CString& line : peer.lines)
    if (line.startsWith("NOTIFY\tkim_")) chatId = line.split('\t')[1];
  ASSERT_FALSE(chatId.isEmpty());
  // The id is the user id with an underscore, 4 characters, and a time key of 18: 14 digits of
  // date and time, then a two-digit count within the second, then two more digits.
  EXPECT_EQ(chatId.size(), 4 + 18);
  const CString tagged = view.FormatFontTag() + "hi";
  // The peer can have the line before the local store's queue has written it, so its arrival says
  // nothing about the store.
  ASSERT_TRUE(WaitUntil([&] { return !StoredContent("kim_lee", chatId).isEmpty(); }));
  EXPECT_EQ(StoredContent("kim_lee", chatId), tagged);
  bool peerHasText = false;
  // Compares whole fields, so the peer must have got exactly the tag and the text, with nothing
  // before or after them.
  for (const CString& line : peer.lines)
    peerHasText = peerHasText || (line.startsWith("NOTIFY\t" + chatId + "\t") && line.split('\t').contains(tagged));
  EXPECT_TRUE(peerHasText) << QStringList(peer.lines.begin(), peer.lines.end()).join("|").toStdString();

  // Unchanged: no tag. Three lines in one second count 00, 01, 02.
  SetCurrentServerTime(GetCurrentServerTime() + 3601);  // another seconds field
  Type(view, "plain", 1);
  Type(view, "b", 1);
  Type(view, "c", 1);
  Settle("NOTIFYMARK1");
  std::vector<std::string> sequences;
  std::vector<std::string> texts;
  for (const std::string& line : Received("NOTIFY")) {
    const std::string id = Fields(line)[1];
    // The first line is still among the received ones; it is left out by its id, so that the lists
    // hold the three new lines.
    if (id == chatId.toStdString()) continue;
    // Skips "kim_" and the 14 digits of date and time: in an id ending in 1000010200 after the
    // date 20261227, the two characters taken are "02".
    sequences.push_back(id.substr(4 + 14, 2));
    texts.push_back(line.substr(line.rfind('\t') + 1));
  }
  EXPECT_EQ(sequences, (std::vector<std::string>{"00", "01", "02"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"plain", "b", "c"}));
  // The server time is shared by the whole process, so the shift is taken back before the next
  // test makes its ids.
  SetCurrentServerTime(0);
}

// A registered co-editing document is stored and announced at once; one without its
// file id waits for the document service and is not announced.
TEST_F(TalkViewLinesNetTest, ARegisteredCoEditingDocumentIsAnnouncedAsItsJson) {
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const CString registered = R"(P_ATTACH://{"fileID":"F1","filename":"plan.hwp","fileLength":"10"})";
  const CString unregistered = R"(P_ATTACH://{"filename":"draft.hwp","fileLength":"3"})";
  // The unregistered document goes first. If it were announced at all, its notice would not be
  // hidden behind a check that ended with the registered one.
  for (const CString& line : {unregistered, registered}) {
    SendTalkLine(view, line, "/tmp/doc.hwp");
  }
  std::vector<std::string> announced;
  // Builds the list anew on each call, since it serves both as a condition polled many times and
  // as the final count.
  auto announcedLines = [&] {
    announced.clear();
    for (const std::string& line : Received("NOTIFY"))
      if (line.find("P_ATTACH://") != std::string::npos) announced.push_back(line);
    return !announced.empty();
  };
  ASSERT_TRUE(WaitUntil(announcedLines));
  // The wait above ends with the first notice. The marker and a second reading make sure that no
  // further one follows before they are counted.
  Settle("COEDITMARK1");
  announcedLines();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_NE(announced[0].find(registered.toStdString()), std::string::npos) << announced[0];
  auto stored = [&] {
    CStringTable rows;
    CStringArray contents;
    if (store_->SelectChatContents("kim_lee", rows, 0, 0, CString(), CString(), false, true))
      for (int r = 0; r < rows.GetSize(); ++r) contents << rows.GetCell(r, 5);
    return contents;
  };
  // Both documents are kept, whatever happened to their notices. The store works through a queue,
  // hence the wait.
  EXPECT_TRUE(WaitUntil([&] { return stored().contains(registered); }));
  EXPECT_TRUE(WaitUntil([&] { return stored().contains(unregistered); })) << "kept for the document service";
}

TEST_F(TalkViewLinesNetTest, AConferenceLineIsKeptAsConferenceContentAndSentAsCfrcChat) {
  // The last argument opens the room as a conference; that flag, and not the text, decides which
  // command the lines go out with and where they are stored.
  CTalkView& view = OpenRoom("CONF_weekly", "kim,lee", QStringLiteral(u"김민수,이서연"), true, 0, 1);
  Type(view, "agenda");
  Type(view, "as\tis", 1);
  ASSERT_TRUE(server_.WaitForReceivedCount("CFRCCHAT\t", 2, 10000));
  const std::vector<std::string> lines = Received("CFRCCHAT");
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> typed = Fields(lines[0]);
  // The command, the chat id, the room and the text. A tab left in the text would make a fifth
  // field and shift the reader's positions, which is why it is replaced before sending.
  ASSERT_EQ(typed.size(), 4u);
  EXPECT_EQ(typed[1].substr(0, 4), "kim_");
  EXPECT_EQ(typed[2], "CONF_weekly");
  EXPECT_EQ(typed[3], (view.FormatFontTag() + "agenda").toStdString());
  EXPECT_EQ(Fields(lines[1]).back(), "as is") << "a tab travels as a blank";
  CStringTable rows;
  // Conference lines are read with a query of their own; the room's chat query is not used here.
  ASSERT_TRUE(store_->SelectConferenceContents("CONF_weekly", rows, 0, 0, CString(), CString(), false));
  EXPECT_EQ(rows.GetSize(), 2);
  // An absence can be judged only after everything sent has arrived, so the marker comes before
  // the check.
  Settle("NOTIFYMARK1");
  EXPECT_TRUE(Received("NOTIFY").empty()) << "a conference line is no room notice";
}

TEST_F(TalkViewLinesNetTest, TheBarrierAndThePermissionRefuseLinesAndOfflineLinesAreNotSent) {
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  User lee;
  lee.id = "lee";
  lee.info = QStringLiteral(u"이서연#대리");
  store_->SetConfigValue("CHINESS_WALL", "Y");
  // Availability 0 bars the user from chat, 1 and 2 let text through. That 1 still refuses files
  // is covered by the test of the barrier member without file rights.
  const struct {
    int availability;
    bool sent;
  } cases[] = {{0, false}, {1, true}, {2, true}};
  int marker = 0;
  for (const auto& c : cases) {
    lee.talkAvailability = static_cast<std::int16_t>(c.availability);
    store_->Directory().PutUser(lee);
    // The text carries the case's number, so a line of an earlier case, still in the server's
    // list, is not counted for this one.
    const CString text = QStringLiteral("barrier %1").arg(c.availability);
    Type(view, text, 1);
    Settle(("NOTIFYMARK" + std::to_string(++marker)).c_str());
    size_t found = 0;
    for (const std::string& line : Received("NOTIFY")) found += line.ends_with(text.toStdString()) ? 1 : 0;
    EXPECT_EQ(found, c.sent ? 1u : 0u) << c.availability;
  }
  store_->SetConfigValue("CHINESS_WALL", "N");
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 1);
  // The permission answers the sender at once with a refusal, so this is checked on the result as
  // well as on the lines the server got.
  EXPECT_EQ(qv::SendOwned(view.GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{"blocked", std::nullopt}), 1),
            kTalkRequestRefused);
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0);
  GETSINGLE(CMessengerMgr).SetClientOnline(false);
  Type(view, "offline", 1);
  // Online again before the marker: a line that was only held back and sent on the return would
  // then show up in the check below.
  GETSINGLE(CMessengerMgr).SetClientOnline(true);
  Settle("NOTIFYMARK9");
  for (const std::string& line : Received("NOTIFY")) {
    EXPECT_FALSE(line.ends_with("blocked"));
    EXPECT_FALSE(line.ends_with("offline"));
  }
}

TEST_F(TalkViewLinesNetTest, ReceiptsFollowTheLevelTheFrontAndTheRoomKind) {
  // The front, the level and the room's kind are independent conditions; each case sets them all,
  // so that nothing is carried over from the one before.
  struct Case {
    const char* name;
    short level;
    bool active;
    CString roomId;
    bool selfSwitch;
    bool badge;
    std::string recipients;  // empty: no receipt
  };
  // The receipt to everyone includes the reader, kim. In the two GROUP_ZEZO rooms the members get
  // none, but with the site switch on, one goes to kim alone. A frame that is not in front sends
  // nothing even at level 3.
  const std::vector<Case> cases = {
      {"everyone, in front", 3, true, "kim_lee", false, false, "kim,lee"},
      {"sender only, in front", 2, true, "kim_lee", false, false, "lee"},
      {"nobody", 1, true, "kim_lee", false, false, ""},
      {"everyone, not in front", 3, false, "kim_lee", false, false, ""},
      {"no receipts to the members", 3, true, "GROUP_ZEZO_1", false, false, ""},
      {"to oneself with the site switch", 3, true, "GROUP_ZEZO_2", true, false, "kim"},
      {"badge mode, everyone", 3, true, "kim_lee", false, true, "kim,lee"},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    Switches().readCompleteLevel = c.level;
    TalkViewSwitches().Set(&TalkViewOptions::selfReadReceipts, c.selfSwitch);
    SessionConfig().mobileOptions = c.badge ? kMobileOptionPushCount : 0;
    CTalkView& view = OpenRoom(c.roomId, "kim,lee", QStringLiteral(u"김민수,이서연"), c.active);
    // Counted after the room is open and before the line arrives, so a receipt caused by the
    // opening or by an earlier case is not put down to this line.
    const size_t before = Receipts().size();
    const size_t badgesBefore = Received("BADGE_COUNT").size();
    const CString lineId = QStringLiteral("lee_2026122710000%1").arg(n);
    Receive(view, lineId, "20261227100000" + QString::number(n), "hello");
    Settle(("NOTIFYMARK" + std::to_string(n)).c_str());
    const std::vector<Receipt> all = Receipts();
    // Takes the receipts that came after the count; with 2 before and 3 now, the third one is
    // left.
    const std::vector<Receipt> receipts(all.begin() + static_cast<long>(before), all.end());
    if (c.recipients.empty()) {
      EXPECT_TRUE(receipts.empty()) << c.name;
    } else {
      ASSERT_EQ(receipts.size(), 1u) << c.name;
      EXPECT_EQ(receipts[0].recipients, c.recipients) << c.name;
      EXPECT_EQ(receipts[0].chatId.substr(0, 4), "kim_") << c.name << ": the mark id";
      EXPECT_EQ(receipts[0].date, ("20261227100000" + std::to_string(n))) << c.name << ": the line's date";
    }
    // The badge count goes out once for the line, in addition to the receipt and not in its place.
    EXPECT_EQ(Received("BADGE_COUNT").size() - badgesBefore, c.badge ? 1u : 0u) << c.name;
    // A line read in front leaves no mark behind, even at level 1 where no receipt is sent. Behind
    // the front its mark is kept until the frame comes back.
    EXPECT_EQ(view.PendingReadMarks().size(), c.active ? 0 : 1) << c.name;
    // Several cases use kim_lee again, so the frame and the room's record have to go before the
    // next case opens it with other settings.
    front_.clear();
    ForgetRooms();
  }
}

// The sender's clock may run ahead of ours: the receipt on opening is dated by the
// room's newest line when that is later than our clock, so that it covers the line.
TEST_F(TalkViewLinesNetTest, TheReceiptOnOpeningCoversANewestLineDatedAheadOfOurClock) {
  const CString ahead = "209912312359590000";
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom("kim_lee");
  ASSERT_NE(room, nullptr);
  // The unread count and the newest date are set before the frame opens, because the receipt is
  // made during the opening.
  room->SetUnreadCount(1);
  room->SetLastTalkDate(ahead);
  // The frame is built by hand: OpenRoom registers the room itself, and here the record prepared
  // above is the one that must be opened.
  auto frame = std::make_unique<FrontFrame>();
  frame->roomId = "kim_lee";
  frame->active = true;
  ASSERT_TRUE(frame->Make(CRect(0, 0, 400, 700), "kim_lee"));
  ASSERT_TRUE(frame->view.SetRoomInfo(CRect(0, 0, 0, 0), frame.get(), 0, "kim_lee", "kim,lee",
                                      QStringLiteral(u"김민수,이서연"), CString(), 1, 1, 0, 0, 0, 0));
  front_.push_back(std::move(frame));
  Settle("OPENMARK");
  const std::vector<Receipt> receipts = Receipts();
  // Exactly one receipt, dated 2099-12-31 23:59:59 like the newest line. Dated by our clock it
  // would lie before that line and leave it uncovered.
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0].date, ahead.toStdString());
  EXPECT_EQ(receipts[0].recipients, "kim,lee");
}

TEST_F(TalkViewLinesNetTest, LinesReadBehindTheFrontGiveOneReceiptWhenTheFrameComesBack) {
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), false);
  // All three arrive while the frame is behind, with rising dates, so the last mark belongs to the
  // newest line.
  for (int i = 1; i <= 3; ++i) Receive(view, QStringLiteral("lee_line%1").arg(i), "2026122710000" + QString::number(i), "x");
  Settle("NOTIFYMARK1");
  EXPECT_TRUE(Receipts().empty());
  ASSERT_EQ(view.PendingReadMarks().size(), 3);
  const CString newest = view.PendingReadMarks().last();
  Frame(view).active = true;
  // The open-window list learns of the new state here; without this the view would still be taken
  // for one behind the front and keep its marks.
  UpdateFrameKeys(&Frame(view));
  view.MarkRoomRead();
  Settle("NOTIFYMARK2");
  const std::vector<Receipt> receipts = Receipts();
  ASSERT_EQ(receipts.size(), 1u);
  // One receipt with the newest mark stands for the earlier ones too, and the whole list is
  // emptied with it, not just the last entry.
  EXPECT_EQ(receipts[0].chatId, newest.toStdString());
  EXPECT_EQ(receipts[0].recipients, "kim,lee");
  EXPECT_TRUE(view.PendingReadMarks().isEmpty());
}

TEST_F(TalkViewLinesNetTest, ReadyChatGoesOutOnOpeningAndOnAwayAndItsAnswerFillsTheReadyMap) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  CTalkView& view = OpenRoom("GROUP_ready", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), true);
  // The handle travels with the request and comes back in the answer, which is how the answer
  // finds this frame again.
  const std::string handle = std::to_string(static_cast<unsigned long>(Frame(view).m_hWnd));
  // The request names the members other than kim, joined by a comma, and then kim as the one who
  // asks.
  ASSERT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tREADY_CHAT\tlee,park\tkim\t" + handle, 10000));
  ASSERT_TRUE(peer.WaitForLine("READY_CHAT\tlee,park\tkim\t")) << "the comma list reaches each member";

  // Code "2" makes the view ask again, but this time just the member whose presence changed: "lee"
  // instead of "lee,park".
  qv::SendOwned(view.GetSafeHwnd(), UM_MEMBER_PRESENCE, std::make_unique<UserChange>(UserChange{"lee", "2"}));
  ASSERT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tREADY_CHAT\tlee\tkim\t" + handle, 10000));

  // The answer is addressed to kim and carries the handle, the text to show and the member it is
  // about. It passes through the server to the frame, which posts it to the view, hence the wait
  // below.
  ASSERT_TRUE(peer.Send(QString::fromStdString("RELAY_COMMAND\tREADY_CHAT_RESPONSE\tkim\t" + handle) +
                        QStringLiteral(u"\t자리 비움\tlee")));
  ASSERT_TRUE(WaitUntil([&] { return view.ReadyMap()["lee"] == QStringLiteral(u"자리 비움"); }));

  // This message is sent and not posted, so the map can be checked directly afterwards.
  qv::SendOwned(view.GetSafeHwnd(), UM_MEMBER_PRESENCE, std::make_unique<UserChange>(UserChange{"lee", "0"}));
  EXPECT_TRUE(view.ReadyMap()["lee"].isEmpty()) << "another code clears the member";
  qv::SendOwned(view.GetSafeHwnd(), UM_MEMBER_PRESENCE, std::make_unique<UserChange>(UserChange{"stranger", "2"}));
  Settle("NOTIFYMARK1");
  // The two are the opening and lee's code "2". Neither lee's code "0" nor the stranger added one.
  EXPECT_EQ(server_.CountReceived("RELAY_COMMAND\tREADY_CHAT\t"), 2u) << "not for a user outside the room";

  // A line deleted for everyone is announced to the room.
  qv::SendOwned(view.GetSafeHwnd(), UM_SEND_DELETE_CHAT,
                std::make_unique<LineDeletion>(LineDeletion{"kim_20261227100000009", "20261227110000"}));
  ASSERT_TRUE(peer.WaitForLine("NOTIFY\tkim_20261227100000009\t"));
  // The id alone would also match an ordinary line, so the delete tag is looked for as a field of
  // its own in the same notice.
  bool deleteNotice = false;
  for (const CString& line : peer.lines)
    deleteNotice = deleteNotice || (line.startsWith("NOTIFY\tkim_20261227100000009\t") &&
                                    line.split('\t').contains("[DELETE_CHAT]"));
  EXPECT_TRUE(deleteNotice) << QStringList(peer.lines.begin(), peer.lines.end()).join("|").toStdString();
}


// ---- files and pictures ----

// The chat id of the first NOTIFY the peer got whose text starts with the prefix, and
// that text.
CString PeerAttachment(const CPeerSession& peer, const CString& textPrefix, CString* text) {
  for (const CString& line : peer.lines) {
    if (!line.startsWith("NOTIFY\t")) continue;
    const QStringList fields = line.split('\t');
    for (const QString& field : fields) {
      if (!field.startsWith(textPrefix)) continue;
      *text = field;
      return fields[1];
    }
  }
  return CString();
}

// The date the peer's NOTIFY of the line carries (the field before "CHAT").
CString PeerLineDate(const CPeerSession& peer, const CString& chatId) {
  for (const CString& line : peer.lines) {
    const QStringList fields = line.split('\t');
    // Looks for a field that is exactly "CHAT". When there is none the index is -1, which the test
    // for more than 1 excludes before the field in front of it is read.
    const qsizetype chat = fields.indexOf(QStringLiteral("CHAT"));
    if (fields.size() > 1 && fields[0] == "NOTIFY" && fields[1] == chatId && chat > 1) return fields[chat - 1];
  }
  return CString();
}

// Pumps the view's events (the upload's messages) while the peer reads its lines.
CString WaitForPeerAttachment(CPeerSession& peer, CString* text) {
  WaitUntil([&] {
    // No line begins with this text, so the call reads whatever arrives for 20 ms and its result
    // is ignored. The short time lets the loop get back to the view's events, which the upload
    // needs to go on.
    peer.WaitForLine("\x01none", 20);
    return !PeerAttachment(peer, "ATTACH://", text).isEmpty();
  });
  // After a timeout this gives an empty id, so a failed upload shows in the caller's comparisons
  // and not here.
  return PeerAttachment(peer, "ATTACH://", text);
}

TEST_F(TalkViewLinesNetTest, APictureGoesWithAThumbnail300WideAndIsAnnouncedAfterItsUpload) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const QString picture = temp_.File("photo.png");
  QImage image(600, 400, QImage::Format_RGB32);
  image.fill(qRgb(10, 120, 200));
  ASSERT_TRUE(image.save(picture));
  // The markup carries the picture's own size and local path; the view turns both into what the
  // members may see, the thumbnail's size and the bare file name.
  SendTalkLine(view, "ATTACH://600:400/" + picture, picture);
  CString text;
  const CString chatId = WaitForPeerAttachment(peer, &text);
  // 600 by 400 is brought to a width of 300 with its proportions kept, which gives 300 by 200.
  EXPECT_EQ(text, "ATTACH://300:200/photo.png");
  // Both are on the file server before the line went out.
  QFile stored(data_ + "/files/" + chatId + "/" + chatId);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  QFile original(picture);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), original.readAll());
  const QImage preview(data_ + "/files/" + chatId + "/small_" + chatId);
  EXPECT_EQ(preview.size(), QSize(300, 200));
  // The own row shows the local thumbnail.
  ASSERT_TRUE(WaitUntil([&] { return !StoredContent("kim_lee", chatId).isEmpty(); }));
  const CString own = StoredContent("kim_lee", chatId);
  EXPECT_TRUE(own.startsWith("ATTACH://300:200/")) << own.toStdString();
  EXPECT_EQ(QImage(own.mid(17)).size(), QSize(300, 200));
  EXPECT_TRUE(view.Uploads().Keys().empty());

  // A narrow picture keeps its size; an upload the server refuses is not announced.
  const QString narrow = temp_.File("narrow.png");
  ASSERT_TRUE(QImage(200, 100, QImage::Format_RGB32).save(narrow));
  QFile settings(data_ + "/settings.json");
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  // Written only after the first picture has arrived, so that the refusal meets the second one
  // alone.
  settings.write(R"({"upload_refuse": true})");
  settings.close();
  SendTalkLine(view, "ATTACH://200:100/" + narrow, narrow);
  // An upload leaves the list when it fails as well as when it succeeds. Its end is therefore no
  // proof of success, and the notices are counted separately.
  ASSERT_TRUE(WaitUntil([&] { return view.Uploads().Keys().empty(); }));
  Settle("NOTIFYMARKP");
  size_t announced = 0;
  for (const std::string& line : Received("NOTIFY")) announced += line.find("ATTACH://") != std::string::npos;
  EXPECT_EQ(announced, 1u) << "only the first picture";
}

// A rich text goes as its file with its picture as the preview: the members' rows
// download "small_" of the line and show it as the rich text's picture.
TEST_F(TalkViewLinesNetTest, ARichTextGoesWithItsPictureAsThePreviewAndIsAnnouncedByThePicturesName) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const QString picture = temp_.File("capture.png");
  ASSERT_TRUE(QImage(120, 80, QImage::Format_RGB32).save(picture));
  const QString richText = temp_.File("memo[richtextfile].rtf");
  QFile rtf(richText);
  ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
  rtf.write("{\\rtf1 hello}");
  rtf.close();
  auto sendRichText = [&](const QString& shown) {
    // The shown picture and the file sent are different here: the size and name come from the
    // picture, the uploaded content from the rich text.
    SendTalkLine(view, "ATTACH://120:80/" + shown, richText);
  };
  // The picture is needed for the preview. Without it the line is turned down during the send
  // itself, so the empty list can be checked at once.
  sendRichText(temp_.File("missing.png"));
  EXPECT_TRUE(view.Uploads().Keys().empty()) << "no picture: nothing stored or uploaded";

  sendRichText(picture);
  CString text;
  const CString chatId = WaitForPeerAttachment(peer, &text);
  ASSERT_FALSE(chatId.isEmpty());
  // The members get a name made from the chat id and not the picture's local name, here
  // capture.png; the sender's row below uses the same name inside the temporary folder.
  EXPECT_EQ(text, "ATTACH://120:80/[RTF]" + chatId + ".png");
  QFile stored(data_ + "/files/" + chatId + "/" + chatId);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), QByteArray("{\\rtf1 hello}"));
  QFile preview(data_ + "/files/" + chatId + "/small_" + chatId);
  QFile original(picture);
  ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(preview.readAll(), original.readAll());
  // The own row shows the copy of the picture.
  ASSERT_TRUE(WaitUntil([&] { return !StoredContent("kim_lee", chatId).isEmpty(); }));
  const CString own = StoredContent("kim_lee", chatId);
  EXPECT_EQ(own, "ATTACH://120:80/" + qv::JoinPath(GetTalkTempFolder(), "[RTF]" + chatId + ".png"));
  EXPECT_EQ(QImage(own.mid(16)).size(), QSize(120, 80));
  Settle("NOTIFYMARKR");
  size_t announced = 0;
  for (const std::string& line : Received("NOTIFY")) announced += line.find("ATTACH://") != std::string::npos;
  EXPECT_EQ(announced, 1u);
}

// A co-editing document without its file id is uploaded to the document service with
// the room's members as its editors; the service's id goes to the members. One the
// service refuses is dropped with the service's reason and never announced.
TEST_F(TalkViewLinesNetTest, ACoEditingDocumentIsRegisteredWithTheMembersAndAnnouncedWithItsFileId) {
  CStringArray alerts;
  CUWindowFactory::GetInstance().SetAlertWindowCreator([&](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    alerts << p.text;
    return nullptr;
  });
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const CString service = StartCoEditing(view);
  ASSERT_TRUE(GetCoEditAccessToken().startsWith("coedit-"));
  // A POST template sends what follows its "?" as the body: here nothing before the form.
  store_->SetConfigValue("VAZAZOD_DODAZO_URL", service + "/coedit/upload?");

  const QString document = temp_.File(QStringLiteral(u"계획.docx"));
  QFile file(document);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PK-document");
  file.close();
  auto sendDocument = [&] {
    const CString line = QStringLiteral(R"(P_ATTACH://{"fileLength":11,"filename":"%1"})").arg(document);
    SendTalkLine(view, line, document);
  };
  auto announced = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : Received("NOTIFY"))
      if (line.find("P_ATTACH://") != std::string::npos) lines.push_back(line);
    return lines;
  };
  sendDocument();
  ASSERT_TRUE(WaitUntil([&] { return !announced().empty(); })) << alerts.join("|").toStdString();
  const std::string line = announced().front();
  // Skips the 11 characters of the prefix, so that what remains is plain JSON.
  const std::string json = line.substr(line.find("P_ATTACH://") + 11);
  EXPECT_EQ(GetJsonString(QString::fromStdString(json), "fileID"), "DOC1") << line;
  // The line was sent with the full local path; the members get the bare file name.
  EXPECT_EQ(GetJsonString(QString::fromStdString(json), "filename"), QStringLiteral(u"계획.docx"));
  // The session's protocol is one line per message, so a line break in the JSON would cut the
  // notice in two.
  EXPECT_EQ(json.find('\n'), std::string::npos) << "one line";
  // The service got the file and the room's members as editors.
  QByteArray uploadBody;
  QFile log(data_ + "/http.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The log holds one JSON object per line. Entries that do not parse, such as the empty one after
  // the last break, and requests to other targets are passed over.
  for (const QByteArray& entry : log.readAll().split('\n')) {
    Json::Value request;
    if (!ParseJsonBytes(entry.toStdString(), request) || request["target"].asString() != "/coedit/upload") continue;
    // The body is logged as base64 in some entries and as text in others; both are brought to the
    // same bytes before the comparison.
    uploadBody = request.isMember("body_base64")
                     ? QByteArray::fromBase64(QByteArray::fromStdString(request["body_base64"].asString()))
                     : QByteArray::fromStdString(request["body"].asString());
  }
  EXPECT_TRUE(uploadBody.contains("PK-document"));
  EXPECT_TRUE(uploadBody.contains(R"([{"authority":2,"email":"kim"},{"authority":2,"email":"lee"}])"))
      << uploadBody.toStdString();

  // A token the service does not know: the line goes, with the service's reason.
  SetCoEditAccessToken("coedit-unknown");
  // Taken before the second send, so that the refused document's row, added and removed again,
  // leaves the number unchanged.
  const int rowsBefore = view.Transcript()->GetRowCount();
  sendDocument();
  ASSERT_TRUE(WaitUntil([&] { return !alerts.isEmpty(); }));
  EXPECT_TRUE(alerts.front().startsWith(QStringLiteral(u"공동편집 파일 생성에 실패하였습니다."))) << alerts.front().toStdString();
  EXPECT_TRUE(alerts.front().contains(QStringLiteral(u"계획.docx")));
  Settle("COEDITMARK2");
  EXPECT_EQ(announced().size(), 1u);
  // Its row goes with the refusal (the store's copy follows through the store's queue).
  EXPECT_EQ(view.Transcript()->GetRowCount(), rowsBefore) << "the refused document's row is gone";
  SetCoEditAccessToken("");
  SetCoEditSwitch(false);
  CUWindowFactory::GetInstance().SetAlertWindowCreator({});
}

// The line stored before the registration has no "fileID": once the service names
// it, the stored line carries the markup the members got, also when the store's
// queue had not stored the line yet, and under the time key it was stored with. The
// service's address here has no query. The own rows open their documents, in the
// open room (as the main window hands it the stored lines) and once the room is
// reopened from the store.
TEST_F(TalkViewLinesNetTest, ARegisteredCoEditingDocumentIsStoredAsAnnouncedAndOpensInTheReopenedRoom) {
  CStringArray alerts;
  RecordAlerts(&alerts);
  CLinkCatcher links({"vd-coedit"}, QUrl::PrettyDecoded);
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  // The delivery service keeps the window's handle, through which the stored lines are posted to
  // the view.
  const HWND viewHandle = view.GetSafeHwnd();
  LineDeliveryService delivery;
  // Plays the main window's part: a line that the store has written comes back to the view as a
  // notice. The record is moved into the message, so it is not available here afterwards.
  delivery.showStoredLine = [viewHandle](std::unique_ptr<TALK_RECORD> record, const CString& marker) {
    qv::PostOwned(viewHandle, UM_NOTIFY_NEW_TALK,
                  std::make_unique<ChatLineNotice>(ChatLineNotice{std::move(*record), marker}));
    return true;
  };
  InstallLineDeliveryService(std::move(delivery));
  const CString service = StartCoEditing(view);
  store_->SetConfigValue("VAZAZOD_DODAZO_URL", service + "/coedit/upload");
  store_->SetConfigValue("VAZAZOD_REQUEST_URL", service + "/coedit/open?fileId=<FILEID>");
  auto fileIdOf = [](const CString& markup) { return GetJsonString(markup.mid(11), "fileID"); };

  ASSERT_NO_FATAL_FAILURE(SendCoEditingDocument(view, QStringLiteral(u"예산.xlsx")));
  ASSERT_TRUE(WaitUntil([&] { return AnnouncedDocuments().size() == 1; })) << alerts.join("|").toStdString();
  const CString first = AnnouncedDocuments()[0].first;
  const CString firstMarkup = AnnouncedDocuments()[0].second;
  EXPECT_FALSE(fileIdOf(firstMarkup).isEmpty()) << firstMarkup.toStdString();
  // The notice to the members can be out before the store has finished its work, so the queue is
  // waited for before the stored text is read.
  ASSERT_TRUE(qvtest::WaitForStoreJobs(*store_));
  EXPECT_EQ(StoredContent("kim_lee", first), firstMarkup);
  EXPECT_EQ(AnnouncedDate(first), StoredDate("kim_lee", first)) << "the members order it where it was sent";

  // The service answers before the store's queue reaches the line.
  {
    // Holds the store's queue back, so that the service's answer surely comes before the insert.
    // The file id must then reach a line that is not in the store yet.
    qvtest::StoreJobHold hold(*store_);
    ASSERT_NO_FATAL_FAILURE(SendCoEditingDocument(view, QStringLiteral(u"회의록.docx")));
    ASSERT_TRUE(WaitUntil([&] { return AnnouncedDocuments().size() == 2; })) << alerts.join("|").toStdString();
    EXPECT_TRUE(StoredContent("kim_lee", AnnouncedDocuments()[1].first).isEmpty()) << "still queued";
  }
  const CString second = AnnouncedDocuments()[1].first;
  const CString secondMarkup = AnnouncedDocuments()[1].second;
  // Read directly after the block: the check counts on the queue having run by the time the hold
  // ends.
  EXPECT_EQ(StoredContent("kim_lee", second), secondMarkup);
  EXPECT_EQ(AnnouncedDate(second), StoredDate("kim_lee", second));
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("kim_lee")->GetLastTalkContent(), secondMarkup);
  EXPECT_TRUE(view.Uploads().Keys().empty());

  // Opens both documents from their rows and compares the links. The list of links grows over the
  // whole test, so the caller passes the total expected so far: 2 in the open room, 4 after
  // reopening.
  auto openBoth = [&](CUTalkView* rows, int opened) {
    ASSERT_TRUE(WaitUntil([&] { return rows->FindLineRow(first) >= 0 && rows->FindLineRow(second) >= 0; }));
    for (const CString& chatId : {first, second}) rows->SendMessage(UM_LIST_DOUBLE_CLICK, rows->FindLineRow(chatId), 0);
    ASSERT_TRUE(WaitUntil([&] { return links.opened.size() == opened; })) << alerts.join("|").toStdString();
    // The two requests answer in either order.
    QStringList got = links.opened.mid(opened - 2);
    got.sort();
    QStringList expected{"vd-coedit://open?fileId=" + fileIdOf(firstMarkup),
                         "vd-coedit://open?fileId=" + fileIdOf(secondMarkup)};
    expected.sort();
    EXPECT_EQ(got.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_EQ(rows->GetItemText(rows->FindLineRow(first), kTalkContent), firstMarkup);
    EXPECT_EQ(rows->GetItemText(rows->FindLineRow(second), kTalkContent), secondMarkup);
  };
  ASSERT_NO_FATAL_FAILURE(openBoth(view.Transcript(), 2));

  // With the service removed and the frame closed, the rows of the reopened room have to come from
  // the store and not from a notice.
  InstallLineDeliveryService({});
  front_.clear();
  CTalkView& reopened = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  ASSERT_NO_FATAL_FAILURE(openBoth(reopened.Transcript(), 4));
  EXPECT_TRUE(alerts.isEmpty()) << alerts.join("|").toStdString();
}

// A document the service refuses while its line still waits in the store's queue:
// the line's delete goes behind its insert, so the room reopened from the store
// does not bring it back.
TEST_F(TalkViewLinesNetTest, ARefusedCoEditingLineIsNotInTheStoreOnceTheQueueHasRun) {
  CStringArray alerts;
  RecordAlerts(&alerts);
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const CString service = StartCoEditing(view);
  store_->SetConfigValue("VAZAZOD_DODAZO_URL", service + "/coedit/upload");
  // Set after StartCoEditing, which has just put a valid token in place; the other way round the
  // document would be accepted.
  SetCoEditAccessToken("coedit-unknown");
  auto refusedLines = [&](const CString& roomId) {
    CStringTable table;
    int found = 0;
    if (store_->SelectChatContents(roomId, table, 0, 0, CString(), CString(), false, true))
      for (int r = 0; r < table.GetSize(); ++r) found += table.GetCell(r, 5).contains(QStringLiteral(u"거절된문서"));
    return found;
  };
  {
    qvtest::StoreJobHold hold(*store_);
    ASSERT_NO_FATAL_FAILURE(SendCoEditingDocument(view, QStringLiteral(u"거절된문서.docx")));
    // Waiting inside the hold makes the refusal arrive while the insert is still queued. Outside
    // it, the delete would meet a line already stored, which is the easier case.
    ASSERT_TRUE(WaitUntil([&] { return !alerts.isEmpty(); }));
    EXPECT_TRUE(alerts.front().startsWith(QStringLiteral(u"공동편집 파일 생성에 실패하였습니다.")))
        << alerts.front().toStdString();
  }
  // Were the delete to run before the insert, it would find nothing and the line would be stored
  // after it; the count would then be 1.
  EXPECT_EQ(refusedLines("kim_lee"), 0);
  front_.clear();
  CTalkView& reopened = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  Settle("REOPENMARK");
  for (int row = 0; row < reopened.Transcript()->GetRowCount(); ++row)
    EXPECT_FALSE(reopened.Transcript()->GetItemText(row, kTalkContent).contains(QStringLiteral(u"거절된문서")));
  EXPECT_TRUE(AnnouncedDocuments().empty());
}

TEST_F(TalkViewLinesNetTest, AFileLineIsStoredFirstAndAnnouncedWithItsNameOnceUploaded) {
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const QString path = temp_.File("보고서.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  file.close();
  SendTalkLine(view, "ATTACH://5/" + path, path);
  CString text;
  const CString chatId = WaitForPeerAttachment(peer, &text);
  EXPECT_EQ(text, QStringLiteral(u"ATTACH://5/보고서.txt"));
  // It goes under the time it was sent and is kept with, not the upload's end: the
  // peer places it among the lines by that key.
  EXPECT_EQ(PeerLineDate(peer, chatId).toStdString(), chatId.section('_', 1).toStdString());
  QFile stored(data_ + "/files/" + chatId + "/" + chatId);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), QByteArray("12345"));
  // The sender's own copy keeps the full local path, while the members were given just the name.
  EXPECT_EQ(StoredContent("kim_lee", chatId), "ATTACH://5/" + path);
}

// With the DRM switch the file server gets the readable copy the product writes; a
// file the product cannot read is neither stored nor sent.
TEST_F(TalkViewLinesNetTest, WithTheDrmSwitchAFileGoesAsItsReadableCopyAndAnUnreadableOneIsNotSent) {
  // The site profile is process-wide; the whole of it is kept and put back at the end, not just
  // the one switch.
  const SiteProfileValues savedProfile = qv::SiteProfile().Get();
  qv::SiteProfile().Set(&SiteProfileValues::drmDecrypt, 1);
  CDecryptMgr::GetInstance().PreparePaths();
  // The script answers that the file is protected and writes a readable copy. It is shared with
  // the maker, so a change made to it later in the test applies to the next file.
  auto answers = std::make_shared<qvtest::DrmScript>(
      qvtest::DrmAnswers(IDrmAutomation::kProtected, 0, 0, CString(), qvtest::DrmScript::kWriteCopy));
  answers->copyBytes = "readable";
  CDecryptMgr::GetInstance().SetAutomationMaker(qvtest::ScriptedDrmMaker(answers));
  CStringArray alerts;
  RecordAlerts(&alerts);
  CPeerSession peer;
  ASSERT_TRUE(SignInPeer(peer));
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const QString path = temp_.File("plan.docx");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("protected");
  file.close();
  SendTalkLine(view, "ATTACH://9/" + path, path);
  CString announced;
  const CString chatId = WaitForPeerAttachment(peer, &announced);
  // "protected" has 9 bytes and the copy "readable" has 8. The line was sent with 9, so the 8
  // shows that the size was taken from the copy.
  EXPECT_EQ(announced, "ATTACH://8/plan.docx") << "announced with the size of what was sent";
  QFile stored(data_ + "/files/" + chatId + "/" + chatId);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), QByteArray("readable"));

  // From here on the product reports failure 5, and the same number has to appear in the alert's
  // text.
  answers->status = 5;
  const QString unreadable = temp_.File("locked.docx");
  QFile::copy(path, unreadable);
  SendTalkLine(view, "ATTACH://9/" + unreadable, unreadable);
  Settle("DRMMARK");
  EXPECT_TRUE(alerts.contains(QStringLiteral(u"복호화할 수 없습니다.\nErrorNum : 5\n"))) << alerts.join("|").toStdString();
  for (const std::string& line : Received("NOTIFY")) EXPECT_EQ(line.find("locked.docx"), std::string::npos);
  // The notices show that nothing went to the members; the store is looked at too, since a file
  // line is normally stored before its upload.
  CStringTable rows;
  ASSERT_TRUE(store_->SelectChatContents("kim_lee", rows, 0, 0, CString(), CString(), false, true));
  for (int r = 0; r < rows.GetSize(); ++r) EXPECT_FALSE(rows.GetCell(r, 5).contains("locked.docx"));

  CDecryptMgr::GetInstance().SetAutomationMaker(nullptr);
  qv::SiteProfile().Set(savedProfile);
}

TEST_F(TalkViewLinesNetTest, ADownloadRewritesTheLineToAFileInsideTheDownloadFolder) {
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const CString folder = store_->GetConfigValue("TALK_DOWNLOAD_FOLDER");
  QDir().mkpath(folder);
  // The name comes from the sender, so just its last part may be used: "../x" becomes "x" and
  // "a/b" becomes "b". Where no usable name is left, as with "" and ".", the chat id takes its
  // place.
  const struct {
    const char* name;
    const char* saved;  // the local name; empty: the chat id
  } cases[] = {{"../x", "x"}, {"", ""}, {".", ""}, {"a/b", "b"}, {"plain.txt", "plain.txt"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter is filled up to two digits, so the first id is "lee_2026122709000000" and each
    // case has its own line and file.
    const CString chatId = QStringLiteral("lee_20261227090000%1").arg(n++, 2, 10, QLatin1Char('0'));
    QDir().mkpath(data_ + "/files/" + chatId);
    QFile served(data_ + "/files/" + chatId + "/" + chatId);
    ASSERT_TRUE(served.open(QIODevice::WriteOnly));
    served.write("abc");
    served.close();
    const CString content = QStringLiteral("ATTACH://3/") + QString::fromUtf8(c.name);
    // The line has to be in the store as well as in the view, because the download rewrites both.
    // Position 4 skips "lee_" and leaves the time key as the date.
    ASSERT_NE(store_->QueueInsertChat(chatId, "kim_lee", "lee", QStringLiteral(u"이서연"), CString(), chatId.mid(4),
                                      content, true, true, true),
              0);
    Receive(view, chatId, chatId.mid(4), content);
    ASSERT_TRUE(WaitUntil([&] { return view.Transcript()->FindRowByChatId(chatId) >= 0; }));
    // Posted, so the download begins while the wait below pumps events.
    qv::PostOwned(view.GetSafeHwnd(), UM_START_LINE_DOWNLOAD,
                  std::make_unique<LineDownloadRequest>(LineDownloadRequest{chatId, content, CString()}));
    const CString local = folder + "/" + (*c.saved != 0 ? QString::fromUtf8(c.saved) : chatId);
    // The stored line changes from the sent name to the full local path once the file is there;
    // that change marks the end of the download.
    ASSERT_TRUE(WaitUntil([&] { return StoredContent("kim_lee", chatId) == "ATTACH://3/" + local; }))
        << StoredContent("kim_lee", chatId).toStdString();
    QFile got(local);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(got.readAll(), QByteArray("abc"));
    EXPECT_EQ(view.Transcript()->GetItemText(view.Transcript()->FindRowByChatId(chatId), kTalkContent),
              "ATTACH://3/" + local);
  }
  // The first case's name points one folder up, so a file there would mean that the path part had
  // been followed.
  EXPECT_FALSE(QFile::exists(QFileInfo(folder).path() + "/x"));
}


TEST_F(TalkViewLinesNetTest, ABarrierMemberWithoutFileRightsRefusesFilesAndABlockedTranscriptKeepsTheLineUnsent) {
  CTalkView& view = OpenRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), true);
  const QString path = temp_.File("memo.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("abc");
  file.close();
  auto sendFile = [&] {
    SendTalkLine(view, "ATTACH://3/" + path, path);
  };
  User lee;
  lee.id = "lee";
  lee.info = QStringLiteral(u"이서연#대리");
  lee.talkAvailability = 1;  // chat without file transfer
  store_->Directory().PutUser(lee);
  store_->SetConfigValue("CHINESS_WALL", "Y");
  sendFile();
  // The refusal happens during the send, so an empty list here means that no upload was begun, not
  // that one has already ended.
  EXPECT_TRUE(view.Uploads().Keys().empty()) << "neither stored nor uploaded";
  Type(view, "text still goes", 1);
  store_->SetConfigValue("CHINESS_WALL", "N");

  // The block applies to the announcement alone: the file is still stored and uploaded, and the
  // checks below look at each of the three separately.
  view.Transcript()->Transfers().sendBlocked = true;
  sendFile();
  ASSERT_EQ(view.Uploads().Keys().size(), 1u);
  // The id is read while the upload is still listed; it is the one place in this test to learn it,
  // as no notice will carry it.
  const CString chatId = *view.Uploads().Keys().begin();
  ASSERT_TRUE(WaitUntil([&] { return view.Uploads().Keys().empty(); }));
  EXPECT_EQ(StoredContent("kim_lee", chatId), "ATTACH://3/" + path);
  EXPECT_TRUE(QFile::exists(data_ + "/files/" + chatId + "/" + chatId));
  Settle("NOTIFYMARKB");
  size_t files = 0;
  size_t texts = 0;
  for (const std::string& line : Received("NOTIFY")) {
    files += line.find("ATTACH://") != std::string::npos;
    texts += line.ends_with("text still goes");
  }
  // The text typed under the barrier arrived while neither file did: one was refused before the
  // upload, the other kept back after it.
  EXPECT_EQ(files, 0u);
  EXPECT_EQ(texts, 1u);
}

}  // namespace
}  // namespace talkviewtest
