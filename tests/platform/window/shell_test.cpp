// Opening links and files through the desktop's handlers (intercepted here with
// Qt's own URL-handler registry), starting programs without a shell, shortcuts and
// the autostart entry.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/window/shell.h"
#include "platform/window/window_test_util.h"

namespace {

// Stands in for the desktop's handlers and keeps the addresses handed over. Qt calls the handler
// by its name, so Open has to be a slot of a class with Q_OBJECT, and the .moc include at the end
// of the file supplies the code for it.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

class ShellOpen : public ::testing::Test {
 protected:
  // Schemes that must be refused are caught as well, so one that got through would show up in the
  // list instead of starting a program.
  void SetUp() override {
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
    }
  }
  // The registry belongs to the whole process and would otherwise keep pointing at a catcher that
  // ends with the test.
  void TearDown() override {
    for (const char* scheme : {"http", "https", "mailto", "file", "ftp", "javascript"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
  }
  UrlCatcher catcher;
};

// A file that cannot be opened reads as empty, so the checks on its content fail.
QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST_F(ShellOpen, OnlyWebAndMailLinksAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme counts in any case, but an address containing blanks, one without a host and a
  // plain path are all refused.
  const Case cases[] = {
      {"http://intra.example/notice?id=1", true}, {"HTTPS://Intra.Example/", true}, {"mailto:kim@example.org", true},
      {"  https://example.org/a b  ", false},     {"file:///etc/passwd", false},    {"javascript:alert(1)", false},
      {"ftp://example.org/x", false},             {"http://", false},               {"", false},
      {"mlp://open?user=a", false},               {"/usr/bin/xterm", false},
  };
  for (const Case& c : cases) {
    catcher.opened.clear();
    EXPECT_EQ(qv::OpenUrl(QString::fromUtf8(c.url)), c.opens) << c.url;
    // The return value alone is not enough: a refused address must reach no handler, and an
    // accepted one exactly one.
    EXPECT_EQ(catcher.opened.size(), c.opens ? 1 : 0) << c.url;
  }
  // ShellExecute reports success by a value above 32. A program name or a file address gets the
  // access error, whatever parameters come with it.
  EXPECT_EQ(ShellExecute(0, QStringLiteral("open"), QStringLiteral("https://example.org"), QString(), QString(), 1), 33);
  EXPECT_EQ(ShellExecute(0, QStringLiteral("open"), QStringLiteral("notepad.exe"), QStringLiteral("/pt a.txt"),
                         QString(), 1),
            SE_ERR_ACCESSDENIED);
  EXPECT_EQ(ShellExecute(0, QStringLiteral("open"), QStringLiteral("file:///bin/sh"), QString(), QString(), 1),
            SE_ERR_ACCESSDENIED);
}

TEST_F(ShellOpen, ExistingFilesOpenWithTheirDefaultProgram) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("보고서 1.txt"));
  // Opening for writing creates the file, which has to exist for OpenPath to hand it on.
  QFile(file).open(QIODevice::WriteOnly);
  QString windowsStyle = file;
  windowsStyle.replace(QLatin1Char('/'), QLatin1Char('\\'));
  EXPECT_TRUE(qv::OpenPath(windowsStyle));
  ASSERT_EQ(catcher.opened.size(), 1);
  // The backslashes have become slashes again, and the blank and the Korean letters have come
  // through the URL unchanged.
  EXPECT_EQ(catcher.opened[0].toLocalFile(), QFileInfo(file).absoluteFilePath());
  EXPECT_FALSE(qv::OpenPath(dir.filePath(QStringLiteral("missing.txt"))));
  EXPECT_EQ(catcher.opened.size(), 1);
}

TEST(Shell, ProgramsGetTheirArgumentsWithoutAShell) {
  QTemporaryDir dir;
  // A shell would split this at the semicolon and run a second touch, creating "injected". Passed
  // as one argument, the whole string is a single file name.
  const QString tricky = QStringLiteral("a b; touch injected $(id) `id` '\"");
  // The working folder as the client writes it, with backslashes.
  const QString folder = QString(dir.path()).replace(QLatin1Char('/'), QLatin1Char('\\'));
  qint64 pid = 0;
  ASSERT_TRUE(qv::StartProgram(QStringLiteral("/usr/bin/touch"), {tricky}, folder, &pid));
  ASSERT_GT(pid, 0);
  // StartProgram does not wait for the program to finish, so the file may appear a little later.
  // Only after that does the absence of "injected" mean anything.
  ASSERT_TRUE(wndtest::WaitUntil([&] { return QFile::exists(dir.filePath(tricky)); }));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("injected"))));
  EXPECT_FALSE(qv::StartProgram(dir.filePath(QStringLiteral("no-such-program")), {}));
}

