// Owned payloads of typed posts and sends that reach a live window: freed once by
// the handler that takes them, or after the delivery when nobody does (no handler,
// or a handler that passes them on to a window that does not take them either).
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/window/message_map.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_util.h"

using wndtest::RecordingWnd;
using wndtest::WaitUntil;

namespace {

constexpr UINT UM_UNHANDLED = WM_USER + 161;
constexpr UINT UM_TAKE = WM_USER + 162;
constexpr UINT UM_TAKE_THEN_DEFAULT = WM_USER + 163;
constexpr UINT UM_POST_ON = WM_USER + 164;
constexpr UINT UM_SEND_ON = WM_USER + 165;
constexpr UINT UM_BORROW = WM_USER + 166;

// Counts its destruction and where it ran; `Alive` reads it, so that a use after a
// premature free shows in the sanitizer build.
struct CountedPayload {
  explicit CountedPayload(std::atomic<int>* freed) : freed(freed) {}
  ~CountedPayload() {
    magic = 0;
    freedOn = std::this_thread::get_id();
    ++*freed;
  }
  bool Alive() const { return magic == kMagic; }
  static constexpr int kMagic = 0x5A17;
  int magic = kMagic;
  std::atomic<int>* freed;
  static inline std::thread::id freedOn;
};

std::unique_ptr<CountedPayload> Counted(std::atomic<int>* freed) { return std::make_unique<CountedPayload>(freed); }

// A window whose map takes some messages; anything else ends in the default
// procedure. Its WindowProc passes UM_POST_ON and UM_SEND_ON on raw to `next` and
// then lets the base handle them too, so their default is reached after the pass.
class MappedPayloadWnd : public CWnd {
 public:
  int taken = 0;
  int takenAlive = 0;
  HWND next = 0;
  UINT passAs = UM_TAKE;

