// The conference rooms against the development server: every command as the server
// received it, and kim's signed-in client (the real tab, parser and store) meeting
// lee, whose client is a second plain session: the tab lists the server's rooms, kim
// enters "주간 회의" and its window opens, lee's entering, line and kim's leaving pass
// between them, and a picture line waits for its preview.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <set>

#include "chat/chat_sign_in.h"
#include "common/talk_frame_creator.h"
#include "common/alert_box.h"
#include "conference/rooms/cfrc_parser.h"
#include "conference/rooms/conference_site_switches.h"
#include "conference/rooms/create_conference_window.h"
#include "conference/rooms/create_conference_window3.h"
#include "conference/rooms/sub_conference_view3.h"
#include "common/time_key.h"
#include "conference/rooms/sub_conference_view.h"
#include "conference_fixture.h"
#include "mainview/main_view.h"
#include "net/peer_session.h"
#include "storage/store_neighbours.h"
#include "support/devserver_process.h"
#include "support/text_file.h"

namespace {

using conferencetest::ConferenceTest;
using conferencetest::RecordingConferenceWindow;

std::string Std(const CString& text) { return text.toUtf8().toStdString(); }

constexpr char kRooms[] = R"({"rooms": [
  {"id": "lee_1", "subject": "주간 회의", "content": "안건", "secret": false, "created": "202612180900000001",
   "creator": "lee", "limit": 10, "password": "", "members": ["lee"]},
  {"id": "park_2", "subject": "보안 점검", "content": "", "secret": true, "created": "202612180900000002",
   "creator": "park", "limit": 0, "password": "1234", "members": ["park"]}]})";

class ConferenceRoomsNetTest : public ConferenceTest {
 protected:
  void SetUp() override {
    ConferenceTest::SetUp();
    ExpectSkinMisses();  // the sign-in takes the server's skin settings
    CProcessor::GetInstance().ResetToStart();
    const QString dir = folders_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir);
    ASSERT_NO_FATAL_FAILURE(qvtest::WriteText(QDir(dir).filePath("conference.json"), kRooms));
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders_, store_, mainWindow_, loginView_, socket_));
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"과장"));
    SetMainWindowConnected(true);
    CProcessor::GetInstance().SetServices({});
    ProcessorServices services;
    services.conferenceCommand = [](const CString& word, const CStringArray& args) { ProcessCfrcCommand(word, args); };
    CProcessor::GetInstance().SetServices(services);
    CfrcParserOutlets outlets = DefaultCfrcParserOutlets();
    outlets.startPreviewDownload = [this](const CString& chatId, HWND, const CString& localName,
                                          std::unique_ptr<TALK_RECORD>) {
      std::lock_guard<std::mutex> hold(lock_);
      previews_ << chatId + "|" + localName;
    };
    SetCfrcParserOutlets(outlets);
    InstallTalkFrameCreator([this](const TALK_FRAME_OPEN& open) -> CWnd* {
      windows_.push_back(std::make_unique<RecordingConferenceWindow>(open.roomId, false));
      return windows_.back().get();
    });
  }
  void TearDown() override {
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset();  // the page's owner deletes it, as the main view does
    windows_.clear();
    InstallTalkFrameCreator({});
    SetCfrcParserOutlets(DefaultCfrcParserOutlets());
    FreeConferenceMemberMap();
    SetMainWindowConnected(false);
    ConferenceTest::TearDown();
  }

  bool Received(const CString& line) { return server_.WaitForReceived(Std(line), 10000); }

  qvtest::DevServerProcess server_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
  conferencetest::PageParent parent_;
  std::unique_ptr<CSubConferenceView> page_;
  std::vector<std::unique_ptr<RecordingConferenceWindow>> windows_;
  std::mutex lock_;
  CStringArray previews_;
};

