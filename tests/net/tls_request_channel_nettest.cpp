// The one-shot TLS request channel against the development server's auxiliary
// service: reply lines up to "OK" or "ERROR", frames cut across reads, servers that
// cannot be reached, stay silent or close early, and the fire-and-forget form.
#include <QElapsedTimer>

#include "net/tls_request_channel.h"
#include "net/tcp_connect.h"
#include "web_test_fixture.h"

namespace {

using webtest::WebServerTest;

class TlsRequestChannelTest : public WebServerTest {
 protected:
  void StartWithReplies(const QByteArray& reservationsJson, const QStringList& args = {}) {
    StartServer([&](const QString& dir) { WriteFile(QDir(dir).filePath("reservations.json"), reservationsJson); }, args);
    SetTlsChannelAddress("127.0.0.1", oneShotPort_);
  }
};

TEST_F(TlsRequestChannelTest, ReturnsEveryReplyLineUpToTheEndLine) {
  StartWithReplies(R"({"replies": {"ConferenceResource": ["A", "B", "OK", "NEVER"]}})");
  CStringArray lines;
  ASSERT_TRUE(SendTlsCommand(lines, "ConferenceResource\t%s\t%s", "20261219", "1001"));
  EXPECT_EQ(lines, (CStringArray{"A", "B", "OK"}));
  EXPECT_TRUE(server_.WaitForReceived("ConferenceResource\t20261219\t1001", 5000));

  // Built-in answers of the telephony commands, and "ERROR" for an unknown word.
  struct Case {
    CString command;
    CStringArray reply;
  };
  const Case cases[] = {
      {"TransferCall\tkim\t1001\t2002", {"ResponseTransferCall\tY", "OK"}},
      {"MakeCall\tkim\t01012345678", {"ResponseMakeCall\tY", "OK"}},
      {"MakeCallById2Id\tkim", {"ResponseMakeCallById2Id\tN", "ERROR"}},
      {"NoSuchCommand\tx", {"ERROR"}},
  };
  for (const Case& c : cases) {
    CStringArray reply;
    EXPECT_TRUE(SendTlsCommandText(reply, c.command)) << c.command.toStdString();
    EXPECT_EQ(reply, c.reply) << c.command.toStdString();
  }
}

TEST_F(TlsRequestChannelTest, FramesSplitAcrossReadsArePutTogether) {
  // Seven-byte writes with pauses: every frame arrives in many reads.
  StartWithReplies(R"({"replies": {"MyConference": ["회의실 예약\t2026", "ROW\t2", "ERROR"]}})",
                   {"--write-chunk-bytes", "7"});
  CStringArray lines;
  ASSERT_TRUE(SendTlsCommand(lines, "MyConference\t%s", "kim"));
  EXPECT_EQ(lines, (CStringArray{"회의실 예약\t2026", "ROW\t2", "ERROR"}));
}

TEST_F(TlsRequestChannelTest, ServersThatCloseEarlyOrStaySilentGiveTheLinesSoFar) {
  StartWithReplies(R"({"replies": {"ConferenceStatus": {"lines": ["A", "B", "OK"], "mode": "close-early"},
                                    "ConferenceDaily": {"lines": ["A", "OK"], "mode": "silent"}}})");
  CStringArray lines;
  EXPECT_TRUE(SendTlsCommand(lines, "ConferenceStatus\t%s\t%s", "R1", "20261219"));
  EXPECT_EQ(lines, (CStringArray{"A", "B"}));

  folders_.Installed("Client.ini", "SETTING", "TLS_CHANNEL_REPLY_TIMEOUT_MS", "700");
  lines.clear();
  QElapsedTimer waited;
  waited.start();
  EXPECT_TRUE(SendTlsCommand(lines, "ConferenceDaily\t%s\t%s\t%s", "20261219", "A", "B"));
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_GE(waited.elapsed(), 650);
  EXPECT_EQ(TlsChannelReplyTimeoutMs(), 700);
}

TEST_F(TlsRequestChannelTest, UnreachableOrUntrustedServersFail) {
  StartWithReplies("{}");
  CStringArray lines;
  // A port nobody listens on: the connect is refused at once.
  SetTlsChannelAddress("127.0.0.1", 1);
  EXPECT_FALSE(SendTlsCommand(lines, "MakeCall\t%s\t%s", "kim", "1234"));
  SetTlsChannelAddress("no-such-host.invalid", oneShotPort_);
  EXPECT_FALSE(SendTlsCommand(lines, "MakeCall\t%s\t%s", "kim", "1234"));
  SetTlsChannelAddress("", oneShotPort_);
  EXPECT_FALSE(SendTlsCommand(lines, "MakeCall\t%s\t%s", "kim", "1234"));
  // Without the server's CA the handshake fails and nothing is sent.
  folders_.Installed("Client.ini", "SETTING", "CA_FILE", "");
  SetTlsChannelAddress("127.0.0.1", oneShotPort_);
  EXPECT_FALSE(SendTlsCommand(lines, "MakeCall\t%s\t%s", "kim", "1234"));
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_FALSE(server_.WaitForReceived("MakeCall", 300));
}

TEST_F(TlsRequestChannelTest, TheAsynchronousFormSendsAndReturnsAtOnce) {
  StartWithReplies(R"({"replies": {"TransferCall": {"lines": ["OK"], "mode": "silent"}}})");
  EXPECT_EQ(SendTlsCommandAsync("TransferCall\t%s\t%s\t%s", "kim", "1001", "2002"), 1);
  EXPECT_TRUE(server_.WaitForReceived("TransferCall\tkim\t1001\t2002", 10000));
}

}  // namespace
