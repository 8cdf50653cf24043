// The second-generation note tab over the real store of 45 received notes: paging by
// 20 to the end, the empty-search notice, switching lists with and without the reset
// of search words, the unread captions and the badge, stepping for a reading note
// window, the intake of queued changes, change records and row-change messages, and
// a tab destroyed while its worker is inside a page query.
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <vector>
#include <thread>

#include "common/open_window_list.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view.h"
#include "notes/box/sub_message_view2.h"
#include "notes/note_fixture.h"
#include "platform/profile_file.h"
#include "platform/window/owned_post.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"

namespace notetest {
namespace {

using Slot = CSubMessageView2::Slot;

// A note window as the open-window list knows it: kind 5 and its key; it records
// that it was asked to close.
class FakeNoteFrame : public CWnd, public IOpenFrame {
 public:
  // The frame is registered only after CreateEx, so the open-window list gets an entry that
  // already has a window handle and a key.
  explicit FakeNoteFrame(const CString& key) : key_(key) {
    CreateEx(0, QStringLiteral("QvFakeNoteFrame"), key, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    RegisterFrameWindow(this);
  }
  // The reverse order of the constructor: the entry leaves the list before its window is
  // destroyed, so a lookup cannot meet a dead handle.
  ~FakeNoteFrame() override {
    UnregisterFrameWindow(this);
    DestroyWindow();
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_MESSAGE; }
  CStringArray GetWindowKeys() const override { return {key_}; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The close is counted and not passed on to the base class, so the window lives until the
    // destructor and a second close would be counted too.
    if (message == WM_CLOSE) {
      ++closes;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int closes = 0;

 private:
  CString key_;
};

class NoteTab2Test : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    SetSignedInFlag(true);
    // Alerts are caught as text in alerts_ and no window opens. The function captures this
    // fixture, so TearDown has to replace it before the fixture goes.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
  }
  void TearDown() override {
    // The tab goes first because destroying it joins its worker. After that no page query can
    // still be running the hook that the next line takes away.
    DestroyPage();
    CSubMessageView2::SetPageQueryHook({});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SetSignedInFlag(false);
    NoteUiTest::TearDown();
  }
  void MakePage() {
    page_ = CreateNotePage2(&parent_);
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 480, 720);
    page_->ShowWindow(SW_SHOW);
  }
  void DestroyPage() {
    // May be called twice: tests that build several tabs destroy each one themselves, and TearDown
    // calls this again. Setting page_ to null keeps the second call from deleting anything.
    if (page_ == nullptr) return;
    page_->DestroyWindow();
    delete page_;
    page_ = nullptr;
  }
  void StoreReceived(int count) {
    // The two digits of i follow the hour in the date, so a higher number is a newer note: of 45
    // notes r44 is the newest and r00 the oldest. The digits stand where the minutes are, which
    // keeps count at 60 or below.
    for (int i = 0; i < count; ++i)
      StoreNote(QString("r%1").arg(i, 2, 10, QLatin1Char('0')), false,
                QString("2026120109%1000001").arg(i, 2, 10, QLatin1Char('0')));
  }
  bool WaitIdle(int timeoutMs = 8000) {
    // One idle poll is not enough, because a result the worker has posted may still wait in the
    // queue and start new work. Three idle polls in a row are asked for, and one busy poll starts
    // the count again.
    int calm = 0;
    return listtest::PumpUntil(
        [this, &calm] {
          calm = page_->IsWorkerIdle() ? calm + 1 : 0;
          return calm >= 3;
        },
        timeoutMs);
  }
  CUMessageList2& List(Slot slot = Slot::kReceived) { return page_->List(slot); }
  int Rows(Slot slot = Slot::kReceived) { return List(slot).GetRowCount(); }
  void EndReached(Slot slot = Slot::kReceived) {
    // The message carries the window handle of the list whose last row was drawn, so a list can be
    // paged whether or not it is the one shown.
    page_->SendMessage(UM_LIST_LAST_ROW_DRAWN, static_cast<WPARAM>(List(slot).GetSafeHwnd()), 0);
    ASSERT_TRUE(WaitIdle());
  }
  void WriteClientIni(const char* section, const char* key, const char* value) {
    // The entry goes into the Client.ini of the test's own program folder. Without clearing the
    // cache a value read earlier could still be used.
    WritePrivateProfileString(section, key, value, folders_.ProgramDir() + "Client.ini");
    ClearIniValueCache();
  }
  CString Step(UINT message, const CString& id) {
    char16_t buffer[kNoteKeyBufferLength];
    // The question mark stands where an empty answer would have its terminator. A test that
    // expects "" therefore passes only if the tab really wrote to the buffer.
    buffer[0] = u'?';
    // wParam is the buffer for the answer and lParam the id to step from. The message is sent, not
    // posted, so both need to live only until the call returns.
    page_->SendMessage(message, reinterpret_cast<WPARAM>(buffer), reinterpret_cast<LPARAM>(id.utf16()));
    return QString::fromUtf16(buffer);
  }
  // A change record as the store sends it, of the given size.
  BOOL SendRecord(UINT_PTR lists, int flags, const NoteChangeRecord& source, DWORD size = sizeof(NOTE_CHANGE_RECORD)) {
    NOTE_CHANGE_RECORD record;
    // The flags come from the parameter; the flags inside source are not used. That is why NewRow
    // can build its records with 0.
    record.nChange = flags;
    std::array<CString, kNoteChangeFieldCount> texts;
    for (int i = 0; i < kNoteChangeFieldCount; ++i) {
      // The record holds bare pointers to UTF-16 text. The strings are kept in this array so that
      // the pointers stay valid until SendMessage has returned.
      texts[static_cast<size_t>(i)] = source.Text(i);
      record.texts[i] = reinterpret_cast<const char16_t*>(texts[static_cast<size_t>(i)].utf16());
    }
    // A block of another size still lies in memory of that size.
    std::vector<char> block(sizeof(record) + 8, 0);
    std::memcpy(block.data(), &record, sizeof(record));
    COPYDATASTRUCT data;
    data.dwData = lists;
    // The announced size may differ from the real one on purpose; the tab has to compare it with
    // the record's size before it reads a field.
    data.cbData = size;
    data.lpData = block.data();
    return static_cast<BOOL>(page_->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
  }
  // A received note from lee to kim, unread unless told otherwise. The id need not exist in the
  // store, so a row made from it shows what the record alone did.
  static NoteChangeRecord NewRow(const CString& id, const CString& read = "N") {
    NoteChangeRecord record(0);
    record.Set(NCF_ID, id).Set(NCF_SENDER_ID, "lee").Set(NCF_SENDER_NAME, "이서연").Set(NCF_RECEIVERS, "kim\\김철수");
    record.Set(NCF_BODY, "본문").Set(NCF_DATE, "202612310900000001").Set(NCF_READ, read).Set(NCF_IS_SEND, "N");
    return record;
  }
  int RowOf(Slot slot, const CString& id) {
    int row = -1;
    // A missing key gives -1, which the tests compare with 0. Passing the result straight to
    // GetItemText needs a key that is known to be listed.
    return List(slot).FindRowByKey(id, &row) ? row : -1;
  }

  CSubMessageView2* page_ = nullptr;
  CStringArray alerts_;
};

TEST_F(NoteTab2Test, TheReceivedListPagesByTwentyToItsEnd) {
  struct Case {
    int stored;
    std::vector<int> pages;  // rows after the first load and after each end reached
  };
  // With 45 notes the third page brings only 5 rows, and this short page marks the end. With
  // exactly 20 the first page is full, so the list cannot yet count as complete; a second query
  // that brings nothing settles it, and the row count stays 20.
  const Case cases[] = {{45, {20, 40, 45}}, {20, {20, 20}}};
  for (const Case& c : cases) {
    // Each case starts with an empty table and a new tab, so neither rows nor the complete mark of
    // the case before can leak into it.
    store_->Database().ExecuteSql("DELETE FROM tblMessage");
    StoreReceived(c.stored);
    MakePage();
    page_->RefreshCurrentList();
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(List().GetItemText(0, kMsg2ColId), QString("r%1").arg(c.stored - 1)) << "newest first";
    for (size_t i = 0; i < c.pages.size(); ++i) {
      if (i > 0) EndReached();
      EXPECT_EQ(Rows(), c.pages[i]) << c.stored << " page " << i;
      // The complete mark must be set after the last page and not one page earlier, so it is
      // compared on each round.
      EXPECT_EQ(page_->IsComplete(Slot::kReceived), i + 1 == c.pages.size()) << c.stored << " page " << i;
    }
    // Complete: the end asks for nothing more.
    page_->SendMessage(UM_LIST_LAST_ROW_DRAWN, static_cast<WPARAM>(List().GetSafeHwnd()), 0);
    // The pending bits are read at once, without waiting: a request that was queued and served
    // would leave no trace in them later.
    EXPECT_EQ(page_->Pending(Slot::kReceived) & NOTE2_NEXT_PAGE, 0u);
    EXPECT_EQ(page_->LoadedRows(Slot::kReceived), c.stored);
    DestroyPage();
  }
}

TEST_F(NoteTab2Test, RowsCarryTheirColumnsAndSentRowsShowTheReceivers) {
  StoreNote("a1", false, "202612010900000001", "kim\\김철수", true, "file.txt\\12");
  ASSERT_TRUE(store_->InsertMessage("s1", "kim", "김철수", "개발팀", "202612020900000001", 1, "제목", "",
                                    "본문 /FILE:s1 링크{RTF}rtf", "", "lee\\이서연/park\\박지훈", "", "", 0, 0, 0, 1, 0));
  MakePage();
  // One refresh fills the sent list too, although the received list is the one shown; the checks
  // on the sent row below depend on that.
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(List().GetItemText(0, kMsg2ColAttachment), "Y");
  EXPECT_EQ(List().GetItemText(0, kMsg2ColRead), "Y");
  EXPECT_EQ(List().GetItemText(0, kMsg2ColTitle), "본문 a1");
  ASSERT_EQ(Rows(Slot::kSent), 1);
  EXPECT_EQ(List(Slot::kSent).GetItemText(0, kMsg2ColAttachment), "Y") << "a file token in the body";
  EXPECT_TRUE(List(Slot::kSent).GetItemText(0, kMsg2ColParty).contains("이서연"));
}

TEST_F(NoteTab2Test, TheEmptySearchNoticeComesOnlyForAnEmptyFirstPageOfASearch) {
  StoreReceived(3);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  // The worker may be idle while an alert is still on its way. The short pump gives a wrong alert
  // the time to show up before its absence is checked.
  listtest::PumpFor(20);
  EXPECT_TRUE(alerts_.isEmpty()) << "a list without search words";
  // Of r00, r01 and r02 the words match one note, so the first page is a search result with a row
  // and needs no notice.
  page_->SetSearchWords(Slot::kReceived, "r01");
  page_->ReloadReceivedList();
  ASSERT_TRUE(WaitIdle());
  listtest::PumpFor(20);
  EXPECT_EQ(Rows(), 1);
  EXPECT_TRUE(alerts_.isEmpty());
  page_->SetSearchWords(Slot::kReceived, "없는말");
  // The words match nothing in two lists, and each list reports for itself. The sent list is empty
  // as well but has no search words, so the number of alerts is two, not three.
  page_->SetSearchWords(Slot::kNotify, "없는말");
  page_->ReloadAllLists();
  ASSERT_TRUE(WaitIdle());
  ASSERT_TRUE(listtest::PumpUntil([this] { return alerts_.size() == 2; }));
  EXPECT_EQ(alerts_, (CStringArray{"쪽지 검색 결과가 없습니다.", "알림 검색 결과가 없습니다."}));
  EXPECT_EQ(Rows(), 0);
}

TEST_F(NoteTab2Test, SwitchingListsResetsOrKeepsTheSearchWords) {
  StoreReceived(2);
  StoreNote("s1", true, "202612020900000001", "lee\\이서연");
  StoreNote("s2", true, "202612030900000001", "lee\\이서연");
  // One pass for each value of the setting. The cache is cleared and a new tab made, so the second
  // pass does not run on the first value.
  for (const std::string setting : {"Y", "N"}) {
    folders_.Installed("Setting.ini", "USER", "RESET_SEARCH_KEY_WHEN_TAB", QString::fromStdString(setting));
    ClearIniValueCache();
    MakePage();
    // The words are set before the first load, so the sent list starts with 0 of its 2 notes. That
    // makes a later reload without words visible in the row count.
    page_->SetSearchWords(Slot::kSent, "없는말");
    page_->RefreshCurrentList();
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Rows(Slot::kSent), 0);
    // With kind 0 the caption decides. This one leads to kind 8, the sent list, which is also the
    // second button of the strip.
    page_->SelectList("보낸쪽지", 0);
    EXPECT_EQ(page_->CurrentKind(), 8);
    EXPECT_TRUE(List(Slot::kSent).IsWindowVisible());
    EXPECT_FALSE(List(Slot::kReceived).IsWindowVisible());
    EXPECT_EQ(page_->TabStrip().GetSelected(), 1);
    ASSERT_TRUE(WaitIdle());
    if (setting == "Y") {
      EXPECT_EQ(page_->SearchBox().GetText(), "");
      EXPECT_EQ(page_->SearchWords(Slot::kSent), "");
      EXPECT_EQ(Rows(Slot::kSent), 2) << "the list loaded again without words";
    } else {
      // With N the words stay with their list: the search box shows them and the list keeps its
      // empty result.
      EXPECT_EQ(page_->SearchBox().GetText(), "없는말");
      EXPECT_EQ(Rows(Slot::kSent), 0);
    }
    // A caption that names no list, without a kind, is the sent list; kind 1 the notifications.
    page_->SelectList("그 밖", 0);
    EXPECT_EQ(page_->CurrentKind(), 8);
    // A kind other than 0 decides by itself and the caption may be empty: 1 is the notifications
    // list and 4 the received one.
    page_->SelectList(CString(), 1);
    EXPECT_EQ(page_->CurrentKind(), 1);
    page_->SelectList(CString(), 4);
    EXPECT_EQ(page_->CurrentKind(), 4);
    DestroyPage();
  }
}

TEST_F(NoteTab2Test, UnreadCountsSetTheCaptionsAndTheBadgeTotal) {
  // With the value 3 both the received and the notification caption carry a number.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.noteTabCountBits = 3; });
  MakePage();
  struct Case {
    int notes, notifications;
    const char* received;
    const char* notify;
    int total;
  };
  // The captions stop at 99, so 100 is written as 99+, but the badge adds the full numbers: 99 and
  // 5 give 104, 100 and 100 give 200. A count of 0 leaves the caption without brackets.
  const Case cases[] = {{0, 0, "받은쪽지", "알림", 0}, {99, 5, "받은쪽지(99)", "알림(5)", 104},
                        {100, 100, "받은쪽지(99+)", "알림(99+)", 200}};
  for (const Case& c : cases) {
    // Messages of the case before are dropped, so the first badge message found below belongs to
    // this one.
    parent_.Forget();
    page_->SendMessage(UM_NOTE_UNREAD_COUNTS, c.notes, c.notifications);
    EXPECT_EQ(page_->TabStrip().Titles().at(0), QString::fromUtf8(c.received));
    EXPECT_EQ(page_->TabStrip().Titles().at(2), QString::fromUtf8(c.notify));
    EXPECT_EQ(page_->CurrentKind(), 4) << "a changed caption selects nothing";
    ASSERT_TRUE(listtest::PumpUntil([this] { return !parent_.Of(UM_TAB_BADGE_COUNT).empty(); }));
    EXPECT_EQ(parent_.Of(UM_TAB_BADGE_COUNT).front().wParam, 3u);
    EXPECT_EQ(parent_.Of(UM_TAB_BADGE_COUNT).front().lParam, c.total);
  }
  WriteClientIni("NOTIFICATION", "NOTIFY_TOTAL_COUNT", "MESSAGE");
  // With the setting above, 7 notes and 9 notifications give a badge of 7 where the default would
  // give 16.
  parent_.Forget();
  page_->SendMessage(UM_NOTE_UNREAD_COUNTS, 7, 9);
  ASSERT_TRUE(listtest::PumpUntil([this] { return !parent_.Of(UM_TAB_BADGE_COUNT).empty(); }));
  EXPECT_EQ(parent_.Of(UM_TAB_BADGE_COUNT).front().lParam, 7) << "the notes alone";
}

TEST_F(NoteTab2Test, SteppingGivesTheNeighbourOfTheReceivedListAndEmptyAtItsEnds) {
  StoreReceived(45);
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  // The loaded rows run from r44 down to r25. Stepping moves within these 20 and does not fetch
  // the next page, as the check on r25 below shows.
  ASSERT_EQ(Rows(), 20);
  // The list has the newest note on top, so "next" goes one row down to the older note, from row 0
  // to row 1, and the selection follows.
  EXPECT_EQ(Step(UM_NEXT_NOTE_KEY, "r44"), "r43");
  EXPECT_EQ(List().GetSelectedRows(), (std::vector<int>{1}));
  EXPECT_EQ(Step(UM_PREV_NOTE_KEY, "r43"), "r44");
  EXPECT_EQ(List().GetSelectedRows(), (std::vector<int>{0}));
  EXPECT_EQ(Step(UM_PREV_NOTE_KEY, "r44"), "") << "before the first row";
  EXPECT_EQ(Step(UM_NEXT_NOTE_KEY, "r25"), "") << "after the last loaded row";
  EXPECT_EQ(Step(UM_NEXT_NOTE_KEY, "nowhere"), "");
  EXPECT_EQ(List().GetSelectedRows(), (std::vector<int>{0})) << "the ends change no selection";
}

TEST_F(NoteTab2Test, QueuedChangesFollowTheNoteListSwitch) {
  StoreReceived(3);
  StoreNote("long00001", false, "202612300900000001");
  // This value makes the tab look at the text of a list change: depending on it the tab ignores
  // the message, inserts one note or loads the list again.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.noteTabNoteListSwitch = 1; });
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(Rows(), 4);
  // A row the store does not hold marks whether the list was loaded again.
  ASSERT_TRUE(SendRecord(NOTE_LIST_RECEIVED, 0x2, NewRow("marker")));
  // Four stored notes and the marker make 5 rows. A reload would bring back the stored ones only,
  // so the marker disappears with it.
  ASSERT_EQ(Rows(), 5);
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_NOTE_LIST_CHANGED, 4, std::make_unique<CString>("12345678"));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Rows(), 5) << "a short non-zero number changes nothing";
  // The new note is in the store before its id is sent, so the tab can find it there.
  StoreNote("late00002", false, "202612310800000001");
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_NOTE_LIST_CHANGED, 4, std::make_unique<CString>("late00002"));
  ASSERT_TRUE(WaitIdle());
  // 5 rows and the new one make 6. The marker is still among them, so the row was added to the
  // list as it stood.
  EXPECT_EQ(Rows(), 6) << "a long id is inserted";
  EXPECT_GE(RowOf(Slot::kReceived, "late00002"), 0);
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_NOTE_LIST_CHANGED, 4, std::make_unique<CString>("00000000"));
  ASSERT_TRUE(WaitIdle());
  // The store now holds 5 notes: the first four and late00002. The marker is not one of them.
  EXPECT_EQ(Rows(), 5) << "zeros load the list again";
  EXPECT_LT(RowOf(Slot::kReceived, "marker"), 0);
  // Another list kind frees its text and queues nothing.
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_NOTE_LIST_CHANGED, 2, std::make_unique<CString>("x"));
  ASSERT_TRUE(WaitIdle());
  // A read-state change goes to the list that shows the key.
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_NOTE_ROW_CHANGED, 1, std::make_unique<CString>("r01"));
  // No list shows this key, so the change finds no row. It is queued after the one for r01 and
  // must not disturb it.
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_NOTE_ROW_CHANGED, 1, std::make_unique<CString>("shown-nowhere"));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(List().GetItemText(RowOf(Slot::kReceived, "r01"), kMsg2ColRead), "Y");
}

