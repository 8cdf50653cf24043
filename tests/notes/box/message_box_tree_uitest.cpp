// The notes box folder tree over the real store: the fixed folders and the stored
// ones in store order with their unread counts, the first choice it reports, the
// inline add (empty name, a stored one, one the store refuses), the keys, the row
// menus and a deletion that tells the owner first and keeps the record alive.
#include "common/screen_reader.h"
#include "common/site_code.h"
#include "common/window_factory.h"
#include "notes/box/message_box_tree.h"
#include "notes/note_fixture.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"

namespace notetest {
namespace {

// Records the commands the tree sends its owner besides its messages.
class TreeOwner : public listtest::RecordingParent {
 public:
  // Both records are taken on the way through, and the message then goes on to RecordingParent, so
  // Of() sees it as well.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    // wParam points at the sender's CString. The text is appended to the list while the message is
    // being handled, so a test can read it later without holding the sender's pointer.
    if (message == UM_MSGBOX_FOLDER_DELETED) deleted << *reinterpret_cast<const CString*>(wParam);
    return RecordingParent::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> commands;
  CStringArray deleted;
};

// Runs a CMessageBoxTree as the child of a recording owner window. Tests seed the store, call
// MakeTree, and then compare the tree's state, the owner's recorded messages and the rows in the
// store.
class MessageBoxTreeTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    // Alerts are recorded by text, and the null result means that no alert window opens. The
    // lambda captures this, so TearDown has to take it out before the fixture goes away.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    ASSERT_TRUE(owner_.Make(260, 700));
  }
  void TearDown() override {
    // The tree is released while its parent window still exists; the owner window is destroyed
    // after it.
    tree_.reset();
    owner_.DestroyWindow();
    // The trigger lives in the database and not in the fixture. It is dropped here so that a test
    // that stopped early cannot leave later inserts refused, and IF EXISTS covers the tests that
    // did not create it.
    store_->Database().ExecuteSql("DROP TRIGGER IF EXISTS refuse_folder");
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SetSite11Edition(false);
    NoteUiTest::TearDown();
  }
  // Whatever the tree should show has to be in the store before this call, as the tests do. A
  // second call would replace the tree made by the first.
  CMessageBoxTree& MakeTree(const CString& startKey = CString()) {
    tree_ = std::make_unique<CMessageBoxTree>();
    EXPECT_TRUE(tree_->Create(CRect(0, 0, 240, 680), &owner_, startKey));
    // The forced paint gives the rows their rectangles, which the layout checks read afterwards.
    tree_->UpdateWindow();
    // The tree posts its first choice, so messages have to be pumped before the owner has recorded
    // it.
    listtest::PumpFor(10);
    return *tree_;
  }
  CStringArray Ids() const {
    CStringArray ids;
    for (const MSGBOXTREEITEM* folder : tree_->Folders()) ids << folder->id;
    return ids;
  }
  // Unread notes filed in a folder, written in one statement.
  void FileUnread(const CString& folder, int count) {
    CStringTable rows;
    CString error;
    // The recursive query counts from 1 to count and writes one note per number: folder f2 with 5
    // gives the ids f2-1 to f2-5, unread because cRead is 'N'. The folder id serves as both id
    // prefix and sGroup, so two folders do not collide. The starting row is unconditional, so a
    // count of 0 would still write one note.
    store_->Database().Query(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO tblMessage (sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, "
                       "sSubject, sImage, cRead, sContent, sAttach, sReceivers, sOwnerId, sReceiverNames, sDeleted, "
                       "sReservedDate, sAttachOriginal, sGroup, sBookMark, sUrlInclude, sReadComplete, "
                       "sHiddenReceivers) SELECT '%2-' || i, 'lee', 'lee', '', '202612010900000001', 'N', '', '', "
                       "'N', '', '', 'kim', 'kim', '', 'N', '', '', '%2', 'N', 'N', '', 'N' FROM n")
            .arg(count)
            .arg(folder),
        rows, &error);
    // An ASSERT inside a helper leaves the helper but not the test, so a failed insert also shows
    // up later as wrong counts.
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
  }
  void TypeName(const CString& name) { tree_->NameEdit().SetText(name); }
  // Sends the key straight to the tree's window procedure. Keys that PreTranslateMessage must see
  // first are built with KeyDown and handed to it by the test.
  void Key(UINT key) { tree_->SendMessage(WM_KEYDOWN, key, 0); }
  static MSG KeyDown(HWND to, UINT key) {
    MSG msg{};
    msg.hwnd = to;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return msg;
  }

