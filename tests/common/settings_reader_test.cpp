/*
 * Checks how a setting is found among the configuration table, the per-user ini files and the
 * installed ones, and how marks in a value, a cache and the caller's default change the outcome.
 * Most tests fill a sandbox with table rows and ini keys, then read through the functions under
 * test; some read the files directly to see what was really written. The last group covers the
 * database file, which is moved aside when the installed version differs from the one recorded for
 * the user.
 */
#include "common/settings_reader.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "common/settings_sandbox.h"
#include "common/site_code.h"

namespace {

class SettingsReaderTest : public ::testing::Test {
 protected:
  qvtest::SettingsSandbox box;
};

TEST_F(SettingsReaderTest, ReadSettingWithFileReadsOnlyTheInstalledCopy) {
  // A key that exists with an empty value is treated like a missing one and gives the default.
  box.Installed("Client.ini", "CLIENT", "EMPTY", "");
  box.Installed("Client.ini", "CLIENT", "SET", "installed");
  box.User("Client.ini", "CLIENT", "SET", "user");
  box.User("Client.ini", "CLIENT", "ONLY_USER", "user");
  EXPECT_EQ(ReadSetting("CLIENT", "EMPTY", "Client.ini", "dflt"), "dflt");
  EXPECT_EQ(ReadSetting("CLIENT", "SET", "Client.ini", "dflt"), "installed");
  EXPECT_EQ(ReadSetting("CLIENT", "ONLY_USER", "Client.ini", "dflt"), "dflt");
  EXPECT_EQ(ReadSetting("CLIENT", "MISSING", "Client.ini", "dflt"), "dflt");
}

TEST_F(SettingsReaderTest, ReadSettingWithoutFileFallsThroughTablePerUserAndInstalledSettingIni) {
  struct Case {
    const char* table;      // nullptr: no row
    const char* userIni;    // nullptr: no key
    const char* installed;  // nullptr: no key
    const char* expected;
  } cases[] = {
      {"table", "user", "installed", "table"},
      {"[NULL]", "user", "installed", "user"},
      {"", "user", "installed", "user"},
      {nullptr, "[NULL]", "installed", "installed"},
      {nullptr, "", "installed", "installed"},
      {"", "[NULL]", nullptr, "dflt"},
      {nullptr, nullptr, "", "dflt"},
  };
  // The places are asked in the order table, per-user file, installed file, default. Both an empty
  // value and the text "[NULL]" mean "nothing here" and pass the question on: table "", user
  // "[NULL]" and no installed key end at "dflt".
  for (const Case& c : cases) {
    // A new sandbox per case keeps the rows and keys of earlier cases out of this one.
    qvtest::SettingsSandbox fresh;
    if (c.table) fresh.Table()["OPT/KEY"] = c.table;
    if (c.userIni) fresh.User("Setting.ini", "OPT", "KEY", c.userIni);
    if (c.installed) fresh.Installed("Setting.ini", "OPT", "KEY", c.installed);
    EXPECT_EQ(ReadSetting("OPT", "KEY", "", "dflt"), c.expected)
        << "table=" << (c.table ? c.table : "-") << " user=" << (c.userIni ? c.userIni : "-");
  }
}

TEST_F(SettingsReaderTest, WithoutTheTableHookTheTableReadsAsAbsent) {
  // Empty hooks stand for a table that is not there: reads go on to the files, writes return 0,
  // and a direct read gives back the default passed in.
  SetConfigTableAccess(ConfigTableAccess{});
  box.Installed("Setting.ini", "OPT", "KEY", "installed");
  EXPECT_EQ(ReadSetting("OPT", "KEY", "", "dflt"), "installed");
  EXPECT_EQ(WriteConfigTable("OPT/KEY", "x"), 0);
  EXPECT_EQ(ReadConfigTable("OPT/KEY", "[NULL]"), "[NULL]");
}

TEST_F(SettingsReaderTest, ReadIniCachedMarksDecideBetweenInstalledAndUserValues) {
  struct Case {
    const char* installed;  // nullptr: no key
    const char* user;       // nullptr: no key
    const char* defaultValue;
    const char* stripped;
    const char* kept;
  } cases[] = {
      {"Y", "N", "", "N", "N"},
      {"[H]Y", "N", "", "Y", "[H]Y"},
      {"[D]Y", "N", "", "Y", "[D]Y"},
      {"[D][H]Y", "N", "", "[H]Y", "[D][H]Y"},  // the "[H]" test comes first
      {"[H][D]Y", "N", "", "Y", "[H][D]Y"},
      {nullptr, "Y", "[H]N", "N", "[H]N"},      // a marked default wins over the user
      {nullptr, "[NULL]", "dflt", "dflt", "dflt"},
      {nullptr, "", "dflt", "dflt", "dflt"},
      {"", nullptr, "dflt", "dflt", "dflt"},
      {"installed", nullptr, "dflt", "installed", "installed"},
  };
  // A user value normally wins over the installed one. An installed value that begins with "[H]"
  // or "[D]" wins over the user's. Stripping looks for "[H]" at the front, then for "[D]", each
  // once: "[H][D]Y" becomes "Y", but "[D][H]Y" loses only its "[D]" and becomes "[H]Y".
  for (const Case& c : cases) {
    qvtest::SettingsSandbox fresh;
    if (c.installed) fresh.Installed("Client.ini", "TALK", "OPT", c.installed);
    if (c.user) fresh.User("Client.ini", "TALK", "OPT", c.user);
    const std::string label = std::string("installed=") + (c.installed ? c.installed : "-") +
                              " user=" + (c.user ? c.user : "-");
    // The last argument turns the cache off, so both reads work from the files. The one before it
    // asks for the mark to be kept.
    EXPECT_EQ(ReadIniCached("TALK", "OPT", "Client.ini", c.defaultValue, false, false), c.stripped) << label;
    EXPECT_EQ(ReadIniCached("TALK", "OPT", "Client.ini", c.defaultValue, true, false), c.kept) << label;
  }
}

TEST_F(SettingsReaderTest, CacheKeepsTheFirstValueUntilReadFreshOrWrittenByTheClient) {
  box.Installed("Client.ini", "CLIENT", "USE_QUICK_MENU", "[H]Y");
  EXPECT_EQ(ReadIniCached("CLIENT", "USE_QUICK_MENU", "Client.ini", "N"), "Y");
  // Changes the file behind the reader's back; the next read still gives "Y" because the value
  // comes from the cache.
  box.Installed("Client.ini", "CLIENT", "USE_QUICK_MENU", "N");
  EXPECT_EQ(ReadIniCached("CLIENT", "USE_QUICK_MENU", "Client.ini", "N"), "Y");
  // The cached value keeps its mark for callers that ask for it.
  EXPECT_EQ(ReadIniCached("CLIENT", "USE_QUICK_MENU", "Client.ini", "N", true), "[H]Y");
  // Reading past the cache is what brings the new file value to light.
  EXPECT_EQ(ReadIniCached("CLIENT", "USE_QUICK_MENU", "Client.ini", "N", false, false), "N");
  // Lookups are case-sensitive: another spelling is another entry.
  EXPECT_EQ(ReadIniCached("client", "USE_QUICK_MENU", "Client.ini", "x"), "N");

  box.Installed("Client.ini", "TALK", "FONT_COLOR", "[H]RED");
  EXPECT_EQ(ReadIniCached("TALK", "FONT_COLOR", "Client.ini", ""), "RED");
  // The write also replaces the cached value. Read from the files, the installed "[H]RED" would
  // win over the user's BLUE, so the new colour is seen here only through the cache.
  WriteUserIni("TALK", "FONT_COLOR", "BLUE", "Client.ini");
  EXPECT_EQ(ReadIniCached("TALK", "FONT_COLOR", "Client.ini", ""), "BLUE");
  CString written;
  // Reads the file itself, without cache or marks, to show what is on the disk.
  ReadProfileText(box.UserDir() + "Client.ini", "TALK", "FONT_COLOR", "", written);
  EXPECT_EQ(written, "BLUE");
  CString installed;
  ReadProfileText(box.ProgramDir() + "Client.ini", "TALK", "FONT_COLOR", "", installed);
  EXPECT_EQ(installed, "[H]RED") << "the installed file is never written";
}

// found is 1 only when one of the files gave the value; the caller's default, taken
// for a key in neither file or for an empty one, is not finding it.
TEST_F(SettingsReaderTest, ReadIniCachedExTellsWhetherAFileGaveTheValue) {
  box.Installed("Client.ini", "A", "INSTALLED", "v");
  box.User("Client.ini", "A", "USER", "v");
  box.Installed("Client.ini", "A", "EMPTY", "");
  box.Installed("Client.ini", "A", "EMPTY_WITH_DEFAULT", "");
  struct Case {
    const char* key;
    const char* defaultValue;
    const char* value;
    int found;
  } cases[] = {
      {"INSTALLED", "", "v", 1},
      {"USER", "", "v", 1},
      {"MISSING", "", "", 0},
      {"MISSING_WITH_DEFAULT", "d", "d", 0},
      {"EMPTY", "", "", 0},
      {"EMPTY_WITH_DEFAULT", "d", "d", 0},
  };
  // Each key is read twice: the first read goes to the files and sets found to 0 or 1, the second
  // is answered from the cache. The -1 set before each call shows whether found was written, so a
  // caller that needs it must not rely on a cached read.
  for (const Case& c : cases) {
    int found = -1;
    EXPECT_EQ(ReadIniCachedEx("A", c.key, "Client.ini", found, c.defaultValue, false, true), c.value) << c.key;
    EXPECT_EQ(found, c.found) << c.key;
    found = -1;
    ReadIniCachedEx("A", c.key, "Client.ini", found, c.defaultValue, false, true);
    EXPECT_EQ(found, -1) << c.key << ": a cache hit leaves found alone";
  }
}

TEST_F(SettingsReaderTest, LongValuesAreCutTo4095Characters) {
  // 905 characters more than are kept, so both ways of reading have to cut the value.
  const QString longValue(5000, QLatin1Char('x'));
  box.Installed("Client.ini", "A", "LONG", longValue);
  EXPECT_EQ(ReadSetting("A", "LONG", "Client.ini", "").size(), 4095);
  EXPECT_EQ(ReadIniCached("A", "LONG", "Client.ini", "").size(), 4095);
}

TEST_F(SettingsReaderTest, ReadConfigThenIniPrefersTheTable) {
  box.Installed("Client.ini", "MESSAGE", "MAX", "[H]10");
  // With no table row the ini value is used, and its mark is stripped.
  EXPECT_EQ(ReadConfigThenIni("MAX_FILE", "Client.ini", "MESSAGE", "MAX", "1"), "10");
  // The row wins even over an ini value that is marked "[H]".
  box.Table()["MAX_FILE"] = "20";
  EXPECT_EQ(ReadConfigThenIni("MAX_FILE", "Client.ini", "MESSAGE", "MAX", "1"), "20");
}

TEST_F(SettingsReaderTest, WriteSettingSendsFontsToSettingIniAndTheRestToTheTable) {
  // Only FONT and FONT_SIZE of the section BASE go to the per-user Setting.ini. The section counts
  // as well as the key, so TALK/FONT lands in the table.
  WriteSetting("BASE", "FONT", "굴림");
  WriteSetting("BASE", "FONT_SIZE", "9");
  WriteSetting("BASE", "OTHER", "1");
  WriteSetting("TALK", "FONT", "2");
  CString font, size;
  ReadProfileText(box.UserDir() + "Setting.ini", "BASE", "FONT", "", font);
  ReadProfileText(box.UserDir() + "Setting.ini", "BASE", "FONT_SIZE", "", size);
  EXPECT_EQ(font, "굴림");
  EXPECT_EQ(size, "9");
  // The font must not be in the table too: ReadSetting asks the table first, and a row there would
  // hide the file's value.
  EXPECT_EQ(box.Table().count("BASE/FONT"), 0u);
  EXPECT_EQ(box.Table()["BASE/OTHER"], "1");
  EXPECT_EQ(box.Table()["TALK/FONT"], "2");
  // Both come back through ReadSetting with an empty file name.
  EXPECT_EQ(ReadSetting("BASE", "FONT", "", ""), "굴림");
  // Found in the table, while the font above is found in the per-user file after the table has no
  // row for it.
  EXPECT_EQ(ReadSetting("TALK", "FONT", "", ""), "2");
}

TEST_F(SettingsReaderTest, StoredValuesRoundTripThroughBase64AndLoseTheSiteCode) {
  // The code stands at both ends, so the test sees that it is removed from the front and the back.
  const CString text = "SITE42비밀 값SITE42";
  EXPECT_EQ(DecodeStoredValue(Base64EncodeText(text)), text) << "no site code set";
  // The site code is picked up from this key on demand; the same encoded text now decodes without
  // it.
  box.Installed("Client.ini", "MAINVIEW", "CUSTOMSKIN", "SITE42");
  EXPECT_EQ(DecodeStoredValue(Base64EncodeText(text)), "비밀 값");
  EXPECT_EQ(GetSiteCode(), "SITE42");
  // The text goes through the ANSI code page (CP949), not UTF-8.
  EXPECT_EQ(Base64EncodeText("가"), "sKE=");
  // Three bytes fill one group of four characters, so there is no '=' at the end. Encoding twice,
  // below, is the same as encoding this result once more.
  EXPECT_EQ(Base64EncodeAnsi("abc"), "YWJj");
  EXPECT_EQ(Base64EncodeTwice("abc"), Base64EncodeText("YWJj"));
  EXPECT_EQ(DecodeStoredValue("Y="), "") << "a misplaced '=' is refused";
  // The site code outlives the sandbox, and if it stayed set, later decoding would go on removing
  // it.
  SetSiteCode("");
}

// Adds a database file in the sandbox to the settings fixture. The content is plain text, as these
// tests look only at names and places of files.
class DatabaseVersionTest : public SettingsReaderTest {
 protected:
  QString db() const { return box.Path("QuorvexChat.db"); }
  void MakeFile(const QString& path, const QByteArray& content) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  // The pattern needs a dot after "db", so neither the database in use nor its "-wal" and "-shm"
  // files match. Sorting by name puts a moved main file before its journals, because its name is
  // the beginning of theirs.
  QStringList MovedAside() const {
    return QDir(box.Path("")).entryList({"QuorvexChat.db.*"}, QDir::Files, QDir::Name);
  }
};

TEST_F(DatabaseVersionTest, SameVersionLeavesTheFileInPlace) {
  MakeFile(db(), "main");
  MoveDatabaseOnVersionChange(db());  // both read "1.0"
  // Two equal versions other than the default must also leave the file alone.
  box.Installed("Setting.ini", "DATABASE", "VERSION", "2.0");
  box.User("Setting.ini", "DATABASE", "VERSION", "2.0");
  MoveDatabaseOnVersionChange(db());
  EXPECT_TRUE(QFile::exists(db()));
  EXPECT_TRUE(MovedAside().isEmpty());
}

TEST_F(DatabaseVersionTest, ChangedVersionMovesTheFileWithItsJournalsAndRecordsTheVersion) {
  MakeFile(db(), "main");
  // SQLite keeps recent changes in the "-wal" file, so it has to move together with the database;
  // left behind, it would lie beside a new database it does not belong to.
  MakeFile(db() + "-wal", "wal");
  MakeFile(db() + "-shm", "shm");
  // The user has no version recorded, which reads as "1.0", so an installed "2.0" counts as a
  // change.
  box.Installed("Setting.ini", "DATABASE", "VERSION", "2.0");
  MoveDatabaseOnVersionChange(db());
  EXPECT_FALSE(QFile::exists(db()));
  EXPECT_FALSE(QFile::exists(db() + "-wal"));
  EXPECT_FALSE(QFile::exists(db() + "-shm"));
  const QStringList moved = MovedAside();
  // An ASSERT, because first() below must not be called on an empty list.
  ASSERT_EQ(moved.size(), 3) << moved.join(",").toStdString();
  const QString aside = moved.first();
  // What follows the prefix is the 18-character key; both journals must carry the same one, with
  // their own suffix after it.
  const QString key = aside.mid(QString("QuorvexChat.db.").size());
  EXPECT_EQ(key.size(), 18);
  EXPECT_TRUE(QFile::exists(box.Path(aside + "-wal")));
  EXPECT_TRUE(QFile::exists(box.Path(aside + "-shm")));
  CString version;
  ReadProfileText(box.UserDir() + "Setting.ini", "DATABASE", "VERSION", "", version);
  EXPECT_EQ(version, "2.0");
  // The move recorded "2.0" for the user, so a second call must not add files to the three.
  MoveDatabaseOnVersionChange(db());
  EXPECT_EQ(MovedAside().size(), 3) << "the second open finds the versions equal";
}

// A per-user file cut inside its VERSION line (a crash or a full disk during a write)
// keeps the store, and the line is written whole again.
TEST_F(DatabaseVersionTest, AVersionLineCutByACrashKeepsTheStoreAndIsRewritten) {
  // MakeFile does not create folders, and the per-user file is written here without the settings
  // functions.
  ASSERT_TRUE(QDir().mkpath(box.UserDir()));
  // The font name is given as UTF-8 bytes, and the text stops right after the section line so that
  // each cut can be added as the last line.
  const QByteArray head = "[BASE]\r\nFONT=\xeb\xa7\x91\xec\x9d\x80 \xea\xb3\xa0\xeb\x94\x95\r\n[DATABASE]\r\n";
  // None of these ends with a line break, which marks the line as cut. "VERSION=2." is the telling
  // one: it holds a value that differs from "2.0", yet it must not move the store.
  for (const QByteArray& cut : {QByteArray("VERSION="), QByteArray("VERSION=2."), QByteArray("VERSION =")}) {
    SCOPED_TRACE(cut.toStdString());
    MakeFile(db(), "main");
    box.Installed("Setting.ini", "DATABASE", "VERSION", "2.0");
    MakeFile(box.UserDir() + "Setting.ini", head + cut);
    // The file was replaced without the reader knowing, so a value cached in the round before
    // could hide the new cut.
    ClearIniValueCache();
    MoveDatabaseOnVersionChange(db());
    EXPECT_TRUE(QFile::exists(db()));
    EXPECT_TRUE(MovedAside().isEmpty());
    CString version, font;
    ReadProfileText(box.UserDir() + "Setting.ini", "DATABASE", "VERSION", "", version);
    ReadProfileText(box.UserDir() + "Setting.ini", "BASE", "FONT", "", font);
    EXPECT_EQ(version, "2.0");
    // Writing the version line again must leave the rest of the file as it was.
    EXPECT_EQ(font, "맑은 고딕");
  }
  // An empty value with its line end is no version either; two whole versions still differ.
  MakeFile(box.UserDir() + "Setting.ini", head + "VERSION=\r\n");
  MoveDatabaseOnVersionChange(db());
  EXPECT_TRUE(MovedAside().isEmpty());
  // This line is whole, so 1.9 against 2.0 is a real change and the store moves. Only one file is
  // moved since no journals were made here.
  MakeFile(box.UserDir() + "Setting.ini", head + "VERSION=1.9\r\n");
  MoveDatabaseOnVersionChange(db());
  EXPECT_FALSE(QFile::exists(db()));
  EXPECT_EQ(MovedAside().size(), 1);
}

TEST_F(DatabaseVersionTest, MissingDatabaseStillRecordsTheNewVersion) {
  box.Installed("Setting.ini", "DATABASE", "VERSION", "3.1");
  // There is nothing to move, but the version must still be recorded. Otherwise a database created
  // later would be moved aside at the next call, as the versions would still differ.
  MoveDatabaseOnVersionChange(db());
  CString version;
  ReadProfileText(box.UserDir() + "Setting.ini", "DATABASE", "VERSION", "", version);
  EXPECT_EQ(version, "3.1");
  EXPECT_TRUE(MovedAside().isEmpty());
}

}  // namespace
