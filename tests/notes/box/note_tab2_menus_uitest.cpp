// The second-generation note tab's commands over the real store: the tab menu per
// list with its check mark, sorting, delete all and mark all read, the confirmed
// delete of selected rows, the row menu per list and selection, recall, blocking,
// the search box's submit and clear, the search types kept per list, and the
// single click that marks a note read.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QWidget>

#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_handles.h"
#include "common/window_factory.h"
#include "net/phone_actions.h"
#include "net/directory_messages.h"
#include "org/buddy_group_ids.h"
#include "notes/box/note_phone_call.h"
#include "org/rclick_menu_rules.h"
#include "platform/window/owned_post.h"
#include "storage/org_records.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view2.h"
#include "notes/note_fixture.h"
#include "platform/menu.h"
#include "platform/profile_file.h"
#include "storage/note_messages.h"
#include "ui/skin/search_box.h"

namespace notetest {
namespace {

using Slot = CSubMessageView2::Slot;

// Runs the note tab's commands by number or window message and checks the resulting menus, store
// rows, boxes and opened windows. Tests store their notes, then call MakePage, which loads the
// received list, and select a row before using a row command. Alerts are recorded in boxes_
// instead of shown, and Answer sends the reply later. Lists load in the background, so WaitIdle
// separates a change of list from reading its rows. The second fixture adds buddy groups and a
// hook that operates the real pop-up menus.
class NoteTab2MenusTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    SetSignedInFlag(true);
    store_->Database().ExecuteSql("DELETE FROM tblBlockUser");
    // Recording the box and returning null keeps anything from appearing, so a test decides when
    // and how it is answered.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back(p);
      return nullptr;
    });
  }
  void TearDown() override {
    // The page is a raw pointer and a child of parent_, so its window is destroyed and the object
    // deleted before the base class tears down.
    if (page_ != nullptr) {
      page_->DestroyWindow();
      delete page_;
    }
    // One test points the main window at a local object that is already gone by now.
    CMessengerMgr::GetInstance().SetMainWnd(0);
    store_->Directory().Clear();
    // The creator captures this fixture, so it must not outlive it.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SetSignedInFlag(false);
    NoteUiTest::TearDown();
  }
  void MakePage() {
    page_ = CreateNotePage2(&parent_);
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 480, 720);
    page_->ShowWindow(SW_SHOW);
    page_->RefreshCurrentList();
    ASSERT_TRUE(WaitIdle());
  }
  bool WaitIdle() {
    int calm = 0;
    // Counts idle polls in a row and starts again at zero on a busy one, so a short pause between
    // two loads is not taken for the end.
    return listtest::PumpUntil(
        [this, &calm] {
          calm = page_->IsWorkerIdle() ? calm + 1 : 0;
          return calm >= 3;
        },
        8000);
  }
  void WriteClientIni(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, folders_.ProgramDir() + "Client.ini");
    // Settings are read through a cache, which could still answer with the old value after the
    // file has changed.
    ClearIniValueCache();
  }
  void StoreAlarm(const CString& id) {
    ASSERT_TRUE(store_->InsertAlarm(id, "kim", "시스템", "202612010900000001", "알림 " + id, "내용", "", "1", ""));
  }
  void Show(int kind) { page_->SelectList(CString(), kind); }
  // Turns the shown kind into its slot: 8 is the sent list, 1 the alarms, and the rest, 4 among
  // them, the received list.
  CUMessageList2& Shown() { return page_->List(Slot(page_->CurrentKind() == 8 ? 1 : (page_->CurrentKind() == 1 ? 2 : 0))); }
  void SelectRow(const CString& id) {
    int row = -1;
    // The list must have finished loading. A failed assertion here leaves only this helper, and
    // the test goes on with its old selection.
    ASSERT_TRUE(Shown().FindRowByKey(id, &row)) << qPrintable(id);
    Shown().SelectOnly(row);
  }
  static CStringArray Texts(CMenu& menu) {
    CStringArray texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      const CString text = menu.GetMenuString(i, MF_BYPOSITION);
      const bool checked = (menu.GetMenuState(i, MF_BYPOSITION) & MF_CHECKED) != 0;
      // A separator has no text and is written as "-", and a checked item gets "[v]" in front, so
      // a whole menu compares as one list.
      texts << (text.isEmpty() ? QStringLiteral("-") : (checked ? "[v]" + text : text));
    }
    return texts;
  }
  CStringArray TabMenu() {
    CMenu menu;
    menu.CreatePopupMenu();
    // Fills the menu without opening it, so nothing waits for a user. A fresh menu each time picks
    // up changed settings.
    page_->BuildTabMenu(menu);
    return Texts(menu);
  }
  CStringArray RowMenu() {
    CMenu menu;
    menu.CreatePopupMenu();
    page_->BuildRowMenu(menu);
    return Texts(menu);
  }
  // Answers the last confirm box as its buttons do.
  void Answer(int button) {
    ASSERT_FALSE(boxes_.empty());
    // Sends back the replies the box was created with: 1 confirms, 0 refuses. The box stays in
    // boxes_, so the same question can be answered twice.
    qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, button, std::make_unique<CStringArray>(boxes_.back().replies));
  }

  void PutUser(const CString& id, const CString& info) {
    User user;
    user.id = id;
    // The text holds fields parted by "#": name, title, department and office number. The last may
    // be missing.
    user.info = info;
    store_->Directory().PutUser(user);
  }

  CSubMessageView2* page_ = nullptr;
  std::vector<ALERT_WINDOW_PARAM> boxes_;
};