TEST_F(ConferenceRoomsNetTest, EveryBuilderSendsItsExactLine) {
  CProcessor& p = CProcessor::GetInstance();
  struct Case {
    std::function<void()> call;
    CString line;
  };
  const std::vector<Case> cases = {
      {[&] { p.SendCfrcMyInfo(); }, "CFRCMYINFO\tkim\t김민수 과장"},
      {[&] {
         SetSite11Edition(true);
         p.SendCfrcMyInfo();
         p.SendCfrcCreate("kim_2", "제목", "내용", 5, true);
         SetSite11Edition(false);
       },
       "CFRCMYINFO\tkim\t김민수#과장"},
      {{}, "CFRCCREATE\tkim_2\t제목\t내용\t5\tY\tkim\t김민수"},
      {[&] { p.SendCfrcCreate("kim_1", "제\t목", "내\f용", 0, false); }, "CFRCCREATE\tkim_1\t제 목\t내용\t0\tN\tkim\t김민수 과장"},
      {[&] { p.SendCfrcCreateWithPassword("kim_3", "t", "c", 3, true, "p\tw"); }, "CFRCCREATE\tkim_3\tt\tc\t3\tY\tkim\t김민수\tp w"},
      {[&] { p.SendCfrcCreateWithPeriod("kim_4", "t", "c", 3, false, "", "7"); }, "CFRCCREATE\tkim_4\tt\tc\t3\tN\tkim\t김민수\t\t7"},
      {[&] { p.SendCfrcMod("kim_4", "새 제목", 9, "30"); }, "CFRCMOD\tkim_4\t새 제목\t9\t30"},
      {[&] { p.SendCfrcSearch("%ALL%"); }, "CFRCSRCH\t%ALL%"},
      {[&] { p.SendCfrcContent("lee_1", "9|5,3|1"); }, "CFRCCONTENT\tkim\tlee_1\t9|5,3|1"},
      {[&] { p.SendCfrcContentJoin("lee_1", "-1"); }, "CFRCCONTENTJOIN\tkim\tlee_1\t-1"},
      {[&] { p.SendCfrcNoop(); }, "CFRCNOOP"},
      {[&] { p.SendCfrcDisconnect(); }, "CFRCDISCONNECT"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (c.call) c.call();
    expected.push_back(Std(c.line));
  }
  p.SendString("timeRequest\tend");
  ASSERT_TRUE(server_.WaitForReceived("timeRequest\tend", 10000));
  std::vector<std::string> received;
  for (const std::string& line : server_.ReceivedLines())
    if (line.rfind("CFRC", 0) == 0) received.push_back(line);
  EXPECT_EQ(received, expected);
}

TEST_F(ConferenceRoomsNetTest, KimEntersLeeJoinsTalksAndKimLeaves) {
  page_.reset(dynamic_cast<CSubConferenceView*>(CreateConferencePage(&parent_)));
  ASSERT_NE(page_, nullptr);
  page_->ShowWindow(SW_SHOW);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->List().GetRowCount() == 2; }));
  EXPECT_EQ(page_->List().GetItemText(0, kCellTitle), "주간 회의");
  EXPECT_EQ(page_->List().GetItemText(0, kCellMemberNames), "이서연 대리");

  CPeerSession lee;
  ASSERT_TRUE(lee.SignIn(Std(server_.Host()), server_.Port(), Std(server_.CaFile()), "lee", "pass5678"));
  ASSERT_TRUE(lee.Send("CFRCMYINFO\tlee\t이서연 대리"));
  ASSERT_TRUE(lee.Send("CFRCJOIN\tlee_1"));
  ASSERT_TRUE(lee.WaitForLine("CFRCOPENROOM\tlee_1"));

  page_->List().EnterRow(0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return windows_.size() == 1; }));
  RecordingConferenceWindow& window = *windows_[0];
  EXPECT_EQ(One("SELECT sReceivers FROM tblConferenceRoom WHERE sRoomId='lee_1'"),
            QStringLiteral(u"lee\\이서연 대리/kim\\김민수 과장"));
  ASSERT_TRUE(lee.WaitForLine("CFRCJOIN\tlee_1\tkim\t김민수 과장\tlee,kim"));
  // The row follows the members.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->List().GetItemText(0, kCellMemberIds) == "lee,kim"; }));

  // lee goes and comes back: kim sees both notices, and lee's line.
  ASSERT_TRUE(lee.Send("CFRCOUT\tlee_1"));
  ASSERT_TRUE(lee.Send("CFRCJOIN\tlee_1"));
  ASSERT_TRUE(lee.Send("CFRCCHAT\tc1\tlee_1\t안녕하세요"));
  const CStringArray expected = {"LINE %system%|%system%|이서연 대리님이 퇴장했습니다.|lee_1", "MEMBERS kim|김민수 과장",
                                 "LINE %system%|%system%|이서연 대리님이 입장했습니다.|lee_1",
                                 "MEMBERS kim,lee|김민수 과장,이서연 대리", "LINE lee|이서연 대리|안녕하세요|lee_1"};
  const auto shown = [&] {
    CStringArray texts;
    for (const conferencetest::Seen& s : window.seen)
      texts << (s.message == UM_NOTIFY_NEW_TALK ? "LINE " : "MEMBERS ") + s.text;
    return texts;
  };
  ASSERT_TRUE(qvtest::PumpUntil([&] { return shown().size() >= expected.size(); })) << shown().join("\n").toStdString();
  EXPECT_EQ(shown(), expected);
  EXPECT_EQ(One("SELECT sTalkContent FROM tblConferenceContent WHERE sChatId='c1'"), "안녕하세요");

  // A picture waits for its preview and is not stored yet.
  ASSERT_TRUE(lee.Send("CFRCCHAT\tc2\tlee_1\tATTACH://20261218:ab/photo.png"));
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    std::lock_guard<std::mutex> hold(lock_);
    return !previews_.isEmpty();
  }));
  EXPECT_EQ(previews_, CStringArray{"c2|[THUMBNAIL]c2.png"});
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblConferenceContent WHERE sChatId='c2'"), "0");

  // kim's window closes: lee hears the leave with the creator and the members left.
  CProcessor::GetInstance().SendCfrcOut("lee_1");
  EXPECT_TRUE(lee.WaitForLine("CFRCOUT\tlee_1\tkim\t김민수 과장\tlee\t이서연 대리\tlee\t이서연 대리"));
  // Hiding the tab leaves the service.
  page_->ShowWindow(SW_HIDE);
  EXPECT_TRUE(Received("CFRCDISCONNECT"));
}

