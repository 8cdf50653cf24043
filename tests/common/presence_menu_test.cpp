// The status sub-menu that a STATUS setting asks for.
#include <gtest/gtest.h>

#include "common/presence_menu.h"

namespace {

TEST(PresenceMenuTest, StatusItemsArePlacedByPositionAndLabelledByTheirOwnPlace) {
  const CStringArray labels = {"L0", "L1", "L2", "L3", "L4", "L5"};
  struct Case {
    const char* what;
    const char* setting;
    std::vector<std::pair<const char*, UINT>> expected;
  };
  const Case cases[] = {
      {"two items swapped", "a|1|2,b|0|1", {{"L1", ID_TRAY_ONLINE}, {"L0", ID_TRAY_AWAY}}},
      {"a status out of range gives command 0", "a|0|6", {{"L0", 0}}},
      {"too few fields: skipped", "a|0,b|0|5", {{"L1", ID_TRAY_MEETING}}},
      {"position past the count: skipped", "a|5|1,b|0|0", {{"L1", ID_TRAY_OFFLINE}}},
      {"empty items dropped", ",,a|0|3,", {{"L0", ID_TRAY_BUSY}}},
  };
  for (const Case& c : cases) {
    const std::vector<StatusSlot> got = StatusSlotsFromSetting(c.setting, labels);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.expected[i].first) << c.what;
      EXPECT_EQ(got[i].command, c.expected[i].second) << c.what;
    }
  }
  // Fewer labels than items: the item gets an empty text, the menu still builds.
  const std::vector<StatusSlot> short_ = StatusSlotsFromSetting("a|0|1,b|1|2", {"only"});
  ASSERT_EQ(short_.size(), 2u);
  EXPECT_TRUE(short_[1].text.isEmpty());
}

TEST(PresenceMenuTest, CommandsAndStatusesMapBothWays) {
  for (int status = 0; status <= 5; ++status) EXPECT_EQ(CommandStatus(StatusCommand(status)), status);
  EXPECT_EQ(StatusCommand(6), 0u);
  EXPECT_EQ(CommandStatus(ID_TRAY_EXIT), -1);
}

}  // namespace
