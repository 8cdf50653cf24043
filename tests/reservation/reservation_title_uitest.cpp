// The reservation window's title bar: its caption (the logo's word) reads against the
// bar, both in the skin's own colours, at a contrast of 3:1 or more.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "common/secondary_windows.h"
#include "common/user_folders.h"
#include "reservation/reservation_messages.h"
#include "reservation/reserve_conference_window.h"
#include "ui/skinned_test.h"

namespace {

double Luminance(QRgb rgb) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ReservationTitleTest : public qvtest::SkinnedUiTest {};

TEST_F(ReservationTitleTest, TheCaptionReadsAgainstTheTitleBar) {
  const QImage bar(GetSkinImagePath("img_title_bg.png"));
  ASSERT_FALSE(bar.isNull());
  const QRgb barColour = bar.pixel(bar.width() / 2, bar.height() / 2);

  InstallReservationWindowCreator();
  CWnd* window = CreateSecondaryWindow(
      SecondaryWindow::Reservation,
      {CRect(0, 0, CReserveConferenceWindow::kWidth, CReserveConferenceWindow::kHeight), nullptr, {}});
  SetSecondaryWindowCreator(SecondaryWindow::Reservation, {});
  ASSERT_NE(window, nullptr);
  window->SendMessage(UM_RESERVE_SHOW_VIEW, 1, 0);
  window->ShowWindow(SW_SHOW);

  // The caption's word stands right of the logo's picture (a bar-high square at the
  // left), clear of the minimise and close buttons.
  const QImage shot = window->GetWidget()->grab().toImage();
  int readable = 0;
  int barPixels = 0;
  for (int y = 2; y < 30; ++y) {
    for (int x = 46; x < 200; ++x) {
      const QRgb pixel = shot.pixel(x, y);
      if (Contrast(pixel, barColour) < 1.05) ++barPixels;
      if (Contrast(pixel, barColour) >= 3.0) ++readable;
    }
  }
  EXPECT_GT(barPixels, 28 * 154 / 2) << "the title bar shows the skin's bar picture";
  EXPECT_GE(readable, 100) << "the caption's strokes stand out from the bar by 3:1 or more";

  static_cast<CReserveConferenceWindow*>(window)->SetCloseForReal();
  window->SendMessage(WM_CLOSE);
}

}  // namespace
