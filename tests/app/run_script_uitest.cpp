// scripts/run's set-up as the script runs it: the development server started on a free
// loopback port over an empty data folder (seeded with the demo), and the client's
// Server.ini and Client.ini pointed at it, other lines of those files kept; with a site
// edition that reads its server from the address lookup, the lookup's URL instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "support/temp_dir.h"

namespace {

QString ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class RunScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = temp_.File("program");
    QDir().mkpath(program_);
    QFile client(program_ + "/Client.ini");
    ASSERT_TRUE(client.open(QIODevice::WriteOnly));
    client.write("[CLIENT]\nAPP_NAME=Quorvex7\n[SETTING]\nCA_FILE=old.pem\nSEED_KEY=00\n");
  }
  // The script's set-up for the site, then `whileUp` with the server still running;
  // what it printed (the ports as "port=", "fileport=" and "cloudport=").
  QString SetUpFor(const QString& site, const QString& whileUp = QString()) {
    const QString script =
        QStringLiteral(
            "set -e; source '%1/scripts/devserver_env.sh'; start_devserver '%2' '%3'; write_client_settings '%4' '%5';"
            " echo \"port=$DEVSERVER_PORT\"; echo \"fileport=$DEVSERVER_FILE_PORT\";"
            " echo \"cloudport=$DEVSERVER_CLOUD_PORT\"; echo \"mcuport=$DEVSERVER_MCU_PORT\";"
            " echo \"snapshotport=$DEVSERVER_SNAPSHOT_PORT\"; echo \"httpport=$DEVSERVER_HTTP_PORT\"; %6 kill -0 \"$DEVSERVER_PID\";"
            " pid=$DEVSERVER_PID; stop_devserver; if kill -0 \"$pid\" 2>/dev/null; then echo still-running; fi")
            .arg(QV_SOURCE_ROOT, QV_DEVSERVER_PATH, temp_.File("data"), program_, site, whileUp);
    QProcess bash;
    bash.start("bash", {"-c", script});
    EXPECT_TRUE(bash.waitForFinished(30000));
    const QString out = QString::fromUtf8(bash.readAllStandardOutput());
    EXPECT_EQ(bash.exitCode(), 0) << out.toStdString() << bash.readAllStandardError().toStdString();
    EXPECT_FALSE(out.contains("still-running")) << "the server stops with the client";
    return out;
  }
  static QString Printed(const QString& out, const QString& name) {
    return QRegularExpression(name + R"(=(\d+))").match(out).captured(1);
  }

  qvtest::TempDir temp_;
  QString program_;
};

TEST_F(RunScriptTest, TheSetUpStartsTheServerAndPointsTheClientAtIt) {
  const QString out = SetUpFor(QString());
  const QString port = Printed(out, "port");
  ASSERT_GT(port.toInt(), 0) << out.toStdString();
  EXPECT_TRUE(QFile::exists(temp_.File("data") + "/users.json")) << "the empty folder got the demo";
  // The file port serves the pictures: the client's proxy; the cloud port the cloud box.
  const QString filePort = Printed(out, "fileport");
  const QString cloudPort = Printed(out, "cloudport");
  ASSERT_FALSE(filePort.isEmpty()) << out.toStdString();
  ASSERT_FALSE(cloudPort.isEmpty()) << out.toStdString();
  // The video server and its snapshot server.
  const QString mcuPort = Printed(out, "mcuport");
  const QString snapshotPort = Printed(out, "snapshotport");
  ASSERT_FALSE(mcuPort.isEmpty()) << out.toStdString();
  ASSERT_FALSE(snapshotPort.isEmpty()) << out.toStdString();
  EXPECT_EQ(ReadAll(program_ + "/Server.ini"), "[SERVER]\nDIVISIONSERVER=\nIP=127.0.0.1\nPORT=" + port +
                                                   "\nPROXYIP=127.0.0.1\nPROXYPORT=" + filePort +
                                                   "\nCLOUDIP=127.0.0.1\nCLOUDPORT=" + cloudPort +
                                                   "\nMCUIP=127.0.0.1\nMCUPORT=" + mcuPort +
                                                   "\nMCUPROXYIP=127.0.0.1\nMCUPROXYPORT=" + snapshotPort + "\n");
  const QString forms = "http://127.0.0.1:" + Printed(out, "httpport") + "/files/";
  EXPECT_EQ(ReadAll(program_ + "/Client.ini"),
            "[CLIENT]\nAPP_NAME=Quorvex7\nUSE_MOD_USER_INFO=Y\nSUPPORT_FORWARD_CALL=Y\nUSE_BLOCK_MENU=Y\n[SETTING]\nCA_FILE=" +
                QDir(temp_.File("data")).absolutePath() +
                "/ca.pem\nSEED_KEY=00\n[MAINVIEW]\nCUSTOMSKIN=\n[TREE]\nUSE_USER_INFO_PUBLIC=Y\n[AUTHORIZATION]\nAGREEMENT=" +
                forms + "agreement.hwp\nPROMISE=" + forms + "promise.hwp\n");
}

