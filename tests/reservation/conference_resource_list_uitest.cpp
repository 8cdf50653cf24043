// The room rows as drawn and pressed: a bookable row's dark texts, projector mark and
// booking button, a closed room's grey texts and "예약불가 " mark with its reason
// as tooltip, the hover fill, and the booking button's press and release.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/window/owned_post.h"
#include "reservation/conference_resource_list.h"
#include "reservation/reservation_messages.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"

namespace {

// Stands in for the reservation window's main view: the list's grandparent.
class RecordingView : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kMarker) {
      ++markers;
      return 0;
    }
    if (message == UM_RESERVE_OPEN_FORM || message == UM_RESERVE_SHOW_ROOM) {
      posts.push_back({message, *qv::TakePosted<CString>(wParam), static_cast<int>(lParam)});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  struct Post {
    UINT message;
    CString roomId;
    int lParam;
  };
  static constexpr UINT kMarker = WM_USER + 999;
  std::vector<Post> posts;
  int markers = 0;
};

class ResourceListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(view_.CreateEx(0, "QvReserveView", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 300, 0, 0));
    ASSERT_TRUE(page_.CreateEx(0, "QvReservePage", "", WS_CHILD | WS_VISIBLE, 0, 0, 900, 300, view_.m_hWnd, 0));
    ASSERT_TRUE(list_.CreateList(CRect(0, 0, 800, 200), &page_, 1200, RGB(255, 255, 255),
                                 QStringLiteral("scrollbar_alpha.png"), TRUE));
    list_.OnInitialUpdate();
    list_.AddResourceRow({"1", "R301", QStringLiteral(u"본사 3층"), QStringLiteral(u"대회의실"), "Y", "20",
                          QStringLiteral(u"화상회의 장비 있음"), "Y", ""});
    list_.AddResourceRow({"2", "R502", QStringLiteral(u"본사 5층"), QStringLiteral(u"세미나실"), "N", "40", "", "N",
                          QStringLiteral(u"리모델링 공사")});
    list_.AddResourceRow({"3", "R301", "again", "again", "Y", "1", "", "Y", ""});  // a listed id: ignored
  }
  void TearDown() override {
    list_.DestroyWindow();
    page_.DestroyWindow();
    view_.DestroyWindow();
    qvtest::SkinnedUiTest::TearDown();
  }
  QImage Paint() {
    list_.redraw();
    return list_.GetScrollView()->GetWidget()->grab().toImage();
  }
  // The colours in a row's band of pixels, counted.
  static int CountColour(const QImage& image, int top, int bottom, QColor colour) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    return count;
  }
  // Everything the list posted before now has arrived once a marker posted after it has.
  void Drain() {
    const int seen = view_.markers;
    view_.PostMessage(RecordingView::kMarker, 0, 0);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return view_.markers > seen; }));
  }
  void Send(UINT message, CPoint point) {
    list_.SendMessage(message, static_cast<WPARAM>(point.x), point.y);
  }

  RecordingView view_;
  CWnd page_;
  CConferenceResourceList list_;
};

TEST_F(ResourceListTest, BookableAndClosedRoomsAreDrawnTheirWay) {
  ASSERT_EQ(list_.GetRowCount(), 2);
  ASSERT_EQ(list_.Buttons().size(), 2u);
  const QImage picture = Paint();
  const QColor grey(204, 204, 204), dark(51, 51, 51), line(221, 221, 221);
  EXPECT_GT(CountColour(picture, 0, 64, dark), 20);   // the bookable room's texts
  EXPECT_EQ(CountColour(picture, 64, 128, dark), 0);  // none in the closed room's row
  EXPECT_GT(CountColour(picture, 64, 128, grey), 20);
  EXPECT_EQ(QColor(picture.pixel(10, 64)), line);
  // The booking button only on the bookable row, its mark's tooltip on the closed one.
  EXPECT_FALSE(list_.Buttons()[0].rect.IsRectEmpty());
  EXPECT_TRUE(list_.Buttons()[1].rect.IsRectEmpty());
  ASSERT_EQ(list_.Tooltips().size(), 2u);
  EXPECT_EQ(list_.Tooltips()[0].text, QStringLiteral(u"화상회의 장비 있음"));
  EXPECT_EQ(list_.Tooltips()[1].text, QStringLiteral(u"리모델링 공사"));
  EXPECT_GT(list_.Tooltips()[1].rect.top, 64);
  // A double click books only a bookable room's status.
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 1, 0);
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  Drain();
  ASSERT_EQ(view_.posts.size(), 1u);
  EXPECT_EQ(view_.posts[0].message, UM_RESERVE_SHOW_ROOM);
  EXPECT_EQ(view_.posts[0].roomId, "R301");
  EXPECT_EQ(view_.posts[0].lParam, 3);
}

TEST_F(ResourceListTest, TheBookingButtonPostsOnAReleaseOnIt) {
  Paint();
  const CRect button = list_.Buttons()[0].rect;
  const CPoint inside = button.CenterPoint();
  const CPoint outside(button.left - 40, button.top);
  EXPECT_TRUE(list_.HitTestButton(inside.x, inside.y));
  EXPECT_FALSE(list_.HitTestButton(outside.x, outside.y));
  struct Case {
    const char* what;
    CPoint press, release;
    size_t posts;
  };
  const Case cases[] = {{"press and release inside", inside, inside, 1},
                        {"release outside", inside, outside, 0},
                        {"press outside, release inside", outside, inside, 0}};
  for (const Case& c : cases) {
    view_.posts.clear();
    Send(UM_LIST_BUTTON_HOVER, outside);  // back to the normal mode
    Send(UM_LIST_BUTTON_PRESS, c.press);
    Send(UM_LIST_BUTTON_HOVER, c.release);
    Drain();
    EXPECT_EQ(view_.posts.size(), c.posts) << c.what;
    if (c.posts == 1) {
      EXPECT_EQ(view_.posts[0].message, UM_RESERVE_OPEN_FORM) << c.what;
      EXPECT_EQ(view_.posts[0].roomId, "R301") << c.what;
    }
    EXPECT_EQ(list_.Buttons()[0].state, 0) << c.what;
  }
  // Hover: the hover frame and the hand, and back when the pointer leaves.
  Send(UM_LIST_BUTTON_HOVER, outside);
  Send(UM_LIST_BUTTON_TEST, inside);
  EXPECT_EQ(list_.Buttons()[0].state, 1);
  EXPECT_TRUE(list_.HandCursor());
  Send(UM_LIST_BUTTON_TEST, CPoint(5, 5));
  EXPECT_EQ(list_.Buttons()[0].state, 0);
  EXPECT_EQ(list_.ButtonMode(), CConferenceResourceList::kButtonNormal);
  // Clearing empties the button records with the rows.
  list_.ClearAllItems(FALSE);
  EXPECT_TRUE(list_.Buttons().empty());
}

}  // namespace