// A main window that keeps the user ids of the call requests it is posted (and takes
// them, as the real one does).
class CallRequestWindow : public CWnd {
 public:
  // A message-only window: it can be posted to but never shows.
  CallRequestWindow() { CreateEx(0, "QvNoteCallRequests", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CallRequestWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_MAKE_CALL) return CWnd::WindowProc(message, wParam, lParam);
    // The posted request belongs to the receiver, so it is taken out of wParam once, here.
    ids << qv::TakePostedValue<CallRequest>(wParam).userId;
    return 0;
  }
  CStringArray ids;
};

const char* const kSortHeading = "!COLOR:0,0,0!!B!정렬";
// Stands in front of the checked sort item's own text, so the check shows in the wording as well
// as in the menu state.
const char* const kChecked = "!COLOR:0,117,203!!B!";

TEST_F(NoteTab2MenusTest, TheTabMenuFollowsTheShownListAndChecksItsSortKey) {
  MakePage();
  const CString check = QString::fromUtf8(kChecked);
  // A new tab sorts by date. The received list alone offers the unread sort, its last item.
  EXPECT_EQ(TabMenu(), (CStringArray{"쪽지쓰기", "전체삭제", "모두 읽음 처리", "-", kSortHeading, "[v]" + check + "!$!날짜순",
                                     "!$!첨부파일순", "!$!가나다순(이름)",
                                     "!$!북마크(!IMG:msg_list_icon_pop_bookmark.png!)쪽지", "!$!안읽음"}));
  Show(8);
  page_->SortBy("Name");
  EXPECT_EQ(TabMenu(), (CStringArray{"쪽지쓰기", "전체삭제", "모두 읽음 처리", "-", kSortHeading, "!$!날짜순",
                                     "!$!첨부파일순", "[v]" + check + "!$!가나다순(이름)",
                                     "!$!북마크(!IMG:msg_list_icon_pop_bookmark.png!)쪽지"}));
  // Alarms cannot be written and carry no attachments, so those items are gone, and the bookmark
  // item speaks of alarms.
  Show(1);
  page_->SortBy("BookMark");
  EXPECT_EQ(TabMenu(), (CStringArray{"전체삭제", "모두 읽음 처리", "-", kSortHeading, "!$!날짜순", "!$!가나다순(이름)",
                                     "[v]" + check + "!$!북마크(!IMG:msg_list_icon_pop_bookmark.png!)알림"}));
  // The old box's item comes in above the sort heading with a separator of its own.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteTabOldNotes = 1; });
  EXPECT_EQ(TabMenu().mid(0, 5), (CStringArray{"전체삭제", "모두 읽음 처리", "-", "(구)쪽지함 조회", "-"}));
}

TEST_F(NoteTab2MenusTest, SortingFlipsTheSameKeyAndStartsAnotherAtZeroButNameAtOne) {
  StoreNote("a", false, "202612010900000001");
  MakePage();
  struct Step {
    UINT command;
    const char* key;
    int direction;
  };
  // The tab starts on sDate at 0, so the first step already flips it to 1. Changing to Name starts
  // at 1 and flips to 0, while sAttach, UnRead and BookMark start at 0.
  const Step steps[] = {{1004, "sDate", 1}, {1004, "sDate", 0}, {1006, "Name", 1}, {1006, "Name", 0},
                        {1005, "sAttach", 0}, {1008, "UnRead", 0}, {1008, "UnRead", 1}, {1007, "BookMark", 0}};
  for (const Step& s : steps) {
    page_->RunTabCommand(s.command);
    EXPECT_EQ(page_->SortKey(Slot::kReceived), s.key) << s.command;
    EXPECT_EQ(page_->SortDirection(Slot::kReceived), s.direction) << s.command;
  }
  // Each sort command may start a load, so the row count is read only after they have settled.
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->List(Slot::kReceived).GetRowCount(), 1);
  EXPECT_EQ(page_->SortKey(Slot::kSent), "sDate");  // each list keeps its own key
}

TEST_F(NoteTab2MenusTest, DeleteAllAsksByTheListsBoxNameAndDeletesOnlyThatList) {
  StoreNote("r1", false, "202612010900000001");
  StoreNote("s1", true, "202612010900000002");
  StoreAlarm("a1");
  MakePage();
  struct Case {
    int kind;
    const char* text;
    const char* list;
    const char* count;
  };
  // The received list comes last because its query counts the whole table: by then the sent note
  // is gone, and r1 is the one row left to delete.
  const Case cases[] = {{8, "발신함을 모두 삭제하시겠습니까?", "SEND", "SELECT COUNT(*) FROM tblMessage WHERE cIsSend='Y'"},
                        {1, "알림을 모두 삭제하시겠습니까?", "ALARM", "SELECT COUNT(*) FROM tblAlarm"},
                        {4, "수신함을 모두 삭제하시겠습니까?", "RECEIVE", "SELECT COUNT(*) FROM tblMessage"}};
  for (const Case& c : cases) {
    Show(c.kind);
    page_->RunTabCommand(1001);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().text, QString::fromUtf8(c.text));
    EXPECT_EQ(boxes_.back().replies, (CStringArray{"RemoveAll", c.list}));
    // Refusing must leave the rows alone, so the count is checked before the same box is
    // confirmed.
    Answer(0);  // the second button
    EXPECT_NE(Stored(c.count), "0") << c.list;
    Answer(1);
    EXPECT_EQ(Stored(c.count), "0") << c.list;
  }
}