// A conference tab shown before the connection exists (the user's first tab at start-up)
// is not entered: its lines could not go. Once signed in, the main view's word to the
// page in front enters it and the rooms are listed.
TEST_F(ConferenceRoomsNetTest, ATabShownBeforeTheConnectionListsItsRoomsOnceSignedIn) {
  CProcessor::GetInstance().ForgetSocket(&socket_);
  page_.reset(dynamic_cast<CSubConferenceView*>(CreateConferencePage(&parent_)));
  ASSERT_NE(page_, nullptr);
  page_->ShowWindow(SW_SHOW);
  qvtest::PumpFor(50);
  EXPECT_FALSE(page_->IsConnected());
  EXPECT_EQ(page_->List().GetRowCount(), 0);

  CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
  ASSERT_TRUE(mainWindow_.WaitFor(UM_LOGGED_IN, 15000));
  page_->PostMessage(UM_TAB_MAIN_SHOWN, 1, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->List().GetRowCount() == 2; }));
  EXPECT_TRUE(page_->IsConnected());
}

TEST_F(ConferenceRoomsNetTest, SearchesAnswerAsTheListDoes) {
  CPeerSession lee;
  ASSERT_TRUE(lee.SignIn(Std(server_.Host()), server_.Port(), Std(server_.CaFile()), "lee", "pass5678"));
  const struct {
    const char* text;
    const char* first;
  } cases[] = {{"%ALL%", "CFRCLIST\tlee_1"}, {"보안", "CFRCLIST\tpark_2"}, {"lee", "CFRCLIST\tlee_1"},
               {"박지훈", "CFRCLIST\tpark_2"}, {"없는 방", "CFRCNOROOM"}};
  for (const auto& c : cases) {
    lee.lines.clear();
    ASSERT_TRUE(lee.Send(QStringLiteral("CFRCSRCH\t") + QString::fromUtf8(c.text)));
    ASSERT_TRUE(lee.WaitForLine(QString::fromUtf8(c.first).section('\t', 0, 0))) << c.text;
    CStringArray lists;
    for (const CString& line : lee.lines)
      if (line.startsWith("CFRC")) lists << line.section('\t', 0, 1);
    EXPECT_EQ(lists.value(0), QString::fromUtf8(c.first)) << c.text;
  }
  // An unknown room closes at once.
  ASSERT_TRUE(lee.Send("CFRCJOIN\tnone_9"));
  EXPECT_TRUE(lee.WaitForLine("CFRCROOMCLOSE\tnone_9"));
}

