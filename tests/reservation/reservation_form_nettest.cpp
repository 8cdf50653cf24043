// The booking form over the reservation window against the development server's demo
// rooms, as kimms: booking R302 for this afternoon with oneself as organizer and
// attendee (the exact commands the server receives, its answers, the booking in the
// room's status), a second booking of the same time refused, changing the booking to
// the next hour, and the remembered room in the next form.
#include <QFile>
#include <json/json.h>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/window_factory.h"
#include "reservation_window_fixture.h"
#include "storage/db_emulator.h"

namespace {

using reservetest::ReservationWindowTest;

class ReservationFormTest : public ReservationWindowTest {
 protected:
  void SetUp() override {
    ReservationWindowTest::SetUp();
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"대리"));
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    CDBEmulator::GetInstance().SetConfigValue(QString::fromUtf16(kLastRoomSetting), CString());
  }
  void TearDown() override {
    CDBEmulator::GetInstance().SetConfigValue(QString::fromUtf16(kLastRoomSetting), CString());
    ReservationWindowTest::TearDown();
  }
  void OpenWithRooms() {
    StartServer(true);
    Open();
    ASSERT_TRUE(WaitForAnswer());
  }
  CReserveConfRegistView& Form() { return window_->View().Form()->View(); }
  HWND FormFrame() { return window_->View().Form()->GetSafeHwnd(); }
  // The notice over the form's frame with one of the texts, closed; empty when none.
  CString TakeNotice(std::initializer_list<const char16_t*> texts) {
    for (const char16_t* text : texts) {
      if (IOpenFrame* box = FindAlertBox(QString::fromUtf16(text), FormFrame())) {
        ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
        return QString::fromUtf16(text);
      }
    }
    return CString();
  }
  void SetTimes(int startHour, int endHour) {
    Form().ChooseHour(CReserveConfRegistView::kStartHourId, startHour - 7);
    Form().ChooseHour(CReserveConfRegistView::kStartMinuteId, 0);
    Form().ChooseHour(CReserveConfRegistView::kEndHourId, endHour - 7);
    Form().ChooseHour(CReserveConfRegistView::kEndMinuteId, 0);
  }
  void Press(UINT id) { Form().SendMessage(WM_COMMAND, id, 0); }
  Json::Value StoredBookings() {
    QFile file(QDir(dataDir_).filePath("meeting_reservations.json"));
    Json::Value root;
    if (file.open(QIODevice::ReadOnly)) Json::Reader().parse(file.readAll().toStdString(), root);
    return root["reservations"];
  }
};

const char16_t* const kAnswers[] = {u"예약 가능한 회의실입니다.", u"이미 예약된 회의실입니다.", u"등록되었습니다.",
                                    u"수정되었습니다.", u"잠시 후 다시 시도해주세요."};

