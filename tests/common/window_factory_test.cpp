/*
 * Checks which window generation each site edition selects and where new windows are placed. An
 * edition is applied to the shared factory, variant numbers are read back or seen by recording
 * creators, and the placement functions are compared with worked rectangles. The factory outlives
 * a single test, so the fixture puts its edition, flag and creators back afterwards. The placement
 * tests pass their geometry in and need no real window.
 */
#include "common/window_factory.h"

#include <gtest/gtest.h>

#include "common/site_code.h"
#include "common/window_placements.h"
#include "support/geometry_printers.h"

namespace {

class WindowFactoryTest : public ::testing::Test {
 protected:
  // The creators set by the tests capture locals by reference. Clearing them here keeps a later
  // creation from calling into a finished test's stack frame.
  void TearDown() override {
    factory.ApplySiteEdition(CString(), 1);
    SetSite11Edition(false);
    for (WindowKind kind : {WindowKind::UserDetails, WindowKind::UserPicker, WindowKind::NoteWindow})
      factory.SetWindowCreator(kind, {});
    factory.SetPageCreator(TabPageKind::Lock, {});
  }
  // Walks the numbers 1 to 20 and keeps those whose variant is 2, so one comparison covers a whole
  // edition and also shows a number that was switched on by mistake.
  static std::vector<int> SecondGeneration(const CUWindowFactory& f) {
    std::vector<int> numbers;
    for (int n = 1; n <= 20; ++n) {
      if (f.GetVariant(static_cast<WindowKind>(n)) == 2) numbers.push_back(n);
    }
    return numbers;
  }
  CUWindowFactory& factory = GETSINGLE(CUWindowFactory);
};

TEST_F(WindowFactoryTest, EditionRowsSetTheirNumbersAndMessageVersionTheNotePage) {
  struct Case {
    const char* site;
    int messageVersion;
    std::vector<int> second;
  };
  // Number 17 appears just in the rows with message version 2. The rows run on the same factory
  // without a reset, so they also prove that an edition clears the one before: SITE35 must not
  // keep number 1 from SITE11.
  for (const Case& c : {Case{"", 1, {20}}, Case{"SITE07", 2, {17, 20}},
                        Case{"SITE11", 2, {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20}},
                        Case{"SITE35", 1, {2, 5, 8, 13, 18, 19, 20}}}) {
    factory.ApplySiteEdition(c.site, c.messageVersion);
    EXPECT_EQ(SecondGeneration(factory), c.second) << c.site;
  }
  factory.ApplySiteEdition("", 1);
  // These three kinds start at 0, not 1, so code that tests for the first generation must not
  // assume 1 everywhere.
  for (WindowKind kind : {WindowKind::ConferencePage, WindowKind::MorePage, WindowKind::LockPage})
    EXPECT_EQ(factory.GetVariant(kind), 0);
  EXPECT_EQ(factory.GetNoteGeneration(), 1);
}

TEST_F(WindowFactoryTest, NoticesCarryNumber19ButAlways2InSite11) {
  factory.ApplySiteEdition("SITE35", 1);
  EXPECT_EQ(factory.GetNoticeVariant(), 2);
  factory.ApplySiteEdition("", 1);
  EXPECT_EQ(factory.GetNoticeVariant(), 1);
  // The edition is still the empty one, whose notice variant was 1 a line earlier, so the 2 comes
  // from the flag alone and overrides number 19.
  SetSite11Edition(true);
  EXPECT_EQ(factory.GetNoticeVariant(), 2);
}

TEST_F(WindowFactoryTest, CreatorsGetTheirKindsVariantAndPlacement) {
  std::vector<WindowRequest> asked;
  factory.SetWindowCreator(WindowKind::UserPicker, [&](const WindowRequest& r) {
    // Recording the request and returning null lets the test see what a creator is given without
    // opening a window.
    asked.push_back(r);
    return nullptr;
  });
  EXPECT_EQ(factory.CreateUserDetailWindow(CRect(), 1), nullptr);  // no creator: nothing
  factory.ApplySiteEdition("SITE11", 1);
  factory.CreateSelectUserWindow(CRect(0, 0, 100, 100), CString("kim"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].variant, 2);
  // Variant 2 is 400 x 547. Centred on the 100 x 100 rectangle it would start left of and above
  // zero, so it is moved to 0,0 with its size kept.
  EXPECT_EQ(asked[0].rect, CRect(0, 0, 400, 547));
  // The cast throws if the argument was stored as another type, such as a plain char pointer, so
  // creators rely on exactly CString.
  EXPECT_EQ(std::any_cast<CString>(asked[0].args), "kim");

  // A page of a kind without generations gets 1; the lock page its number (0 at first).
  int pageVariant = -1;
  factory.ApplySiteEdition("", 1);
  factory.SetPageCreator(TabPageKind::Lock, [&](int variant, CWnd*, CWnd*) {
    pageVariant = variant;
    return nullptr;
  });
  EXPECT_EQ(factory.CreatePage(TabPageKind::Lock, nullptr, nullptr), nullptr);
  EXPECT_EQ(pageVariant, 0);
  EXPECT_EQ(factory.CreatePage(TabPageKind::Users, nullptr, nullptr), nullptr);
}

TEST_F(WindowFactoryTest, PickersAndDetailsArePlacedByTheirRules) {
  struct Case {
    const char* name;
    CRect got;
    CRect want;
  };
  const CRect mainAt400(400, 100, 800, 800);
  // An empty rectangle asks for a place: user details get 330 wide, ending 61 left of the main
  // window (400 - 61 = 339), with its top and bottom. The centred picker has its middle at
  // 700,600, giving left 700 - 200 = 500 and top 327 for height 547. The second room collection is
  // 450 x 550 and sits 25 below the vertical centre: 150, not 125.
  for (const Case& c : {
           Case{"user details beside the main window", PlaceUserDetailWindow(CRect(5, 5, 5, 5), mainAt400),
                CRect(9, 100, 339, 800)},
           Case{"user details keep a given rectangle", PlaceUserDetailWindow(CRect(1, 2, 3, 4), mainAt400),
                CRect(1, 2, 3, 4)},
           Case{"user picker near the corner", PlaceSelectUserWindow(CRect(0, 0, 200, 300), 1), CRect(0, 0, 604, 500)},
           Case{"user picker centred", PlaceSelectUserWindow(CRect(500, 400, 900, 800), 2), CRect(500, 327, 900, 874)},
           Case{"chat-partner picker", PlaceSelectTalkUserWindow(CRect(0, 0, 1280, 800), 1), CRect(340, 150, 940, 650)},
           Case{"font selection", PlaceFontSelectWindow(CRect(0, 0, 1000, 1000), 0), CRect(287, 298, 714, 702)},
           Case{"room collection", PlaceSumViewWindow(CSize(1280, 800), 1), CRect(500, 200, 780, 600)},
           Case{"room collection, second", PlaceSumViewWindow(CSize(1280, 800), 2), CRect(415, 150, 865, 700)},
       }) {
    EXPECT_EQ(c.got, c.want) << c.name;
  }
}

// The work area is 40 shorter than the screen, so a test can tell which of the two a placement
// keeps to. Callers change just the fields their case is about.
NotePlacementInput DesktopOf1920() {
  NotePlacementInput in;
  in.mainWindow = CRect(1200, 100, 1600, 800);
  in.virtualScreen = CRect(0, 0, 1920, 1080);
  in.primaryWorkArea = CRect(0, 0, 1920, 1040);
  in.virtualWorkArea = CRect(0, 0, 1920, 1040);
  return in;
}

TEST_F(WindowFactoryTest, NoteWindowPlacement) {
  struct Case {
    const char* name;
    const char* lastPosition;
    bool shown;
    bool reuse;
    const char* sizeText;
    CRect want;
  };
  // Beside the main window, the right edge is 1200 - 65 = 1135 and the width 500, so left is 635.
  // The centred note takes the main window's 400 x 700. A stored 5 x 5 grows to 300 x 400. The
  // marker 200:2000 becomes 500 x 750, while 600:710 is used as it is; both keep left and top.
  for (const Case& c : {
           Case{"four negatives: 65 left of the main window", "-1,-1,-1,-1", true, false, "", CRect(635, 100, 1135, 800)},
           Case{"none stored: beside the main window", "", true, false, "", CRect(635, 100, 1135, 800)},
           Case{"none stored, main window hidden: centred", "", false, false, "", CRect(760, 170, 1160, 870)},
           Case{"a stored place", "10,20,510,720", true, false, "", CRect(10, 20, 510, 720)},
           Case{"too narrow and too low", "100,100,105,105", true, false, "", CRect(100, 100, 400, 500)},
           Case{"past the right edge", "2000,100,2500,800", true, false, "", CRect(1420, 100, 1920, 800)},
           Case{"size marker clamped", "10,20,510,720", true, true, "{SIZEINFO:200:2000}text", CRect(10, 20, 510, 770)},
           Case{"size marker inside the range", "10,20,510,720", true, true, "{SIZEINFO:600:710}", CRect(10, 20, 610, 730)},
       }) {
    NotePlacementInput in = DesktopOf1920();
    in.lastPosition = c.lastPosition;
    in.mainWindowShown = c.shown;
    in.reuseOpenWindow = c.reuse;
    in.noteSizeSwitch = true;
    in.sizeText = c.sizeText;
    EXPECT_EQ(PlaceNoteWindow(in), c.want) << c.name;
  }
}

TEST_F(WindowFactoryTest, ANewNoteStaysInsideTheWorkAreaInEveryEdition) {
  for (bool site11 : {false, true}) {
    NotePlacementInput in = DesktopOf1920();
    in.site11 = site11;
    in.lastPosition = "1000,600,1500,1300";
    // The stored height of 700 is kept: the bottom moves from 1300 to the work area's 1040, so the
    // top becomes 340.
    EXPECT_EQ(PlaceNoteWindow(in), CRect(1000, 340, 1500, 1040)) << "below, site11 " << site11;
    in.lastPosition = "";
    in.mainWindow = CRect(0, 100, 400, 800);  // a reader 65 left of a main window at the left edge
    // The right edge would be 0 - 65 and the left -565; moving the note to 0 lets it cover the
    // main window rather than shrink.
    EXPECT_EQ(PlaceNoteWindow(in), CRect(0, 100, 500, 800)) << "left of the screen, site11 " << site11;
  }
}

TEST_F(WindowFactoryTest, KeptInsideWorkAreaMovesBackFromEveryEdge) {
  const CRect work(0, 0, 1920, 1040);
  struct Case {
    const char* name;
    CRect from;
    CRect want;
  };
  // Rectangles are moved, never resized. When one is larger than the area, left and top win: 2010
  // x 1110 starts at 0,0 and hangs over on the right and below.
  for (const Case& c : {
           Case{"inside stays", CRect(100, 100, 500, 400), CRect(100, 100, 500, 400)},
           Case{"past the right edge", CRect(1800, 100, 2280, 600), CRect(1440, 100, 1920, 600)},
           Case{"past the bottom edge", CRect(100, 900, 500, 1200), CRect(100, 740, 500, 1040)},
           Case{"before the left edge", CRect(-65, 100, 435, 800), CRect(0, 100, 500, 800)},
           Case{"before the top edge", CRect(100, -30, 500, 270), CRect(100, 0, 500, 300)},
           Case{"larger than the area keeps left and top", CRect(-10, -10, 2000, 1100), CRect(0, 0, 2010, 1110)},
       }) {
    EXPECT_EQ(KeptInsideWorkArea(c.from, work), c.want) << c.name;
  }
  // Centred over a main window at the right edge by the real 480-pixel width.
  const CRect mainWindow(1520, 100, 1920, 800);
  // The centre is 1720,450, so 480 x 500 would span 1480 to 1960; the 40 beyond the work area move
  // it to 1440.
  EXPECT_EQ(KeptInsideWorkArea(CentredIn(mainWindow, 480, 500), work), CRect(1440, 200, 1920, 700));
}

}  // namespace
