// The first generation's content box taken by a click; the later create-conference
// dialogs on the generated skin and the program's store:
// per generation one table of typed values against the notice shown or the room
// request the checks make (the builders' lines are the net test's); the third generation's edit mode filled from the conference tab's
// row, closing without one, refusing a room whose keep period is over, showing its
// change in the row, and opened once per room from the list and from a chat window.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>

#include "common/alert_box.h"
#include "common/time_key.h"
#include "conference/rooms/conference_site_switches.h"
#include "conference/rooms/create_conference_window.h"
#include "conference/rooms/create_conference_window3.h"
#include "conference/rooms/sub_conference_view.h"
#include "conference/rooms/sub_conference_view3.h"
#include "conference_fixture.h"
#include "common/window_kinds.h"
#include "support/geometry_printers.h"
#include "support/window_clicks.h"
#include "ui/skin/skin_edit_messages.h"

namespace {

using conferencetest::ConferenceTest;
using conferencetest::PageParent;
using conferencetest::SavePicture;

// A room id is the own id, "_" and an 18-digit time key.
bool IsNewRoomId(const CString& id) {
  return id.startsWith("kim_") && id.size() == 4 + 18 && id.mid(4).toLongLong() > 0;
}

// The request as "form|title|content|limit|secret|password|days", or the notice.
CString RequestText(const ConferenceRoomRequest& r) {
  const char* forms[] = {"create", "create+password", "create+period", "change"};
  return CStringArray{forms[r.form], r.title, r.content, QString::number(r.memberLimit), r.secret ? "Y" : "N",
                      r.password, r.keepDays}
      .join('|');
}

class CreateConferenceTest : public ConferenceTest {
 protected:
  void SetUp() override {
    ConferenceTest::SetUp();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
    InstallCreateConferenceWindowCreator();
    store_->SetConfigValue("CFRC_MAX_USERS", "");
    store_->SetConfigValue("CFRC_MAX_DAY", "");
  }
  void TearDown() override {
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::CreateConference, 1);
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 0);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::CreateConference, {});
    SetConferenceSiteSwitches({});
    ConferenceTest::TearDown();
  }

  template <typename Frame>
  Frame* OpenDialog(int variant) {
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::CreateConference, variant);
    auto* frame = dynamic_cast<Frame*>(GETSINGLE(CUWindowFactory).CreateConferenceWindow(&parent_));
    EXPECT_NE(frame, nullptr);
    return frame;
  }
  // What the checks decided, then one press of "완료": a notice keeps the dialog
  // open with one alert, a request closes it.
  CString Outcome(CCreateConferenceView2& view, CWnd* frame, const CString& roomId = CString()) {
    ConferenceRoomRequest request;
    const bool passed = view.CheckInput(request);
    const HWND hwnd = frame->GetSafeHwnd();
    view.SendMessage(WM_COMMAND, CCreateConferenceView2::kDone, 0);
    if (!passed) {
      EXPECT_EQ(alerts_, CStringArray{request.notice});
      EXPECT_TRUE(::IsWindow(hwnd));
      alerts_.clear();
      ::DestroyWindow(hwnd);
      return "alert: " + request.notice;
    }
    EXPECT_TRUE(alerts_.isEmpty());
    EXPECT_TRUE(roomId.isEmpty() ? IsNewRoomId(request.roomId) : request.roomId == roomId) << request.roomId.toStdString();
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }));
    return RequestText(request);
  }

  PageParent parent_;
  CStringArray alerts_;
};

// The content box fills its frame with its lines: a click anywhere in it (above where
// a centred line would lie, too) takes the focus from the title, the empty box shows
// its hint, and four lines show without scrolling.
TEST_F(CreateConferenceTest, TheFirstGenerationsContentBoxTakesAClickAndShowsItsLinesAndHint) {
  auto* frame = OpenDialog<CCreateConferenceWindow>(1);
  ASSERT_NE(frame, nullptr);
  frame->ShowWindow(SW_SHOW);
  CCreateConferenceView& view = frame->View();
  CUSkinEdit& content = view.DescriptionBox();
  CRect box;
  content.GetClientRect(&box);
  CRect inner;
  content.InnerEdit().GetWindowRect(&inner);
  content.ScreenToClient(&inner);
  EXPECT_EQ(inner, CRect(5, 4, box.Width() - 5, box.Height() - 4)) << "the whole box but its margins";

  // The empty, unfocused box draws its hint (in the text colour) over white.
  const QImage hint = content.InnerEdit().GetWidget()->grab().toImage();
  int inked = 0;
  for (int y = 0; y < hint.height(); ++y)
    for (int x = 0; x < hint.width(); ++x) inked += QColor(hint.pixel(x, y)).lightness() < 160 ? 1 : 0;
  EXPECT_GT(inked, 20) << "내용을 입력해 주세요";

  view.TitleBox().InnerEdit().SetFocus();
  ASSERT_TRUE(qvtest::ClickThroughWindow(content.GetWidget(), QPoint(box.Width() / 2, 12)));
  qvtest::PumpFor(20);
  EXPECT_EQ(::GetFocus(), content.InnerEdit().GetSafeHwnd());

  content.SetText(QStringLiteral(u"첫째 줄\r\n둘째 줄\r\n셋째 줄\r\n넷째 줄"));
  auto* lines = qobject_cast<QPlainTextEdit*>(content.InnerEdit().GetWidget());
  ASSERT_NE(lines, nullptr);
  qvtest::PumpFor(20);
  EXPECT_EQ(lines->verticalScrollBar()->maximum(), 0) << "all four lines in view";
  ::DestroyWindow(frame->GetSafeHwnd());
}

