// The room list on its own: how rows are drawn and hidden, which pictures are asked
// for and when, keys, bells, the selection flags, and drags out of and into rows.
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "alerts/alert_window.h"
#include "chat/rooms/room_delete.h"
#include "common/alert_box.h"
#include "common/queued_talk_files.h"
#include "common/site_code.h"
#include "common/window_factory.h"
#include "common/user_folders.h"
#include "net/photo_download_queue.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/virtual_keys.h"
#include "room_fixture.h"

namespace roomtest {
namespace {

// qRgb gives an opaque colour and IsRed compares the whole pixel, so a blended edge pixel of a
// badge does not count as red.
constexpr QRgb kBadgeRed = qRgb(0xE5, 0x49, 0x3A);

// Fixture for tests that work on the page's room list directly. It resets what lives outside the
// page, the edition switch, the photo requests and the queued files. TearDown runs even when a
// test stops at an ASSERT, so nothing of that is carried into the next test.
class RoomListTest : public RoomPageTest {
 protected:
  void SetUp() override {
    RoomPageTest::SetUp();
    // Cleared after the base set-up, so a test sees only the photo requests made from here on.
    ClearPhotoRequests();
  }
  void TearDown() override {
    SetSite11Edition(false);
    ClearPhotoRequests();
    ClearQueuedTalkFiles();
    RoomPageTest::TearDown();
  }

  // Builds a row without the store or the title rules. The picture key and the member names are
  // the same whatever ids are passed, so a test that varies the ids changes only the id list and
  // the count of others.
  static RoomRowCells Row(const CString& roomId, const CString& title, const CString& unread,
                          const CString& ids = QStringLiteral("kim,lee"), const CString& notify = QStringLiteral("Y")) {
    RoomRowCells row;
    row.cells[kRoomCellPictureKey] = QStringLiteral("lee");
    row.cells[kRoomCellTitle] = title;
    row.cells[kRoomCellContent] = QStringLiteral("hello");
    // The commas give the members besides the first: "kim,lee" gives 1, "kim" alone gives 0 and
    // "kim,a,b,c,d" gives 4.
    row.cells[kRoomCellOtherCount] = QString::number(ids.count(QLatin1Char(',')));
    row.cells[kRoomCellDate] = QStringLiteral("20240101090000");
    row.cells[kRoomCellUnread] = unread;
    row.cells[kRoomCellId] = roomId;
    row.cells[kRoomCellMemberIds] = ids;
    row.cells[kRoomCellMemberNames] = QStringLiteral("김민수,이서연");
    row.cells[kRoomCellDeleted] = QStringLiteral("N");
    row.notify = notify;
    return row;
  }

  // The row drawn alone into a 400 x 70 picture.
  QImage Draw(int row, int height = 70) {
    // The list's window takes no part: the row is painted straight into a picture of its own at
    // 0,0. SITE11 tests pass a height of 62, the row height there. The copy gives the caller
    // pixels of its own, as the dc ends with this call.
    CImageDC dc(400, height);
    page_->RoomList().DrawRow(nullptr, &dc, row, 0, 0, 400, height, FALSE, FALSE, TRUE);
    return dc.Image().copy();
  }

