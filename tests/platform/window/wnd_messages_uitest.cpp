// Window handles, the message map, posting and sending across threads, owned
// payloads of undeliverable messages, and timers.
#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include "platform/window/deliver_on_window_thread.h"
#include "platform/window/message_sink.h"
#include "platform/window/owned_post.h"
#include "platform/window/send_owned.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_util.h"

using wndtest::RecordingWnd;
using wndtest::WaitUntil;

namespace {

// These tests check the window layer from both sides: what a window's own thread sees, and what a
// worker thread gets back when it posts or sends to it. Most tests create a window, provoke
// messages and compare what was recorded with an exact count, order or result. Posted messages
// arrive only while the test's thread runs an event loop, so tests wait through WaitUntil,
// RunLoopUntil or wndtest::Spin. MappedWnd and its kin answer through message maps, while
// RecordingWnd is steered by a per-test onMessage function. Atomic counters record when payloads
// and windows are freed.
constexpr UINT UM_TEST_VALUE = WM_USER + 151;
constexpr UINT UM_TEST_OTHER = WM_USER + 152;
constexpr UINT kButtonId = 1001;

// A window whose handlers come from a message map, as the client's windows do.
class MappedWnd : public CWnd {
 public:
  int values = 0;
  WPARAM lastValue = 0;
  std::vector<UINT_PTR> timerIds;
  int commands = 0;
  int notifies = 0;
  int destroys = 0;

