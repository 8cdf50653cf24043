// The commands of a second-generation note window over the real store: the note
// permission bits, the recipients of a reply to all, the answer window replacing the
// read one, delete, the title menu by mode, stepping onto an unread note through the
// note tab, printing to a PDF printer and the attachment folder.
#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view2.h"
#include "notes/note_fixture.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_answer.h"
#include "notes/write/note_window_messages.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/menu.h"
#include "platform/profile_file.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"

namespace notetest {
namespace {

// Drives note windows over the store and looks for each command's effect in the window, the
// recorded requests, the alerts or the database row. SetUp changes process-wide settings and
// creators, and the tests add permission bits and a sign-in flag, so TearDown has to undo what a
// later test could trip over. Every window opened through Open is kept by handle, because a
// command may already have closed it before TearDown runs.
class NoteCommandsTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    InstallNoteWindowCreator();
    store_->SetConfigValue("MSG_LASTPOS", "");
    // Only the text is recorded and no alert window is made, so a refused command cannot block the
    // test. The lambda captures the fixture, which is why TearDown puts an empty creator in its
    // place.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
  }
  void TearDown() override {
    // The permission test ends with its last bit, 0x200, still set; without this reset printing
    // would stay blocked for whichever test runs next.
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
    // Only the test that steps between notes creates the tab, so it is null elsewhere. Its window
    // is destroyed before the object is deleted.
    if (tab_ != nullptr) {
      tab_->DestroyWindow();
      delete tab_;
    }
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    SetSignedInFlag(false);
    NoteUiTest::TearDown();
  }
  // Stores a note from "lee" by default, with the id inside both subject and body so that a test
  // can recognise it. The subject carries a size block, which the print test expects to be
  // stripped. A failed ASSERT here leaves only this helper, not the calling test.
  void Insert(const CString& id, const CString& date, const CString& receivers, bool read, const CString& sender = "lee",
              const CString& senderName = "이서연#대리") {
    ASSERT_TRUE(store_->InsertMessage(id, sender, senderName, "개발팀", date, 0, "{SIZEINFO:500:700}제목 " + id, "",
                                      "본문 " + id, "", receivers, "", "", 0, 0, 0, read ? 1 : 0, 0));
  }
  // The view is reached through its frame window, so the reference is good only while that window
  // lives. Tests that close the window take the frame's handle first.
  CMessageView2& Open(const CString& key, int mode = 5) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    const HWND window = OpenNoteWindowChecked(request);
    EXPECT_NE(window, HWND(0));
    opened_.push_back(window);
    return dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window))->View();
  }
  // The frame closes itself on WM_CLOSE; a pumped close leaves no window.
  bool Closed(HWND window) {
    return qvtest::PumpUntil([window] { return !::IsWindow(window); }, 2000);
  }
  // Ini values are cached, so the cache is dropped after the write; otherwise a value read earlier
  // could hide the new one. Call it before the code that reads the key.
  void WriteClientIni(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, folders_.ProgramDir() + "Client.ini");
    ClearIniValueCache();
  }
  CStringArray MenuTexts(CMenu& menu) {
    CStringArray texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) texts << menu.GetMenuString(i, MF_BYPOSITION);
    return texts;
  }

  std::vector<HWND> opened_;
  CStringArray alerts_;
  CSubMessageView2* tab_ = nullptr;
};

TEST_F(NoteCommandsTest, EachPermissionBitRefusesItsCommandWithTheNotice) {
  Insert("P1", "20261227100000", "kim\\김철수", true);
  const std::pair<UINT, int> cases[] = {{CMessageView2::kReply, 0x400},    {CMessageView2::kReplyAll, 0x800},
                                        {CMessageView2::kForward, 0x1000}, {CMessageView2::kDelete, 0x2000},
                                        {CMessageView2::kPrint, 0x200}};
  CMessageView2& view = Open("P1");
  const HWND frame = view.GetParent()->GetSafeHwnd();
  for (const auto& [command, bit] : cases) {
    // Both records are emptied on each pass, so a notice or an opened note left from the previous
    // command cannot satisfy or spoil the checks of this one.
    alerts_.clear();
    notes_.clear();
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, bit);
    view.SendMessage(WM_COMMAND, command, 0);
    // Compared as a whole list: one notice and no second one.
    EXPECT_EQ(alerts_, CStringArray{"해당 권한이 없습니다."}) << bit;
    EXPECT_TRUE(notes_.empty()) << bit;
  }
  // A window closes through the message queue, so pending messages are run first; checking at once
  // would miss a close that was already on its way.
  qvtest::PumpFor(20);
  EXPECT_TRUE(::IsWindow(frame));
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessage WHERE sMsgId='P1'"), "1") << "not deleted";
}

