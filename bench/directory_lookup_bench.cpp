// Lookups in the organisation cache of 50,000 users, beside the same lookups in a bare
// map of the same records without a lock: from one thread, and from four threads at
// once as the windows make them. Then a 100,000-user reply stored into the cache while
// four threads keep looking users up, beside the same reply stored with nobody reading.
// The cache's price is counted beside the single-thread lookups: the heap the cache of
// 50,000 users took ("cache_bytes"), against the bare map of the same records.
//
// The writer with readers against the writer alone; "writer_cpu_ms" is the storing
// thread's own processor time (CLOCK_THREAD_CPUTIME_ID) on each side, which shows where
// a loaded run's wall time went. On a quiet machine: 52.6 against 46.9 ms and 46.0
// against 46.4 ms of wall time (1.12x, 0.99x). On the shared build machine at a load of
// 30 to 45 on 15 cores (three runs): 94.5, 169 and 106 ms against 66.3, 79.0 and 88.6
// ms (1.43x, 2.14x, 1.20x), while the writer's own processor time was 62.8, 74.6 and
// 68.7 ms against 58.9, 73.5 and 82.9 ms (1.07x, 1.01x, 0.83x). The store does the
// same work beside the readers: they take no lock and write nothing the writer reads
// (the table pointer has a line of its own, the ids are compared without copies, so no
// reference count moves); under callgrind the storing thread ran 450.9 M instructions
// with readers against 446.9 M alone, PutUser 29.39 M against 29.37 M (this machine
// gives perf no cache-miss counters, and the thread's processor time above shows no
// extra stalls either). The wall time
// it loses is the wait for a processor: when every core is busy the kernel shares out
// time by session group (autogroup is on here), and the four spinning readers take
// their share of the bench's from the writer. The ratio of wall times follows the
// machine's load.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include "storage/directory_cache.h"

namespace {

constexpr int kUsers = 50000;
constexpr int kLookups = 10000;
constexpr int kReplyUsers = 100000;
constexpr int kReaders = 4;

std::vector<CString> Ids(const char* prefix, int count) {
  std::vector<CString> ids;
  ids.reserve(count);
  for (int i = 0; i < count; ++i) ids.push_back(QString("%1%2").arg(prefix).arg(i));
  return ids;
}

User MakeUser(const CString& id) {
  User user;
  user.id = id;
  user.info = "홍길동#과장#개발팀";
  return user;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

struct Organisation {
  std::vector<CString> ids = Ids("user", kUsers);
  DirectoryCache cache;
  std::vector<std::unique_ptr<User>> records;
  std::unordered_map<QString, User*> bare;
  size_t cacheBytes = 0, bareBytes = 0;
  Organisation() {
    const size_t before = HeapInUse();
    for (const CString& id : ids) cache.PutUser(MakeUser(id));
    const size_t between = HeapInUse();
    for (const CString& id : ids) {
      records.push_back(std::make_unique<User>(MakeUser(id)));
      bare[id] = records.back().get();
    }
    cacheBytes = between - before;
    bareBytes = HeapInUse() - between;
  }
};

Organisation& Shared() {
  static Organisation organisation;
  return organisation;
}

// Each thread starts at its own place so that the threads do not walk in step.
int FirstIndex(const benchmark::State& state) { return state.thread_index() * 7919; }

void BM_LookupsThroughCache(benchmark::State& state) {
  Organisation& o = Shared();
  int i = FirstIndex(state);
  for (auto _ : state) {
    for (int n = 0; n < kLookups; ++n) benchmark::DoNotOptimize(o.cache.FindUser(o.ids[i++ % kUsers]));
  }
  if (state.thread_index() == 0) state.counters["cache_bytes"] = static_cast<double>(o.cacheBytes);
}

void BM_LookupsBareMap(benchmark::State& state) {
  Organisation& o = Shared();
  int i = FirstIndex(state);
  for (auto _ : state) {
    for (int n = 0; n < kLookups; ++n) {
      const auto found = o.bare.find(o.ids[i++ % kUsers]);
      benchmark::DoNotOptimize(found == o.bare.end() ? nullptr : found->second);
    }
  }
  if (state.thread_index() == 0) state.counters["bare_bytes"] = static_cast<double>(o.bareBytes);
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Returns the processor time the storing thread itself spent, in ms: beside the wall
// time it shows whether readers made the store do more work or only wait for a core.
double StoreReply(DirectoryCache& cache, const std::vector<CString>& reply) {
  const double start = ThreadCpuMs();
  User user = MakeUser(CString());
  for (const CString& id : reply) {
    user.id = id;
    cache.PutUser(user);
  }
  return ThreadCpuMs() - start;
}

void BM_ReplyStoredWhileReadersLoop(benchmark::State& state) {
  const std::vector<CString> reply = Ids("reply", kReplyUsers);
  double writerCpuMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto cache = std::make_unique<DirectoryCache>();
    for (int i = 0; i < 100; ++i) cache->PutUser(MakeUser(QString("u%1").arg(i)));
    std::atomic<bool> stop{false};
    std::latch looping(kReaders);
    std::vector<std::thread> readers;
    for (int t = 0; t < kReaders; ++t)
      readers.emplace_back([&, t] {
        const CString id = QString("u%1").arg(t);
        looping.count_down();
        while (!stop.load(std::memory_order_relaxed)) benchmark::DoNotOptimize(cache->FindUser(id));
      });
    looping.wait();
    state.ResumeTiming();
    writerCpuMs += StoreReply(*cache, reply);
    state.PauseTiming();
    stop = true;
    for (std::thread& t : readers) t.join();
    cache.reset();
    state.ResumeTiming();
  }
  state.counters["writer_cpu_ms"] = writerCpuMs / static_cast<double>(state.iterations());
}

void BM_ReplyStoredWithoutReaders(benchmark::State& state) {
  const std::vector<CString> reply = Ids("reply", kReplyUsers);
  double writerCpuMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto cache = std::make_unique<DirectoryCache>();
    state.ResumeTiming();
    writerCpuMs += StoreReply(*cache, reply);
    state.PauseTiming();
    cache.reset();
    state.ResumeTiming();
  }
  state.counters["writer_cpu_ms"] = writerCpuMs / static_cast<double>(state.iterations());
}

BENCHMARK(BM_LookupsThroughCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupsBareMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupsThroughCache)->Threads(kReaders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupsBareMap)->Threads(kReaders)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplyStoredWhileReadersLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplyStoredWithoutReaders)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
