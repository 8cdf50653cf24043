// A note sent again from the notes box's reading pane against the development
// server: the line the server receives (no size information, the note-id
// placeholder kept) and the copy the store keeps.
#include <QDir>

#include "alerts/alert_window.h"
#include "common/session_state.h"
#include "common/window_factory.h"
#include "net/processor.h"
#include "net/recording_window.h"
#include "net/ssl_socket.h"
#include "notes/box/message_box_message_view.h"
#include "notes/note_fixture.h"
#include "notes/note_sign_in.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"

namespace notetest {
namespace {

// Signs in to a development server for each test, as a send needs a live session. The pane is a
// plain member whose window is made in the test body, after the store and the sign-in are ready.
class MessageBoxPaneNetTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    SetMyPosition("과장");
    SetMyDeptName("경영지원팀");
    store_->SetConfigValue("SEND_MESSAGE_LIMIT_CONTENT", "");
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    CProcessor::GetInstance().ResetToStart();
    const QString data = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data);
    ASSERT_TRUE(server_.Start(data)) << server_.Error().toStdString();
    // The certificate path comes from the started server, and clearing the cache makes sign-in
    // read it.
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    ASSERT_NO_FATAL_FAILURE(SignInKim(server_, mainWindow_, loginView_, socket_));
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
  }
  void TearDown() override {
    // The pane's window is destroyed while the store and the session still exist.
    pane_.DestroyWindow();
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    NoteUiTest::TearDown();
  }
  // Pumps the session until a line begins with the prefix. If several match in one pass the last
  // one wins, and an empty string is returned when none arrives in time.
  std::string LineStartingWith(const std::string& prefix) {
    std::string found;
    PumpSession(mainWindow_, [&] {
      for (const std::string& line : server_.ReceivedLines())
        if (line.rfind(prefix, 0) == 0) found = line;
      return !found.empty();
    });
    return found;
  }

  qvtest::TempDir temp_;
  qvtest::DevServerProcess server_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
  CMessageBoxMessageView pane_;
};

TEST_F(MessageBoxPaneNetTest, ASentNoteShownAgainGoesOutAsANewNoteWithItsOwnLine) {
  // An already sent note with both a plain and a rich part, so showing it puts the pane in mode 3,
  // from which it can be sent again.
  ASSERT_TRUE(store_->InsertMessage("S1", "kim", QStringLiteral(u"김철수#과장"), QStringLiteral(u"경영지원팀"),
                                    "20261227100000", 1, "", "", "이전 글{RTF}{\\rtf1\\ansi 이전 글\\par}", "",
                                    "lee\\이서연", "", "", 0, 0, 0, 1, 0));
  ASSERT_TRUE(pane_.CreatePane(CRect(0, 0, 600, 640), &parent_));
  pane_.ShowNote("S1", CMessageBoxMessageView::kSent);
  ASSERT_EQ(pane_.Mode(), 3);
  // Leaves nothing selected, so the placeholder is inserted into the shown text instead of
  // replacing it.
  pane_.Body().SetSel(-1, -1);
  pane_.Body().ReplaceSel(QStringLiteral(" [CURRENT_MESSAGE_ID]"));
  pane_.RunCommand(CMessageBoxMessageView::kSend);
  // The key is read after the send and is the new copy's id, no longer S1.
  const CString id = pane_.NoteKey();
  ASSERT_TRUE(id.startsWith("kim_")) << id.toStdString();
  const std::string line = LineStartingWith("MESSAGEFROMPC\t");
  // On the line, name and rank are joined by a space, while the stored sender uses "#". The empty
  // field between the department and the id is the subject.
  const std::string head = "MESSAGEFROMPC\tlee\tkim\t" + GetMyName().toStdString() + " 과장\t경영지원팀\t\t" +
                           id.toStdString();
  // Only the start is compared, since the body that follows is checked piece by piece.
  EXPECT_EQ(line.substr(0, head.size()), head) << line;
  EXPECT_NE(line.find("[CURRENT_MESSAGE_ID]"), std::string::npos) << "the placeholder is kept";
  EXPECT_EQ(line.find("{SIZEINFO"), std::string::npos);
  EXPECT_EQ(Stored("SELECT sReceivers || '|' || cIsSend || '|' || sSubject FROM tblMessage WHERE sMsgId='" + id + "'"),
            QStringLiteral(u"lee\\이서연|Y|"));
  // Sending again adds a row with its own id and does not overwrite the one it started from.
  EXPECT_EQ(Stored("SELECT count(*) FROM tblMessage WHERE sMsgId='S1'"), "1") << "the shown note stays";
  EXPECT_EQ(pane_.Mode(), 3) << "the pane keeps its note";
}

}  // namespace
}  // namespace notetest
