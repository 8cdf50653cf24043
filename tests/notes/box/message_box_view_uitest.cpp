// The notes box window over the real store: the divider's limits, one rectangle for
// all six lists in each layout, the badge, the folder-to-list table, sorting,
// delete-all keeping bookmarks, the change-record table, the note windows a change
// closes, a deleted folder taking the view back to the received box, the row menus
// built in and from the text module's rules with some of their commands, and what
// goes to the reading pane.
#include <QFile>

#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/startup_switches.h"
#include "common/open_frame_fixture.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "notes/box/message_box_window.h"
#include "notes/box/message_group_editor.h"
#include "notes/box/sub_message_view2.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/note_fixture.h"
#include "org/rclick_menu_rules.h"
#include "platform/menu.h"
#include "platform/profile_file.h"
#include "platform/window/owned_post.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "storage/org_records.h"

namespace notetest {
namespace {

using View = CMessageBoxView;

// Opens a complete CMessageBoxWindow over the store and drives its view directly. Questions are
// recorded in boxes_ instead of being shown, and a test that wants to go on sends the reply itself
// with Answer.
class MessageBoxViewTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    Switches().useMessageBox = 1;
    // Bit 1 is the grant that lets the chat item into the row menu. It is set for the whole
    // fixture, and one test clears it to see the item go.
    CMessengerMgr::GetInstance().SetMainFunctionBits(1);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back(p);
      return nullptr;
    });
  }
  void TearDown() override {
    if (window_ != nullptr) window_->DestroyWindow();
    // Destroying the window can leave posted messages behind. They are delivered before frames_ is
    // cleared, while the test frames they may concern still exist.
    listtest::PumpFor(10);
    frames_.clear();
    CResourceMgr::GetInstance().SetTextModule(nullptr);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    CMessengerMgr::GetInstance().SetMainFunctionBits(0);
    Switches().useMessageBox = 0;
    // Blocked senders are rows in the store, so a block made by one test would otherwise still be
    // there for the next.
    store_->Database().ExecuteSql("DELETE FROM tblBlockUser");
    NoteUiTest::TearDown();
  }
  View& Open(const CString& key = CString()) {
    window_ = new CMessageBoxWindow();
    // The start key is set before the frame is created, since the view makes its first choice
    // during start-up.
    window_->View().SetStartFolderKey(key);
    EXPECT_TRUE(window_->CreateDefaultFrame(CRect(0, 0, 1300, 760)));
    window_->ShowWindow(SW_SHOW);
    // The first folder choice arrives through a posted message, so the view has no current folder
    // right after creation. Tests that use CurrentList() depend on this wait.
    EXPECT_TRUE(listtest::PumpUntil([this] { return window_->View().CurrentFolder() != nullptr; }));
    WaitRows();
    return window_->View();
  }
  View& view() { return window_->View(); }
  void WaitRows() { listtest::PumpFor(20); }
  // Goes through the view's own ChooseFolder with the folder and its parent, the same pair the
  // tree reports. A missing id ends only this helper, not the calling test.
  void Choose(const CString& id) {
    MSGBOXTREEITEM* folder = view().Tree().FindFolder(id);
    ASSERT_NE(folder, nullptr) << qPrintable(id);
    view().ChooseFolder(folder, view().Tree().FindParentFolder(folder));
    WaitRows();
  }
  CRect ListRect(View::ListSlot slot) {
    CRect rect;
    view().List(slot).GetWindowRect(&rect);
    // Converted from screen to view coordinates, so the numbers do not depend on where the window
    // stands on the desktop.
    view().ScreenToClient(&rect);
    return rect;
  }
  void ExpectOneListRectangle(const char* layout) {
    const CRect first = ListRect(View::kAllNotes);
    // Without this check, lists that were not laid out at all would pass, since empty rectangles
    // are equal too.
    EXPECT_GT(first.Width(), 0) << layout;
    for (int slot = 1; slot < View::kListCount; ++slot)
      EXPECT_EQ(ListRect(static_cast<View::ListSlot>(slot)), first) << layout << " list " << slot;
  }
  void SelectRows(const CStringArray& keys) {
    CMessageBoxList& list = *view().CurrentList();
    for (const CString& key : keys) {
      int row = -1;
      ASSERT_TRUE(list.FindRowByKey(key, &row)) << qPrintable(key);
      // Selecting a row replaces the earlier selection, so with several keys the last one remains.
      // SelectTwo is the helper for a real multiple selection.
      list.SelectOnly(row);
    }
  }
  void SelectTwo(const CString& a, const CString& b) {
    CMessageBoxList& list = *view().CurrentList();
    int first = -1, second = -1;
    ASSERT_TRUE(list.FindRowByKey(a, &first));
    ASSERT_TRUE(list.FindRowByKey(b, &second));
    list.SelectOnly(first);
    list.AddToSelection(second);
  }
  // Building the menu also makes the view remember the folders it offers, which the commands from
  // 90000 upwards refer to. Some tests call this for that effect alone.
  CStringArray MenuTexts() {
    CMenu menu;
    menu.CreatePopupMenu();
    RClickSubMenus subs;
    view().BuildRowMenu(menu, subs);
    CStringArray texts;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
      const CString text = menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION);
      // A separator has no text; it is shown as "---" so that its position can be compared.
      texts << (text.isEmpty() ? QStringLiteral("---") : text);
    }
    return texts;
  }
  // Plays the confirming answer to a recorded question: wParam is 1, and the replies travel in a
  // list that the message takes over.
  void Answer(const CStringArray& replies) {
    qv::SendOwnedInLParam(view().GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(replies));
  }
  void WriteClientIni(const char* section, const char* key, const char* value) {
    WritePrivateProfileString(section, key, value, folders_.ProgramDir() + "Client.ini");
    // Values read from the file are cached, so without clearing the cache the view could go on
    // using the old setting.
    ClearIniValueCache();
  }

  CMessageBoxWindow* window_ = nullptr;
  std::vector<ALERT_WINDOW_PARAM> boxes_;
  // Test frames that pose as open note windows. They are held by pointer, so their addresses stay
  // the same when the vector grows.
  std::vector<std::unique_ptr<TestFrame>> frames_;
};

