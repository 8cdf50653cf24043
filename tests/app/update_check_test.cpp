// The update list as the client reads it, and the two checks' comparisons.
#include <gtest/gtest.h>

#include "app/update_check.h"

namespace {

TEST(UpdateCheckTest, ListLinesBecomeEntriesOnlyWithTheirPrefixAndFieldCount) {
  const CString list =
      "extract_zip:pkg/skin.zip\tskin/blue\t1.2.4\r\n"
      "download:bin/x64/Quorvex.exe\tbin/x64\t7.0.2\n"
      "update_ini:conf\tCLIENT\tSETUP\thttp://h/s.exe\t1.0.0\n"
      "download:a/b.dll\tbin\n"
      "update_ini:conf\tCLIENT\tSETUP\t1.0.0\n"
      "remove:a\tb\t1.0.0\n"
      "\n";
  const CStringArray entries = BuildUpdateEntries(list);
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0], ".\\extract_zip\\skin\\blue\\skin.zip\t1.2.4");
  EXPECT_EQ(entries[1], "bin\\x64\\Quorvex.exe\t7.0.2");
  EXPECT_EQ(entries[2], "conf\\CLIENT\\SETUP\\\t1.0.0");
}

TEST(UpdateCheckTest, TheLauncherNamesTheListAddress) {
  CString address;
  EXPECT_TRUE(FindUpdateListAddress({"<config>", "  <item name=\"url\" value=\"https://u.example/list.txt\"/>"}, address));
  EXPECT_EQ(address, "https://u.example/list.txt");
  EXPECT_FALSE(FindUpdateListAddress({"<item name=\"url\" broken"}, address));
  EXPECT_TRUE(FindUpdateListAddress({"<config/>"}, address));
  EXPECT_TRUE(address.isEmpty());
}

TEST(UpdateCheckTest, VersionsComparePartByPart) {
  struct Case {
    const char* installed;
    const char* listed;
    bool newer;
  };
  const Case cases[] = {
      {"k\t1.2.3", "k\t1.2.4", true},
      {"k\t1.2.3", "k\t1.2.3", false},
      {"k\t2.0.0", "k\t1.5.0", false},  // a larger installed part is not older
      {"k\t1.9.0", "k\t2.0.0", true},
      {"k\t1.2.10", "k\t1.2.9", false},
      {"k\t1.2.3.4", "k\t1.2.3.5", true},
      {"k\t1.2", "k\t1.2.9", false},  // too few parts: not newer
      {"k", "k\t9.9.9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsListedVersionNewer(c.installed, c.listed), c.newer) << c.installed << " / " << c.listed;
}

TEST(UpdateCheckTest, BothChecksAgainstTheInstalledLines) {
  struct Case {
    const char* what;
    CStringArray entries;
    CStringArray installed;
    bool automatic;
    bool manual;
  };
  const Case cases[] = {
      {"key missing", {"bin\\a.dll\t1.0.0"}, {"bin\\b.dll\t1.0.0"}, true, true},
      {"listed newer", {"bin\\a.dll\t1.2.4"}, {"bin\\a.dll\t1.2.3"}, true, true},
      {"same version", {"bin\\a.dll\t1.2.3"}, {"bin\\a.dll\t1.2.3"}, false, false},
      {"installed newer", {"bin\\a.dll\t1.5.0"}, {"bin\\a.dll\t2.0.0"}, false, true},
      {"no entries", {}, {"bin\\a.dll\t1.0.0"}, false, false},
      {"no installed file", {"bin\\a.dll\t1.0.0"}, {}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AutoCheckFindsUpdate(c.entries, c.installed), c.automatic) << c.what;
    EXPECT_EQ(ManualCheckFindsUpdate(c.entries, c.installed), c.manual) << c.what;
  }
}

TEST(UpdateCheckTest, TheLatestVersionNoticeCarriesTheBuild) {
  EXPECT_TRUE(LatestVersionText().contains("7.0.2.107295"));
}

}  // namespace
