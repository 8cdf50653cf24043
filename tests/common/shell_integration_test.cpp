// The client's footprint on the desktop, in a temporary XDG home: the two "open
// with" entries, shortcuts, the start-up shortcut with BASE/AUTORUN, the default
// browser and the older product's folder in the key store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "common/browser_open.h"
#include "common/explorer_entries.h"
#include "common/messenger_mgr.h"
#include "common/shell_folders.h"
#include "common/shell_shortcuts.h"
#include "common/user_folders.h"
#include "common/site_profile_values.h"
#include "platform/registry.h"
#include "platform/shortcut_target.h"
#include "settings_sandbox.h"

namespace {

// A file that cannot be opened reads as an empty text, so a missing entry shows up as a failed
// contains() check in the calling test.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Parent folders are made first, because QFile::open creates a file but no folders. The ASSERT
// leaves only this helper: the test that called it runs on after a failure.
void WriteText(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}

// Gives what follows the first "Exec=", or an empty text when no line starts that way. Lines such
// as "TryExec=" do not match, since the prefix has to open the line.
QString ExecLine(const QString& entryText) {
  for (const QString& line : entryText.split('\n'))
    if (line.startsWith("Exec=")) return line.mid(5);
  return QString();
}

class ShellIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sandbox takes care of the user's own folders; these two variables move the system-wide
    // search folders into it as well. Otherwise desktop entries installed on the machine could
    // decide the result of the browser test.
    qputenv("XDG_CONFIG_DIRS", sandbox_.Path("etc-xdg").toUtf8());
    qputenv("XDG_DATA_DIRS", sandbox_.Path("usr-share").toUtf8());
  }
  void TearDown() override {
    // Rights and site services live outside the sandbox object, so its destruction does not undo
    // them. Both are put back to "chat and message" here, or the last case of the first test would
    // leave later tests without entries.
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    qv::SiteProfile().Set(&SiteProfileValues::siteServices, 3);
  }
  qvtest::SettingsSandbox sandbox_;
};

// An entry appears only when the user's right and the site's service both allow it, and the four
// cases agree with a bitwise AND: 3 & 2 = 2 gives the message entry alone, 1 & 3 = 1 the talk
// entry alone, and 2 & 1 = 0 neither.
TEST_F(ShellIntegrationTest, TheOpenWithEntriesFollowTheUsersRightsAndTheSitesServices) {
  struct Case {
    int rights;
    int services;
    bool talk;
    bool message;
  };
  for (const Case c : {Case{3, 3, true, true}, Case{1, 3, true, false}, Case{3, 2, false, true}, Case{2, 1, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.rights << "/" << c.services);
    CMessengerMgr::GetInstance().SetMainFunctionBits(c.rights);
    qv::SiteProfile().Set(&SiteProfileValues::siteServices, c.services);
    RegisterExplorerMenuEntries();
    EXPECT_EQ(QFile::exists(TalkEntryPath()), c.talk);
    EXPECT_EQ(QFile::exists(MessageEntryPath()), c.message);
    // Removing both entries in each round keeps one case from satisfying the next. In the last
    // case there is nothing to remove, and the call has to cope with that too.
    RemoveExplorerMenuEntries();
    EXPECT_FALSE(QFile::exists(TalkEntryPath()) || QFile::exists(MessageEntryPath()));
  }
}

TEST_F(ShellIntegrationTest, AnOpenWithEntryHandsTheWholePathOverAsOneArgument) {
  RegisterExplorerMenuEntries();
  ASSERT_TRUE(TalkEntryPath().startsWith(sandbox_.LocalDataDir() + "/applications/"));
  const QString talk = ReadText(TalkEntryPath());
  EXPECT_TRUE(talk.contains(QStringLiteral(u"Name=Quorvex7 대화로 파일 전송\n")));
  EXPECT_TRUE(talk.contains("MimeType=application/octet-stream;"));
  EXPECT_TRUE(talk.contains("NoDisplay=true"));
  // The desktop puts the path, quoted, in place of %f inside the last argument.
  const QStringList words =
      qv::SplitDesktopExecLine(ExecLine(talk).replace("%f", "\"/home/kim/my \\\"report\\\".pdf\""));
  // After the replacement the last argument is TALK: followed directly by a quoted path. The
  // splitter has to join the two, keep the space inside the quotes and turn each \" into a plain
  // quote, which leaves two words in all.
  EXPECT_EQ(words, (QStringList{sandbox_.ProgramDir() + "QuorvexDesk", "TALK:/home/kim/my \"report\".pdf"}));
  EXPECT_TRUE(ReadText(MessageEntryPath()).contains(QStringLiteral(u"Name=Quorvex7 쪽지로 파일 전송\n")));
  EXPECT_TRUE(ExecLine(ReadText(MessageEntryPath())).endsWith(" MESSAGE:%f"));
}

TEST_F(ShellIntegrationTest, AShortcutIsALauncherEntryNamedAtMostEightyCharacters) {
  // The name is 97 characters long, and the slash is the 96th, so the cut to 80 removes it. Each
  // of these characters takes three bytes in UTF-8: 80 of them plus ".desktop" make 248 bytes,
  // still within the 255 that common file systems allow for a name.
  const QString name = QString(95, QChar(u'가')) + "/x";
  const CString path = CreateShortcut("/opt/quorvex/Forwarder", name, "type=user&id=kim&name=Kim Lee", "Kim");
  ASSERT_FALSE(path.isEmpty());
  EXPECT_EQ(QFileInfo(path).fileName(), QString(80, QChar(u'가')) + ".desktop");
  EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(GetShortcutFolder()).absolutePath());
  CString target;
  CString arguments;
  // Reading the entry back shows that the ampersands and the space in the arguments survive the
  // quoting of the Exec line.
  ASSERT_TRUE(ResolveShortcutTarget(path, &target, &arguments));
  EXPECT_EQ(target, "/opt/quorvex/Forwarder");
  EXPECT_EQ(arguments, "type=user&id=kim&name=Kim Lee");

  // Here the slashes fall inside the first 80 characters, so the cut does not help. Only the
  // parent folder is checked: whatever the name becomes, the entry must lie directly in the folder
  // given as the last argument.
  const CString slashed = CreateShortcut("/opt/quorvex/Forwarder", "../../escape", "", "", sandbox_.Path("desk"));
  EXPECT_EQ(QFileInfo(slashed).absolutePath(), sandbox_.Path("desk"));
}