TEST_F(NoteTab2MenusTest, WithTheNoteListSwitchDeleteAllGoesByTheBoxAndKeepsReadNotesWhenUnreadIsSorted) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteTabNoteListSwitch = 1; });
  StoreNote("r1", false, "202612010900000001", "kim\\김철수", true);
  StoreNote("r2", false, "202612010900000002");
  StoreNote("s1", true, "202612010900000003");
  MakePage();
  // The sort key changes what delete all removes: under "UnRead" the unread r2 goes, the read r1
  // stays, and s1 stays because it is in the other box.
  page_->RunTabCommand(1008);  // sorted by "UnRead"
  page_->RunTabCommand(1001);
  Answer(1);
  EXPECT_EQ(Stored("SELECT group_concat(sMsgId) FROM tblMessage ORDER BY sMsgId"), "r1,s1");
}

TEST_F(NoteTab2MenusTest, MarkAllReadMarksReceivedNotesAndAlarms) {
  StoreNote("r1", false, "202612010900000001");
  StoreAlarm("a1");
  MakePage();
  // Run while the received list is shown, and yet the alarms are marked as well.
  page_->RunTabCommand(1010);
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblMessage WHERE cRead<>'Y'"), "0");
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblAlarm WHERE cRead<>'Y'"), "0");
}

TEST_F(NoteTab2MenusTest, DeletingTheSelectedRowsAsksWithTheirIdsAndDeletesOnYes) {
  // The digit of the id ends the date key, so the three notes have different times.
  for (const char* id : {"r1", "r2", "r3"}) StoreNote(id, false, CString("2026120109000000") + id[1]);
  StoreAlarm("a1");
  MakePage();
  SelectRow("r2");
  // The delete key and row command 32861, used for the alarm below, lead to the same question. Its
  // replies carry the action, the kind and the ids, so the answer does not depend on what is
  // selected by then.
  page_->SendMessage(UM_NOTE_LIST_DELETE_KEY, 0, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "선택한 목록을 삭제하시겠습니까?");
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"DELETE", "MESSAGE", "r2"}));
  Answer(1);
  EXPECT_EQ(Stored("SELECT group_concat(sMsgId) FROM tblMessage ORDER BY sMsgId"), "r1,r3");
  Show(1);
  ASSERT_TRUE(WaitIdle());
  SelectRow("a1");
  page_->RunRowCommand(32861);
  EXPECT_EQ(boxes_.back().replies, (CStringArray{"DELETE", "ALARM", "a1"}));
  Answer(1);
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblAlarm"), "0");
}

TEST_F(NoteTab2MenusTest, TheRowMenuFollowsTheListAndTheSelection) {
  StoreNote("r1", false, "202612010900000001");
  StoreNote("r2", false, "202612010900000002");
  StoreNote("s1", true, "202612010900000003", "{GROUP}d1\\개발팀");
  StoreAlarm("a1");
  // The block item appears only with this setting.
  WriteClientIni("CLIENT", "USE_BLOCK_MENU", "Y");
  MakePage();
  SelectRow("r1");
  EXPECT_EQ(RowMenu(), (CStringArray{"쪽지삭제", "쪽지쓰기", "쪽지회신", "쪽지전달", "-", "대화하기", "-", "쪽지차단"}));
  // With two rows selected, the items that need a single note go; delete and block remain.
  page_->List(Slot::kReceived).SelectAll();
  EXPECT_EQ(RowMenu(), (CStringArray{"쪽지삭제", "-", "쪽지차단"}));
  Show(8);
  ASSERT_TRUE(WaitIdle());
  SelectRow("s1");
  EXPECT_EQ(RowMenu(), (CStringArray{"쪽지삭제", "쪽지쓰기", "발신취소", "대화하기", "수신확인"}));
  // Takes away recall alone. The menu is built anew for each check, so the open tab follows the
  // setting at once.
  WriteClientIni("MESSAGE", "USE_DELETE_SEND_MESSAGE", "N");
  EXPECT_EQ(RowMenu(), (CStringArray{"쪽지삭제", "쪽지쓰기", "대화하기", "수신확인"}));
  Show(1);
  ASSERT_TRUE(WaitIdle());
  SelectRow("a1");
  EXPECT_EQ(RowMenu(), (CStringArray{"알림삭제"}));
}

