// The NOTIFY classifier against the development server: each kind of record, fed to
// the signed-in processor, is stored or handed on and acknowledged (or not) as its
// kind says. A record's acknowledgement is looked for after a sentinel record's, so
// that an acknowledgement that never comes is told apart from one still on its way.
#include <gtest/gtest.h>

#include "common/messenger_mgr.h"
#include "common/startup_switches.h"
#include "common/window_handles.h"
#include "net/notify_chat_lines.h"
#include "net/notify_fields.h"
#include "net/notify_intake.h"
#include "platform/window/owned_post.h"
#include "reply_recorder.h"
#include "server_database_client.h"
#include "session_window.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"
#include "storage/line_delivery.h"
#include "storage/store_neighbours.h"
#include "support/temp_dir.h"

namespace {

// A tab or web view that frees the heap texts it is posted, as the real ones do.
class HeapTextWindow : public CSessionWindow {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_VIDEO_ROOM_CHANGED) {
      qv::TakePosted<CString>(wParam);
      messages.push_back({message, 0, 0, {}});
      return 0;
    }
    if (message == UM_RUN_PAGE_SCRIPT) {
      qv::TakePosted<PageScriptCall>(wParam);
      messages.push_back({message, 0, 0, {}});
      return 0;
    }
    return CSessionWindow::WindowProc(message, wParam, lParam);
  }
};

// A received line handed on to be stored, with its room's name.
struct QueuedJob {
  TALK_RECORD record;
  CString text;
};

class NotifyRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    Switches().useServerDatabase.store(0);
    SetMessageVersion(1);
    SetAlarmListMode(2);
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_)) << server_.Error().toStdString();
    kim_ = std::make_unique<qvtest::ServerDatabaseClient>(server_);
    LineDeliveryService delivery;
    delivery.storeReceivedLine = [this](std::unique_ptr<TALK_RECORD> record, const CString& roomName) {
      jobs_.push_back({*record, roomName});
      return true;
    };
    InstallLineDeliveryService(std::move(delivery));
    SetGroupwareWebViewWindow(webView_.GetSafeHwnd());
    SetVideoTabWindow(videoTab_.GetSafeHwnd());
    ASSERT_TRUE(kim_->SignIn("kim", "pass1234"));
    ASSERT_TRUE(server_.WaitForReceived("HI\tkim", 10000));
  }
  void TearDown() override {
    InstallLineDeliveryService({});
    SetGroupwareWebViewWindow(0);
    SetVideoTabWindow(0);
    kim_.reset();
    SetAlarmListMode(2);
    CProcessor::GetInstance().ResetToStart();
  }

  void Feed(const CString& line) { CProcessor::GetInstance().ReceiveProcess(line); }

  // Whether the server heard "SUCCESS\t<key>" before the sentinel's acknowledgement.
  bool Acknowledged(const std::string& key) {
    const std::string sentinel = "sentinel_" + std::to_string(++sentinels_);
    Feed(QString::fromStdString("NOTIFY\t" + sentinel + "\t-\t-\t-"));
    EXPECT_TRUE(server_.WaitForReceived("SUCCESS\t" + sentinel, 10000));
    int seen = 0;
    for (const std::string& line : server_.ReceivedLines()) seen += line == "SUCCESS\t" + key ? 1 : 0;
    EXPECT_LE(seen, 1) << key << " acknowledged more than once";
    return seen == 1;
  }

  CString Cell(const CString& sql) {
    CStringTable rows;
    kim_->Store().Database().Query(sql, rows);
    return rows.GetSize() > 0 ? rows.GetCell(0, 0) : CString("<none>");
  }

  static CString ChatLine(const CString& word, const CString& key, const CString& roomId, const CString& members,
                          const CString& content, const CString& sender = "lee") {
    return word + "\t" + key + "\t" + sender + "<BR>이영희<BR>영희\t20261219100000000\tCHAT\t" + content + "\t" +
           roomId + "<BR>" + members + "<BR>김민수,이영희<BR>" + key + "<BR>{\"RoomName\":\"새 이름\"}";
  }
  static CString Note(const CString& key, const CString& subject, const CString& receivers,
                      const CString& body = "본문") {
    return "NOTIFY\t" + key + "\tlee<BR>이영희<BR>개발팀\t20261219100000000\t" + subject + "\t" + key +
           "<BR><BR><BR>" + receivers + "<BR>" + body + "\t[MESSAGE]";
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<qvtest::ServerDatabaseClient> kim_;
  std::vector<QueuedJob> jobs_;
  HeapTextWindow webView_;
  HeapTextWindow videoTab_;
  int sentinels_ = 0;
};