TEST_F(CreateConferenceTest, TheSecondGenerationChecksInOrderAndSendsOneCreate) {
  struct Case {
    const char* what;
    bool passwords;
    const char* title;
    UINT limitChoice;
    const char* limit;
    UINT privacy;
    const char* password;
    CString outcome;
  };
  const Case cases[] = {
      {"an empty title", false, "", CCreateConferenceView2::kLimited, "", CCreateConferenceView2::kPublic, "",
       QStringLiteral(u"alert: 대화방 제목을 입력하세요")},
      {"an empty limit", false, "방", CCreateConferenceView2::kLimited, "", CCreateConferenceView2::kPublic, "",
       QStringLiteral(u"alert: 최대 사용자 수를 입력하세요")},
      {"limit 0 is raised to 1", false, "방", CCreateConferenceView2::kLimited, "0", CCreateConferenceView2::kPublic, "",
       "create|방||1|N||"},
      {"unlimited is 1000", false, "  ", CCreateConferenceView2::kUnlimited, "", CCreateConferenceView2::kPrivate, "",
       "create|  ||1000|Y||"},
      {"a public room keeps its typed password", true, "방", CCreateConferenceView2::kLimited, "12",
       CCreateConferenceView2::kPublic, "pw1", "create+password|방||12|N|pw1|"},
      {"a private password room", true, "방", CCreateConferenceView2::kUnlimited, "", CCreateConferenceView2::kPrivate,
       "", "create+password|방||1000|Y||"},
  };
  for (const Case& c : cases) {
    SetConferenceSiteSwitches({c.passwords, c.passwords});
    auto* frame = OpenDialog<CCreateConferenceWindow2>(2);
    ASSERT_NE(frame, nullptr);
    CCreateConferenceView2& view = frame->View();
    EXPECT_TRUE(view.IsChecked(CCreateConferenceView2::kUnlimited) && view.IsChecked(CCreateConferenceView2::kPublic));
    view.TitleBox().SetText(QString::fromUtf8(c.title));
    view.Choose(c.limitChoice);
    view.LimitBox().SetText(c.limit);
    view.Choose(CCreateConferenceView2::kPrivate);
    view.PasswordBox().SetText(c.password);
    view.Choose(c.privacy);
    EXPECT_EQ(Outcome(view, frame), c.outcome) << c.what;
  }
}

TEST_F(CreateConferenceTest, TheSecondGenerationsUnlimitedEmptiesTheLimitAndPrivacyShowsThePassword) {
  SetConferenceSiteSwitches({true, true});
  auto* frame = OpenDialog<CCreateConferenceWindow2>(2);
  ASSERT_NE(frame, nullptr);
  CCreateConferenceView2& view = frame->View();
  frame->ShowWindow(SW_SHOW);
  view.Choose(CCreateConferenceView2::kLimited);
  view.LimitBox().SetText("25");
  view.Choose(CCreateConferenceView2::kUnlimited);
  EXPECT_EQ(view.LimitBox().GetText(), "");
  EXPECT_FALSE(view.PasswordBox().IsWindowVisible());
  view.Choose(CCreateConferenceView2::kPrivate);
  EXPECT_TRUE(view.PasswordBox().IsWindowVisible() && view.PasswordHint().IsWindowVisible());
  // Typing a first digit into the empty limit box chooses "제한".
  view.LimitBox().SetText("3");
  view.SendMessage(UM_EDIT_CHANGED, reinterpret_cast<WPARAM>(&view.LimitBox()), 1);
  EXPECT_TRUE(view.IsChecked(CCreateConferenceView2::kLimited));
  EXPECT_EQ(view.PasswordBox().GetLimitText(), 16u);
  SavePicture(frame, "create_conference_2");
  frame->DestroyWindow();
}

