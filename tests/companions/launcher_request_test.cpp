// What Launcher hands a running client for each kind of command line, and which
// program a run record may start.
#include <QDir>
#include <gtest/gtest.h>

#include "common/launch_marker.h"
#include "companions/launcher/launcher_app.h"
#include "companions/launcher/launcher_request.h"
#include "platform/window/copy_data_codes.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using namespace qv::copydata;

// A usable link or a marker goes before the sign-on module, which is the fallback when the line
// yields no text and sends its code without data.
TEST(LauncherRequestTest, TheLinkKindTheMarkerAndTheModuleDecideTheRequest) {
  const CString marker = "QVDESK-LAUNCH:";
  struct Case {
    const char* commandLine;
    const char* marker;
    bool module;
    bool send;
    UINT_PTR code;
    bool withData;
    const char* text;
  };
  // The text starts after the first "=", so "?token=abc&user=kim" gives "abc&user=kim". A quoted
  // piece is dropped with its quotes. The word "talk" counts anywhere in the link, so a message
  // link with "subject=talk" becomes a chat request. A marker at the start is cut off, while "x
  // QVDESK-LAUNCH" goes on whole.
  const Case cases[] = {
      {"mlp://talk/?roomId=1", "", false, true, kChatByLink, true, "1"},
      {"mlp://talk/?users=leesy&\"name\"", "", false, true, kChatByLink, true, "leesy&"},
      {"mlp://message/?to=kim&subject=talk", "", false, true, kChatByLink, true, "kim&subject=talk"},
      {"mlp://message/?to=kim", "", false, true, kNoteByLink, true, "kim"},
      {"mlp://signon/?token=abc&user=kim", "", false, true, kSignOn, true, "abc&user=kim"},
      {"mlp://other/?x=1", "", false, false, 0, false, ""},
      {"mlp://talk/", "", true, true, kSiteSignOn, false, ""},
      {"", "", false, false, 0, false, ""},
      {"", "", true, true, kSiteSignOn, false, ""},
      {"QVDESK-LAUNCH:payload", "QVDESK-LAUNCH:", true, true, kShareOrLaunch, true, "payload"},
      {"x QVDESK-LAUNCH", "QVDESK-LAUNCH", false, true, kShareOrLaunch, true, "x QVDESK-LAUNCH"},
      {"=talk mlp://", "", false, false, 0, false, ""},  // "=" only at the first character
  };
  for (const Case& c : cases) {
    const LauncherRequest request = DecideLauncherRequest(c.commandLine, c.marker, c.module);
    EXPECT_EQ(request.send, c.send) << c.commandLine;
    if (!c.send) continue;
    EXPECT_EQ(request.code, c.code) << c.commandLine;
    EXPECT_EQ(request.withData, c.withData) << c.commandLine;
    EXPECT_EQ(request.text, c.text) << c.commandLine;
  }
}

TEST(LauncherRequestTest, AnEmptyMarkerMarksNothing) {
  // A plain substring search finds an empty text in every string, so without its own check an
  // unset marker would turn every command line into a launch request.
  EXPECT_FALSE(HoldsLaunchMarker("any text", CString()));
  EXPECT_TRUE(HoldsLaunchMarker("a " + LaunchMarkerText() + "b", LaunchMarkerText()));
}

TEST(LauncherRequestTest, ARecordStartsOnlyAnExistingProgramOfTheOwnFolder) {
  qvtest::TempDir dir;
  const QString own = dir.File("program");
  QDir().mkpath(own);
  QDir().mkpath(dir.File("other"));
  qvtest::WriteFileBytes(own + "/QuorvexDesk", "client");
  // The same program name exists in both folders, so the refusal of the other folder comes from
  // the folder rule and not from a missing file.
  qvtest::WriteFileBytes(dir.File("other") + "/QuorvexDesk", "client");
  struct Case {
    QByteArray record;
    bool starts;
  };
  // The first line names the program and the third its folder; later lines are ignored. Blanks, a
  // carriage return and a trailing slash are tolerated, and "/../program" still resolves to the
  // own folder. A name that leads out of that folder is refused even though the folder line is
  // right.
  const Case cases[] = {
      {"QuorvexDesk\n--x\n" + own.toUtf8(), true},
      {" QuorvexDesk \r\n\n " + own.toUtf8() + "/ \nignored", true},
      {"QuorvexDesk\n\n" + own.toUtf8() + "/../program", true},
      {"QuorvexDesk\n\n" + dir.File("other").toUtf8(), false},
      {"\n\n" + own.toUtf8(), false},
      {"../other/QuorvexDesk\n\n" + own.toUtf8(), false},
      {"/bin/sh\n\n" + own.toUtf8(), false},
      {"Missing\n\n" + own.toUtf8(), false},
      {" ", false},
  };
  for (const Case& c : cases) {
    // An empty result means that nothing is started.
    const CString program = ProgramToStart(ParseRunRecord(c.record), own);
    EXPECT_EQ(!program.isEmpty(), c.starts) << c.record.toStdString();
  }
}

}  // namespace
