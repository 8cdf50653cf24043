// The create-room window of the video rooms on the generated skin and the program's
// store: the kinds, the headcount check of picked users, removing everyone but the
// creator, the kind drop-down, the thumbnail and its delete button, the empty title,
// and the openers (one window at a time, the tree's refilling it).
#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>

#include "common/alert_box.h"
#include "common/user_ids_and_names.h"
#include "common/window_kinds.h"
#include "conference/video/create_video_window.h"
#include "conference_fixture.h"
#include "platform/window/owned_post.h"
#include "ui/list/popup_list.h"

namespace {

using conferencetest::ConferenceTest;
using conferencetest::PageParent;
using conferencetest::SavePicture;

// Opens the create-room window through the program's own openers, drives its view with window
// messages, and reads the result back from the member list, the kind label and the alerts. Open
// returns the window whose View() the tests work on, Pick hands over users as a picker would, and
// Ids reads the members in row order. Alert texts land in alerts_ because the fixture replaces the
// alert creator. That hook and the popup hook point into the fixture or a test's locals, so
// TearDown destroys the windows, clears both hooks, and only then runs the base teardown.
class CreateVideoRoomTest : public ConferenceTest {
 protected:
  void SetUp() override {
    ConferenceTest::SetUp();
    // The table starts empty so that the count of 0 in the empty-title test can only mean that the
    // refused attempt wrote no row.
    ASSERT_TRUE(store_->Database().ExecuteSql("DELETE FROM tblMCU"));
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    // The '#' separates the fields of the info text, with the name first. "ghost" and "nobody",
    // used further down, are left out of this list on purpose: they stand for users without a
    // cached name.
    for (const auto& [id, info] : std::vector<std::pair<const char*, const char16_t*>>{
             {"lee", u"이영희#대리#개발팀#1"}, {"park", u"박지훈#팀장#인사팀#2"}, {"choi", u"최유진#과장#인사팀#3"},
             {"jung", u"정수민#사원#영업팀#4"}, {"kang", u"강동원#부장#영업팀#5"}, {"yoon", u"윤서연#대리#총무팀#6"}}) {
      User user;
      user.id = id;
      user.info = QString::fromUtf16(info);
      store_->Directory().PutUser(user);
    }
  }
  void TearDown() override {
    while (CCreateVideoWindow* open = FindCreateVideoWindow()) open->DestroyWindow();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    CPopupList::SetOpenHook({});
    ConferenceTest::TearDown();
  }
  // Takes the tree's route, so with a window already open it returns that same window, refilled
  // with the new ids and kind.
  CCreateVideoWindow* Open(const CStringArray& ids, int kind) {
    CCreateVideoWindow* window = OpenCreateVideoRoomWithUsers(parent_.GetSafeHwnd(), ids, kind);
    EXPECT_NE(window, nullptr);
    return window;
  }
  static CStringArray Ids(CCreateVideoView& view) {
    CStringArray ids;
    view.Members().GetUserIds(ids);
    return ids;
  }
  // The two lists are comma-joined and paired by position. Ownership goes to the receiver, and
  // callers check the view right after this returns, so it has to be a send and not a post.
  void Pick(CCreateVideoView& view, const CString& ids, const CString& names) {
    qv::SendOwned(view.GetSafeHwnd(), CCreateVideoView::kUsersPicked,
                  std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, names}));
  }

  PageParent parent_;
  CStringArray alerts_;
};

TEST_F(CreateVideoRoomTest, EachKindHasItsLabelAndTypeCode) {
  CCreateVideoView& view = Open({}, 0)->View();
  const struct {
    int index;
    const char16_t* label;
    const char* type;
  } kinds[] = {{0, u"개인 방송", "1"}, {1, u"영상통화", "2"}, {2, u"4인 영상회의", "4"}, {3, u"6인 영상회의", "6"},
               {4, u"토킹클럽", "30"}};
  // The type code is not the index: index 2 gives "4" and index 4 gives "30", so reordering the
  // kinds without their codes fails here.
  for (const auto& kind : kinds) {
    view.SetRoomKind(kind.index);
    EXPECT_EQ(view.KindLabel(), QString::fromUtf16(kind.label)) << kind.index;
    EXPECT_EQ(view.RoomType(), QString::fromLatin1(kind.type)) << kind.index;
  }
}

