// Every text the listed windows and pages show fits its rectangle at the default
// font, and no two texts stand over each other. Texts that may end in an ellipsis
// by design are named in the table; anything else cut or overlapping fails with the
// window, the text and the two widths.
#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alerts/sub_alarm_view.h"
#include "common/secondary_windows.h"
#include "common/site_code.h"
#include "common/tab_menu_records.h"
#include "common/time_key.h"
#include "conference/rooms/sub_conference_view.h"
#include "net/signin_values.h"
#include "reservation/reservation_messages.h"
#include "reservation/reserve_conference_window.h"
#include "settings/settings_fixture.h"
#include "support/text_fit.h"

namespace {

// The window a tab page stands in, as the main view is for the real ones.
class PageHolder : public CWnd {
 public:
  PageHolder() { CreateEx(0, QStringLiteral("QvFitPageHolder"), QString(), WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 700), nullptr, 0); }
  ~PageHolder() override { DestroyWindow(); }
};

struct FitCase {
  std::string window;
  bool site11;
  // Opens the window (a page inside the holder, or a frame of its own) at its size.
  std::function<CWnd*(CWnd* holder)> open;
  std::function<void(CWnd* window)> close;
  std::vector<CString> elidedAllowed;
};

// A page goes with its window and is deleted by its owner, as the main view does.
void ClosePage(CWnd* page) {
  page->DestroyWindow();
  delete page;
}

// A frame deletes itself when its window goes.
void CloseFrame(CWnd* frame) { frame->DestroyWindow(); }

class WindowTextFitTest : public settingstest::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The default face a user has, not the tests' fixed one.
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromUtf8("맑은 고딕"));
    SetMyName(QStringLiteral(u"김민수"));
    SetMyOwnerIds({"kim"});
    SetSignedInFlag(true);
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(3 | MAIN_FUNCTION_ALARM);
  }
  void TearDown() override {
    SetSignedInFlag(false);
    SetSite11Edition(false);
    SettingsTest::TearDown();
  }
  static CWnd* Page(CWnd* page) {
    if (page == nullptr) return nullptr;
    page->MoveWindow(0, 0, 400, 700, FALSE);
    page->ShowWindow(SW_SHOW);
    return page;
  }
  CWnd* Settings(int page, int generation) { return Open(page, generation); }
  // The reservation window on one of its four views.
  static CWnd* Reservation(int view) {
    InstallReservationWindowCreator();
    CWnd* made = CreateSecondaryWindow(
        SecondaryWindow::Reservation,
        {CRect(0, 0, CReserveConferenceWindow::kWidth, CReserveConferenceWindow::kHeight), nullptr, {}});
    SetSecondaryWindowCreator(SecondaryWindow::Reservation, {});
    if (made == nullptr) return nullptr;
    made->SendMessage(UM_RESERVE_SHOW_VIEW, static_cast<WPARAM>(view), 0);
    made->ShowWindow(SW_SHOW);
    return made;
  }
  static void CloseReservation(CWnd* window) {
    static_cast<CReserveConferenceWindow*>(window)->SetCloseForReal();
    window->SendMessage(WM_CLOSE);
  }
};

TEST_F(WindowTextFitTest, EveryTextFitsItsRectangleAndNoneOverlaps) {
  std::vector<FitCase> cases = {
      {"conference tab", false, [](CWnd* h) { return Page(CreateConferencePage(h)); }, &ClosePage, {}},
      {"conference tab, SITE11", true, [](CWnd* h) { return Page(CreateConferencePage(h)); }, &ClosePage, {}},
      {"alarm tab", false, [](CWnd* h) { return Page(CreateAlarmPage(h)); }, &ClosePage, {}},
  };
  const char* const settingsPages[] = {"기본", "대화/쪽지", "알림/소리", "메뉴/퀵메뉴", "고급"};
  for (int page = 1; page <= 5; ++page) {
    cases.push_back({"settings " + std::string(settingsPages[page - 1]), false,
                     [this, page](CWnd*) { return Settings(page, 1); }, &CloseFrame, {}});
  }
  for (int page = 1; page <= 5; ++page) {
    cases.push_back({"settings " + std::string(settingsPages[page - 1]) + ", generation 2", false,
                     [this, page](CWnd*) { return Settings(page, 2); }, &CloseFrame, {}});
  }
  // The reservation window, at the clock's widest text, on each of its views.
  SetCurrentServerTime(QDateTime(QDate(2026, 12, 30), QTime(0, 0)).toSecsSinceEpoch());
  const char* const reservationViews[] = {"내 회의", "일별 예약 현황", "회의실 예약 현황", "회의실 자원 확인"};
  for (int view = 1; view <= 4; ++view) {
    cases.push_back({"reservation " + std::string(reservationViews[view - 1]), false,
                     [view](CWnd*) { return Reservation(view); }, &CloseReservation, {}});
  }
  for (const FitCase& c : cases) {
    SetSite11Edition(c.site11);
    PageHolder holder;
    CWnd* window = c.open(&holder);
    ASSERT_NE(window, nullptr) << c.window;
    EXPECT_FALSE(qvtest::ShownTexts(window).empty()) << c.window << " shows no text the check can walk";
    for (const std::string& fault : qvtest::FitFaults(window, c.elidedAllowed)) ADD_FAILURE() << c.window << ": " << fault;
    c.close(window);
    CloseSettings();
  }
}

}  // namespace
