// 100,000 presence changes for 20,000 users queued into the observer hub while its
// worker delivers them to three windows, beside 100,000 appends of the same records
// to a bare array under a lock. The windows live on the main thread, which runs the
// event loop; the benchmarks run on a second thread, as the receive thread would.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMetaObject>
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

// Frees the heap texts of every delivery, as the trees do.
class DeliveryCounter : public CWnd {
 public:
  DeliveryCounter() { CreateEx(0, QStringLiteral("QvBenchObserver"), QString(), 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~DeliveryCounter() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    qv::TakePosted<UserChange>(wParam);
    ++deliveries;
    return 0;
  }
  std::atomic<long> deliveries{0};
};

std::vector<std::unique_ptr<DeliveryCounter>>* g_windows = nullptr;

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

void BM_QueuePresenceChangesWhileDelivering(benchmark::State& state) {
  const CStringArray& ids = UserIds();
  const CStringArray& codes = PresenceCodes();
  auto hub = std::make_unique<CBroadCaster>();
  for (auto& window : *g_windows) hub->RegisterWindow(window.get());
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) {
      hub->QueueStatusChange(UM_PRESENCE_CHANGED, ids[i % kUsers], codes[i % codes.size()]);
    }
  }
  state.counters["waiting"] = hub->QueuedCount();
  hub.reset();
}

struct BareRecord {
  UINT message;
  HWND target;
  WPARAM value;
  CString id;
  CString text;
};

void BM_AppendToBareLockedArray(benchmark::State& state) {
  const CStringArray& ids = UserIds();
  const CStringArray& codes = PresenceCodes();
  std::mutex lock;
  std::vector<std::unique_ptr<BareRecord>> records;
  for (auto _ : state) {
    for (int i = 0; i < kChanges; ++i) {
      auto record = std::make_unique<BareRecord>(BareRecord{UM_PRESENCE_CHANGED, 0, 0, ids[i % kUsers], codes[i % codes.size()]});
      std::lock_guard<std::mutex> hold(lock);
      records.push_back(std::move(record));
    }
    state.PauseTiming();
    records.clear();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_QueuePresenceChangesWhileDelivering)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AppendToBareLockedArray)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::vector<std::unique_ptr<DeliveryCounter>> windows;
  for (int i = 0; i < 3; ++i) windows.push_back(std::make_unique<DeliveryCounter>());
  g_windows = &windows;
  std::thread runner([&app] {
    benchmark::RunSpecifiedBenchmarks();
    QMetaObject::invokeMethod(&app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
  });
  const int result = QCoreApplication::exec();
  runner.join();
  benchmark::Shutdown();
  return result;
}
