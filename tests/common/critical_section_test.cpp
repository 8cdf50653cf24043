/*
 * Exercises the process-wide lock and the singleton template through which it is reached. Lock
 * returns a positive stamp, and the section is freed only when that stamp comes back on the thread
 * that took it. A nested request by the holder gets -1.0 at once, while a request from another
 * thread blocks. The fixture sends the debug log to a temporary folder so that tests can read what
 * a nested request writes. The section outlives each test, so every fixture test must leave it
 * free.
 */
#include "common/critical_section.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "common/debug_log.h"
#include "common/room_list_progress.h"
#include "common/startup_switches.h"
#include "support/temp_dir.h"

namespace {

CCS& Section() { return GETSINGLE(CCS); }

// The debug log goes to a fresh per-user folder, switched on or off per test.
class GlobalLock : public ::testing::Test {
 protected:
  // Each test has its own home_, so a log line found later can only come from that test. The log
  // starts off, and tests that read it switch it on.
  void SetUp() override {
    qputenv("XDG_DATA_HOME", home_.Path().toUtf8());
    qputenv("QV_PROGRAM_DIR", (home_.Path() + "/program/").toUtf8());
    Switches().networkLog.store(0);
  }
  // The log is closed here while home_ still exists, since members are destroyed after TearDown.
  void TearDown() override {
    CloseDebugLog();
    Switches().networkLog.store(0);
    ASSERT_FALSE(Section().IsHeld()) << "a test left the section held";
  }
  static QString LogText() {
    const QString path = CurrentDebugLogPath();
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
  }
  qvtest::TempDir home_;
};

TEST_F(GlobalLock, LockThenUnlockFreesAndASecondUnlockDoesNothing) {
  const double stamp = Section().Lock("Test::Outer", 10);
  EXPECT_GT(stamp, 0.0);
  EXPECT_TRUE(Section().IsHeld());
  Section().Unlock(stamp);
  EXPECT_FALSE(Section().IsHeld());
  Section().Unlock(stamp);
  EXPECT_FALSE(Section().IsHeld());
}

// -1.0 is what a nested Lock returns, so a caller may hand its result to Unlock without checking
// it.
TEST_F(GlobalLock, UnlockBeforeAnyLockDoesNothing) {
  Section().Unlock(-1.0);
  Section().Unlock(0.0);
  EXPECT_FALSE(Section().IsHeld());
  const double stamp = Section().Lock("Test::After", 1);
  Section().Unlock(stamp);
}

TEST_F(GlobalLock, NestedLockIsAnsweredAtOnceAndLoggedWithBothHolders) {
  Switches().networkLog.store(1);
  // The 7 must turn up as the last number in the logged holder, Sort/120/7.
  RoomListProgressStep.store(7);
  const double outer = Section().Lock("CUListCtrl::Sort", 120);
  const double inner = Section().Lock("CUListCtrl::Redraw", 340);
  EXPECT_EQ(inner, -1.0);
  // Releasing the nested request must not free the outer holding.
  Section().Unlock(inner);
  EXPECT_TRUE(Section().IsHeld());
  Section().Unlock(outer);
  EXPECT_FALSE(Section().IsHeld());
  RoomListProgressStep.store(0);

  const QString log = LogText();
  EXPECT_EQ(log.count("CriticalSection lock : "), 1) << log.toStdString();
  const QRegularExpression line(
      R"(CriticalSection lock : CUListCtrl::Redraw/340/ ?\d+\.\d{8}\(CUListCtrl::Sort/120/7\))");
  EXPECT_TRUE(line.match(log).hasMatch()) << log.toStdString();
}

TEST_F(GlobalLock, NestedLockWritesNothingWhileTheLogIsOff) {
  const double outer = Section().Lock("Test::Outer", 1);
  EXPECT_EQ(Section().Lock("Test::Inner", 2), -1.0);
  Section().Unlock(outer);
  EXPECT_TRUE(CurrentDebugLogPath().isEmpty());
}

TEST_F(GlobalLock, OtherThreadsWaitUntilTheHolderReleases) {
  Switches().networkLog.store(1);
  const double stamp = Section().Lock("Test::Holder", 1);
  std::atomic<bool> entered{false};
  double otherStamp = 0;
  std::thread other([&] {
    otherStamp = Section().Lock("Test::Other", 2);
    entered = true;
    Section().Unlock(otherStamp);
  });
  // The pause gives the other thread time to reach Lock; if Lock did not block, entered would be
  // true by then.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(entered.load());
  Section().Unlock(stamp);
  other.join();
  EXPECT_TRUE(entered.load());
  // otherStamp is a plain double, readable here because join has ended the thread that wrote it.
  // Stamps grow with time, so the later holder has the larger one.
  EXPECT_GT(otherStamp, stamp);
  // A request from another thread is a wait, not a nested request.
  EXPECT_FALSE(LogText().contains("CriticalSection lock"));
}

TEST_F(GlobalLock, OnlyTheHoldersOwnStampReleases) {
  const double first = Section().Lock("Test::First", 1);
  Section().Unlock(first);
  const double second = Section().Lock("Test::Second", 2);
  EXPECT_NE(first, second);

  Section().Unlock(first);  // stale stamp of the earlier holding
  EXPECT_TRUE(Section().IsHeld());
  std::thread([&] { Section().Unlock(second); }).join();  // right stamp, wrong thread
  EXPECT_TRUE(Section().IsHeld());

  Section().Unlock(second);
  EXPECT_FALSE(Section().IsHeld());
}

// Singletons: one instance per manager, however many threads reach it first.
std::atomic<int> g_constructed{0};
std::atomic<int> g_attempts{0};

class CountedManager : public CSingleton<CountedManager> {
  friend class CSingleton<CountedManager>;
  CountedManager() { ++g_constructed; }
};

// The first constructor run is counted and then throws, so a successful second call leaves
// g_attempts at 2.
class FailsOnceManager : public CSingleton<FailsOnceManager> {
 public:
  int value = 5;

 private:
  friend class CSingleton<FailsOnceManager>;
  FailsOnceManager() {
    if (++g_attempts == 1) throw std::runtime_error("not ready");
  }
};

TEST(Singleton, FirstUseFromManyThreadsMakesOneInstance) {
  std::vector<std::thread> threads;
  // The vector has its full size before the threads start and each thread writes its own slot, so
  // the writes need no lock.
  std::vector<CountedManager*> seen(8, nullptr);
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &GETSINGLE(CountedManager); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(g_constructed.load(), 1);
  for (CountedManager* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(&GETSINGLE(CCS), &CCS::GetInstance());
}

TEST(Singleton, AConstructorThatThrowsIsTriedAgainAtTheNextCall) {
  EXPECT_THROW(GETSINGLE(FailsOnceManager), std::runtime_error);
  EXPECT_EQ(GETSINGLE(FailsOnceManager).value, 5);
  EXPECT_EQ(g_attempts.load(), 2);
}

}  // namespace
