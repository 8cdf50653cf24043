// The second-generation note tab of another user's client (the peer client program,
// signed in to the development server, whose configuration names the second
// generation): its tab menu and row menu chosen as the user would, with the
// questions they ask and what the answers do to the store.
#include <QDir>
#include <vector>

#include "app/peer_client_fixture.h"
#include "support/text_file.h"

namespace {

class NoteTabPeerNetTest : public qvtest::PeerClientFixture {
 protected:
  void SetUp() override {
    PeerClientFixture::SetUp();
    WriteData();
    qvtest::WriteText(QDir(Data()).filePath("settings.json"), R"({"config": {"MESSAGE_VERSION": "2"}})");
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(StartPeer("lee", "pass5678"));
  }
  // The next report line that starts with the prefix (others are skipped); empty
  // when none came in time.
  std::string LineStartingWith(const std::string& prefix) {
    for (auto kept = seen_.begin(); kept != seen_.end(); ++kept)
      if (kept->rfind(prefix, 0) == 0) {
        const std::string line = *kept;
        seen_.erase(kept);
        return line;
      }
    for (std::string line = PeerLine(); !line.empty(); line = PeerLine()) {
      if (line.rfind(prefix, 0) == 0) return line;
      seen_.push_back(line);
    }
    return std::string();
  }
  // Lines read while looking for another, in their order.
  std::vector<std::string> seen_;
  // The row menu's item once the tab lists the note (its worker loads it).
  std::string ChooseOnRow(const std::string& noteId, int commandId) {
    std::string answer;
    qvtest::PumpUntil(
        [&] {
          TellPeer(QStringLiteral("ROWMENU %1 %2").arg(QString::fromStdString(noteId)).arg(commandId));
          answer = LineStartingWith("ROWMENU ");
          return answer == "ROWMENU DONE";
        },
        20000);
    return answer;
  }
};

TEST_F(NoteTabPeerNetTest, TheRowMenusDeleteAsksAndTheAnswerDeletesTheNote) {
  TellPeer(QStringLiteral(u"WRITE kim\\t김철수님께"));
  const std::string sent = LineStartingWith("SENT ");
  ASSERT_FALSE(sent.empty()) << (seen_.empty() ? std::string() : seen_.back());
  const std::string id = sent.substr(5);
  ASSERT_EQ(ChooseOnRow(id, 32861), "ROWMENU DONE");
  EXPECT_EQ(LineStartingWith("BOX "), "BOX " + std::string("선택한 목록을 삭제하시겠습니까?"));
  TellPeer("ACCEPT");
  std::string notes;
  qvtest::PumpUntil(
      [&] {
        TellPeer("NOTES");
        notes = LineStartingWith("NOTES");
        return notes == "NOTES";
      },
      15000);
  EXPECT_EQ(notes, "NOTES");
}

TEST_F(NoteTabPeerNetTest, TheTabMenusDeleteAllAsksByTheShownListsBox) {
  TellPeer("TABMENU 999999");
  EXPECT_EQ(LineStartingWith("TABMENU "), "TABMENU NONE");
  TellPeer("TABMENU 1001");
  EXPECT_EQ(LineStartingWith("BOX "), "BOX " + std::string("수신함을 모두 삭제하시겠습니까?"));
  EXPECT_EQ(LineStartingWith("TABMENU "), "TABMENU DONE");
}

}  // namespace