  static bool IsRed(const QImage& image, int x, int y) { return image.pixel(x, y) == kBadgeRed; }
};

// A batch lists each room once, its first row winning, into an empty list and into
// one that already shows some of its rooms.
TEST_F(RoomListTest, AppendedRoomsKeepOneRowEachTheFirstOfTheBatch) {
  MakePage();
  CRoomList& list = page_->RoomList();
  // Id and title together in row order, so one comparison checks the order, the number of rows and
  // which of two duplicates was kept.
  const auto titles = [&] {
    CStringArray shown;
    for (int row = 0; row < list.GetRowCount(); ++row)
      shown << list.GetItemText(row, kRoomCellId) + "=" + list.GetItemText(row, kRoomCellTitle);
    return shown;
  };
  list.AppendRoomRows({Row("kim_a", "a1", "0"), Row("kim_b", "b", "0"), Row("kim_a", "a2", "0")});
  EXPECT_EQ(titles(), (CStringArray{"kim_a=a1", "kim_b=b"}));
  // Two kinds of duplicate at once: kim_a is already listed, so "a3" neither adds a row nor
  // changes its title, and kim_c comes twice in the batch, so only "c1" is added.
  list.AppendRoomRows({Row("kim_c", "c1", "0"), Row("kim_a", "a3", "0"), Row("kim_c", "c2", "0")});
  EXPECT_EQ(titles(), (CStringArray{"kim_a=a1", "kim_b=b", "kim_c=c1"}));
  list.ClearRoomRows();
  list.AppendRoomRows({Row("kim_b", "b2", "0"), Row("kim_b", "b3", "0")});
  EXPECT_EQ(titles(), (CStringArray{"kim_b=b2"})) << "a cleared list forgets its rooms";
}

// A rebuild writes its rows into the cleared rows' storage: what was drawn and held
// there before must not show through, longer and shorter lists alike.
TEST_F(RoomListTest, RowsBuiltIntoClearedRowsShowAsNewRows) {
  MakePage();
  CRoomList& list = page_->RoomList();
  // Chosen against the three rows they replace: the first has a longer title than the row before
  // it, while the second goes from unread "123" to "0", so a badge left over from the old row
  // would show in the pictures.
  const std::vector<RoomRowCells> next = {Row("kim_d", "넷째 방의 긴 제목", "12", "kim,lee,park"),
                                          Row("kim_e", "e", "0")};
  const auto drawAll = [&] {
    std::vector<QImage> drawn;
    for (int row = 0; row < list.GetRowCount(); ++row) drawn.push_back(Draw(row));
    return drawn;
  };
  const auto texts = [&] {
    CStringArray shown;
    for (int row = 0; row < list.GetRowCount(); ++row)
      for (int c = 0; c < kRoomCellCount; ++c) shown << list.GetItemText(row, c);
    return shown;
  };
  list.AppendRoomRows({Row("kim_a", "첫째", "7"), Row("kim_b", "b", "123"), Row("kim_c", "c", "0")});
  // The pictures are dropped; the drawing is there so that the rows have been drawn once before
  // they are cleared. Without it the rebuild would only reuse rows that never held anything from a
  // drawing.
  drawAll();
  list.ClearRoomRows();
  list.AppendRoomRows(next);
  const std::vector<QImage> reused = drawAll();
  const CStringArray reusedTexts = texts();
  list.ClearRoomRows();
  // The clear alone keeps the rows for reuse. Releasing them makes the next append build new ones,
  // which gives the reference that the reused rows must match in text and in pixels.
  list.ReleaseSpareRows();
  list.AppendRoomRows(next);
  EXPECT_EQ(texts(), reusedTexts);
  EXPECT_EQ(drawAll(), reused);
  // More rows than the clear kept: the rest are new rows.
  list.ClearRoomRows();
  // The clear left two rows and three come in, so kim_f and kim_g take old rows and kim_h gets a
  // new one. Its unread "7" shows that the new row is filled like the others.
  list.AppendRoomRows({Row("kim_f", "f", "0"), Row("kim_g", "g", "0"), Row("kim_h", "h", "7")});
  EXPECT_EQ(list.RoomIdsInOrder(), (CStringArray{"kim_f", "kim_g", "kim_h"}));
  EXPECT_EQ(list.GetItemText(2, kRoomCellUnread), "7");
  list.ReleaseSpareRows();
}

// A room is found at its row wherever the row moved, after removals, after a clear
// whose rows other rooms took, and after a row left by the list's own removal.
TEST_F(RoomListTest, RoomsAreFoundWhereTheirRowsAre) {
  MakePage();
  CRoomList& list = page_->RoomList();
  // The rows found for the ids, in the order asked; a room that is not listed gives -1.
  const auto rowsOf = [&](const CStringArray& ids) {
    std::vector<int> found;
    for (const CString& id : ids) found.push_back(list.FindRoomRow(id));
    return found;
  };
  list.AppendRoomRows({Row("kim_a", "a", "0"), Row("kim_b", "b", "0"), Row("kim_c", "c", "0")});
  // kim_c goes from row 2 to row 0, which pushes kim_a and kim_b down by one, so their rows must
  // be right too, not only that of the moved room.
  list.MoveOrInsertRoomRow("kim_c", 0);
  EXPECT_EQ(rowsOf({"kim_c", "kim_a", "kim_b"}), (std::vector<int>{0, 1, 2}));
  list.RemoveRoomRow("kim_a");
  EXPECT_EQ(rowsOf({"kim_c", "kim_a", "kim_b"}), (std::vector<int>{0, -1, 1}));
  list.ClearRoomRows();
  list.AppendRoomRows({Row("kim_d", "d", "0"), Row("kim_c", "c", "0")});
  // kim_b was at row 1 before the clear and kim_c has that row now. A lookup that kept old places
  // would still find kim_b there.
  EXPECT_EQ(rowsOf({"kim_b", "kim_c", "kim_d"}), (std::vector<int>{-1, 1, 0}));
  list.AddRoomRow(0, Row("kim_e", "e", "0"));
  EXPECT_EQ(rowsOf({"kim_e", "kim_d", "kim_c"}), (std::vector<int>{0, 1, 2}));
  // The base list's own removal: the room is gone and may come back.
  list.removeItem(0);
  EXPECT_EQ(rowsOf({"kim_e", "kim_d", "kim_c"}), (std::vector<int>{-1, 0, 1}));
  // Position -1 appends, so kim_e comes back as row 2 and the other two stay where they are.
  list.AddRoomRow(-1, Row("kim_e", "e2", "0"));
  EXPECT_EQ(rowsOf({"kim_e", "kim_d", "kim_c"}), (std::vector<int>{2, 0, 1}));
  // Refreshing a room that is not listed does nothing; it must not add a row.
  list.RefreshRoomRow("kim_x");
  EXPECT_EQ(list.GetRowCount(), 3);
  list.ReleaseSpareRows();
}

TEST_F(RoomListTest, UnreadBadgesTakeTheShortOrTheLongImage) {
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_a", "a", "0"));
  list.AddRoomRow(-1, Row("kim_b", "b", "7"));
  list.AddRoomRow(-1, Row("kim_c", "c", "12"));
  list.AddRoomRow(-1, Row("kim_d", "d", "123"));
  // The short badge: 18 pixels ending 15 from the right, 10 above the bottom.
  const QImage none = Draw(0), seven = Draw(1), twelve = Draw(2), many = Draw(3);
  // The badge ends at x = 400 - 15 = 385 and the short one starts at 385 - 18 = 367, so x = 369
  // lies just inside it.
  EXPECT_FALSE(IsRed(none, 369, 51));
  EXPECT_TRUE(IsRed(seven, 369, 51));
  // x = 352 is left of 367, so red here would mean that one digit took the long badge.
  EXPECT_FALSE(IsRed(seven, 352, 51));
  // The long badge: 42 pixels wide.
  EXPECT_TRUE(IsRed(twelve, 352, 51));
  // The long badge starts at 385 - 42 = 343, so x = 352 is inside it. Two and three digits share
  // this image.
  EXPECT_TRUE(IsRed(many, 352, 51));
  // The separator along the bottom edge.
  EXPECT_EQ(none.pixel(200, 69), qRgb(0xE6, 0xE6, 0xE6));
}

TEST_F(RoomListTest, PlaceholdersCountTheMembersWhenPhotosAreHidden) {
  folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", "Y");
  // Values read earlier may be cached, so the cache is emptied after the ini is written and before
  // the page is made.
  ClearIniValueCache();
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim", "나", "0", "kim"));
  list.AddRoomRow(-1, Row("kim_lee", "lee", "0"));
  list.AddRoomRow(-1, Row("GROUP_five", "five", "0", "kim,a,b,c,d"));
  CString text;
  EXPECT_FALSE(list.GetRowPicture(0, text).isNull());
  // The number includes the user: "kim" alone reads 1, and "kim,lee" with its one other member
  // reads 2.
  EXPECT_EQ(text, "1명");
  list.GetRowPicture(1, text);
  EXPECT_EQ(text, "2명");
  list.GetRowPicture(2, text);
  EXPECT_EQ(text, "5명");
  EXPECT_TRUE(list.PendingPictures().empty());  // a placeholder asks for nothing
}

TEST_F(RoomListTest, APinnedRoomShowsThePin) {
  SetTopFixedRooms(true);
  MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101090000");
  MakeRoom("kim_park", "kim,park", "김민수,박지훈", "20240101090000");
  // The pin goes to the store, so it has to be set before LoadModel brings the rooms into memory.
  store_->SetRoomTopFixed("kim_lee", "1", false);
  LoadModel();
  MakePage();
  CRoomList& list = page_->RoomList();
  // Both rows get the same title, content and picture key, so a difference between the two
  // pictures can only come from the pin.
  list.AddRoomRow(-1, Row("kim_lee", "same", "0"));
  list.AddRoomRow(-1, Row("kim_park", "same", "0"));
  const QImage pinned = Draw(0), plain = Draw(1);
  const QImage pinArea = pinned.copy(60, 0, 260, 40);
  EXPECT_NE(pinArea, plain.copy(60, 0, 260, 40));
  // The lower 30 pixels must be equal over the full width: the pin belongs to the upper part and
  // may not move the content line.
  EXPECT_EQ(pinned.copy(0, 40, 400, 30), plain.copy(0, 40, 400, 30));
}

TEST_F(RoomListTest, MissingPicturesAreAskedForOnceASecondAfterTheLastRedraw) {
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_lee", "lee", "0"));
  list.AddRoomRow(-1, Row("GROUP_g", "g", "0", "kim,a,b,c,d,e"));
  list.AddRoomRow(-1, Row("kim_has", "has", "0"));
  const QString file = folders_.Path("pic.png");
  QImage square(60, 60, QImage::Format_ARGB32);
  square.fill(Qt::green);
  ASSERT_TRUE(square.save(file));
  // This room has its picture before the redraw, so it must be missing from the pending list
  // below.
  list.StoreRoomPicture("kim_has", file, 50, 25, true);
  list.redraw();
  const auto pending = list.PendingPictures();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].second, "kim_lee");
  EXPECT_EQ(pending[1].second, "GROUP_g");
  // Drawing only notes what is missing. The requests follow later from the message loop, which is
  // why the test has to pump messages before it looks again.
  EXPECT_TRUE(PendingPhotoRequests().empty());
  ASSERT_TRUE(listtest::PumpUntil([] { return !PendingPhotoRequests().empty(); }, 5000));
  const auto requests = PendingPhotoRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].id, "kim_lee");
  // With one other member the picture key is a single id, which names the file.
  EXPECT_TRUE(requests[0].url.endsWith("/lee.jpg")) << requests[0].url.toStdString();
  EXPECT_EQ(requests[1].id, "GROUP_g");
  EXPECT_TRUE(requests[1].url.contains("/[40:40]")) << requests[1].url.toStdString();
}