 protected:
  // The sum makes the answer depend on both parameters, so a test can tell a real dispatch from
  // the 0 of an unhandled message: 40 and 2 must come back as 42.
  LRESULT OnTestValue(WPARAM wParam, LPARAM lParam) {
    ++values;
    lastValue = wParam;
    return static_cast<LRESULT>(wParam) + lParam;
  }
  void OnTimer(UINT_PTR id) { timerIds.push_back(id); }
  void OnButton() { ++commands; }
  // A notification handler answers through the result pointer, not a return value. The 7 written
  // here has to reach the sender of WM_NOTIFY, where an unmatched code yields 0.
  void OnListClick(NMHDR*, LRESULT* result) {
    ++notifies;
    *result = 7;
  }
  void OnDestroy() {
    ++destroys;
    CWnd::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

// UM_TEST_VALUE is matched by number alone, while the button and list entries need both the
// control id and the notification code to match. Whatever finds no entry here goes on to CWnd.
BEGIN_MESSAGE_MAP(MappedWnd, CWnd)
  ON_MESSAGE(UM_TEST_VALUE, &MappedWnd::OnTestValue)
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_BN_CLICKED(kButtonId, &MappedWnd::OnButton)
  ON_NOTIFY(NM_CLICK, kButtonId, &MappedWnd::OnListClick)
END_MESSAGE_MAP()

// A derived class whose map adds one entry and inherits the rest.
class DerivedWnd : public MappedWnd {
 public:
  int others = 0;

 protected:
  LRESULT OnOther(WPARAM, LPARAM) {
    ++others;
    return 5;
  }
  DECLARE_MESSAGE_MAP()
};

// The second argument names the map to search next. It must be MappedWnd: with CWnd here,
// UM_TEST_VALUE and the button entries would no longer be found for a DerivedWnd.
BEGIN_MESSAGE_MAP(DerivedWnd, MappedWnd)
  ON_MESSAGE(UM_TEST_OTHER, &DerivedWnd::OnOther)
END_MESSAGE_MAP()

// A control that handles its own click notification before the parent sees it.
class ReflectingChild : public CWnd {
 public:
  int reflected = 0;

 protected:
  void OnReflectedClick() { ++reflected; }
  DECLARE_MESSAGE_MAP()
};

// The reflected entry names a code but no id, because the control is only ever asked about its own
// clicks. Having handled one, it keeps the parent's ON_BN_CLICKED entry from running.
BEGIN_MESSAGE_MAP(ReflectingChild, CWnd)
  ON_CONTROL_REFLECT(BN_CLICKED, &ReflectingChild::OnReflectedClick)
END_MESSAGE_MAP()

class SelfDeletingWnd : public CWnd {
 public:
  explicit SelfDeletingWnd(std::atomic<int>* deleted) : deleted_(deleted) {}
  // The count lives outside the window, so a test can read it once the object is gone. It must
  // outlive the window.
  ~SelfDeletingWnd() override { ++*deleted_; }

 protected:
  // This is the last call a window object gets, so deleting here leaves no later member access. It
  // requires an object made with new, and its creator may not use the pointer after the window is
  // destroyed.
  void PostNcDestroy() override { delete this; }

 private:
  std::atomic<int>* deleted_;
};

BOOL CreateMapped(CWnd& wnd, const CString& cls = QStringLiteral("QvMapped")) {
  return wnd.CreateEx(0, cls, QStringLiteral("mapped"), WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0);
}

}  // namespace

TEST(WindowHandles, AreUniqueLiveAndNeverReused) {
  RecordingWnd a;
  ASSERT_TRUE(a.CreatePopup(QStringLiteral("QvHandleA")));
  // The handle is copied because the object reports 0 after DestroyWindow, and the checks below
  // need the old value to show that it no longer finds anything.
  const HWND first = a.GetSafeHwnd();
  EXPECT_NE(first, 0u);
  EXPECT_TRUE(IsWindow(first));
  EXPECT_EQ(CWnd::FromHandle(first), &a);
  EXPECT_EQ(GetClassName(first), QStringLiteral("QvHandleA"));
  EXPECT_EQ(FindWindow(QStringLiteral("qvhandlea")), first);  // class names compare without case

  a.DestroyWindow();
  EXPECT_EQ(a.GetSafeHwnd(), 0u);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(CWnd::FromHandle(first), nullptr);
  EXPECT_EQ(FindWindow(QStringLiteral("QvHandleA")), 0u);

  RecordingWnd b;
  ASSERT_TRUE(b.CreatePopup());
  // Greater, not merely different: handles grow, so a stale one kept by some caller cannot come to
  // name a newer window.
  EXPECT_GT(b.GetSafeHwnd(), first);
  ASSERT_TRUE(a.CreatePopup());  // the same object gets a fresh handle
  EXPECT_NE(a.GetSafeHwnd(), first);
  EXPECT_NE(a.GetSafeHwnd(), b.GetSafeHwnd());
}

TEST(WindowHandles, CreateAndDestroySendTheirMessagesInOrder) {
  RecordingWnd parent;
  ASSERT_TRUE(parent.CreatePopup());
  RecordingWnd child;
  ASSERT_TRUE(child.Create(QStringLiteral("QvChild"), QString(), WS_CHILD | WS_VISIBLE, CRect(5, 6, 45, 36), &parent, 42));
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_EQ(child.GetDlgCtrlID(), 42u);
  EXPECT_EQ(parent.GetDlgItem(42), &child);
  ASSERT_EQ(child.Of(WM_CREATE).size(), 1u);
  const auto sizes = child.Of(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  // WM_SIZE packs the width in the low word and the height in the high word: 45 - 5 = 40 and 36 -
  // 6 = 30. The last one is read because creation may send several.
  EXPECT_EQ(LOWORD(static_cast<WPARAM>(sizes.back().lParam)), 40);
  EXPECT_EQ(HIWORD(static_cast<WPARAM>(sizes.back().lParam)), 30);

  // Only the window goes with its parent. The child object is still on the stack, so the messages
  // it recorded on the way down can be counted afterwards.
  const HWND childHandle = child.GetSafeHwnd();
  parent.DestroyWindow();  // takes the child with it
  EXPECT_FALSE(IsWindow(childHandle));
  EXPECT_EQ(child.Of(WM_DESTROY).size(), 1u);
  EXPECT_EQ(child.Of(WM_NCDESTROY).size(), 1u);
}

TEST(WindowHandles, CreateFailsWhenOnCreateRefuses) {
  RecordingWnd wnd;
  // Returning true makes *r the message's result, while false leaves the message to the usual
  // handling. A result of -1 from WM_CREATE makes the creation fail, which must also leave no
  // handle behind.
  wnd.onMessage = [](UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_CREATE) return false;
    *r = -1;
    return true;
  };
  EXPECT_FALSE(wnd.CreatePopup());
  EXPECT_EQ(wnd.GetSafeHwnd(), 0u);
}

TEST(WindowHandles, SelfDeletingWindowDeletesItselfAfterDestruction) {
  std::atomic<int> deleted{0};
  auto* wnd = new SelfDeletingWnd(&deleted);
  ASSERT_TRUE(CreateMapped(*wnd));
  // Taken before the close, since wnd dangles once WM_CLOSE has been handled. From then on only
  // this handle and the outside counter are used.
  const HWND hwnd = wnd->GetSafeHwnd();
  ::SendMessage(hwnd, WM_CLOSE, 0, 0);  // default close destroys the window
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(MessageMap, DispatchesByNumberIdAndCodeThroughTheBaseChain) {
  DerivedWnd wnd;
  ASSERT_TRUE(CreateMapped(wnd));
  EXPECT_EQ(wnd.SendMessage(UM_TEST_VALUE, 40, 2), 42);  // inherited entry
  EXPECT_EQ(wnd.SendMessage(UM_TEST_OTHER), 5);          // own entry
  EXPECT_EQ(wnd.SendMessage(WM_USER + 999), 0);          // no entry: default
  EXPECT_EQ(wnd.values, 1);
  EXPECT_EQ(wnd.others, 1);

  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), 0);
  // This send and the next each differ from the mapped entry in one part only, so a match on the
  // id alone or the code alone would push the count past 1.
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId + 1, BN_CLICKED), 0);  // other id
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, EN_CHANGE), 0);      // other code
  EXPECT_EQ(wnd.commands, 1);

  NMHDR header;
  header.idFrom = kButtonId;
  header.code = NM_CLICK;
  // The 7 is what OnListClick writes through its result pointer. The same header with NM_DBLCLK
  // matches no entry, so it gives 0 and leaves the count at 1.
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header)), 7);
  header.code = NM_DBLCLK;
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(wnd.notifies, 1);
}

