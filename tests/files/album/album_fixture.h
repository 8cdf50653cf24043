#pragma once
// What the album's tests stand on: the generated skin and the fixed-metrics font, the
// program's store on a real database file, pictures written into a temp folder, and a
// plain top-level window to hold a control under test.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "platform/window/window_api.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "support/temp_dir.h"
#include "ui/skinned_test.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace albumtest {

class HostWindow : public CWnd {
 public:
  HostWindow(int width, int height) {
    CreateEx(0, QStringLiteral("QvAlbumTestHost"), QStringLiteral("host"), WS_POPUP | WS_VISIBLE,
             CRect(0, 0, width, height), nullptr, 0);
  }
  ~HostWindow() override { DestroyWindow(); }
};

// A picture of one colour, or of two halves (left, right) to tell a rotation.
inline QString WritePicture(const QString& path, int width, int height, QRgb left, QRgb right, const char* format) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(left);
  for (int y = 0; y < height; ++y)
    for (int x = width / 2; x < width; ++x) picture.setPixel(x, y, right);
  QDir().mkpath(QFileInfo(path).absolutePath());
  EXPECT_TRUE(picture.save(path, format)) << path.toStdString();
  return path;
}

inline QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class AlbumTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    qvtest::LoadFixedFont();
    qv::SetDatabaseKey(std::string());
    Switches().useServerDatabase = 0;
    ASSERT_TRUE(UpgradeSchema(CDBEmulator::GetInstance().Database()));
    SetMyUserId("kim");
    SetMyName(QStringLiteral(u"김민수"));
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      return nullptr;
    });
  }
  void TearDown() override {
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    qvtest::SkinnedUiTest::TearDown();
  }
  QString Temp(const QString& name) const { return temp_.File(name); }

  qvtest::TempDir temp_;
  CStringArray alerts_;
};

}  // namespace albumtest
