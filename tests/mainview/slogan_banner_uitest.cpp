// The slogan banner on the second lock page: shown only where the site's mask holds
// the page's bit, placed by its offsets, its text set from the server's thread; a
// page that goes leaves the hub.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "common/broadcaster.h"
#include "common/session_state.h"
#include "common/window_factory.h"
#include "mainview/lock_view.h"
#include "mainview/slogan_banner.h"
#include "ui/skinned_test.h"

namespace {

constexpr int kPageWidth = 350;
constexpr int kPageHeight = 600;
constexpr int kSloganWidth = 30;
constexpr int kSloganHeight = 10;

void PumpFor(int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
}

bool IsRed(const QColor& colour) { return colour.red() > 200 && colour.green() < 60 && colour.blue() < 60; }

class SloganBannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A plain red slogan picture, so its place can be read off the page.
    QImage picture(kSloganWidth, kSloganHeight, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0));
    ASSERT_TRUE(picture.save(folders_.CustomSkinDir() + "img_slogan.png"));
    SetMyUserId(CString());
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::LockPage, 2);
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvSloganParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, kPageWidth, kPageHeight), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    page_.reset();
    parent_.DestroyWindow();
    qv::SetSloganSettings(SloganSettings());
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::LockPage, 1);
  }
  CSubLockView2& MakePage(const SloganSettings& settings) {
    qv::SetSloganSettings(settings);
    page_.reset(CreateLockView(&parent_, CRect(0, 0, kPageWidth, kPageHeight)));
    EXPECT_NE(page_, nullptr);
    page_->ShowWindow(SW_SHOW);
    PumpFor(30);
    return *dynamic_cast<CSubLockView2*>(page_.get());
  }
  QImage Shot() { return page_->GetWidget()->grab().toImage(); }

  qvtest::SkinProgramFolder folders_;
  CWnd parent_;
  std::unique_ptr<CSubLockInterface> page_;
};

TEST_F(SloganBannerTest, WithoutThePagesBitInTheMaskNothingRegistersOrShows) {
  SloganSettings settings;
  settings.enabledTabs = SLOGAN_TAB_USERS | SLOGAN_TAB_TALK;
  CSubLockView2& page = MakePage(settings);
  EXPECT_FALSE(page.Slogan().IsRegistered());
  EXPECT_EQ(page.Slogan().ReservedHeight(), 0);
  GETSINGLE(CBroadCaster).SetSloganText(QStringLiteral(u"오늘도 안전"));
  EXPECT_TRUE(page.Slogan().SloganText().isEmpty());
  const QImage shot = Shot();
  EXPECT_FALSE(IsRed(shot.pixelColor(kPageWidth - 18 - kSloganWidth / 2, kPageHeight - kSloganHeight / 2)));
}

TEST_F(SloganBannerTest, ThePictureSitsByItsOffsets) {
  struct Case {
    const char* what;
    int rightOffset;
    int bottomOffset;
    bool pageEntry;  // the offsets come from the lock page's own entry
    int x;           // expected left edge of the picture
    int y;           // expected top edge
  };
  const Case cases[] = {
      {"default offsets", 18, 0, false, kPageWidth - kSloganWidth - 18, kPageHeight - kSloganHeight},
      {"centred", -1, 0, false, (kPageWidth - kSloganWidth) / 2, kPageHeight - kSloganHeight},
      {"the page's own offsets", 5, 7, true, kPageWidth - kSloganWidth - 5, kPageHeight - kSloganHeight - 7},
  };
  for (const Case& c : cases) {
    SloganSettings settings;
    settings.enabledTabs = SLOGAN_TAB_LOCK;
    if (c.pageEntry) {
      settings.pageOffsets[SLOGAN_TAB_LOCK] = {c.rightOffset, c.bottomOffset};
    } else {
      settings.rightOffset = c.rightOffset;
      settings.bottomOffset = c.bottomOffset;
    }
    settings.pageGaps[SLOGAN_TAB_LOCK] = 4;
    CSubLockView2& page = MakePage(settings);
    ASSERT_TRUE(page.Slogan().IsRegistered()) << c.what;
    EXPECT_EQ(page.Slogan().ReservedHeight(), c.bottomOffset + kSloganHeight + 4) << c.what;
    const QImage shot = Shot();
    EXPECT_TRUE(IsRed(shot.pixelColor(c.x + 1, c.y + 1))) << c.what;
    EXPECT_TRUE(IsRed(shot.pixelColor(c.x + kSloganWidth - 2, c.y + kSloganHeight - 2))) << c.what;
    EXPECT_FALSE(IsRed(shot.pixelColor(c.x - 2, c.y + 1))) << c.what;
    EXPECT_FALSE(IsRed(shot.pixelColor(c.x + kSloganWidth + 1, c.y + 1))) << c.what;
  }
}

TEST_F(SloganBannerTest, TheServersTextFromAnotherThreadIsDrawnAndAGonePageLeavesTheHub) {
  SloganSettings settings;
  settings.enabledTabs = SLOGAN_TAB_LOCK;
  settings.modeBits = SLOGAN_MODE_TEXT;  // text only: it takes the picture's band
  settings.fontSize = 9;
  MakePage(settings);
  const int band = kPageHeight - kSloganHeight;
  auto darkPixelsInBand = [&](const QImage& shot) {
    int dark = 0;
    for (int y = band; y < kPageHeight; ++y) {
      for (int x = 0; x < kPageWidth; ++x) {
        const QColor c = shot.pixelColor(x, y);
        dark += c.red() < 80 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
      }
    }
    return dark;
  };
  // Text only loads no picture, so the band is empty and nothing is drawn.
  EXPECT_EQ(darkPixelsInBand(Shot()), 0);

  settings.modeBits = SLOGAN_MODE_IMAGE | SLOGAN_MODE_TEXT;
  page_.reset();
  CSubLockView2& shown = MakePage(settings);
  std::thread receiver([] { GETSINGLE(CBroadCaster).SetSloganText("SAFETY FIRST"); });
  receiver.join();
  PumpFor(30);
  EXPECT_EQ(shown.Slogan().SloganText(), "SAFETY FIRST");
  EXPECT_GT(darkPixelsInBand(Shot()), 0) << "the text is drawn in black";

  page_.reset();
  // A later text must not reach the destroyed page.
  GETSINGLE(CBroadCaster).SetSloganText("AFTER");
  PumpFor(20);
}

}  // namespace