// The frame and the view hand the reading pane what a download tells them; the pane
// does not take a saved attachment, and a pane that is gone takes nothing: their
// payloads are freed all the same (the sanitizer build finds a leak otherwise).
TEST_F(MessageBoxViewTest, WhatGoesToTheReadingPaneIsFreedWithOrWithoutThePane) {
  Open();
  // The first pass runs with the pane alive. The second destroys it and repeats the same three
  // messages.
  for (const bool paneGone : {false, true}) {
    SCOPED_TRACE(paneGone);
    if (paneGone) view().ReadingPane()->DestroyWindow();
    qv::PostOwned(window_->GetSafeHwnd(), UM_ATTACHMENT_SAVED,
                  std::make_unique<SavedAttachment>(SavedAttachment{"/tmp/a.bin<a.bin", "K1"}));
    qv::PostOwned(window_->GetSafeHwnd(), UM_DOWNLOADS_COMPLETE, std::make_unique<CString>("/tmp/notes"));
    // The same text also goes to the view directly, so its handler is tested apart from the
    // frame's forwarding.
    qv::PostOwned(view().GetSafeHwnd(), UM_DOWNLOADS_COMPLETE, std::make_unique<CString>("/tmp/notes"));
    listtest::PumpFor(20);
    EXPECT_TRUE(::IsWindow(window_->GetSafeHwnd()));
  }
}

TEST_F(MessageBoxViewTest, TheDividerStartsInTheMiddleAndStopsAtItsLimits) {
  View& box = Open();
  CRect client;
  box.GetClientRect(&client);
  const int cx = client.Width();
  EXPECT_EQ(box.DividerPosition(), cx / 2);
  // The first drag aims below the minimum and the second beyond the right margin, so both are held
  // at a limit. The third lies between the limits and must land exactly. Each starts where the one
  // before it ended.
  const std::pair<int, int> drags[] = {{600, View::kDividerMinimum}, {cx - 400, cx - View::kDividerRightMargin},
                                       {700, 700}};
  for (const auto& [towards, stops] : drags) {
    // The message carries a distance, not a position, and the view adds 3 to it: a distance of 697
    // minus the current position ends at 700. Moving left makes it negative, so the unsigned
    // WPARAM has to be read back as signed.
    box.SendMessage(UM_SPLITTER_MOVED, static_cast<WPARAM>(towards - 3 - box.DividerPosition()), 0);
    EXPECT_EQ(box.DividerPosition(), stops) << towards;
  }
  // The last list column is 693, seven left of the divider at 700. CRect's right edge is
  // exclusive, hence the 1, which gives 694.
  EXPECT_EQ(ListRect(View::kReceived).right, 700 - 7 + 1) << "the lists end left of the divider";
}

