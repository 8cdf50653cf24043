// Speech through the desktop's speech program, with a stand-in `spd-say` on the
// PATH that records what it was asked to say.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include "common/screen_reader.h"
#include "common/startup_switches.h"
#include "support/temp_dir.h"

namespace {

class ScreenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldPath_ = qgetenv("PATH");
    // The temporary folder replaces the whole PATH instead of being put in front, so a speech
    // program installed on the machine cannot be found.
    qputenv("PATH", temp_.Path().toUtf8());
  }
  void TearDown() override {
    qputenv("PATH", oldPath_);
    Switches().useFocusWnd.store(0);
  }
  // The script appends each argument as a line of its own, which lets a test see where one
  // argument ends and the next begins. It names its shell by full path, since PATH holds nothing
  // but the temporary folder.
  void InstallSpeechProgram() const {
    QFile script(temp_.File("spd-say"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\n")
                     .arg(SpokenFile())
                     .toUtf8());
    script.close();
    QFile::setPermissions(script.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QString SpokenFile() const { return temp_.File("spoken.txt"); }
  // The program writes from another process, so the file is polled. For lines > 0 the wait ends
  // once that many lines are there, or after 5 seconds with whatever was read. For 0 it lasts the
  // full 300 ms, giving a program started by mistake time to leave a trace.
  QStringList Spoken(int lines) const {
    QDeadlineTimer deadline(lines > 0 ? 5000 : 300);
    QStringList got;
    while (!deadline.hasExpired()) {
      QFile file(SpokenFile());
      if (file.open(QIODevice::ReadOnly)) got = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
      if (lines > 0 && got.size() >= lines) break;
      QThread::msleep(10);
    }
    return got;
  }

  qvtest::TempDir temp_;
  QByteArray oldPath_;
};

// The availability flag is process-wide and never cleared, so each case runs in a
// test process of its own (as ctest runs them).
TEST_F(ScreenReaderTest, WithTheSwitchOffTheSpeechProgramIsNeverStarted) {
  // The program is there to be found, so only the switch can keep it silent.
  InstallSpeechProgram();
  Switches().useFocusWnd.store(0);
  qv::DetectScreenReader();
  EXPECT_FALSE(qv::ScreenReaderAvailable());
  qv::SpeakText(QStringLiteral(u"로그인되었습니다."));
  EXPECT_TRUE(Spoken(0).isEmpty());
}

TEST_F(ScreenReaderTest, WithTheSwitchOnTheTextIsSpokenAsOneArgument) {
  InstallSpeechProgram();
  Switches().useFocusWnd.store(1);
  qv::DetectScreenReader();
  ASSERT_TRUE(qv::ScreenReaderAvailable());
  // The text begins like an option on purpose. The "--" recorded before it ends the options, so
  // "-r 100" is spoken and not taken as a setting.
  qv::SpeakFormat("%s %d", "-r 100 새 쪽지", 3);
  EXPECT_EQ(Spoken(2), (QStringList{"--", QStringLiteral(u"-r 100 새 쪽지 3")}));
}

TEST_F(ScreenReaderTest, WithoutTheSpeechProgramNothingIsSpokenOrReported) {
  // No script is installed here, so detection fails even though the switch is on.
  Switches().useFocusWnd.store(1);
  qv::DetectScreenReader();
  EXPECT_FALSE(qv::ScreenReaderAvailable());
  qv::SpeakText(QStringLiteral("hello"));
  EXPECT_TRUE(Spoken(0).isEmpty());
}

}  // namespace