TEST_F(NotifyRecordsTest, ShortRecordsAndSystemLines) {
  struct Row {
    const char* line;
    const char* key;
    bool acknowledged;
  } rows[] = {
      {"NOTIFY\tfour\ta\tb\tc", "four", true},
      {"NOTIFY\tfive\ta\tb\tc\td", "five", true},
      {"NOTIFY\tthree\tx\tno marker here", "three", false},
      {"NOTIFY\tcount\tx\t0:0@CountSet\x0f" "a\x0f" "b", "count", true},
      {"SILENTNOTIFY\tsys\tx\tSYSTEMJAVASCRIPT\x0ftext\x0fthird", "sys", true},
  };
  for (const Row& row : rows) {
    Feed(QString::fromUtf8(row.line));
    EXPECT_EQ(Acknowledged(row.key), row.acknowledged) << row.line;
  }
  ASSERT_TRUE(webView_.WaitFor(UM_RUN_PAGE_SCRIPT));
}

TEST_F(NotifyRecordsTest, ChatLinesOnlyForTheUserGoToTheMainWindow) {
  struct Row {
    CString line;
    const char* key;
    bool handedOn;
    bool acknowledgedAtOnce;
  } rows[] = {
      {ChatLine("NOTIFY", "line_ok", "kim_lee", "kim,lee", "안녕"), "line_ok", true, false},
      {ChatLine("NOTIFY", "line_pair", "lee_park", "kim,lee", "남의 방"), "line_pair", false, true},
      {ChatLine("NOTIFY", "line_group", "GROUP_x", "lee,park", "명단 밖"), "line_group", false, true},
      {ChatLine("NOTIFY", "line_read", "lee_park", "lee,park", "[READ_COMPLETE]"), "line_read", true, false},
      {"NOTIFY\tline_short\tlee<BR>이영희<BR>영희\t20261219100000000\tCHAT\t짧다\tkim_lee<BR>kim,lee", "line_short",
       false, true},
      // The longest line is taken in; one unit more is refused and acknowledged at once.
      {ChatLine("NOTIFY", "line_longest", "kim_lee", "kim,lee", CString(kMaxChatLineUnits, u'가')), "line_longest",
       true, false},
      {ChatLine("NOTIFY", "line_too_long", "kim_lee", "kim,lee", CString(kMaxChatLineUnits + 1, u'가')),
       "line_too_long", false, true},
  };
  for (const Row& row : rows) {
    const size_t before = jobs_.size();
    Feed(row.line);
    EXPECT_EQ(jobs_.size() - before, row.handedOn ? 1u : 0u) << row.key;
    EXPECT_EQ(Acknowledged(row.key), row.acknowledgedAtOnce) << row.key;
  }
  ASSERT_GE(jobs_.size(), 1u);
  const QueuedJob& first = jobs_.front();
  EXPECT_EQ(first.record.chatId, "line_ok");
  EXPECT_EQ(first.record.roomId, "kim_lee");
  EXPECT_EQ(first.record.unreadUsers, "kim,lee");
  EXPECT_EQ(first.record.roomName, "새 이름");
  EXPECT_EQ(first.text, "새 이름");
  EXPECT_FALSE(first.record.quiet);

  Feed(ChatLine("SILENTNOTIFY", "line_quiet", "kim_lee", "kim,lee", "조용히"));
  ASSERT_FALSE(jobs_.empty());
  EXPECT_TRUE(jobs_.back().record.quiet) << "SILENTNOTIFY is quiet";
}

