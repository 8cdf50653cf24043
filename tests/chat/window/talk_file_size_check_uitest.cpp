// A file another program hands to a chat ("TALK:") passes the chat's own size check
// through the installed opener: over the limit it is refused with the chat's text.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "chat/window/talk_openers.h"
#include "common/settings_sandbox.h"
#include "common/window_openers.h"

namespace {

class TalkFileSizeCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOpeners openers;
    FillChatWindowOpeners(openers);
    InstallWindowOpeners(openers);
  }
  void TearDown() override { InstallWindowOpeners(WindowOpeners()); }
  QString File(const char* name, qint64 size) {
    QFile file(box_.Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(file.resize(size));
    return file.fileName();
  }
  qvtest::SettingsSandbox box_;
};

TEST_F(TalkFileSizeCheckTest, AFileOverTheChatLimitIsRefusedWithItsNameAndTheLimit) {
  box_.Table()["MAX_FILE"] = "1";
  EXPECT_TRUE(CheckTalkFileSize(File("exact.bin", 1 << 20)));
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_FALSE(CheckTalkFileSize(File("slides.pptx", (1 << 20) + 1)));
  EXPECT_EQ(shown, QStringLiteral(u"slides.pptx 파일은 크기가 1 MByte를 초과하므로 전송하실 수 없습니다."));
}

}  // namespace
