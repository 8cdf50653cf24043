// The member lists' switches by site edition.
#include <gtest/gtest.h>

#include "app/chat_site_rules.h"

namespace {

TEST(MemberListSiteValues, EachEditionSetsItsOwnSwitches) {
  const SiteMemberListValues plain = MemberListSiteValues("SITE01", false);
  EXPECT_EQ(plain.dockLeft, 1);
  EXPECT_EQ(plain.participantSortColumn, 1);
  EXPECT_FALSE(plain.hidePhotoSwitch || plain.compactRowsB || plain.compactRowsC || plain.twoLineRows);
  EXPECT_FALSE(plain.absenceTab);

  const SiteMemberListValues site03 = MemberListSiteValues("SITE03", false);
  EXPECT_EQ(site03.dockLeft, 0);
  EXPECT_TRUE(site03.hidePhotoSwitch);
  EXPECT_TRUE(site03.twoLineRows);
  for (const char* code : {"SITE32", "SITE42", "SITE56"}) EXPECT_TRUE(MemberListSiteValues(code, false).hidePhotoSwitch);

  const SiteMemberListValues site30 = MemberListSiteValues("SITE30", false);
  EXPECT_TRUE(site30.compactRowsB);
  EXPECT_EQ(site30.statusOptions & 4, 4);
  for (const char* code : {"SITE34", "SITE36"}) EXPECT_TRUE(MemberListSiteValues(code, false).compactRowsC);

  const SiteMemberListValues site11 = MemberListSiteValues("SITE11", true);
  EXPECT_EQ(site11.dockLeft, 0);
  EXPECT_TRUE(site11.absenceTab);
}

}  // namespace
