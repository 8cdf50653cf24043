// The video tab and its room list on the program's store: pages of 30 stored rooms
// (a full page lets the next one load, 29 do not), the public rooms on top in reverse
// arrival with a stored copy listed once, the menu by selection, a room without a
// recording refused, the password dialog's one attempt, and a row's pixels (picture,
// live mark, lock, size).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "common/video_tab_messages.h"
#include "common/window_handles.h"
#include "common/screen_geometry.h"
#include "conference/video/create_video_window.h"
#include "conference/video/password_check_dialog.h"
#include "conference/video/sub_video_view.h"
#include "conference/video/sub_video_view_messages.h"
#include "conference_fixture.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "support/raise_order.h"
#include "ui/list/list_messages.h"

namespace {

using conferencetest::ConferenceTest;
using conferencetest::PageParent;

// Answers the next message box with OK, keeping its text.
void AnswerMessageBox(QString* text) {
  // Tries again every 10 ms until the active modal widget is a message box, so another modal
  // window, such as a dialog still on its way to the box, is passed over. Call it before the code
  // that opens the box, since that code blocks in the box's own event loop. The string must
  // outlive the answer.
  QTimer::singleShot(10, [text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      AnswerMessageBox(text);
      return;
    }
    *text = box->text();
    // Clicked after the text is read, because the click closes the box and lets the blocked caller
    // go on.
    box->button(QMessageBox::Ok)->click();
  });
}

class VideoTabTest : public ConferenceTest {
 protected:
  // The base class comes first because it provides the store. Emptying the room table then makes
  // the row counts in each test depend on that test's own rooms.
  void SetUp() override {
    ConferenceTest::SetUp();
    ASSERT_TRUE(store_->Database().ExecuteSql("DELETE FROM tblMCU"));
    page_.reset(dynamic_cast<CSubVideoView*>(CreateVideoTabPage(&parent_)));
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 400, 700, FALSE);
  }
  // A failed assertion in SetUp skips the test body but still runs this, so the page may be null.
  // The window is destroyed while its object still exists, and both go before the base class takes
  // down what they stand on.
  void TearDown() override {
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset();
    ConferenceTest::TearDown();
  }
  CVideoList& List() { return page_->List(); }
  // Rooms r01... with creation times one minute apart, the newest last.
  void StoreRooms(int count) {
    // Zero padding keeps the text order of codes and times equal to the number order, so room 7
    // becomes r07 and sorts before r10. A failed save leaves this helper but not the calling test,
    // which then fails on its row count as well.
    for (int i = 1; i <= count; ++i)
      ASSERT_TRUE(store_->SaveMcuRoom(QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0')), "방", "4",
                                      QStringLiteral("202612281%1").arg(i, 4, 10, QLatin1Char('0')), "김민수", false,
                                      1, 1000, false));
  }
  // Makes a room in memory without storing it. A test adds it to the list's public rooms and
  // reloads to see it among the rows.
  PublicVideoRoom Public(const CString& code, const CString& name) {
    PublicVideoRoom room;
    room.roomCode = code;
    room.typeCode = "6";
    room.name = name;
    room.creatorName = QStringLiteral(u"이영희");
    room.joinerCount = 2;
    room.createTime = "20261228080000";
    return room;
  }
  // Declared before the page, so it is destroyed after it; the page was created with a pointer to
  // this parent.
  PageParent parent_;
  std::unique_ptr<CSubVideoView> page_;
};

TEST_F(VideoTabTest, AFullPageLetsTheNextOneLoadAndAShorterOneDoesNot) {
  // 30 fills a page exactly and 29 falls one short, so the two cases stand on either side of the
  // limit.
  for (const int stored : {30, 29}) {
    // Also removes the r00 that the previous round added, which would otherwise count as a stored
    // room here.
    ASSERT_TRUE(store_->Database().ExecuteSql("DELETE FROM tblMCU"));
    StoreRooms(stored);
    page_->SendMessage(UM_VIDEO_ROOMS_DELETED, 0, 0);  // page 1 again
    EXPECT_EQ(List().GetRowCount(), stored);
    EXPECT_EQ(List().GetItemText(0, kVideoCellCode), QStringLiteral("r%1").arg(stored));  // newest first
    EXPECT_EQ(page_->HasMoreRows(), stored == 30);
    // Saved after page 1 was loaded and older than the rest, so it can enter the list only through
    // a further page load.
    ASSERT_TRUE(store_->SaveMcuRoom("r00", "가장 오래된", "4", "20261201000000", "김민수", false, 1, 1000, false));
    // Stands for the list having painted its last row, which is the cue to load more.
    page_->SendMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
    // After a full page the 31st room is appended. After 29 rooms the list stays as it was,
    // although the store now holds a 30th, because the short page was taken as the end.
    EXPECT_EQ(List().GetRowCount(), stored == 30 ? 31 : 29) << stored;
    EXPECT_EQ(page_->Page(), stored == 30 ? 2 : 1);
  }
}