TEST_F(RoomListTest, KeysSelectOpenAndWriteNotes) {
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_lee", "lee", "3"));
  list.AddRoomRow(-1, Row("kim_park", "park", "0", "kim,park"));
  // Nothing is selected yet, so Up has nowhere to go and is not taken, while Down starts at the
  // first row.
  EXPECT_FALSE(list.OnListKeyDown(VK_UP));
  EXPECT_TRUE(list.OnListKeyDown(VK_DOWN));
  EXPECT_EQ(list.GetAnchorRow(), 0);
  EXPECT_TRUE(list.OnListKeyDown(VK_END));
  EXPECT_EQ(list.GetAnchorRow(), 1);
  // Home goes back to row 0, so that Return opens kim_lee and not the last row.
  EXPECT_TRUE(list.OnListKeyDown(VK_HOME));
  EXPECT_TRUE(list.OnListKeyDown(VK_RETURN));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].roomId, "kim_lee");
  EXPECT_EQ(opened_[0].showCommand, 5);
  EXPECT_TRUE(list.OnListKeyDown('T'));
  EXPECT_TRUE(list.OnListKeyDown('M'));
  // Both letters are taken as keys, but only one note comes of the two. Its recipients leave out
  // the user, so "kim,lee" gives "lee".
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].recipientIds, CStringArray({"lee"}));
  EXPECT_EQ(notes_[0].mode, NoteWindowMode::kWrite) << "a note to write";
  EXPECT_FALSE(list.OnListKeyDown('Q'));
  EXPECT_EQ(list.GetSelectionFlags(), 1 + 2);
}

