#include "platform/threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <future>
#include <string>

#include <pthread.h>

using namespace qv;

TEST(Threads, WorkerRunsWithTheInputsItWasGiven) {
  std::promise<std::string> result;
  auto got = result.get_future();
  QString input = QStringLiteral("방 목록");
  WorkerThread worker = StartWorker(QStringLiteral("UpdateThreadWithALongName"), [input, &result] {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    result.set_value(input.toStdString() + "|" + name);
  });
  input = QStringLiteral("changed after the start");  // the worker holds its own copy
  ASSERT_TRUE(worker.IsStarted());
  EXPECT_EQ(got.get(), "방 목록|UpdateThreadWit");
  worker.Join();
  EXPECT_TRUE(worker.HasEnded());

  // Names are cut at whole characters: "데이터베이" is 15 bytes, the next syllable would not fit.
  std::promise<std::string> korean;
  auto koreanName = korean.get_future();
  StartWorker(QStringLiteral("데이터베이스 작업"), [&korean] {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    korean.set_value(name);
  }).Join();
  EXPECT_EQ(koreanName.get(), "데이터베이");
}

TEST(Threads, WaitForTellsWhetherTheWorkerEnded) {
  std::atomic<bool> release{false};
  WorkerThread worker = StartWorker(QStringLiteral("waiter"), [&release] {
    while (!release) Sleep(1);
  });
  EXPECT_FALSE(worker.WaitFor(20));
  EXPECT_FALSE(worker.HasEnded());
  release = true;
  EXPECT_TRUE(worker.WaitFor(10000));
  // A handle that is destroyed unjoined waits for its worker instead of abandoning it.
  std::atomic<bool> ran{false};
  { WorkerThread scoped = StartWorker(QStringLiteral("scoped"), [&ran] { Sleep(20); ran = true; }); }
  EXPECT_TRUE(ran);
  EXPECT_TRUE(WorkerThread().WaitFor(0));  // nothing started, nothing to wait for
}

TEST(Threads, TicksAreMonotonicMilliseconds) {
  const ULONGLONG before = GetTickCount64();
  Sleep(50);
  const ULONGLONG after = GetTickCount64();
  EXPECT_GE(after - before, 50u);
}

TEST(Threads, LocalTimeAndBiasAgreeWithTheCLibrary) {
  const char* saved = getenv("TZ");
  const std::string oldTz = saved ? saved : "";
  struct Case {
    const char* tz;
    int bias;
  };
  // POSIX zone texts, so that no time-zone database is needed.
  for (const Case c : {Case{"KST-9", -540}, Case{"UTC0", 0}, Case{"IST-5:30", -330}, Case{"NST3:30", 210}}) {
    setenv("TZ", c.tz, 1);
    tzset();
    SYSTEMTIME local{}, utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    const std::time_t now = std::time(nullptr);
    std::tm expected{};
    localtime_r(&now, &expected);
    EXPECT_EQ(local.wYear, expected.tm_year + 1900) << c.tz;
    EXPECT_EQ(local.wMonth, expected.tm_mon + 1) << c.tz;
    EXPECT_EQ(local.wDayOfWeek, expected.tm_wday) << c.tz;
    EXPECT_LT(local.wMilliseconds, 1000);
    const int bias = TimeZoneBiasMinutes();
    EXPECT_EQ(bias, c.bias) << c.tz;
    // Local time plus the bias is UTC (to the minute; the two reads may straddle one).
    const int localMinutes = local.wHour * 60 + local.wMinute + bias;
    const int utcMinutes = utc.wHour * 60 + utc.wMinute;
    const int difference = ((localMinutes - utcMinutes) % 1440 + 1440) % 1440;
    EXPECT_TRUE(difference == 0 || difference == 1 || difference == 1439) << c.tz << " " << difference;
  }
  if (saved) setenv("TZ", oldTz.c_str(), 1); else unsetenv("TZ");
  tzset();
}