TEST_F(NoteCommandsTest, AnswersTakeTheirRecipientsAndTheSenderLine) {
  CStringArray ids, names;
  // Entries are id\name pairs separated by slashes. The sender leads, then the list follows in its
  // own order: "lee" in second place is skipped as a duplicate, and the group keeps its {GROUP}
  // prefix in the id, giving four recipients.
  CollectAnswerRecipients(NoteAnswerKind::kReplyAll, "lee", "이서연", "kim\\김철수/lee\\이서연/{GROUP}D1\\개발팀/park\\박지훈",
                          ids, names);
  EXPECT_EQ(ids, (CStringArray{"lee", "kim", "{GROUP}D1", "park"})) << "the sender once, first";
  EXPECT_EQ(names, (CStringArray{"이서연", "김철수", "개발팀", "박지훈"}));
  // The same two arrays are passed again. Getting just "lee" shows that the call replaces the four
  // earlier entries and does not append to them.
  CollectAnswerRecipients(NoteAnswerKind::kReply, "lee", "이서연", "kim\\김철수", ids, names);
  EXPECT_EQ(ids, CStringArray{"lee"});
  CollectAnswerRecipients(NoteAnswerKind::kForward, "lee", "이서연", "kim\\김철수", ids, names);
  EXPECT_TRUE(ids.isEmpty());
  // Name, extra text, site flag and expected line. An inner # turns into a space unless the flag
  // is set, while a # at the very start stays. The extra text goes before the department, as in
  // "(내선, 개발팀)".
  const std::tuple<const char*, const char*, bool, const char*> lines[] = {
      {"이서연#대리", "", false, "이서연 대리 (개발팀)"},
      {"이서연#대리", "", true, "이서연#대리 (개발팀)"},
      {"#이서연", "내선", false, "#이서연 (내선, 개발팀)"}};
  for (const auto& [name, extra, site11, line] : lines)
    EXPECT_EQ(QuoteSenderLine(QString::fromUtf8(name), QString::fromUtf8(extra), "개발팀", site11),
              QString::fromUtf8(line));
}

TEST_F(NoteCommandsTest, AReplyToAllOpensTheWritingWindowAndClosesTheReader) {
  Insert("A1", "20261227100000", "kim\\김철수/park\\박지훈", true);
  WriteClientIni("MESSAGE", "USE_ORIGINAL_MESSAGE", "Y");
  // Works on a copy of the current openers and swaps a single entry. The assignment comes after
  // the fill, so this test's opener is the one installed.
  WindowOpeners openers = GetWindowOpeners();
  FillNoteWindowOpeners(openers);  // the quote's writer
  // Records the request and still opens a real window, since the test examines both. The handle
  // joins opened_ so that TearDown destroys the writer too.
  openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
    notes_.push_back(p);
    OPEN_MESSAGE_PARAM copy = p;
    const HWND window = OpenNoteWindowChecked(copy);
    opened_.push_back(window);
    return window;
  };
  InstallWindowOpeners(openers);
  CMessageView2& view = Open("A1");
  // Read before answering, because the answer closes this window and the view cannot be asked for
  // its parent afterwards.
  const HWND reader = view.GetParent()->GetSafeHwnd();
  const HWND writer = view.Answer(NoteAnswerKind::kReplyAll);
  ASSERT_NE(writer, HWND(0));
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].mode, NoteWindowMode::kWrite);
  // The own id is dropped by the opener's rules later; the order is the note's.
  EXPECT_EQ(notes_[0].recipientIds, (CStringArray{"lee", "kim", "park"}));
  EXPECT_TRUE(Closed(reader));
  auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(writer));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->View().Body().GetText(false).contains(QStringLiteral(u"본문 A1")));
}

TEST_F(NoteCommandsTest, DeleteWorksOnAReceivedNoteOnlyAndClosesTheWindow) {
  Insert("D1", "20261227100000", "kim\\김철수", true);
  CMessageView2& view = Open("D1");
  const HWND frame = view.GetParent()->GetSafeHwnd();
  // No permission bit is set here, so the command that 0x2000 refuses in the first test goes
  // through and removes the row.
  view.SendMessage(WM_COMMAND, CMessageView2::kDelete, 0);
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessage WHERE sMsgId='D1'"), "0");
  EXPECT_TRUE(Closed(frame));
  EXPECT_TRUE(alerts_.isEmpty()) << "no question";
}

