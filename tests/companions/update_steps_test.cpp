// The update's plan before anything is fetched: the steps a list gives, the ones the
// installed record already holds, the paths a step may write, Launcher.xml and the
// rewrite of FileVersionInfo.txt.
#include <gtest/gtest.h>

#include "companions/startagent/update_steps.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// Flattens parsed steps into their record entries, so one comparison checks which lines were
// accepted, their order, their target path and their version.
CStringArray KeysOf(const std::vector<UpdateStep>& steps) {
  CStringArray keys;
  for (const UpdateStep& step : steps) keys.push_back(step.Entry());
  return keys;
}

// Seven lines go in and three come out. The commented line and the one with a leading space do not
// begin with a step word; the two-field download and the four-field update_ini are each one field
// short.
TEST(UpdateStepsTest, StepLinesNeedTheirPrefixAtTheStartAndTheirFieldCount) {
  const CString list =
      "# extract_zip:commented\tx\t1.0.0\n"
      "extract_zip:http://h/pkg/skin.zip\tskin/blue\t1.2.4\r\n"
      "download:http://h/bin/Quorvex\tbin/x64\t7.0.2\n"
      "update_ini:conf/Client.ini\tCLIENT\tSETUP\tvalue\t1.0.0\r\n"
      " download:http://h/late\t.\t1.0.0\n"
      "download:http://h/a.dll\tbin\n"
      "update_ini:conf\tCLIENT\tSETUP\t1.0.0\n";
  EXPECT_EQ(KeysOf(ReadUpdateSteps(list)),
            CStringArray({".\\extract_zip\\skin\\blue\\skin.zip\t1.2.4", "bin\\x64\\Quorvex\t7.0.2",
                          "conf\\Client.ini\\CLIENT\\SETUP\\\t1.0.0"}));
}

TEST(UpdateStepsTest, AStepRunsUnlessAnInstalledLineOfItsKeyIsAsNew) {
  struct Case {
    const char* what;
    CStringArray installed;
    const char* listedVersion;
    bool runs;
  };
  // 1.2.10 against 1.2.3 needs a comparison by number: as text 1.2.10 sorts first and the update
  // would be skipped. When one key has two lines, 0.0.1 and 1.0.0, the second is enough to drop a
  // listed 1.0.0, so the search must not stop at the first match.
  const Case cases[] = {
      {"not installed", {}, "1.0.0", true},
      {"same version", {".\\a.txt\t1.2.3"}, "1.2.3", false},
      {"older in every place", {".\\a.txt\t0.1.2"}, "1.2.3", true},
      {"numbers, not text", {".\\a.txt\t1.2.3"}, "1.2.10", true},
      {"no downgrade", {".\\a.txt\t2.0.0"}, "1.5.0", false},
      {"another key", {".\\b.txt\t9.9.9"}, "1.0.0", true},
      {"a later line as new", {".\\a.txt\t0.0.1", ".\\a.txt\t1.0.0"}, "1.0.0", false},
      {"two-part version, not installed", {}, "1.0", true},
      {"two-part version, installed", {".\\a.txt\t1.0"}, "1.0", false},
  };
  for (const Case& c : cases) {
    std::vector<UpdateStep> steps = ReadUpdateSteps(CString("download:http://h/a.txt\t.\t") + c.listedVersion);
    ASSERT_EQ(steps.size(), 1u) << c.what;
    DropInstalledSteps(steps, c.installed);
    EXPECT_EQ(steps.size() == 1, c.runs) << c.what;
  }
}