TEST_F(MessageBoxViewTest, AllSixListsShareOneRectangleInEveryLayout) {
  Open();
  ExpectOneListRectangle("default");
  // The layout values are changed between two windows, so the second one is created with them in
  // place.
  window_->DestroyWindow();
  qv::SiteProfile().With([](SiteProfileValues& p) {
    p.noteBoxSearchTypeBox = p.noteBoxDateRange = 1;
    p.noteBoxHeaderShift = 10;
    p.noteBoxTreeWidth = 225;
  });
  Open();
  ExpectOneListRectangle("type box and dates");
  const CRect before = ListRect(View::kAllNotes);
  // One pixel to the right of the 225 wide tree.
  EXPECT_EQ(before.left, 226);
  view().SetSearchResultMode(true);
  ExpectOneListRectangle("result mode");
  // The result bar takes 30 pixels from the top while the bottom stays put, so the lists become
  // shorter and do not slide down.
  EXPECT_EQ(ListRect(View::kAlarms).top, before.top + 30);
  EXPECT_EQ(ListRect(View::kAlarms).bottom, before.bottom);
  EXPECT_TRUE(view().CancelSearchButton().IsWindowVisible());
  // Eight characters is the yyyymmdd form that SetDate also takes.
  EXPECT_EQ(view().StartDate().size(), 8);
}

TEST_F(MessageBoxViewTest, TheBadgeCountsNotesAndAlarmsUpTo999) {
  const std::pair<int, const char*> texts[] = {{0, "안읽음 0 >"}, {999, "안읽음 999 >"}, {1000, "안읽음 999+ >"}};
  for (const auto& [count, text] : texts) EXPECT_EQ(View::BadgeTextFor(count), text) << count;
  View& box = Open();
  // The badge shows the sum of both parameters: 500 + 499 is 999 and still a number, while 500 +
  // 500 is 1000 and becomes "999+".
  box.SendMessage(UM_NOTE_UNREAD_COUNTS, 500, 499);
  EXPECT_EQ(box.BadgeText(), "안읽음 999 >");
  box.SendMessage(UM_NOTE_UNREAD_COUNTS, 500, 500);
  EXPECT_EQ(box.BadgeText(), "안읽음 999+ >");
  // The badge rectangle is set by painting, so a paint is forced before it is read.
  box.UpdateWindow();
  EXPECT_FALSE(box.BadgeRect().IsRectEmpty()) << "drawn, so a click can find it";
  box.ToggleUnreadOnly();
  EXPECT_TRUE(box.UnreadOnly());
  EXPECT_EQ(box.CurrentList()->unreadOnly, 1);
}

TEST_F(MessageBoxViewTest, SixMonthsBackCutsTheDayToTheMonth) {
  // August 31 goes back to February, which has 28 days in 2026, so the day is cut to 28. March 15
  // crosses the year: month 3 minus 6 becomes September 2025.
  const std::tuple<int, int, int, const char*> cases[] = {
      {2026, 12, 27, "20260627"}, {2026, 8, 31, "20260228"}, {2026, 3, 15, "20250915"},
      {2026, 12, 31, "20260630"}, {2026, 7, 1, "20260101"},  {2026, 5, 31, "20251130"}};
  for (const auto& [y, m, d, text] : cases) EXPECT_EQ(View::SixMonthsBefore(y, m, d), text) << y << m << d;
}

TEST_F(MessageBoxViewTest, EachFolderShowsItsListAndKind) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBoxOldNotes = 1; });
  store_->InsertMessageBox("f1", "보낸 폴더", "SendMessage", 0);
  View& box = Open();
  struct Case {
    const char* id;
    View::ListSlot slot;
    int kind;
    const char* caption;
    const char* subCaption;
  };
  // The kind is a sum of bits: 4 for received, 8 for sent, 1 for notifications and 2 for old
  // notes, so the old received box is 4 + 2 = 6 and the old sent box 8 + 2 = 10. A stored folder
  // takes list and kind from its parent, and the parent's name moves up into the caption.
  const Case cases[] = {{"Message", View::kAllNotes, 0, "쪽지함", ""},
                        {"ReceiveMessage", View::kReceived, 4, "쪽지함", "받은쪽지함"},
                        {"SendMessage", View::kSent, 8, "쪽지함", "보낸쪽지함"},
                        {"Notify", View::kAlarms, 1, "쪽지함", "시스템알림"},
                        {"OldMessage", View::kAllNotes, 2, "구 쪽지", ""},
                        {"ReceiveOldMessage", View::kOldReceived, 6, "구 쪽지", "받은쪽지함"},
                        {"SendOldMessage", View::kOldSent, 10, "구 쪽지", "보낸쪽지함"},
                        {"f1", View::kSent, 8, "보낸쪽지함", "보낸 폴더"}};
  // One window goes through the whole table, so each case also tests leaving the folder before it.
  for (const Case& c : cases) {
    Choose(c.id);
    EXPECT_EQ(box.CurrentSlot(), c.slot) << c.id;
    EXPECT_EQ(box.FolderKind(), c.kind) << c.id;
    EXPECT_EQ(box.Caption(), c.caption) << c.id;
    EXPECT_EQ(box.SubCaption(), c.subCaption) << c.id;
    EXPECT_TRUE(box.CurrentList()->IsWindowVisible()) << c.id;
  }
}

