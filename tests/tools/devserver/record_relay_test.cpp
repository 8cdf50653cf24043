// The development server's relay of the records a client sends about its own reads
// and deletes: they reach the user's other sessions, never the device that sent
// them, and wait there until acknowledged.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "common/time_key.h"
#include "tools/devserver/client_session.h"
#include "tools/devserver/embedded_demo.h"
#include "tools/devserver/record_relay.h"
#include "tools/devserver/session_registry.h"

namespace {

using devserver::SplitFields;

std::shared_ptr<devserver::SessionOutbox> Session(const std::string& device) {
  auto outbox = std::make_shared<devserver::SessionOutbox>();
  outbox->device = device;
  return outbox;
}

// The fields of a line after its key: what a receiver reads apart from the key.
std::string WithoutKey(const std::string& line) {
  std::vector<std::string> fields = SplitFields(line);
  if (fields.size() < 4) return line;
  std::string text = fields[0] + "\t" + fields[2] + "\t<date>";
  for (std::size_t i = 4; i < fields.size(); ++i) text += "\t" + fields[i];
  return text;
}

// A relayed field's "<BR>" marks as TABs, to split it like a line.
std::string ReplaceBreaks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 4, "<BR>") == 0) {
      out += '\t';
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> Received(devserver::SessionOutbox& outbox) {
  std::vector<std::string> lines;
  for (const std::string& line : outbox.Take()) lines.push_back(WithoutKey(line));
  return lines;
}

class RecordRelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_.Add("kim", kimPc_);
    registry_.Add("kim", kimPhone_);
    registry_.Add("lee", lee_);
  }
  std::vector<std::string> Send(const std::shared_ptr<devserver::SessionOutbox>& from, const std::string& user,
                                const std::string& line) {
    std::vector<std::string> answer;
    EXPECT_TRUE(relay_.Handle(user, SplitFields(line), registry_, answer, from)) << line;
    return answer;
  }

  devserver::CSessionRegistry registry_;
  devserver::CRecordRelay relay_;
  std::shared_ptr<devserver::SessionOutbox> kimPc_ = Session("PC");
  std::shared_ptr<devserver::SessionOutbox> kimPhone_ = Session("MOBILE");
  std::shared_ptr<devserver::SessionOutbox> lee_ = Session("PC");
};