// The start chain's update settings: Launcher.xml names the server's signed list and
// the client, Client.ini the key that checks the list; the server serves that list.
TEST_F(RunScriptTest, TheUpdateSettingsNameTheServersSignedList) {
  const QString fetch =
      "write_update_settings '" + program_ + "'; url=$(sed -n 's/.*name=\"url\" value=\"\\([^\"]*\\)\".*/\\1/p' '" +
      program_ + "/Launcher.xml'); echo \"url=$url\"; hostport=${url#http://}; hostport=${hostport%%/*};"
      " exec 3<>/dev/tcp/${hostport%:*}/${hostport#*:}; printf 'GET /update/list.txt HTTP/1.0\\r\\n\\r\\n' >&3;"
      " echo \"last=$(tail -n 1 <&3)\"; exec 3<&-;";
  const QString out = SetUpFor(QString(), fetch);
  EXPECT_TRUE(out.contains(QRegularExpression(R"(url=http://127\.0\.0\.1:\d+/update/list\.txt)"))) << out.toStdString();
  EXPECT_TRUE(out.contains("last=#signature:")) << out.toStdString();
  EXPECT_TRUE(ReadAll(program_ + "/Launcher.xml").contains("<property name=\"execute_file\" value=\"QuorvexDesk\"/>"));
  EXPECT_TRUE(ReadAll(program_ + "/Client.ini")
                  .contains("UPDATE_KEY_FILE=" + QDir(temp_.File("data")).absolutePath() + "/update_key.pub.pem"));
}