TEST_F(CreateConferenceTest, TheThirdGenerationChecksLimitsAndPeriodsAgainstTheSettings) {
  struct Case {
    const char* what;
    const char* maxUsers;
    const char* maxDays;
    const char* title;
    const char* users;
    const char* days;
    UINT privacy;
    CString outcome;
  };
  const Case cases[] = {
      {"everything empty", "", "", "", "", "", CCreateConferenceView2::kPublic,
       QStringLiteral(u"alert: 회의실 제목을 입력하세요")},
      {"no users", "", "", "방", "", "3", CCreateConferenceView2::kPublic,
       QStringLiteral(u"alert: 최대 사용자 수를 입력하세요")},
      {"zero users", "", "", "방", "0", "3", CCreateConferenceView2::kPublic, QStringLiteral(u"alert: 1명 이상을 입력하세요")},
      {"no period", "", "", "방", "5", "", CCreateConferenceView2::kPublic,
       QStringLiteral(u"alert: 최대 유지 기간을 입력하세요")},
      {"zero days", "", "", "방", "5", "0", CCreateConferenceView2::kPublic, QStringLiteral(u"alert: 1일 이상을 입력하세요")},
      {"31 users against the default 30", "", "", "방", "31", "3", CCreateConferenceView2::kPublic,
       QStringLiteral(u"alert: 최대 사용자는 30명입니다.")},
      {"8 days against 7", "", "7", "방", "30", "8", CCreateConferenceView2::kPublic,
       QStringLiteral(u"alert: 최대 유지기간은 7일입니다.")},
      {"a limit that is no number", "many", "", "방", "1", "1", CCreateConferenceView2::kPublic,
       QStringLiteral(u"alert: 최대 사용자는 many명입니다.")},
      {"30 users and 7 days pass, the password of a public room too", "", "7", "방", "30", "007",
       CCreateConferenceView2::kPublic, "create+period|방||30|N|pw|007"},
      {"a private room", "40", "", "방", "40", "30", CCreateConferenceView2::kPrivate,
       "create+period|방||40|Y|pw|30"},
  };
  for (const Case& c : cases) {
    store_->SetConfigValue("CFRC_MAX_USERS", c.maxUsers);
    store_->SetConfigValue("CFRC_MAX_DAY", c.maxDays);
    auto* frame = OpenDialog<CCreateConferenceWindow3>(3);
    ASSERT_NE(frame, nullptr);
    CCreateConferenceView3& view = frame->View();
    view.TitleBox().SetText(QString::fromUtf8(c.title));
    view.LimitBox().SetText(c.users);
    view.PeriodBox().SetText(c.days);
    view.Choose(CCreateConferenceView2::kPrivate);
    view.PasswordBox().SetText("pw");
    view.Choose(c.privacy);
    EXPECT_EQ(Outcome(view, frame), c.outcome) << c.what;
  }
}

TEST(KeepPeriod, IsOverOneSecondAfterTheLastDaysEnd) {
  const std::int64_t end = QDateTime(QDate(2026, 12, 25), QTime(23, 59, 59)).toSecsSinceEpoch();
  EXPECT_FALSE(CCreateConferenceView3::IsKeepPeriodOver("20261218090000", 7, end));
  EXPECT_TRUE(CCreateConferenceView3::IsKeepPeriodOver("20261218090000", 7, end + 1));
  // A creation time that holds no date is never over.
  EXPECT_FALSE(CCreateConferenceView3::IsKeepPeriodOver("2026", 7, end + 100000));
  EXPECT_FALSE(CCreateConferenceView3::IsKeepPeriodOver("20261340", 7, end + 100000));
}

// Edit mode against a third-generation tab whose list holds the room.
class ConferenceEditTest : public CreateConferenceTest {
 protected:
  void SetUp() override {
    CreateConferenceTest::SetUp();
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 3);
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::CreateConference, 3);
    page_.reset(dynamic_cast<CSubConferenceView3*>(CreateConferencePage(&parent_)));
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 400, 700, FALSE);
    page_->ShowWindow(SW_SHOW);
    page_->List().AddRoom(-1, "주간 회의", "김민수", "김민수", "20261218090000", "Y", "N", "R1", "kim", "", "kim", 10,
                          "a|b", "7");
  }
  void TearDown() override {
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset();
    CreateConferenceTest::TearDown();
  }
  std::unique_ptr<CSubConferenceView3> page_;
};