TEST_F(NoteTab2MenusTest, WithTheNoteListSwitchAReceivedRowOffersTheSendersDetails) {
  // Adds the personal details item. There is no block item here because its setting was not
  // written.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteTabNoteListSwitch = 1; });
  StoreNote("r1", false, "202612010900000001");
  MakePage();
  SelectRow("r1");
  EXPECT_EQ(RowMenu(), (CStringArray{"쪽지삭제", "쪽지쓰기", "쪽지회신", "쪽지전달", "-", "대화하기", "-", "개인정보", "-"}));
}

TEST_F(NoteTab2MenusTest, ReadReceiptsListEveryReceiverWithItsReadTime) {
  StoreNote("s1", true, "202612010900000001", "lee\\이서연/park\\박민수");
  // Only park has a read row, so lee must still be listed, with an empty time.
  ASSERT_TRUE(store_->Database().ExecuteSql(
      "INSERT INTO tblMessageRead (sMsgId, sUserId, sReadDate, sOwnerId, sUserName) "
      "VALUES ('s1', 'park', '20261201100000', 'kim', '박민수')"));
  struct Shown {
    CString id;
    CStringArray names, dates, ids;
    // Starts as true so that the false checked below must have come from the opener.
    bool deleted = true;
  } shown;
  WindowOpeners openers;
  // Keeps what the command passes on; a null handle is enough, since no dialog is opened.
  openers.showMessageResultDialog = [&shown](HWND, const CString& id, const CStringArray& names,
                                             const CStringArray& dates, const CStringArray& ids, bool deleted) {
    shown = Shown{id, names, dates, ids, deleted};
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  MakePage();
  Show(8);
  ASSERT_TRUE(WaitIdle());
  SelectRow("s1");
  page_->RunRowCommand(1012);
  EXPECT_EQ(shown.id, "s1");
  EXPECT_EQ(shown.names, (CStringArray{"이서연", "박민수"}));
  EXPECT_EQ(shown.ids, (CStringArray{"lee", "park"}));
  EXPECT_EQ(shown.dates.size(), 2);
  // Names, ids and times share one index: 0 is lee, unread, and 1 is park, read.
  EXPECT_TRUE(shown.dates[0].isEmpty());
  EXPECT_FALSE(shown.dates[1].isEmpty());
  EXPECT_FALSE(shown.deleted);
}

TEST_F(NoteTab2MenusTest, TheReplySubMenuLosesReplyAllWhenTheSwitchIsOff) {
  StoreNote("r1", false, "202612010900000001");
  MakePage();
  SelectRow("r1");
  for (int on : {1, 0}) {
    qv::SiteProfile().With([on](SiteProfileValues& p) { p.noteReplyAll = on; });
    CMenu menu;
    menu.CreatePopupMenu();
    page_->BuildRowMenu(menu);
    // Index 2 is the reply item, after delete and write. It stays a sub-menu even when only one
    // entry is left.
    CMenu* reply = menu.GetSubMenu(2);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(Texts(*reply), (on ? CStringArray{"회신", "전체회신"} : CStringArray{"회신"}));
  }
}

TEST_F(NoteTab2MenusTest, RecallKeepsAPreviewAndMarksTheNoteDeleted) {
  StoreNote("s1", true, "202612010900000001", "kim\\김철수");  // to the user alone
  MakePage();
  Show(8);
  ASSERT_TRUE(WaitIdle());
  SelectRow("s1");
  page_->RunRowCommand(32924);
  // The row is not removed: its subject stays as the preview and sDeleted becomes "Y".
  EXPECT_EQ(Stored("SELECT sSubject || '|' || sDeleted FROM tblMessage WHERE sMsgId='s1'"), "제목 s1|Y");
}

TEST_F(NoteTab2MenusTest, BlockingTellsWhetherAnyoneWasBlocked) {
  StoreNote("r1", false, "202612010900000001");
  WriteClientIni("CLIENT", "USE_BLOCK_MENU", "Y");
  MakePage();
  SelectRow("r1");
  page_->RunRowCommand(1010);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "차단되었습니다.");
  EXPECT_TRUE(store_->IsBlockedUser("M", "lee"));
  // The second try finds lee already blocked, so it gets the other answer; the first added a row
  // of type "M".
  page_->RunRowCommand(1010);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, "이미 차단된 사용자이거나 자신은 차단할 수 없습니다.");
}

TEST_F(NoteTab2MenusTest, WriteAndForwardOpenWritingWindows) {
  StoreNote("r1", false, "202612010900000001");
  StoreNote("s1", true, "202612010900000002", "lee\\이서연/park\\박민수");
  MakePage();
  SelectRow("r1");
  // On a received row this command writes to the sender; on the sent row below the same number
  // writes to all of its receivers.
  page_->RunRowCommand(32803);
  // Opened notes pile up in notes_, so each step looks at the next index.
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].mode, NoteWindowMode::kWrite);
  EXPECT_EQ(notes_[0].flags, 4);
  EXPECT_EQ(notes_[0].recipientIds, CStringArray{"lee"});
  page_->RunRowCommand(32925);
  ASSERT_EQ(notes_.size(), 2u);
  EXPECT_EQ(notes_[1].mode, NoteWindowMode::kWrite);
  Show(8);
  ASSERT_TRUE(WaitIdle());
  SelectRow("s1");
  page_->RunRowCommand(32803);
  ASSERT_EQ(notes_.size(), 3u);
  EXPECT_EQ(notes_[2].recipientIds, (CStringArray{"lee", "park"}));
  EXPECT_EQ(notes_[2].recipientNames, (CStringArray{"이서연", "박민수"}));
}