TEST(MessageMap, ControlSeesItsReflectedNotificationBeforeTheParent) {
  MappedWnd parent;
  ASSERT_TRUE(CreateMapped(parent));
  ReflectingChild child;
  ASSERT_TRUE(child.Create(QStringLiteral("QvReflect"), QString(), WS_CHILD, CRect(0, 0, 10, 10), &parent, kButtonId));
  // The lParam names the control the click came from, and that is what lets it be reflected. With
  // 0 there, as in the second send, the parent's own entry handles the click.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), static_cast<LPARAM>(child.GetSafeHwnd()));
  EXPECT_EQ(child.reflected, 1);
  EXPECT_EQ(parent.commands, 0);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), 0);  // not from the control
  EXPECT_EQ(parent.commands, 1);
}

TEST(PostMessage, MessagesFromAWorkerArriveOnTheWindowThreadInOrder) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  std::vector<std::thread::id> threads;
  wnd.onMessage = [&threads](UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == UM_TEST_VALUE) threads.push_back(std::this_thread::get_id());
    return false;
  };
  constexpr int kCount = 200;
  const HWND hwnd = wnd.GetSafeHwnd();
  std::thread worker([hwnd] {
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(PostMessage(hwnd, UM_TEST_VALUE, static_cast<WPARAM>(i), -i));
  });
  // The worker ends before this thread runs its loop, so all 200 posts must succeed without the
  // receiver taking any of them. They are delivered during the wait that follows.
  worker.join();
  ASSERT_TRUE(WaitUntil([&] { return wnd.Of(UM_TEST_VALUE).size() == kCount; }));
  const auto got = wnd.Of(UM_TEST_VALUE);
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(got[static_cast<size_t>(i)].wParam, static_cast<WPARAM>(i));
    EXPECT_EQ(got[static_cast<size_t>(i)].lParam, -i);
  }
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// Blocks in the thread's own event loop until `done`, looked at each time the loop has
// handled what it had and is about to wait; false when nothing woke the loop to
// deliver what `done` waits for (the guard timer fired first).
bool RunLoopUntil(const std::function<bool()>& done) {
  // A condition that already holds must not enter the loop, where nothing might be left to happen
  // before the guard fires.
  if (done()) return true;
  QEventLoop loop;
  bool timedOut = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    timedOut = true;
    loop.quit();
  });
  // The condition is looked at when the dispatcher is about to wait, not on a polling timer. A
  // polling timer would itself keep waking the loop and so hide a post that failed to wake it.
  const QMetaObject::Connection waiting =
      QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (done()) loop.quit();
      });
  guard.start(20000);
  loop.exec();
  // The dispatcher outlives this call, and the connected function refers to the local loop and to
  // `done`. Left connected, it would run with dangling references the next time the thread waits.
  QObject::disconnect(waiting);
  // A timeout counts as failure even if `done` holds by now, because the guard's own firing wakes
  // the loop and may have let the stuck messages through.
  return !timedOut && done();
}

TEST(PostMessage, PostsFromTwoThreadsToTwoWindowsArriveOnceEachInEachThreadsOrder) {
  RecordingWnd first, second;
  ASSERT_TRUE(first.CreatePopup());
  ASSERT_TRUE(second.CreatePopup());
  // Every delivery in the order the window thread made it, over both windows.
  std::vector<std::pair<WPARAM, LPARAM>> order;
  // Both windows share this one record without a lock, because both belong to the test's thread
  // and their handlers run there, not on the posting threads.
  auto record = [&order](UINT m, WPARAM w, LPARAM l, LRESULT*) {
    if (m == UM_TEST_VALUE) order.emplace_back(w, l);
    return false;
  };
  first.onMessage = record;
  second.onMessage = record;
  first.keepsPayloads = second.keepsPayloads = false;
  constexpr int kEach = 5000;
  const HWND hwnds[] = {first.GetSafeHwnd(), second.GetSafeHwnd()};
  // Each thread alternates between the windows: its own sequence must come out whole
  // and in order across both of them, however the two threads interleave.
  auto poster = [&hwnds](LPARAM thread) {
    // Even values go to the first window and odd ones to the second, with the poster's number in
    // lParam so that the two sequences can be told apart later.
    for (int i = 0; i < kEach; ++i) PostMessage(hwnds[i % 2], UM_TEST_VALUE, static_cast<WPARAM>(i), thread);
  };
  std::thread a(poster, 1), b(poster, 2);
  a.join();
  b.join();
  ASSERT_TRUE(RunLoopUntil([&] { return order.size() >= 2 * kEach; }));
  // The wait above ends as soon as there are enough messages. Running the loop a little longer
  // gives a duplicate the chance to show up before the exact count is checked.
  wndtest::Spin(10);
  ASSERT_EQ(order.size(), 2u * kEach);
  // Holds the next value expected from each poster, indexed by its number 1 or 2, so slot 0 stays
  // unused. A lost, repeated or overtaken message breaks the equality at once: after 0 and 1 from
  // thread 1, its next must be 2 whatever thread 2 has sent.
  WPARAM next[3] = {0, 0, 0};
  for (const auto& [value, thread] : order) {
    ASSERT_EQ(value, next[thread]) << "thread " << thread;
    ++next[thread];
  }
  // Each poster sends half of its 5000 messages here, so the two together give 2 * 2500 = 5000.
  EXPECT_EQ(first.Of(UM_TEST_VALUE).size(), static_cast<size_t>(kEach));
}