TEST_F(RecordRelayTest, StatusRecordsGoToTheUsersOtherSessionsOnly) {
  const std::string actor = "kim<BR>김민수 과장";
  const struct {
    const char* name;
    bool fromPhone;
    std::string line;
    std::string received;  // by the other session of kim
    bool lee;              // lee gets it too
  } cases[] = {
      {"note deleted", true, "[DELETE_MESSAGE]\tkim\tkim\t김민수 과장\t경영지원팀\tn1\tn1\n\n\n\n",
       "NOTIFY\t" + actor + "\t<date>\t-\tn1\t[DELETE_MESSAGE]", false},
      {"all notes deleted", false, "[DELETE_MESSAGE_ALL]\tkim\tkim\t김민수 과장\t경영지원팀\t\t20261219090000\n\n\n\n",
       "NOTIFY\t" + actor + "\t<date>\t-\t20261219090000\t[DELETE_MESSAGE_ALL]", false},
      {"alarm deleted", false, "[DELETE_ALARM]\tkim\tkim\t김민수 과장\t경영지원팀\ta1\ta1\n\n\n\n",
       "NOTIFY\t" + actor + "\t<date>\t-\ta1\t[DELETE_ALARM]", false},
      {"all alarms deleted", true, "[DELETE_ALARM_ALL]\tkim\tkim\t김민수 과장\t경영지원팀\t\t20261219090000\n\n\n\n",
       "NOTIFY\t" + actor + "\t<date>\t-\t20261219090000\t[DELETE_ALARM_ALL]", false},
      {"alarm read", true, "[ALARM_READ]\tkim\tkim\t김민수 과장\t경영지원팀\t\ta2\n\n\n\n",
       "NOTIFY\t" + actor + "\t<date>\t-\ta2\t[ALARM_READ]", false},
      {"note read, the reader's devices named too", false, "MESSAGE_READ\tlee,kim\tkim\t김민수 과장\t경영지원팀\t\tn2\n\n\n\n",
       "NOTIFY\t" + actor + "\t<date>\t-\tn2\t[MESSAGE_READ]", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& from = c.fromPhone ? kimPhone_ : kimPc_;
    const auto& other = c.fromPhone ? kimPc_ : kimPhone_;
    EXPECT_TRUE(Send(from, "kim", c.line).empty()) << "no answer to the sender";
    EXPECT_EQ(Received(*other), std::vector<std::string>{c.received});
    EXPECT_TRUE(Received(*from).empty());
    EXPECT_EQ(Received(*lee_), c.lee ? std::vector<std::string>{c.received} : std::vector<std::string>{});
  }
}

TEST_F(RecordRelayTest, AWaitingStatusRecordIsReplayedToTheOtherDeviceUntilAcknowledged) {
  Send(kimPc_, "kim", "[DELETE_ALARM]\tkim\tkim\t김민수 과장\t경영지원팀\ta1\ta1\n\n\n\n");
  const std::vector<std::string> live = kimPhone_->Take();
  ASSERT_EQ(live.size(), 1u);
  const std::string key = SplitFields(live[0])[1];

  // The device that sent it does not get it back at its next sign-in.
  EXPECT_TRUE(Send(kimPc_, "kim", "HI\tkim\tPC\tNoC2dm").empty());
  const std::vector<std::string> replay = Send(kimPhone_, "kim", "HI\tkim\tMOBILE\tNoC2dm");
  EXPECT_EQ(replay, (std::vector<std::string>{"RESERVED_START", live[0], "RESERVED_END"}));

  Send(kimPhone_, "kim", "SUCCESS\t" + key);
  EXPECT_EQ(relay_.WaitingCount("kim"), 0u);
  EXPECT_TRUE(Send(kimPhone_, "kim", "HI\tkim\tMOBILE\tNoC2dm").empty());
}

TEST_F(RecordRelayTest, ANewSignInEndsOnlyTheOlderSessionOfItsOwnDevice) {
  EXPECT_EQ(registry_.SupersedeUser("kim", "DUALCONNECTION\thost", "PC"), 1);
  EXPECT_TRUE(kimPc_->closeAfterFlush.load());
  EXPECT_FALSE(kimPhone_->closeAfterFlush.load());
  EXPECT_TRUE(kimPhone_->Take().empty());
}

}  // namespace

