/*
 * Checks how paths are joined and how the user's folders are looked up under a controlled
 * environment. The folder tests set or clear variables such as HOME through a ScopedEnv, mostly
 * with paths in a temporary directory, and compare the answers with what those values call for.
 * The environment belongs to the whole process, so the old values come back when the ScopedEnv
 * goes out of scope. Variables also change between calls within a test, so an answer remembered
 * from an earlier call would fail.
 */
#include "platform/known_folders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/path_util.h"
#include "support/temp_dir.h"

using namespace qv;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      // A null value marks a variable that was not set before. One that was set but empty is
      // non-null and gets its empty value back.
      if (value.isNull())
        qunsetenv(name.constData());
      else
        qputenv(name.constData(), value);
    }
  }
  void Set(const char* name, const QString& value) {
    Remember(name);
    qputenv(name, value.toUtf8());
  }
  void Unset(const char* name) {
    Remember(name);
    qunsetenv(name);
  }

 private:
  void Remember(const char* name) {
    // Only the value from before the first change is kept. XDG_DATA_HOME is set twice in one test,
    // and saving it again would restore the test's own first value.
    for (const auto& entry : saved_)
      if (entry.first == name) return;
    saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
  }
  std::vector<std::pair<QByteArray, QByteArray>> saved_;
};

}  // namespace

TEST(PathUtil, BackslashPathsBecomeNative) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  // Separators at the joint collapse to one, and an empty side adds none: an empty folder must not
  // turn "c.ini" into "/c.ini", a file at the root.
  const Case cases[] = {
      {"/a/b", "c.ini", "/a/b/c.ini"},     {"/a/b/", "c.ini", "/a/b/c.ini"}, {"/a\\b\\", "\\Log\\x.txt", "/a/b/Log/x.txt"},
      {"", "c.ini", "c.ini"},              {"/a", "", "/a"},                 {"/", "etc", "/etc"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
  EXPECT_EQ(NativePath("Skins\\Default\\..\\a b.png"), "Skins/Default/../a b.png");
  EXPECT_EQ(WithTrailingSeparator("/x\\y"), "/x/y/");
  EXPECT_EQ(WithTrailingSeparator("/x//"), "/x/");
  EXPECT_EQ(WithTrailingSeparator(""), "");
}

TEST(KnownFolders, ProgramFolderIsTheExecutablesUnlessConfigured) {
  ScopedEnv env;
  env.Unset("QV_PROGRAM_DIR");
  EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + u'/');
  env.Set("QV_PROGRAM_DIR", "/opt/quorvex\\bin");
  EXPECT_EQ(ProgramFolder(), "/opt/quorvex/bin/");
}

TEST(KnownFolders, FollowTheXdgVariablesAtEachCall) {
  qvtest::TempDir dir;
  ScopedEnv env;
  env.Set("HOME", dir.Path());
  env.Unset("XDG_CONFIG_HOME");
  env.Unset("XDG_DATA_HOME");
  env.Unset("TMPDIR");
  // A direct variable wins over the user-dirs file, as the last check shows for downloads, so
  // values from the desktop session must be cleared first.
  for (const char* name : {"XDG_DESKTOP_DIR", "XDG_DOWNLOAD_DIR", "XDG_DOCUMENTS_DIR"}) env.Unset(name);

  EXPECT_EQ(RoamingAppDataFolder(), dir.Path() + "/.config");
  EXPECT_EQ(LocalAppDataFolder(), dir.Path() + "/.local/share");
  EXPECT_EQ(TempFolder(), "/tmp");
  EXPECT_EQ(DesktopFolder(), dir.Path() + "/Desktop");
  EXPECT_EQ(DownloadsFolder(), dir.Path() + "/Downloads");

  env.Set("XDG_CONFIG_HOME", dir.File("cfg/"));
  env.Set("XDG_DATA_HOME", dir.File("data"));
  env.Set("TMPDIR", dir.File("tmp"));
  EXPECT_EQ(RoamingAppDataFolder(), dir.File("cfg"));
  EXPECT_EQ(LocalAppDataFolder(), dir.File("data"));
  EXPECT_EQ(TempFolder(), dir.File("tmp"));
  env.Set("XDG_DATA_HOME", "relative/ignored");  // XDG values must be absolute
  EXPECT_EQ(LocalAppDataFolder(), dir.Path() + "/.local/share");

  // The user-dirs file of the config folder names the desktop and downloads folders.
  QDir().mkpath(dir.File("cfg"));
  QFile dirs(dir.File("cfg/user-dirs.dirs"));
  ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
  // $HOME is expanded, the trailing slash of "/srv/dl/" is dropped, and the documents folder,
  // which has no line here, falls back to its default.
  dirs.write("# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/바탕 화면\"\nXDG_DOWNLOAD_DIR=\"/srv/dl/\"\n");
  // Closing flushes the lines to disk before the lookups read the file.
  dirs.close();
  EXPECT_EQ(DesktopFolder(), dir.Path() + "/바탕 화면");
  EXPECT_EQ(DownloadsFolder(), "/srv/dl");
  EXPECT_EQ(DocumentsFolder(), dir.Path() + "/Documents");
  env.Set("XDG_DOWNLOAD_DIR", "/mnt/direct");
  EXPECT_EQ(DownloadsFolder(), "/mnt/direct");
}

TEST(KnownFolders, WindowsEnvironmentNamesMapToTheFolders) {
  qvtest::TempDir dir;
  ScopedEnv env;
  env.Set("XDG_DATA_HOME", dir.File("data"));
  env.Set("XDG_CONFIG_HOME", dir.File("cfg"));
  env.Set("TMPDIR", dir.File("tmp"));
  env.Set("HOME", dir.Path());
  env.Set("QV_SOME_SETTING", "값");
  EXPECT_EQ(GetEnvironmentVariable("LOCALAPPDATA"), dir.File("data"));
  // The Windows names match whatever their case; a name outside the mapping is read from the real
  // environment, and an unset one gives an empty text.
  EXPECT_EQ(GetEnvironmentVariable("LocalAppData"), dir.File("data"));
  EXPECT_EQ(GetEnvironmentVariable("APPDATA"), dir.File("cfg"));
  EXPECT_EQ(GetEnvironmentVariable("TEMP"), dir.File("tmp"));
  EXPECT_EQ(GetEnvironmentVariable("TMP"), dir.File("tmp"));
  EXPECT_EQ(GetEnvironmentVariable("USERPROFILE"), dir.Path());
  EXPECT_EQ(GetEnvironmentVariable("QV_SOME_SETTING"), "값");
  EXPECT_EQ(GetEnvironmentVariable("QV_NOT_SET_ANYWHERE"), "");
  EXPECT_EQ(GetEnvironmentVariable(""), "");
}