TEST_F(NoteTab2MenusTest, TheSearchBoxSearchesTheShownListAndItsClearListsAllAgain) {
  StoreNote("r1", false, "202612010900000001");
  StoreNote("r2", false, "202612010900000002");
  MakePage();
  page_->SearchBox().SetText("r2");
  // The words are stored at once, but the rows arrive from the background load, so only the row
  // count waits.
  page_->SendMessage(UM_SEARCH_REQUEST, reinterpret_cast<WPARAM>(&page_->SearchBox()), 0);
  EXPECT_EQ(page_->SearchWords(Slot::kReceived), "r2");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->List(Slot::kReceived).GetRowCount(), 1);
  page_->SendMessage(UM_SEARCH_CLEARED_SITE, 0, 0);
  EXPECT_EQ(page_->SearchWords(Slot::kReceived), "");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->List(Slot::kReceived).GetRowCount(), 2);
  // The repeat asks the search again with the box's text.
  page_->SendMessage(UM_NOTE_TAB_REPEAT_SEARCH, 0, 0);
  // The repeat is pumped for rather than read straight away. The box still holds "r2", because the
  // clear message emptied only the list's words.
  ASSERT_TRUE(listtest::PumpUntil([this] { return page_->SearchWords(Slot::kReceived) == "r2"; }));
}

TEST_F(NoteTab2MenusTest, SearchTypesAreKeptPerListAndAnIndexOutsideTheItemsIsIgnored) {
  MakePage();
  struct Case {
    int kind;
    int index;
    int type;
    const char* key;
  };
  // The same index means different types: 3 is type 2 in the sent list but 4 in the alarms. What
  // is stored is the index, not the type.
  const Case cases[] = {{4, 2, 8, "RECEIVE_MESSAGE_SEARCH_TYPE"}, {4, 4, 2, "RECEIVE_MESSAGE_SEARCH_TYPE"},
                        {8, 3, 2, "SEND_MESSAGE_SEARCH_TYPE"},    {1, 3, 4, "ALARM_SEARCH_TYPE"}};
  for (const Case& c : cases) {
    Show(c.kind);
    ASSERT_TRUE(page_->ChooseSearchType(c.index));
    const Slot slot = c.kind == 4 ? Slot::kReceived : (c.kind == 8 ? Slot::kSent : Slot::kNotify);
    EXPECT_EQ(page_->SearchType(slot), c.type) << c.key;
    EXPECT_EQ(store_->GetConfigValue(c.key), QString::number(c.index));
  }
  Show(8);
  // Valid indexes run from 0 to 3, so 4 is the first one refused, and the stored "3" stays.
  EXPECT_FALSE(page_->ChooseSearchType(4));  // the sent list has four items
  EXPECT_EQ(store_->GetConfigValue("SEND_MESSAGE_SEARCH_TYPE"), "3");
  // A new tab restores each list's choice as it is shown.
  page_->DestroyWindow();
  delete page_;
  // Cleared so that TearDown would not delete the old page again if MakePage failed before storing
  // a new one.
  page_ = nullptr;
  MakePage();
  Show(4);
  // Index 4 was the received list's last choice, and it maps to type 2.
  EXPECT_EQ(page_->SearchType(Slot::kReceived), 2);
  // A stored index outside the items is ignored on restore too.
  store_->SetConfigValue("ALARM_SEARCH_TYPE", "9");
  Show(1);
  EXPECT_EQ(page_->SearchType(Slot::kNotify), 15);  // unchanged from the start
}

TEST_F(NoteTab2MenusTest, ASingleClickMarksReadOnlyWithTheSettingAndNeverOnTheSentList) {
  StoreNote("r1", false, "202612010900000001");
  StoreNote("s1", true, "202612010900000002", "lee\\이서연");
  MakePage();
  // The message carries a pointer to this string's characters, so it has to live until SendMessage
  // returns.
  const CString r1 = "r1";
  page_->SendMessage(UM_NOTE_ROW_SELECTED, reinterpret_cast<WPARAM>(r1.utf16()), 0);
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='r1'"), "N");
  store_->SetConfigValue("READ_MSG_ONECLICK", "Y");
  Show(8);
  // The id is that of a received, unread note, so what holds the marking back is the list on show.
  page_->SendMessage(UM_NOTE_ROW_SELECTED, reinterpret_cast<WPARAM>(r1.utf16()), 0);
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='r1'"), "N");  // shown: the sent list
  Show(4);
  page_->SendMessage(UM_NOTE_ROW_SELECTED, reinterpret_cast<WPARAM>(r1.utf16()), 0);
  EXPECT_EQ(Stored("SELECT cRead FROM tblMessage WHERE sMsgId='r1'"), "Y");
}