TEST_F(NotifyRecordsTest, RoomNameChangesAndRepeatedDeletions) {
  CDBEmulator& store = kim_->Store();
  ASSERT_TRUE(store.InsertChatRoomInfo("GROUP_a", "kim,lee", "김민수,이영희", "옛 이름", "", true, true, "N"));
  Feed(ChatLine("NOTIFY", "rename", "GROUP_a", "kim,lee", "[ROOM_NAME]"));
  EXPECT_TRUE(Acknowledged("rename"));
  EXPECT_TRUE(jobs_.empty()) << "a room-name change hands no line on";
  EXPECT_EQ(Cell("SELECT sRoomName FROM tblChatRoomInfo WHERE sRoomId='GROUP_a'"), "새 이름");

  store.QueueInsertChat("stored", "GROUP_a", "lee", "이영희", "", "20261219100000000", "원문", false, false, true);
  Feed(ChatLine("NOTIFY", "stored", "GROUP_a", "kim,lee", "원문"));
  EXPECT_TRUE(Acknowledged("stored"));
  EXPECT_EQ(store.GetTalkContent("GROUP_a", "stored", false), "원문") << "a second delivery changes nothing";
  Feed(ChatLine("NOTIFY", "stored", "GROUP_a", "kim,lee", "[DELETE_CHAT]"));
  EXPECT_EQ(store.GetTalkContent("GROUP_a", "stored", false), "메시지가 삭제되었습니다.");
  EXPECT_TRUE(jobs_.empty()) << "nothing is handed on";
}

TEST_F(NotifyRecordsTest, NotesAreStoredWithTheirMarksAndAcknowledgedOnce) {
  struct Row {
    CString line;
    const char* key;
    const char* subject;
    const char* receivers;
    const char* hidden;
    const char* readConfirm;
    bool important;
  } rows[] = {
      {Note("note_marks", "[E]{ALERTALL}제목", "[H]kim\\김민수"), "note_marks", "{ALERTALL}제목", "kim\\김민수", "Y", "Y",
       true},
      // A mark inside the field is text.
      {Note("note_inside", "안내 [E] 참고", "kim\\[H]김민수"), "note_inside", "안내 [E] 참고", "kim\\[H]김민수", "N",
       "N", false},
  };
  CDBEmulator& store = kim_->Store();
  for (const Row& row : rows) {
    Feed(row.line);
    EXPECT_TRUE(Acknowledged(row.key)) << row.key;
    CStringTable note;
    store.SelectMessages(note, -1, row.key, 0, 1, 0, CString(), CString(), 0, CString());
    ASSERT_EQ(note.GetSize(), 1) << row.key;
    EXPECT_EQ(note.GetCell(0, 6), row.subject);
    EXPECT_EQ(note.GetCell(0, 11), row.receivers);
    EXPECT_EQ(note.GetCell(0, 21), row.hidden);
    EXPECT_EQ(note.GetCell(0, 17), row.readConfirm);
    CStringTable important;
    store.GetImportantMessage(row.key, important);
    EXPECT_EQ(important.GetSize() == 1, row.important) << row.key;
  }
  // A second delivery is acknowledged again and stored once.
  Feed(rows[0].line);
  Feed("NOTIFY\tsentinel_dup\t-\t-\t-");
  ASSERT_TRUE(server_.WaitForReceived("SUCCESS\tsentinel_dup", 10000));
  int acks = 0;
  for (const std::string& line : server_.ReceivedLines()) acks += line == "SUCCESS\tnote_marks" ? 1 : 0;
  EXPECT_EQ(acks, 2);
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblMessage WHERE sMsgId='note_marks'"), "1");
}

