// The note rows' menus walked through their command tables: the note tab's of both
// generations (the second's tab menu too) and the notes box's. Every command runs on a received note from lee
// (the sent-box commands on a note kim sent to lee) through the real note and chat
// openers and says what a user would see: the note window, its mode, title and
// recipients, the chat room, the question asked. A table entry without an expectation
// here fails the walk.
#include <set>

#include "common/messenger_mgr.h"
#include "common/startup_switches.h"
#include "common/window_factory.h"
#include "net/signin_values.h"
#include "notes/box/message_box_window.h"
#include "notes/box/sub_message_view.h"
#include "notes/box/sub_message_view2.h"
#include "notes/note_fixture.h"
#include "platform/profile_file.h"
#include "storage/store_messages.h"
#include "support/menu_walk.h"

namespace notetest {
namespace {

using Expected = qvtest::MenuWalk::Expected;

class NoteRowMenuTablesTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    SetSignedInFlag(true);
    store_->Database().ExecuteSql("DELETE FROM tblBlockUser");
    for (const char* key : {"CHINESS_WALL", "MAX_USER_MSG", "MSG_LASTPOS"}) store_->SetConfigValue(key, "");
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    ASSERT_TRUE(main_.Make());
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    SetMyNameRecord(QStringLiteral(u"김철수#부장"));
    // Calls go without the question box, to the office numbers below (no call service
    // is set up, so none goes out).
    WritePrivateProfileString("CLIENT", "CALL_QUESTION", "N", folders_.ProgramDir() + "Client.ini");
    ClearIniValueCache();
    PutUser("lee", QStringLiteral(u"이서연#대리#개발팀#02-555-0101"));
    PutUser("kim", QStringLiteral(u"김철수#부장#개발팀#02-555-0100"));
    StoreNote("r1", false, "202612010900000001");
    StoreNote("s1", true, "202612010800000001", QStringLiteral(u"lee\\이서연"));
    walk_.Install();
  }
  void TearDown() override {
    walk_.Uninstall();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    main_.DestroyWindow();
    store_->Directory().Clear();
    SetMyNameRecord(CString());
    SetSignedInFlag(false);
    NoteUiTest::TearDown();
  }
  void PutUser(const CString& id, const CString& info) {
    User user;
    user.id = id;
    user.status = "1";
    user.info = info;
    store_->Directory().PutUser(user);
  }
  // A note tab of either generation on the parent, its lists loaded.
  template <typename Page>
  std::unique_ptr<Page> MakePage(Page* made) {
    std::unique_ptr<Page> page(made);
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return page;
    page->MoveWindow(0, 0, 480, 720);
    page->ShowWindow(SW_SHOW);
    page->RefreshCurrentList();
    EXPECT_TRUE(WaitIdle(*page));
    return page;
  }
  template <typename Page>
  static bool WaitIdle(Page& page) {
    int calm = 0;
    return listtest::PumpUntil([&] { return (calm = page.IsWorkerIdle() ? calm + 1 : 0) >= 3; }, 8000);
  }
  // The commands of the sent box are walked on the note kim sent, the others on the
  // received one.
  static bool OnSentNote(const std::set<UINT>& sentCommands, UINT id) { return sentCommands.count(id) != 0; }

  qvtest::MenuWalk walk_;
  // The main window takes the store's notice of a chat's new room.
  qvtest::NamingWindow main_{
      walk_, "main", {{UM_ROOM_LIST_CHANGED, {"room-list-changed", qvtest::Carried::kOwnedText, true}}}};
};

const char* const kReplyToLee = "note 2 \"쪽지 쓰기\" to lee";
// The sender and the note's other receivers, kim himself among them.
const char* const kReplyToAll = "note 2 \"쪽지 쓰기\" to lee,kim";

TEST_F(NoteRowMenuTablesTest, EveryFirstGenerationNoteTabRowCommandReachesWhatItOpens) {
  std::unique_ptr<CSubMessageView> page = MakePage(CreateNotePage(&parent_));
  ASSERT_NE(page, nullptr);
  const Expected expected = {
      {ID_NOTE_OPEN, {"note 5 \"받은 쪽지읽기\" to  key r1"}},
      {ID_NOTE_DELETE, {"confirm 선택한 목록을 삭제하시겠습니까?"}},
      {ID_NOTE_REPLY, {kReplyToLee}},
      {ID_NOTE_MARK_READ, {}},
      {ID_NOTE_MARK_UNREAD, {}},
      {ID_NOTE_RECALL, {"alert 회수요청을 완료하였습니다."}},
      {ID_NOTE_READ_STATUS, {}},
      {ID_NOTE_CHAT, {"chat kim_lee kim,lee/김철수 부장,이서연 \"\""}},
  };
  const std::set<UINT> sentCommands = {ID_NOTE_RECALL, ID_NOTE_READ_STATUS};
  walk_.WalkTable(CSubMessageView::RowCommandTable(), expected, [&](UINT id) {
    if (OnSentNote(sentCommands, id)) page->ShowSentList();
    else page->ShowReceivedList();
    ASSERT_TRUE(WaitIdle(*page));
    ASSERT_GT(page->GetCurrentList()->GetRowCount(), 0);
    page->GetCurrentList()->SelectSingleRow(0);
    page->RunRowCommand(id, 0);
  });
  page->DestroyWindow();
}