TEST_F(MessageBoxViewTest, ASearchWithTabsGoesToAllNotesAndItsTabTakesItsBoxBack) {
  StoreNote("r01", false, "202612010900000001");
  StoreNote("r02", false, "202612010900000002");
  View& box = Open();
  box.Search(CString());
  EXPECT_TRUE(boxes_.empty()) << "an empty search does nothing here";
  box.SearchBox().SetText("r01");
  // The words are passed as an argument; the box is filled as well so that the later check can
  // show the search empties it.
  box.Search("r01");
  WaitRows();
  EXPECT_EQ(box.CurrentSlot(), View::kAllNotes);
  // The view started on the received box, so slot, list kind and tree selection must all have
  // moved to the all-notes folder.
  EXPECT_EQ(box.CurrentList()->listKind, u'M');
  EXPECT_EQ(box.CurrentList()->GetRowCount(), 1);
  ASSERT_NE(box.SearchTabs(), nullptr);
  // A tab title is the letter of a box, a "$" and the words searched for.
  EXPECT_EQ(box.SearchTabs()->Titles(), CStringArray{"M$r01"});
  EXPECT_TRUE(box.SearchBox().GetText().isEmpty());
  EXPECT_EQ(box.Tree().Selected(), box.Tree().FindFolder("Message"));
  // No search made this tab. The title alone is enough: "R" leads to the received box with kind 4,
  // and the text after "$" becomes the keyword.
  box.SelectSearchTab("R$다른 말");
  EXPECT_EQ(box.CurrentSlot(), View::kReceived);
  EXPECT_EQ(box.FolderKind(), 4);
  EXPECT_EQ(box.Keyword(), "다른 말");
}

TEST_F(MessageBoxViewTest, TheTypeBoxSearchNeedsWordsAndShowsItsResultBar) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBoxSearchTypeBox = 1; });
  StoreNote("r01", false, "202612010900000001");
  View& box = Open();
  // With the type box on, an empty search asks for words and must not enter result mode.
  box.Search(CString());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "검색어를 입력해주세요.");
  EXPECT_FALSE(box.ResultMode());
  box.Search("r01");
  EXPECT_TRUE(box.ResultMode());
  // Unlike the search with tabs, this one stays in the folder that was open.
  EXPECT_EQ(box.Tree().Selected(), box.Tree().FindFolder("ReceiveMessage"));
  box.SendMessage(WM_COMMAND, View::kCancelSearch, 0);
  EXPECT_FALSE(box.ResultMode());
  EXPECT_TRUE(box.Keyword().isEmpty());
}

// Each item's field bits per box; an index outside the items is refused, and a
// stored index without an item in the sent box gives its first item.
TEST_F(MessageBoxViewTest, SearchTypesFollowTheItemLabelsOfEachBox) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBoxSearchTypeBox = 1; });
  View& box = Open();
  // The first item searches the sum of the others: 1 + 8 + 4 + 2 is 15 for received notes, and 1 +
  // 2 + 4 is 7 for notifications. The sent box has no item for 4, but its first item is still 15.
  const std::tuple<const char*, View::ListSlot, std::vector<int>> cases[] = {
      {"ReceiveMessage", View::kReceived, {15, 1, 8, 4, 2}},
      {"SendMessage", View::kSent, {15, 1, 8, 2}},
      {"Notify", View::kAlarms, {7, 1, 2, 4}}};
  for (const auto& [folder, slot, types] : cases) {
    Choose(folder);
    ASSERT_EQ(box.SearchTypeItems().size(), static_cast<qsizetype>(types.size())) << folder;
    for (size_t i = 0; i < types.size(); ++i) {
      ASSERT_TRUE(box.ChooseSearchType(static_cast<int>(i)));
      EXPECT_EQ(box.List(slot).searchFields, types[i]) << folder << " item " << i;
    }
    // An index equal to the item count is the first one outside the list.
    EXPECT_FALSE(box.ChooseSearchType(static_cast<int>(types.size()))) << folder;
  }
  Choose("ReceiveMessage");
  // Index 4 is the fifth received item. The sent box has four, 0 to 3, so the index kept from here
  // has no item there.
  ASSERT_TRUE(box.ChooseSearchType(4));
  Choose("SendMessage");
  EXPECT_EQ(box.SearchTypeBox()->GetText(), "통합검색");
  EXPECT_EQ(box.List(View::kSent).searchFields, 15);
}