TEST_F(NoteTab2Test, ChangeRecordsPatchTheListsTheyName) {
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  // Received and sent: the row is added to both, the read state only in the received list.
  NoteChangeRecord both = NewRow("x1", "Y");
  // One record carries two changes for two lists: 0x2 adds the row and 0x4 sets its read state.
  EXPECT_TRUE(SendRecord(NOTE_LIST_BOTH, 0x2 | 0x4, both));
  ASSERT_EQ(Rows(), 1);
  ASSERT_EQ(Rows(Slot::kSent), 1);
  EXPECT_EQ(List().GetItemText(0, kMsg2ColRead), "Y");
  EXPECT_EQ(List(Slot::kSent).GetItemText(0, kMsg2ColParty), "김철수") << "the sent row names the receivers";
  // A row added by a record counts as loaded, just like one that came with a page.
  EXPECT_EQ(page_->LoadedRows(Slot::kReceived), 1);
  // 0x100 adds a row only once.
  EXPECT_TRUE(SendRecord(NOTE_LIST_RECEIVED, 0x100, NewRow("x2")));
  EXPECT_TRUE(SendRecord(NOTE_LIST_RECEIVED, 0x100, NewRow("x2")));
  EXPECT_EQ(Rows(), 2);
  // A block of another size is no record.
  for (DWORD size : {DWORD(sizeof(NOTE_CHANGE_RECORD) - 1), DWORD(sizeof(NOTE_CHANGE_RECORD) + 1)})
    EXPECT_FALSE(SendRecord(NOTE_LIST_RECEIVED, 0x2, NewRow("x3"), size)) << size;
  // The rows are still x1 and x2, so neither wrong size let x3 in.
  EXPECT_EQ(Rows(), 2);
  // Bookmark, then delete by the quoted id list.
  NoteChangeRecord mark = NewRow("x2");
  mark.Set(NCF_BOOKMARK, "Y");
  EXPECT_TRUE(SendRecord(NOTE_LIST_RECEIVED, 0x8, mark));
  EXPECT_EQ(List().GetItemText(RowOf(Slot::kReceived, "x2"), kMsg2ColBookmark), "Y");
  NoteChangeRecord gone(0);
  // The id field can hold several ids, each in quotes and separated by commas. The record names
  // the received list only, which is why the sent row of x1 is still there at the end.
  gone.Set(NCF_ID, "'x1','x2'");
  EXPECT_TRUE(SendRecord(NOTE_LIST_RECEIVED, 0x40, gone));
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(Rows(Slot::kSent), 1);
}

