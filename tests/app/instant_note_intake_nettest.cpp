// Hostile notes to a client that opens every received note at once (POPUP_MSG_INSTANT
// "Y"): the whole client signed in against the development server, in both note
// generations. A note id that climbs, attachment names with control characters and
// "/", and a rich body nested 5,000 groups deep are stored and acknowledged like any
// other note, and so are the 100 chat lines after them, while the user-interface thread
// runs nothing: the intake never waits on a window. Then each note opens, the deep body
// shows its plain part, and memory stays within bounds.
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <set>

#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/server_addresses.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "notes/write/message_window1.h"
#include "notes/write/message_window2.h"
#include "platform/window/window_api.h"
#include "signin_fixture.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "support/process_figures.h"
#include "support/sanitized_build.h"

namespace {

using qvtest::PumpUntil;

constexpr WORD kNoteWindowKind = 5;

// A guard for a loaded machine, not an expected time.
constexpr int kGuardMs = 30000;

// The body text of the note's open window, of either generation.
CString ShownBody(const CString& noteId) {
  IOpenFrame* frame = FindOpenWindow(kNoteWindowKind, CStringArray{noteId});
  CWnd* window = frame != nullptr ? CWnd::FromHandle(frame->GetFrameHwnd()) : nullptr;
  if (auto* first = dynamic_cast<CMessageWindow*>(window)) return first->View().Body().GetWindowText();
  if (auto* second = dynamic_cast<CMessageWindow2*>(window)) return second->View().Body().GetWindowText();
  return QStringLiteral("(no window)");
}

// Backslashes and line feeds as the server's push command takes them.
QString PushEscaped(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return escaped;
}

class InstantNoteIntakeTest : public qvtest::SignInFixture, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    std::vector<HWND> frames;
    for (IOpenFrame* frame : OpenFrameWindows()) frames.push_back(frame->GetFrameHwnd());
    for (HWND frame : frames)
      if (::IsWindow(frame)) ::DestroyWindow(frame);
    SignInFixture::TearDown();
  }
  // A note from lee as the server relays one: the note field's lines are the id, the
  // kind marker, the attachments, the receivers and the body.
  bool PushNote(const QString& key, const QString& noteId, const QString& attachments, const QString& body) {
    const QString noteField = noteId + "\n\n" + attachments + "\nkim\\김민수\n" + body;
    return server_.Push("kim", "NOTIFY\\t" + key + "\\tlee<BR>이서연<BR>개발팀\\t" + key + "\\t제목\\t" +
                                   PushEscaped(noteField) + "\\t[MESSAGE]");
  }
  bool PushChatLine(const QString& key) {
    return server_.Push("kim", "NOTIFY\\t" + key + "\\tlee<BR>이서연<BR>\\t" + key + "\\tCHAT\\t줄 " + key +
                                   "\\tkim_lee<BR>kim,lee<BR>김민수,이서연<BR>lee_" + key + "<BR>{}");
  }
  bool Acknowledged(const QString& key) const {
    return server_.CountReceived(("SUCCESS\t" + key).toStdString()) > 0;
  }
  bool AllAcknowledged(const QStringList& keys) const {
    std::set<std::string> acknowledged;
    for (const std::string& line : server_.ReceivedLines())
      if (line.rfind("SUCCESS\t", 0) == 0) acknowledged.insert(line.substr(8));
    for (const QString& key : keys)
      if (!acknowledged.count(key.toStdString())) return false;
    return true;
  }
};

// Both note generations: the parameter.
TEST_P(InstantNoteIntakeTest, HostileNotesAreAcknowledgedAndTheChatLinesAfterThem) {
  ASSERT_NO_FATAL_FAILURE(StartServer({"--file-port", "0"}));
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.proxyHost = server_.Host();
  addresses.proxyPort = server_.ServicePort("file");
  qv::SetServerAddresses(addresses);
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  // The user may use notes, as the server's authority says for most users.
  CMessengerMgr::GetInstance().SetMainFunctionBits(CMessengerMgr::GetInstance().GetMainFunctionBits() |
                                                   MAIN_FUNCTION_MESSAGE);
  SetMessageVersion(GetParam());
  CUWindowFactory::GetInstance().SetNoteGeneration(GetParam());
  CDBEmulator::GetInstance().SetConfigValue("POPUP_MSG_INSTANT", "Y");
  ASSERT_EQ(CDBEmulator::GetInstance().GetConfigValue("POPUP_MSG_INSTANT"), "Y");
  const qint64 before = qvtest::ResidentBytes();

  const QString deepRtf = "{\\rtf1 " + QString(5000, QLatin1Char('{')) + "x" + QString(5000, QLatin1Char('}')) + "}";
  const QStringList noteKeys = {"20261228100000001", "20261228100000002", "20261228100000003"};
  // Ids of their own for each generation: the runs share the process.
  const QString n = QString::number(GetParam());
  const QStringList noteIds = {"../../hostile" + n, "N-ATTACH" + n, "N-DEEP" + n};
  ASSERT_TRUE(PushNote(noteKeys[0], noteIds[0], "", "climbing id"));
  ASSERT_TRUE(PushNote(noteKeys[1], noteIds[1],
                       QStringLiteral(u"(그림1)\x01\x1b.png\\10/../../x\x07.txt\\20/a/b\\30"), "odd names"));
  ASSERT_TRUE(PushNote(noteKeys[2], noteIds[2], "", "plain part{RTF}" + deepRtf));
  QStringList chatKeys;
  for (int i = 0; i < 100; ++i) {
    chatKeys << QString("2026122811%1").arg(i, 7, 10, QLatin1Char('0'));
    ASSERT_TRUE(PushChatLine(chatKeys.back())) << i;
  }
  const QStringList all = noteKeys + chatKeys;
  // Meanwhile the user-interface thread runs no event, as when a window it opens takes
  // its time: the connection's thread must acknowledge without it.
  QDeadlineTimer guard(kGuardMs);
  while (!AllAcknowledged(all) && !guard.hasExpired()) QThread::msleep(10);
  QStringList missing;
  for (const QString& key : all)
    if (!Acknowledged(key)) missing << key;
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " not acknowledged: " << missing.join(' ').left(200).toStdString();
  // Then each note opens in a window of its own.
  EXPECT_TRUE(PumpUntil(
      [&noteIds] {
        for (const QString& id : noteIds)
          if (FindOpenWindow(kNoteWindowKind, CStringArray{id}) == nullptr) return false;
        return true;
      },
      kGuardMs));
  // Read as a row of the note list opens it, the body the rich-text reader cannot
  // read shows its plain part.
  ::DestroyWindow(FindOpenWindow(kNoteWindowKind, CStringArray{noteIds[2]})->GetFrameHwnd());
  OPEN_MESSAGE_PARAM reading = OPEN_MESSAGE_PARAM::ReadReceived(noteIds[2]);
  reading.mode = static_cast<NoteWindowMode>(1);  // an odd mode: a read-only receive window
  OpenNoteWindow(reading);
  EXPECT_TRUE(PumpUntil([&noteIds] { return ShownBody(noteIds[2]).contains("plain part"); }, kGuardMs))
      << ShownBody(noteIds[2]).toStdString();
  if (!qvtest::kSanitizedBuild) {
    EXPECT_LT(qvtest::ResidentBytes(), before + 50LL * 1024 * 1024) << "from " << before / (1024 * 1024) << " MiB";
  }
}

INSTANTIATE_TEST_SUITE_P(Generations, InstantNoteIntakeTest, ::testing::Values(1, 2));

}  // namespace