TEST_F(MessageBoxViewTest, AnEndDateBeforeTheStartSwapsThem) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteBoxSearchTypeBox = p.noteBoxDateRange = 1; });
  View& box = Open();
  // The first argument picks the date: 1 is the start and 2 the end.
  box.SetDate(1, "20261110");
  box.SetDate(2, "20261201");
  EXPECT_EQ(box.StartDate() + "-" + box.EndDate(), "20261110-20261201");
  // October 1 lies before the start of November 10, so the new date becomes the start and the old
  // start becomes the end.
  box.SetDate(2, "20261001");
  EXPECT_EQ(box.StartDate() + "-" + box.EndDate(), "20261001-20261110");
  box.SetDate(1, "20261231");
  EXPECT_EQ(box.StartDate() + "-" + box.EndDate(), "20261231-20261110") << "only a new end date is compared";
}

TEST_F(MessageBoxViewTest, SortingFlipsTheCurrentKeyAndStartsNameAscending) {
  View& box = Open();
  // The first choice of sDate gives ascending, so the list was opened newest first. A new key
  // starts descending, as sAttach does, except Name, which starts ascending.
  const std::tuple<const char*, const char*, int> steps[] = {
      {"sDate", "sDate", 1}, {"sDate", "sDate", 0}, {"Name", "Name", 1}, {"Name", "Name", 0}, {"sAttach", "sAttach", 0}};
  for (const auto& [chosen, key, ascending] : steps) {
    box.SortBy(chosen);
    EXPECT_EQ(box.CurrentList()->sortColumn, key) << chosen;
    EXPECT_EQ(box.CurrentList()->sortAscending, ascending) << chosen;
  }
  CMenu menu;
  menu.CreatePopupMenu();
  box.BuildMoreMenu(menu);
  // The last step left sAttach as the key, so its item has to carry the highlighted text as well
  // as the check mark.
  EXPECT_EQ(menu.GetMenuString(1003, MF_BYCOMMAND), "!COLOR:0,117,203!!B!!$!첨부파일순");
  EXPECT_NE(menu.GetMenuState(1003, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST_F(MessageBoxViewTest, DeleteAllKeepsBookmarkedNotes) {
  for (const char* id : {"n1", "n2", "n3"}) StoreNote(id, false, "202612010900000001");
  ASSERT_TRUE(store_->SetMessageBookmark("n2", 1));
  View& box = Open();
  // The command only asks. The notes go when the answer arrives, and its replies say what was
  // asked about.
  box.RunMoreCommand(1001);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().text, "북마크를 제외한 모든 쪽지가 삭제됩니다.\n진행하시겠습니까?");
  Answer({"RemoveAll", "MESSAGE"});
  EXPECT_EQ(Stored("SELECT group_concat(sMsgId) FROM tblMessage"), "n2");
}

// Which list each record reaches, with the received box shown: hidden lists too.
TEST_F(MessageBoxViewTest, ChangeRecordsPatchTheListsTheirBitsName) {
  View& box = Open();
  struct Case {
    int change;
    UINT_PTR bits;
    View::ListSlot slot;
    int rowsAfter;
  };
  // The cases build on each other. Bits 12 are 4 + 8, so that note reaches both received and sent
  // and brings sent to two rows; the deletion with bits 8 then empties sent. Bit 2 does not add a
  // row to the all-notes list.
  const Case cases[] = {{NOTE_CHANGE_NEW, 4, View::kReceived, 1},
                        {NOTE_CHANGE_NEW, 8, View::kSent, 1},
                        {NOTE_CHANGE_NEW, 1, View::kAlarms, 1},
                        {NOTE_CHANGE_NEW, 12, View::kSent, 2},
                        {NOTE_CHANGE_DELETED, 8, View::kSent, 0},
                        {NOTE_CHANGE_NEW, 2, View::kAllNotes, 0}};
  for (const Case& c : cases) {
    NoteChangeRecord record(c.change);
    // A deletion names its notes as a quoted, comma-separated list. A new note carries one bare
    // id, numbered from the rows already present: an empty list gets r1, a list of one gets r2.
    record.Set(NCF_ID, c.change == NOTE_CHANGE_DELETED ? "'r1','r2'" : QStringLiteral("r%1").arg(box.List(c.slot).GetRowCount() + 1));
    record.Set(NCF_SENDER_NAME, "이서연").Set(NCF_RECEIVERS, "kim\\김철수").Set(NCF_DATE, "202612010900000001");
    record.Set(NCF_READ, "N").Set(NCF_IS_SEND, "N");
    record.SendTo(box.GetSafeHwnd(), 0, c.bits);
    // Read without pumping, since SendTo has the record handled before it returns.
    EXPECT_EQ(box.List(c.slot).GetRowCount(), c.rowsAfter) << c.change << "/" << c.bits;
  }
  NoteChangeRecord read(NOTE_CHANGE_READ);
  read.Set(NCF_ID, "r1");
  read.SendTo(box.GetSafeHwnd(), 0, 4);
  EXPECT_EQ(box.List(View::kReceived).GetItemText(0, kMsg2ColRead), "Y");
}

TEST_F(MessageBoxViewTest, AListChangeReloadsForShortTextsAndAllAndInsertsALongKey) {
  StoreNote("202612010900000001", false, "202612010900000001");
  View& box = Open();
  EXPECT_EQ(box.CurrentList()->GetRowCount(), 1);
  // The row is written to the store first; the message only tells the view to fetch it.
  StoreNote("202612010900000002", false, "202612010900000002");
  qv::SendOwnedInLParam(box.GetSafeHwnd(), UM_NOTE_LIST_CHANGED, 4, std::make_unique<CString>("%ALL%"));
  EXPECT_EQ(box.CurrentList()->GetRowCount(), 2) << "reloaded";
  StoreNote("202612010900000003", false, "202612010900000003");
  // The text is the 18 character key of a single note, and 4 names the received box.
  qv::SendOwnedInLParam(box.GetSafeHwnd(), UM_NOTE_LIST_CHANGED, 4, std::make_unique<CString>("202612010900000003"));
  EXPECT_EQ(box.CurrentList()->GetRowCount(), 3) << "inserted";
}

TEST_F(MessageBoxViewTest, ARemovedNoteClosesOnlyTheWindowOfItsWholeKey) {
  View& box = Open();
  // "12" is the beginning of "123", so matching by part of the key would close the wrong window
  // too.
  frames_.push_back(std::make_unique<TestFrame>(WINDOW_KIND_MESSAGE, CStringArray{"123"}));
  frames_.push_back(std::make_unique<TestFrame>(WINDOW_KIND_MESSAGE, CStringArray{"12"}));
  qv::SendOwned(box.GetSafeHwnd(), UM_NOTE_ROWS_CHANGED, std::make_unique<NoteRowsChange>(NoteRowsChange{"'12'", "8#4"}));
  // Closing may go through the message queue, so it is pumped before the frames are checked.
  listtest::PumpFor(20);
  EXPECT_TRUE(frames_[0]->Of(WM_CLOSE).empty());
  EXPECT_EQ(frames_[1]->Of(WM_CLOSE).size(), 1u);
  qv::SendOwned(box.GetSafeHwnd(), UM_NOTE_ROWS_CHANGED, std::make_unique<NoteRowsChange>(NoteRowsChange{"123", "8"}));
  listtest::PumpFor(20);
  EXPECT_TRUE(frames_[0]->Of(WM_CLOSE).empty()) << "a text without \"#\" does nothing";
}

TEST_F(MessageBoxViewTest, DeletingTheShownFolderReturnsTheViewToTheReceivedBox) {
  store_->InsertMessageBox("f1", "거래처", "ReceiveMessage", 0);
  store_->InsertMessageBox("f2", "공지", "SendMessage", 0);
  View& box = Open();
  Choose("f1");
  // Opening the settings first makes the editor point at the folder about to be deleted. It must
  // be hidden and let go of that record.
  box.Tree().OpenSettings(box.Tree().FindFolder("f1"));
  // Called directly, so the confirmation question is not part of this test.
  box.Tree().DeleteFolder("f1");
  ASSERT_NE(box.CurrentFolder(), nullptr);
  EXPECT_EQ(box.CurrentFolder()->id, "ReceiveMessage");
  EXPECT_EQ(box.CurrentSlot(), View::kReceived);
  EXPECT_FALSE(box.Tree().Editor()->IsWindowVisible());
  EXPECT_EQ(box.Tree().Editor()->Folder(), nullptr);
  WaitRows();
  Choose("f2");
  box.Tree().DeleteFolder("ReceiveMessage");
  EXPECT_EQ(box.CurrentFolder()->id, "f2") << "a fixed folder is not deleted";
}

TEST_F(MessageBoxViewTest, TheBuiltInRowMenuFollowsTheBoxAndTheSelection) {
  StoreNote("r1", false, "202612010900000001");
  StoreNote("r2", false, "202612010900000002");
  ASSERT_TRUE(store_->InsertAlarm("a1", "kim", "시스템", "202612010900000001", "알림", "내용", "", "1", ""));
  store_->InsertMessageBox("f1", "거래처", "ReceiveMessage", 0);
  Open();
  SelectRows({"r1"});
  EXPECT_EQ(MenuTexts(), (CStringArray{"쪽지삭제", "쪽지쓰기", "쪽지회신", "쪽지전달", "쪽지분류", "대화하기",
                                       "개인정보", "그룹에추가"}));
  // The grant is read when a menu is built, so no new window is needed to see the change.
  CMessengerMgr::GetInstance().SetMainFunctionBits(0);
  EXPECT_FALSE(MenuTexts().contains("대화하기")) << "only with the chat grant";
  WriteClientIni("CLIENT", "USE_BLOCK_MENU", "Y");
  SelectTwo("r1", "r2");
  // With two rows selected the items for a single sender, such as reply and chat, drop out. Block
  // appears because of the setting just written.
  EXPECT_EQ(MenuTexts(), (CStringArray{"쪽지삭제", "쪽지분류", "쪽지차단"}));
  Choose("Notify");
  SelectRows({"a1"});
  // f1 hangs under the received box, so the notifications have no folder to file into and the
  // filing item is missing.
  EXPECT_EQ(MenuTexts(), (CStringArray{"알림삭제"})) << "no folders under the notifications";
}

TEST_F(MessageBoxViewTest, RuleMenusOfTheBoxDropEmptySubMenusAndDoubledSeparators) {
  const QString path = folders_.ProgramDir() + "ResourceDll.ini";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Flag 0x800 marks a separator and 0x10 a sub-menu. The fourth field is 1 on the rules for a
  // single row, and the fifth is the command id. Menu 500 gets no entries and is dropped, while
  // 600 is filled with the folders by MoveMessage.
  file.write("[RClickMenu MESSAGE_LIST_RECEIVE]\r\n"
             "rule=0|삭제||0|32861|0||\r\n"
             "rule=0x800||||0|0||\r\n"
             "rule=0x800||||0|0||\r\n"
             "rule=0|회수||1|32924|0||\r\n"
             "rule=0x10|빈 메뉴||0|500|0||\r\n"
             "rule=0x10|분류||0|600|0|MoveMessage|\r\n"
             "rule=0|대화하기||1|32802|0||\r\n");
  // Closed before loading, so that the rules are really in the file when the text module reads it.
  file.close();
  CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(path));
  SetRClickRuleChecks(&CRClickMenuRules::GetInstance());
  StoreNote("r1", false, "202612010900000001");
  StoreNote("r2", false, "202612010900000002");
  store_->InsertMessageBox("f1", "거래처", "ReceiveMessage", 0);
  Open();
  SelectRows({"r1"});
  EXPECT_EQ(MenuTexts(), (CStringArray{"삭제", "---", "회수", "분류", "대화하기"}));
  SelectTwo("r1", "r2");
  EXPECT_EQ(MenuTexts(), (CStringArray{"삭제", "---", "분류"})) << "single-row rules left out";
  // Filing commands start at 90000, so this is the first folder, f1. Both selected notes must
  // move.
  view().RunRowCommand(90000);
  EXPECT_EQ(Stored("SELECT group_concat(sGroup) FROM tblMessage"), "f1,f1");
}

// The quoted sender: name, then the fourth directory piece and the department when
// the record has one, else the department alone.
TEST_F(MessageBoxViewTest, AForwardQuotesTheSenderWithWhatHisRecordHolds) {
  std::vector<ORIGINAL_NOTE> quoted;
  WindowOpeners openers;
  // Any valid window handle will do as the opened note window; the test looks at what is inserted
  // and not at the window.
  openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM&) { return parent_.GetSafeHwnd(); };
  openers.insertOriginalNote = [&quoted](HWND, const ORIGINAL_NOTE& original) { quoted.push_back(original); };
  InstallWindowOpeners(openers);
  StoreNote("r1", false, "202612010900000001");
  Open();
  SelectRows({"r1"});
  // The record is split at "#" into name, position, department and a fourth piece. The position is
  // not quoted, and without the fourth piece the brackets hold the department alone.
  const std::pair<const char*, const char*> cases[] = {{"이서연#대리#개발팀#0200001", "이서연 (0200001, 개발팀)"},
                                                       {"이서연#대리#개발팀", "이서연 (개발팀)"}};
  for (const auto& [info, sender] : cases) {
    User lee;
    lee.id = "lee";
    lee.info = info;
    // Storing the same id again replaces the record, so each case sees its own text.
    store_->Directory().PutUser(lee);
    view().RunRowCommand(32925);
    ASSERT_FALSE(quoted.empty());
    EXPECT_EQ(quoted.back().senderName, sender);
    EXPECT_EQ(quoted.back().body, "rtf") << "the rich part of the body";
  }
  store_->Directory().Clear();
}

