// The cloud transfer pop-up: its frame and title, the bar at 0, 37 and 100 %, one repaint
// for a repeated percent, and the closing rules of the two kinds.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "files/cloud/cloud_up_down_progress.h"
#include "net/cloud_messages.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"

namespace {

// The bar is drawn at (20, 45), 340 × 18: a 10 px cap, the fill of percent × 320 / 100
// px, then the end cap.
constexpr int kBarTop = 45 + 9;
int FillEnd(int percent) { return 20 + 10 + percent * 320 / 100; }

QImage Picture(CWnd& popup) {
  return popup.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(CloudUpDownProgressTest, TheBarFillsWithThePercentAndARepeatedPercentRepaintsOnce) {
  const qvtest::SkinProgramFolder skin;
  auto* popup = new CCloudUpDownProgress();
  ASSERT_TRUE(popup->Create(nullptr, CCloudUpDownProgress::kDownload));
  const HWND hwnd = popup->GetSafeHwnd();
  CString title;
  popup->GetWindowText(title);
  EXPECT_EQ(title, "Quorvex7 Cloud Progress Window");
  CRect window;
  popup->GetWindowRect(&window);
  EXPECT_EQ(window.Width(), 380);
  EXPECT_EQ(window.Height(), 85);
  popup->ShowWindow(SW_SHOW);

  const QImage empty = Picture(*popup);
  EXPECT_EQ(QColor(empty.pixel(0, 40)), QColor(0x7F, 0x7F, 0x7F));  // the border
  EXPECT_EQ(QColor(empty.pixel(10, 40)), QColor(0xF2, 0xF2, 0xF2));  // the inside
  ::SendMessage(hwnd, UM_CLOUD_DOWNLOAD_PROGRESS, 100, 0);
  const QImage full = Picture(*popup);
  const QRgb filled = full.pixel(FillEnd(50), kBarTop);
  const QRgb unfilled = empty.pixel(FillEnd(50), kBarTop);
  ASSERT_NE(filled, unfilled) << "the skin's bar images are missing";

  ::SendMessage(hwnd, UM_CLOUD_DOWNLOAD_PROGRESS, 37, 0);
  const int asked = popup->RepaintsAsked();
  ::SendMessage(hwnd, UM_CLOUD_DOWNLOAD_PROGRESS, 37, 0);
  EXPECT_EQ(popup->RepaintsAsked(), asked);
  const QImage part = Picture(*popup);
  EXPECT_EQ(part.pixel(FillEnd(37) - 5, kBarTop), filled);
  EXPECT_EQ(part.pixel(FillEnd(37) + 20, kBarTop), unfilled);
  EXPECT_EQ(popup->Percent(), 37);

  // A download's -1 is no percent and closes nothing.
  ::SendMessage(hwnd, UM_CLOUD_DOWNLOAD_PROGRESS, static_cast<WPARAM>(-1), 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(popup->Percent(), 37);
  popup->DestroyWindow();  // frees itself
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(CloudUpDownProgressTest, AnUploadsMinusOneClosesThePopUp) {
  const qvtest::SkinProgramFolder skin;
  const HWND hwnd = MakeCloudProgressPopup(CCloudUpDownProgress::kUpload);
  ASSERT_NE(hwnd, 0u);
  ::SendMessage(hwnd, UM_CLOUD_UPLOAD_PROGRESS, static_cast<WPARAM>(-1), 0);
  EXPECT_TRUE(qvtest::PumpUntil([hwnd] { return !IsWindow(hwnd); }));
}

}  // namespace