TEST(PostMessage, APostAfterTheQueueWasEmptiedWakesTheWaitingLoopAgain) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  wnd.keepsPayloads = false;
  const HWND hwnd = wnd.GetSafeHwnd();
  for (int round = 1; round <= 3; ++round) {
    // The loop is idle and waiting when the worker posts.
    std::thread worker([hwnd, round] {
      for (int i = 0; i < round; ++i) PostMessage(hwnd, UM_TEST_VALUE, static_cast<WPARAM>(round), 0);
    });
    // The window's record is never cleared between rounds, so the totals are running sums: 1, then
    // 1 + 2 = 3, then 1 + 2 + 3 = 6. Rounds two and three need a fresh wake-up after the queue was
    // drained.
    const size_t expected = static_cast<size_t>(round * (round + 1) / 2);
    EXPECT_TRUE(RunLoopUntil([&] { return wnd.Of(UM_TEST_VALUE).size() == expected; })) << "round " << round;
    worker.join();
  }
}

TEST(PostMessage, PostsHeldByAWorkersBatchArriveInOrderOnceItEndsAndASendStillGetsThrough) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  wnd.keepsPayloads = false;
  std::vector<WPARAM> order;
  wnd.onMessage = [&order](UINT m, WPARAM w, LPARAM, LRESULT* result) {
    if (m == UM_TEST_VALUE) order.push_back(w);
    // The send is answered with the number of posts handed out so far, which shows where it fell
    // among them. Returning true for it makes that number the result.
    if (m == UM_TEST_OTHER) *result = static_cast<LRESULT>(order.size());
    return m == UM_TEST_OTHER;
  };
  const HWND hwnd = wnd.GetSafeHwnd();
  // A plain variable is enough: the worker writes it and this thread reads it only after the join.
  LRESULT seenBySend = -1;
  std::atomic<bool> batchOpen{false};
  std::thread worker([&] {
    {
      const qv::PostWakeBatch outer;
      for (WPARAM i = 1; i <= 3; ++i) PostMessage(hwnd, UM_TEST_VALUE, i, 0);
      {
        const qv::PostWakeBatch inner;  // only the outermost scope wakes
        PostMessage(hwnd, UM_TEST_VALUE, 4, 0);
      }
      batchOpen = true;
      // The send lets the batch's held wake-up go first: the window's thread, idle in
      // its loop, hands those posts out before it takes the send.
      seenBySend = SendMessage(hwnd, UM_TEST_OTHER, 0, 0);
      PostMessage(hwnd, UM_TEST_VALUE, 5, 0);
    }
    PostMessage(hwnd, UM_TEST_VALUE, 6, 0);  // after the batch: woken as usual
  });
  ASSERT_TRUE(RunLoopUntil([&] { return order.size() == 6; }));
  worker.join();
  EXPECT_TRUE(batchOpen);
  // Posts 1 to 4 came before the send and 5 was not yet posted, so exactly 4 must have been
  // delivered. A 0 would mean that the send overtook the held batch.
  EXPECT_EQ(seenBySend, 4);
  EXPECT_EQ(order, (std::vector<WPARAM>{1, 2, 3, 4, 5, 6}));
}

TEST(PostMessage, AHandlerRunningItsOwnLoopStillGetsTheMessagesQueuedBehindIt) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  wnd.keepsPayloads = false;
  bool nestedSawSecond = false;
  wnd.onMessage = [&](UINT m, WPARAM w, LPARAM, LRESULT*) {
    // Only the first message opens a nested loop. The second is handled inside it and returns at
    // once, so the handling of 1 ends after that of 2 although 1 is recorded first.
    if (m == UM_TEST_VALUE && w == 1) {
      // As a modal dialog would: the next message, already queued, arrives in here.
      nestedSawSecond = RunLoopUntil([&] { return wnd.Of(UM_TEST_VALUE).size() >= 2; });
    }
    return false;
  };
  const HWND hwnd = wnd.GetSafeHwnd();
  ASSERT_TRUE(PostMessage(hwnd, UM_TEST_VALUE, 1, 0));
  ASSERT_TRUE(PostMessage(hwnd, UM_TEST_VALUE, 2, 0));
  ASSERT_TRUE(RunLoopUntil([&] { return wnd.Of(UM_TEST_VALUE).size() >= 2; }));
  EXPECT_TRUE(nestedSawSecond);
  const auto got = wnd.Of(UM_TEST_VALUE);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].wParam, 1u);
  EXPECT_EQ(got[1].wParam, 2u);
}

