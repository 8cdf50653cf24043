// The login module's page: without LOGIN_DLL a white page; with the module its
// "CustomView" is called with the page's native window, and on a native window
// system (X11) the module's window is embedded and follows the page's size.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/settings_reader.h"
#include "login/login_module.h"
#include "mainview/login_module_page.h"
#include "support/event_pump.h"
#include "support/text_file.h"
#include "ui/skinned_test.h"

namespace {

using qvtest::PumpUntil;

// Runs the login page against a fake module library, which is told its results by a JSON file and
// leaves its calls in a second file beside it. UseModule copies the library in and names it in the
// settings, so it must come before MakePage; without it the page has no module. The loaded module
// is held by one process-wide object, so it is forgotten before and after each test. The page is
// judged by its pixels and, on X11, by the geometry of the embedded window's container.
class LoginModulePageTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    config_ = folders_.Path("fake_module.json");
    qputenv("QV_FAKE_LOGIN_MODULE", config_.toLocal8Bit());
    LoginModule::Instance().ForgetForTests();
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvModulePageParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 300, 400), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    page_.reset();
    parent_.DestroyWindow();
    LoginModule::Instance().ForgetForTests();
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }
  void UseModule(int customViewResult) {
    // QFile::copy does not overwrite, so an earlier copy has to go first. There may be none, so
    // the result is not looked at.
    QFile::remove(folders_.ProgramDir() + "fake_login_module.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), folders_.ProgramDir() + "fake_login_module.so"));
    QFile config(config_);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(QStringLiteral("{\"results\": {\"CustomView\": %1}}").arg(customViewResult).toUtf8());
    // The setting names a .dll while the file copied above is a .so; the page finds its module
    // only if the loader maps one name to the other.
    folders_.Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", "fake_login_module.dll");
    ClearIniValueCache();
  }
  CSubDllView& MakePage() {
    page_.reset(CreateLoginModulePage(&parent_));
    EXPECT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 300, 400);
    page_->ShowWindow(SW_SHOW);
    return *page_;
  }
  QString Calls() const {
    QFile file(config_ + ".calls");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QString config_;
  CWnd parent_;
  std::unique_ptr<CSubDllView> page_;
};

TEST_F(LoginModulePageTest, WithoutAModuleThePageIsWhite) {
  CSubDllView& page = MakePage();
  EXPECT_FALSE(page.HasModule());
  const QImage shot = page.GetWidget()->grab().toImage();
  // The middle of the 300 by 400 page.
  EXPECT_EQ(shot.pixelColor(150, 200), QColor(255, 255, 255));
}

TEST_F(LoginModulePageTest, TheModulesViewIsAskedForAndEmbeddedWhereThereAreNativeWindows) {
  UseModule(1);
  CSubDllView& page = MakePage();
  EXPECT_TRUE(page.HasModule());
  EXPECT_TRUE(Calls().contains("CustomView\t1")) << Calls().toStdString();
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    // Offscreen there is no window to embed: the page stays white.
    EXPECT_EQ(page.HostedContainer(), nullptr);
    EXPECT_EQ(page.GetWidget()->grab().toImage().pixelColor(150, 200), QColor(255, 255, 255));
    return;
  }
  ASSERT_NE(page.HostedWindow(), 0u);
  ASSERT_NE(page.HostedContainer(), nullptr);
  EXPECT_EQ(page.HostedContainer()->geometry(), QRect(0, 0, 300, 400));
  // The module's window (blue, made 100 by 80) fills the page, on the screen itself.
  const auto blueAt = [&](int x, int y) {
    // Read from the screen, since the module's window is not a Qt widget and a grab of the page
    // would not paint it.
    const QPoint at = page.GetWidget()->mapToGlobal(QPoint(x, y));
    const QColor colour = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
    return colour == QColor(0x33, 0x66, 0xCC);
  };
  // (250, 350) lies outside the 100 by 80 the module made, so blue there shows the window was
  // stretched.
  EXPECT_TRUE(PumpUntil([&] { return blueAt(250, 350); }, 5000));
  page.MoveWindow(0, 0, 250, 320);
  EXPECT_EQ(page.HostedContainer()->geometry(), QRect(0, 0, 250, 320));
  // After the shrink to 250 by 320 this point is still just inside, while (270, 350) is outside
  // and must lose the blue.
  EXPECT_TRUE(PumpUntil([&] { return blueAt(240, 310); }, 5000));
  EXPECT_TRUE(PumpUntil([&] { return !blueAt(270, 350); }, 5000));  // the parent's own area again
}

}  // namespace
