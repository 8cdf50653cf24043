// 100,000 presence changes for 20,000 users queued into the observer hub, and its
// worker's next pass delivering every waiting change to three windows, each window its
// own copy by a synchronous send; beside a plain hub doing the same: the changes
// coalesced by (message, user) in a deque and a hash under a mutex, and a worker that,
// on the same one-second cadence, takes the oldest change and hands each of three
// plain receivers (QObjects) its own copy with a blocking queued call.
//
// The windows and the receivers live on the main thread, which runs the event loop;
// the benchmarks run on a second thread, as the receive thread would. Each iteration
// starts right after a pass (a first change delivered), so the queueing meets a worker
// that waits; a last change for a user of its own is queued after the 100,000 and,
// queued last, is delivered last. The time is from the first change queued to that
// last change taken by the third window, less the worker's wait between the end of
// the queueing and its pass (a fixed second of the design, on both sides).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/broadcaster.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kChanges = 100000;
constexpr int kUsers = 20000;
constexpr int kReceivers = 3;
using Clock = std::chrono::steady_clock;

const QString& MarkId() {
  static const QString id = QStringLiteral("last-of-the-burst");
  return id;
}
const QString& PrimerId() {
  static const QString id = QStringLiteral("pass-before-the-burst");
  return id;
}

const CStringArray& UserIds() {
  static const CStringArray ids = [] {
    CStringArray out;
    for (int i = 0; i < kUsers; ++i) out << QStringLiteral("user%1").arg(i);
    return out;
  }();
  return ids;
}

const CStringArray& PresenceCodes() {
  static const CStringArray codes{"1", "2", "3", "4", "5"};
  return codes;
}

// What both sides' receivers tell the benchmark thread: when the first change of the
// burst arrived, and which of the two marks the last receiver has taken.
class Arrivals {
 public:
  void Reset() {
    std::lock_guard<std::mutex> hold(lock_);
    first_ = Clock::time_point();
    primed_ = false;
    marked_ = false;
    deliveries_ = 0;
  }
  void Took(const QString& id, bool lastReceiver) {
    std::lock_guard<std::mutex> hold(lock_);
    ++deliveries_;
    if (id == PrimerId()) {
      if (lastReceiver) {
        primed_ = true;
        changed_.notify_all();
      }
      return;
    }
    if (first_ == Clock::time_point()) first_ = Clock::now();
    if (lastReceiver && id == MarkId()) {
      marked_ = true;
      markedAt_ = Clock::now();
      changed_.notify_all();
    }
  }
  void WaitPrimed() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return primed_; });
  }
  void WaitMarked() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return marked_; });
  }
  Clock::time_point First() const { return first_; }
  Clock::time_point MarkedAt() const { return markedAt_; }
  long Deliveries() const { return deliveries_; }

 private:
  mutable std::mutex lock_;
  std::condition_variable changed_;
  Clock::time_point first_;
  Clock::time_point markedAt_;
  bool primed_ = false;
  bool marked_ = false;
  long deliveries_ = 0;
};

Arrivals g_arrivals;

// The burst's time less the worker's wait between the queueing's end and its pass.
double BurstSeconds(Clock::time_point start, Clock::time_point queued) {
  const Clock::time_point first = std::max(g_arrivals.First(), queued);
  const auto idle = first - queued;
  return std::chrono::duration<double>(g_arrivals.MarkedAt() - start - idle).count();
}

// ---- the client: three windows registered with the hub ----

// Takes (and so frees) the copy of every delivery, as the trees do.
class DeliveryCounter : public CWnd {
 public:
  explicit DeliveryCounter(bool last) : last_(last) {
    CreateEx(0, QStringLiteral("QvBenchObserver"), QString(), 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
  }
  ~DeliveryCounter() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    std::unique_ptr<UserChange> change = qv::TakePosted<UserChange>(wParam);
    g_arrivals.Took(change->id, last_);
    return 0;
  }

 private:
  bool last_;
};

std::vector<std::unique_ptr<DeliveryCounter>>* g_windows = nullptr;

void BM_QueuePresenceChangesWhileDelivering(benchmark::State& state) {
  const CStringArray& ids = UserIds();
  const CStringArray& codes = PresenceCodes();
  auto hub = std::make_unique<CBroadCaster>();
  for (auto& window : *g_windows) hub->RegisterWindow(window.get());
  long deliveries = 0;
  for (auto _ : state) {
    g_arrivals.Reset();
    hub->QueueStatusChange(UM_PRESENCE_CHANGED, PrimerId(), "1");
    g_arrivals.WaitPrimed();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kChanges; ++i) {
      hub->QueueStatusChange(UM_PRESENCE_CHANGED, ids[i % kUsers], codes[i % codes.size()]);
    }
    hub->QueueStatusChange(UM_PRESENCE_CHANGED, MarkId(), "1");
    const Clock::time_point queued = Clock::now();
    g_arrivals.WaitMarked();
    state.SetIterationTime(BurstSeconds(start, queued));
    deliveries += g_arrivals.Deliveries() - kReceivers;  // less the primer's
  }
  state.counters["deliveries"] = benchmark::Counter(static_cast<double>(deliveries), benchmark::Counter::kAvgIterations);
  hub.reset();
}

