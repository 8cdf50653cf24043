// The booking form on its own (offscreen, the generated skin, a set server clock):
// the default times of a reset, the repeat rule and its weekday row, the typed kind,
// what a reuse keeps, the person boxes with the "me" boxes and an attendee made
// organizer, and the filling from a list's booking record.
#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "common/session_state.h"
#include "common/shell_shortcuts.h"
#include "common/text_resources.h"
#include "platform/menu.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/site_values.h"
#include "platform/window/owned_post.h"
#include "reservation/reserve_conf_regist_window.h"
#include "support/event_pump.h"
#include "ui/list/month_calendar.h"
#include "ui/skinned_test.h"

namespace {

// Drives the real booking form through its view, with messages, setters and dropped shortcuts, and
// compares what the controls then show. SetUp builds one visible form per test from a fixed user,
// a fixed clock, seven meeting kinds and three rooms in two locations; TearDown closes it and lets
// the clock go. Because the server clock and the user's identity are process-wide, they are set
// before the form exists, and the expected dates and names in the tests are literals that depend
// on them. The test bodies reach the controls through View(), and Times() condenses the four time
// boxes into one string.
class ReservationFormUiTest : public qvtest::SkinnedUiTest {
 protected:
  // User id, name and position become the "me" entry the tests look for: kimms, shown as "김민수 대리".
  // Changing any of them breaks the literals in the person box tests.
  void SetUp() override {
    SetMyUserId("kimms");
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"대리"));
    SetClock(10, 15);
    form_ = new CReserveConfRegistWindow();
    CStringArray kinds;
    // The order matters, since tests address a kind by index: kFirstKindId + 6 is the last entry,
    // the one with a typed text, and a record's meetingKind "6" selects the same one.
    for (const char16_t* kind : {u"업무지시/정보공유", u"이슈토의/의사결정", u"아이디어 도출", u"상담", u"교육", u"면접",
                                 u"직접입력"})
      kinds << QString::fromUtf16(kind);
    form_->View().SetMeetingKinds(kinds);
    const CRect rect(0, 0, CReserveConfRegistWindow::kWidth, CReserveConfRegistWindow::kHeight);
    ASSERT_TRUE(form_->CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr));
    rooms_.Reset();
    int line = 0;
    // Eight tab-separated fields, of which the fourth is the projector, the fifth the capacity and
    // the seventh whether the room can be used. R501 with Y, 12 and N therefore reads "사용상태 불가
    // 빔PJ 있음  수용인원 12명". The split keeps empty fields, so the positions hold even where a value is
    // missing.
    for (const char* room : {"R301\t본사 3층\t대회의실\tY\t20\t\tY\t", "R302\t본사 3층\t소회의실\tN\t6\t\tY\t",
                             "R501\t본사 5층\t임원회의실\tY\t12\t\tN\t공사"})
      rooms_.AddRoom(ResourceFromReply(++line, QString::fromUtf8(room).split(u'\t')));
    View().SetResources(rooms_);
    View().SetLocations(rooms_.Locations());
    form_->ShowWindow(SW_SHOW);
  }
  // Runs even when an assertion in SetUp failed. The destroy flag has to be set before WM_CLOSE is
  // sent, as it decides what that close does.
  void TearDown() override {
    if (form_ != nullptr) {
      form_->SetDestroyOnClose();
      form_->SendMessage(WM_CLOSE);
    }
    // The clock outlives the fixture, so it goes back to the real time; otherwise later tests in
    // the process would still see March 2024.
    SetCurrentServerTime(QDateTime::currentSecsSinceEpoch());
    qvtest::SkinnedUiTest::TearDown();
  }
  // The day is always 13 March 2024, local time; only the time of day varies. That is why the
  // tests can expect "20240313" literally.
  void SetClock(int hour, int minute) {
    SetCurrentServerTime(QDateTime(QDate(2024, 3, 13), QTime(hour, minute)).toSecsSinceEpoch());
  }
  CReserveConfRegistView& View() { return form_->View(); }
  CString Times() {
    return View().ShownText(CReserveConfRegistView::kStartHourId) + View().ShownText(CReserveConfRegistView::kStartMinuteId) +
           "-" + View().ShownText(CReserveConfRegistView::kEndHourId) + View().ShownText(CReserveConfRegistView::kEndMinuteId);
  }

  CReserveConfRegistWindow* form_ = nullptr;
  ConferenceResourceMap rooms_;
};