// The first generation's dialog: the first failing check gives its notice and sends
// nothing; otherwise one CFRCCREATE of a new room id and the dialog closes. The server
// makes the room and kim's window opens.
TEST_F(ConferenceRoomsNetTest, TheCreateDialogChecksInOrderAndCreatesTheRoom) {
  CStringArray alerts;
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator([&](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
    alerts << p.text;
    return nullptr;
  });
  InstallCreateConferenceWindowCreator();
  page_.reset(dynamic_cast<CSubConferenceView*>(CreateConferencePage(&parent_)));  // opens the rooms' windows
  // kim's tab is shown and lee follows the rooms too: both list what kim makes.
  page_->ShowWindow(SW_SHOW);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->List().GetRowCount() == 2; }));
  CPeerSession lee;
  ASSERT_TRUE(lee.SignIn(Std(server_.Host()), server_.Port(), Std(server_.CaFile()), "lee", "pass5678"));
  ASSERT_TRUE(lee.Send("CFRCCONNECT"));
  ASSERT_TRUE(lee.WaitForLine("CFRCLISTEND"));
  struct Case {
    const char* what;
    const char* title;
    const char* description;
    UINT members;
    const char* limit;
    UINT privacy;
    CString outcome;  // the notice, or the sent line after the room id
  };
  const Case cases[] = {
      {"no title, nothing else either", "", "", CCreateConferenceView::kLimited, "", CCreateConferenceView::kPublic,
       "회의실 제목을 입력하세요"},
      {"a limit chosen but empty", "t", "", CCreateConferenceView::kLimited, "", CCreateConferenceView::kPublic,
       "최대 사용자 수를 입력하세요"},
      {"a limit of 0 goes as 0", "t", "d", CCreateConferenceView::kLimited, "0", CCreateConferenceView::kPrivate,
       "\tt\td\t0\tY\tkim\t김민수 과장"},
      {"no limit goes as 1000, whatever the box holds", "  ", "", CCreateConferenceView::kUnlimited, "5",
       CCreateConferenceView::kPublic, "\t  \t\t1000\tN\tkim\t김민수 과장"},
  };
  for (const Case& c : cases) {
    CWnd* window = GETSINGLE(CUWindowFactory).CreateConferenceWindow(&parent_);
    auto* frame = dynamic_cast<CCreateConferenceWindow*>(window);
    ASSERT_NE(frame, nullptr);
    const HWND hwnd = frame->GetSafeHwnd();
    CCreateConferenceView& view = frame->View();
    view.TitleBox().SetText(QString::fromUtf8(c.title));
    view.DescriptionBox().SetText(QString::fromUtf8(c.description));
    view.LimitBox().SetText(QString::fromUtf8(c.limit));
    view.Choose(c.members);
    view.Choose(c.privacy);
    const std::size_t before = server_.CountReceived("CFRCCREATE");
    view.SendMessage(WM_COMMAND, CCreateConferenceView::kOk, 0);
    if (c.outcome.startsWith("\t")) {
      ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); })) << c.what;
      ASSERT_TRUE(server_.WaitForReceivedCount("CFRCCREATE", before + 1, 10000)) << c.what;
      const std::vector<std::string> lines = server_.ReceivedLines();
      std::string sent;
      for (const std::string& line : lines)
        if (line.rfind("CFRCCREATE\tkim_", 0) == 0) sent = line;
      // "CFRCCREATE\t" + "kim_" + an 18-character key, then the fields.
      EXPECT_EQ(QString::fromStdString(sent).mid(11 + 4 + 18), c.outcome) << c.what;
      EXPECT_TRUE(alerts.isEmpty()) << c.what;
    } else {
      EXPECT_EQ(alerts, CStringArray{c.outcome}) << c.what;
      EXPECT_TRUE(::IsWindow(hwnd)) << c.what;
      frame->DestroyWindow();
    }
    alerts.clear();
  }
  // The server made both rooms; their windows opened here, and both are listed here
  // and for lee.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return windows_.size() == 2; }));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->List().GetRowCount() == 4; }));
  EXPECT_EQ(page_->List().GetItemText(2, kCellTitle) + "|" + page_->List().GetItemText(3, kCellTitle), "t|  ");
  EXPECT_TRUE(lee.WaitForLine("CFRCLIST\tkim_"));
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
}

