// The texts of room rows and the rows a build lists for each search mode.
#include <QScrollBar>

#include "chat/rooms/room_row_texts.h"
#include "common/picture_processing.h"
#include "room_fixture.h"

namespace roomtest {
namespace {

class RoomRowsTest : public RoomPageTest {};

struct TitleCase {
  const char* method;
  int style;
  bool site11;
  const char* roomName;
  const char* ids;
  const char* names;
  const char* title;
};

TEST_F(RoomRowsTest, TitlesFollowTheMethodTheStyleAndTheSite11Cut) {
  const TitleCase cases[] = {
      // A one-to-one room shows its partner's label by the method.
      {"NAME", 1, false, "", "kim,lee", "김민수#사원,이서연#대리", "이서연 대리"},
      {"NAMEONLY", 1, false, "", "kim,lee", "김민수,이서연", "이서연"},
      {"PART NAME", 1, false, "", "kim,lee", "김민수,이서연", "개발팀 이서연 대리"},
      {"PART NAMEONLY", 1, false, "", "kim,lee", "김민수,이서연", "개발팀 이서연"},
      {"NAME ID", 1, false, "", "kim,lee", "김민수,이서연", "이서연 대리(lee)"},
      // A member the user cache does not know is labelled by its stored name.
      {"NAME ID", 1, false, "", "kim,ghost", "김민수,유령#주임", "유령#주임(ghost)"},
      {"NAME", 1, false, "", "kim,ghost", "김민수,유령", "유령"},
      // A named group room: brackets with style 1, the name alone with style 2.
      {"NAME", 1, false, "기획", "kim,lee,park", "김,이,박", "[기획] 이서연 대리, 박지훈 과장"},
      {"NAME", 2, false, "기획", "kim,lee,park", "김,이,박", "기획"},
      {"NAME", 2, false, "", "kim,lee,park", "김,이,박", "이서연 대리, 박지훈 과장"},
      // SITE11: always brackets and labels, names cut before "#".
      {"NAME", 2, true, "기획", "kim,lee", "김#사원,이서연#대리", "[기획] 이서연"},
      // The user alone: the stored names, "#" made a space (cut in SITE11).
      {"NAME", 1, false, "", "kim", "김민수#사원", "김민수 사원"},
      {"NAME", 1, true, "", "kim", "김민수#사원", "김민수"},
      // The signed-in id with a device suffix goes too, unless it is all that is left.
      {"NAME", 1, false, "", "kim@^^@2,lee", "김민수,이서연", "이서연 대리"},
      {"NAME", 1, false, "", "kim,kim@^^@2", "김민수,김민수2", "김민수2"},
      // Lists of different lengths give no labels.
      {"NAME", 1, false, "팀", "kim,lee,park", "김,이", "[팀] "},
      // An empty label takes no separator, behind the name too; style 0 puts the name first.
      {"NAME", 1, false, "팀", "kim,ghost,lee", "김,,이", "[팀] 이서연 대리"},
      {"NAME", 0, false, "팀", "kim,ghost,lee", "김,,이", "팀이서연 대리"},
      // Only the user on other devices: the stored names.
      {"NAME", 1, false, "", "kim@^^@2,kim@^^@3", "김민수#2,김민수#3", "김민수 2,김민수 3"},
  };
  for (const TitleCase& c : cases) {
    RoomTitleRules rules{c.style, c.site11, QString::fromUtf8(c.method)};
    EXPECT_EQ(BuildRoomTitle(QString::fromUtf8(c.roomName), c.ids, QString::fromUtf8(c.names), rules),
              QString::fromUtf8(c.title))
        << c.method << " " << c.style << " " << c.site11 << " " << c.ids;
  }
  // A one-character suffix separator; an id that only begins like the user's stays.
  const CString savedSeparator = GetConcurrentSeparator();
  SetConcurrentSeparator("_");
  const RoomTitleRules rules{1, false, "NAME"};
  EXPECT_EQ(BuildRoomTitle("", "kim_2,lee", QStringLiteral(u"김민수,이서연"), rules), QStringLiteral(u"이서연 대리"));
  EXPECT_EQ(BuildRoomTitle("", "kim,kimchi", QStringLiteral(u"김민수,김치"), rules), QStringLiteral(u"김치"));
  EXPECT_EQ(BuildRoomTitle("", "kim,kim_2", QStringLiteral(u"김민수,김민수2"), rules), QStringLiteral(u"김민수2"));
  SetConcurrentSeparator(savedSeparator);
}

TEST_F(RoomRowsTest, RowCellsCarryKeyCountAndFlags) {
  RoomRowValues room;
  room.roomId = "GROUP_1";
  room.userIds = "kim,lee,park";
  room.userNames = "김,이,박";
  room.unread = "3";
  room.deleted = "Y";
  room.notify = "";
  const RoomRowCells row = MakeRoomRowCells(room, RoomTitleRules{});
  EXPECT_EQ(row.cells[kRoomCellPictureKey], "lee&park");
  EXPECT_EQ(row.cells[kRoomCellOtherCount], "2");
  EXPECT_EQ(row.cells[kRoomCellDeleted], "Y");
  EXPECT_EQ(row.notify, "N");
  room.userIds = "kim";
  EXPECT_EQ(MakeRoomRowCells(room, RoomTitleRules{}).cells[kRoomCellPictureKey], "kim");
}

TEST_F(RoomRowsTest, ContentIsCleanedOfTagsRepliesAndLinks) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"<FONT 10&0&0&0&Gulim>hello", "hello"},
      {"<REPLY kim|a line!#%>answer", "answer"},
      {"<FONT 10&0&0&0&Gulim><REPLY x!#%>both", "both"},
      {"ATTACH://files/2024/report.pdf", "report.pdf"},
      {"C_ATTACH://host:8080/pic/a.png", "사진"},
      {"P_ATTACH://{\"filename\":\"plan.xlsx\"}", "plan.xlsx"},
      {"ATTACH://dir/C:\\docs\\memo.txt", "memo.txt"},
      {"<FONT no end", "<FONT no end"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CleanRoomContent(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
  EXPECT_EQ(CleanRoomContent("ATTACH://files/a.doc||backup/b.doc", true), "a.doc");
}

// The fixture rooms: three with lines, one without (left out), one large group room
// without lines (listed where large rooms exist).
class RoomModesTest : public RoomPageTest {
 protected:
  void SetUp() override {
    RoomPageTest::SetUp();
    MakeRoom("kim_lee", "kim,lee", "김민수,이서연", "20240101090000", "점심 메뉴");
    MakeRoom("GROUP_plan", "kim,lee,park", "김민수,이서연,박지훈", "20240102090000", "회의록 공유", "기획");
    MakeRoom("kim_park", "kim,park", "김민수,박지훈", "20240103090000", "보고서 확인");
    MakeRoom("GROUP_quiet", "kim,choi", "김민수,최민수", "");
    MakePage();
    SignInAndLoad();
  }

  void Search(const CString& kind, const CString& keyword) {
    page_->KindBox().SetText(kind);
    page_->SearchBox().SetText(keyword);
    page_->RequestReload();
    ASSERT_TRUE(WaitIdle());
  }
};

TEST_F(RoomModesTest, EachModeListsItsRoomsNewestFirst) {
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_park", "GROUP_plan", "kim_lee"}));
  // Room name: the title holds the keyword (a member label counts too).
  Search("대화방명", "박지훈");
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_park", "GROUP_plan"}));
  Search("대화방명", "기획");
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"GROUP_plan"}));
  // Participant: the stored names of the others.
  Search("참여자", "이서연");
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"GROUP_plan", "kim_lee"}));
  Search("참여자", "김민수");
  EXPECT_TRUE(Column(kRoomCellId).isEmpty());
  // Content: the rooms with a line holding the keyword, from the store.
  Search("대화 내역", "보고서");
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_park"}));
  EXPECT_EQ(page_->LastBuildMode(), kSearchContent);
  // No keyword: every room again.
  Search("대화방명", "");
  EXPECT_EQ(Column(kRoomCellId).size(), 3);
  EXPECT_FALSE(page_->IsSearchActive());
}