// The start is rounded up to the next half hour, and a time already on one stays: 10:15 and 10:30
// both give 10:30, 10:31 gives 11:00. Outside the offered hours it falls to 07:00, as for 05:00
// and for 19:31, which would round to 20:00. The date stays the same even then, and the end equals
// the start.
TEST_F(ReservationFormUiTest, ResetPicksTheNextHalfHourWithinTheDay) {
  const struct {
    int hour, minute;
    const char16_t* times;
  } cases[] = {{10, 15, u"10시30분-10시30분"}, {10, 31, u"11시00분-11시00분"}, {10, 30, u"10시30분-10시30분"},
               {19, 31, u"07시00분-07시00분"}, {5, 0, u"07시00분-07시00분"},  {19, 15, u"19시30분-19시30분"}};
  for (const auto& c : cases) {
    // The clock goes first, because the reset takes its default times from it.
    SetClock(c.hour, c.minute);
    View().ResetForm();
    EXPECT_EQ(Times(), QString::fromUtf16(c.times)) << c.hour << ":" << c.minute;
    EXPECT_EQ(View().StartDate(), "20240313");
    EXPECT_EQ(View().EndDate(), "20240313");
    EXPECT_FALSE(View().TimeChecked());
  }
}

TEST_F(ReservationFormUiTest, RepeatRuleKindAndWhatAReuseKeeps) {
  // Baseline for the layout: the hint moves down by one weekday row while the weekly rule is
  // chosen and must return to exactly this place afterwards.
  const int plainHint = View().HintTop();
  View().SetRepeatKind(2);
  // The calendar reports a period it was given.
  qv::SendOwned(View().GetSafeHwnd(), UM_CALENDAR_PICKED, std::make_unique<PickedDates>(PickedDates{"20240313", "20240320"}));
  // Fatal on purpose: unless the period really reached the 20th, the collapse to one day checked
  // below would prove nothing.
  ASSERT_EQ(View().EndDate(), "20240320");
  EXPECT_TRUE(View().Weekday(0).IsWindowVisible());
  EXPECT_EQ(View().HintTop(), plainHint + CReserveConfRegistView::kWeekdayRowHeight);
  View().Weekday(2).SetCheck(BST_CHECKED);
  View().SetRepeatKind(0);  // the day alone: the period collapses, the weekdays keep their marks hidden
  EXPECT_EQ(View().EndDate(), "20240313");
  EXPECT_FALSE(View().Weekday(0).IsWindowVisible());
  EXPECT_EQ(View().Weekday(2).GetCheck(), BST_CHECKED);
  EXPECT_EQ(View().HintTop(), plainHint);

  View().SendMessage(WM_COMMAND, CReserveConfRegistView::kFirstKindId + 6, 0);
  EXPECT_TRUE(View().KindText().IsWindowVisible());
  View().KindText().SetText(QStringLiteral(u"워크숍"));
  // Leaving the typed kind hides its edit but keeps the text, so returning to it loses nothing.
  View().SendMessage(WM_COMMAND, CReserveConfRegistView::kFirstKindId + 1, 0);
  EXPECT_FALSE(View().KindText().IsWindowVisible());
  EXPECT_EQ(View().KindText().GetText(), QStringLiteral(u"워크숍"));
  EXPECT_EQ(View().MeetingKind(), 1);

  View().SelectRoomById("R301");

  // With this ticked, the reset keeps the room and the tick itself, while subject, kind, repeat
  // rule and weekday marks return to their defaults. The mark on weekday 2, which survived the
  // change of rule above, goes here.
  View().RememberRoom().SetCheck(BST_CHECKED);
  View().Subject().SetText(QStringLiteral(u"회의"));
  View().ResetForm();
  EXPECT_EQ(View().SelectedRoom().roomId, "R301");
  EXPECT_EQ(View().RememberRoom().GetCheck(), BST_CHECKED);
  EXPECT_TRUE(View().Subject().GetText().isEmpty());
  EXPECT_EQ(View().MeetingKind(), 0);
  EXPECT_EQ(View().Weekday(2).GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(View().RepeatKind(), 0);
}

TEST_F(ReservationFormUiTest, RoomsOfAnotherLocationSwitchTheLocation) {
  // Starts from the third floor so that choosing R501, on the fifth, has to change the location as
  // well.
  View().SelectLocation(static_cast<int>(rooms_.Locations().indexOf(QStringLiteral(u"본사 3층"))));
  View().SelectRoomById("R501");
  EXPECT_EQ(View().ShownLocation(), QStringLiteral(u"본사 5층"));
  EXPECT_EQ(View().SelectedRoom().roomId, "R501");
  // Only asks whether the room is in the list: a missing name gives index -1, for which value()
  // returns an empty string, so the comparison fails without an out-of-range access.
  EXPECT_EQ(View().RoomItems().value(View().RoomItems().indexOf(QStringLiteral(u"임원회의실"))),
            QStringLiteral(u"임원회의실"));
  EXPECT_EQ(View().RoomInfoLine(), QStringLiteral(u"사용상태 불가  빔PJ 있음  수용인원 12명"));
  // An index of -1 is no choice and leaves the selected room as it was.
  View().SelectRoom(-1);
  EXPECT_EQ(View().SelectedRoom().roomId, "R501");
}

TEST_F(ReservationFormUiTest, MeBoxesAndAnAttendeeMadeOrganizer) {
  // The boxes, made after the other controls, take their places too.
  CRect client, box, me;
  View().GetClientRect(&client);
  View().Attendees().GetWindowRect(&box);
  View().ScreenToClient(&box);
  // GetWindowRect answers in screen coordinates, hence the conversion before comparing. The right
  // edge follows the client width, and the "me" box starts ten pixels beyond it (width - 111
  // against width - 121).
  EXPECT_EQ(box, CRect(416, 385, client.Width() - 121, 460));
  View().IncludeMe().GetWindowRect(&me);
  View().ScreenToClient(&me);
  EXPECT_EQ(me.TopLeft(), CPoint(client.Width() - 111, 401));
  View().SendMessage(WM_COMMAND, CReserveConfRegistView::kRegisterMeId, 0);
  ASSERT_EQ(View().Organizers().Count(), 1);
  EXPECT_EQ(View().RegisterMe().GetCheck(), BST_CHECKED);
  CStringArray ids, names;
  View().Organizers().Users(&ids, &names);
  EXPECT_EQ(names.value(0), QStringLiteral(u"김민수 대리"));
  // The same command works as a toggle: the first press added the user and ticked the box, this
  // one removes both.
  View().SendMessage(WM_COMMAND, CReserveConfRegistView::kRegisterMeId, 0);
  EXPECT_EQ(View().Organizers().Count(), 0);
  EXPECT_EQ(View().RegisterMe().GetCheck(), BST_UNCHECKED);

  View().SendMessage(WM_COMMAND, CReserveConfRegistView::kIncludeMeId, 0);
  View().Attendees().AddUser("leesy", QStringLiteral(u"이선영 과장"));
  View().Organizers().AddUser("kimms", QStringLiteral(u"김민수 대리"));
  // Row 1 is leesy, because the "me" press put kimms into row 0. Selecting an attendee replaces
  // the organizer instead of adding a second one, so kimms leaves that box and its tick goes,
  // while the attendees and their own "me" tick stay.
  View().SendMessage(UM_LIST_SELECT, 1, static_cast<LPARAM>(View().Attendees().List().m_hWnd));
  CStringArray organizerIds, organizerNames;
  View().Organizers().Users(&organizerIds, &organizerNames);
  EXPECT_EQ(organizerIds, CStringArray{"leesy"});
  EXPECT_EQ(View().RegisterMe().GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(View().IncludeMe().GetCheck(), BST_CHECKED);
}

TEST_F(ReservationFormUiTest, DroppedShortcutsOfUsersOnly) {
  QDir().mkpath(folders_.Path("desk"));
  const auto shortcut = [&](const QString& name, const QString& arguments) {
    return CreateShortcut(folders_.Path("QuorvexUser.exe"), name, arguments, "", folders_.Path("desk"));
  };
  CStringArray two{shortcut("a", "type=user&id=leesy&name=Lee"), shortcut("b", "type=user&id=parkjh&name=Park"),
                   shortcut("d", "type=part&id=D1&name=Dev")};
  View().SendMessage(WM_COMMAND, CReserveConfRegistView::kRegisterMeId, 0);
  // The organizer box already holds kimms and ends with parkjh alone: each user replaces the one
  // before, and the type=part shortcut is passed over. The "me" tick goes with kimms.
  View().Organizers().List().OnDropFiles(&two);
  CStringArray ids, names;
  View().Organizers().Users(&ids, &names);
  EXPECT_EQ(ids, CStringArray{"parkjh"});
  EXPECT_EQ(View().RegisterMe().GetCheck(), BST_UNCHECKED);
  // Dropping one's own shortcut ticks the "me" box just as pressing it would; the part again adds
  // nobody.
  CStringArray mine{shortcut("me", "type=user&id=kimms&name=Kim"), shortcut("d2", "type=part&id=D1&name=Dev")};
  View().Attendees().List().OnDropFiles(&mine);
  EXPECT_EQ(View().Attendees().Count(), 1);
  EXPECT_EQ(View().IncludeMe().GetCheck(), BST_CHECKED);
}

// The boxes' menus come from the demo's text module; a removal unticks the "me" box.
TEST_F(ReservationFormUiTest, TheBoxMenusRemoveTheSelectedOrEveryone) {
  CResourceMgr::GetInstance().SetTextModule(
      LoadTextModuleFile(QStringLiteral(QV_SOURCE_ROOT "/tools/devserver/demo/ResourceDll.ini")));
  View().SendMessage(WM_COMMAND, CReserveConfRegistView::kIncludeMeId, 0);
  View().Attendees().AddUser("leesy", QStringLiteral(u"이선영 과장"));
  View().Attendees().AddUser("parkjh", QStringLiteral(u"박정훈 사원"));
  // Right-clicks below the rows, triggers the entry `choose` and returns the ids offered, in menu
  // order without separators. The hook handles the menu within SendMessage, so the ids are
  // complete when that returns.
  const auto rightClick = [&](UINT choose) {
    std::vector<UINT> ids;
    qv::SetPopupMenuHook([&](QMenu* menu) {
      for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().isValid()) ids.push_back(action->data().toUInt());
      if (QAction* chosen = qv::FindMenuAction(menu, choose)) chosen->trigger();
      else menu->close();
    });
    View().Attendees().List().SendMessage(UM_LIST_BELOW_RCLICK, 0, MAKELPARAM(300, 60));
    // The hook refers to locals of this call and must be gone before they are.
    qv::SetPopupMenuHook(nullptr);
    return ids;
  };
  CReserveMemberList& list = View().Attendees().List();
  // Rows 0 and 2 are kimms and parkjh, so only leesy in row 1 should remain.
  list.SelectSingleRow(0);
  list.AddToSelection(2);
  EXPECT_EQ(rightClick(kRemoveSelectedMembers), (std::vector<UINT>{kRemoveSelectedMembers, kRemoveAllMembers}));
  CStringArray ids, names;
  View().Attendees().Users(&ids, &names);
  EXPECT_EQ(ids, CStringArray{"leesy"});
  EXPECT_EQ(View().IncludeMe().GetCheck(), BST_UNCHECKED);
  // Puts the user back, so that removing everyone has a tick to clear again.
  View().SendMessage(WM_COMMAND, CReserveConfRegistView::kIncludeMeId, 0);
  rightClick(kRemoveAllMembers);
  EXPECT_EQ(View().Attendees().Count(), 0);
  EXPECT_FALSE(list.IsWindowVisible());
  EXPECT_EQ(View().IncludeMe().GetCheck(), BST_UNCHECKED);
  CResourceMgr::GetInstance().SetTextModule(nullptr);
}

// Mode 1 keeps the record's id for a change; mode 0 makes a copy, whose id is empty so that it
// counts as a new booking.
TEST_F(ReservationFormUiTest, LoadingARecordFillsTheForm) {
  struct Case {
    const char* name;
    int mode;
    const char* originalTimes;
    const char16_t* organizers;
    int repeat;
    int weekdayBits;
    const char* start;
    const char* end;
    int organizerCount;
    const char* id;
  };
  // originalTimes is start/end in yyyyMMddHHmm, with weekday bits after a bar for a weekly
  // booking: 5 is 1 + 4, boxes 0 and 2. Without bits, different days mean daily and equal days no
  // repeat. A person needs an id before the backslash, so "leesy" (no backslash) and "\nobody" (no
  // id) both yield nobody.
  const Case cases[] = {
      {"weekly", 1, "202403110900|5/202403291030", u"leesy\\이선영 과장", 2, 5, "20240311", "20240329", 1, "RSV9"},
      {"daily", 1, "202403110900/202403151030", u"leesy\\이선영 과장", 1, 0, "20240311", "20240315", 1, "RSV9"},
      {"one day", 1, "202403140900/202403141030", u"leesy\\이선영 과장", 0, 0, "20240314", "20240314", 1, "RSV9"},
      {"a copy", 0, "202403140900/202403141030", u"leesy\\이선영 과장", 0, 0, "20240314", "20240314", 1, ""},
      {"persons without a backslash", 1, "202403140900/202403141030", u"leesy,\\nobody", 0, 0, "20240314", "20240314",
       0, "RSV9"},
  };
  for (const Case& c : cases) {
    // One form serves all cases, so each starts from a reset; the mode is set before loading
    // because it decides whether the id is kept.
    View().ResetForm();
    View().SetMode(c.mode);
    RESERVE_CONF_PARAM record;
    record.roomId = "R302";
    record.location = QStringLiteral(u"본사 3층");
    record.subject = QStringLiteral(u"주간 회의");
    record.meetingKind = "6";
    record.meetingKindText = QStringLiteral(u"워크숍");
    record.organizers = QString::fromUtf16(c.organizers);
    record.attendees = QStringLiteral(u"kimms\\김민수 대리,parkjh\\박정훈");
    // A bit mask for the reminder boxes: 9 is 1 + 8, so boxes 0 and 3 are ticked and box 1 is not.
    record.options = "9";
    record.reservationId = "RSV9";
    record.originalTimes = c.originalTimes;
    View().LoadReservation(record);
    EXPECT_EQ(View().SelectedRoom().roomId, "R302") << c.name;
    EXPECT_EQ(View().RepeatKind(), c.repeat) << c.name;
    int bits = 0;
    for (int i = 0; i < 5; ++i) bits |= View().Weekday(i).GetCheck() == BST_CHECKED ? 1 << i : 0;
    EXPECT_EQ(bits, c.weekdayBits) << c.name;
    EXPECT_EQ(View().StartDate(), c.start) << c.name;
    EXPECT_EQ(View().EndDate(), c.end) << c.name;
    EXPECT_EQ(Times(), QStringLiteral(u"09시00분-10시30분")) << c.name;
    EXPECT_EQ(View().Organizers().Count(), c.organizerCount) << c.name;
    EXPECT_EQ(View().Attendees().Count(), 2) << c.name;
    EXPECT_EQ(View().IncludeMe().GetCheck(), BST_CHECKED) << c.name;
    EXPECT_EQ(View().MeetingKind(), 6) << c.name;
    EXPECT_EQ(View().KindText().GetText(), QStringLiteral(u"워크숍")) << c.name;
    EXPECT_EQ(View().Reminder(0).GetCheck(), BST_CHECKED) << c.name;
    EXPECT_EQ(View().Reminder(3).GetCheck(), BST_CHECKED) << c.name;
    EXPECT_EQ(View().Reminder(1).GetCheck(), BST_UNCHECKED) << c.name;
    EXPECT_EQ(View().ReservationId(), c.id) << c.name;
    // A loaded time does not count as checked, even for a booking that already holds it.
    EXPECT_FALSE(View().TimeChecked()) << c.name;
  }
}

// A weekly booking loaded for a change, for a person to look at.
// The form's rounded boxes keep their corners over what fills them: the person boxes
// once a person is in them (their list), and the subject box (its edit).
TEST_F(ReservationFormUiTest, TheRoundedBoxesKeepTheirCornersOverWhatFillsThem) {
  View().Organizers().AddUser("leesy", QStringLiteral(u"이선영 과장"));
  View().Attendees().AddUser("parkjh", QStringLiteral(u"박정훈 사원"));
  // Lets pending layout and painting finish, so that the lists now holding a person are in the
  // picture.
  qvtest::PumpFor(50);
  const QImage form = View().GetWidget()->grab().toImage();
  // The frame's pixels in the square of the box's four corners that a square filling
  // one pixel inside the frame would cover.
  auto cornerEdges = [&](CWnd& box, int inflate) {
    CRect frame;
    box.GetWindowRect(&frame);
    View().ScreenToClient(&frame);
    // The subject box passes 1 because its frame lies one pixel outside the edit's own rectangle;
    // the person boxes are measured as they are.
    frame.InflateRect(inflate, inflate);
    int edges = 0;
    for (const CPoint corner : {frame.TopLeft(), CPoint(frame.right - 7, frame.top), CPoint(frame.left, frame.bottom - 7),
                                CPoint(frame.right - 7, frame.bottom - 7)})
      for (int dy = 1; dy < 6; ++dy)
        for (int dx = 1; dx < 6; ++dx) {
          const QColor c = form.pixelColor(corner.x + dx, corner.y + dy);
          // Counts light grey pixels, red between 181 and 239 and equal to green, in a 5 by 5
          // square at each corner. White or strongly coloured pixels do not count. The threshold
          // of 8 is for the four corners together, out of 100 pixels looked at.
          edges += c.red() < 240 && c.red() > 180 && c.red() == c.green() ? 1 : 0;
        }
    return edges;
  };
  EXPECT_GE(cornerEdges(View().Organizers(), 0), 8) << "주관자";
  EXPECT_GE(cornerEdges(View().Attendees(), 0), 8) << "참석자";
  EXPECT_GE(cornerEdges(View().Subject(), 1), 8) << "회의주제";
}

TEST_F(ReservationFormUiTest, ScreenshotForTheDeveloper) {
  const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
  // Without the variable the test is reported as skipped. The folder it names must already exist,
  // since saving a pixmap does not create one.
  if (dir.isEmpty()) GTEST_SKIP() << "QV_SCREENSHOT_DIR is not set";
  qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = QStringLiteral("Noto Sans CJK KR"); });
  View().SetMode(1);
  RESERVE_CONF_PARAM record;
  record.roomId = "R301";
  record.subject = QStringLiteral(u"주간 회의");
  record.meetingKind = "1";
  record.organizers = QStringLiteral(u"leesy\\이선영 과장");
  record.attendees = QStringLiteral(u"kimms\\김민수 대리,parkjh\\박정훈 사원");
  record.options = "3";
  record.reservationId = "RSV9";
  record.originalTimes = "202403110900|5/202403291030";
  View().LoadReservation(record);
  // Range mode comes before the selection so that the calendar can show the whole period from the
  // 11th to the 29th.
  View().Calendar().SetRangeMode(TRUE, 0, FALSE);
  View().Calendar().SetSelection("20240311", "20240329");
  View().Invalidate(FALSE);
  qvtest::PumpFor(300);
  form_->GetWidget()->grab().save(dir + "/reservation_form_weekly.png");
}

}  // namespace