TEST_F(VideoTabTest, PublicRoomsComeFirstInReverseArrivalAndAStoredCopyIsListedOnce) {
  StoreRooms(2);
  // Shares its code with a public room added below but has another name, so the row's text tells
  // which of the two was listed.
  ASSERT_TRUE(store_->SaveMcuRoom("pubA", "{P:9}저장된 사본", "6", "20261228090000", "이영희", false, 1, 0, true));
  List().PublicRooms().Add(Public("pubA", "A"));
  List().PublicRooms().Add(Public("pubB", "B"));
  List().PublicRooms().Add(Public("pubA", "A again"));  // held already
  page_->SendMessage(UM_VIDEO_ROOMS_DELETED, 0, 0);
  ASSERT_EQ(List().GetRowCount(), 4);
  // pubB arrived last and therefore leads. pubA keeps the name from its first arrival, neither "A
  // again" nor the stored copy's. With the copy dropped, two public and two stored rooms make the
  // four rows.
  const CStringArray expected{"pubB|B|Y|0", "pubA|A|Y|0", "r02|방|N|1000", "r01|방|N|1000"};
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(CStringArray({List().GetItemText(row, kVideoCellCode), List().GetItemText(row, kVideoCellName),
                            List().GetItemText(row, kVideoCellPublic), List().GetItemText(row, kVideoCellSize)})
                  .join('|'),
              expected[row]);
}

TEST_F(VideoTabTest, TheSearchFiltersOnlyWhenAskedFor) {
  StoreRooms(3);
  // The one room whose name contains the search word; the three others share a different name.
  ASSERT_TRUE(store_->SaveMcuRoom("x1", QStringLiteral(u"분기 발표"), "4", "20261228000000", "이영희", false, 1, 5, false));
  page_->SendMessage(UM_VIDEO_ROOMS_DELETED, 0, 0);
  ASSERT_EQ(List().GetRowCount(), 4);
  page_->SearchBox().SetText(QStringLiteral(u"발표"));
  qvtest::PumpFor(20);
  EXPECT_EQ(List().GetRowCount(), 4);  // typing alone changes nothing
  // The request carries the search box's address in wParam, as the box itself would send it.
  page_->SendMessage(UM_SEARCH_REQUEST, reinterpret_cast<WPARAM>(&page_->SearchBox()), 0);
  ASSERT_EQ(List().GetRowCount(), 1);
  EXPECT_EQ(List().GetItemText(0, kVideoCellCode), "x1");
  // Emptying the box is treated like typing: the filtered row stays until the next request, which
  // then brings all four back.
  page_->SearchBox().SetText(CString());
  EXPECT_EQ(List().GetRowCount(), 1);
  page_->SendMessage(UM_SEARCH_REQUEST, reinterpret_cast<WPARAM>(&page_->SearchBox()), 0);
  EXPECT_EQ(List().GetRowCount(), 4);
}