// The forwarders and Launcher have their own pictures beside them (the skin generator
// draws them into the program folder): their entries show those, not a program file.
TEST_F(ShellIntegrationTest, TheEntriesOfTheStartChainsProgramsShowTheirPictures) {
  for (const char* name : {"QuorvexUser", "Launcher"}) {
    // The pictures come from the build's program folder, so they must have been generated before
    // this test runs.
    ASSERT_TRUE(QFile::exists(QString(QV_PROGRAM_BIN_DIR "/") + name + ".png")) << name;
    QFile::copy(QString(QV_PROGRAM_BIN_DIR "/") + name + ".png", sandbox_.ProgramDir() + name + ".png");
  }
  const CString shortcut = CreateShortcut(sandbox_.ProgramDir() + "QuorvexUser", "Kim", "type=user&id=kim", "Kim");
  EXPECT_TRUE(ReadText(shortcut).contains("Icon=" + sandbox_.ProgramDir() + "QuorvexUser.png\n"));
  CreateDefaultStartupShortcut();
  EXPECT_TRUE(ReadText(StartupShortcutPath()).contains("Icon=" + sandbox_.ProgramDir() + "Launcher.png\n"));
}

TEST_F(ShellIntegrationTest, TheStartUpShortcutStartsTheLauncherAndTheSettingFollowsItsPresence) {
  CreateDefaultStartupShortcut();
  // operator[] adds an empty row for a missing key, so a setting that was never stored fails here
  // as "" and does not crash.
  EXPECT_EQ(sandbox_.Table()["DEFAULT_START_UP"], "Y");
  ASSERT_EQ(StartupShortcutPath(), sandbox_.Path("config") + "/autostart/Quorvex7.desktop");
  CString target;
  CString arguments;
  ASSERT_TRUE(ResolveShortcutTarget(StartupShortcutPath(), &target, &arguments));
  EXPECT_EQ(target, sandbox_.ProgramDir() + "Launcher");
  EXPECT_EQ(arguments, "");

  // An existing entry is left as it is.
  WriteText(StartupShortcutPath(), ReadText(StartupShortcutPath()) + "X-Mine=kept\n");
  // The entry already exists, so switching on must not write it again; a rewrite would lose the
  // X-Mine line.
  SetAutoRunShortcut(true);
  SyncAutoRunSetting();
  EXPECT_TRUE(ReadText(StartupShortcutPath()).contains("X-Mine=kept"));
  EXPECT_EQ(sandbox_.Table()["BASE/AUTORUN"], "True");

  // With the file gone, the sync has to change the setting to match the folder. It must not bring
  // the entry back, which the check after it confirms.
  QFile::remove(StartupShortcutPath());  // by hand
  SyncAutoRunSetting();
  EXPECT_EQ(sandbox_.Table()["BASE/AUTORUN"], "False");
  EXPECT_FALSE(StartupShortcutExists());
  SetAutoRunShortcut(true);
  SetAutoRunShortcut(false);
  EXPECT_FALSE(StartupShortcutExists());
}

TEST_F(ShellIntegrationTest, TheDefaultBrowserIsTheProgramOfTheHttpEntry) {
  // With no association list in the sandbox yet, the answer is the general opener.
  EXPECT_EQ(LocateDefaultBrowser(), "xdg-open");
  WriteText(sandbox_.Path("usr-share") + "/applications/web-browser.desktop",
            "[Desktop Entry]\nType=Application\nName=Web\nExec=\"/opt/web browser/bin/web\" --new-window %u\n");
  // Several entries here are decoys. The right answer needs the [Default Applications] section,
  // not the added associations, and the http key, not text/html. It also needs the second name of
  // the list, since missing.desktop has no file.
  WriteText(sandbox_.Path("config") + "/mimeapps.list",
            "[Added Associations]\nx-scheme-handler/http=other.desktop;\n"
            "[Default Applications]\ntext/html=other.desktop\nx-scheme-handler/http=missing.desktop;web-browser.desktop;\n");
  // Only the program is returned: the quotes around the path are gone, and so are --new-window and
  // %u.
  EXPECT_EQ(LocateDefaultBrowser(), "/opt/web browser/bin/web");
}

TEST_F(ShellIntegrationTest, TheOlderProductsFolderComesFromEitherKey) {
  // The Zelmora key wins over the Quorvex7 key, but only while it holds a text. The empty value
  // written in the middle step must count as missing and fall through to /opt/q7.
  EXPECT_EQ(GetRegisteredProgramFolder(), "");
  ASSERT_TRUE(qv::WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\Quorvex7", "ProgramFolder", "/opt/q7"));
  EXPECT_EQ(GetRegisteredProgramFolder(), "/opt/q7");
  ASSERT_TRUE(qv::WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\Zelmora", "ProgramFolder", ""));
  EXPECT_EQ(GetRegisteredProgramFolder(), "/opt/q7");
  ASSERT_TRUE(qv::WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\Zelmora", "ProgramFolder", "/opt/zelmora"));
  EXPECT_EQ(GetRegisteredProgramFolder(), "/opt/zelmora");
}

}  // namespace