TEST_F(NoteTab2Test, RemovedRowsCloseTheReadersOfExactlyTheirIds) {
  MakePage();
  page_->RefreshCurrentList();
  ASSERT_TRUE(WaitIdle());
  for (const char* id : {"n1", "n12"}) ASSERT_TRUE(SendRecord(NOTE_LIST_RECEIVED, 0x2, NewRow(id)));
  FakeNoteFrame listed("n1");
  // The key "n" is contained in both removed ids. Looking for it as a piece of the id text would
  // close this window wrongly; only a comparison of whole ids leaves it open.
  FakeNoteFrame partOfAnId("n");
  FakeNoteFrame other("n9");
  qv::SendOwned(page_->GetSafeHwnd(), UM_NOTE_ROWS_CHANGED,
                std::make_unique<NoteRowsChange>(NoteRowsChange{"'n1','n12'", "4#4"}));
  // The count is taken after a short pump, so a close that was posted has arrived by then.
  listtest::PumpFor(20);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(listed.closes, 1);
  EXPECT_EQ(partOfAnId.closes, 0) << "a key inside another id is not that id";
  EXPECT_EQ(other.closes, 0);
  // Without the list kind nothing happens.
  ASSERT_TRUE(SendRecord(NOTE_LIST_RECEIVED, 0x2, NewRow("n1")));
  qv::SendOwned(page_->GetSafeHwnd(), UM_NOTE_ROWS_CHANGED, std::make_unique<NoteRowsChange>(NoteRowsChange{"n1", "4"}));
  EXPECT_EQ(Rows(), 1);
}