TEST(PostMessage, WorkQueuedForTheWindowThreadRunsBetweenThePostsAroundIt) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  std::vector<int> order;
  wnd.onMessage = [&order](UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m == UM_TEST_VALUE) order.push_back(static_cast<int>(w));
    return false;
  };
  const HWND hwnd = wnd.GetSafeHwnd();
  std::thread worker([hwnd, &order] {
    PostMessage(hwnd, UM_TEST_VALUE, 1, 0);
    // The function runs on the window's thread, like the handler, so the vector has a single
    // writer. The 2 must land between the posts made before and after it.
    DeliverOnWindowThread(hwnd, [&order] { order.push_back(2); });
    PostMessage(hwnd, UM_TEST_VALUE, 3, 0);
  });
  worker.join();
  ASSERT_TRUE(RunLoopUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(PostMessage, ADestroyedWindowsQueuedPayloadsAreFreedWhileAnotherWindowsStillArrive) {
  std::atomic<int> released{0};
  RecordingWnd stays, doomed;
  ASSERT_TRUE(stays.CreatePopup());
  ASSERT_TRUE(doomed.CreatePopup());
  const HWND kept = stays.GetSafeHwnd(), gone = doomed.GetSafeHwnd();
  // The two windows' messages are interleaved in the queue, so dropping one window's entries has
  // to pick them out from between the other's.
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(PostMessageOwned(gone, UM_TEST_VALUE, 0, 0, [&released] { ++released; }));
    ASSERT_TRUE(PostMessage(kept, UM_TEST_VALUE, static_cast<WPARAM>(i), 0));
  }
  doomed.DestroyWindow();
  // No loop has run since the destruction, so the payloads must be freed inside DestroyWindow
  // itself and not at some later turn.
  EXPECT_EQ(released, 4);
  ASSERT_TRUE(RunLoopUntil([&] { return stays.Of(UM_TEST_VALUE).size() == 4; }));
  EXPECT_TRUE(doomed.Of(UM_TEST_VALUE).empty());
  EXPECT_EQ(stays.Of(UM_TEST_VALUE).back().wParam, 3u);
}

TEST(PostMessage, OwnedPayloadIsFreedExactlyWhenTheMessageCannotBeDelivered) {
  std::atomic<int> released{0};
  auto release = [&released] { ++released; };

  // Unknown handle: refused at once, payload freed.
  EXPECT_FALSE(PostMessageOwned(0x7FFFFFF0u, UM_TEST_VALUE, 0, 0, release));
  EXPECT_EQ(released, 1);

  // Delivered: the receiver owns the payload, nothing is released.
  RecordingWnd live;
  ASSERT_TRUE(live.CreatePopup());
  ASSERT_TRUE(PostMessageOwned(live.GetSafeHwnd(), UM_TEST_VALUE, 0, 0, release));
  ASSERT_TRUE(WaitUntil([&] { return live.Of(UM_TEST_VALUE).size() == 1; }));
  // Still the 1 from the refused post: a delivered message leaves its payload to the receiver, so
  // the release function must not run.
  EXPECT_EQ(released, 1);

  // Queued, then the window is destroyed before the loop runs: freed.
  RecordingWnd doomed;
  ASSERT_TRUE(doomed.CreatePopup());
  const HWND hwnd = doomed.GetSafeHwnd();
  ASSERT_TRUE(PostMessageOwned(hwnd, UM_TEST_VALUE, 0, 0, release));
  ASSERT_TRUE(PostMessageWithPayload(hwnd, UM_TEST_VALUE, std::make_unique<CString>(QStringLiteral("line")), 0));
  doomed.DestroyWindow();
  wndtest::Spin(20);
  // One release from the unknown handle and one from the doomed window make 2. The CString payload
  // has no part in this count.
  EXPECT_EQ(released, 2);
  EXPECT_TRUE(doomed.Of(UM_TEST_VALUE).empty());

  // Destroyed: plain posts fail too.
  EXPECT_FALSE(PostMessage(hwnd, UM_TEST_VALUE, 0, 0));
  EXPECT_FALSE(PostMessageWithPayload(hwnd, UM_TEST_VALUE, std::make_unique<CString>(QStringLiteral("x")), 0));
}