TEST_F(NoteTab2MenusTest, TheCallItemNeedsOneOtherUserWithAnOfficeNumber) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteTabCallMenu = 1; });
  PutUser("lee", "이서연#대리#개발팀#2345");
  PutUser("park", "박민수#과장#영업팀");  // no office number
  StoreNote("r1", false, "202612010900000001");
  StoreNote("s1", true, "202612010900000002", "lee\\이서연");
  StoreNote("s2", true, "202612010900000003", "{GROUP}d1\\개발팀");
  StoreNote("s3", true, "202612010900000004", "lee\\이서연/park\\박민수");
  StoreNote("s4", true, "202612010900000005", "park\\박민수");
  StoreNote("s5", true, "202612010900000006", "kim\\김철수");
  MakePage();
  SelectRow("r1");
  EXPECT_EQ(RowMenu().front(), "내선전화걸기");
  Show(8);
  ASSERT_TRUE(WaitIdle());
  // One receiver with a number gets the call item. The others fail for one reason each: a group,
  // two receivers, no office number, and the user himself.
  const std::pair<const char*, bool> cases[] = {{"s1", true}, {"s2", false}, {"s3", false}, {"s4", false}, {"s5", false}};
  for (const auto& [id, call] : cases) {
    SelectRow(id);
    EXPECT_EQ(RowMenu().front() == "내선전화걸기", call) << id;
  }
  // More than one selected row never offers the call.
  page_->List(Slot::kSent).SelectAll();
  EXPECT_NE(RowMenu().front(), "내선전화걸기");
}

TEST_F(NoteTab2MenusTest, WithTheNoteListSwitchTheCallIsAskedOrStartsAtOnce) {
  qv::SiteProfile().With([](SiteProfileValues& p) {
    p.noteTabCallMenu = 1;
    p.noteTabNoteListSwitch = 1;
  });
  PutUser("lee", "이서연#대리#개발팀#2345");
  PutUser("kim", "김철수#과장#개발팀#1111");
  // Stored directly so that the sender's name carries a title after "#", which the question shows
  // in brackets.
  ASSERT_TRUE(store_->InsertMessage("r1", "lee", "이서연#대리", "개발팀", "202612010900000001", 0, "제목", "", "본문",
                                    "", "kim\\김철수", "", "", 0, 0, 0, 0, 0));
  CallRequestWindow main;
  // Call requests are posted to the main window, so it has to be set before the command runs.
  CMessengerMgr::GetInstance().SetMainWnd(main.GetSafeHwnd());
  MakePage();
  SelectRow("r1");
  page_->RunRowCommand(1011);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "대상자 : 이서연 [대리]\t상대방에게\n전화를 거시겠습니까?");
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"Call", "lee"}));
  // The one recorded box is refused and then accepted. The request arrives by post, which is why
  // the test pumps before reading the ids.
  Answer(0);
  Answer(1);
  ASSERT_TRUE(listtest::PumpUntil([&main] { return !main.ids.isEmpty(); }));
  // Without the question the command posts the request straight away, so the number of boxes stays
  // at 1.
  WriteClientIni("CLIENT", "CALL_QUESTION", "N");
  page_->RunRowCommand(1011);
  ASSERT_TRUE(listtest::PumpUntil([&main] { return main.ids.size() == 2; }));
  EXPECT_EQ(main.ids, (CStringArray{"lee", "lee"}));
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(NoteTab2MenusTest, TheCallServiceExtensionIsCutOnlyWhereTheSiteAsks) {
  // Where the cut is on, the last four characters remain: 0212345678 and 1234/5678 both give 5678.
  // A number shorter than that, such as 12, stays whole.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"N", "0212345678", "0212345678"}, {"Y", "0212345678", "5678"}, {"Y", "1234/5678", "5678"},
      {"Y", "12", "12"}};
  for (const auto& [cut, number, expected] : cases) {
    WriteClientIni("CLIENT", "USE_SUB_STRING_PHONE_NUMBER", cut);
    EXPECT_EQ(CallServiceExtension(number), expected) << cut << " " << number;
  }
}


// ---- buddy groups, rule menus, the forwarded sender line and the search-type box ----

class NoteTab2GroupsTest : public NoteTab2MenusTest {
 protected:
  // Parent "0" makes a top-level group. The group sub-menu is filled from these folders, so they
  // are added before a menu is opened.
  void AddGroup(const CString& id, const CString& name, const CString& parent = "0") {
    Part group;
    group.id = id;
    group.parentId = parent;
    group.name = name;
    store_->Directory().AddFolder(group);
  }
  void TearDown() override {
    // The hook, the text module and the users tab handle are shared with later tests, so they are
    // reset before the base fixture goes.
    qv::SetPopupMenuHook(nullptr);
    CResourceMgr::GetInstance().SetTextModule(nullptr);
    SetUsersTabWindow(0);
    NoteTab2MenusTest::TearDown();
  }
  // Right-clicks the selection; the ids offered (sub-menus too) and the item chosen.
  std::vector<UINT> RightClick(UINT choose) {
    std::vector<UINT> ids;
    qv::SetPopupMenuHook([&](QMenu* menu) {
      // A std::function, because the walk calls itself for each sub-menu. Separators and entries
      // with id 0 are left out.
      std::function<void(QMenu*)> collect = [&](QMenu* m) {
        for (QAction* action : m->actions()) {
          if (action->menu() != nullptr) collect(action->menu());
          else if (!action->isSeparator() && action->data().toUInt() != 0) ids.push_back(action->data().toUInt());
        }
      };
      collect(menu);
      // Without a choice, or when the id is not in the menu, the menu is closed so that the
      // message below can return.
      if (QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr) chosen->trigger();
      else menu->close();
    });
    // The menu acts on the current selection, so rows are selected before this call. The message
    // owns the key it carries.
    qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_NOTE_ROW_MENU, 0, std::make_unique<CString>("r1"));
    qv::SetPopupMenuHook(nullptr);
    return ids;
  }
};

