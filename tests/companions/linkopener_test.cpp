// LinkOpener: only a web link after its prefix reaches the browser, whole and
// unquoted, as the browser's one argument.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "companions/linkopener/linkopener_app.h"
#include "support/event_pump.h"
#include "support/file_bytes.h"
#include "support/program_folders.h"

namespace {

TEST(LinkOpenerTest, OnlyAWebLinkAfterThePrefixGoesOn) {
  struct Case {
    const char* commandLine;
    const char* link;
  };
  const Case cases[] = {
      {"linkopener://https://example.com/a?b=1&c=\"2\"", "https://example.com/a?b=1&c=2"},
      {"before LinkOpener://http://example.com/", "http://example.com/"},
      {"linkopener://http://a/ linkopener://http://b/", "http://a/ linkopener://http://b/"},
      {"LINKOPENER://http://example.com/", ""},
      {"linkopener://-x", ""},
      {"linkopener://file:///etc/passwd", ""},
      {"linkopener://javascript:alert(1)", ""},
      {"https://example.com/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkToOpen(c.commandLine), c.link) << c.commandLine;
}

// The desktop's default browser is a stand-in that records what it was given.
TEST(LinkOpenerTest, TheDefaultBrowserGetsTheLinkAsItsOneArgument) {
  qvtest::ProgramFolders folders;
  const QString browser = folders.Path("browser.sh");
  // The record appears whole (written aside, then renamed): the test reads it once it exists.
  const QByteArray log = folders.Path("browser.log").toUtf8();
  qvtest::WriteFileBytes(browser, "#!/bin/sh\nprintf '%s|' \"$@\" > '" + log + ".part' && mv '" + log + ".part' '" + log + "'\n");
  QFile::setPermissions(browser, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QDir().mkpath(folders.LocalDataDir() + "/applications");
  QDir().mkpath(folders.Path("config"));
  qvtest::WriteFileBytes(folders.LocalDataDir() + "/applications/recorder.desktop",
                         "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + browser.toUtf8() + " %u\n");
  qvtest::WriteFileBytes(folders.Path("config") + "/mimeapps.list",
                         "[Default Applications]\nx-scheme-handler/http=recorder.desktop\n"
                         "x-scheme-handler/https=recorder.desktop\n");
  CLinkOpenerApp({"linkopener://https://example.com/a", "b"}).InitInstance();
  EXPECT_TRUE(qvtest::PumpUntil([&] { return QFile::exists(folders.Path("browser.log")); }, 10000));
  EXPECT_EQ(qvtest::ReadFileBytes(folders.Path("browser.log")), "https://example.com/a b|");
}

}  // namespace
