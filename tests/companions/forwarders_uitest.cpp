// The forwarders as programs of their own, against a window standing in for the
// client: the probe, then one request with its text and size; signed out, nothing.
#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

#include "companions/forwarders/start_offer_dialog.h"

#include "support/event_pump.h"
#include "support/program_folders.h"
#include "tests/companions/client_stand_in.h"

namespace {

class ForwardersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    className_ = QString("QvTestClient_%1").arg(QCoreApplication::applicationPid());
    folders_.Installed("Client.ini", "SETTING", "CLASS_MAIN_WND", className_);
  }
  // The forwarder run to its end; false when it did not end by itself.
  bool Run(const QString& program, const QStringList& arguments, const QString& folder = QString()) {
    QProcess forwarder;
    if (!folder.isEmpty()) forwarder.setWorkingDirectory(folder);
    forwarder.start(QString(QV_PROGRAM_BIN_DIR) + "/" + program, arguments);
    if (!forwarder.waitForStarted()) return false;
    const bool ended = qvtest::PumpUntil([&] { return forwarder.state() == QProcess::NotRunning; }, 10000);
    if (!ended) forwarder.kill();
    forwarder.waitForFinished();
    return ended;
  }

  qvtest::ProgramFolders folders_;
  QString className_;
};

TEST_F(ForwardersTest, ASignedInClientGetsTheProbeThenTheRequest) {
  qvtest::CClientStandIn client(className_, true);
  ASSERT_TRUE(Run("QuorvexUser", {"type=user&id=u1&name=Kim"}));
  ASSERT_TRUE(Run("QuorvexCloud", {"type=cloud&fileType=FOLDER&path=/box/a"}, folders_.Path("")));
  ASSERT_TRUE(Run("QuorvexTalk", {"type=cloud&roomId=R1"}));
  EXPECT_EQ(client.probes, 3);
  ASSERT_EQ(client.requests.size(), 2u);
  EXPECT_EQ(client.requests[0].code, qv::copydata::kUserRequest);
  EXPECT_EQ(client.requests[0].text, "u1\tKim");
  EXPECT_EQ(client.requests[0].bytes, 14u);
  EXPECT_EQ(client.requests[1].code, qv::copydata::kCloudItem);
  EXPECT_EQ(client.requests[1].text, QDir(folders_.Path("")).absolutePath() + "\t/box/a\tFOLDER");
}

// The start offer: 133 x 53 dialog units of its font, 확인 the default button, which
// accepts; 취소 declines.
TEST(StartOfferDialogTest, TheOfferKeepsItsDialogUnitsAndItsButtons) {
  CStartOfferDialog offer("QuorvexCloud", QString());
  EXPECT_EQ(offer.windowTitle(), "QuorvexCloud");
  EXPECT_EQ(offer.size(), offer.FromDialogUnits(0, 0, 133, 53).size());
  const QList<QPushButton*> buttons = offer.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[0]->text(), QStringLiteral(u"확인"));
  EXPECT_TRUE(buttons[0]->isDefault());
  EXPECT_EQ(buttons[0]->geometry(), offer.FromDialogUnits(25, 32, 50, 14));
  EXPECT_EQ(buttons[1]->text(), QStringLiteral(u"취소"));
  buttons[1]->click();
  EXPECT_EQ(offer.result(), QDialog::Rejected);
  buttons[0]->click();
  EXPECT_EQ(offer.result(), QDialog::Accepted);
}

}  // namespace