TEST_F(NotifyRecordsTest, RecallsAndNoteChannelEvents) {
  CDBEmulator& store = kim_->Store();
  Feed(Note("unread", "읽지 않은 쪽지", "kim\\김민수"));
  Feed(Note("read", "읽은 쪽지", "kim\\김민수"));
  ASSERT_TRUE(Acknowledged("read"));
  store.SetMessageRead("read", 1);

  Feed("NOTIFY\trecall1\tlee\t20261219100000000\tunread\t[COLOECT_UNREAD]\t[MESSAGE]");
  Feed("NOTIFY\trecall2\tlee\t20261219100000000\tread\t[COLOECT_UNREAD]\t[MESSAGE]");
  EXPECT_TRUE(Acknowledged("recall1"));
  EXPECT_TRUE(Acknowledged("recall2"));
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblMessage WHERE sMsgId='unread'"), "0") << "generation 1 deletes it";
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblMessage WHERE sMsgId='read'"), "1") << "a read note stays";

  Feed("NOTIFY\tev_read\tpark<BR>박지훈\t20261219100000000\t-\tread\t[MESSAGE_READ]");
  EXPECT_TRUE(Acknowledged("ev_read"));
  EXPECT_EQ(Cell("SELECT sUserName FROM tblMessageRead WHERE sMsgId='read'"), "박지훈");
  Feed("NOTIFY\tev_del\tkim<BR>김민수\t20261219100000000\t-\tread\t[DELETE_MESSAGE]");
  EXPECT_TRUE(Acknowledged("ev_del"));
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblMessage WHERE sMsgId='read' AND IFNULL(sDeleted, 'N')<>'Y'"), "0");

  Feed("NOTIFY\tvideo\tpark<BR>박지훈\t20261219100000999\t주간 회의\t{MCU}_room1<BR>2<BR>Y\t[MESSAGE]");
  EXPECT_TRUE(Acknowledged("video"));
  EXPECT_EQ(Cell("SELECT roomName FROM tblMCU WHERE roomId='{MCU}_room1'"), "주간 회의");
  EXPECT_TRUE(videoTab_.WaitFor(UM_VIDEO_ROOM_CHANGED));
}

TEST_F(NotifyRecordsTest, AlarmLayoutsAreStoredAsTheirKindSays) {
  const QChar f(0x0F);
  struct Row {
    CString line;
    const char* key;
    const char* title;
    const char* content;
    const char* url;
  } rows[] = {
      {"NOTIFY\tal_plain\t결재\t20261219100000000\t결재 요청\t본문<BR>둘째\thttp://x", "al_plain", "결재 요청",
       "본문\n둘째", "http://x"},
      {"NOTIFY\tal_parts\t\t20261219100000000\t제목\t내용" + CString(f) + "12" + f + "34\thttp://y", "al_parts", "제목",
       "내용", "12:34@http://y"},
      {"NOTIFY\tal_json\t메일\t20261219100000000\t\t{\"DOC_DESC\":\"문서 설명\"}\thttp://z", "al_json", "문서 설명",
       "{\"DOC_DESC\":\"문서 설명\"}", "http://z"},
      {"NOTIFY\tal_mark\t메일\t20261219100000000\t[제목]표시\t&lt;b&gt;\thttp://m", "al_mark", "표시", "&lt;b&gt;",
       "http://m"},
  };
  for (const Row& row : rows) {
    Feed(row.line);
    EXPECT_TRUE(Acknowledged(row.key)) << row.key;
    EXPECT_EQ(Cell("SELECT sMsgTitle FROM tblAlarm WHERE sMsgId='" + CString(row.key) + "'"), row.title) << row.key;
    EXPECT_EQ(Cell("SELECT sMsgContent FROM tblAlarm WHERE sMsgId='" + CString(row.key) + "'"), row.content);
    EXPECT_EQ(Cell("SELECT sMsgUrl FROM tblAlarm WHERE sMsgId='" + CString(row.key) + "'"), row.url);
  }
  EXPECT_EQ(Cell("SELECT sSenderName FROM tblAlarm WHERE sMsgId='al_parts'"), "시스템");

  // SUBSTRACTION marks the alarms of a configured key read, once acknowledged.
  kim_->Setting("NOTIFICATION", "CONFIGURATION_KEY", "docId");
  Feed("NOTIFY\tal_sub1\t결재\t20261219100000000\t문서\t내용\thttp://a?docId=77");
  Feed("NOTIFY\tal_subtract\t\t20261219100000000\t\tSUBSTRACTION\t77");
  EXPECT_TRUE(Acknowledged("al_subtract"));
  EXPECT_EQ(Cell("SELECT cRead FROM tblAlarm WHERE sMsgId='al_sub1'"), "Y");
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblAlarm WHERE sMsgId='al_subtract'"), "0");

  // Alarm-list mode 1 keeps no alarm and still acknowledges.
  SetAlarmListMode(1);
  Feed("NOTIFY\tal_mode1\t결재\t20261219100000000\t제목\t내용\thttp://x");
  EXPECT_TRUE(Acknowledged("al_mode1"));
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM tblAlarm WHERE sMsgId='al_mode1'"), "0");
}

