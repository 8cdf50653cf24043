// The checks before a cloud upload: the size limit, then the room left in a personal
// or a department box.
#include <gtest/gtest.h>

#include "common/settings_sandbox.h"
#include "net/cloud_upload_checks.h"

namespace {

TEST(CloudUploadChecksTest, TheLimitThenTheRoomLeftDecideWithSixtyFourBitSizes) {
  constexpr std::uint64_t kGiB = 1ULL << 30;
  const CString tooLarge = "해당 파일은 크기가 10 MByte를 초과하므로 업로드하실 수 없습니다.";
  struct Case {
    const char* name;
    const char* maxMegabytes;
    const char* fileLock;      // Client.ini [CLOUD] USE_FILE_LOCK ("" leaves the default)
    const char* deptFileLock;  // USE_FILE_LOCK_DEPT
    const char* target;
    CloudQuota own;
    CloudQuota dept;
    std::uint64_t size;
    CString refusal;
  };
  const Case cases[] = {
      {"exactly the limit", "10", "", "", "USER_kimms", {0, 100 * kGiB}, {}, 10485760, ""},
      {"one byte over", "10", "", "", "USER_kimms", {0, 100 * kGiB}, {}, 10485761, tooLarge},
      {"no room in the own box", "", "", "", "USER_kimms/문서", {100, 1000}, {}, 901,
       "허용된 공간이 부족합니다.\n● 전체 공간 : 1000 Byte\n● 남은 공간 : 900 Byte\n● 파일 크기 : 901 Byte"},
      {"just room", "", "", "", "USER_kimms", {100, 1000}, {}, 900, ""},
      {"the own lock off", "", "N", "", "USER_kimms", {100, 1000}, {}, 901, ""},
      {"used past the total leaves 0", "", "", "", "USER_kimms", {2000, 1000}, {}, 1,
       "허용된 공간이 부족합니다.\n● 전체 공간 : 1000 Byte\n● 남은 공간 : 0 Byte\n● 파일 크기 : 1 Byte"},
      {"a department box is unchecked by default", "", "", "", "DEPT_D000", {}, {100, 1000}, 901, ""},
      {"a department box with its lock", "", "", "Y", "DEPT_D000", {}, {100, 1000}, 901,
       "허용된 공간이 부족합니다.\n● 전체 공간 : 1000 Byte\n● 남은 공간 : 900 Byte\n● 파일 크기 : 901 Byte"},
      {"above 2 GiB with room", "", "", "Y", "DEPT_D000", {}, {3 * kGiB, 8 * kGiB}, 3 * kGiB, ""},
      {"above 4 GiB without", "", "", "", "USER_kimms", {5 * kGiB, 6 * kGiB}, {}, 2 * kGiB,
       "허용된 공간이 부족합니다.\n● 전체 공간 : 6.0 GB\n● 남은 공간 : 1.0 GB\n● 파일 크기 : 2.0 GB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::SettingsSandbox box;
    box.Table()["MAX_FILE_CLOUD"] = c.maxMegabytes;
    if (*c.fileLock != '\0') box.Installed("Client.ini", "CLOUD", "USE_FILE_LOCK", c.fileLock);
    if (*c.deptFileLock != '\0') box.Installed("Client.ini", "CLOUD", "USE_FILE_LOCK_DEPT", c.deptFileLock);
    SetCloudQuota(c.own);
    EXPECT_EQ(CloudUploadRefusal(c.target, c.size, c.dept), c.refusal);
  }
}

}  // namespace
