#include "common/main_window_sizes.h"

#include <gtest/gtest.h>

#include "common/settings_sandbox.h"

namespace {

TEST(MainWindowSizesTest, ClientIniValuesReplaceTheBuiltInSizes) {
  struct Case {
    const char* name;
    const char* minWidth;
    const char* height;
    const char* useSetCount;
    MainWindowSizes want;
  };
  for (const Case& c : {Case{"built in", "", "", "", {320, 450, 400, 700}},
                        Case{"values", "300", "650", "N", {300, 450, 400, 650}},
                        Case{"counter buttons", "300", "", "Y", {401, 450, 400, 700}}}) {
    qvtest::SettingsSandbox box;
    box.Installed("Client.ini", "MAINVIEW", "MINWIDTH", c.minWidth);
    box.Installed("Client.ini", "MAINVIEW", "HEIGHT", c.height);
    box.Installed("Client.ini", "CLIENT", "USE_SET_COUNT", c.useSetCount);
    qv::LoadMainWindowSizes();
    const MainWindowSizes got = qv::GetMainWindowSizes();
    EXPECT_EQ(got.minWidth, c.want.minWidth) << c.name;
    EXPECT_EQ(got.minHeight, c.want.minHeight) << c.name;
    EXPECT_EQ(got.width, c.want.width) << c.name;
    EXPECT_EQ(got.height, c.want.height) << c.name;
  }
}

}  // namespace