TEST_F(VideoTabTest, TheMenuFollowsTheSelection) {
  StoreRooms(3);
  page_->SendMessage(UM_VIDEO_ROOMS_DELETED, 0, 0);
  // Builds the menu afresh on each call, so the same lambda can be compared after every change of
  // selection.
  const auto ids = [&] {
    std::vector<UINT> out;
    for (const auto& [id, text] : List().MenuItems()) out.push_back(id);
    return out;
  };
  // With nothing selected there is no room to enter or delete, which leaves creating one.
  EXPECT_EQ(ids(), std::vector<UINT>{kVideoCreateCommand});
  List().SelectSingleRow(1);
  EXPECT_EQ(ids(), (std::vector<UINT>{kVideoCreateCommand, kVideoEnterCommand, kVideoDeleteCommand}));
  // Entering needs a single room, so its command drops out at two, while deletion accepts several.
  List().AddToSelection(2);
  EXPECT_EQ(ids(), (std::vector<UINT>{kVideoCreateCommand, kVideoDeleteCommand}));
  EXPECT_EQ(List().MenuItems().back().second, QStringLiteral(u"회의실 삭제"));
  // The confirmed deletion removes both from the store and reloads page 1.
  qv::SendOwnedInLParam(List().GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DELETE"}));
  // Pumps until the reload shows, so the check does not depend on whether the answer is handled at
  // once or through the queue.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return List().GetRowCount() == 1; }));
  // Rows run newest first, so the selected rows 1 and 2 were r02 and r01, and r03 is what remains.
  EXPECT_EQ(One("SELECT group_concat(roomId) FROM tblMCU"), "r03");
}

// Stands where the video tab registers: what the list reports after entering.
class JoinRecorder : public CWnd {
 public:
  // A message-only window is enough, since it has to receive messages and never appears. It takes
  // over the registration, so it must be created before the room is entered.
  JoinRecorder() {
    CreateEx(0, "QvVideoJoinRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    SetVideoTabWindow(GetSafeHwnd());
  }
  // The registration is cleared before the window goes, so that no one looks up a handle to a
  // destroyed window. It is set to none, not back to an earlier window.
  ~JoinRecorder() override {
    SetVideoTabWindow(0);
    DestroyWindow();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_VIDEO_ROOM_JOIN) {
      // The message carries an owned string. Taking it here passes it to this window, so it must
      // be taken once per message.
      joined << *qv::TakePosted<CString>(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  CStringArray joined;
};

TEST_F(VideoTabTest, ARoomWithoutARecordingIsRefusedAndAFinishedOneIsReplayed) {
  // The size of all one bits stands for a room without a recording. Its later creation time puts
  // this room in row 0 and the finished one in row 1.
  ASSERT_TRUE(store_->SaveMcuRoom("none", "없음", "4", "20261228090000", "김민수", false, 1,
                                  static_cast<std::uint64_t>(-1), false));
  ASSERT_TRUE(store_->SaveMcuRoom("done", "{P:1}끝남", "4", "20261228080000", "김민수", true, 1, 500, false));
  page_->SendMessage(UM_VIDEO_ROOMS_DELETED, 0, 0);
  JoinRecorder tab;
  QString text;
  // Armed before entering, because the refusal blocks inside EnterRoom until its box is answered.
  AnswerMessageBox(&text);
  List().EnterRoom(0);
  EXPECT_EQ(text, QStringLiteral(u"저장된 영상이 없습니다"));
  // A join would arrive through the queue, so without this pumping the empty list below would
  // prove nothing.
  qvtest::PumpFor(20);
  EXPECT_TRUE(tab.joined.isEmpty());
  // Finished and protected: replayed without asking for the code.
  List().EnterRoom(1);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !tab.joined.isEmpty(); }));
  EXPECT_EQ(tab.joined, CStringArray{"done"});
}

TEST_F(VideoTabTest, ThePasswordDialogGivesOneAttempt) {
  struct Case {
    const char16_t* typed;
    int result;
    bool errorBox;
  };
  // The exact code, the same letters in another case, and nothing typed: the comparison is
  // case-sensitive and an empty entry counts as wrong.
  const Case cases[] = {{u"Ab12", IDOK, false}, {u"ab12", IDCANCEL, true}, {u"", IDCANCEL, true}};
  for (const Case& c : cases) {
    PasswordCheckDialog dialog(page_.get(), "Ab12");
    QString boxText;
    // DoModal blocks, so the typing is queued first and runs inside the dialog's loop. Capturing
    // by reference holds because DoModal returns before these locals end.
    QTimer::singleShot(0, [&] {
      dialog.CodeEdit().SetText(QString::fromUtf16(c.typed));
      // Has to precede OnOK, which does not return while the error box is open.
      if (c.errorBox) AnswerMessageBox(&boxText);
      dialog.OnOK();
    });
    // A wrong code ends the dialog with IDCANCEL instead of leaving it open for a second try.
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(boxText, c.errorBox ? QStringLiteral(u"비밀번호가 올바르지 않습니다") : QString());
  }
}

// The password dialog closed by its close button leaves the tab's create button shown
// and above the window that the dialog's end brings to the front.
TEST_F(VideoTabTest, ThePasswordDialogsCloseButtonLeavesTheCreateButton) {
  qvtest::RaiseOrder stacking;
  page_->ShowWindow(SW_SHOW);
  page_->SendMessage(UM_VIDEO_SHOW_CREATE_BUTTON, 1, 0);
  // Checked beforehand, since the later check means nothing if the button was never shown.
  ASSERT_TRUE(page_->CreateButton().IsWindowVisible());
  PasswordCheckDialog dialog(&List(), "Ab12");
  QTimer::singleShot(0, [&] { dialog.SendMessage(WM_COMMAND, ID_DIALOG_CLOSE, 0); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Lets any raising or repainting queued by the dialog's end take place before the order is
  // examined.
  qvtest::PumpFor(30);
  EXPECT_TRUE(page_->CreateButton().IsWindowVisible());
  EXPECT_TRUE(stacking.IsAbove(page_->CreateButton().GetWidget(), parent_.GetWidget()));
}

// The create button's form is centred on the tab, not on the main window, and kept
// inside the work area.
TEST_F(VideoTabTest, TheCreateFormIsCentredOnTheTab) {
  // Moves the tab off the parent's left edge, so that centring on the parent would give a
  // different position.
  page_->MoveWindow(200, 0, 200, 500, FALSE);
  page_->ShowWindow(SW_SHOW);
  page_->SendMessage(WM_COMMAND, CSubVideoView::kCreateCommand, 0);
  CCreateVideoWindow* form = FindCreateVideoWindow();
  ASSERT_NE(form, nullptr);
  CRect tab, placed;
  page_->GetWindowRect(&tab);
  form->GetWindowRect(&placed);
  const CRect area = GetMonitorWorkArea(true);
  // Both rectangles are already copied, so the form can go before the checks and none of them can
  // leave it open.
  form->DestroyWindow();
  EXPECT_EQ(placed.left, tab.left + (tab.Width() - placed.Width()) / 2);
  const int centredTop = tab.top + (tab.Height() - placed.Height()) / 2;
  // The bottom limit is applied first and the top last, so a form taller than the work area keeps
  // its top edge visible. For example, a tab at 0 with height 500 and a form of 600 in an area
  // from 0 to 768 give -50, which min leaves and max raises to 0.
  EXPECT_EQ(placed.top, std::max(static_cast<int>(area.top), std::min(centredTop, static_cast<int>(area.bottom) - placed.Height())));
}

TEST_F(VideoTabTest, ARowShowsItsPictureMarksAndSize) {
  ASSERT_TRUE(store_->SaveMcuRoom("live", "{P:1}진행", "6", "20261228090000", "김민수", false, 2, 0, true));
  ASSERT_TRUE(store_->SaveMcuRoom("done", "끝남", "4", "20261228080000", "김민수", true, 3, 1048576, false));
  page_->SendMessage(UM_VIDEO_ROOMS_DELETED, 0, 0);
  ASSERT_EQ(List().GetRowCount(), 2);
  // Draws one row into its own image, without needing the list on screen. The copy is taken
  // because the drawing context ends with the lambda.
  const auto draw = [&](int row) {
    CImageDC dc(400, kVideoRowHeight);
    Gdiplus::Graphics graphics(&dc);
    EXPECT_EQ(List().DrawRow(&graphics, &dc, row, 0, 0, 400, kVideoRowHeight, FALSE, FALSE, TRUE), kVideoRowHeight);
    return dc.Image().copy();
  };
  // True if some pixel in the box is darker than 230 grey. The separator's 221 would count too, so
  // a box must stay clear of the row's last line.
  const auto inked = [](const QImage& image, const QRect& box) {
    for (int x = box.left(); x <= box.right(); ++x)
      for (int y = box.top(); y <= box.bottom(); ++y)
        if (qGray(image.pixel(x, y)) < 230) return true;
    return false;
  };
  const QImage live = draw(0);
  EXPECT_EQ(live.pixel(200, kVideoRowHeight - 1), qRgb(221, 221, 221));
  EXPECT_TRUE(inked(live, QRect(15, 10, 50, 50)));   // the default picture, the type icon over it
  EXPECT_TRUE(inked(live, QRect(75, 17, 16, 16)));   // the live mark
  EXPECT_TRUE(inked(live, QRect(362, 36, 24, 28)));  // the lock at the second line's end
  const QImage done = draw(1);
  // 1048576 bytes are 1024 x 1024, hence one megabyte.
  EXPECT_TRUE(inked(done, QRect(300, 36, 85, 24)));  // "1.0 MB"
  // Nothing of the text or a lock may run into the last 14 columns, which stay as the right
  // margin.
  EXPECT_FALSE(inked(done, QRect(386, 36, 14, 28)));
}

}  // namespace
