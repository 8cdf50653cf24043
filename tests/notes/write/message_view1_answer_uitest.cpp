// The commands of the first-generation note window on a read note: the reply
// subject, the recipients of reply to all, forward and resend of a note without
// attachments, the read-status order, the printed sender line and the actions by code.
#include <gtest/gtest.h>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "notes/note_fixture.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_answer.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"

namespace {

using V = CMessageView;

// Marks are cut out wherever they stand, but the blanks around them stay. In the second case "[전달]
// [답장]회의 [답장]" becomes " 회의 " and then gets one mark in front, which is why the expected reply has
// a space on both sides of the word. An empty subject yields the bare mark.
TEST(NoteAnswerTexts, TheReplySubjectLosesEveryMarkAndGetsOne) {
  struct Case {
    const char16_t* subject;
    const char16_t* reply;
  } cases[] = {{u"회의", u"[답장]회의"},
               {u"[전달] [답장]회의 [답장]", u"[답장] 회의 "},
               {u"", u"[답장]"}};
  for (const Case& c : cases)
    EXPECT_EQ(ReplySubjectOf(QString::fromUtf16(c.subject)), QString::fromUtf16(c.reply));
}

// An empty position drops its part together with the comma, so the brackets hold one part instead
// of two. With open false each remaining part is replaced by four asterisks of its own, while the
// name in front stays readable.
TEST(NoteAnswerTexts, ThePrintedSenderLineHasFourForms) {
  struct Case {
    const char* position;
    bool open;
    const char16_t* line;
  } cases[] = {{"", true, u"이서연 (개발팀)"},
               {"", false, u"이서연 (****)"},
               {"내선", true, u"이서연 (내선, 개발팀)"},
               {"내선", false, u"이서연 (****, ****)"}};
  for (const Case& c : cases)
    EXPECT_EQ(PrintedSenderLine(QStringLiteral(u"이서연"), QStringLiteral(u"개발팀"), c.position, c.open),
              QString::fromUtf16(c.line))
        << c.position << c.open;
}

TEST(NoteAnswerTexts, ReadStatusListsReadersFirstThenTheUnreadUsers) {
  // The own id has to be set first, because the entry "kim@^^@pc" is recognised as the user's own
  // by the part before the suffix and is left out of the result.
  SetMyUserId("kim");
  CStringArray ids, names, dates;
  // The readers come as three parallel lists of ids, names and dates. Their order is kept, so choi
  // precedes lee although the receiver string has them the other way round. Names are taken from
  // the receiver string: choi comes out as 최지우 and not as the 다른이름 passed in, and lee gets a name
  // despite the null one. The {GROUP} entry is skipped, and park, who has not read the note,
  // follows with an empty date.
  OrderReadStatus(QStringLiteral(u"lee\\이서연/{GROUP}D1\\개발팀/kim@^^@pc\\김철수/park\\박민수/choi\\최지우"),
                  {"choi", "lee"}, {QStringLiteral(u"다른이름"), QString()}, {"20260101100000", "20260101110000"}, ids,
                  names, dates);
  EXPECT_EQ(ids, CStringArray({"choi", "lee", "park"}));
  EXPECT_EQ(names, CStringArray({QStringLiteral(u"최지우"), QStringLiteral(u"이서연"), QStringLiteral(u"박민수")}));
  EXPECT_EQ(dates, CStringArray({"20260101100000", "20260101110000", ""}));
}

class MessageView1AnswerTest : public notetest::NoteUiTest {
 protected:
  // The window factory, the messenger manager and the permission flags are shared by the whole
  // process, so whatever is set here has to be put back in TearDown. Generation 1 makes the opener
  // create the window class that Open casts to.
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(1);
    InstallNoteWindowCreator();
    CUWindowFactory::GetInstance().SetAlertWindowCreator(&CreatePlainAlertWindow);
    SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
  }
  // Windows go first, while the creators and the fixture they were opened with are still in place.
  // The generation returns to 2 for the tests that follow.
  void TearDown() override {
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    NoteUiTest::TearDown();
  }
  // The sender "kim" is stored as 김철수 with the flag 1, and other senders as 이서연 with 0. A failed
  // ASSERT in this helper leaves only the helper, so the calling test goes on and fails later,
  // when it opens the note.
  void Store(const CString& id, const CString& sender, const CString& subject, const CString& receivers) {
    ASSERT_TRUE(store_->InsertMessage(id, sender, sender == "kim" ? "김철수" : "이서연", "개발팀", "20260101093000",
                                      sender == "kim" ? 1 : 0, subject, "", "본문{RTF}", "", receivers, "", "", 0, 0,
                                      0, 1, 0));
  }
  // Returns null when the opener yields no window or the window is not a first-generation frame.
  // The handle is recorded before the cast, so TearDown closes the window in the second case too.
  // The view belongs to its frame, so the pointer is good only as long as that window lives.
  V* Open(int mode, const CString& key) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    const HWND window = OpenNoteWindowChecked(request);
    if (window == 0) return nullptr;
    opened_.push_back(window);
    qvtest::PumpFor(20);
    auto* frame = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(window));
    return frame != nullptr ? &frame->View() : nullptr;
  }

  // Handles are kept rather than pointers, so IsWindow can tell in TearDown which windows are
  // already gone.
  std::vector<HWND> opened_;
};