  TreeOwner owner_;
  std::unique_ptr<CMessageBoxTree> tree_;
  CStringArray alerts_;
};

TEST_F(MessageBoxTreeTest, FixedFoldersComeFirstThenStoredOnesWithTheirCountsAndTheReceivedBoxIsChosen) {
  store_->InsertMessageBox("f1", "빈 폴더", "ReceiveMessage", 0);
  store_->InsertMessageBox("f2", "보낸 폴더", "SendMessage", 0x0000FF);
  store_->InsertMessageBox("f3", "많은 폴더", "ReceiveMessage", 0);
  FileUnread("f2", 5);
  FileUnread("f3", 1000);
  CMessageBoxTree& tree = MakeTree();
  // Folders() lists the four fixed rows first and then the stored ones in the order they were
  // inserted, whatever their parents are.
  EXPECT_EQ(Ids(), (CStringArray{"Message", "ReceiveMessage", "SendMessage", "Notify", "f1", "f2", "f3"}));
  const std::pair<const char*, int> counts[] = {{"f1", 0}, {"f2", 5}, {"f3", 1000}, {"ReceiveMessage", 0}};
  for (const auto& [id, count] : counts) EXPECT_EQ(tree.FindFolder(id)->unread, count) << id;
  EXPECT_EQ(tree.FindFolder("f2")->colour, COLORREF(0x0000FF));
  // 999 is the last count shown as a number and 1000 the first shown as "999+". Zero gives an
  // empty text, while a negative count is printed as it is.
  const std::pair<int, const char*> texts[] = {{0, ""}, {5, "5"}, {999, "999"}, {1000, "999+"}, {-1, "-1"}};
  for (const auto& [count, text] : texts) EXPECT_EQ(CMessageBoxTree::CountText(count), text) << count;
  // The first choice, posted once: the received box under "쪽지함".
  const auto chosen = owner_.Of(UM_MSGBOX_FOLDER_SELECTED);
  ASSERT_EQ(chosen.size(), 1u);
  // The message carries the records themselves, the chosen folder in wParam and its parent in
  // lParam, so the pointers must equal what FindFolder returns.
  EXPECT_EQ(reinterpret_cast<MSGBOXTREEITEM*>(chosen[0].wParam), tree.FindFolder("ReceiveMessage"));
  EXPECT_EQ(reinterpret_cast<MSGBOXTREEITEM*>(chosen[0].lParam), tree.FindFolder("Message"));
  // Rows were laid out by the paint: user folders 24 high under their container.
  EXPECT_EQ(tree.FindFolder("f1")->rowRect.Height(), CMessageBoxTree::kRowHeight);
  // Screen order differs from list order: f1 and f3 are drawn between ReceiveMessage and
  // SendMessage, although Folders() puts them after Notify.
  EXPECT_GT(tree.FindFolder("f1")->rowRect.top, tree.FindFolder("ReceiveMessage")->rowRect.top);
  EXPECT_GT(tree.FindFolder("SendMessage")->rowRect.top, tree.FindFolder("f3")->rowRect.top);
}

TEST_F(MessageBoxTreeTest, TheOldNoteEditionOpensOnItsFolderForAnyKeyAndTheProductBoxShows) {
  // The profile is set before the tree is made, because the extra fixed rows are expected as soon
  // as it exists.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBoxOldNotes = p.noteBoxProductInfo = 1; });
  // The start key is a display text and not one of the folder ids, yet the tree still opens on
  // OldMessage.
  CMessageBoxTree& tree = MakeTree("구 쪽지");
  EXPECT_EQ(Ids(), (CStringArray{"Message", "ReceiveMessage", "SendMessage", "Notify", "ProductInfo", "OldMessage",
                                 "ReceiveOldMessage", "SendOldMessage"}));
  EXPECT_EQ(tree.Selected(), tree.FindFolder("OldMessage"));
  const auto chosen = owner_.Of(UM_MSGBOX_FOLDER_SELECTED);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].lParam, LPARAM(0)) << "a top folder has no parent";
}