// SITE11 reads no server address from Server.ini: its client asks the lookup URL, which
// names the messenger channel the script started, and its outside login module (the
// module's test double, configured for this server) posts the messenger, file-server
// and cloud addresses when the login view shows it. A later run of another site takes
// the module away again.
TEST_F(RunScriptTest, SiteElevenIsPointedAtTheServersAddressLookupAndItsLoginModule) {
  const QString ask =
      "url=$(sed -n 's/^DIVISIONSERVER=//p' '" + program_ + "/Server.ini'); url=${url/\\[USERID\\]/kimms};"
      " hostport=${url#http://}; hostport=${hostport%%/*}; exec 3<>/dev/tcp/${hostport%:*}/${hostport#*:};"
      " printf 'GET /%s HTTP/1.0\\r\\n\\r\\n' \"${url#http://*/}\" >&3; echo \"answer=$(tail -n 1 <&3)\"; exec 3<&-;"
      " echo \"module=$QV_FAKE_LOGIN_MODULE\";";
  const QString out = SetUpFor("SITE11", ask);
  EXPECT_TRUE(ReadAll(program_ + "/Client.ini").contains("[MAINVIEW]\nCUSTOMSKIN=SITE11\n"));
  EXPECT_TRUE(ReadAll(program_ + "/Server.ini").contains(QRegularExpression(R"(DIVISIONSERVER=http://127\.0\.0\.1:\d+/)")));
  const QString port = Printed(out, "port");
  ASSERT_GT(port.toInt(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("answer={\"IP\":\"127.0.0.1\",\"PORT\":\"" + port + "\"}")) << out.toStdString();

  EXPECT_TRUE(ReadAll(program_ + "/Client.ini").contains("[LOGINVIEW]\nLOGIN_DLL=SITE11\n"));
  EXPECT_EQ(QFileInfo(program_ + "/SITE11.so").canonicalFilePath(),
            QFileInfo(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH)).canonicalFilePath());
  const QString configuration = QRegularExpression("module=(\\S+)").match(out).captured(1);
  const QJsonObject posts = QJsonDocument::fromJson(ReadAll(configuration).toUtf8()).object().value("posts").toObject();
  QStringList shown;
  for (const QJsonValue& post : posts.value("ShowLogin").toArray()) {
    const QJsonObject message = post.toObject();
    shown << QStringLiteral("%1 %2 %3")
                 .arg(message.value("message").toInt())
                 .arg(message.value("wParam").toString(), message.value("lParam").toString());
  }
  // UM_SET_MESSENGER_SERVER, UM_SET_FILE_SERVER, UM_SET_CLOUD_SERVER.
  EXPECT_EQ(shown, QStringList({"1686 127.0.0.1 " + port, "1687 127.0.0.1 " + Printed(out, "fileport"),
                                "1688 127.0.0.1 " + Printed(out, "cloudport")}));
  EXPECT_FALSE(posts.value("BeginAutoLogin").toArray().isEmpty()) << "the module signs the user in";

  SetUpFor(QString());
  EXPECT_TRUE(ReadAll(program_ + "/Client.ini").contains("[LOGINVIEW]\nLOGIN_DLL=\n"));
  EXPECT_FALSE(QFileInfo::exists(program_ + "/SITE11.so"));
}

// Each build folder is configured in one way: the scripts that build take their flags
// from the shared definitions and spell none out, and the test run builds and starts
// the folder the run command builds.
TEST(BuildScripts, EveryScriptTakesItsFlagsFromTheSharedDefinitions) {
  const QString root = QV_SOURCE_ROOT;
  for (const QString name : {"run", "test", "bench"}) {
    const QString script = ReadAll(root + "/scripts/" + name);
    ASSERT_FALSE(script.isEmpty()) << name.toStdString();
    EXPECT_FALSE(script.contains("-DCMAKE_BUILD_TYPE") || script.contains("cmake -S")) << name.toStdString();
    EXPECT_TRUE(script.contains("source scripts/build_configs.sh")) << name.toStdString();
  }
  const QString test = ReadAll(root + "/scripts/test");
  EXPECT_TRUE(test.contains("configure_and_build release\n") && test.contains("scripts/check_run build/release/bin"));
  EXPECT_TRUE(ReadAll(root + "/scripts/run").contains("configure_and_build release\n"));

  QProcess bash;
  bash.setWorkingDirectory(root);
  bash.start("bash", {"-c", "source scripts/build_configs.sh; for n in release release-tests asan; do"
                            " echo \"$n: $(build_config_flags $n | tr '\\n' ' ')\"; done; build_config_flags other"});
  ASSERT_TRUE(bash.waitForFinished(10000));
  const QString out = QString::fromUtf8(bash.readAllStandardOutput());
  EXPECT_NE(bash.exitCode(), 0) << "an unknown folder is refused";
  // Warnings stop the developers' builds only, never the one a user builds first.
  EXPECT_TRUE(out.contains(QRegularExpression("release: [^\n]*-DQV_BUILD_TESTS=OFF"))) << out.toStdString();
  EXPECT_FALSE(out.contains(QRegularExpression("release: [^\n]*QV_WERROR"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("release-tests: [^\n]*-DQV_WERROR=ON"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("asan: [^\n]*-DQV_SANITIZE=ON[^\n]*-DQV_WERROR=ON"))) << out.toStdString();
}

}  // namespace