// The later dialogs' requests as the server receives them: the second generation's
// password form (a public room keeps its typed password) and the third's period
// form, each room opened here; the third's change of a listed room is CFRCMOD.
TEST_F(ConferenceRoomsNetTest, TheLaterDialogsSendTheirFormsAndTheChange) {
  InstallCreateConferenceWindowCreator();
  page_.reset(dynamic_cast<CSubConferenceView*>(CreateConferencePage(&parent_)));  // opens the rooms' windows
  SetConferenceSiteSwitches({true, false});
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::CreateConference, 2);
  auto* second = dynamic_cast<CCreateConferenceWindow2*>(GETSINGLE(CUWindowFactory).CreateConferenceWindow(&parent_));
  ASSERT_NE(second, nullptr);
  second->View().TitleBox().SetText("둘째");
  second->View().Choose(CCreateConferenceView2::kPrivate);
  second->View().PasswordBox().SetText("p|w");
  second->View().Choose(CCreateConferenceView2::kPublic);
  second->View().SendMessage(WM_COMMAND, CCreateConferenceView2::kDone, 0);
  ASSERT_TRUE(server_.WaitForReceivedCount("CFRCCREATE", 1, 10000));

  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::CreateConference, 3);
  auto* third = dynamic_cast<CCreateConferenceWindow3*>(GETSINGLE(CUWindowFactory).CreateConferenceWindow(&parent_));
  ASSERT_NE(third, nullptr);
  third->View().TitleBox().SetText("셋째");
  third->View().LimitBox().SetText("7");
  third->View().PeriodBox().SetText("3");
  third->View().SendMessage(WM_COMMAND, CCreateConferenceView2::kDone, 0);
  ASSERT_TRUE(server_.WaitForReceivedCount("CFRCCREATE", 2, 10000));
  CStringArray sent;
  for (const std::string& line : server_.ReceivedLines())
    if (line.rfind("CFRCCREATE\tkim_", 0) == 0) sent << QString::fromStdString(line).mid(11 + 4 + 18);
  EXPECT_EQ(sent, (CStringArray{"\t둘째\t\t1000\tN\tkim\t김민수\tp|w", "\t셋째\t\t7\tN\tkim\t김민수\t\t3"}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return windows_.size() == 2; }));

  // The change of a room the third tab lists.
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 3);
  std::unique_ptr<CNaviTabView> tab(CreateConferencePage(&parent_));
  auto* page = dynamic_cast<CSubConferenceView3*>(tab.get());
  ASSERT_NE(page, nullptr);
  page->List().AddRoom(-1, "셋째", "김민수", "김민수", MakeTimeKey(18), "N", "N", "kim_9", "kim", "", "kim", 7, "", "3");
  auto* edit = dynamic_cast<CCreateConferenceWindow3*>(OpenConferenceEditWindow(page, "kim_9"));
  ASSERT_NE(edit, nullptr);
  edit->View().LimitBox().SetText("9");
  edit->View().SendMessage(WM_COMMAND, CCreateConferenceView2::kDone, 0);
  EXPECT_TRUE(Received("CFRCMOD\tkim_9\t셋째\t9\t3"));
  // The server changes only a room of the sender's own: lee's room keeps its title.
  CProcessor::GetInstance().SendCfrcMod("lee_1", "남의 방", 2, "1");
  ASSERT_TRUE(Received("CFRCMOD\tlee_1\t남의 방\t2\t1"));
  CProcessor::GetInstance().SendString("timeRequest\tmod");
  ASSERT_TRUE(Received("timeRequest\tmod"));
  QFile saved(QDir(folders_.Path("server")).filePath("conference.json"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  CStringArray kept;
  for (const QJsonValue& room : QJsonDocument::fromJson(saved.readAll()).object().value("rooms").toArray()) {
    const QJsonObject r = room.toObject();
    if (r.value("id") == "lee_1" || r.value("id").toString().startsWith("kim_"))
      kept << r.value("subject").toString() + "|" + QString::number(r.value("limit").toInt()) + "|" +
                  r.value("period").toString();
  }
  EXPECT_TRUE(kept.contains(QStringLiteral(u"주간 회의|10|"))) << kept.join(',').toStdString();
  EXPECT_TRUE(kept.contains(QStringLiteral(u"셋째|7|3"))) << kept.join(',').toStdString();
  page->DestroyWindow();
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 0);
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::CreateConference, 1);
  SetConferenceSiteSwitches({});
}

}  // namespace