TEST_F(NoteCommandsTest, TheTitleMenuHoldsTheItemsOfTheMode) {
  Insert("M5", "20261227100000", "kim\\김철수", true);
  // Inserted directly because Insert always passes 0 after the date, while this note, sent by
  // "kim", needs 1.
  ASSERT_TRUE(store_->InsertMessage("M3", "kim", "김철수", "개발팀", "20261227110000", 1, "제목", "", "본문", "",
                                    "lee\\이서연", "", "", 0, 0, 0, 1, 0));
  CMenu received, sent;
  received.CreatePopupMenu();
  sent.CreatePopupMenu();
  // One builder serves both windows and the mode picks the items: 5 offers the attachment
  // commands, 3 the receipt list and the recall. The lists are compared in order, so moving an
  // item fails the test.
  Open("M5").BuildTitleMenu(received);
  Open("M3", 3).BuildTitleMenu(sent);
  EXPECT_EQ(MenuTexts(received), (CStringArray{"전체 대화하기", "인쇄", "첨부파일 모두 저장", "첨부파일 폴더 열기",
                                                "쪽지창 알림 설정"}));
  EXPECT_EQ(MenuTexts(sent), (CStringArray{"전체 대화하기", "수신확인 전체목록", "발신취소", "인쇄", "환경설정"}));
}

TEST_F(NoteCommandsTest, NextOntoAnUnreadNoteLeavesItUnreadUntilAClick) {
  SetSignedInFlag(true);
  Insert("N1", "20261227100000", "kim\\김철수", true);
  // Dated a day before N1, so it is the second row of the list and the one that "next" reaches.
  Insert("N2", "20261226100000", "kim\\김철수", false);
  tab_ = CreateNotePage2(&parent_);
  ASSERT_NE(tab_, nullptr);
  tab_->RefreshCurrentList();
  // The list fills asynchronously, and stepping goes through it, so both rows must be there before
  // the window moves.
  ASSERT_TRUE(qvtest::PumpUntil([this] { return tab_->List(CSubMessageView2::kReceived).GetRowCount() == 2; }, 8000));
  CMessageView2& view = Open("N1");
  view.SendMessage(WM_COMMAND, CMessageView2::kNext, 0);
  EXPECT_EQ(view.NoteKey(), "N2");
  // Showing the note is not reading it: the view and the stored row must both still say unread.
  EXPECT_EQ(view.MarkedRead(), 0);
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='N2'"), "N");
  view.SendMessage(WM_COMMAND, CMessageView2::kNext, 0);
  EXPECT_EQ(view.NoteKey(), "N2") << "the last note: nothing changes";
  // Sent directly in place of a click; this message is what turns the note to read.
  view.SendMessage(UM_MARK_NOTE_READ, 0, 0);
  EXPECT_EQ(view.MarkedRead(), 1);
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='N2'"), "Y");
  CUMessageList2& list = tab_->List(CSubMessageView2::kReceived);
  EXPECT_TRUE(qvtest::PumpUntil([&list] { return list.GetItemText(1, kMsg2ColRead) == "Y"; }, 8000))
      << "the tab's row follows";
  view.SendMessage(WM_COMMAND, CMessageView2::kPrevious, 0);
  EXPECT_EQ(view.NoteKey(), "N1");
}

TEST_F(NoteCommandsTest, PrintingFillsThePrintLayoutAndPrintsToAPdfPrinter) {
  Insert("R1", "20261227100000", "kim\\김철수", true);
  User sender;
  sender.id = "lee";
  sender.info = QStringLiteral(u"이서연#대리#개발팀#내선 1234");
  // Together with the ini switch below, 0 hides this sender's details, which the print text then
  // shows as asterisks.
  sender.infoPublic = 0;
  store_->Directory().PutUser(sender);
  WriteClientIni("TREE", "USE_USER_INFO_PUBLIC", "Y");
  CMessageView2& view = Open("R1");
  ASSERT_TRUE(view.FillPrintEdit());
  const CString text = view.PrintEdit().GetWindowText();
  EXPECT_TRUE(text.contains(QStringLiteral(u"제목 R1"))) << "the size block is gone";
  EXPECT_FALSE(text.contains("SIZEINFO"));
  EXPECT_TRUE(text.contains("****")) << "a sender who is not public";
  // PDF output goes to a file in the test's own folder, so no printer has to be installed.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = folders_.Path("note.pdf");
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(view.PrintEdit().PrintTo(printer));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Checks only the signature that opens a PDF file, not the printed content.
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

TEST_F(NoteCommandsTest, TheAttachmentFolderIsPerNoteAndNeverOutsideTheDownloadFolder) {
  Insert("F1", "20261227100000", "kim\\김철수", true);
  // Joined to the download folder, this key would climb to its parent, so the view has to fall
  // back to the download folder itself.
  Insert("../x", "20261227100000", "kim\\김철수", true);
  const CString download = GetMessageDownloadFolder();
  EXPECT_EQ(Open("F1").AttachmentFolder(), QDir(download).filePath("F1"));
  EXPECT_EQ(Open("../x").AttachmentFolder(), download) << "a key that is no plain name";
  // With the per-note setting at 0, F1 gets the shared folder, although the same note had a folder
  // of its own two lines earlier.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.notePerNoteDownloadFolder = 0; });
  EXPECT_EQ(Open("F1").AttachmentFolder(), download);
}

}  // namespace
}  // namespace notetest
