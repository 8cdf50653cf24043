// The share pickers' room list over the real local store: the snapshot (rooms
// without lines only when large group rooms, the title and picture key rules), the
// one tick and its untick, unavailable rows (left rooms, short group rooms under
// the switch), the ticked room GetSelectedRoomId gives, the double click, the
// untick-all message, the drawing colours and the second-line texts.
#include "chat/rooms/room_fixture.h"
#include "chat/rooms/selectable_room_list.h"
#include "common/site_code.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"

namespace {

using roomtest::RoomPageTest;

// Creates the share pickers' room list as a child of the fixture's view_ and drives it with the
// messages a click or a double click sends. A test makes its rooms first and then calls MakeList,
// because the rows are taken from the model at that moment. Results are read from the cells, the
// ticks, the messages recorded by view_ and the pixels of a row drawn into a bitmap. The last test
// needs no window and calls the static text rule directly.
class SelectableRoomListTest : public RoomPageTest {
 protected:
  // The list is destroyed before the base fixture takes its parent away, and is null in a test
  // that never called MakeList. The edition and large-room switches are put back for the next
  // test.
  void TearDown() override {
    SetSite11Edition(false);
    if (list_ != nullptr) list_->DestroyWindow();
    list_.reset();
    SetLargeGroupRooms(false);
    RoomPageTest::TearDown();
  }
  // Loads the model before creating the list, so rooms made after this call are not in the rows.
  // The fixture keeps ownership; the reference is good until TearDown.
  CSelectableRoomList& MakeList() {
    LoadModel();
    list_ = std::make_unique<CSelectableRoomList>();
    EXPECT_TRUE(list_->Create(QStringLiteral(u"방 목록"), CRect(0, 0, 400, 500), &view_, 1009, RGB(255, 255, 255),
                              CString(), TRUE, FALSE, FALSE, FALSE, 16));
    list_->OnInitialUpdate();
    return *list_;
  }
  CStringArray Column(int column) {
    CStringArray out;
    for (int row = 0; row < list_->GetRowCount(); ++row) out << list_->GetItemText(row, column);
    return out;
  }
  // A click on the row as the list's view reports it.
  void Click(int row) { list_->SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row)); }
  // Draws one row into a bitmap of its own, without the screen. The bitmap is given RGB(1, 2, 3),
  // a colour no test expects, so a row that leaves its background unpainted cannot pass by chance.
  COLORREF BackAt(int row) {
    CImageDC dc(400, 70, RGB(1, 2, 3));
    list_->DrawRow(nullptr, &dc, row, 0, 0, 400, 70, FALSE, FALSE, FALSE);
    return dc.GetPixel(300, 5);
  }

  std::unique_ptr<CSelectableRoomList> list_;
};

// Five rooms give four rows: GROUP_quiet and GROUP_big_l both lack a date, but only the second
// counts as a large group room and stays.
TEST_F(SelectableRoomListTest, TheSnapshotTakesDatedRoomsAndLargeGroupRoomsWithTheirTitles) {
  SetLargeGroupRooms(true);
  MakeRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "20260101120000");
  MakeRoom("GROUP_a", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), "20260101110000", "hi",
           QStringLiteral(u"개발팀"));
  MakeRoom("kim_kim", "kim", QStringLiteral(u"김민수"), "20260101100000");
  MakeRoom("GROUP_quiet", "kim,park", QStringLiteral(u"김민수,박지훈"), CString());
  MakeRoom("GROUP_big_l", "kim,choi", QStringLiteral(u"김민수,최민수"), CString());
  CSelectableRoomList& list = MakeList();
  ASSERT_EQ(list.GetRowCount(), 4);
  EXPECT_FALSE(Column(CSelectableRoomList::kCellRoomId).contains("GROUP_quiet"));
  const int one = list.FindRoomRow("kim_lee");
  const int group = list.FindRoomRow("GROUP_a");
  const int self = list.FindRoomRow("kim_kim");
  EXPECT_EQ(list.GetItemText(one, CSelectableRoomList::kCellTitle), QStringLiteral(u"이서연"));
  EXPECT_EQ(list.GetItemText(one, CSelectableRoomList::kCellPictureKey), "lee");
  EXPECT_EQ(list.GetItemText(group, CSelectableRoomList::kCellTitle), QStringLiteral(u"개발팀"));
  // The key leaves out the user and joins the others with "&", so "kim,lee,park" gives "lee&park".
  // A room with nobody else in it falls back to the user's own id, as "kim_kim" shows below.
  EXPECT_EQ(list.GetItemText(group, CSelectableRoomList::kCellPictureKey), "lee&park");
  EXPECT_EQ(list.GetItemText(self, CSelectableRoomList::kCellTitle), QStringLiteral(u"김민수"));
  EXPECT_EQ(list.GetItemText(self, CSelectableRoomList::kCellPictureKey), "kim");
  EXPECT_EQ(list.GetItemText(one, CSelectableRoomList::kCellDeleted), "N");
  // Later changes of the model do not reach the snapshot.
  MakeRoom("kim_park", "kim,park", QStringLiteral(u"김민수,박지훈"), "20260101130000");
  // The model now holds the new room, yet the list still has the four rows it was created with.
  LoadModel();
  EXPECT_EQ(list.GetRowCount(), 4);
}

