/*
 * Each test runs in a fixed order: SetUp fills a fresh data folder, StartServer adds the demo
 * files and points the TLS channel at the server, and Open creates and shows the window. The
 * address has to be set before Open, because showing the window already sends the first room
 * request. Answers arrive through the event loop, so a test pumps with WaitForAnswer before it
 * reads the list.
 */
#pragma once
// The meeting-room reservation window of a test, against a development server whose
// data folder holds the demo's meeting rooms (and bookings, when asked), as kimms.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QWidget>

#include "common/session_state.h"
#include "common/time_key.h"
#include "net/tls_request_channel.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "reservation/reserve_conference_window.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"

namespace reservetest {


inline const QString kRoomsFile = QStringLiteral(QV_SOURCE_ROOT "/tools/devserver/demo/meeting_rooms.json");
inline const QString kBookingsFile = QStringLiteral(QV_SOURCE_ROOT "/tools/devserver/demo/meeting_reservations.json");

class ReservationWindowTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    SetMyUserId("kimms");
    dataDir_ = folders_.Path("data");
    qvtest::DevServerProcess::WriteSampleData(dataDir_);
  }
  // A plain WM_CLOSE only hides this window, so SetCloseForReal must come first. The handle is
  // tested because a test may have destroyed the window itself, and window_ would then dangle.
  void TearDown() override {
    if (window_ != nullptr && ::IsWindow(hwnd_)) {
      window_->SetCloseForReal();
      window_->SendMessage(WM_CLOSE);
    }
    qvtest::SkinnedUiTest::TearDown();
  }
  // A failed ASSERT here leaves only this helper, not the calling test. QFile::copy refuses to
  // overwrite, so asking for the same file twice in one test fails.
  void StartServer(bool withRooms, bool withBookings = false, const QStringList& args = {}) {
    if (withRooms) {
      ASSERT_TRUE(QFile::copy(kRoomsFile, QDir(dataDir_).filePath("meeting_rooms.json")));
    }
    if (withBookings) {
      ASSERT_TRUE(QFile::copy(kBookingsFile, QDir(dataDir_).filePath("meeting_reservations.json")));
    }
    ASSERT_TRUE(server_.Start(dataDir_, args)) << server_.Error().toStdString();
    const int port = server_.ServicePort("oneshot");
    ASSERT_GT(port, 0);
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    SetTlsChannelAddress("127.0.0.1", port);
  }
  void Open() {
    InstallReservationWindowCreator();
    CWnd* made = CreateSecondaryWindow(SecondaryWindow::Reservation,
                                       {CRect(0, 0, CReserveConferenceWindow::kWidth, CReserveConferenceWindow::kHeight),
                                        nullptr, {}});
    // The creator is needed for this one call and is cleared so that it doesn't outlast the test.
    SetSecondaryWindowCreator(SecondaryWindow::Reservation, {});
    window_ = dynamic_cast<CReserveConferenceWindow*>(made);
    ASSERT_NE(window_, nullptr);
    hwnd_ = window_->m_hWnd;
    window_->SendMessage(UM_RESERVE_SHOW_VIEW, 1, 0);
    window_->ShowWindow(SW_SHOW);
  }
  CConferenceResourceView& Rooms() { return window_->View().ResourcePage(); }
  // A failed request also ends the wait, so true doesn't mean that rooms were loaded.
  bool WaitForAnswer() {
    return qvtest::PumpUntil([&] { return !Rooms().IsRequestRunning(); });
  }
  CStringArray ListedRoomIds() {
    CStringArray ids;
    for (int row = 0; row < Rooms().List().GetRowCount(); ++row) ids << Rooms().List().GetItemText(row, 1);
    return ids;
  }

  QString dataDir_;
  qvtest::DevServerProcess server_;
  CReserveConferenceWindow* window_ = nullptr;
  HWND hwnd_ = 0;
};

}  // namespace reservetest