TEST_F(RoomListTest, TheDeleteKeyAsksAndTheAnswerDeletesTheSelectedRooms) {
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101090000");
  MakeRoom("kim_park", "kim,park", "김민수,박지훈/팀장", "20240101080000");
  MakeRoom("kim_choi", "kim,choi", "김민수,최민수", "20240101070000");
  MakePage();
  SignInAndLoad();
  CRoomList& list = page_->RoomList();
  ASSERT_EQ(list.RoomIdsInOrder(), CStringArray({"kim_lee", "kim_park", "kim_choi"}));
  const HWND page = page_->GetSafeHwnd();
  const CString question = QStringLiteral(u"대화 내용이 모두 삭제됩니다.\n삭제하시겠습니까?");
  // Answers the question box as a click on its button would. The ASSERT inside leaves only the
  // lambda, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well. SendMessage
  // returns after the box has handled the answer; the deletion itself is waited for with WaitIdle.
  auto click = [&](int button) {
    IOpenFrame* box = FindAlertBox(question, page);
    ASSERT_NE(box, nullptr);
    ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(button), BN_CLICKED), 0);
  };

  // Without the permission the key only says so.
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, kNoRoomDeletePermission);
  list.SelectSingleRow(0);
  // The key counts as handled even when the permission is missing; the user gets the notice in
  // place of the question.
  EXPECT_TRUE(list.OnListKeyDown(VK_DELETE));
  EXPECT_NE(FindAlertBox(QStringLiteral(u"해당 권한이 없습니다."), page), nullptr);
  EXPECT_EQ(FindAlertBox(question, page), nullptr);
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT, 0);

  // The second answer keeps the rooms; the first deletes both selected ones, the
  // name with a "/" surviving the escaped "/" join.
  list.SelectSingleRow(2);
  // Rows 2 and 1 are now selected, kim_choi and kim_park, the latter with the "/" in a member
  // name.
  list.AddToSelection(1);
  EXPECT_TRUE(list.OnListKeyDown(VK_DELETE));
  ASSERT_NO_FATAL_FAILURE(click(IDCANCEL));
  // Waiting before the count matters: a deletion started by mistake would otherwise finish unseen
  // after the check.
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.GetRowCount(), 3);
  // Nothing is selected again here, so this also shows that a cancelled question leaves the
  // selection as it was.
  EXPECT_TRUE(list.OnListKeyDown(VK_DELETE));
  ASSERT_NO_FATAL_FAILURE(click(IDOK));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.RoomIdsInOrder(), CStringArray({"kim_lee"}));
  // The rows must be gone from the store too, not just from the list, or the next load would bring
  // the rooms back.
  for (const char* gone : {"kim_park", "kim_choi"}) {
    CStringTable rows;
    store_->GetChatRoomRow(gone, rows);
    EXPECT_EQ(rows.GetSize(), 0) << gone;
  }
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
}