TEST_F(NoteTab2GroupsTest, TheGroupSubMenuAddsEachNewSenderOnceAndTellsTheUsersTab) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteTabNoteListSwitch = 1; });
  AddGroup("1", "전체");
  AddGroup("10", "우리팀");
  // A nested group is not offered, and neither is group "1", so 80000 is "우리팀" and there is no
  // 80001.
  AddGroup("11", "하위", "10");
  PutUser("lee", "이서연#대리#개발팀#1234");
  StoreNote("r1", false, "202612010900000001");
  StoreNote("r2", false, "202612010900000002");
  listtest::RecordingParent users;
  ASSERT_TRUE(users.Make(10, 10));
  SetUsersTabWindow(users.GetSafeHwnd());
  MakePage();
  page_->List(Slot::kReceived).SelectAll();
  EXPECT_EQ(RowMenu(), (CStringArray{"쪽지삭제", "그룹에추가"}));
  const std::vector<UINT> offered = RightClick(80000);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), 80000u), 1) << "only the top-level group other than 1";
  EXPECT_EQ(std::count(offered.begin(), offered.end(), 80001u), 0);
  EXPECT_TRUE(IsBuddyInGroup("lee", "10", CDBEmulator::GetInstance().Directory()));
  // The users tab is told by a posted message, which needs a short pump to arrive.
  listtest::PumpFor(20);
  ASSERT_EQ(users.Of(UM_ORG_USER).size(), 1u) << "two notes of one sender add one member";
  EXPECT_EQ(reinterpret_cast<const User*>(users.Of(UM_ORG_USER)[0].wParam)->partId, "10");
  RightClick(80000);
  listtest::PumpFor(20);
  EXPECT_EQ(users.Of(UM_ORG_USER).size(), 1u) << "a member is not added again";
  users.DestroyWindow();
}

TEST_F(NoteTab2GroupsTest, ATextModulesRulesReplaceTheRowMenuByTheSelectionsContext) {
  AddGroup("10", "우리팀");
  const QString path = folders_.ProgramDir() + "ResourceDll.ini";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The number before each command is the context it needs: 0 fits any selection, 1 a single row,
  // 2 a note of the user's own, 4 one from somebody else. The last rule becomes the list of
  // groups.
  file.write("[RClickMenu MESSAGE_LIST_RECEIVE]\r\n"
             "rule=0|지우기||0|32861|0||\r\n"
             "rule=0|하나만||1|32803|0||\r\n"
             "rule=0|내가 보낸||2|32925|0||\r\n"
             "rule=0|남이 보낸||4|32802|0||\r\n"
             "rule=16|그룹||0|500|0|AddUserToGroup|\r\n");
  file.close();
  CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(path));
  SetRClickRuleChecks(&CRClickMenuRules::GetInstance());
  StoreNote("r1", false, "202612010900000001");
  StoreNote("r2", false, "202612010900000002");
  MakePage();
  SelectRow("r1");
  // One note from lee gives 1 and 4, so the rule that asks for 2 is left out and the other four
  // remain.
  EXPECT_EQ(page_->GetRClickMenuContext(), 1 | 4);
  EXPECT_EQ(RightClick(80000), (std::vector<UINT>{32861, 32803, 32802, 80000}));
  EXPECT_TRUE(IsBuddyInGroup("lee", "10", CDBEmulator::GetInstance().Directory())) << "the rule's group item adds the sender";
  page_->List(Slot::kReceived).SelectAll();
  // Two rows lose the bit for a single one, and the rule for 32803 goes with it.
  EXPECT_EQ(page_->GetRClickMenuContext(), 4);
  EXPECT_EQ(RightClick(0), (std::vector<UINT>{32861, 32802, 80000}));
  // The sent list has no rules of its own: its built-in menu stays.
  StoreNote("s1", true, "202612010900000003", "kim\\김철수");
  Show(8);
  ASSERT_TRUE(WaitIdle());
  SelectRow("s1");
  EXPECT_EQ(page_->GetRClickMenuContext(), 1 | 2) << "a note to the user names the user";
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subMenus;
  CString title;
  // False tells the caller that no rules apply and the built-in menu should be used.
  EXPECT_FALSE(page_->BuildRuleRowMenu(menu, subMenus, title));
}

