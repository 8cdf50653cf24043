// The administrator's limits: attachment sizes, blocked extensions, validity labels,
// intervals, the cloud folder total and the site department list.
#include "common/retention_limits.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/settings_sandbox.h"
#include "common/site_limits.h"

namespace {

// The site limits are shared by the whole process, so TearDown puts the default rules back after
// each test. The settings table and the folder for files come from box_, which gtest builds anew
// with the fixture.
class RetentionLimitsTest : public ::testing::Test {
 protected:
  void TearDown() override { qv::SiteLimits().Set(SiteLimitRules{}); }
  // Sets the length with resize, so the tests get files of an exact size without making up
  // content. The parent folders are made first because QFile does not create them. A failing
  // ASSERT returns from this helper only; the calling test goes on.
  void WriteFile(const QString& path, qint64 size) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
  }
  qvtest::SettingsSandbox box_;
};

// The chat value is asked first, the general one only if the chat value is not set. A chat value
// that is set but is no number ends the search: "abc" with a general "7" gives -1, not 7 MB. With
// neither set the limit is 1024 MB, unless the site rule switches that default off.
TEST_F(RetentionLimitsTest, TheSizeLimitComesFromTheChatValueThenTheGeneralOne) {
  struct Case {
    const char* chat;  // nullptr: not set
    const char* general;
    bool site38;
    qint64 limit;  // -1: none
  } cases[] = {
      {"10", nullptr, false, 10LL << 20}, {nullptr, "5", false, 5LL << 20},  {nullptr, "-3", false, -1},
      {nullptr, nullptr, false, 1024LL << 20}, {nullptr, nullptr, true, -1}, {"abc", "7", false, -1},
  };
  for (const Case& c : cases) {
    // A nullptr in the case means an absent row, so the rows of the case before have to go.
    box_.Table().clear();
    if (c.chat) box_.Table()["MAX_FILE_CHAT"] = c.chat;
    if (c.general) box_.Table()["MAX_FILE"] = c.general;
    qv::SiteLimits().Set(&SiteLimitRules::noDefaultFileSizeLimit, c.site38);
    EXPECT_EQ(AttachmentSizeLimitBytes(), c.limit) << (c.chat ? c.chat : "-") << "/" << (c.general ? c.general : "-");
  }
}

TEST_F(RetentionLimitsTest, AFileOfExactlyTheLimitMayBeSentAndAMissingOneCountsAsEmpty) {
  box_.Table()["MAX_FILE_CHAT"] = "1";
  const QString exact = box_.Path("exact.bin");
  // 1 << 20 is 1048576 bytes, exactly the limit that "1" stands for, so this fails if the check
  // refuses sizes equal to the limit.
  WriteFile(exact, 1 << 20);
  EXPECT_TRUE(CheckAttachmentSize(exact));
  EXPECT_TRUE(CheckAttachmentSize(box_.Path("missing.bin")));
  EXPECT_EQ(AttachmentTooLargeText("big.zip", "10"),
            QStringLiteral(u"big.zip 파일은 크기가 10 MByte를 초과하므로 전송하실 수 없습니다."));
}

TEST_F(RetentionLimitsTest, BlockedExtensionsCompareInLowerCaseWithTheGeneralListAsFallback) {
  box_.Table()["BLOCK_EXT_CHAT"] = "EXE,bat";
  box_.Table()["BLOCK_EXT"] = "js,readme";
  struct Case {
    const char* name;
    const char* kind;
    bool blocked;
  } cases[] = {
      {"run.exe", "CHAT", true},  {"RUN.BAT", "CHAT", true},      {"tool.exe.txt", "CHAT", false},
      {"a.js", "CHAT", false},    {"a.js", "MESSAGE", true},      {"README", "MESSAGE", true},
      {"exe", "CHAT", true},      {"notes", "MESSAGE", false},    {"a.BAT", "TEAM", false},
  };
  // A kind with its own list uses that list alone: a.js passes as CHAT although the general list
  // has js. MESSAGE and TEAM have none here and take the general one. What is compared is the text
  // after the last dot, so tool.exe.txt counts as txt, and a name without a dot is compared whole,
  // which blocks "README" and "exe".
  for (const Case& c : cases) EXPECT_EQ(IsBlockedExtension(c.name, c.kind), c.blocked) << c.name << " " << c.kind;
  CString found;
  // The third argument receives the extension in lower case, not as it is spelled in the file
  // name.
  ASSERT_TRUE(IsBlockedExtension("Setup.EXE", "CHAT", &found));
  EXPECT_EQ(found, "exe");
  box_.Table().clear();
  EXPECT_FALSE(IsBlockedExtension("run.exe", "CHAT"));
}

