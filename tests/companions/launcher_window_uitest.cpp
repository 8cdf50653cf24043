// StartAgent's update window as it is drawn and pressed: the progress bar's share,
// the status line kept to one line, the close box, the drag and the close after an
// error.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "companions/startagent/launcher_window.h"
#include "companions/startagent/launcher_window_messages.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/program_folders.h"

namespace {

class LauncherWindowTest : public ::testing::Test {
 protected:
  // The skin images must be in the program folder before the window is created, and the delay must
  // be set before then too: ten minutes keeps the update check from starting during a test.
  void SetUp() override {
    QDir().mkpath(folders_.ProgramDir() + "Skins");
    for (const char* name : {"update_bg.png", "update_progress.png"}) {
      ASSERT_TRUE(QFile::copy(QString(QV_PROGRAM_BIN_DIR) + "/Skins/" + name, folders_.ProgramDir() + "Skins/" + name));
    }
    window_.SetStartDelayMs(600000);  // no update check here
    ASSERT_TRUE(window_.CreateLauncherWindow());
  }

  QImage Drawn() {
    CImageDC dc(CLauncherWindow::kWidth, CLauncherWindow::kHeight);
    window_.Draw(&dc, CRect(0, 0, CLauncherWindow::kWidth, CLauncherWindow::kHeight));
    // The image belongs to the drawing context, which ends with this function, so a deep copy is
    // returned.
    return dc.Image().copy();
  }

  // The message carries the address of the caller's string. That works because SendMessage returns
  // after the handler has run; a posted message would find a dead temporary.
  void SendStatus(UINT message, const CString& text) {
    window_.SendMessage(message, reinterpret_cast<WPARAM>(&text), 0);
  }

  qvtest::ProgramFolders folders_;
  // Declared after the folders, the window is destroyed before them, so its files outlast it.
  CLauncherWindow window_{nullptr};
};

bool IsBarPixel(QRgb pixel) { return qBlue(pixel) > 150 && qRed(pixel) < 100; }

TEST_F(LauncherWindowTest, HalfTheProgressDrawsHalfTheBar) {
  window_.SendMessage(UM_UPDATE_PROGRESS, 500, 0);
  const QImage image = Drawn();
  int bar = 0;
  for (int x = 0; x < image.width(); ++x) bar += IsBarPixel(image.pixel(x, 72)) ? 1 : 0;
  // Progress counts to 1000: 500 fills 221 pixels, which makes the whole bar 442 wide.
  EXPECT_EQ(bar, 221);
  EXPECT_TRUE(IsBarPixel(image.pixel(19, 72)));
  EXPECT_FALSE(IsBarPixel(image.pixel(19, 68))) << "the bar's bottom edge is at y 75";
}

TEST_F(LauncherWindowTest, ALongStatusStaysOnItsOneLine) {
  CString text;
  for (int i = 0; i < 40; ++i) text += QStringLiteral(u"업데이트 파일 %1 ").arg(i);
  SendStatus(UM_UPDATE_STATUS, text);
  EXPECT_EQ(window_.StatusText(), text);
  const QImage image = Drawn();
  // The same window is drawn again with an empty status, so every differing pixel belongs to the
  // text. The long text has to be drawn first because this replaces it.
  const QImage plain = [&] {
    SendStatus(UM_UPDATE_STATUS, CString());
    return Drawn();
  }();
  // Both start beyond the opposite side, so if no text were drawn at all, the check on the left
  // edge would fail.
  int left = 480;
  int right = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == plain.pixel(x, y)) continue;
      EXPECT_TRUE(y >= 85 && y < 99) << "text drawn at y " << y;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_LT(left, 40) << "the line fills its width";
  EXPECT_GT(right, 440);
  EXPECT_LT(right, 463) << "and keeps to it";
}

TEST_F(LauncherWindowTest, TheCloseBoxClosesAndAPressBesideItDrags) {
  // The handle is kept in a local because it is still needed to ask about the window after that
  // window is gone.
  const HWND hwnd = window_.m_hWnd;
  // The press beside the box comes first, since the one inside it ends the window. The drag count
  // staying at 1 shows that the closing press started no drag.
  window_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(473, 25));
  EXPECT_EQ(window_.DragStarts(), 1);
  EXPECT_TRUE(IsWindow(hwnd));
  window_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(456, 10));
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !IsWindow(hwnd); }, 5000));
  EXPECT_EQ(window_.DragStarts(), 1);
}

TEST_F(LauncherWindowTest, AnErrorStaysShownThenTheWindowCloses) {
  const HWND hwnd = window_.m_hWnd;
  SendStatus(UM_UPDATE_ERROR, QStringLiteral(u"다운로드 서버에 연결할 수 없습니다."));
  EXPECT_EQ(window_.StatusText(), QStringLiteral(u"다운로드 서버에 연결할 수 없습니다."));
  qvtest::PumpFor(100);
  EXPECT_TRUE(IsWindow(hwnd)) << "the error is shown first";
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !IsWindow(hwnd); }, 10000));
}

TEST_F(LauncherWindowTest, TheFinishClosesAtOnce) {
  const HWND hwnd = window_.m_hWnd;
  // Posting returns before the window handles the message, so the close happens inside the pump.
  // The 2 second limit is tighter than the 10 seconds allowed after an error.
  window_.PostMessage(UM_UPDATE_FINISHED, 0, 0);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !IsWindow(hwnd); }, 2000));
}

}  // namespace
