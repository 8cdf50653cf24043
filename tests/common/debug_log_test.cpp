/*
 * Checks the debug log and the call log by reading the real files they write in a sandboxed user
 * folder. The fixture turns the log switch on; the first entry creates a file named after the
 * current time, and later entries are added to it until TearDown closes it. Frames sent or
 * received are logged with their registered secret fields blanked, which the tests check both on
 * RedactFrame alone and on the bytes in the file. FormatDebugText is tested directly, without a
 * file.
 */
#include "common/debug_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/call_log.h"
#include "common/settings_sandbox.h"
#include "common/startup_switches.h"

namespace {

class DebugLogTest : public ::testing::Test {
 protected:
  void SetUp() override { Switches().networkLog = 1; }
  // The file is closed while the sandbox still exists, and the switch is put back because it is
  // shared by the whole process.
  void TearDown() override {
    CloseDebugLog();
    Switches().networkLog = 0;
  }
  QString LogDir() const { return box.UserDir() + "Log"; }
  QStringList LogFiles() const { return QDir(LogDir()).entryList(QDir::Files, QDir::Name); }
  // The file is read while the log is still open, so an entry must have reached it by the time the
  // write call returns.
  QByteArray LogBytes() const {
    QFile f(CurrentDebugLogPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  qvtest::SettingsSandbox box;
};

// Switched off, the log does not even create its folder.
TEST_F(DebugLogTest, NothingIsWrittenWhileTheSwitchIsOff) {
  Switches().networkLog = 0;
  WriteDebugLog("hello");
  DebugLog("%s", "hello");
  LogReceivedFrame("Login\tme\tpw\f");
  EXPECT_FALSE(QFileInfo::exists(LogDir()));
  EXPECT_EQ(CurrentDebugLogPath(), "");
}

TEST_F(DebugLogTest, EntriesCarryTheTimeAndTheirLineEndsInUtf8) {
  const QDateTime before = QDateTime::currentDateTime();
  WriteDebugLog("plain");
  WriteDebugLog("ends with line feed\n");
  WriteDebugLog("");
  WriteDebugLog("한글 로그");
  ASSERT_EQ(LogFiles().size(), 1);
  const QString name = LogFiles().first();
  EXPECT_TRUE(name.endsWith("_Debug.txt"));
  // The first 15 characters of the name are the date, an underscore and the time.
  const QDateTime opened = QDateTime::fromString(name.left(15), "yyyyMMdd_HHmmss");
  ASSERT_TRUE(opened.isValid()) << name.toStdString();
  EXPECT_LE(qAbs(opened.secsTo(before)), 2);

  const QByteArray bytes = LogBytes();
  // None of the four texts contains a bracket, so each '[' marks the start of one entry.
  const QList<QByteArray> entries = bytes.split('[');
  ASSERT_EQ(entries.size(), 5);  // empty piece before the first '['
  // Each entry ends in CR LF, and a text that is not empty and lacks a line feed gets a CR LF of
  // its own first. That makes two line ends after "plain", one added after a text with its own
  // line feed, and one alone for the empty text.
  EXPECT_TRUE(entries[1].endsWith("] plain\r\n\r\n")) << entries[1].toStdString();
  EXPECT_TRUE(entries[2].endsWith("] ends with line feed\n\r\n"));
  EXPECT_TRUE(entries[3].endsWith("] \r\n"));
  EXPECT_TRUE(entries[4].endsWith(QString("] 한글 로그\r\n\r\n").toUtf8()));
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
  EXPECT_EQ(QFile::permissions(CurrentDebugLogPath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0)
      << "only the user may read the log";
  const QDateTime stamp = QDateTime::fromString(QString::fromLatin1(entries[1].left(19)), "yyyy-MM-dd HH:mm:ss");
  EXPECT_TRUE(stamp.isValid()) << entries[1].toStdString();
}

TEST_F(DebugLogTest, ARunKeepsOneFileAndTheStartRemovesEarlierOnes) {
  QDir().mkpath(LogDir());
  QFile old(LogDir() + "/20200101_000000_Debug.txt");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.close();
  QDir().mkpath(LogDir() + "/keep");
  WriteDebugLog("one");
  // The deletion runs while this run's file is open. It must spare that file and leave it
  // writable, so "one" and "two" end up together.
  DeleteEarlierDebugLogs();
  WriteDebugLog("two");
  EXPECT_EQ(LogFiles().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(old.fileName()));
  EXPECT_TRUE(QFileInfo(LogDir() + "/keep").isDir()) << "sub-folders are left alone";
  EXPECT_TRUE(LogBytes().contains("one") && LogBytes().contains("two"));
}

TEST_F(DebugLogTest, EntriesFromSeveralThreadsStayWhole) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) DebugLog("thread %d entry %d", t, i);
    });
  }
  for (std::thread& t : threads) t.join();
  // Torn or mixed entries would show up as lines that do not start with a bracket or lack the
  // thread text. Four threads with 50 entries each make 200.
  const QList<QByteArray> lines = LogBytes().split('\n');
  int entries = 0;
  for (const QByteArray& line : lines) {
    // The second line end of each entry leaves a lone CR after the split.
    if (line.isEmpty() || line == "\r") continue;
    EXPECT_TRUE(line.startsWith('[') && line.contains("] thread ")) << line.toStdString();
    ++entries;
  }
  EXPECT_EQ(entries, 200);
}

