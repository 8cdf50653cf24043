/*
 * Runs CComplexJobThread with small handlers and checks the order of jobs, the treatment of
 * failing ones, the end of intake and the grouping of neighbouring jobs into runs. Handlers work
 * on the job thread and write to a Journal, while the test pushes jobs from its own thread. Most
 * tests put the thread object in an inner block: its destruction waits until the queue is empty,
 * so the journal is complete when it is read after the block.
 */
#include "storage/complex_job_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "common/error_report.h"

namespace {

// Collects what the handlers saw, from the job thread.
struct Journal {
  // Guards Add only. The tests read entries directly, which is sound because the job thread has
  // ended by then.
  std::mutex lock;
  QStringList entries;
  void Add(const QString& entry) {
    std::lock_guard<std::mutex> guard(lock);
    entries << entry;
  }
};

TEST(ComplexJobThreadTest, RunsJobsInQueueOrderAndDrainsBeforeItEnds) {
  Journal journal;
  {
    CComplexJobThread jobs(nullptr);
    jobs.SetHandler("InsertChatWithThread", [&](const CStringArray& a) { journal.Add("chat " + a[0]); });
    jobs.SetHandler("SetRoomInfo", [&](const CStringArray& a) { journal.Add("room " + a.join('/')); });
    for (int i = 0; i < 500; ++i) {
      // Nine arguments, the least an InsertChatWithThread job needs; a shorter list would be
      // reported and not run.
      ASSERT_TRUE(jobs.Push("InsertChatWithThread", {QString::number(i), "", "", "", "", "", "", "N", "N"}));
      if (i % 100 == 0) {
        ASSERT_TRUE(jobs.Push("SetRoomInfo", {"r", QString::number(i), "x"}));
      }
    }
  }  // destruction stops intake and waits for the queue to empty
  // 500 chat jobs plus a room job at i = 0, 100, 200, 300 and 400.
  ASSERT_EQ(journal.entries.size(), 505);
  EXPECT_EQ(journal.entries[0], "chat 0");
  EXPECT_EQ(journal.entries[1], "room r/0/x");
  EXPECT_EQ(journal.entries[2], "chat 1");
  EXPECT_EQ(journal.entries.last(), "chat 499");
}

TEST(ComplexJobThreadTest, FailingOrShortJobsAreReportedAndTheNextJobStillRuns) {
  QStringList reports;
  std::mutex reportLock;
  SetServerConnectedFlag(1);
  // The sink is called while jobs run on the other thread, hence the lock. It refers to locals of
  // this test and must be removed before they go out of scope.
  SetErrorReportSink([&](const CString& text) {
    std::lock_guard<std::mutex> guard(reportLock);
    reports << text;
  });
  Journal journal;
  {
    CComplexJobThread jobs(nullptr);
    jobs.SetHandler("UpdateCLOB", [&](const CStringArray& a) { journal.Add("clob " + a[0]); });
    jobs.SetHandler("SetRoomInfo", [&](const CStringArray& a) -> void {
      // The exception must end this job only, not the thread: "good", queued later, still has to
      // run.
      if (a[0] == "bad") throw std::out_of_range("index");
      journal.Add("room " + a[0]);
    });
    jobs.SetHandler("Bogus", [&](const CStringArray&) { journal.Add("bogus"); });
    jobs.Push("UpdateCLOB", {"t", "k", "c", "text"});  // one argument short
    jobs.Push("SetRoomInfo", {"bad", "", ""});
    jobs.Push("Bogus", {"x"});  // not a job the program queues: dropped
    jobs.Push("UpdateCLOB", {"t2", "k", "c", "text", "ctx"});
    jobs.Push("SetRoomInfo", {"good", "", ""});
  }
  // Only after the block: until the thread has ended, a job could still report.
  SetErrorReportSink(nullptr);
  SetServerConnectedFlag(0);
  EXPECT_EQ(journal.entries, (QStringList{"clob t2", "room good"}));
  // One report for the short job and one for the throwing job. The unknown job name is dropped
  // without a report.
  ASSERT_EQ(reports.size(), 2);
  EXPECT_NE(reports[0].indexOf("[UpdateCLOB] sChatId : t"), -1) << reports[0].toStdString();
  // The label sChatId stands before the first argument whatever the job is; here that argument is
  // a room id.
  EXPECT_NE(reports[1].indexOf("[SetRoomInfo] sChatId : bad"), -1) << reports[1].toStdString();
}

TEST(ComplexJobThreadTest, SharedStopFlagEndsTheThreadAndIntake) {
  std::atomic<bool> stop{false};
  std::atomic<int> ran{0};
  // The thread asks this function whether to stop, so the flag ends it without a call to Stop.
  CComplexJobThread jobs([&] { return stop.load(); });
  jobs.SetHandler("ResetUnReadMessageCount", [&](const CStringArray&) { ++ran; });
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(jobs.Push("ResetUnReadMessageCount", {}));
  stop = true;
  // The thread takes no more jobs once it has seen the flag with an empty queue.
  bool accepted = true;
  // Setting the flag does not close the queue at once, so the test keeps pushing for up to 1000
  // times 5 ms until a push is refused.
  for (int tries = 0; tries < 1000 && accepted; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    accepted = jobs.Push("ResetUnReadMessageCount", {});
  }
  EXPECT_FALSE(accepted);
  jobs.Stop();
  EXPECT_EQ(jobs.Pending(), 0u);
  // Pushes accepted while waiting also run, so the total can be above 50. None of the first 50 may
  // be lost.
  EXPECT_GE(ran.load(), 50);
  EXPECT_FALSE(jobs.Push("ResetUnReadMessageCount", {}));
}

TEST(ComplexJobThreadTest, KnownJobsAndTheirArgumentCounts) {
  const struct {
    const char* name;
    int arguments;
  } cases[] = {{"InsertChatWithThread", 9}, {"ReservedEndInThread", 0}, {"InsertVoiceChatWithThread", 8},
               {"UpdateCLOB", 5}, {"ReadCompleteChatUnderDateWithThread", 3}, {"ResetUnReadMessageCount", 0},
               {"SetRoomInfo", 3}, {"RewriteChatLineWithThread", 3}, {"DeleteChatLineWithThread", 2},
               {"updateclob", -1}, {"", -1}};
  // The count is -1 for a name that is no job. Names are case-sensitive: updateclob is not
  // UpdateCLOB.
  for (const auto& c : cases) EXPECT_EQ(CComplexJobThread::RequiredArguments(c.name), c.arguments) << c.name;
}

}  // namespace

