// scripts/run's set-up as the script runs it: the development server started on a free
// loopback port over an empty data folder (seeded with the demo), and the client's
// Server.ini and Client.ini pointed at it, other lines of those files kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "support/temp_dir.h"

namespace {

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(RunScriptTest, TheSetUpStartsTheServerAndPointsTheClientAtIt) {
  qvtest::TempDir temp;
  const QString program = temp.File("program");
  QDir().mkpath(program);
  QFile client(program + "/Client.ini");
  ASSERT_TRUE(client.open(QIODevice::WriteOnly));
  client.write("[CLIENT]\nAPP_NAME=Quorvex7\n[SETTING]\nCA_FILE=old.pem\nSEED_KEY=00\n");
  client.close();
  const QString script = QStringLiteral(
      "set -e; source '%1/scripts/devserver_env.sh'; start_devserver '%2' '%3'; write_client_settings '%4';"
      " echo \"port=$DEVSERVER_PORT\"; echo \"fileport=$DEVSERVER_FILE_PORT\"; kill -0 \"$DEVSERVER_PID\"; pid=$DEVSERVER_PID; stop_devserver;"
      " if kill -0 \"$pid\" 2>/dev/null; then echo still-running; fi")
                             .arg(QV_SOURCE_ROOT, QV_DEVSERVER_PATH, temp.File("data"), program);
  QProcess bash;
  bash.start("bash", {"-c", script});
  ASSERT_TRUE(bash.waitForFinished(30000));
  const QString out = QString::fromUtf8(bash.readAllStandardOutput());
  ASSERT_EQ(bash.exitCode(), 0) << out.toStdString() << bash.readAllStandardError().toStdString();
  EXPECT_FALSE(out.contains("still-running")) << "the server stops with the client";
  const QRegularExpressionMatch port = QRegularExpression(R"(port=(\d+))").match(out);
  ASSERT_TRUE(port.hasMatch()) << out.toStdString();
  EXPECT_GT(port.captured(1).toInt(), 0);

  EXPECT_TRUE(QFile::exists(temp.File("data") + "/users.json")) << "the empty folder got the demo";
  // The file port serves the pictures: the client's proxy.
  const QRegularExpressionMatch filePort = QRegularExpression(R"(fileport=(\d+))").match(out);
  ASSERT_TRUE(filePort.hasMatch()) << out.toStdString();
  EXPECT_EQ(ReadAll(program + "/Server.ini"), "[SERVER]\nIP=127.0.0.1\nPORT=" + port.captured(1) +
                                                  "\nPROXYIP=127.0.0.1\nPROXYPORT=" + filePort.captured(1) + "\n");
  EXPECT_EQ(ReadAll(program + "/Client.ini"),
            "[CLIENT]\nAPP_NAME=Quorvex7\n[SETTING]\nCA_FILE=" + QDir(temp.File("data")).absolutePath() +
                "/ca.pem\nSEED_KEY=00\n");
}

}  // namespace