TEST_F(MessageView1AnswerTest, ReplyToAllTakesTheSenderAndTheOthersButNotTheUser) {
  // The three receivers cover one rule each: the own id counts as the user despite its suffix,
  // park is an ordinary recipient, and the group entry is not taken over. With the sender placed
  // first, that leaves lee and park.
  Store("n1", "lee", QStringLiteral(u"[전달]주간 보고"),
        QStringLiteral(u"kim@^^@mobile\\김철수/park\\박민수/{GROUP}D1\\개발팀"));
  V* view = Open(5, "n1");
  ASSERT_NE(view, nullptr);
  const OPEN_MESSAGE_PARAM all = view->BuildAnswerRequest(true);
  EXPECT_EQ(all.recipientIds, CStringArray({"lee", "park"}));
  EXPECT_EQ(all.subject, QStringLiteral(u"[답장]주간 보고"));
  EXPECT_EQ(all.mode, NoteWindowMode::kWrite);
  EXPECT_EQ(view->BuildAnswerRequest(false).recipientIds, CStringArray({"lee"}));
}

TEST_F(MessageView1AnswerTest, ReplyFromTheUsersOwnNoteAndActionsInTheWrongModeDoNothing) {
  Store("own", "kim", "s", QStringLiteral(u"lee\\이서연"));
  V* own = Open(3, "own");
  ASSERT_NE(own, nullptr);
  // Each refused step is tried both as a command and as an action code. Requests for a further
  // note window would appear in notes_, while the windows made by Open do not.
  own->SendMessage(WM_COMMAND, V::kReply, 0);
  own->SendMessage(UM_NOTE_ACTION, 0, 3);
  // An absence can be checked only after the queue has had time to run, since a request may arrive
  // later than the message that caused it.
  qvtest::PumpFor(20);
  EXPECT_TRUE(notes_.empty());
  folders_.Installed("Client.ini", "MESSAGE", "USE_REPLY_ALL", "N");
  // The setting is changed in the middle of a test, so values cached from the ini file must be
  // dropped before the next window reads it.
  ClearIniValueCache();
  Store("n2", "lee", "s", QStringLiteral(u"kim\\김철수/park\\박민수"));
  V* received = Open(5, "n2");
  ASSERT_NE(received, nullptr);
  received->SendMessage(WM_COMMAND, V::kReplyAll, 0);
  received->SendMessage(UM_NOTE_ACTION, 0, 1);
  qvtest::PumpFor(20);
  EXPECT_TRUE(notes_.empty());
}