TEST_F(RoomListTest, TheHotKeysComeFromHotKeyIni) {
  // The ini key replaces Return as the opening key, it does not add a second one.
  folders_.Installed("HotKey.ini", "TALK_LIST", "Open", "O");
  ClearIniValueCache();
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_lee", "lee", "0"));
  list.SelectSingleRow(0);
  EXPECT_TRUE(list.OnListKeyDown('O'));
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_TRUE(list.OnListKeyDown(VK_RETURN));  // still taken, but opens nothing now
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(RoomListTest, TheKeywordHidesTitlesWithoutItCaseSensitively) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.keywordHighlight = 1; });
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_a", "xABCx", "0"));
  list.AddRoomRow(-1, Row("kim_b", "xabcx", "0"));
  list.SetFilterKeyword("abc");
  // A hidden row stays in the list with height 0, so the row numbers of the other rooms do not
  // shift.
  EXPECT_EQ(list.GetRowHeight(nullptr, 0), 0);
  EXPECT_EQ(list.GetRowHeight(nullptr, 1), 70);
  // This pixel lies on the separator line, which any drawn row would have made grey.
  EXPECT_TRUE(Draw(0).pixel(200, 69) == qRgb(255, 255, 255));  // nothing drawn
  // The profile value is looked at when the height is asked for: the keyword is still set, yet the
  // row is back at full height at once.
  qv::SiteProfile().With([](SiteProfileValues& p) { p.keywordHighlight = 0; });
  EXPECT_EQ(list.GetRowHeight(nullptr, 0), 70);
}

