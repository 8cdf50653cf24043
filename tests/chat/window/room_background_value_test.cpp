// The stored room background of both generations, and where the settings window and
// the pickers go.
#include <gtest/gtest.h>

#include "chat/window/room_background_value.h"
#include "chat/window/room_settings_placement.h"

namespace {

TEST(RoomBackgroundValue, ParsesEveryFormInBothGenerations) {
  struct Case {
    const char* stored;
    int generation;
    const char* userDefault;
    short kind;
    const char* value;
    int colour, pattern, mode;
  };
  // An empty value takes the user's default in the first generation, but colour 0 in the second. A
  // prefix with nothing after it counts as a picture path, while "PATTERN:x" stays a pattern and
  // its unreadable number becomes 0. Prefixes are case-sensitive, so "color:3" is a path. "[FIT]"
  // is a mode only in the second generation; the first keeps it as part of the path.
  const Case cases[] = {
      {"COLOR:5", 1, "", kBackgroundColour, "5", 5, 0, 0},
      {"PATTERN:12", 2, "", kBackgroundPattern, "12", 0, 12, 0},
      {"", 1, "PATTERN:3", kBackgroundPattern, "3", 0, 3, 0},
      {"", 1, "", kBackgroundColour, "0", 0, 0, 0},
      {"", 2, "PATTERN:3", kBackgroundColour, "0", 0, 0, 0},
      {"PATTERN:", 1, "", kBackgroundPicture, "PATTERN:", 0, 0, 0},
      {"PATTERN:x", 1, "", kBackgroundPattern, "0", 0, 0, 0},
      {"COLOR:", 2, "", kBackgroundPicture, "COLOR:", 0, 0, 0},
      {"/p/a.png", 1, "", kBackgroundPicture, "/p/a.png", 0, 0, 0},
      {"[STRETCH]/p/a.png", 1, "", kBackgroundPicture, "/p/a.png", 0, 0, 1},
      {"[FIT]/p/a.png", 1, "", kBackgroundPicture, "[FIT]/p/a.png", 0, 0, 0},
      {"[FIT]/p/a.png", 2, "", kBackgroundPicture, "/p/a.png", 0, 0, 2},
      {"color:3", 1, "", kBackgroundPicture, "color:3", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " gen " + std::to_string(c.generation));
    const RoomBackgroundChoice choice = ParseRoomBackground(c.stored, c.generation, c.userDefault);
    EXPECT_EQ(choice.kind, c.kind);
    EXPECT_EQ(choice.value, c.value);
    EXPECT_EQ(choice.colorIndex, c.colour);
    EXPECT_EQ(choice.patternIndex, c.pattern);
    EXPECT_EQ(choice.pictureMode, c.mode);
  }
}

TEST(RoomBackgroundValue, WritesPicturesWithTheirModeAndFitOnlyInTheSecondGeneration) {
  // Without a path there is nothing to show, so the mode prefix is not written on its own.
  EXPECT_EQ(PictureBackgroundValue("", kPictureStretch, 1), "");
  EXPECT_EQ(PictureBackgroundValue("/a.png", kPictureTile, 1), "/a.png");
  EXPECT_EQ(PictureBackgroundValue("/a.png", kPictureStretch, 1), "[STRETCH]/a.png");
  // The first generation would read "[FIT]" back as part of the path, so for it the mode is
  // dropped and the plain path is stored.
  EXPECT_EQ(PictureBackgroundValue("/a.png", kPictureFit, 1), "/a.png");
  EXPECT_EQ(PictureBackgroundValue("/a.png", kPictureFit, 2), "[FIT]/a.png");
  // Indexes start at 0 but the image names at 01, with two digits: index 14 is pattern15.
  EXPECT_EQ(ColourSwatchImageName(0), "chat_setting_color01.png");
  EXPECT_EQ(PatternSwatchImageName(14), "chat_setting_pattern15.png");
}

TEST(RoomSettingsPlacement, TheWindowGoesRightOfTheOwnerElseLeftButNotPastTheWorkArea) {
  const CRect work(0, 0, 1920, 1040);
  struct Case {
    const char* name;
    CRect owner;
    bool popup;
    CRect expected;
  };
  // The window is 321 by 440, the popup 400 by 360, and the gap to the owner 10. An owner ending
  // at 1600 would put the right edge at 1931, past 1920, so the window goes left to 1200 - 10 -
  // 321 = 869. An owner ending at 1589 gives exactly 1920, which also goes left. A left position
  // below 0 becomes 0. The bottom is not limited: 900 + 440 = 1340 stands.
  const Case cases[] = {
      {"room on the right", CRect(300, 100, 700, 700), false, CRect(710, 100, 1031, 540)},
      {"popup size", CRect(300, 100, 700, 700), true, CRect(710, 100, 1110, 460)},
      {"near the right edge", CRect(1200, 100, 1600, 700), false, CRect(869, 100, 1190, 540)},
      {"exact fit counts as not fitting", CRect(1189, 50, 1589, 700), false, CRect(858, 50, 1179, 490)},
      {"touching the left too", CRect(0, 100, 1900, 700), false, CRect(0, 100, 321, 540)},
      {"near the bottom keeps the top", CRect(300, 900, 700, 1040), false, CRect(710, 900, 1031, 1340)},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceTalkSettingWindow(c.owner, work, c.popup), c.expected) << c.name;
}

TEST(RoomSettingsPlacement, PickersAre220WideOrTheLast216AndShorterWhenMovedUp) {
  const CRect work(0, 0, 1920, 1040);
  EXPECT_EQ(PlaceColourPicker(CPoint(100, 100), work, 3), CRect(100, 100, 320, 370));
  EXPECT_EQ(PlaceColourPicker(CPoint(100, 100), work, 5), CRect(100, 100, 320, 546));
  // 1800 + 220 passes 1920, so the picker is put against the right edge and is 216 wide: 1920 -
  // 216 = 1704.
  EXPECT_EQ(PlaceColourPicker(CPoint(1800, 100), work, 3), CRect(1704, 100, 1920, 370));
  // 900 + 270 passes 1040, so the picker is put against the bottom and loses 6 pixels of height:
  // 1040 - 264 = 776. The pattern picker below goes from 446 to 440 in the same way.
  EXPECT_EQ(PlaceColourPicker(CPoint(100, 900), work, 3), CRect(100, 776, 320, 1040));
  EXPECT_EQ(PlacePatternPicker(CPoint(100, 100), work), CRect(100, 100, 320, 546));
  EXPECT_EQ(PlacePatternPicker(CPoint(100, 900), work), CRect(100, 600, 320, 1040));
}

TEST(RoomSettingsPlacement, CellsOfThreeColumnsAndTheGapsBetweenThem) {
  // Cells are 72 by 88 and repeat every 73 and 89 pixels from (1, 1). Index 14 is column 2 of row
  // 4: left 1 + 2 * 73 = 147, top 1 + 4 * 89 = 357.
  EXPECT_EQ(PickerCellRect(0), CRect(1, 1, 73, 89));
  EXPECT_EQ(PickerCellRect(14), CRect(147, 357, 219, 445));
  EXPECT_EQ(PickerCellAt(CPoint(1, 1)), 0);
  EXPECT_EQ(PickerCellAt(CPoint(73, 10)), -1) << "the gap between columns";
  // Column 1 starts at 74 and row 3 at 268, so the index is 3 * 3 + 1 = 10.
  EXPECT_EQ(PickerCellAt(CPoint(80, 268)), 10) << "the top of the fourth row in a 270-high window";
  EXPECT_EQ(PickerCellAt(CPoint(0, 0)), -1);
}

}  // namespace