TEST_F(MessageBoxTreeTest, AddingNeedsANameStoresAnEighteenCharacterIdAndAddsOnlyWhatTheStoreKept) {
  CMessageBoxTree& tree = MakeTree();
  MSGBOXTREEITEM* received = tree.FindFolder("ReceiveMessage");
  tree.ToggleAdding(received, true);
  EXPECT_EQ(tree.Adding(), received);
  // The name is still empty here, so the call must raise the alert and leave both the edit and the
  // store as they were.
  tree.StoreNewFolder();
  EXPECT_EQ(alerts_, CStringArray{"그룹명을 입력해주세요."});
  EXPECT_EQ(tree.Adding(), received) << "the edit stays open";
  TypeName("거래처");
  tree.StoreNewFolder();
  EXPECT_EQ(tree.Adding(), nullptr);
  EXPECT_TRUE(tree.NameEdit().GetText().isEmpty());
  // Four fixed folders plus the new one make five; the new one is the last entry.
  ASSERT_EQ(tree.Folders().size(), 5u);
  const MSGBOXTREEITEM* added = tree.Folders().back();
  EXPECT_EQ(added->id.size(), 18);
  EXPECT_EQ(added->parent, "ReceiveMessage");
  EXPECT_EQ(Stored("SELECT sGroupName || '/' || sGroupHigh FROM tblMessageBox WHERE sGroupId='" + added->id + "'"),
            "거래처/ReceiveMessage");
  // A row the store refuses adds nothing, and the edit closes all the same.
  ASSERT_TRUE(store_->Database().ExecuteSql(
      "CREATE TRIGGER refuse_folder BEFORE INSERT ON tblMessageBox BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // The trigger aborts the INSERT, so the folder count stays at five and the table keeps its
  // single row from the first add.
  tree.ToggleAdding(tree.FindFolder("SendMessage"), false);
  TypeName("거절될 폴더");
  tree.StoreNewFolder();
  EXPECT_EQ(tree.Folders().size(), 5u);
  EXPECT_EQ(tree.Adding(), nullptr);
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessageBox"), "1");
  // The same add button twice closes the edit again.
  tree.ToggleAdding(received, false);
  // The pointer was taken before a folder was added, so this relies on a record keeping its
  // address while the list grows.
  tree.ToggleAdding(received, false);
  EXPECT_EQ(tree.Adding(), nullptr);
}

TEST_F(MessageBoxTreeTest, EnterAndEscapeInTheEditStoreOrCancelAndEscapeElsewhereAsksToClose) {
  CMessageBoxTree& tree = MakeTree();
  tree.ToggleAdding(tree.FindFolder("Notify"), true);
  TypeName("결재");
  // The message is addressed to the inner edit window, which is how the tree tells a key typed
  // into the name from one meant for itself. A true result means the key was consumed and is not
  // dispatched further.
  MSG enter = KeyDown(tree.NameEdit().InnerEdit().GetSafeHwnd(), VK_RETURN);
  EXPECT_TRUE(tree.PreTranslateMessage(&enter));
  EXPECT_EQ(tree.Folders().back()->name, "결재");
  tree.ToggleAdding(tree.FindFolder("Notify"), true);
  TypeName("버릴 이름");
  MSG escape = KeyDown(tree.NameEdit().InnerEdit().GetSafeHwnd(), VK_ESCAPE);
  EXPECT_TRUE(tree.PreTranslateMessage(&escape));
  EXPECT_EQ(tree.Adding(), nullptr);
  // Still the four fixed folders and the one stored by Enter: the cancelled name was not added.
  EXPECT_EQ(tree.Folders().size(), 5u);
  EXPECT_TRUE(owner_.commands.empty());
  MSG treeEscape = KeyDown(tree.GetSafeHwnd(), VK_ESCAPE);
  // Escape on the tree itself sends command 1004 to the owner but returns false, so the message
  // goes on to normal handling.
  EXPECT_FALSE(tree.PreTranslateMessage(&treeEscape));
  EXPECT_EQ(owner_.commands, std::vector<UINT>{1004});
}

TEST_F(MessageBoxTreeTest, ArrowsFollowTheListOrderAndSpeakSpaceReportsAndTheSite11EditionIgnoresThem) {
  store_->InsertMessageBox("f1", "거래처", "ReceiveMessage", 0);
  CStringArray spoken;
  qv::SetSpeechService([&spoken](const CString& text) { spoken << text; });
  CMessageBoxTree& tree = MakeTree();
  // Drops the first choice that MakeTree delivered, so the single message counted below can come
  // only from the space key.
  owner_.Forget();
  Key(VK_UP);
  EXPECT_EQ(tree.Selected(), tree.FindFolder("Message"));
  Key(VK_UP);
  EXPECT_EQ(tree.Selected(), tree.FindFolder("Message")) << "nothing above the first";
  // From Message the list is four steps long, ending at f1, so ten presses run past its end. The
  // keys follow Folders(), which is why f1 comes last although it is drawn under ReceiveMessage.
  for (int i = 0; i < 10; ++i) Key(VK_DOWN);
  EXPECT_EQ(tree.Selected(), tree.FindFolder("f1")) << "stops at the last";
  Key(VK_SPACE);
  listtest::PumpFor(10);
  const auto chosen = owner_.Of(UM_MSGBOX_FOLDER_SELECTED);
  // Eleven or more arrow presses came before, yet there is one report: arrows move the selection
  // silently for the owner, and space reports it.
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(reinterpret_cast<MSGBOXTREEITEM*>(chosen[0].lParam), tree.FindFolder("ReceiveMessage"));
  // The speech callback refers to a local list, so it is removed before that list goes out of
  // scope.
  qv::SetSpeechService({});
  // The edition changes while the tree is already open, so the tree has to look at it when the key
  // arrives.
  SetSite11Edition(true);
  Key(VK_UP);
  EXPECT_EQ(tree.Selected(), tree.FindFolder("f1"));
}

TEST_F(MessageBoxTreeTest, MenusOfferAddOnContainersSettingsAndDeleteOnUserFoldersAndNothingOnTopRows) {
  store_->InsertMessageBox("f1", "거래처", "ReceiveMessage", 0);
  CMessageBoxTree& tree = MakeTree();
  const std::pair<const char*, CStringArray> cases[] = {
      {"Message", {}}, {"SendMessage", {"새 그룹 추가"}}, {"f1", {"쪽지함 설정", "쪽지함 삭제"}}};
  for (const auto& [id, texts] : cases) {
    CMenu menu;
    menu.CreatePopupMenu();
    tree.BuildRowMenu(*tree.FindFolder(id), menu);
    CStringArray shown;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) shown << menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION);
    EXPECT_EQ(shown, texts) << id;
  }
  // The command is run directly, without a menu that offers it, so the refusal must come from the
  // command itself.
  tree.RunRowMenuCommand(tree.FindFolder("Message"), 1001);
  EXPECT_NE(tree.FindFolder("Message"), nullptr) << "a fixed row cannot be deleted";
}

