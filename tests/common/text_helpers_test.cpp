/*
 * Checks small text helpers, the pieces of a multipart body, the recent emoticon list, registry
 * reads and the scrambling of employee codes. Tests that need folders, settings or the registry
 * create a SettingsSandbox first; the others compare plain strings.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "common/session_state.h"
#include "common/text_helpers.h"
#include "common/user_folders.h"
#include "settings_sandbox.h"

namespace {

TEST(TextHelpers, DigitsNumbersAndFileNames) {
  EXPECT_EQ(KeepDigitsOnly("010-1234-5678"), "01012345678");
  // Empty text passes, so a caller that needs a number has to check for emptiness as well.
  EXPECT_TRUE(IsAllDigits(""));
  EXPECT_FALSE(IsAllDigits("12a3"));
  EXPECT_TRUE(IsAllDigits("0123"));
  EXPECT_EQ(FloatToString(1.5), "1.500000");

  EXPECT_EQ(GetFileExtension("Report.PDF"), "pdf");
  EXPECT_EQ(GetFileExtension("README"), "");
  EXPECT_EQ(GetLowerFileName("C:\\Temp\\A.TXT"), "a.txt");
  EXPECT_EQ(GetLowerFileName("/home/kim/B.Png"), "b.png");
  // The name is what follows the last slash or backslash; without either the result is empty, not
  // the whole text.
  EXPECT_EQ(GetLowerFileName("A.TXT"), "");
}

TEST(TextHelpers, MultipartParts) {
  EXPECT_EQ(MultipartJsonPart("XyZ", "{\"a\":1}"),
            "--XyZ\r\nContent-Disposition: form-data; name=\"attendees\"\r\nContent-Type: application/json\r\n\r\n"
            "{\"a\":1}\r\n");
  EXPECT_EQ(MultipartClosingBoundary("XyZ"), "\r\n--XyZ--\r\n");
}

TEST(TextHelpers, RecentEmoticonsNewestFirstWithoutFolders) {
  qvtest::SettingsSandbox sandbox;
  // Comes before the folder is asked for, because the user id is process-wide state that user
  // folders may depend on.
  SetMyUserId("kim");
  CStringArray paths{"stale"};
  const CString folder = GetRecentEmoticonsFolder();
  EXPECT_EQ(ListRecentEmoticonFiles(paths), 0);
  EXPECT_TRUE(paths.isEmpty());

  const QDateTime base = QDateTime::currentDateTime().addSecs(-100);
  const struct {
    const char* name;
    // Seconds before the base time. The files are created in neither name nor age order, so only
    // sorting by modification time gives the expected list.
    int age;
  } files[] = {{"old.png", 50}, {"new.png", 0}, {"middle.gif", 20}};
  for (const auto& f : files) {
    QFile file(folder + "/" + f.name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.flush();  // a later flush would stamp the file again
    file.setFileTime(base.addSecs(-f.age), QFileDevice::FileModificationTime);
  }
  // The subfolder is newer than the files, yet the count stays at 3.
  QDir().mkpath(folder + "/sub");
  EXPECT_EQ(ListRecentEmoticonFiles(paths), 3);
  CStringArray names;
  for (const CString& path : paths) {
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    names << QFileInfo(path).fileName();
  }
  EXPECT_EQ(names.join(","), "new.png,middle.gif,old.png");
  SetMyUserId(CString());
}

TEST(TextHelpers, RegistryReadersAndTheSignOnAgent) {
  qvtest::SettingsSandbox sandbox;
  EXPECT_EQ(ReadHkcuString("Software\\Quorvex\\Test", "Missing"), "");
  ASSERT_TRUE(qv::WriteRegistryString(HKEY_CURRENT_USER, "Software\\Quorvex\\Test", "Name", QStringLiteral(u"값")));
  EXPECT_EQ(ReadHkcuString("Software\\Quorvex\\Test", "Name"), QStringLiteral(u"값"));
  EXPECT_EQ(ReadRegistryText(HKEY_CURRENT_USER, "Software\\Quorvex\\Test", "Other"), "");
  EXPECT_EQ(ReadSsoAgentValue("LoginId"), "");  // no agent configured
  qv::DeleteRegistryKey(HKEY_CURRENT_USER, "Software\\Quorvex\\Test");
}

TEST(TextHelpers, ScrambledEmployeeCodes) {
  qvtest::SettingsSandbox sandbox;
  const CString first = ScrambleEmployeeCode("123");
  const CString second = ScrambleEmployeeCode("123");
  // A code of up to four digits gives a 19-digit text, followed by a check number of at least one
  // digit.
  ASSERT_GE(first.size(), 20);
  const CString digits = first.left(19);
  EXPECT_TRUE(IsAllDigits(first));
  EXPECT_EQ(first.mid(19), QString::number(EmployeeCodeCheckNumber(digits)));
  // "123" is filled up to "0123" before its digits go to positions 1, 6, 10 and 15.
  EXPECT_EQ(CString() + digits[1] + digits[6] + digits[10] + digits[15], "0123");  // the default positions
  // The same code gives a different text at each of these calls, because the other positions hold
  // changing digits.
  EXPECT_NE(first.left(19), second.left(19));

  sandbox.Installed("Client.ini", "SETTING", "EMPLOYEE_CODE_POSITIONS", "0,1,2,3");
  // The positions were already read by the calls above, so the cached value has to go first.
  ClearIniValueCache();
  EXPECT_TRUE(ScrambleEmployeeCode("4567").startsWith("4567"));
  // Has three positions instead of four, repeats one and points past the 19 digits.
  sandbox.Installed("Client.ini", "SETTING", "EMPLOYEE_CODE_POSITIONS", "0,0,99");  // unusable: the defaults
  ClearIniValueCache();
  const CString fallback = ScrambleEmployeeCode("4567");
  EXPECT_EQ(CString() + fallback[1] + fallback[6] + fallback[10] + fallback[15], "4567");
  // Digits beyond the fourth lengthen the text by one each: 19 + 2 = 21, and the check number
  // starts after them.
  const CString longer = ScrambleEmployeeCode("123456");  // six digits: a 21-digit text
  EXPECT_EQ(longer.mid(21), QString::number(EmployeeCodeCheckNumber(longer.left(21))));
}

}  // namespace