TEST_F(ConferenceEditTest, TheRowFillsTheDialogAndTheChangeReachesTheRow) {
  auto* frame = dynamic_cast<CCreateConferenceWindow3*>(OpenConferenceEditWindow(page_.get(), "R1"));
  ASSERT_NE(frame, nullptr);
  CCreateConferenceView3& view = frame->View();
  EXPECT_EQ(view.TitleBox().GetText(), "주간 회의");
  EXPECT_EQ(view.LimitBox().GetText(), "10");
  EXPECT_EQ(view.PeriodBox().GetText(), "7");
  EXPECT_EQ(view.PasswordBox().GetText(), "a|b");  // a "|" shifts nothing
  EXPECT_TRUE(view.IsChecked(CCreateConferenceView2::kPrivate));
  EXPECT_FALSE(view.PublicRadio().IsWindowEnabled() || view.PrivateRadio().IsWindowEnabled());
  SavePicture(frame, "edit_conference_3");
  // A second opening of the room raises this one.
  EXPECT_EQ(OpenConferenceEditWindow(page_.get(), "R1"), frame);
  EXPECT_EQ(GETSINGLE(CUWindowFactory).CreateConferenceEditWindow(page_.get(), "R1"), frame);

  // One second after the last day the period is over; before it the change goes.
  const std::int64_t end = QDateTime(QDate(2026, 12, 25), QTime(23, 59, 59)).toSecsSinceEpoch();
  SetCurrentServerTime(end + 1);
  EXPECT_EQ(Outcome(view, frame), QStringLiteral(u"alert: 유지기간을 확인해주세요."));
  frame = dynamic_cast<CCreateConferenceWindow3*>(OpenConferenceEditWindow(page_.get(), "R1"));
  ASSERT_NE(frame, nullptr);
  frame->View().TitleBox().SetText("새 제목");
  frame->View().LimitBox().SetText("20");
  SetCurrentServerTime(end);
  EXPECT_EQ(Outcome(frame->View(), frame, "R1"), "change|새 제목||20|N||7");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page_->List().GetItemText(0, kCellTitle) == "새 제목"; }));
  EXPECT_EQ(page_->List().GetItemText(0, kCellLimit), "20");
  EXPECT_EQ(page_->List().GetItemText(0, kCellPeriod), "7");
  SetCurrentServerTime(0);
}

TEST_F(ConferenceEditTest, ARoomTheTabDoesNotListClosesTheDialogSilently) {
  CWnd* frame = OpenConferenceEditWindow(page_.get(), "R9");
  ASSERT_NE(frame, nullptr);
  const HWND hwnd = frame->GetSafeHwnd();
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }));
  EXPECT_TRUE(alerts_.isEmpty());
}

// The list's "대화방 설정" and the factory's edit entry a chat window calls share one
// dialog per room; a room the user did not create has the entry greyed.
TEST_F(ConferenceEditTest, TheListsSettingsEntryAndAChatWindowOpenOneDialogPerRoom) {
  page_->List().AddRoom(-1, "남의 방", "이서연", "이서연", "20261218090000", "N", "N", "R2", "lee", "", "lee", 0, "", "");
  auto settingsEnabled = [&](int row) {
    for (const auto& item : page_->List().MenuItemsFor(row))
      if (item.id == kConferenceSettingsCommand) return item.enabled;
    return false;
  };
  EXPECT_TRUE(settingsEnabled(0));
  EXPECT_FALSE(settingsEnabled(1));
  page_->List().RunLaterMenuCommand(kConferenceSettingsCommand, 1);
  EXPECT_EQ(FindCreateConferenceWindow("R2"), nullptr);
  page_->List().RunLaterMenuCommand(kConferenceSettingsCommand, 0);
  IOpenFrame* open = FindCreateConferenceWindow("R1");
  ASSERT_NE(open, nullptr);
  GETSINGLE(CUWindowFactory).CreateConferenceEditWindow(nullptr, "R1");
  int dialogs = 0;
  for (IOpenFrame* frame : OpenFrameWindows()) dialogs += frame->GetWindowKind() == WINDOW_KIND_CREATE_CONFERENCE;
  EXPECT_EQ(dialogs, 1);
  // A create dialog has no room key: it is never found for a room.
  CWnd* create = GETSINGLE(CUWindowFactory).CreateConferenceWindow(page_.get());
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(FindCreateConferenceWindow("R1")->GetFrameHwnd(), open->GetFrameHwnd());
  create->DestroyWindow();
  ::DestroyWindow(open->GetFrameHwnd());
}

}  // namespace