TEST_F(NoteRowMenuTablesTest, EverySecondGenerationNoteTabRowCommandReachesWhatItOpens) {
  std::unique_ptr<CSubMessageView2> page = MakePage(CreateNotePage2(&parent_));
  ASSERT_NE(page, nullptr);
  const Expected expected = {
      {32861, {"confirm 선택한 목록을 삭제하시겠습니까?"}},
      {40034, {}},
      {32803, {kReplyToLee}},
      {32924, {}},
      {32802, {"chat kim_lee kim,lee/김철수 부장,이서연 \"\""}},
      {32862, {"note 5 \"받은 쪽지읽기\" to  key r1", kReplyToLee}},
      {32928, {"note 5 \"받은 쪽지읽기\" to  key r1", kReplyToAll}},
      {32925, {"note 2 \"쪽지 쓰기\" to "}},
      {1010, {"alert 차단되었습니다."}},
      {32927, {"buddy-editor lee"}},
      {1011, {}},
      {1012, {}},
      {32804, {"detail lee"}},
  };
  const std::set<UINT> sentCommands = {32924, 1012};
  walk_.WalkTable(CSubMessageView2::RowCommandTable(), expected, [&](UINT id) {
    const bool sent = OnSentNote(sentCommands, id);
    page->SelectList(CString(), sent ? 8 : 4);
    ASSERT_TRUE(WaitIdle(*page));
    CUMessageList2& list = page->List(sent ? CSubMessageView2::kSent : CSubMessageView2::kReceived);
    ASSERT_GT(list.GetRowCount(), 0);
    list.SelectOnly(0);
    page->RunRowCommand(id);
  });
  // The tab menu's commands on the received list.
  page->SelectList(CString(), 4);
  ASSERT_TRUE(WaitIdle(*page));
  const Expected tabExpected = {
      {1000, {"note 2 \"쪽지 쓰기\" to "}},
      {1001, {"confirm 수신함을 모두 삭제하시겠습니까?"}},
      {1010, {}},
      {1002, {}},
      {1003, {}},
  };
  walk_.WalkTable(CSubMessageView2::TabCommandTable(), tabExpected, [&](UINT id) { page->RunTabCommand(id); });
  page->DestroyWindow();
}

TEST_F(NoteRowMenuTablesTest, EveryNotesBoxRowCommandReachesWhatItOpens) {
  Switches().useMessageBox = 1;
  auto* window = new CMessageBoxWindow();
  ASSERT_TRUE(window->CreateDefaultFrame(CRect(0, 0, 1300, 760)));
  window->ShowWindow(SW_SHOW);
  CMessageBoxView& view = window->View();
  ASSERT_TRUE(listtest::PumpUntil([&] { return view.CurrentFolder() != nullptr; }));
  const Expected expected = {
      {32861, {"confirm 선택한 목록을 삭제하시겠습니까?"}},
      {32803, {kReplyToLee}},
      {32862, {"note 5 \"받은 쪽지읽기\" to  key r1", kReplyToLee}},
      {32928, {"note 5 \"받은 쪽지읽기\" to  key r1", kReplyToAll}},
      {32925, {"note 2 \"쪽지 쓰기\" to "}},
      {32924, {}},
      {32802, {"chat kim_lee kim,lee/김철수 부장,이서연 \"\""}},
      {32804, {"detail lee"}},
      {1010, {"alert 차단되었습니다."}},
      {1011, {}},
      {40034, {}},
  };
  const std::set<UINT> sentCommands = {32924};
  walk_.WalkTable(CMessageBoxView::RowCommandTable(), expected, [&](UINT id) {
    MSGBOXTREEITEM* folder = view.Tree().FindFolder(OnSentNote(sentCommands, id) ? "SendMessage" : "ReceiveMessage");
    ASSERT_NE(folder, nullptr);
    view.ChooseFolder(folder, view.Tree().FindParentFolder(folder));
    ASSERT_TRUE(listtest::PumpUntil([&] { return view.CurrentList()->GetRowCount() > 0; }));
    view.CurrentList()->SelectOnly(0);
    view.RunRowCommand(id);
  });
  window->DestroyWindow();
  listtest::PumpFor(10);
  Switches().useMessageBox = 0;
}

}  // namespace
}  // namespace notetest
