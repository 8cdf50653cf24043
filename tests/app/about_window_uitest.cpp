// The about window in both generations: the texts each prepares from Client.ini, its
// size and kind, and Escape.
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/about_window.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/window_factory.h"
#include "ui/skin/drawn_texts.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skinned_test.h"
#include "support/event_pump.h"

namespace {

using qvtest::PumpFor;

class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_.Installed("Client.ini", "CLIENT", "COMPANY", QStringLiteral(u"큐브랩"));
    folders_.Installed("Client.ini", "CLIENT", "VERSION", "Version [VERSION] (c) 2019");
    folders_.Installed("Client.ini", "CLIENT", "UPDATE", "UPDATE : 2025.01.02");
    folders_.Installed("Client.ini", "CLIENT", "COPYRIGHT", "Line one\\nLine two\\nLine three");
    folders_.Installed("Client.ini", "CLIENT", "WARNING", "");
    folders_.Installed("Client.ini", "CLIENT", "USE_ESCAPE", "Y");
    SetCompanyName(CString());
  }
  void TearDown() override {
    for (IOpenFrame* frame : OpenFrameWindows()) {
      if (frame->GetWindowKind() == kAboutWindowKind) ::SendMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
    }
    PumpFor(30);
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::About, 1);
  }
  static int OpenAboutWindows() {
    int count = 0;
    for (IOpenFrame* frame : OpenFrameWindows()) count += frame->GetWindowKind() == kAboutWindowKind ? 1 : 0;
    return count;
  }

  qvtest::SkinProgramFolder folders_;
};

TEST_F(AboutWindowTest, TheFirstGenerationFillsTheVersionAndTheYear) {
  const AboutTexts texts = FirstGenerationAboutTexts(2026);
  EXPECT_EQ(texts.version, "Version 7.0.2.107295 (c) 2026");
  EXPECT_EQ(texts.update, QStringLiteral(u"UPDATE : 2024년 08월 23일"));
  EXPECT_EQ(texts.copyright, "Line one\nLine two\nLine three");
  EXPECT_EQ(texts.company, QStringLiteral(u"큐브랩"));
}

TEST_F(AboutWindowTest, TheSecondGenerationKeepsTheYearAndCutsTheCopyrightIntoLines) {
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::About, 2);
  CMessengerInfoWindowInterface* window = ShowMessengerInfoWindow();
  ASSERT_NE(window, nullptr);
  auto* second = dynamic_cast<CMessengerInfoWindow2*>(window);
  ASSERT_NE(second, nullptr);
  const AboutTexts& texts = second->InfoView().Texts();
  EXPECT_EQ(texts.version, "Version 7.0.2.107295 (c) 2019");
  EXPECT_EQ(texts.update, "UPDATE : 2025.01.02");
  EXPECT_EQ(texts.company, QStringLiteral(u"사용자 : 큐브랩"));
  EXPECT_EQ(second->InfoView().CopyrightLines(), (CStringArray{"Line one", "Line two", "Line three"}));
  EXPECT_TRUE(second->InfoView().WarningLines().isEmpty());
  CRect rect;
  window->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(410, 395));
  EXPECT_EQ(window->GetWindowText(), QStringLiteral(u"메신저 정보"));
}

TEST_F(AboutWindowTest, TheSecondGenerationsCloseButtonShowsTheGradientBehindIt) {
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::About, 2);
  auto* second = dynamic_cast<CMessengerInfoWindow2*>(ShowMessengerInfoWindow());
  ASSERT_NE(second, nullptr);
  PumpFor(50);
  // Painting the page hands the button the gradient under it.
  second->InfoView().GetWidget()->grab();
  const QImage face = second->InfoView().CloseButton().GetWidget()->grab().toImage();
  ASSERT_FALSE(face.isNull());
  const QColor corner = face.pixelColor(0, 0);
  // The gradient's blue near the top, not the main colour (116, 174, 234).
  EXPECT_LT(corner.red(), 20) << corner.name().toStdString();
  EXPECT_GT(corner.blue(), 170) << corner.name().toStdString();
  EXPECT_LT(corner.green(), 125) << corner.name().toStdString();
}

// The about window's texts are the interface's captions at the sizes the window names
// (14 to 17): none draws larger than 17 pixels, as point sizes would, and the first
// generation's confirm caption is about as large as its headings.
TEST_F(AboutWindowTest, TheTextsDrawAtTheInterfacesSizes) {
  for (const int generation : {1, 2}) {
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::About, generation);
    CMessengerInfoWindowInterface* window = ShowMessengerInfoWindow();
    ASSERT_NE(window, nullptr);
    const auto* drawing = dynamic_cast<const IDrawnTexts*>(&window->View());
    ASSERT_NE(drawing, nullptr);
    float heading = 0;
    for (const DrawnText& drawn : drawing->DrawnTexts()) {
      ASSERT_NE(drawn.font, nullptr);
      const float em = drawn.font->GetGdiPlusFont()->EmPixels();
      EXPECT_LE(em, 17.0f) << generation << ": " << drawn.text.toStdString();
      heading = std::max(heading, em);
    }
    if (auto* first = dynamic_cast<CMessengerInfoWindow*>(window)) {
      CUFont* caption = first->InfoView().OkButton().CaptionFont();
      ASSERT_NE(caption, nullptr);
      EXPECT_GE(caption->GetGdiPlusFont()->EmPixels(), 0.85f * heading);
    }
    ::SendMessage(window->GetSafeHwnd(), WM_CLOSE, 0, 0);
    PumpFor(20);
  }
}

TEST_F(AboutWindowTest, EveryOpeningMakesANewWindowAndEscapeClosesItWhenAllowed) {
  CMessengerInfoWindowInterface* first = ShowMessengerInfoWindow();
  CMessengerInfoWindowInterface* second = ShowMessengerInfoWindow();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(OpenAboutWindows(), 2);
  CRect rect;
  first->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(430, 584));
  MSG escape{};
  escape.hwnd = first->m_hWnd;
  escape.message = WM_KEYDOWN;
  escape.wParam = VK_ESCAPE;
  EXPECT_TRUE(first->PreTranslateMessage(&escape));
  PumpFor(50);
  EXPECT_EQ(OpenAboutWindows(), 1);
  folders_.Installed("Client.ini", "CLIENT", "USE_ESCAPE", "N");
  escape.hwnd = second->m_hWnd;
  EXPECT_TRUE(second->PreTranslateMessage(&escape));
  PumpFor(50);
  EXPECT_EQ(OpenAboutWindows(), 1);
}

}  // namespace