// ---- the floor: a plain hub and three plain receivers ----

class PlainReceiver : public QObject {
 public:
  explicit PlainReceiver(bool last) : last_(last) {}
  void Take(std::unique_ptr<UserChange> change) { g_arrivals.Took(change->id, last_); }

 private:
  bool last_;
};

class PlainHub {
 public:
  explicit PlainHub(std::vector<PlainReceiver*> receivers)
      : receivers_(std::move(receivers)), worker_([this] { Run(); }) {}
  ~PlainHub() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();
  }
  // A change for a user and message already waiting takes that entry's place.
  void Queue(UINT message, const QString& id, const QString& text) {
    std::lock_guard<std::mutex> hold(lock_);
    if (Change* waiting = waiting_.value(Key{message, id}, nullptr)) {
      waiting->text = text;
      return;
    }
    auto change = std::make_unique<Change>(Change{message, id, text});
    waiting_.insert(Key{message, id}, change.get());
    queue_.push_back(std::move(change));
  }

 private:
  struct Change {
    UINT message;
    QString id;
    QString text;
  };
  using Key = std::pair<UINT, QString>;

  void Run() {
    std::unique_lock<std::mutex> hold(lock_);
    while (!stop_) {
      if (queue_.empty()) {
        // As the hub does, the worker looks again a second later: queueing wakes nobody.
        wake_.wait_for(hold, std::chrono::seconds(1), [this] { return stop_; });
        continue;
      }
      std::unique_ptr<Change> change = std::move(queue_.front());
      queue_.pop_front();
      waiting_.remove(Key{change->message, change->id});
      hold.unlock();
      for (PlainReceiver* receiver : receivers_) {
        auto copy = std::make_unique<UserChange>(UserChange{change->id, change->text});
        QMetaObject::invokeMethod(
            receiver, [receiver, copy = copy.release()] { receiver->Take(std::unique_ptr<UserChange>(copy)); },
            Qt::BlockingQueuedConnection);
      }
      hold.lock();
    }
  }

  std::vector<PlainReceiver*> receivers_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::unique_ptr<Change>> queue_;
  QHash<Key, Change*> waiting_;
  bool stop_ = false;
  std::thread worker_;
};

std::vector<std::unique_ptr<PlainReceiver>>* g_receivers = nullptr;

void BM_PlainHubToThreeReceivers(benchmark::State& state) {
  const CStringArray& ids = UserIds();
  const CStringArray& codes = PresenceCodes();
  std::vector<PlainReceiver*> receivers;
  for (auto& receiver : *g_receivers) receivers.push_back(receiver.get());
  auto hub = std::make_unique<PlainHub>(receivers);
  long deliveries = 0;
  for (auto _ : state) {
    g_arrivals.Reset();
    hub->Queue(UM_PRESENCE_CHANGED, PrimerId(), "1");
    g_arrivals.WaitPrimed();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kChanges; ++i) hub->Queue(UM_PRESENCE_CHANGED, ids[i % kUsers], codes[i % codes.size()]);
    hub->Queue(UM_PRESENCE_CHANGED, MarkId(), "1");
    const Clock::time_point queued = Clock::now();
    g_arrivals.WaitMarked();
    state.SetIterationTime(BurstSeconds(start, queued));
    deliveries += g_arrivals.Deliveries() - kReceivers;
  }
  state.counters["deliveries"] = benchmark::Counter(static_cast<double>(deliveries), benchmark::Counter::kAvgIterations);
  hub.reset();
}

BENCHMARK(BM_QueuePresenceChangesWhileDelivering)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainHubToThreeReceivers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::vector<std::unique_ptr<DeliveryCounter>> windows;
  std::vector<std::unique_ptr<PlainReceiver>> receivers;
  for (int i = 0; i < kReceivers; ++i) {
    windows.push_back(std::make_unique<DeliveryCounter>(i == kReceivers - 1));
    receivers.push_back(std::make_unique<PlainReceiver>(i == kReceivers - 1));
  }
  g_windows = &windows;
  g_receivers = &receivers;
  std::thread runner([&app] {
    benchmark::RunSpecifiedBenchmarks();
    QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
  });
  const int result = QCoreApplication::exec();
  runner.join();
  benchmark::Shutdown();
  return result;
}