TEST_F(RoomListTest, Site11MarksTheKeywordInTitleAndContentInsteadOfHidingRows) {
  SetSite11Edition(true);
  qv::SiteProfile().Set(&SiteProfileValues::keywordHighlight, 1);
  MakePage();
  CRoomList& list = page_->RoomList();
  RoomRowCells row = Row("kim_a", "xx hello xx", "0");
  row.cells[kRoomCellContent] = QStringLiteral("yy hello yy");
  list.AddRoomRow(-1, row);
  // Taken before the keyword is set, as the picture that the marked and the unmarked drawings are
  // compared with.
  const QImage plain = Draw(0, 62);
  list.SetFilterKeyword("hello");
  EXPECT_EQ(list.GetRowHeight(nullptr, 0), 62) << "SITE11 hides no row";
  const QImage marked = Draw(0, 62);
  // Looks for one differing pixel between x = 65 and 299 in the lines from top up to, but not
  // including, bottom. Separate bands tell a mark in the title from one in the content.
  auto differsIn = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 65; x < 300; ++x)
        if (plain.pixel(x, y) != marked.pixel(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(differsIn(15, 30)) << "the title";
  EXPECT_TRUE(differsIn(35, 55)) << "the content";
  qv::SiteProfile().With([](SiteProfileValues& p) { p.keywordHighlight = 0; });
  // The same keyword again with highlighting off must give exactly the pixels of the row drawn
  // without a keyword.
  list.SetFilterKeyword("hello");
  EXPECT_EQ(Draw(0, 62), plain) << "highlighting off";
}

TEST_F(RoomListTest, Site11BellsFlipOnlyWhenPressAndReleaseMeetOnTheBell) {
  SetSite11Edition(true);
  MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101090000");
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_lee", "lee", "0"));
  list.AddRoomRow(-1, Row("kim_park", "park", "0", "kim,park", "N"));
  EXPECT_EQ(list.GetRowHeight(nullptr, 0), 62);
  // The picture is dropped; the row is drawn so that the bell has a rectangle to read and press.
  Draw(0, 62);
  const CRect bell = list.Bells().at(0).rect;
  ASSERT_FALSE(bell.IsRectEmpty());
  EXPECT_EQ(list.Bells().at(1).notify, 0);
  list.BellPress(bell.CenterPoint());
  EXPECT_EQ(list.Bells().at(0).state, 3);
  // A release away from the bell ends the press, state 3 back to 0, and leaves the notify value at
  // 1.
  list.BellRelease(CPoint(5, 5));
  EXPECT_EQ(list.Bells().at(0).notify, 1);
  EXPECT_EQ(list.Bells().at(0).state, 0);
  list.BellPress(bell.CenterPoint());
  list.BellRelease(bell.CenterPoint());
  EXPECT_EQ(list.Bells().at(0).notify, 0);
  CStringTable row;
  ASSERT_TRUE(store_->GetChatRoomRow("kim_lee", row));
  // The flip must also be written to the store, where off is kept as "N".
  EXPECT_EQ(row.GetCell(0, kRecordNotify), "N");
}

TEST_F(RoomListTest, ARoomDraggedOutBecomesAShortcutWithTheLineMarker) {
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_lee", "lee", "0"));
  const CString path = list.MakeRoomShortcut(0);
  ASSERT_FALSE(path.isEmpty());
  // The file is named after the other member, not after the row's title, which is "lee" here.
  EXPECT_TRUE(path.endsWith("/이서연.desktop")) << path.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.contains(GetProgramFolder() + "/QuorvexTalk")) << text.toStdString();
  EXPECT_TRUE(text.contains("type=talk&roomId=kim_lee")) << text.toStdString();
  // The caller owns the returned data, so the test holds it in a unique_ptr.
  std::unique_ptr<QMimeData> data(CRoomList::MakeRoomDragData(path));
  ASSERT_EQ(data->urls().size(), 1);
  EXPECT_EQ(data->urls().front().toLocalFile(), path);
  EXPECT_EQ(data->data("QuorvexLine"), QByteArray(1, '\0'));
  // There is no row 5, and a row out of range gives an empty path instead of a file.
  EXPECT_TRUE(list.MakeRoomShortcut(5).isEmpty());
}