// The demo's records that wait for kimms from the start: each is a chat line or a note
// in the form the client takes in (a chat line's room field names the room, its
// members with kimms among them, their names and the line's own id; a note's text
// field starts with its id), replayed at every sign-in until acknowledged.
TEST(DemoWaitingRecordsTest, TheDemoRecordsReachKimmsInTheClientsFormUntilAcknowledged) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  bool seeded = false;
  ASSERT_TRUE(devserver::SeedEmptyDataFolder(data.path(), &seeded, nullptr));
  ASSERT_TRUE(seeded);
  // The demo room's pictures lie where their uploads put them, the third without its original.
  for (const char* file : {"demo_pic_01/demo_pic_01", "demo_pic_01/small_demo_pic_01", "demo_pic_02/demo_pic_02",
                           "demo_pic_03/small_demo_pic_03"})
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("files/") + file)).size() > 0) << file;
  EXPECT_FALSE(QFileInfo::exists(data.filePath("files/demo_pic_03/demo_pic_03")));
  devserver::CSessionRegistry registry;
  devserver::CRecordRelay relay(data.path());
  relay.SetWebAddress("http://127.0.0.1:9");
  const auto pc = Session("PC");
  registry.Add("kimms", pc);
  std::vector<std::string> replay;
  ASSERT_TRUE(relay.Handle("kimms", SplitFields("HI\tkimms\tPC\tNoC2dm"), registry, replay, pc));
  ASSERT_GE(replay.size(), 4u);
  EXPECT_EQ(replay.front(), "RESERVED_START");
  EXPECT_EQ(replay.back(), "RESERVED_END");
  int chats = 0, notes = 0, alarms = 0;
  for (std::size_t i = 1; i + 1 < replay.size(); ++i) {
    SCOPED_TRACE(replay[i]);
    const std::vector<std::string> f = SplitFields(replay[i]);
    ASSERT_GE(f.size(), 7u);
    EXPECT_EQ(f[0], "NOTIFY");
    if (f[4] == "CHAT") {
      ++chats;
      const std::vector<std::string> room = SplitFields(ReplaceBreaks(f[6]));
      ASSERT_GE(room.size(), 4u);
      EXPECT_NE(room[1].find("kimms"), std::string::npos);
      EXPECT_EQ(room[3], f[1]);
    } else if (f[1].rfind("demo_alarm_", 0) == 0) {
      // An alarm: its link, when it has one, points at the web services.
      ++alarms;
      EXPECT_EQ(f[6].find("$HTTP"), std::string::npos);
    } else {
      ++notes;
      EXPECT_EQ(f[6], "[MESSAGE]");
      EXPECT_EQ(f[5].substr(0, f[1].size() + 4), f[1] + "<BR>");
    }
    std::vector<std::string> none;
    relay.Handle("kimms", SplitFields("SUCCESS\t" + f[1]), registry, none, pc);
  }
  EXPECT_GE(chats, 3);
  EXPECT_GE(notes, 2);
  EXPECT_EQ(alarms, 3);
  EXPECT_EQ(relay.WaitingCount("kimms"), 0u);
}

namespace {

// A reserved note stays with the server until a release reaches its minute; a
// malformed minute releases nothing.
TEST_F(RecordRelayTest, AReservedNoteGoesOutOnlyWithAReleaseUpToItsMinute) {
  Send(kimPc_, "kim",
       "RESERVED_MESSAGEFROMPC\t209912241035\tlee\tkim\t김민수 과장\t경영지원팀\t제목\t본문\tN9\n\n\n\n");
  lee_->Take();
  struct Case {
    std::string minute;
    int released;
  };
  for (const Case& c : {Case{"209912241034", 0}, Case{"2099122410", 0}, Case{"20991224103x", 0},
                        Case{"209912241035", 1}, Case{"209912241035", 0}}) {
    EXPECT_EQ(relay_.ReleaseNotesDueBy(c.minute, registry_), c.released) << c.minute;
  }
  const std::vector<std::string> got = lee_->Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].rfind("NOTIFY\tN9\t", 0), 0u) << got[0];
}

// The dates of relayed records are written as clients write their time keys, so a
// receiver in the server's zone reads the server's own time for each of them.
TEST_F(RecordRelayTest, RelayedDatesKeepTheirTimeWhenAReceiverReadsThemInItsZone) {
  SetMillisecondTimeKeyMode(false);
  for (int i = 0; i < 3; ++i) {
    Send(kimPc_, "kim", "MESSAGEFROMPC\tlee\tkim\t김민수 과장\t경영지원팀\t제목\t본문\tN" + std::to_string(i) + "\n\n\n\n");
  }
  Send(lee_, "lee", "MESSAGE_READ\tkim\tlee\t이서연 대리\t개발팀\t\tN0\n\n\n\n");
  std::vector<std::string> lines = lee_->Take();
  for (const std::string& line : kimPc_->Take()) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) {
    const std::string date = SplitFields(line)[3];
    ASSERT_EQ(date.size(), 18u) << line;
    EXPECT_EQ(NormalizeTimeKey(QString::fromStdString(date)).left(14).toStdString(), date.substr(0, 14)) << line;
  }
}

}  // namespace