TEST_F(MessageBoxViewTest, TakingNotesOutOfFoldersAndFilingThemByTheBuiltInMenu) {
  StoreNote("r1", false, "202612010900000001");
  store_->InsertMessageBox("f1", "거래처", "ReceiveMessage", 0);
  store_->InsertMessageBox("f2", "공지", "ReceiveMessage", 0);
  Open();
  SelectRows({"r1"});
  // Called for its side effect: the commands below index the folder list remembered while the menu
  // is built.
  MenuTexts();
  EXPECT_EQ(view().MenuFolders(), (CStringArray{"f1", "f2"}));
  // 90001 minus 90000 is index 1, the second remembered folder. 90002 below would be index 2 in a
  // list of two, so it must change nothing.
  view().RunRowCommand(90001);
  EXPECT_EQ(Stored("SELECT sGroup FROM tblMessage"), "f2");
  view().RunRowCommand(90002);
  EXPECT_EQ(Stored("SELECT sGroup FROM tblMessage"), "f2") << "outside the remembered folders";
  // Takes the note out of its folder by emptying sGroup; the note itself stays stored.
  view().RunRowCommand(40034);
  EXPECT_EQ(Stored("SELECT sGroup FROM tblMessage"), "");
}

TEST_F(MessageBoxViewTest, TheSite11CallAsksWithTheNameAndPositionAndCallsOnTheAnswer) {
  // Edition and switch are set before the window opens. This fixture's TearDown does not restore
  // them, so the test does so at its end.
  SetSite11Edition(true);
  Switches().useUc = 1;
  User lee;
  lee.id = "lee";
  lee.info = "이서연#대리#개발팀#0200001#";
  store_->Directory().PutUser(lee);
  StoreNote("r1", false, "202612010900000001");
  Open();
  SelectRows({"r1"});
  EXPECT_EQ(MenuTexts().first(), "내선전화걸기");
  // Forgets earlier questions, so the count below concerns the call command alone.
  boxes_.clear();
  view().RunRowCommand(1011);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "대상자 : 이서연\t상대방에게\n전화를 거시겠습니까?");
  // The question carries the command and the user id, so the answer can name whom to call without
  // looking at the selection again.
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"Call", "lee"}));
  EXPECT_EQ(boxes_[0].title, "전화걸기");
  store_->Directory().Clear();
  Switches().useUc = 0;
  SetSite11Edition(false);
}