TEST_F(RoomListTest, FilesDroppedOnARowWaitForItsRoomBelowTheRowsForNone) {
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_lee", "lee", "0"));
  list.AddRoomRow(-1, Row("kim_park", "park", "0", "kim,park"));
  // Rows are 70 high: y = 10 falls in row 0, 75 in row 1 (70 to 139), and 145 is below both, which
  // gives -1.
  EXPECT_EQ(list.DropTargetRow(10), 0);
  EXPECT_EQ(list.DropTargetRow(75), 1);
  EXPECT_EQ(list.DropTargetRow(145), -1);
  list.DropFilesOnRow(1, {"/tmp/a.txt", "/tmp/b.png"});
  // The files are queued under the room's id and the room is opened; peeking leaves them in the
  // queue.
  EXPECT_EQ(PeekQueuedTalkFiles("kim_park"), CStringArray({"/tmp/a.txt", "/tmp/b.png"}));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].roomId, "kim_park");
  // With this value at "N" the drop is ignored, so nothing is queued for kim_lee.
  store_->SetConfigValue("USE_ADD_FILE", "N");
  list.DropFilesOnRow(0, {"/tmp/c.txt"});
  EXPECT_TRUE(PeekQueuedTalkFiles("kim_lee").isEmpty());
  store_->SetConfigValue("USE_ADD_FILE", "Y");
}

TEST_F(RoomListTest, RowOperationsKeepOneRowPerRoom) {
  MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101090000", "첫 줄");
  MakeRoom("GROUP_x", "kim,lee,park", "김민수#사원,이서연#대리,박지훈", "20240101090000", "x", "팀");
  LoadModel();
  MakePage();
  CRoomList& list = page_->RoomList();
  list.AddRoomRow(-1, Row("kim_lee", "lee", "0"));
  list.AddRoomRow(-1, Row("kim_lee", "again", "0"));
  EXPECT_EQ(list.GetRowCount(), 1);
  EXPECT_EQ(list.GetFirstUnpinnedIndex(), 0);
  // Inserted from the store: the names cut before "#", the name in brackets.
  list.MoveOrInsertRoomRow("GROUP_x", 5);
  ASSERT_EQ(list.GetRowCount(), 2);
  EXPECT_EQ(list.GetItemText(1, kRoomCellId), "GROUP_x");
  // The stored names lose what follows "#", and the user's own name is left out.
  EXPECT_EQ(list.GetItemText(1, kRoomCellTitle), "[팀] 이서연, 박지훈");
  // The room is listed by now, so the same call moves its row and adds none.
  list.MoveOrInsertRoomRow("GROUP_x", 0);
  EXPECT_EQ(list.GetItemText(0, kRoomCellId), "GROUP_x");
  // A room whose member lists still hold the long-text key is not refreshed.
  CRoomInfoMgr::GetInstance().FindRoom("kim_lee")->SetUserNames("[$CLOBKEY$]123");
  list.RefreshRoomRow("kim_lee");
  // The title stays as the row was added, since the refresh was skipped as a whole.
  EXPECT_EQ(list.GetItemText(1, kRoomCellTitle), "lee");
  CRoomInfoMgr::GetInstance().FindRoom("kim_lee")->SetUserNames("김민수,이서연");
  list.RefreshRoomRow("kim_lee");
  // The stored name is bare, so the rank in the title comes from the member's label, not from the
  // room's name list.
  EXPECT_EQ(list.GetItemText(1, kRoomCellTitle), "이서연 대리");
  list.RemoveRoomRow("GROUP_x");
  EXPECT_EQ(list.RoomIdsInOrder(), CStringArray({"kim_lee"}));
}

}  // namespace
}  // namespace roomtest
