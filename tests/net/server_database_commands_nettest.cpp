// The server-database commands as the development server receives them.
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include "support/event_pump.h"

#include <QRegularExpression>

#include "common/json_helpers.h"
#include "common/startup_switches.h"
#include "server_database_client.h"
#include "storage/server_database_sender.h"
#include "support/recording_database_sender.h"
#include "support/temp_dir.h"

namespace {

class ServerDatabaseCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString data = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data);
    ASSERT_TRUE(server_.Start(data)) << server_.Error().toStdString();
  }
  // The received line that starts with the prefix, waiting for it.
  std::string Received(const std::string& prefix) {
    EXPECT_TRUE(server_.WaitForReceived(prefix, 10000)) << prefix;
    for (const std::string& line : server_.ReceivedLines()) {
      if (line.rfind(prefix, 0) == 0) return line;
    }
    return {};
  }

  qvtest::TempDir temp_;
  qvtest::DevServerProcess server_;
};

const QRegularExpression kVersion("^[0-9]{18}$");

TEST_F(ServerDatabaseCommandsTest, PositionalFormCarriesIdVersionStatementAndEachValue) {
  qvtest::MirrorSwitches mode(SDB_TALK);
  SetServerDatabaseFullReload(true);
  qvtest::ServerDatabaseClient client(server_);
  ASSERT_TRUE(client.SignIn());
  // The sign-in asks for everything once (full reload).
  EXPECT_EQ(Received("SDBREQUEST\t"), "SDBREQUEST\tkim\t0");
  // The request disarmed the sign-in watchdog; the sync's completion stores the
  // server's version, gives the server the sign-in time again and says "HI". The
  // stamps below come after it.
  ASSERT_TRUE(server_.WaitForReceived("HI\tkim", 10000));
  EXPECT_TRUE(CProcessor::GetInstance().IsSignInWatchdogArmed());
  // A device suffix travels in the change commands, never in the request.
  SetMyUserId("kim@^^@2");

  SendMirrorUpdate("INSERT INTO tblChatContent (a, b) VALUES (?, ?)", {"a\tb", "c"});
  const std::string line = Received("SDBUPDATEC\tkim@^^@2\t");
  const QStringList fields = QString::fromStdString(line).split('\t');
  ASSERT_EQ(fields.size(), 7) << line;  // the TAB inside the value does not make a field
  EXPECT_TRUE(kVersion.match(fields[2]).hasMatch()) << line;
  EXPECT_EQ(fields.mid(3), QStringList({"INSERT INTO tblChatContent (a, b) VALUES (?, ?)", "2", "a\x1btb", "c"}));
  // The stamp is the store's version now, and the next request starts from it.
  EXPECT_EQ(client.Store().GetDatabaseVersion(), fields[2]);
  CProcessor::GetInstance().RequestServerDatabase();
  EXPECT_TRUE(server_.WaitForReceived("SDBREQUEST\tkim\t" + fields[2].toStdString(), 10000));
}

TEST_F(ServerDatabaseCommandsTest, TypedAndJsonFormsAndTheJsonRequest) {
  qvtest::MirrorSwitches mode(SDB_TALK | SDB_JSON);
  SetSignInDatabaseVersion("202401010000000001");
  qvtest::ServerDatabaseClient client(server_);
  ASSERT_TRUE(client.SignIn());
  // JSON mode: the sign-in sends HI first; the request comes from its own caller.
  CProcessor::GetInstance().RequestServerDatabase();
  EXPECT_EQ(Received("SDBREQUESTC\t"), "SDBREQUESTC\tkim\t202401010000000001");
  SetSignInDatabaseVersion("");
  // The sync's completion stores the server's version; the stamps below come after it,
  // so a completion handled late cannot store its older version over theirs. The table
  // is read, not GetDatabaseVersion, which answers a default while nothing is stored.
  ASSERT_TRUE(qvtest::PumpUntil(
      [&] { return qvtest::QueryOne(client.Db(), "SELECT count(*) FROM tblDatabaseVersion") != "0"; }, 30000));

  Json::Value record;
  SetJsonString(record, "sRoomId", "r1");
  SetJsonString(record, "sDate", "d");
  SendMirrorRecord("ROOM_READ", record);
  EXPECT_EQ(Received("SDBUPDATEC\tROOM_READ\t"), "SDBUPDATEC\tROOM_READ\t{\"sDate\":\"d\",\"sRoomId\":\"r1\"}\n");

  Json::Value request;
  SetJsonInt(request, "querytype", 3);
  SetJsonString(request, "userid", "someone else");  // the owner id replaces it
  SendMirrorQuery(request);
  const std::string query = Received("SDBUPDATEC\t{");
  const CString json = QString::fromStdString(query.substr(std::string("SDBUPDATEC\t").size()));
  EXPECT_EQ(GetJsonString(json, "userid"), "kim");
  EXPECT_TRUE(kVersion.match(GetJsonString(json, "version")).hasMatch()) << query;
  // The client keeps the version it sent once the line has gone, on its update thread.
  const CString sent = GetJsonString(json, "version");
  EXPECT_TRUE(qvtest::PumpUntil([&] { return client.Store().GetDatabaseVersion() == sent; }, 30000))
      << client.Store().GetDatabaseVersion().toStdString() << " after " << sent.toStdString();
}

TEST_F(ServerDatabaseCommandsTest, NothingIsStampedWithoutAConnection) {
  qvtest::MirrorSwitches mode(SDB_TALK);
  qvtest::ServerDatabaseClient client(server_);
  SendMirrorUpdate("DELETE FROM tblChatContent", {});
  EXPECT_EQ(qvtest::QueryOne(client.Db(), "SELECT count(*) FROM tblDatabaseVersion"), "0");
}

}  // namespace