TEST_F(MessageBoxViewTest, BlockingSaysWhetherAnyoneWasAdded) {
  StoreNote("r1", false, "202612010900000001");
  WriteClientIni("CLIENT", "USE_BLOCK_MENU", "Y");
  Open();
  SelectRows({"r1"});
  // Run twice on the same sender: the first adds the row, the second finds it, and the table still
  // holds one.
  view().RunRowCommand(1010);
  view().RunRowCommand(1010);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].text, "차단되었습니다.");
  EXPECT_EQ(boxes_[1].text, "이미 차단된 사용자입니다.");
  EXPECT_EQ(Stored("SELECT COUNT(*) FROM tblBlockUser"), "1");
}

TEST_F(MessageBoxViewTest, ReplyOpensTheClosedNoteSendsTheCommandAndClosesItAgain) {
  StoreNote("r1", false, "202612010900000001");
  WindowOpeners openers;
  CStringArray opened;
  openers.openNoteWindow = [this, &opened](const OPEN_MESSAGE_PARAM& p) {
    opened << p.key;
    // Behaves like a real opener: a note that is already open returns its window, and otherwise a
    // new frame registered under the key is made.
    if (const HWND open = FindNoteWindowHandle(p.key)) return open;
    frames_.push_back(std::make_unique<TestFrame>(WINDOW_KIND_MESSAGE, CStringArray{p.key}));
    return frames_.back()->GetSafeHwnd();
  };
  InstallWindowOpeners(openers);
  Open();
  SelectRows({"r1"});
  view().RunRowCommand(32862);
  listtest::PumpFor(20);
  ASSERT_EQ(opened, CStringArray{"r1"});
  ASSERT_EQ(frames_.size(), 1u);
  const auto commands = frames_[0]->Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // The menu's 32862 is translated into 1028, the command the note window receives.
  EXPECT_EQ(commands[0].wParam, WPARAM(1028));
  EXPECT_EQ(frames_[0]->Of(WM_CLOSE).size(), 1u);
  // With the note's window open it stays open.
  frames_.push_back(std::make_unique<TestFrame>(WINDOW_KIND_MESSAGE, CStringArray{"r1"}));
  // This time the window was there before the command, so it gets its one command and must not
  // receive WM_CLOSE.
  view().RunRowCommand(32928);
  listtest::PumpFor(20);
  EXPECT_EQ(frames_.back()->Of(WM_COMMAND).size(), 1u);
  EXPECT_TRUE(frames_.back()->Of(WM_CLOSE).empty());
}

}  // namespace
}  // namespace notetest
