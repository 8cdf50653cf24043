// The login form's stored values without windows: the saved-ID list, the company file
// look-ups, the seal of the kept password, the server-store switches the login module
// reloads, and the choices made from LOGIN_DLL.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "app/quorvexdesk_app.h"
#include "common/debug_log.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "login/company_list.h"
#include "login/form_choices.h"
#include "login/login_appearance.h"
#include "login/login_view.h"
#include "login/saved_password.h"
#include "platform/text_file_encoding.h"
#include "support/file_bytes.h"
#include "support/killed_write.h"
#include "support/program_folders.h"

namespace {

// The settings table as a map, installed for each test.
class LoginValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigTableAccess access;
    access.get = [this](const CString& key, const CString& absent) {
      const auto it = table_.find(key);
      return it == table_.end() || it->second.isEmpty() ? absent : it->second;
    };
    access.set = [this](const CString& key, const CString& value) {
      table_[key] = value;
      return 1;
    };
    SetConfigTableAccess(access);
    ClearIniValueCache();
    SetSiteCode(CString());
    SetLaunchLoginPair(CString(), CString());
  }
  void TearDown() override { SetConfigTableAccess(ConfigTableAccess()); }
  void WriteProgramFile(const QString& name, const QByteArray& bytes) {
    QFile file(folders_.ProgramDir() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  qvtest::ProgramFolders folders_;
  std::map<CString, CString> table_;
};

TEST_F(LoginValuesTest, SavedIdListKeepsEachIdOnceComparedExactly) {
  CLoginView view;
  view.AddToLoginIdList("kim");
  EXPECT_EQ(table_["LOGIN_ID_LIST"], "kim");  // no leading ","
  EXPECT_EQ(table_["LAST_LOGIN_ID"], "kim");
  view.AddToLoginIdList("kim");
  view.AddToLoginIdList("Kim");
  EXPECT_EQ(table_["LOGIN_ID_LIST"], "kim,Kim");
  EXPECT_EQ(view.SavedIds(), (CStringArray{"kim", "Kim"}));
  // A sign-in through a launch pair, or the module's "keep no last ID", leaves it.
  SetLaunchLoginPair("lee", "key");
  view.AddToLoginIdList("lee");
  EXPECT_EQ(table_["LAST_LOGIN_ID"], "Kim");
  SetLaunchLoginPair(CString(), CString());
  table_["SAVE_LAST_LOGIN_ID"] = "N";
  view.AddToLoginIdList("park");
  EXPECT_EQ(table_["LAST_LOGIN_ID"], "Kim");
  EXPECT_EQ(table_["LOGIN_ID_LIST"], "kim,Kim,lee,park");
}

TEST_F(LoginValuesTest, TheCompanyFileIsUtf16WithItsLinesJoined) {
  EXPECT_EQ(LoadCompanyList(), "");  // no file
  // With or without its mark; CR LF and LF both end a line.
  const QString lines = QStringLiteral(u"{\"Company\": [\r\n{\"CompanyName\": \"본사\"},\n{}]}\r\n");
  const QString joined = QStringLiteral(u"{\"Company\": [{\"CompanyName\": \"본사\"},{}]}");
  WriteProgramFile("CompanyList.txt", qv::EncodeTextFile(lines, qv::TextFileEncoding::Utf16Le));
  EXPECT_EQ(LoadCompanyList(), joined);
  WriteProgramFile("CompanyList.txt", qv::EncodeTextBody(lines, qv::TextFileEncoding::Utf16Le));
  EXPECT_EQ(LoadCompanyList(), joined);
}

// A file that is plainly not UTF-16 is read as the profile files are, and a file that
// gives no company is said once in the debug log.
TEST_F(LoginValuesTest, ACompanyFileThatIsPlainlyNotUtf16IsReadAsUtf8OrCp949) {
  const QString list = QStringLiteral(u"{\"Company\": [{\"CompanyName\": \"본사\", \"CompanyCode\": \"100\"}]}");
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {
      {"UTF-16LE with its mark", qv::EncodeTextFile(list, qv::TextFileEncoding::Utf16Le)},
      {"UTF-16LE without a mark", qv::EncodeTextBody(list, qv::TextFileEncoding::Utf16Le)},
      {"UTF-8 with its mark", qv::EncodeTextFile(list, qv::TextFileEncoding::Utf8Bom)},
      {"UTF-8 without a mark", list.toUtf8()},
      {"CP949", qv::EncodeTextFile(list, qv::TextFileEncoding::Ansi)},
      {"UTF-8 of odd length with a zero byte", list.toUtf8() + QByteArray(1, '\0')},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    WriteProgramFile("CompanyList.txt", file.bytes);
    EXPECT_EQ(GetCompanyCodeByName(QStringLiteral(u"본사")), "100");
  }

  Switches().networkLog = 1;
  WriteProgramFile("CompanyList.txt", R"({"Other": []})");
  EXPECT_TRUE(ReadCompanyEntries().empty());
  EXPECT_TRUE(ReadCompanyEntries().empty());
  QFile log(CurrentDebugLogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(log.readAll().count("CompanyList.txt (13 bytes) gives no company"), 1);
  CloseDebugLog();
  Switches().networkLog = 0;
}

TEST_F(LoginValuesTest, CompanyLookupsReadTheFile) {
  EXPECT_EQ(GetCompanyCodeByName(QStringLiteral(u"본사")), "");  // no file
  WriteProgramFile("CompanyList.txt", qv::EncodeTextFile(R"({"Other": []})", qv::TextFileEncoding::Utf16Le));
  EXPECT_EQ(GetCompanyNameByCode("100"), "");
  WriteProgramFile("CompanyList.txt", qv::EncodeTextFile(QString::fromUtf8(R"({"Company": [
      {"CompanyName": "본사", "CompanyCode": "100"}, {"CompanyName": "지사", "CompanyCode": "200"},
      {"CompanyName": "본사", "CompanyCode": "300"}]})"),
                                                         qv::TextFileEncoding::Utf16Le));
  EXPECT_EQ(GetCompanyCodeByName(QStringLiteral(u"본사")), "100");  // the first of two
  EXPECT_EQ(GetCompanyNameByCode("200"), QStringLiteral(u"지사"));
  EXPECT_EQ(GetCompanyCodeByName(QStringLiteral(u"없음")), "");
}