// The frame is 400 x 700 centred on its parent, found by its kind; the tab's opener
// raises the open one as it is, the tree's refills it with its users and kind.
TEST_F(CreateVideoRoomTest, OneWindowAtATimeTheTreeRefillsItTheTabOnlyRaisesIt) {
  CCreateVideoWindow* window = Open({"lee", "ghost"}, 3);
  CRect rect;
  window->GetWindowRect(&rect);
  EXPECT_EQ(rect, CRect(0, 0, 400, 700));
  EXPECT_EQ(window->GetWindowKind(), WINDOW_KIND_CREATE_VIDEO_ROOM);
  CCreateVideoView& view = window->View();
  EXPECT_EQ(view.KindLabel(), QStringLiteral(u"6인 영상회의"));
  EXPECT_EQ(Ids(view), (CStringArray{"kim", "lee", "ghost"}));
  // The creator first and fixed; a user the cache lacks is labelled with the id.
  EXPECT_EQ(view.Members().GetItemText(0, 4), "N");
  EXPECT_EQ(view.Members().GetItemText(0, 5), "Y");
  EXPECT_EQ(view.Members().GetItemText(1, 4), "Y");
  EXPECT_EQ(view.Members().GetItemText(2, 2), "ghost");

  // Same pointer, new content: the kind goes from 3 to 1 and the members are replaced, not
  // appended, so lee and ghost are gone while the creator stays.
  EXPECT_EQ(Open({"park"}, 1), window);
  EXPECT_EQ(view.KindLabel(), QStringLiteral(u"영상통화"));
  EXPECT_EQ(Ids(view), (CStringArray{"kim", "park"}));
  // The title serves as a marker: if the tab's opener refilled the window, this text or the member
  // list would change.
  view.TitleBox().SetText(QStringLiteral(u"그대로"));
  EXPECT_EQ(OpenCreateVideoRoomFromTab(&parent_), window);
  EXPECT_EQ(Ids(view), (CStringArray{"kim", "park"}));
  EXPECT_EQ(view.TitleBox().GetText(), QStringLiteral(u"그대로"));
  // The condition is never true, so this pumps messages for the full time limit and lets the
  // window paint before the picture is taken.
  qvtest::PumpUntil([] { return false; }, 200);
  SavePicture(window, "create_video_room");
}

TEST_F(CreateVideoRoomTest, PicksBeyondTheKindsHeadcountAreRefusedWhole) {
  // Five users plus the creator fill all six seats of kind 3.
  CCreateVideoView& view = Open({"lee", "park", "choi", "jung", "kang"}, 3)->View();
  ASSERT_EQ(Ids(view).size(), 6);
  // lee is already a member and takes no new seat: 6 + 0 is still within 6, so there is no alert.
  Pick(view, "lee", QStringLiteral(u"이영희"));
  EXPECT_TRUE(alerts_.isEmpty());
  EXPECT_EQ(Ids(view).size(), 6);
  // park is already in and yoon is new, so 6 + 1 = 7 exceeds 6. The pick is dropped as a whole.
  Pick(view, "park,yoon", QStringLiteral(u"박지훈,윤서연"));
  EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"화상회의 인원(6명)을 초과하였습니다.")});
  EXPECT_EQ(Ids(view).size(), 6);

  // Within the limit the picks are added in order, labelled from the user cache, a
  // name of the picker for an unknown id.
  alerts_.clear();
  // Changing the kind keeps the members. The six there plus two picks make eight, which this kind
  // accepts.
  view.SetRoomKind(4);
  Pick(view, "yoon,nobody", QStringLiteral(u"윤서연,누군가"));
  EXPECT_TRUE(alerts_.isEmpty());
  EXPECT_EQ(Ids(view), (CStringArray{"kim", "lee", "park", "choi", "jung", "kang", "yoon", "nobody"}));
  EXPECT_EQ(view.Members().GetItemText(7, 2), QStringLiteral(u"누군가"));

  // A personal broadcast has no limit.
  view.SetRoomKind(0);
  CStringArray many;
  for (int i = 0; i < 40; ++i) many << QStringLiteral("u%1").arg(i);
  // The ids double as names here. 8 members + 40 picks = 48 rows.
  Pick(view, many.join(','), many.join(','));
  EXPECT_TRUE(alerts_.isEmpty());
  EXPECT_EQ(Ids(view).size(), 48);
}

TEST_F(CreateVideoRoomTest, RemovingEveryoneKeepsTheCreator) {
  CCreateVideoView& view = Open({"lee", "park"}, 2)->View();
  // The answer is in wParam (0 declined, 1 accepted) and the array names the question. Both must
  // match before the list is cleared, so the first two sends change nothing.
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"CLEARUSER"}));
  EXPECT_EQ(Ids(view).size(), 3) << "declined";
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"OTHER"}));
  EXPECT_EQ(Ids(view).size(), 3) << "another question's answer";
  qv::SendOwnedInLParam(view.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"CLEARUSER"}));
  EXPECT_EQ(Ids(view), CStringArray{"kim"});
}