TEST(Shell, DesktopExecLinesQuoteWhatTheDesktopWouldSplitOrExpand) {
  struct Case {
    QStringList args;
    const char* expected;
  };
  // Plain arguments stay bare. A blank or a special character brings quotes, inside which the
  // quote, dollar, backtick and backslash each get a backslash: a"b$c`d\e becomes "a\"b\$c\`d\\e".
  // A percent sign is doubled because it starts a field code, and an empty argument needs its
  // quotes to remain an argument.
  const Case cases[] = {
      {{}, "/opt/quorvex/QuorvexUser"},
      {{QStringLiteral("kim01"), QStringLiteral("--part=D100")}, "/opt/quorvex/QuorvexUser kim01 --part=D100"},
      {{QStringLiteral("홍 길동")}, "/opt/quorvex/QuorvexUser \"홍 길동\""},
      {{QStringLiteral("a\"b$c`d\\e")}, "/opt/quorvex/QuorvexUser \"a\\\"b\\$c\\`d\\\\e\""},
      {{QStringLiteral("100%")}, "/opt/quorvex/QuorvexUser \"100%%\""},
      {{QString()}, "/opt/quorvex/QuorvexUser \"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qv::DesktopExecLine(QStringLiteral("/opt/quorvex/QuorvexUser"), c.args), QString::fromUtf8(c.expected));
  }
  EXPECT_EQ(qv::DesktopExecLine(QStringLiteral("/opt/my apps/run"), {}), QStringLiteral("\"/opt/my apps/run\""));
}

TEST(Shell, ShortcutAndAutostartEntriesAreWrittenAndRemoved) {
  QTemporaryDir dir;
  qv::DesktopEntry entry;
  // A raw line break would end the Name entry and start a new line in the file, so it is written
  // as a backslash and an "n".
  entry.name = QStringLiteral("대화방: 개발팀\n둘째 줄");
  entry.program = QStringLiteral("/opt/quorvex/QuorvexTalk");
  entry.arguments = {QStringLiteral("ROOM 42")};
  entry.icon = QStringLiteral("C:\\icons\\talk.png");

  // The Desktop folder does not exist in the fresh temporary folder, so creating the shortcut
  // includes creating it.
  const QString shortcut = dir.filePath(QStringLiteral("Desktop/개발팀.desktop"));
  ASSERT_TRUE(qv::CreateDesktopShortcut(shortcut, entry));
  const QString text = ReadAll(shortcut);
  EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
  // The line breaks around the searched text tie the check to a complete line.
  EXPECT_TRUE(text.contains(QStringLiteral("\nName=대화방: 개발팀\\n둘째 줄\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nExec=/opt/quorvex/QuorvexTalk \"ROOM 42\"\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=C:/icons/talk.png\n")));
  EXPECT_TRUE(QFileInfo(shortcut).permissions().testFlag(QFileDevice::ExeOwner));

  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  // Points the autostart folder into the temporary one, so the test leaves the user's own entries
  // alone.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
  EXPECT_EQ(qv::AutostartEntryPath(QStringLiteral("quorvexdesk")),
            dir.filePath(QStringLiteral("config/autostart/quorvexdesk.desktop")));
  EXPECT_FALSE(qv::IsAutostartEnabled(QStringLiteral("quorvexdesk")));
  ASSERT_TRUE(qv::SetAutostart(QStringLiteral("quorvexdesk"), true, entry));
  EXPECT_TRUE(qv::IsAutostartEnabled(QStringLiteral("quorvexdesk")));
  EXPECT_TRUE(ReadAll(qv::AutostartEntryPath(QStringLiteral("quorvexdesk"))).contains(QStringLiteral("Exec=")));
  ASSERT_TRUE(qv::SetAutostart(QStringLiteral("quorvexdesk"), false, entry));
  EXPECT_FALSE(qv::IsAutostartEnabled(QStringLiteral("quorvexdesk")));
  EXPECT_TRUE(qv::SetAutostart(QStringLiteral("quorvexdesk"), false, entry));  // already off
  // The name becomes part of a path: "../escape" would land beside the autostart folder, as
  // config/escape.desktop, so it is refused and nothing is written there.
  EXPECT_FALSE(qv::SetAutostart(QStringLiteral("../escape"), true, entry));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("config/escape.desktop"))));
  qputenv("XDG_CONFIG_HOME", saved);
}

#include "shell_test.moc"
