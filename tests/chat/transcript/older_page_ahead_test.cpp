// When the page read ahead still holds: only for the view state it was made for and
// while the store took no change; and when a pass asks for it: only scrolling up.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "chat/transcript/older_page_ahead.h"

namespace {

AheadBasis Basis() { return {60, 30, "20261201090000000", "41", 480, 600, 7}; }

// A page made for Basis() with the store at change 12.
void MakeReady(OlderPageAhead& page) {
  page.basis = Basis();
  page.storeChanges = 12;
  page.ready = true;
}

TEST(OlderPageAhead, HoldsOnlyForTheViewStateItWasMadeFor) {
  OlderPageAhead page;
  MakeReady(page);
  auto storeAt = [](long long changes) { return [changes] { return changes; }; };
  EXPECT_TRUE(page.Fits(Basis(), storeAt(12)));
  EXPECT_FALSE(page.Fits(Basis(), storeAt(13)));
  const std::vector<std::function<void(AheadBasis&)>> changes{
      [](AheadBasis& b) { b.offset = 90; },        [](AheadBasis& b) { b.count = 20; },
      [](AheadBasis& b) { b.olderKey = "x"; },     [](AheadBasis& b) { b.olderRowid = "40"; },
      [](AheadBasis& b) { b.width = 481; },        [](AheadBasis& b) { b.height = 599; },
      [](AheadBasis& b) { b.fontGeneration = 8; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    AheadBasis now = Basis();
    changes[i](now);
    EXPECT_FALSE(page.Fits(now, storeAt(12))) << "change " << i;
  }
  page.ready = false;
  EXPECT_FALSE(page.Fits(Basis(), storeAt(12)));
}

// The store's change count is asked only once the rest holds.
TEST(OlderPageAhead, AsksTheStoreLast) {
  OlderPageAhead page;
  MakeReady(page);
  int asked = 0;
  auto counting = [&asked] {
    ++asked;
    return 12LL;
  };
  AheadBasis wider = Basis();
  wider.width = 500;
  EXPECT_FALSE(page.Fits(wider, counting));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(page.Fits(Basis(), counting));
  EXPECT_EQ(asked, 1);
}

TEST(OlderPageAhead, APassScrollsUpOnlyWhenItsOffsetFell) {
  OlderPageAhead page;
  const std::vector<std::pair<int, bool>> passes{{900, false}, {600, true}, {600, false},
                                                 {700, false}, {100, true}, {0, true}};
  for (const auto& [offset, up] : passes) EXPECT_EQ(page.ScrolledUp(offset), up) << offset;
}

}  // namespace
