// The observer hub with real windows on the user-interface thread and its real
// worker: coalescing, the user's own changes, separate copies per window, and
// stopping while the worker waits in a delivery.
#include <gtest/gtest.h>

#include <QThread>
#include <memory>

#include "common/broadcaster.h"
#include "common/session_state.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_test_util.h"
#include "storage/org_records.h"

namespace {

struct Delivery {
  UINT message;
  CString id;  // the change's; empty when wParam is a User record
  CString text;
  WPARAM wParam;
  LPARAM lParam;
};

// Takes over the changes and keeps them until it is destroyed, so that the
// addresses of two windows' copies can be compared.
class ObserverWnd : public CWnd {
 public:
  ObserverWnd() {
    CreateEx(0, QStringLiteral("QvObserver"), QString(), 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
  }
  ~ObserverWnd() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    Delivery d{message, {}, {}, wParam, lParam};
    if (message != UM_CHANGE_USER) {
      kept_.push_back(qv::TakePosted<UserChange>(wParam));
      d.id = kept_.back()->id;
      d.text = kept_.back()->text;
    }
    got.push_back(d);
    return 0;
  }
  std::vector<Delivery> got;

 private:
  std::vector<std::unique_ptr<UserChange>> kept_;
};

// Waits without handling any message until the worker has taken every change:
// it is then blocked sending the last one to this thread.
void WaitUntilWorkerIsInADelivery(const CBroadCaster& hub) {
  for (int i = 0; i < 5000 && hub.QueuedCount() > 0; ++i) QThread::msleep(1);
  QThread::msleep(20);
}

class BroadcasterTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMyUserId(QStringLiteral("me")); }
  void TearDown() override { SetMyUserId(CString()); }
};

TEST_F(BroadcasterTest, CoalescesByIdAndMessageKeepingPlaceAndLastText) {
  auto hub = std::make_unique<CBroadCaster>();
  ObserverWnd first, second;
  hub->RegisterWindow(&first);
  hub->RegisterWindow(&second);
  hub->RegisterWindow(&first);  // once only

  hub->QueueStatusChange(UM_PRESENCE_CHANGED, "blocker", "1");
  WaitUntilWorkerIsInADelivery(*hub);
  hub->QueueStatusChange(UM_PRESENCE_CHANGED, "kim", "1");
  hub->QueueStatusChange(UM_PRESENCE_CHANGED, "Kim", "2");   // another user: case counts
  hub->QueueStatusChange(UM_NICKNAME_CHANGED, "kim", "별명");  // another message
  hub->QueueStatusChange(UM_PRESENCE_CHANGED, "kim", "3");   // replaces "1" in its place
  hub->QueueStatusChange(UM_PRESENCE_CHANGED, "lee", "");
  EXPECT_EQ(hub->QueuedCount(), 4);

  ASSERT_TRUE(wndtest::WaitUntil([&] { return second.got.size() == 5; }));
  for (ObserverWnd* w : {&first, &second}) {
    ASSERT_EQ(w->got.size(), 5u);
    EXPECT_EQ(w->got[0].id, "blocker");
    EXPECT_EQ(w->got[1].id, "kim");
    EXPECT_EQ(w->got[1].text, "3");
    EXPECT_EQ(w->got[2].id, "Kim");
    EXPECT_EQ(w->got[2].text, "2");
    EXPECT_EQ(w->got[3].message, UM_NICKNAME_CHANGED);
    EXPECT_EQ(w->got[3].text, QStringLiteral(u"별명"));
    EXPECT_EQ(w->got[4].id, "lee");
    EXPECT_EQ(w->got[4].text, CString());
    for (const Delivery& d : w->got) EXPECT_EQ(d.lParam, 0);
  }
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NE(first.got[i].wParam, second.got[i].wParam) << "each window gets its own copy";
  }
  hub.reset();
}