TEST_F(NoteTab2Test, ATabDestroyedWhileItsWorkerQueriesJoinsIt) {
  StoreReceived(45);
  std::mutex lock;
  std::condition_variable changed;
  bool entered = false, released = false;
  // The hook runs on the worker's thread. It reports that the query was entered and then holds the
  // worker there until released is set.
  CSubMessageView2::SetPageQueryHook([&] {
    std::unique_lock<std::mutex> hold(lock);
    entered = true;
    changed.notify_all();
    changed.wait(hold, [&] { return released; });
  });
  MakePage();
  page_->RefreshCurrentList();
  {
    std::unique_lock<std::mutex> hold(lock);
    // Makes sure the worker really is inside the query before the tab is destroyed; otherwise the
    // test could pass without meeting the case it is for.
    ASSERT_TRUE(changed.wait_for(hold, std::chrono::seconds(10), [&] { return entered; }));
  }
  std::atomic<bool> destroying{false};
  // DestroyPage blocks this thread until the worker ends, and the worker waits for released. A
  // second thread has to set it, or both would wait for ever.
  std::thread releaser([&] {
    while (!destroying.load()) std::this_thread::yield();
    std::lock_guard<std::mutex> hold(lock);
    released = true;
    changed.notify_all();
  });
  // Set right before the destruction starts, so the worker is let go at about the moment the tab
  // begins to wait for it.
  destroying = true;
  DestroyPage();
  // The thread uses the local lock, flags and condition by reference, so it has to end before they
  // go out of scope.
  releaser.join();
  EXPECT_EQ(GetNoteTabWindow(), HWND(0));
  listtest::PumpFor(20);  // nothing the worker posted reaches a destroyed tab
}

}  // namespace
}  // namespace notetest