TEST_F(DebugLogTest, FormattingTakesItsArgumentsSafely) {
  // Arguments carry their own type, so a %d given text or a %s given a number still prints the
  // value. A missing argument prints nothing, a surplus one is ignored and a lone percent sign at
  // the end is dropped.
  struct Case {
    CString got;
    const char* expected;
  } cases[] = {
      {FormatDebugText("%s=%d", {CString("키"), 42}), "키=42"},
      {FormatDebugText("%lu|%llu|%5d|%-4s|", {4000000000u, 18446744073709551615ull, 7, "ab"}),
       "4000000000|18446744073709551615|    7|ab  |"},
      {FormatDebugText("%x %X %c %.2f %%", {255, 255, 'A', 2.5}), "ff FF A 2.50 %"},
      {FormatDebugText("%.3s", {"abcdef"}), "abc"},
      {FormatDebugText("missing %s and %d", {"one"}), "missing one and "},
      {FormatDebugText("surplus", {1, 2}), "surplus"},
      {FormatDebugText("%d as text %s", {"12", 5}), "12 as text 5"},
      {FormatDebugText("%I64d", {-5}), "-5"},
      {FormatDebugText("cut %", {}), "cut "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.expected));
  EXPECT_EQ(FormatDebugText(nullptr, {}), "");
  // The width is held to 4096, and the bar after it makes 4097.
  EXPECT_EQ(FormatDebugText("%99999999999999999999d|", {1}).size(), 4097) << "an absurd width is capped";
}

TEST_F(DebugLogTest, RegisteredSecretFieldsNeverReachTheFile) {
  // Fields are counted from the command name as 0, so in the first frame 2 is hunter2 and 4 is
  // S3cr3t. The second call adds to the first instead of replacing it.
  RegisterSecretFields("TestSignIn", {2});
  RegisterSecretFields("TestSignIn", {4});
  RegisterSecretFields("TestToken", {1});
  // A form feed ends a command and the next one is judged by its own name, so abc is blanked under
  // TestToken but kept under Other. The name must match in full, and line ends after a secret last
  // field are kept.
  struct Case {
    const char* frame;
    const char* logged;
  } cases[] = {
      {"TestSignIn\tme\thunter2\tPC\tS3cr3t\f", "TestSignIn\tme\t******\tPC\t******\f"},
      {"TestSignIn\tme\thunter2", "TestSignIn\tme\t******"},
      {"TestSignIn\tme\thunter2\r\n", "TestSignIn\tme\t******\r\n"},
      {"TestToken\tabc\fOther\tabc\f", "TestToken\t******\fOther\tabc\f"},
      {"Other\tx\fTestToken\ttok", "Other\tx\fTestToken\t******"},
      {"TestSignInX\tme\thunter2", "TestSignInX\tme\thunter2"},
      {"TestSignIn", "TestSignIn"},
      // Fields count as the processor counts them: leading empty fields are skipped.
      {"\tTestSignIn\tme\thunter2", "\tTestSignIn\tme\t******"},
      {"\t\tTestToken\ttok\f", "\t\tTestToken\t******\f"},
      {"\t\t", "\t\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(RedactFrame(c.frame), QString(c.logged)) << c.frame;

  LogReceivedFrame("TestSignIn\tme\thunter2\tPC\tS3cr3t\f");
  LogSentFrame("TestToken\tmy-token\f");
  const QByteArray bytes = LogBytes();
  EXPECT_FALSE(bytes.contains("hunter2"));
  EXPECT_FALSE(bytes.contains("S3cr3t"));
  EXPECT_FALSE(bytes.contains("my-token"));
  // Received frames are marked with << and sent ones with >>, and the blanking leaves the
  // separators in place.
  EXPECT_TRUE(bytes.contains("] << TestSignIn\tme\t******\tPC\t******\f\r\n\r\n\r\n"));
  EXPECT_TRUE(bytes.contains("] >> TestToken\t******\f\r\n\r\n\r\n"));
}

TEST_F(DebugLogTest, APreparedSecretCommandIsLoggedWithEveryFieldBlanked) {
  // The match is on the command's content, not just its name: the same command with another last
  // field stays readable.
  RegisterSecretCommand("ModuleSignIn\tkim\tticket-123\f");
  EXPECT_EQ(RedactFrame("ModuleSignIn\tkim\tticket-123\f"), "ModuleSignIn\t******\t******\f");
  EXPECT_EQ(RedactFrame("ModuleSignIn\tkim\tother"), "ModuleSignIn\tkim\tother");
  RegisterSecretCommand("");
  EXPECT_EQ(RedactFrame("ModuleSignIn\tkim\tticket-123"), "ModuleSignIn\tkim\tticket-123");
}

TEST_F(DebugLogTest, CallLogAppendsOneStampedUtf8LinePerEvent) {
  WriteCallingLog("DELIVERED 1234");
  WriteCallingLog("통화 종료");
  QFile f(CallingLogPath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  // Two entries give three pieces, the last one empty, as each entry ends in a line feed.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].endsWith("/DELIVERED 1234\r"));
  EXPECT_TRUE(QDateTime::fromString(QString::fromLatin1(lines[0].left(19)), "yyyy-MM-dd HH:mm:ss").isValid());
  EXPECT_TRUE(lines[1].endsWith(QString("/통화 종료\r").toUtf8()));
  EXPECT_EQ(CallingLogPath(), box.UserDir() + "CallingLog.txt");
}

}  // namespace