namespace {

TEST(ComplexJobThreadTest, WaitingJobsOfABracketedNameRunAsOneRun) {
  Journal journal;
  std::atomic<bool> release{false};
  {
    CComplexJobThread jobs(nullptr);
    jobs.SetHandler("SetRoomInfo", [&](const CStringArray&) {
      while (!release) std::this_thread::yield();
    });
    jobs.SetHandler("InsertChatWithThread", [&](const CStringArray& a) { journal.Add("chat " + a[0]); });
    // Makes begin succeed for the first run only. After a failed begin the jobs of the run are
    // still carried out, but end is not called.
    int runs = 0;
    jobs.SetRunBrackets(
        "InsertChatWithThread", [&] { journal.Add("begin"); return ++runs == 1; }, [&] { journal.Add("end"); });
    ASSERT_TRUE(jobs.Push("SetRoomInfo", {"gate", "", ""}));  // holds the thread while the burst queues
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(jobs.Push("InsertChatWithThread", {QString::number(i), "", "", "", "", "", "", "N", "N"}));
    // A job of another name between the chat jobs closes the first run, so 3 and 4 form a second
    // one with its own begin.
    ASSERT_TRUE(jobs.Push("SetRoomInfo", {"other", "", ""}));
    ASSERT_TRUE(jobs.Push("InsertChatWithThread", {"3", "", "", "", "", "", "", "N", "N"}));
    ASSERT_TRUE(jobs.Push("InsertChatWithThread", {"4", "", "", "", "", "", "", "N", "N"}));
    // Must happen inside the block: the destructor waits for the queue, and the gate job spins
    // until this is set.
    release = true;
  }
  // The second run's begin failed (a transaction already open): no end for it.
  EXPECT_EQ(journal.entries.join(' '), "begin chat 0 chat 1 chat 2 end begin chat 3 chat 4");
}

// A burst still being queued when the worker took the jobs before it: the first line
// was taken with the gate in front of it, the others came while the gate held.
TEST(ComplexJobThreadTest, ABurstQueuedWhileItsFirstJobWasTakenRunsAsOneRun) {
  Journal journal;
  std::atomic<bool> releaseFirst{false};
  std::atomic<bool> gateEntered{false};
  std::atomic<bool> releaseGate{false};
  {
    CComplexJobThread jobs(nullptr);
    jobs.SetHandler("SetRoomInfo", [&](const CStringArray& a) {
      if (a[0] == "first") {
        while (!releaseFirst) std::this_thread::yield();
        return;
      }
      // Tells the test that the worker has passed the first job and is now inside the gate.
      gateEntered = true;
      while (!releaseGate) std::this_thread::yield();
    });
    jobs.SetHandler("InsertChatWithThread", [&](const CStringArray& a) { journal.Add("chat " + a[0]); });
    jobs.SetRunBrackets(
        "InsertChatWithThread", [&] { journal.Add("begin"); return true; }, [&] { journal.Add("end"); });
    const CStringArray line = {"", "", "", "", "", "", "", "N", "N"};
    auto chat = [&](int i) {
      CStringArray arguments = line;
      arguments[0] = QString::number(i);
      return jobs.Push("InsertChatWithThread", arguments);
    };
    ASSERT_TRUE(jobs.Push("SetRoomInfo", {"first", "", ""}));  // holds the worker
    ASSERT_TRUE(jobs.Push("SetRoomInfo", {"gate", "", ""}));
    ASSERT_TRUE(chat(0));  // taken with the gate once the first job ends
    releaseFirst = true;
    while (!gateEntered) std::this_thread::yield();
    // Pushed only after the gate was entered, so these two cannot have been taken together with
    // chat 0.
    ASSERT_TRUE(chat(1));
    ASSERT_TRUE(chat(2));
    releaseGate = true;
  }
  // A single begin and end: the run takes in jobs that arrived after its first one was taken. Were
  // it limited to jobs taken together, chat 0 would have a begin and end of its own.
  EXPECT_EQ(journal.entries.join(' '), "begin chat 0 chat 1 chat 2 end");
}

}  // namespace