TEST_F(RetentionLimitsTest, TheValidityLabelCountsTheKeepingDaysFromTheLine) {
  // Builds a line key: 14 digits of local time followed by four more digits.
  const auto keyOf = [](const QDateTime& t) { return t.toString("yyyyMMddHHmmss") + "0009"; };
  const QDateTime now = QDateTime::currentDateTime();
  box_.Table()["FILE_KEEPING_DAY"] = "3";
  // The line is one day old and is kept for three, so the label must show the date two days from
  // now. The line four days old below ran out yesterday.
  const QDate expiry = now.addDays(-1).addDays(3).date();
  EXPECT_EQ(FormatFileValidity(keyOf(now.addDays(-1))),
            QStringLiteral(u"유효기간 ~") + QString::asprintf("%02d-%02d", expiry.month(), expiry.day()));
  EXPECT_EQ(FormatFileValidity(keyOf(now.addDays(-4))), QStringLiteral(u"유효기간 만료"));
  EXPECT_EQ(FormatFileValidity("2026121909"), "");  // too short
  // Without a number of keeping days there is no label at all, even for a well-formed key.
  box_.Table().clear();
  EXPECT_EQ(FormatFileValidity(keyOf(now)), "");
  // A key of ten digits has no minutes and seconds and gives 0; the 14 digits in the next check
  // are read as local time.
  EXPECT_EQ(TimeKeyToCTime("2026121912"), 0);
  EXPECT_EQ(TimeKeyToCTime("20261219120000"), QDateTime(QDate(2026, 12, 19), QTime(12, 0)).toSecsSinceEpoch());
}

TEST_F(RetentionLimitsTest, OnlyWholeNumbersAreIntervals) {
  struct Case {
    const char* text;
    bool valid;
    int days;
  } cases[] = {{"30", true, 30}, {"0", true, 0}, {"", false, 0}, {"30d", false, 0}, {" 30", false, 0}, {"-1", false, 0}};
  for (const Case& c : cases) {
    // -7 is no result any case expects, so a call that returns true without storing the count is
    // noticed. What days holds after a refusal is left open.
    int days = -7;
    EXPECT_EQ(ParseDayCount(c.text, days), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(days, c.days);
    }
  }
}

TEST_F(RetentionLimitsTest, TheCloudTotalStopsOnceItPassesTheLimit) {
  const QString folder = box_.Path("send");
  WriteFile(folder + "/a.bin", 600 * 1024);
  WriteFile(folder + "/sub/b.bin", 600 * 1024);
  WriteFile(folder + "/sub/c.bin", 600 * 1024);
  WriteFile(folder + "/z.bin", 600 * 1024);
  CStringArray paths;
  // The paths come out depth first and in name order, beginning with the folder itself;
  // sub-folders are listed but add nothing to the sum.
  EXPECT_EQ(SumFolderSize(folder, &paths), 4 * 600 * 1024);
  EXPECT_EQ(paths, (CStringArray{folder, folder + "/a.bin", folder + "/sub", folder + "/sub/b.bin",
                                 folder + "/sub/c.bin", folder + "/z.bin"}));
  box_.Table()["MAX_FILE_CLOUD"] = "1";
  // One MB is 1048576 bytes. a.bin brings the sum to 614400, b.bin to 1228800, which is over, so
  // c.bin and z.bin are not added. The file that passes the limit is part of the result, which
  // lets a caller see that the limit was exceeded.
  EXPECT_EQ(SumFolderSize(folder, nullptr, true), 2 * 600 * 1024);  // stopped after b.bin
  // Without the check the limit cuts nothing, in a sub-folder neither.
  EXPECT_EQ(SumFolderSize(folder), 4 * 600 * 1024);
}

TEST_F(RetentionLimitsTest, TheSiteDepartmentListMatchesCodesOrEverything) {
  qv::SiteLimits().Set(&SiteLimitRules::departments, CStringArray{"D100", "D200"});
  EXPECT_EQ(IsSiteListedDept("D200"), 1);
  EXPECT_EQ(IsSiteListedDept("D300"), 0);
  // The entry ALL_PART matches any code, so D300 is now listed without being named.
  qv::SiteLimits().Set(&SiteLimitRules::departments, CStringArray{"ALL_PART"});
  EXPECT_EQ(IsSiteListedDept("D300"), 1);
}

}  // namespace