  BOOL CreatePopup() {
    return CreateEx(0, QStringLiteral("QvPayloadWnd"), QString(), WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_POST_ON) ::PostMessage(next, passAs, wParam, lParam);
    if (message == UM_SEND_ON) ::SendMessage(next, passAs, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }

 protected:
  LRESULT OnTake(WPARAM wParam, LPARAM) {
    const std::unique_ptr<CountedPayload> payload = qv::TakePosted<CountedPayload>(wParam);
    ++taken;
    if (payload && payload->Alive()) ++takenAlive;
    return 1;
  }
  LRESULT OnTakeThenDefault(WPARAM wParam, LPARAM) {
    const std::unique_ptr<CountedPayload> payload = qv::TakePosted<CountedPayload>(wParam);
    ++taken;
    return Default();
  }
  // Reads what the message lends and passes the same parameter on to `next`.
  LRESULT OnBorrow(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<const CountedPayload*>(wParam)->Alive()) ++takenAlive;
    return ::SendMessage(next, passAs, wParam, lParam);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MappedPayloadWnd, CWnd)
  ON_MESSAGE(UM_TAKE, &MappedPayloadWnd::OnTake)
  ON_MESSAGE(UM_TAKE_THEN_DEFAULT, &MappedPayloadWnd::OnTakeThenDefault)
  ON_MESSAGE(UM_BORROW, &MappedPayloadWnd::OnBorrow)
END_MESSAGE_MAP()

}  // namespace

// Every typed form, to a window with no handler for the message: freed once, after
// the delivery (a post) or before the send returns; a cross-thread send's payload on
// the sender's thread.
TEST(OwnedPayload, ALiveWindowWithoutAHandlerFreesItOnce) {
  MappedPayloadWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  const HWND hwnd = wnd.GetSafeHwnd();
  struct Case {
    const char* name;
    std::function<void(std::atomic<int>*)> deliver;
  };
  const Case cases[] = {
      {"post in wParam", [hwnd](std::atomic<int>* f) { ASSERT_TRUE(qv::PostOwned(hwnd, UM_UNHANDLED, Counted(f))); }},
      {"post in lParam",
       [hwnd](std::atomic<int>* f) { ASSERT_TRUE(qv::PostOwnedInLParam(hwnd, UM_UNHANDLED, 3, Counted(f))); }},
      {"post from a worker",
       [hwnd](std::atomic<int>* f) { std::thread([&] { qv::PostOwned(hwnd, UM_UNHANDLED, Counted(f)); }).join(); }},
      {"send in wParam", [hwnd](std::atomic<int>* f) {
         qv::SendOwned(hwnd, UM_UNHANDLED, Counted(f));
         EXPECT_EQ(*f, 1) << "freed before the send returns";
       }},
      {"send in lParam", [hwnd](std::atomic<int>* f) {
         qv::SendOwnedInLParam(hwnd, UM_UNHANDLED, 3, Counted(f));
         EXPECT_EQ(*f, 1) << "freed before the send returns";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<int> freed{0};
    c.deliver(&freed);
    ASSERT_TRUE(WaitUntil([&] { return freed == 1; }));
    wndtest::Spin(10);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(CountedPayload::freedOn, std::this_thread::get_id());
  }

  std::atomic<int> freed{0};
  std::thread::id sender;
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    sender = std::this_thread::get_id();
    qv::SendOwned(hwnd, UM_UNHANDLED, Counted(&freed));
    returned = true;
  });
  ASSERT_TRUE(WaitUntil([&] { return returned.load(); }));
  worker.join();
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(CountedPayload::freedOn, sender);
}

// The handler's take frees it; a handler that takes it and then calls Default() is
// not freed twice; neither is one that takes it after a pass that ended nowhere.
TEST(OwnedPayload, AHandlerThatTakesItIsTheOnlyOneToFreeIt) {
  MappedPayloadWnd wnd;
  ASSERT_TRUE(wnd.CreatePopup());
  const HWND hwnd = wnd.GetSafeHwnd();
  for (const UINT message : {UM_TAKE, UM_TAKE_THEN_DEFAULT}) {
    std::atomic<int> freed{0};
    wnd.taken = 0;
    ASSERT_TRUE(qv::PostOwned(hwnd, message, Counted(&freed)));
    ASSERT_TRUE(WaitUntil([&] { return wnd.taken == 1; }));
    qv::SendOwned(hwnd, message, Counted(&freed));
    EXPECT_EQ(wnd.taken, 2);
    wndtest::Spin(10);
    EXPECT_EQ(freed, 2) << message;
  }
}

// A handler passes the parameter on raw and then lets its own default procedure
// have the message: the payload follows the pass and is freed once, by the window
// that takes it or after the last window that had it did not.
TEST(OwnedPayload, APassedOnPayloadIsFreedOnceWhereverItEnds) {
  MappedPayloadWnd first;
  MappedPayloadWnd second;
  ASSERT_TRUE(first.CreatePopup());
  ASSERT_TRUE(second.CreatePopup());
  first.next = second.GetSafeHwnd();
  struct Case {
    const char* name;
    UINT firstGets;
    UINT secondGets;
    bool secondTakes;
  };
  const Case cases[] = {
      {"posted on, taken", UM_POST_ON, UM_TAKE, true},
      {"posted on, not handled", UM_POST_ON, UM_UNHANDLED, false},
      {"sent on, taken", UM_SEND_ON, UM_TAKE, true},
      {"sent on, not handled", UM_SEND_ON, UM_UNHANDLED, false},
      {"borrowed and sent on, taken", UM_BORROW, UM_TAKE, true},
      {"borrowed and sent on, not handled", UM_BORROW, UM_UNHANDLED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    first.passAs = c.secondGets;
    second.taken = second.takenAlive = first.takenAlive = 0;
    std::atomic<int> freed{0};
    ASSERT_TRUE(qv::PostOwned(first.GetSafeHwnd(), c.firstGets, Counted(&freed)));
    ASSERT_TRUE(WaitUntil([&] { return freed == 1; }));
    wndtest::Spin(10);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(second.taken, c.secondTakes ? 1 : 0);
    EXPECT_EQ(second.takenAlive, second.taken);
    if (c.firstGets == UM_BORROW) {
      EXPECT_EQ(first.takenAlive, 1);
    }
  }

  // The window it was posted on to is gone before it runs: freed when its post goes,
  // not when the first window's delivery ended.
  std::atomic<int> freed{0};
  first.passAs = UM_TAKE;
  qv::SendOwned(first.GetSafeHwnd(), UM_POST_ON, Counted(&freed));
  EXPECT_EQ(freed, 0);
  second.DestroyWindow();
  ASSERT_TRUE(WaitUntil([&] { return freed == 1; }));
  wndtest::Spin(10);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(second.taken, 0);
}

// A send passed on raw across threads to a window that does not take it: freed once,
// on the thread of the first delivery, after it.
TEST(OwnedPayload, APayloadSentOnToAnotherThreadIsFreedOnce) {
  MappedPayloadWnd first;
  ASSERT_TRUE(first.CreatePopup());
  QThread thread;
  thread.start();
  QObject context;
  context.moveToThread(&thread);
  RecordingWnd* remote = nullptr;
  std::atomic<HWND> remoteHwnd{0};
  std::atomic<int> remoteTook{0};
  QMetaObject::invokeMethod(&context, [&] {
    remote = new RecordingWnd();
    remote->keepsPayloads = false;  // what it does not take is the platform's to free
    remote->onMessage = [&remoteTook](UINT m, WPARAM w, LPARAM, LRESULT*) {
      if (m == UM_TAKE) {
        if (qv::TakePosted<CountedPayload>(w)->Alive()) ++remoteTook;
        return true;
      }
      return false;
    };
    remote->CreateEx(0, QStringLiteral("QvPayloadRemote"), QString(), 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    remoteHwnd = remote->GetSafeHwnd();
  });
  ASSERT_TRUE(WaitUntil([&] { return remoteHwnd != 0u; }));
  first.next = remoteHwnd;
  for (const UINT passAs : {UM_UNHANDLED, UM_TAKE}) {
    SCOPED_TRACE(passAs);
    first.passAs = passAs;
    std::atomic<int> freed{0};
    ASSERT_TRUE(qv::PostOwned(first.GetSafeHwnd(), UM_SEND_ON, Counted(&freed)));
    ASSERT_TRUE(WaitUntil([&] { return freed == 1; }));
    wndtest::Spin(10);
    EXPECT_EQ(freed, 1);
    if (passAs == UM_UNHANDLED) {
      EXPECT_EQ(CountedPayload::freedOn, std::this_thread::get_id());
    }
  }
  EXPECT_EQ(remoteTook, 1);
  QMetaObject::invokeMethod(&context, [&] { delete remote; }, Qt::BlockingQueuedConnection);
  thread.quit();
  thread.wait();
}