namespace {
// Counts its own destruction, so a test sees a payload freed exactly once.
struct CountedPayload {
  explicit CountedPayload(std::atomic<int>* freed) : freed(freed) {}
  ~CountedPayload() { ++*freed; }
  std::atomic<int>* freed;
};
}  // namespace

TEST(PostOwned, ThePayloadIsFreedOnceWhetherHandledDroppedOrRefused) {
  std::atomic<int> freed{0};
  RecordingWnd live;
  ASSERT_TRUE(live.CreatePopup());
  live.onMessage = [](UINT m, WPARAM w, LPARAM, LRESULT*) {
    // Taking the payload moves ownership out of the message, and as the result is not kept, it is
    // destroyed at the end of this statement. Without this call a delivered payload would have no
    // owner.
    if (m == UM_TEST_VALUE) qv::TakePosted<CountedPayload>(w);
    return false;
  };
  ASSERT_TRUE(qv::PostOwned(live.GetSafeHwnd(), UM_TEST_VALUE, std::make_unique<CountedPayload>(&freed)));
  ASSERT_TRUE(WaitUntil([&] { return freed == 1; }));

  RecordingWnd doomed;
  ASSERT_TRUE(doomed.CreatePopup());
  const HWND hwnd = doomed.GetSafeHwnd();
  ASSERT_TRUE(qv::PostOwned(hwnd, UM_TEST_VALUE, std::make_unique<CountedPayload>(&freed)));
  doomed.DestroyWindow();
  ASSERT_TRUE(WaitUntil([&] { return freed == 2; }));

  EXPECT_FALSE(qv::PostOwned(hwnd, UM_TEST_VALUE, std::make_unique<CountedPayload>(&freed)));
  // The refused post has already consumed the unique_ptr, so the payload is freed by the time the
  // call returns, with no loop run: handled, dropped and refused make 3.
  EXPECT_EQ(freed, 3);
}

TEST(SendOwned, ThePayloadIsFreedOnceWhetherHandledOrNeverReceived) {
  std::atomic<int> freed{0};
  RecordingWnd live;
  ASSERT_TRUE(live.CreatePopup());
  live.onMessage = [](UINT m, WPARAM w, LPARAM, LRESULT*) {
    if (m == UM_TEST_VALUE) qv::TakePosted<CountedPayload>(w);
    return false;
  };
  qv::SendOwned(live.GetSafeHwnd(), UM_TEST_VALUE, std::make_unique<CountedPayload>(&freed));
  // On the window's own thread the handler has finished when the send returns, so no waiting is
  // needed here.
  EXPECT_EQ(freed, 1);
  std::thread worker([&] { qv::SendOwned(live.GetSafeHwnd(), UM_TEST_VALUE, std::make_unique<CountedPayload>(&freed)); });
  // The worker's send is served only while this thread runs its loop, so the wait must come before
  // the join. The other way round, each thread would wait for the other.
  ASSERT_TRUE(WaitUntil([&] { return freed == 2; }));
  worker.join();

  RecordingWnd gone;
  ASSERT_TRUE(gone.CreatePopup());
  const HWND hwnd = gone.GetSafeHwnd();
  gone.DestroyWindow();
  qv::SendOwned(hwnd, UM_TEST_VALUE, std::make_unique<CountedPayload>(&freed));
  EXPECT_EQ(freed, 3);
}

