// The end of the session as SIGTERM brings it: the handler runs on the interface
// thread, and never inside an open pop-up menu's own loop (the menu closes first).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <csignal>
#include <memory>
#include <vector>

#include "platform/menu.h"
#include "platform/window/session_end.h"
#include "platform/window/wnd.h"
#include "support/event_pump.h"

namespace {

struct Heard {
  qv::SessionEndKind kind;
  bool popupOpen;
};

class SessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::WatchSessionEnd([this](qv::SessionEndKind kind) {
      heard_.push_back({kind, QApplication::activePopupWidget() != nullptr});
    });
  }
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    qv::StopWatchingSessionEnd();
  }
  std::vector<Heard> heard_;
};

TEST_F(SessionEndTest, TermEndsTheSessionOnceAndAfterAnOpenMenuHasClosed) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, "QvSessionEndOwner", "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  owner.ShowWindow(SW_SHOW);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 101, "열기");
  qv::SetPopupMenuHook([](QMenu* open) {
    std::raise(SIGTERM);
    std::raise(SIGTERM);  // a second signal does not end the session twice
    // Only so that a program that never closes the menu fails instead of hanging.
    QTimer::singleShot(5000, open, [open] { open->close(); });
  });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), 0);
  EXPECT_TRUE(heard_.empty()) << "ended inside the menu's loop";
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !heard_.empty(); }));
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].kind, qv::SessionEndKind::kTerminate);
  EXPECT_FALSE(heard_[0].popupOpen);
  owner.DestroyWindow();
}

}  // namespace