TEST_F(CreateVideoRoomTest, TheKindDropDownChoosesAndItsClosingClickDoesNotReopenIt) {
  CCreateVideoView& view = Open({}, 2)->View();
  int opened = 0;
  CPopupList::SetOpenHook([&](CPopupList* popup) {
    ++opened;
    EXPECT_EQ(popup->List().GetRowCount(), 5);
    // The point lies 10 pixels into the fifth row (index 4), which is the last of the five kinds.
    // The click is made inside the hook, while the popup is open.
    const LPARAM at = MAKELPARAM(40, 4 * CCreateVideoView::kKindRowHeight + 10);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONUP, 0, at);
  });
  view.SendMessage(WM_COMMAND, CCreateVideoView::kKindButton, 0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(view.KindLabel(), QStringLiteral(u"토킹클럽"));
  EXPECT_EQ(view.RoomType(), "30");
  // The list closed by a click on the kind box: that click opens nothing, the next does.
  CPopupList::SetOpenHook([&](CPopupList* popup) {
    ++opened;
    // Posted, so the close is handled after the hook has returned; the popup goes away without a
    // choice.
    popup->PostMessage(WM_CLOSE, 0, 0);
  });
  CPoint onBox = CCreateVideoView::kKindBox.CenterPoint();
  view.ClientToScreen(&onBox);
  // The deactivation message carries no position, so the cursor has to be over the kind box
  // beforehand. The box is in client coordinates, hence the conversion to screen coordinates.
  QCursor::setPos(onBox.x, onBox.y);
  view.SendMessage(UM_POPUP_LIST_DEACTIVATED, 0, 0);
  // Only one command is swallowed after the deactivation: the count stays at 1 here and reaches 2
  // with the next command.
  view.SendMessage(WM_COMMAND, CCreateVideoView::kKindButton, 0);
  EXPECT_EQ(opened, 1);
  view.SendMessage(WM_COMMAND, CCreateVideoView::kKindButton, 0);
  EXPECT_EQ(opened, 2);
}

TEST_F(CreateVideoRoomTest, ThumbnailChosenShownAndDeleted) {
  CCreateVideoView& view = Open({}, 2)->View();
  const QString picture = folders_.Path("thumb.png");
  QImage image(90, 60, QImage::Format_RGB32);
  // One solid colour, so the centre pixel keeps its exact value however the picture is scaled into
  // the box.
  image.fill(QColor(0, 128, 255));
  ASSERT_TRUE(image.save(picture));
  // Stands in for the file dialog, so the click on the box gets a path without user input.
  view.chooseThumbnailFile = [&](CWnd*) { return picture; };
  const CPoint inBox = CCreateVideoView::kThumbnailBox.CenterPoint();
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inBox.x, inBox.y));
  view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(inBox.x, inBox.y));
  EXPECT_EQ(view.ThumbnailPath(), picture);
  view.UpdateWindow();
  const QImage shown = view.GetWidget()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(inBox.x, inBox.y), QColor(0, 128, 255));
  SavePicture(view.GetParent(), "create_video_room_thumbnail");

  // The delete button's place is asked for after a picture has been set, and the click on it must
  // clear both the path and the drawn picture.
  const CPoint onDelete = view.ThumbnailDeleteRect().CenterPoint();
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onDelete.x, onDelete.y));
  view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onDelete.x, onDelete.y));
  EXPECT_TRUE(view.ThumbnailPath().isEmpty());
  view.UpdateWindow();
  EXPECT_NE(view.GetWidget()->grab().toImage().pixelColor(inBox.x, inBox.y), QColor(0, 128, 255));
}

TEST_F(CreateVideoRoomTest, AnEmptyTitleIsRefusedAndNothingStarts) {
  CCreateVideoWindow* window = Open({"lee"}, 2);
  // The handle is kept because it can still be tested with IsWindow if the window object is gone.
  const HWND frame = window->GetSafeHwnd();
  window->View().SendMessage(WM_COMMAND, CCreateVideoView::kComplete, 0);
  EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"방송 이름을 입력하세요.")});
  EXPECT_TRUE(window->View().RoomCode().isEmpty());
  // Runs pending events first, so a close that was merely posted would already have taken effect
  // when the frame is checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(::IsWindow(frame));
  EXPECT_EQ(One("SELECT COUNT(*) FROM tblMCU"), "0");
}

}  // namespace