TEST_F(MessageBoxTreeTest, AConfirmedDeletionTellsTheOwnerFirstKeepsTheRecordAndClearsTheMarks) {
  store_->InsertMessageBox("f1", "거래처", "ReceiveMessage", 0);
  store_->InsertMessageBox("f2", "공지", "ReceiveMessage", 0);
  CMessageBoxTree& tree = MakeTree();
  MSGBOXTREEITEM* doomed = tree.FindFolder("f1");
  // Selecting the folder first gives the deletion a mark to clear; otherwise the null check on
  // Selected() would prove nothing.
  tree.ChooseFolder(doomed);
  // wParam 1 is the confirming answer. The list starts with the name of the question and the
  // folder id, and the message handler takes over ownership of it.
  qv::SendOwnedInLParam(tree.GetSafeHwnd(), UM_PEER_ANSWER, 1,
                        std::make_unique<CStringArray>(CStringArray{"DeleteMessageBox", "f1", "4"}));
  EXPECT_EQ(owner_.deleted, CStringArray{"f1"});
  EXPECT_EQ(tree.FindFolder("f1"), nullptr);
  // This reads through a pointer taken before the deletion. A tree that freed the record on
  // removal would make it a read of freed memory.
  EXPECT_EQ(doomed->id, "f1") << "the record stays readable until the tree goes";
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_EQ(tree.Hovered(), nullptr);
  EXPECT_EQ(Stored("SELECT group_concat(sGroupId) FROM tblMessageBox"), "f2");
  // Another answer, or Cancel, deletes nothing; an unknown id still goes from the store.
  qv::SendOwnedInLParam(tree.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"DeleteMessageBox", "f2"}));
  qv::SendOwnedInLParam(tree.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"Other", "f2"}));
  EXPECT_NE(tree.FindFolder("f2"), nullptr);
  // Stored after the tree was built, so the store knows this folder and the tree does not.
  store_->InsertMessageBox("ghost", "유령", "ReceiveMessage", 0);
  qv::SendOwnedInLParam(tree.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DeleteMessageBox", "ghost"}));
  EXPECT_EQ(Stored("SELECT group_concat(sGroupId) FROM tblMessageBox"), "f2");
  EXPECT_EQ(owner_.deleted, CStringArray{"f1"}) << "the owner never showed the unknown folder";
}

}  // namespace
}  // namespace notetest
