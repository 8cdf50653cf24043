// The two questions the limits put to the user: the refusal of a file over the size
// limit, and the restart offered on coming back from offline.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/retention_limits.h"
#include "common/settings_sandbox.h"
#include "common/window_factory.h"
#include "platform/window/window_api.h"

namespace {

// The alert window creator belongs to the one shared window factory, so it outlives a test. SetUp
// installs the plain one and TearDown puts an empty one back, or later tests in the process would
// inherit it.
class LimitPromptsTest : public ::testing::Test {
 protected:
  void SetUp() override { GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow); }
  void TearDown() override { GETSINGLE(CUWindowFactory).SetAlertWindowCreator({}); }
  qvtest::SettingsSandbox box_;
};

TEST_F(LimitPromptsTest, AFileOverTheLimitIsRefusedWithItsNameAndTheLimit) {
  box_.Table()["MAX_FILE_CHAT"] = "1";
  box_.Installed("Client.ini", "CLIENT", "APP_NAME", "Quorvex Desk");
  QFile file(box_.Path("slides.pptx"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The limit of 1 MByte counts as 1 << 20 = 1048576 bytes, so 1048577 is the smallest size that
  // must be refused.
  ASSERT_TRUE(file.resize((1 << 20) + 1));
  file.close();
  QString shownText, shownCaption;
  // The box is modal and holds up the call below, so its reader has to be queued beforehand. It
  // runs inside the box's own event loop, and its click on OK lets the call return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    shownCaption = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_FALSE(CheckAttachmentSize(file.fileName()));
  EXPECT_EQ(shownText, QStringLiteral(u"slides.pptx 파일은 크기가 1 MByte를 초과하므로 전송하실 수 없습니다."));
  EXPECT_EQ(shownCaption, "Quorvex Desk");
}

TEST_F(LimitPromptsTest, ComingBackFromOfflineOffersARestartOnlyWhenTheSiteAsks) {
  const CString question =
      QStringLiteral(u"오프라인시 수신한 대화/쪽지를 받아오기 위한 재시작이 필요합니다.\r\n(확인 버튼 클릭시 재시작)");
  ConfirmRestartAfterOffline("0", "1");
  EXPECT_EQ(FindAlertBox(question, 0), nullptr);  // the switch is off
  box_.Table()["USE_OFFLINE_TO_ONLINE_RESTART"] = "Y";
  // With the switch on, the pairs 2 to 1 and 0 to 0 still ask nothing. Only 0 to 1 does.
  ConfirmRestartAfterOffline("2", "1");
  ConfirmRestartAfterOffline("0", "0");
  EXPECT_EQ(FindAlertBox(question, 0), nullptr);
  ConfirmRestartAfterOffline("0", "1");
  IOpenFrame* box = FindAlertBox(question, 0);
  // This box does not block: the call has returned while it is still open, so the test has to
  // destroy it.
  ASSERT_NE(box, nullptr);
  ::DestroyWindow(box->GetFrameHwnd());
}

}  // namespace
