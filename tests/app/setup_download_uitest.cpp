// The setup download against the development server's files: opened only when the
// whole file arrived and matches its published digest; otherwise nothing is opened
// and no file is left.
#include <QCryptographicHash>
#include <QTemporaryDir>

#include "alerts/alert_window.h"
#include "app/setup_download.h"
#include "common/settings_reader.h"
#include "common/window_factory.h"
#include "net/web_test_fixture.h"

namespace {

// Serves the setup files from a test server, redirects the download folder into a temporary one
// and replaces the opener with a recorder, so no case launches anything.
class SetupDownloadTest : public webtest::WebServerTest {
 protected:
  void SetUp() override {
    const QByteArray setup(300000, 'S');
    const QByteArray digest = QCryptographicHash::hash(setup, QCryptographicHash::Sha256).toHex();
    StartServer([&](const QString& dir) {
      WriteFile(QDir(dir).filePath("files/setup.bin"), setup);
      WriteFile(QDir(dir).filePath("files/setup.bin.sha256"), digest + "  setup.bin\n");
      WriteFile(QDir(dir).filePath("files/nodigest.bin"), setup);
      WriteFile(QDir(dir).filePath("files/tampered.bin"), setup);
      // Has the length of a SHA-256 in hex, so the refusal comes from the differing value and not
      // from a malformed digest.
      WriteFile(QDir(dir).filePath("files/tampered.bin.sha256"), QByteArray(64, 'a'));
    });
    ASSERT_TRUE(config_.isValid());
    downloads_ = config_.filePath("dl");
    // The user's download folder is looked up in this file below XDG_CONFIG_HOME, which is how the
    // target lands in the temporary folder.
    WriteFile(config_.filePath("user-dirs.dirs"), "XDG_DOWNLOAD_DIR=\"" + downloads_.toUtf8() + "\"\n");
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    SetSetupFileOpener([this](const CString& path) {
      opened_.push_back(path);
      return true;
    });
  }
  void TearDown() override {
    // The recorder captures this fixture, so it must be gone before the fixture is.
    SetSetupFileOpener(nullptr);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    qunsetenv("XDG_CONFIG_HOME");
  }
  int Download(const QString& address) {
    folders_.Installed("Client.ini", "CLIENT", "SETUP", address);
    // Without this, a later case could still read the address of the case before it.
    ClearIniValueCache();
    return RunSetupDownload(nullptr);
  }

  QTemporaryDir config_;
  QString downloads_;
  std::vector<CString> opened_;
};

TEST_F(SetupDownloadTest, OnlyAWholeCheckedFileIsKeptAndOpened) {
  struct Case {
    const char* what;
    QString address;
    const char* file;
    int result;
  };
  // A missing digest does not refuse a file, but a differing one does.
  const Case cases[] = {
      {"whole, digest matches", Https() + "/files/setup.bin", "setup.bin", 1},
      {"whole, no digest published", Http() + "/files/nodigest.bin", "nodigest.bin", 1},
      {"digest differs", Https() + "/files/tampered.bin", "tampered.bin", 0},
      {"not found", Https() + "/files/missing.bin", "missing.bin", 0},
      {"shorter than announced", Https() + "/short/setup.bin", "setup.bin", 0},
  };
  for (const Case& c : cases) {
    opened_.clear();
    // Two cases share the name setup.bin; the copy kept by the first would otherwise make the
    // short download look as if it had left a file.
    QFile::remove(QDir(downloads_).filePath(c.file));
    EXPECT_EQ(Download(c.address), c.result) << c.what;
    const QString target = QDir(downloads_).filePath(c.file);
    if (c.result == 1) {
      ASSERT_EQ(opened_.size(), 1u) << c.what;
      EXPECT_EQ(opened_[0], target) << c.what;
      EXPECT_EQ(QFileInfo(target).size(), 300000) << c.what;
    } else {
      EXPECT_TRUE(opened_.empty()) << c.what;
      EXPECT_FALSE(QFile::exists(target)) << c.what;
      // The filter matches part of a name, so a leftover such as setup.bin with an added suffix is
      // caught too.
      EXPECT_EQ(QDir(downloads_).entryList(QDir::Files).filter(c.file).size(), 0) << c.what;
    }
  }
}

TEST(SetupPercentTest, HundredOnlyWhenEveryByteArrived) {
  EXPECT_EQ(SetupPercent(0, 1000), 0);
  EXPECT_EQ(SetupPercent(999, 1000), 99);
  EXPECT_EQ(SetupPercent(1000, 1000), 100);
  EXPECT_EQ(SetupPercent(10, -1), 0);
  // 1999 of 2000 is 99.95 percent and must be cut to 99, not rounded up. The line above covers an
  // unknown total, -1, which gives 0.
  EXPECT_EQ(SetupPercent(1999, 2000), 99);
}

}  // namespace