TEST_F(RoomModesTest, TheKeywordReachesTheStoreAsData) {
  Search("대화 내역", "x' OR '1'='1");
  EXPECT_TRUE(Column(kRoomCellId).isEmpty());
}

TEST_F(RoomModesTest, AKindTextThatIsNoItemBuildsNothing) {
  const CStringArray before = Column(kRoomCellId);
  Search("없는 종류", "");
  EXPECT_EQ(Column(kRoomCellId), before);
  EXPECT_EQ(page_->SearchModeOf("없는 종류"), -1);
}

TEST_F(RoomModesTest, TheKindBitsGiveTheirModes) {
  EXPECT_EQ(page_->KindItems(), CStringArray({"대화방명", "참여자", "대화 내역"}));
  EXPECT_EQ(page_->SearchModeOf("대화방명"), kSearchRoomName);
  EXPECT_EQ(page_->SearchModeOf("참여자"), kSearchParticipant);
  EXPECT_EQ(page_->SearchModeOf("대화 내역"), kSearchContent);
}

TEST_F(RoomModesTest, AnUnchangedSetIsUpdatedInPlaceKeepingScrollAndPictures) {
  for (int i = 0; i < 20; ++i)
    MakeRoom(QString("kim_u%1").arg(i, 2, 10, QChar('0')), "kim,lee", "김민수,이서연",
             QString("202312%1090000").arg(i + 10), "old");
  LoadModel();
  page_->RequestReload();
  ASSERT_TRUE(WaitIdle());
  CRoomList& list = page_->RoomList();
  ASSERT_EQ(list.GetRowCount(), 23);
  const QString pictureFile = folders_.ProgramDir() + "room.png";
  QImage square(60, 60, QImage::Format_ARGB32);
  square.fill(Qt::blue);
  ASSERT_TRUE(square.save(pictureFile));
  list.StoreRoomPicture("kim_lee", pictureFile, 50, 25, true);
  list.redraw();
  list.ScrollToRow(10, TRUE);
  const int offset = list.GetScrollOffset();
  ASSERT_GT(offset, 0);
  CRoomInfoMgr::GetInstance().FindRoom("kim_lee")->SetLastTalkContent("새 내용");
  page_->RequestReload();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(list.GetScrollOffset(), offset);
  EXPECT_FALSE(list.FindItemByRoomId("kim_lee").isNull());
  EXPECT_EQ(list.GetItemText(list.FindRoomRow("kim_lee"), kRoomCellContent), "새 내용");
}

TEST_F(RoomModesTest, LargeGroupRoomsWithoutLinesAreListed) {
  SetLargeGroupRooms(true);
  MakeRoom("GROUP_all_l", "kim,lee,park", "김,이,박", "");
  LoadModel();
  page_->RequestReload();
  ASSERT_TRUE(WaitIdle());
  SetLargeGroupRooms(false);
  EXPECT_TRUE(Column(kRoomCellId).contains("GROUP_all_l"));
  EXPECT_FALSE(Column(kRoomCellId).contains("GROUP_quiet"));
}

TEST_F(RoomModesTest, AllKindsSearchesTheStoreAndTellsOfNoResult) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.talkSearchKinds = 15; });
  DestroyPage();
  MakePage();
  page_->RequestReload();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(page_->KindItems().front(), "전체검색");
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"kim_park", "GROUP_plan", "kim_lee"}));
  Search("전체검색", "회의록");
  EXPECT_EQ(Column(kRoomCellId), CStringArray({"GROUP_plan"}));
  EXPECT_EQ(page_->RoomList().GetFilterKeyword(), "회의록");
  EXPECT_TRUE(page_->SearchBox().GetText().isEmpty());
}

}  // namespace
}  // namespace roomtest