TEST(UpdateStepsTest, AStepWritesOnlyBelowTheProgramFolder) {
  struct Case {
    const char* line;
    bool safe;
  };
  const Case cases[] = {
      {"download:http://h/a.txt\t.\t1.0.0", true},
      {"download:http://h/a.txt\tsub/deeper\t1.0.0", true},
      {"download:http://h/a.txt\t..\t1.0.0", false},
      {"download:http://h/a.txt\tsub/../../x\t1.0.0", false},
      {"download:http://h/a.txt\t/etc\t1.0.0", false},
      {"download:http://h/a.txt\t\\etc\t1.0.0", false},
      {"download:http://h/a.txt\tC:\\Windows\t1.0.0", false},
      {"download:http://h/\t.\t1.0.0", false},
      {"download:http://h/..\t.\t1.0.0", false},
      {"download:http://h/a\\b.txt\t.\t1.0.0", false},
      {"extract_zip:http://h/p.zip\t../up\t1.0.0", false},
      {"update_ini:conf/Client.ini\tS\tK\tV\t1.0.0", true},
      {"update_ini:conf/\tS\tK\tV\t1.0.0", false},
      {"update_ini:..\tS\tK\tV\t1.0.0", false},
  };
  for (const Case& c : cases) {
    const std::vector<UpdateStep> steps = ReadUpdateSteps(c.line);
    ASSERT_EQ(steps.size(), 1u) << c.line;
    EXPECT_EQ(IsStepPathSafe(steps[0]), c.safe) << c.line;
  }
}

// The address and the program are found independently: the row without a url line reports kBadUrl
// and still delivers Q.
TEST(UpdateStepsTest, LauncherXmlGivesTheLastAddressAndProgram) {
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    LauncherXmlResult result;
    const char* url;
    const char* program;
  };
  const Case cases[] = {
      {"missing", nullptr, LauncherXmlResult::kMissing, "", ""},
      {"both", "<item name=\"url\" value=\"http://a/list.txt\"/>\n<property name=\"execute_file\" value=\"QuorvexDesk\"/>",
       LauncherXmlResult::kRead, "http://a/list.txt", "QuorvexDesk"},
      {"the last counts", "<item name=\"url\" value=\"http://a\"/>\r\n<item name=\"url\" value=\"http://b\"/>\r\n",
       LauncherXmlResult::kRead, "http://b", ""},
      {"a broken url line", "<item name=\"url\" broken", LauncherXmlResult::kBadUrl, "", ""},
      {"no url line", "<property name=\"execute_file\" value=\"Q\"/>", LauncherXmlResult::kBadUrl, "", "Q"},
      {"a broken program line", "<item name=\"url\" value=\"http://a\"/>\n<property name=\"execute_file\"",
       LauncherXmlResult::kBadProgram, "http://a", ""},
  };
  for (const Case& c : cases) {
    qvtest::TempDir dir;
    const QString path = dir.File("Launcher.xml");
    if (c.text != nullptr) qvtest::WriteFileBytes(path, c.text);
    CString url;
    CString program;
    EXPECT_EQ(ReadLauncherXml(path, url, program), c.result) << c.what;
    // The address is compared only after kRead, while the program name is compared in every row.
    if (c.result == LauncherXmlResult::kRead) {
      EXPECT_EQ(url, c.url) << c.what;
    }
    EXPECT_EQ(program, c.program) << c.what;
  }
}

TEST(UpdateStepsTest, RecordingAStepReplacesItsLineDropsBrokenOnesAndAppendsNewKeys) {
  qvtest::TempDir dir;
  const QString path = dir.File("FileVersionInfo.txt");
  qvtest::WriteFileBytes(path, ".\\a.txt\t1.0.0\r\nbroken line\r\nbin\\b.dll\t2.0.0\r\n");
  CStringArray installed = ReadFileVersionInfo(path);
  const std::vector<UpdateStep> steps = ReadUpdateSteps("download:http://h/b.dll\tbin\t2.1.0\n"
                                                        "download:http://h/c.txt\t.\t1.0.0\n");
  // Both calls share one installed array, and the final bytes need both changes: a second save
  // that began from the array as first read would put b.dll back to 2.0.0.
  ASSERT_TRUE(SaveFileVersionInfo(installed, steps[0], path));
  ASSERT_TRUE(SaveFileVersionInfo(installed, steps[1], path));
  EXPECT_EQ(qvtest::ReadFileBytes(path), ".\\a.txt\t1.0.0\r\nbin\\b.dll\t2.1.0\r\n.\\c.txt\t1.0.0\r\n");
}

}  // namespace
