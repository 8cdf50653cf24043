// The captions the windows put on the skin's four-state buttons read in every state:
// a contrast ratio of at least 3:1 between the caption's colour and the face of the
// picture's normal, hover, disabled and pressed frames.
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/site_values.h"
#include "platform/win_types.h"

namespace {

// Undoes the sRGB encoding, since light can only be added up on linear values: a short straight
// piece near black, a power curve above it. Channel 51 becomes 0.2 and then about 0.033.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb colour) {
  return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) + 0.0722 * Linear(qBlue(colour));
}

// Taking the lighter colour on top makes the argument order irrelevant. The ratio runs from 1 for
// equal colours to 1.05 / 0.05 = 21 for black and white.
double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the channels have to be
// moved one by one.
QRgb FromColorRef(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(ButtonCaptionContrast, EveryCaptionReadsOnEveryStateOfItsPicture) {
  const COLORREF siteButtonText = SiteStyleValues().buttonTextColour;
  struct Case {
    const char* picture;
    COLORREF caption;
    const char* who;
  };
  // At 3:1 a white caption needs a face luminance of at most 0.30, #333333 at least about 0.20 and
  // black at least 0.10. A picture listed with both white and #333333 therefore has only the band
  // from 0.20 to 0.30 for all four faces.
  const Case cases[] = {
      {"pop_btn_blue.png", RGB(255, 255, 255), "the second-generation boxes' accept button"},
      {"pop_btn_gray.png", RGB(255, 255, 255), "the second-generation boxes' decline button"},
      {"pop_btn_blue.png", siteButtonText, "pickers and editors, the site's button text"},
      {"pop_btn_gray.png", siteButtonText, "pickers and editors, the site's button text"},
      {"pop_btn_gray.png", RGB(0, 0, 0), "black captions"},
      {"pop_btn_gray.png", RGB(0x33, 0x33, 0x33), "#333333 captions"},
      {"pop_btn_gray2.png", RGB(255, 255, 255), "its captions in that colour"},
      {"pop_btn_gray2.png", RGB(0, 0, 0), "its captions in that colour"},
      {"pop_btn_gray2.png", RGB(0x33, 0x33, 0x33), "its captions in that colour"},
      {"form_btn_blue.png", siteButtonText, "forms' confirm buttons"},
      {"form_btn_gray.png", RGB(255, 255, 255), "forms' grey buttons"},
      {"form_btn_white.png", RGB(0x33, 0x33, 0x33), "forms' cancel buttons"},
  };
  const char* states[] = {"normal", "hover", "disabled", "pressed"};
  for (const Case& c : cases) {
    const QImage picture(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins/") + c.picture);
    ASSERT_FALSE(picture.isNull()) << c.picture;
    const int frame = picture.width() / 4;
    for (int state = 0; state < 4; ++state) {
      // One pixel at the middle of each frame stands for the whole face. In a strip 400 wide,
      // state 2 is read at x = 2 * 100 + 50 = 250.
      const QRgb face = picture.pixel(state * frame + frame / 2, picture.height() / 2);
      EXPECT_GE(Contrast(face, FromColorRef(c.caption)), 3.0)
          << c.picture << " " << states[state] << " under " << c.who << ": face " << std::hex << face << ", caption "
          << FromColorRef(c.caption);
    }
  }
}

}  // namespace