TEST_F(NotifyRecordsTest, AnAlarmTheStoreRefusesComesAgain) {
  ASSERT_TRUE(kim_->Store().Database().ExecuteSql(
      "CREATE TRIGGER refuse_alarms BEFORE INSERT ON tblAlarm BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  Feed("NOTIFY\tal_refused\t결재\t20261219100000000\t제목\t내용\thttp://x");
  EXPECT_FALSE(Acknowledged("al_refused"));
  ASSERT_TRUE(kim_->Store().Database().ExecuteSql("DROP TRIGGER refuse_alarms;"));
  Feed("NOTIFY\tal_refused\t결재\t20261219100000000\t제목\t내용\thttp://x");
  EXPECT_TRUE(Acknowledged("al_refused"));
  // Delivered once more, it is found stored and acknowledged again.
  Feed("NOTIFY\tal_refused\t결재\t20261219100000000\t제목\t내용\thttp://x");
  Feed("NOTIFY\tsentinel_again\t-\t-\t-");
  ASSERT_TRUE(server_.WaitForReceived("SUCCESS\tsentinel_again", 10000));
  int acks = 0;
  for (const std::string& line : server_.ReceivedLines()) acks += line == "SUCCESS\tal_refused" ? 1 : 0;
  EXPECT_EQ(acks, 2);
}

TEST_F(NotifyRecordsTest, NotificationEventsAndExternalNotifications) {
  Feed("NotificationEvent\t{\"invokeId\":\"inv1\",\"notiCode\":\"n1\",\"notiTitle\":\"\",\"notiContents\":\"내용<br>둘\","
       "\"systemCode\":\"APPR\",\"sendDate\":\"20261219100000\"}");
  const CString external = "{\"msg_id\":\"x1\",\"subject\":\"[제목]외부\",\"sys_code\":\"EXT\",\"datetime\":\"2026\"}";
  Feed("EXTERNAL_NOTIFICATION\t" + external);
  Feed("NotificationEvent\tnot json");
  EXPECT_TRUE(server_.WaitForReceived("EventSuccess\tinv1", 10000));
  EXPECT_TRUE(Acknowledged(external.toStdString()));
  // Text that is no JSON object is stored with empty values and acknowledged with an empty id.
  const std::vector<std::string> lines = server_.ReceivedLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "EventSuccess\t"), lines.end());
  EXPECT_EQ(Cell("SELECT sMsgTitle || '|' || sMsgContent || '|' || sSenderName FROM tblAlarm WHERE sMsgId='n1'"),
            "|내용\n둘|시스템");
  EXPECT_EQ(Cell("SELECT sMsgTitle || '|' || sType FROM tblAlarm WHERE sMsgId='x1'"), "외부|EXT");
}