TEST_F(ReservationFormTest, BookingChangingAndTheRememberedRoom) {
  OpenWithRooms();
  window_->View().OpenReservationForm("R302", 0);
  ASSERT_NE(window_->View().Form(), nullptr);
  EXPECT_TRUE(::IsWindowVisible(FormFrame()));
  EXPECT_EQ(Form().SelectedRoom().roomId, "R302");
  EXPECT_EQ(Form().RoomInfoLine(), QStringLiteral(u"사용상태 가능  빔PJ 없음  수용인원 6명"));
  SetTimes(15, 16);
  Form().Subject().SetText(QStringLiteral(u"테스트 회의"));
  Press(CReserveConfRegistView::kRegisterMeId);
  Press(CReserveConfRegistView::kIncludeMeId);
  EXPECT_EQ(Form().RegisterMe().GetCheck(), BST_CHECKED);
  EXPECT_EQ(Form().IncludeMe().GetCheck(), BST_CHECKED);
  Form().RememberRoom().SetCheck(BST_CHECKED);

  const CString today = QDate::currentDate().toString("yyyyMMdd");
  Form().OnCheckTime();
  EXPECT_EQ(TakeNotice({kAnswers[0], kAnswers[1]}), QString::fromUtf16(kAnswers[0]));
  EXPECT_TRUE(server_.WaitForReceived(
      ("ConferenceCheckTime\tR302\t" + today + "\t" + today + "\t1500\t1600\t0,\t0").toStdString(), 10000));
  Form().Submit();
  EXPECT_EQ(TakeNotice({kAnswers[2], kAnswers[1], kAnswers[4]}), QString::fromUtf16(kAnswers[2]));
  const std::string booked = ("ReserveConference\tR302\t" + today + "\t" + today +
                              QStringLiteral(u"\t1500\t1600\t0\t0\t테스트 회의\tkimms\\김민수 대리\tkimms\\김민수\t"
                                             u"kimms\\김민수 대리\t0"))
                                 .toStdString();
  EXPECT_TRUE(server_.WaitForReceived(booked, 10000));
  const Json::Value stored = StoredBookings();
  ASSERT_EQ(stored.size(), 1u);
  const CString bookingId = QString::fromStdString(stored[0]["id"].asString());
  EXPECT_EQ(stored[0]["organizers"].asString(), QStringLiteral(u"kimms\\김민수 대리").toStdString());

  // The room's status lists the new booking.
  window_->View().ShowView(3, "R302");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !window_->View().StatusPage().IsRequestRunning(); }));
  EXPECT_TRUE(server_.WaitForReceived("ConferenceStatus\tR302\tkimms", 10000));

  // The same time once more is taken; the form keeps what it holds.
  Form().OnCheckTime();
  EXPECT_EQ(TakeNotice({kAnswers[0], kAnswers[1]}), QString::fromUtf16(kAnswers[1]));
  EXPECT_FALSE(Form().TimeChecked());

  // Changing it to the next hour: its own old time does not clash with the change.
  RESERVE_CONF_PARAM record;
  record.roomId = "R302";
  record.location = QStringLiteral(u"본사 3층");
  record.subject = QStringLiteral(u"테스트 회의");
  record.meetingKind = "0";
  record.organizers = QStringLiteral(u"kimms\\김민수 대리");
  record.attendees = QStringLiteral(u"kimms\\김민수 대리");
  record.options = "0";
  record.reservationId = bookingId;
  record.originalTimes = today + "1500/" + today + "1600";
  window_->View().OpenReservationFormWithRecord(record, 1);
  EXPECT_EQ(Form().TitleShown(), QStringLiteral(u"회의실 예약 수정"));
  EXPECT_EQ(Form().SubmitButton().GetText(), QStringLiteral(u"수정"));
  EXPECT_EQ(Form().ReservationId(), bookingId);
  SetTimes(16, 17);
  Press(CReserveConfRegistView::kCheckTimeId);
  EXPECT_EQ(TakeNotice({kAnswers[0], kAnswers[1]}), QString::fromUtf16(kAnswers[0]));
  Press(CReserveConfRegistView::kSubmitId);
  EXPECT_EQ(TakeNotice({kAnswers[3], kAnswers[1], kAnswers[4]}), QString::fromUtf16(kAnswers[3]));
  EXPECT_TRUE(server_.WaitForReceived(
      ("ReserveEdit\tR302\t" + today + "\t" + today + "\t1600\t1700").toStdString(), 10000));
  const std::vector<std::string> lines = server_.ReceivedLines();
  const bool endsWithId = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind("ReserveEdit", 0) == 0 && line.find("\t0\t\t" + bookingId.toStdString()) != std::string::npos;
  });
  EXPECT_TRUE(endsWithId);
  EXPECT_EQ(StoredBookings()[0]["start"].asString(), (today + "1600").toStdString());

  // The next form, from the window's own button, holds the remembered room.
  window_->View().SendMessage(WM_COMMAND, ReserveConferenceView::kNewReservationId, 0);
  EXPECT_EQ(Form().SelectedRoom().roomId, "R302");
  EXPECT_EQ(Form().RememberRoom().GetCheck(), BST_CHECKED);
  EXPECT_EQ(Form().TitleShown(), QStringLiteral(u"회의실 예약 등록"));
  EXPECT_EQ(Form().SubmitButton().GetText(), QStringLiteral(u"등록"));
  EXPECT_TRUE(Form().Subject().GetText().isEmpty());
}

}  // namespace