TEST_F(SelectableRoomListTest, OneTickAtATimeAndTheTickedRoomIsTheSelectedOne) {
  MakeRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "20260101120000");
  MakeRoom("kim_park", "kim,park", QStringLiteral(u"김민수,박지훈"), "20260101110000");
  CSelectableRoomList& list = MakeList();
  const int lee = list.FindRoomRow("kim_lee");
  const int park = list.FindRoomRow("kim_park");
  EXPECT_TRUE(list.GetSelectedRoomId().isEmpty());
  Click(lee);
  EXPECT_EQ(list.GetSelectedRoomId(), "kim_lee");
  EXPECT_TRUE(list.IsRowSelected(lee));
  Click(park);
  EXPECT_EQ(list.TickedRooms(), CStringArray{"kim_park"});
  EXPECT_FALSE(list.IsRowSelected(lee));
  // A second click unticks, and nothing is left to share into.
  Click(park);
  EXPECT_TRUE(list.TickedRooms().isEmpty());
  EXPECT_TRUE(list.GetSelectedRoomId().isEmpty());
  // A range is not a click.
  list.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(lee), static_cast<LPARAM>(park));
  EXPECT_TRUE(list.TickedRooms().isEmpty());
  Click(lee);
  list.SendMessage(UM_UNTICK_ALL_ROOMS, 0, 0);
  EXPECT_TRUE(list.GetSelectedRoomId().isEmpty());
  // The message clears the row selection as well as the tick, and -1 is the answer when no row is
  // selected.
  EXPECT_EQ(list.GetSelectionBound(TRUE), -1);
}

TEST_F(SelectableRoomListTest, LeftRoomsAndShortGroupRoomsUnderTheSwitchCannotBePicked) {
  MakeRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "20260101120000");
  MakeRoom("GROUP_short", "kim,lee,park", QStringLiteral(u"김민수,이서연,박지훈"), "20260101110000");
  ASSERT_TRUE(store_->SetRoomDeleted("kim_lee"));
  CSelectableRoomList& list = MakeList();
  const int left = list.FindRoomRow("kim_lee");
  const int group = list.FindRoomRow("GROUP_short");
  // A left room keeps its row, greyed and marked "Y", so the checks below are about refusing it
  // and not about its absence.
  ASSERT_GE(left, 0);
  EXPECT_EQ(list.GetItemText(left, CSelectableRoomList::kCellDeleted), "Y");
  Click(left);
  EXPECT_TRUE(list.TickedRooms().isEmpty());
  list.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(left), 0);
  // The choice travels as a posted message, so the queue is emptied before its absence is checked.
  listtest::PumpFor(20);
  EXPECT_TRUE(view_.Of(UM_SHARE_ROOM_CHOSEN).empty());
  EXPECT_EQ(BackAt(left), RGB(0xF2, 0xF2, 0xF2));

  EXPECT_TRUE(list.IsRowAvailable(group));
  // The switch is consulted at each question and not stored in the snapshot, so the same list
  // changes its answer without being rebuilt.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.shortGroupRoomsUnavailable = 1; });
  EXPECT_FALSE(list.IsRowAvailable(group));
  Click(group);
  EXPECT_TRUE(list.GetSelectedRoomId().isEmpty());
  // A room ticked before the switch came on is not shared into either.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.shortGroupRoomsUnavailable = 0; });
  Click(group);
  qv::SiteProfile().With([](SiteProfileValues& p) { p.shortGroupRoomsUnavailable = 1; });
  // The tick was set while the room was available, so GetSelectedRoomId must check availability
  // again when it is asked.
  EXPECT_TRUE(list.GetSelectedRoomId().isEmpty());
}

TEST_F(SelectableRoomListTest, ADoubleClickOnARoomPostsItsIdToTheParent) {
  MakeRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "20260101120000");
  CSelectableRoomList& list = MakeList();
  list.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  ASSERT_TRUE(listtest::PumpUntil([&] { return !view_.Of(UM_SHARE_ROOM_CHOSEN).empty(); }));
  // The id arrives as an owned value in wParam; taking it here also frees it.
  EXPECT_EQ(qv::TakePostedValue<CString>(view_.Of(UM_SHARE_ROOM_CHOSEN)[0].wParam), "kim_lee");
}

TEST_F(SelectableRoomListTest, TickedAndPlainRowsAndTheMissingPictures) {
  MakeRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "20260101120000");
  CSelectableRoomList& list = MakeList();
  // Drawing is what notes a missing picture, so the pending keys are read after a redraw.
  list.redraw();
  EXPECT_EQ(list.PendingPictureKeys(), (std::vector<CString>{"lee"}));
  EXPECT_EQ(BackAt(0), RGB(0xFF, 0xFF, 0xFF));
  Click(0);
  EXPECT_EQ(BackAt(0), RGB(0xFF, 0xEF, 0xA5));
  // The tick's colour follows the edition at the time of drawing: the same ticked row changes
  // without another click.
  SetSite11Edition(true);
  EXPECT_EQ(BackAt(0), RGB(0xE2, 0xEB, 0xF2));
}

TEST(SelectableRoomListText, TheSecondLineNamesAttachments) {
  struct Case {
    const char16_t* content;
    const char16_t* shown;
  };
  // Plain text passes unchanged and an "http:" attachment reads as the word for a picture.
  // Otherwise the file name after the last slash or backslash is shown, so the full Windows path
  // gives "plan.xlsx", and an attachment without a name part gives an empty line.
  const Case cases[] = {
      {u"안녕하세요", u"안녕하세요"},
      {u"ATTACH://http:host/a.png", u"사진"},
      {u"ATTACH://1234/report.pdf", u"report.pdf"},
      {u"ATTACH://1234/C:\\Users\\kim\\plan.xlsx", u"plan.xlsx"},
      {u"ATTACH://nothing", u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CSelectableRoomList::ContentLineOf(QString::fromUtf16(c.content)), QString::fromUtf16(c.shown))
        << QString::fromUtf16(c.content).toStdString();
}

}  // namespace