TEST_F(NotifyRecordsTest, NotificationFiltersKeepTheToastOfAFilteredKindAway) {
  // Two kinds with filters: approvals shown no more, mail still shown.
  kim_->Setting("NOTIFICATION", "CONFIGURATIONITEM", "결재,메일");
  kim_->Setting("NOTIFICATION", "NOTIFYFILTER", "APPR,MAIL");
  LoadClientSwitches();
  ASSERT_TRUE(SetNotificationFilterSwitches("NOTIFICATION_FILTER_APPR", 0, 1));
  CReplyRecorder main;
  CMessengerMgr::GetInstance().SetMainWnd(main.Hwnd());
  CMessengerMgr::GetInstance().SetNotificationsReady(true);

  const auto alarm = [](const char* word, const char* key, const char* group) {
    return CString(word) + "\t" + key + "\t결재\t20261219100000000\t제목 " + key + "\t내용\thttp://x\t" + group;
  };
  const auto event = [](const char* key, const char* code) {
    return CString("NotificationEvent\t{\"invokeId\":\"") + key + "\",\"notiCode\":\"" + key +
           "\",\"notiTitle\":\"제목\",\"systemCode\":\"" + code + "\"}";
  };
  const struct {
    CString line;
    const char* key;
    bool toast;
  } cases[] = {
      {alarm("NOTIFY", "al_appr", "APPR"), "al_appr", false},
      {alarm("NOTIFY", "al_mail", "MAIL"), "al_mail", true},
      {alarm("NOTIFY", "al_other", "ETC"), "al_other", true},
      {alarm("SILENTNOTIFY", "al_quiet_mail", "MAIL"), "al_quiet_mail", false},
      {alarm("SILENTNOTIFY", "al_quiet_other", "ETC"), "al_quiet_other", false},
      {event("ev_appr", "APPR"), "ev_appr", false},
      {event("ev_mail", "MAIL"), "ev_mail", true},
      {"EXTERNAL_NOTIFICATION\t{\"msg_id\":\"ex_appr\",\"subject\":\"외부\",\"sys_code\":\"APPR\"}", "ex_appr",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    main.messages.clear();
    main.toasts.clear();
    Feed(c.line);
    ASSERT_TRUE(main.WaitFor([&] { return Cell("SELECT COUNT(*) FROM tblAlarm WHERE sMsgId='" + CString(c.key) + "'") == "1"; }))
        << "filtered or not, the alarm is kept";
    Acknowledged("none");  // a sentinel's round trip: what the record raised is posted by now
    main.Pump(50);
    int raised = 0;
    for (const RecordedToast& toast : main.toasts) raised += toast.kind == 3 && toast.key == c.key ? 1 : 0;
    EXPECT_EQ(raised, c.toast ? 1 : 0);
  }

  // A filtered alarm still joins an open alarm toast, which flashes the main window.
  CReplyRecorder openToast({UM_TOAST_ADD_ALARM}, {}, "QvOpenAlarmToast");
  JoinOpenNoticeList({openToast.Hwnd(), 3, "al_mail", "", {}, {}});
  CProcessor::GetInstance().SetMainWindow(main.Hwnd());
  main.messages.clear();
  main.toasts.clear();
  Feed(alarm("NOTIFY", "al_appr_merged", "APPR"));
  ASSERT_TRUE(openToast.WaitFor(UM_TOAST_ADD_ALARM));
  EXPECT_EQ(openToast.Of(UM_TOAST_ADD_ALARM)[0].w, "al_appr_merged");
  EXPECT_TRUE(main.WaitFor(UM_FLASH_WINDOW));
  EXPECT_TRUE(main.toasts.empty());
  LeaveOpenNoticeList(openToast.Hwnd());

  CProcessor::GetInstance().SetMainWindow(0);
  CMessengerMgr::GetInstance().SetNotificationsReady(false);
  CMessengerMgr::GetInstance().SetMainWnd(0);
  FreeNotificationFilters();
}

}  // namespace
