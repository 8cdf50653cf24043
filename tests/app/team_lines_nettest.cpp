// Team-channel lines between two users of the development server: lee writes to a
// channel kim has joined, and kim's main window keeps each line in the team-line
// table (a deletion replaces the kept text) though no team window is open yet.
#include "app/frame_client.h"
#include "app/signin_fixture.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"

namespace {

using qvtest::PumpUntil;

class TeamLinesNetTest : public qvtest::SignInFixture {
 protected:
  CStringTable TeamRows() {
    CStringTable rows;
    CDBEmulator::GetInstance().Database().Query(
        "SELECT sTalkDate, sTeamId, sTalkerId, sContent FROM tblTeamTalk ORDER BY sTalkDate", rows);
    return rows;
  }
  qvtest::FrameClient lee_;
};

TEST_F(TeamLinesNetTest, ALineOfAJoinedChannelIsKeptAndItsDeletionReplacesIt) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  CProcessor::GetInstance().RequestTeamJoin("T100", "T", "kim", QStringLiteral(u"김민수"));
  ASSERT_TRUE(server_.WaitForReceived("TTJoin\tT100", 5000));
  ASSERT_TRUE(lee_.Connect(server_.Host().toStdString(), server_.Port(), server_.CaFile().toStdString()));
  ASSERT_TRUE(lee_.SignIn("lee", "pass5678"));

  ASSERT_TRUE(lee_.Send("TTTalk\t20261219110000001\tT100\tlee\t이영희\t회의는 3시입니다\t0"));
  CStringTable rows;
  ASSERT_TRUE(PumpUntil([&] { return (rows = TeamRows()).GetSize() == 1; }, 10000));
  EXPECT_EQ(rows.GetCell(0, 1), "T100");
  EXPECT_EQ(rows.GetCell(0, 2), "lee");
  EXPECT_EQ(rows.GetCell(0, 3), QStringLiteral(u"회의는 3시입니다"));

  // lee takes the line back: the same key comes again as a deletion.
  ASSERT_TRUE(lee_.Send("TTTalk\t20261219110000001\tT100\tlee\t이영희\t[DELETE_CHAT]\t0"));
  ASSERT_TRUE(PumpUntil([&] { return (rows = TeamRows()).GetSize() == 1 && rows.GetCell(0, 3) == "[DELETE_CHAT]"; },
                        10000));
}

}  // namespace