TEST_F(LoginValuesTest, KeptPasswordIsSealedAndReadsBackPlain) {
  StoreSavedPassword("LAST_LOGIN_PASSWORD", QStringLiteral(u"비밀pw1"));
  const CString stored = table_["LAST_LOGIN_PASSWORD"];
  EXPECT_TRUE(IsPasswordSeal(stored));
  EXPECT_FALSE(stored.contains("pw1"));
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), QStringLiteral(u"비밀pw1"));
  EXPECT_EQ(QFile(PasswordKeyFilePath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
  // Two seals of one password differ (a fresh nonce each time).
  StoreSavedPassword("PASSWORD", QStringLiteral(u"비밀pw1"));
  EXPECT_NE(table_["PASSWORD"], stored);
  // The sign-on marker is never stored; empty removes the value.
  StoreSavedPassword("LAST_LOGIN_PASSWORD", CString(QChar(u'\b')));
  EXPECT_EQ(table_["LAST_LOGIN_PASSWORD"], stored);
  StoreSavedPassword("LAST_LOGIN_PASSWORD", CString());
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "");
}

TEST_F(LoginValuesTest, OldPlainValuesReadAndDamagedOrKeylessSealsReadEmpty) {
  table_["LAST_LOGIN_PASSWORD"] = "oldplain";
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "oldplain");
  StoreSavedPassword("LAST_LOGIN_PASSWORD", ReadSavedPassword("LAST_LOGIN_PASSWORD"));
  EXPECT_TRUE(IsPasswordSeal(table_["LAST_LOGIN_PASSWORD"]));
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "oldplain");
  // One changed character of the seal: it does not open.
  CString damaged = table_["LAST_LOGIN_PASSWORD"];
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
  table_["LAST_LOGIN_PASSWORD"] = damaged;
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "");
  table_["LAST_LOGIN_PASSWORD"] = "QVSEAL1:short";
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "");
  // The user's key lost: the seal reads empty; the next store makes a new key.
  StoreSavedPassword("LAST_LOGIN_PASSWORD", "again");
  ASSERT_TRUE(QFile::remove(PasswordKeyFilePath()));
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "");
  StoreSavedPassword("LAST_LOGIN_PASSWORD", "again");
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "again");
}

