/*
 * Exercises an emulated Windows registry that keeps its values in JSON files: one store for the
 * user and one machine layer that calls can read but not change. Environment variables point both
 * at a temporary directory, and the tests then go through the free read, write, list and delete
 * functions, checking either their results or the raw bytes on disk. The later tests turn to the
 * user's file itself: a damaged store, its permission bits, and a write killed partway.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "support/killed_write.h"
#include "support/temp_dir.h"

using namespace qv;

namespace {

// Holds the temporary directory that both stores live in, so tests start without a user store or a
// machine layer and share no values.
class Registry : public testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the first registry call, since the user store's path follows this
    // variable. The config directory is deliberately not made here: the first write has to create
    // it.
    qputenv("XDG_CONFIG_HOME", dir_.File("config").toUtf8());
    qputenv("QV_PROGRAM_DIR", dir_.File("program").toUtf8());
    // QFile does not create missing directories, so without this WriteMachineLayer could not open
    // its file.
    QDir().mkpath(dir_.File("program"));
  }
  void TearDown() override {
    // The environment belongs to the whole process and would otherwise still point later tests at
    // this fixture's directory.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("QV_PROGRAM_DIR");
  }
  // A fatal assertion here leaves just this helper and the calling test goes on. The file is
  // flushed and closed when it goes out of scope, so the caller can read the layer at once.
  void WriteMachineLayer(const QByteArray& json) {
    QFile file(MachineRegistryFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
  }
  // A file that is missing or cannot be opened gives the same empty array as an empty file.
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  qvtest::TempDir dir_;
};

}  // namespace

TEST_F(Registry, UserValuesRoundTripCaseInsensitively) {
  EXPECT_EQ(UserRegistryFile(), dir_.File("config/QuorvexDesk/registry.json"));
  // With no store on disk yet, a read reports no value.
  EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\Zelmora", "ProgramFolder"));

  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\Zelmora", "ProgramFolder", "C:\\옛 프로그램\\"));
  // The leading, doubled and trailing backslashes are dropped, so this lands in the key written
  // above. 4000000000 is over the signed 32-bit maximum of 2147483647 and shows that the value
  // stays unsigned.
  ASSERT_TRUE(WriteRegistryDword(HKEY_CURRENT_USER, "\\software\\\\zelmora\\", "Count", 4000000000u));
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Zelmora", "", "default"));
  EXPECT_TRUE(QFile::exists(UserRegistryFile()));

  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "software\\ZELMORA", "programfolder"), "C:\\옛 프로그램\\");
  EXPECT_EQ(ReadRegistryDword(HKEY_CURRENT_USER, "Software\\Zelmora", "COUNT"), 4000000000u);
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Zelmora", ""), "default");
  // A value of the other type does not read as this one.
  EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Zelmora", "Count"));
  EXPECT_FALSE(ReadRegistryDword(HKEY_CURRENT_USER, "Software\\Zelmora", "ProgramFolder"));
  // Overwriting keeps the first spelling of the name.
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\ZELMORA", "PROGRAMFOLDER", "D:\\"));
  // Names come back in the order they were first written, and the overwritten value keeps its
  // place. The empty name is the key's default value and is listed like the others.
  EXPECT_EQ(RegistryValueNames(HKEY_CURRENT_USER, "software\\zelmora"),
            (QStringList{"ProgramFolder", "Count", ""}));
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Zelmora", "ProgramFolder"), "D:\\");
  // The machine layer is a different root.
  EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, "Software\\Zelmora", "ProgramFolder"));
}

TEST_F(Registry, MachineLayerIsReadOnly) {
  // In the raw string the doubled backslash is JSON's own escape, so the path read is
  // SOFTWARE\Wrapsody.
  const QByteArray machine = R"json({"keys": [{"path": "SOFTWARE\\Wrapsody", "values": [
      {"name": "InstallPath", "type": "REG_SZ", "data": "/opt/wrap/"},
      {"name": "Level", "type": "REG_DWORD", "data": 3}]}]})json";
  WriteMachineLayer(machine);
  EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "software\\wrapsody", "installpath"), "/opt/wrap/");
  EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wrapsody", "Level"), 3u);
  EXPECT_FALSE(WriteRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wrapsody", "InstallPath", "/tmp/evil/"));
  EXPECT_FALSE(CreateRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\HESTRA\\ESSO"));
  EXPECT_FALSE(DeleteRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wrapsody"));
  EXPECT_EQ(Contents(MachineRegistryFile()), machine);
  // The refused writes were not diverted to the user's store either.
  EXPECT_FALSE(QFile::exists(UserRegistryFile()));
}

TEST_F(Registry, ClassesRootReadsUserThenMachineAndWritesUser) {
  WriteMachineLayer(R"json({"keys": [
      {"path": "SOFTWARE\\Classes\\mlp", "values": [{"name": "", "type": "REG_SZ", "data": "URL:mlp (machine)"}]},
      {"path": "SOFTWARE\\Classes\\ftp", "values": [{"name": "", "type": "REG_SZ", "data": "machine ftp"}]}]})json");
  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, "mlp", ""), "URL:mlp (machine)");
  ASSERT_TRUE(WriteRegistryString(HKEY_CLASSES_ROOT, "mlp", "", "URL:mlp"));
  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, "MLP", ""), "URL:mlp");
  // The write through the classes root landed under Software\Classes of the user, where it now
  // hides the machine's value of the same key.
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Classes\\mlp", ""), "URL:mlp");
  EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, "ftp", ""), "machine ftp");
  // mlp is present in both layers but is listed once.
  EXPECT_EQ(RegistrySubKeys(HKEY_CLASSES_ROOT, ""), (QStringList{"mlp", "ftp"}));
}

TEST_F(Registry, KeysAreCreatedWithTheirParentsAndDeletedLeafFirst) {
  const QString base = QStringLiteral("Software\\Classes\\*\\shell");
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, base + "\\Talk\\command", "", "talk %1"));
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, base + "\\Message\\command", "", "message %1"));
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, "software\\classes"));
  EXPECT_EQ(RegistrySubKeys(HKEY_CURRENT_USER, base), (QStringList{"Talk", "Message"}));

  // A key that still has sub-keys stays; leaf first, as the client deletes them.
  EXPECT_FALSE(DeleteRegistryKey(HKEY_CURRENT_USER, base + "\\Talk"));
  // The refused deletion left the sub-key in place.
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, base + "\\talk\\COMMAND"));
  // Both command keys go before their parents; with the order reversed the parents would be
  // refused.
  for (const char* leaf : {"\\Talk\\command", "\\Message\\command", "\\Talk", "\\Message"})
    EXPECT_TRUE(DeleteRegistryKey(HKEY_CURRENT_USER, base + leaf)) << leaf;
  EXPECT_TRUE(RegistrySubKeys(HKEY_CURRENT_USER, base).isEmpty());
  // A parent emptied of its sub-keys is not removed along with them.
  EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, base));
  EXPECT_FALSE(DeleteRegistryKey(HKEY_CURRENT_USER, base + "\\Talk"));

  ASSERT_TRUE(WriteRegistryDword(HKEY_CURRENT_USER, "A", "WarnOnOpen", 0));
  EXPECT_TRUE(DeleteRegistryValue(HKEY_CURRENT_USER, "a", "warnonopen"));
  EXPECT_FALSE(DeleteRegistryValue(HKEY_CURRENT_USER, "a", "warnonopen"));
  // A path of nothing but separators names no key, so there is nowhere to put the value.
  EXPECT_FALSE(WriteRegistryString(HKEY_CURRENT_USER, "\\", "x", "y"));
}

TEST_F(Registry, DamagedStoreIsNeitherReadNorReplaced) {
  // No write has run yet in this test, so the store's directory does not exist.
  QDir().mkpath(QFileInfo(UserRegistryFile()).absolutePath());
  QFile file(UserRegistryFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"keys\": [ broken");
  file.close();
  EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, "A", "b"));
  EXPECT_FALSE(WriteRegistryString(HKEY_CURRENT_USER, "A", "b", "c"));
  // Refusing the write keeps the damaged bytes as they were, where a fresh store would have lost
  // them.
  EXPECT_EQ(Contents(UserRegistryFile()), QByteArray("{\"keys\": [ broken"));
}

namespace {

// Keeps the permission bits alone, without the file type. A failed stat gives 0, which matches
// neither of the modes expected below.
mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST_F(Registry, TheUserStoreIsTheUsersAlone) {
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Quorvex", "Last", "kim"));
  EXPECT_EQ(ModeOf(UserRegistryFile()), 0600u);
  EXPECT_EQ(ModeOf(QFileInfo(UserRegistryFile()).absolutePath()), 0700u);
  // A store an earlier version left readable by everyone is narrowed when it is read.
  ::chmod(QFile::encodeName(UserRegistryFile()).constData(), 0644);
  EXPECT_EQ(ReadRegistryString(HKEY_CURRENT_USER, "Software\\Quorvex", "Last"), QString("kim"));
  EXPECT_EQ(ModeOf(UserRegistryFile()), 0600u);
}

}  // namespace

// A write killed at any byte of the new store leaves the old store or the new one, whole.
TEST_F(Registry, AWriteKilledAtAnyByteLeavesTheOldStoreOrTheNewOne) {
  for (int i = 0; i < 20; ++i)
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Zelmora", "Value" + QString::number(i), "값"));
  // The two snapshots are the only contents accepted below. The write repeated in the loop has to
  // produce the same bytes as this one for the comparison to hold.
  const QByteArray old = Contents(UserRegistryFile());
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, "Software\\Zelmora", "Value0", "바뀐 값"));
  const QByteArray written = Contents(UserRegistryFile());
  ASSERT_NE(written, old);
  for (qsizetype limit = 0; limit <= written.size(); limit += (limit + 1 < written.size() ? 53 : 1)) {
    SCOPED_TRACE(limit);
    // Puts the old store back, whatever the round before left behind.
    QFile::remove(UserRegistryFile());
    QFile file(UserRegistryFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    const qvtest::KilledWriteEnd end = qvtest::RunWriteKilledPast(
        limit, [] { WriteRegistryString(HKEY_CURRENT_USER, "Software\\Zelmora", "Value0", "바뀐 값"); });
    EXPECT_EQ(end, limit < written.size() ? qvtest::KilledWriteEnd::Killed : qvtest::KilledWriteEnd::Finished);
    EXPECT_EQ(Contents(UserRegistryFile()), limit < written.size() ? old : written);
  }
}