TEST(PostMessage, AHandlerThatDestroysItsWindowDropsTheRestOfTheQueue) {
  std::atomic<int> released{0};
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  wnd.onMessage = [&wnd](UINT m, WPARAM, LPARAM, LRESULT*) {
    // The window goes while its second message is still queued and its first is still being
    // handled. The queue must then free that second payload and not deliver it.
    if (m == UM_TEST_VALUE) wnd.DestroyWindow();
    return false;
  };
  const HWND hwnd = wnd.GetSafeHwnd();
  ASSERT_TRUE(PostMessage(hwnd, UM_TEST_VALUE, 0, 0));
  ASSERT_TRUE(PostMessageOwned(hwnd, UM_TEST_OTHER, 0, 0, [&released] { ++released; }));
  ASSERT_TRUE(WaitUntil([&] { return released == 1; }));
  EXPECT_TRUE(wnd.Of(UM_TEST_OTHER).empty());
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(SendMessage, SameThreadIsADirectCallAndWorkerSendReturnsTheResult) {
  MappedWnd wnd;
  ASSERT_TRUE(CreateMapped(wnd));
  const HWND hwnd = wnd.GetSafeHwnd();
  EXPECT_EQ(::SendMessage(hwnd, UM_TEST_VALUE, 1, 2), 3);
  EXPECT_EQ(wnd.values, 1);

  // The -1 means no answer yet. It works because the expected result is 100 + 23 = 123, so the
  // wait below cannot mistake one for the other.
  std::atomic<LRESULT> result{-1};
  std::thread worker([hwnd, &result] { result = ::SendMessage(hwnd, UM_TEST_VALUE, 100, 23); });
  ASSERT_TRUE(WaitUntil([&] { return result != -1; }));
  worker.join();
  EXPECT_EQ(result, 123);
  EXPECT_EQ(wnd.values, 2);
  EXPECT_EQ(::SendMessage(0x7FFFFFF0u, UM_TEST_VALUE, 1, 1), 0);  // unknown handle
}

TEST(SendMessage, WorkerSendReachesAUserInterfaceThreadWaitingInANestedLoop) {
  MappedWnd wnd;
  ASSERT_TRUE(CreateMapped(wnd));
  const HWND hwnd = wnd.GetSafeHwnd();
  std::atomic<LRESULT> result{-1};
  QEventLoop modal;
  std::thread worker;
  // A zero timer fires only once a loop is running, so the worker starts when the nested loop is
  // already the one that has to serve its send.
  QTimer::singleShot(0, [&] {
    worker = std::thread([hwnd, &result, &modal] {
      result = ::SendMessage(hwnd, UM_TEST_VALUE, 5, 5);
      // Queued after the send has returned, so on the normal path the loop does not end before the
      // result is stored.
      QMetaObject::invokeMethod(&modal, [&modal] { modal.quit(); }, Qt::QueuedConnection);
    });
  });
  // Upper limit for the nested loop if the worker's quit does not come. With modal as its context,
  // the timer's function cannot run after modal is gone.
  QTimer::singleShot(5000, &modal, [&modal] { modal.quit(); });
  modal.exec();
  worker.join();
  EXPECT_EQ(result, 10);
}

TEST(SendMessage, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  // A message-only window on a worker thread with an event loop; its handler sends
  // back to the user-interface window while the user-interface thread is blocked
  // in its own send to the worker.
  MappedWnd ui;
  ASSERT_TRUE(CreateMapped(ui));
  const HWND uiHwnd = ui.GetSafeHwnd();

  QThread thread;
  thread.start();
  std::atomic<HWND> workerHwnd{0};
  RecordingWnd* workerWnd = nullptr;
  QObject context;
  // Functions invoked on the context now run on the worker thread. The window is created that way
  // because it belongs to the thread that creates it.
  context.moveToThread(&thread);
  QMetaObject::invokeMethod(&context, [&] {
    workerWnd = new RecordingWnd();
    workerWnd->onMessage = [uiHwnd](UINT m, WPARAM w, LPARAM, LRESULT* r) {
      if (m != UM_TEST_OTHER) return false;
      *r = ::SendMessage(uiHwnd, UM_TEST_VALUE, w, 1) * 2;
      return true;
    };
    workerWnd->CreateEx(0, QStringLiteral("QvWorkerWnd"), QString(), 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    // Stored last, after the handler is set and the window exists, so the waiting thread sees a
    // handle only when the window is ready to be sent to.
    workerHwnd = workerWnd->GetSafeHwnd();
  });
  ASSERT_TRUE(WaitUntil([&] { return workerHwnd != 0u; }));
  EXPECT_EQ(::SendMessage(workerHwnd, UM_TEST_OTHER, 20, 0), 42);
  EXPECT_EQ(ui.values, 1);

  // The window is deleted on the thread that created it, and the call blocks until that is done.
  // Only then may the thread's loop be told to quit.
  QMetaObject::invokeMethod(&context, [&] { delete workerWnd; }, Qt::BlockingQueuedConnection);
  thread.quit();
  thread.wait();
}

TEST(Timers, FireByIdStopWhenKilledAndNeverOnADestroyedWindow) {
  MappedWnd wnd;
  ASSERT_TRUE(CreateMapped(wnd));
  EXPECT_EQ(wnd.SetTimer(1000, 5), 1000u);
  EXPECT_EQ(wnd.SetTimer(2003, 5), 2003u);
  ASSERT_TRUE(WaitUntil([&] {
    // Two firings of 1000 show that a timer repeats until it is killed, and one of 2003 shows that
    // both ids run side by side.
    return std::count(wnd.timerIds.begin(), wnd.timerIds.end(), 1000u) >= 2 &&
           std::count(wnd.timerIds.begin(), wnd.timerIds.end(), 2003u) >= 1;
  }));
  EXPECT_TRUE(wnd.KillTimer(2003));
  // The first kill removed the timer, so a second one finds nothing and reports failure.
  EXPECT_FALSE(wnd.KillTimer(2003));
  // With the record emptied, anything found afterwards fired after the kill. Timer 1000 must still
  // appear, as killing one id may not stop another.
  wnd.timerIds.clear();
  wndtest::Spin(40);
  EXPECT_EQ(std::count(wnd.timerIds.begin(), wnd.timerIds.end(), 2003u), 0);
  EXPECT_GT(std::count(wnd.timerIds.begin(), wnd.timerIds.end(), 1000u), 0);

  wnd.DestroyWindow();
  wnd.timerIds.clear();
  wndtest::Spin(40);
  EXPECT_TRUE(wnd.timerIds.empty());

  // From another thread a timer cannot be set (it would fire on the wrong thread).
  MappedWnd other;
  ASSERT_TRUE(CreateMapped(other));
  // Starts at a value that is neither 0 nor the requested id, so the 0 below must have come from
  // the refused call.
  UINT_PTR fromWorker = 99;
  std::thread([&] { fromWorker = other.SetTimer(1, 5); }).join();
  EXPECT_EQ(fromWorker, 0u);
}

TEST(SendMessage, ASendToAWindowDestroyedBeforeItRunsReturnsZero) {
  MappedWnd wnd;
  ASSERT_TRUE(CreateMapped(wnd));
  const HWND hwnd = wnd.GetSafeHwnd();
  std::atomic<LRESULT> result{-1};
  std::thread worker([hwnd, &result] { result = ::SendMessage(hwnd, UM_TEST_VALUE, 1, 1); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // queued; this thread is not pumping
  // Destroying the window has to release the blocked sender. This thread goes straight to the join
  // without running its loop, so a send left waiting would hang the test.
  wnd.DestroyWindow();
  worker.join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(wnd.values, 0);
  wndtest::Spin(10);
}

// The payload of a send goes back to the sender exactly when no handler runs: the
// window was destroyed before it took the send (queued or not yet), or never existed.
TEST(SendMessage, AnOwnedSendFreesItsPayloadOnlyWhenNoHandlerTakesIt) {
  MappedWnd wnd;
  ASSERT_TRUE(CreateMapped(wnd));
  const HWND hwnd = wnd.GetSafeHwnd();
  std::atomic<int> released{0};
  const auto release = [&released] { ++released; };
  std::atomic<LRESULT> result{-1};
  std::thread live([&] { result = SendMessageOwned(hwnd, UM_TEST_VALUE, 100, 23, release); });
  ASSERT_TRUE(WaitUntil([&] { return result != -1; }));
  live.join();
  EXPECT_EQ(result, 123);
  EXPECT_EQ(released, 0);
  // The send may be queued before the window goes or may start after it. Both orders must end
  // alike, with one release and no handler run, so the test does not fix the order.
  std::thread late([&] { SendMessageOwned(hwnd, UM_TEST_VALUE, 1, 1, release); });
  wnd.DestroyWindow();  // this thread takes no send before the window goes
  late.join();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(wnd.values, 1);
  EXPECT_EQ(SendMessageOwned(0x7FFFFFF0u, UM_TEST_VALUE, 1, 1, release), 0);  // unknown handle
  EXPECT_EQ(released, 2);
  wndtest::Spin(10);
}

TEST(Timers, ATimerHandlerMayDestroyItsWindow) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  wnd.onMessage = [&wnd](UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_TIMER) wnd.DestroyWindow();
    return false;
  };
  const HWND hwnd = wnd.GetSafeHwnd();
  ASSERT_TRUE(wnd.SetTimer(7, 10));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(hwnd); }));
  // Several periods of the 10 ms timer pass here, so a timer that survived its window would raise
  // the count above 1.
  wndtest::Spin(30);
  EXPECT_EQ(wnd.Of(WM_TIMER).size(), 1u);
}