TEST_F(NoteTab2GroupsTest, AForwardedNoteNamesItsSenderWithOfficeNumberAndDepartment) {
  PutUser("lee", "이서연#대리#개발팀#1234");
  // The number comes from the directory record, while name, title and department are passed in.
  // Without a record the brackets hold only the department.
  EXPECT_EQ(CSubMessageView2::ForwardSenderLabel("lee", QStringLiteral(u"이서연#대리"), QStringLiteral(u"개발팀")),
            QStringLiteral(u"이서연 대리 (1234, 개발팀)"));
  EXPECT_EQ(CSubMessageView2::ForwardSenderLabel("park", QStringLiteral(u"박민수#과장"), QStringLiteral(u"영업팀")),
            QStringLiteral(u"박민수 과장 (영업팀)"))
      << "no record, no number";
  std::vector<ORIGINAL_NOTE> quoted;
  // Starts from the openers already installed, so the ones not replaced below keep working.
  WindowOpeners openers = GetWindowOpeners();
  openers.openNoteWindow = [](const OPEN_MESSAGE_PARAM&) { return HWND(7); };
  openers.insertOriginalNote = [&](HWND, const ORIGINAL_NOTE& note) { quoted.push_back(note); };
  InstallWindowOpeners(openers);
  ASSERT_TRUE(store_->InsertMessage("r1", "lee", QStringLiteral(u"이서연#대리"), QStringLiteral(u"개발팀"),
                                    "202612010900000001", 0, "제목", "", "본문{RTF}rtf", "", "kim\\김철수", "", "", 0,
                                    0, 0, 0, 0));
  MakePage();
  SelectRow("r1");
  page_->RunRowCommand(32925);
  ASSERT_EQ(quoted.size(), 1u);
  EXPECT_EQ(quoted[0].senderName, QStringLiteral(u"이서연 대리 (1234, 개발팀)"));
  // Of the stored "본문{RTF}rtf" the quote takes the part after the marker.
  EXPECT_EQ(quoted[0].body, "rtf");
}

TEST_F(NoteTab2GroupsTest, TheSearchTypeBoxKeepsEachListsChoiceWithoutReloading) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteTabSearchTypeBox = 1; });
  // Choices are kept in the store, so they are emptied first and the box starts on its first item.
  for (const char* key : {"RECEIVE_MESSAGE_SEARCH_TYPE", "SEND_MESSAGE_SEARCH_TYPE", "ALARM_SEARCH_TYPE"})
    store_->SetConfigValue(key, "");
  MakePage();
  CUSkinComboBox& box = page_->SearchTypeBox();
  ASSERT_NE(box.GetSafeHwnd(), HWND(0));
  EXPECT_EQ(*box.GetItems(), CSubMessageView2::SearchTypeTexts(Slot::kReceived));
  EXPECT_EQ(box.GetText(), QStringLiteral(u"통합검색"));
  const uint32_t pendingBefore = page_->Pending(Slot::kReceived);
  // The message gives the item index and the box's handle. Index 3 of the received list is the
  // sender search, type 4.
  page_->SendMessage(UM_COMBO_SELECTED, 3, static_cast<LPARAM>(box.GetSafeHwnd()));
  EXPECT_EQ(box.GetText(), QStringLiteral(u"발신인"));
  EXPECT_EQ(page_->SearchType(Slot::kReceived), 4);
  EXPECT_EQ(store_->GetConfigValue("RECEIVE_MESSAGE_SEARCH_TYPE"), "3");
  // The pending number is compared with the one taken before the choice; a changed type alone must
  // not start a load.
  EXPECT_EQ(page_->Pending(Slot::kReceived), pendingBefore) << "no reload";
  page_->SendMessage(UM_COMBO_SELECTED, 9, static_cast<LPARAM>(box.GetSafeHwnd()));
  EXPECT_EQ(page_->SearchType(Slot::kReceived), 4) << "an index outside the items";
  Show(8);
  ASSERT_TRUE(WaitIdle());
  // One box serves all the lists: its items and its text are exchanged when another list is shown.
  EXPECT_EQ(*box.GetItems(), CSubMessageView2::SearchTypeTexts(Slot::kSent));
  EXPECT_EQ(box.GetText(), QStringLiteral(u"통합검색"));
  Show(4);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(box.GetText(), QStringLiteral(u"발신인")) << "the received list's choice comes back";
}

// Shown, the row menu and the tab menu are as wide as their texts (an item width of
// 0 once made every item, and so the whole menu, nothing wide: nothing appeared).
TEST_F(NoteTab2MenusTest, TheShownRowAndTabMenusAreAsWideAsTheirTexts) {
  StoreNote("r1", false, "202612010900000001");
  MakePage();
  SelectRow("r1");
  std::vector<int> widths;
  // Measures each menu as it opens and closes it at once, so that neither message waits for a
  // user.
  qv::SetPopupMenuHook([&widths](QMenu* open) {
    widths.push_back(open->sizeHint().width());
    open->close();
  });
  page_->SendMessage(UM_NOTE_ROW_MENU, 0, 0);
  page_->SendMessage(WM_COMMAND, 1002, 0);
  qv::SetPopupMenuHook(nullptr);
  // Both menus must really have opened before their widths mean anything.
  ASSERT_EQ(widths.size(), 2u);
  for (const int width : widths) EXPECT_GT(width, 40);
}

}  // namespace
}  // namespace notetest