TEST_F(MessageView1AnswerTest, ForwardAndResendOfANoteWithoutAttachmentsOpenAtOnce) {
  Store("n3", "lee", QStringLiteral(u"알림"), QStringLiteral(u"kim\\김철수/park\\박민수"));
  struct Case {
    UINT command;
    int flags;
  } cases[] = {{V::kForward, 4}, {V::kResend, 4}};
  for (const Case& c : cases) {
    // Without this the second round would find the request of the first one at index 0 and pass
    // without waiting.
    notes_.clear();
    V* view = Open(5, "n3");
    ASSERT_NE(view, nullptr);
    view->SendMessage(WM_COMMAND, c.command, 0);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !notes_.empty(); }, 5000)) << c.command;
    EXPECT_EQ(notes_[0].mode, NoteWindowMode::kWrite);
    EXPECT_EQ(notes_[0].flags, c.flags);
    EXPECT_TRUE(notes_[0].attachPaths.isEmpty());
  }
  // The list now holds the request of the last round, the resend. Unlike reply to all, it keeps
  // the user's own id among the recipients.
  EXPECT_EQ(notes_[0].recipientIds, CStringArray({"kim", "park"}));
}

TEST_F(MessageView1AnswerTest, AResentBareNameIsLookedForInTheNotesFolderOrItsPictureSubfolder) {
  Store("n5", "lee", "s", QStringLiteral(u"kim\\김철수"));
  struct Case {
    const char* serverPaths;
    CString pictureFolder, fileFolder;
    int pictures;
  } cases[] = {{"", "/n5", "", 1}, {"D:\\files", "/n5", "/n5", 0}};
  // With no server path set, the picture is expected in the subfolder named after the note and the
  // text file directly in the notes folder, giving "/n5/(그림1).png" and "/report.txt". With a path
  // set, both are expected under "/n5" and the picture is no longer counted in pictureCount.
  for (const Case& c : cases) {
    store_->SetConfigValue("DOWNLOAD_FILE_PATH", c.serverPaths);
    V* view = Open(5, "n5");
    ASSERT_NE(view, nullptr);
    // The rows are replaced by two entries whose path is just the file name, since it is such bare
    // names that have to be completed with a folder.
    view->AttachList().ClearAllItems(TRUE);
    view->AttachList().AddFileEntry(QStringLiteral(u"(그림1).png"), QStringLiteral(u"(그림1).png"), "10", "k1", FALSE,
                                    "", "", "");
    view->AttachList().AddFileEntry("report.txt", "report.txt", "20", "k2", FALSE, "", "", "");
    const OPEN_MESSAGE_PARAM resend = view->BuildResendRequest();
    const CString folder = GetMessageDownloadFolder();
    EXPECT_EQ(resend.attachPaths, CStringArray({folder + c.pictureFolder + QStringLiteral(u"/(그림1).png"),
                                                folder + c.fileFolder + "/report.txt"}))
        << c.serverPaths;
    EXPECT_EQ(resend.pictureCount, c.pictures) << c.serverPaths;
  }
  store_->SetConfigValue("DOWNLOAD_FILE_PATH", "");
}

TEST_F(MessageView1AnswerTest, ABlockedAnswerIsRefusedOverTheFrame) {
  Store("n4", "lee", "s", QStringLiteral(u"kim\\김철수"));
  V* view = Open(5, "n4");
  ASSERT_NE(view, nullptr);
  // The flag is set after the window has opened, so the refusal can come only from the reply
  // command. The alert is searched by text and owner, and the owner is the frame, not the view.
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0x400);
  view->SendMessage(WM_COMMAND, V::kReply, 0);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"해당 권한이 없습니다."), view->GetParent()->GetSafeHwnd()), nullptr);
  EXPECT_TRUE(notes_.empty());
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
}

}  // namespace