// Callers count on a timer's period as a least wait (a delay before a request, a time-out),
// so a timer never fires before its period has passed, whatever other timers are due.
TEST(Timers, ATimerNeverFiresBeforeItsPeriod) {
  RecordingWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  const std::vector<UINT> periods = {230, 410, 590, 770, 1030, 1210};
  QElapsedTimer clock;
  std::map<UINT_PTR, qint64> setAt, firstFire;
  wnd.onMessage = [&](UINT m, WPARAM id, LPARAM, LRESULT*) {
    // Timers repeat, so only the first firing of each id is kept. A later one would make an early
    // first firing look late enough.
    if (m == WM_TIMER && firstFire.count(id) == 0) firstFire[id] = clock.elapsed();
    return false;
  };
  clock.start();
  for (std::size_t i = 0; i < periods.size(); ++i) {
    // Read before SetTimer, so the measured span can only be longer than the true one. A time
    // below the period is then a genuine early firing and not a measuring error.
    setAt[i + 1] = clock.elapsed();
    ASSERT_TRUE(wnd.SetTimer(i + 1, periods[i]));
    // Running the loop between the starts staggers the timers, so they do not all count from the
    // same moment.
    wndtest::Spin(7);
  }
  ASSERT_TRUE(WaitUntil([&] { return firstFire.size() == periods.size(); }));
  for (std::size_t i = 0; i < periods.size(); ++i)
    EXPECT_GE(firstFire[i + 1] - setAt[i + 1], static_cast<qint64>(periods[i])) << "timer " << i + 1;
}