TEST_F(BroadcasterTest, OwnChangesArePostedAtOnceToTheTargetOrEveryWindow) {
  CBroadCaster hub;
  ObserverWnd first, second;
  hub.RegisterWindow(&first);
  hub.RegisterWindow(&second);

  hub.QueueStatusChange(UM_PRESENCE_CHANGED, "me", "2");
  hub.QueueStatusChange(UM_MOBILE_PRESENCE, "me", "1", second.m_hWnd);
  EXPECT_EQ(hub.QueuedCount(), 0);

  ASSERT_TRUE(wndtest::WaitUntil([&] { return second.got.size() == 2; }));
  ASSERT_EQ(first.got.size(), 1u);
  EXPECT_EQ(first.got[0].id, "me");
  EXPECT_EQ(first.got[0].text, "2");
  EXPECT_EQ(second.got[1].message, UM_MOBILE_PRESENCE);
}

TEST_F(BroadcasterTest, RecordChangesCarryTheRecordAndCoalesceByRecord) {
  CBroadCaster hub;
  ObserverWnd usersTab, other;
  hub.RegisterWindow(&other);
  User kim;
  kim.id = "kim";
  User me;
  me.id = "me";

  hub.QueueStatusChange(UM_PRESENCE_CHANGED, "blocker", "1", usersTab.m_hWnd);
  WaitUntilWorkerIsInADelivery(hub);
  hub.QueueStatusChangeW(UM_CHANGE_USER, &kim, usersTab.m_hWnd);
  hub.QueueStatusChangeW(UM_CHANGE_USER, &kim, usersTab.m_hWnd);
  hub.QueueStatusChangeW(UM_CHANGE_USER, &me, usersTab.m_hWnd);  // posted at once
  EXPECT_EQ(hub.QueuedCount(), 1);

  ASSERT_TRUE(wndtest::WaitUntil([&] { return usersTab.got.size() == 3; }));
  wndtest::Spin(50);
  ASSERT_EQ(usersTab.got.size(), 3u);
  int kimDeliveries = 0;
  int meDeliveries = 0;
  for (const Delivery& d : usersTab.got) {
    if (d.message != UM_CHANGE_USER) continue;
    kimDeliveries += d.wParam == reinterpret_cast<WPARAM>(&kim) ? 1 : 0;
    meDeliveries += d.wParam == reinterpret_cast<WPARAM>(&me) ? 1 : 0;
    EXPECT_EQ(d.lParam, 0);
  }
  EXPECT_EQ(kimDeliveries, 1);
  EXPECT_EQ(meDeliveries, 1);
  EXPECT_TRUE(other.got.empty());
}

TEST_F(BroadcasterTest, StoppingDuringADeliveryNeitherHangsNorDeliversTheRest) {
  auto hub = std::make_unique<CBroadCaster>();
  ObserverWnd first, second;
  hub->RegisterWindow(&first);
  hub->RegisterWindow(&second);
  hub->QueueStatusChange(UM_PRESENCE_CHANGED, "kim", "1");
  WaitUntilWorkerIsInADelivery(*hub);
  hub->QueueStatusChange(UM_PRESENCE_CHANGED, "lee", "1");  // freed, never delivered

  hub.reset();  // on the thread the worker is sending to

  ASSERT_EQ(first.got.size(), 1u);
  EXPECT_EQ(first.got[0].id, "kim");
  EXPECT_TRUE(second.got.empty());
}

class NamedObserver : public CHotKeyObserver {
 public:
  using CHotKeyObserver::CHotKeyObserver;
  void ReloadHotKeys() override { ++reloads; }
  int reloads = 0;
};

TEST_F(BroadcasterTest, HotKeyObserversAreReachedAllOrByExactName) {
  NamedObserver talkList("TALK_LIST"), userList("USER_LIST"), lower("talk_list");
  GETSINGLE(CBroadCaster).AddHotKeyObserver(&talkList);  // a second registration counts twice
  GETSINGLE(CBroadCaster).NotifyHotKeyObserversByName("TALK_LIST");
  EXPECT_EQ(talkList.reloads, 2);
  EXPECT_EQ(userList.reloads + lower.reloads, 0);
  GETSINGLE(CBroadCaster).RemoveHotKeyObserver(&talkList);
  GETSINGLE(CBroadCaster).NotifyHotKeyObservers();
  EXPECT_EQ(talkList.reloads, 3);
  EXPECT_EQ(userList.reloads, 1);
}

}  // namespace
