// Another program's requests to a running client: the probe and a burst of Explorer
// files, each file within a second of the last joining the note the first opened.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/window/copy_data.h"
#include "platform/window/window_api.h"

namespace {

class RequestProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    className_ = QStringLiteral("QvRequestClient%1").arg(QCoreApplication::applicationPid());
    client_.start(QStringLiteral(QV_REQUEST_CLIENT_PATH), {className_});
    ASSERT_TRUE(client_.waitForStarted(10000));
    ASSERT_EQ(ReadLine(), "READY");
    hwnd_ = FindWindow(className_);
    ASSERT_NE(hwnd_, 0u);
  }
  void TearDown() override {
    client_.closeWriteChannel();
    if (!client_.waitForFinished(10000)) client_.kill();
  }
  QString ReadLine(int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!client_.canReadLine() && !deadline.hasExpired()) client_.waitForReadyRead(50);
    return QString::fromUtf8(client_.readLine()).trimmed();
  }
  LRESULT Send(UINT_PTR code, const QString& text, qv::CopyDataStatus* status = nullptr) {
    std::u16string payload = text.toStdU16String();
    payload.push_back(u'\0');
    COPYDATASTRUCT data{code, static_cast<DWORD>(payload.size() * 2), payload.data()};
    LRESULT result = -1;
    const qv::CopyDataStatus got = qv::SendCopyData(hwnd_, 0, &data, &result);
    if (status != nullptr) *status = got;
    return result;
  }

  QProcess client_;
  QString className_;
  HWND hwnd_ = 0;
};

TEST_F(RequestProcessTest, TheProbeAnswersAndAFileBurstFillsOneNote) {
  qv::CopyDataStatus status;
  EXPECT_EQ(Send(1158, QString(), &status), 0);  // not signed in
  EXPECT_EQ(status, qv::CopyDataStatus::kDelivered);
  // The selection query answers into the sender's memory: never from outside.
  Send(1600, "xxxxxxxx", &status);
  EXPECT_EQ(status, qv::CopyDataStatus::kRefused);

  Send(1381, "MESSAGE:/tmp/a.txt");
  QThread::msleep(300);
  Send(1381, "MESSAGE:/tmp/b.txt");
  EXPECT_EQ(ReadLine(), "NOTE /tmp/a.txt");
  EXPECT_EQ(ReadLine(), "ADD /tmp/b.txt");

  QThread::msleep(1500);
  Send(1381, "MESSAGE:/tmp/c.txt");
  EXPECT_EQ(ReadLine(), "NOTE /tmp/c.txt");
}

}  // namespace