// The first seal writes the user's key; a write killed at any byte of it (a crash, a
// full disk) leaves no key or the whole key, never a cut one, and the next seal works.
TEST_F(LoginValuesTest, AKeyWriteKilledAtAnyByteLeavesNoKeyOrTheWholeKey) {
  for (long long limit = 0; limit <= 32; limit += (limit < 30 ? 7 : 1)) {
    SCOPED_TRACE(limit);
    QFile::remove(PasswordKeyFilePath());
    const qvtest::KilledWriteEnd end =
        qvtest::RunWriteKilledPast(limit, [] { StoreSavedPassword("LAST_LOGIN_PASSWORD", "pw"); });
    EXPECT_EQ(end, limit < 32 ? qvtest::KilledWriteEnd::Killed : qvtest::KilledWriteEnd::Finished);
    const QByteArray key = qvtest::ReadFileBytes(PasswordKeyFilePath());
    EXPECT_EQ(key.size() == 32 ? QByteArray("<whole>") : key, QByteArray(limit < 32 ? "<missing>" : "<whole>"));
    StoreSavedPassword("LAST_LOGIN_PASSWORD", "again");
    EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "again");
  }
}

TEST_F(LoginValuesTest, EncodedCredentialsEditionKeepsItsKeyNamesAndReadsItsOldBase64) {
  SetSiteCode("SITE29");
  const CString storageKey = Base64EncodeText("LAST_LOGIN_PASSWORD");
  table_[storageKey] = Base64EncodeText("legacy");
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "legacy");
  StoreSavedPassword("LAST_LOGIN_PASSWORD", "legacy");
  EXPECT_TRUE(IsPasswordSeal(table_[storageKey]));
  EXPECT_EQ(table_.count("LAST_LOGIN_PASSWORD"), 0u);
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "legacy");
}

TEST_F(LoginValuesTest, ReloadedServerDatabaseSwitchesFollowTheInstalledKey) {
  struct Case {
    const char* value;  // nullptr: the key is absent
    WPARAM flag;
    int before;
    int after;
  };
  const Case cases[] = {
      {"TALK|TEAMTALK", 1, 0, 9}, {"TALK|TEAMTALK", 1, 32, 41}, {"talk|teamtalk", 1, 5, 5}, {"Y", 1, 32, 15},
      {"N", 1, 15, 0},            {"", 1, 15, 0},               {nullptr, 1, 7, 7},         {"JSON", 1, 2, 2},
      {"Y", 0, 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "absent" : c.value);
    QFile::remove(folders_.ProgramDir() + "Client.ini");
    if (c.value != nullptr) {
      WriteProgramFile("Client.ini", QByteArray("[CLIENT]\nUSE_SERVERDATABASE=") + c.value + "\n");
    }
    EXPECT_EQ(ReloadedServerDatabaseSwitches(c.flag, c.before), c.after);
  }
}

TEST_F(LoginValuesTest, LoginDllChoosesTheVariantAndTheSignOnBranch) {
  EXPECT_EQ(ChooseLoginFormVariant(""), LoginFormVariant::kStandard);
  EXPECT_EQ(ChooseLoginFormVariant("SIMPLE.mod"), LoginFormVariant::kSimple);
  EXPECT_EQ(ChooseLoginFormVariant("x.SIMPLE.mod"), LoginFormVariant::kStandard);
  EXPECT_EQ(ChooseLoginFormVariant("simple.mod"), LoginFormVariant::kStandard);
  EXPECT_EQ(ChooseLoginFormVariant("module"), LoginFormVariant::kModule);
  const SignOnPrefix before = FindSignOnPrefix("abSITE69.lib.dll");
  EXPECT_EQ(before.branch, SignOnBranch::kSite69);
  EXPECT_EQ(before.moduleName, "9.lib.dll");  // the text after the first seven characters
  EXPECT_EQ(FindSignOnPrefix("SOLDEN.x.dll").moduleName, "x.dll");
  EXPECT_EQ(FindSignOnPrefix("VELSIGNON.x.dll").branch, SignOnBranch::kParticular);
  EXPECT_EQ(FindSignOnPrefix("plain.dll").branch, SignOnBranch::kNone);
  // The module is a file of the program folder only.
  EXPECT_EQ(LoginModuleFilePath("Sso.dll"), GetProgramFolder() + "Sso.so");
  EXPECT_EQ(LoginModuleFilePath("Sso"), GetProgramFolder() + "Sso.so");
  EXPECT_EQ(LoginModuleFilePath("../Sso.dll"), "");
  EXPECT_EQ(LoginModuleFilePath("/tmp/Sso.so"), "");
  EXPECT_EQ(ParseLoginBackgroundColour("10,20,30"), RGB(10, 20, 30));
  EXPECT_EQ(ParseLoginBackgroundColour("200"), RGB(0, 0, 200));
  EXPECT_EQ(ParseLoginBackgroundColour("300,1,2"), RGB(44, 1, 2));
}

}  // namespace
