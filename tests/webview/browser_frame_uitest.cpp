// The framed web page against the development server's approval page: the page signs
// the user on after its load, a drop of shortcuts and a file becomes the page's drop
// calls with their lines, and the frame's own title bar swaps its buttons and drops
// its sizing band when maximised.
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QWebEngineView>

#include "common/session_state.h"
#include "common/shell_shortcuts.h"
#include "common/web_layer.h"
#include "net/web_test_fixture.h"
#include "storage/db_emulator.h"
#include "support/temp_dir.h"
#include "ui/web/inner_web_browser.h"
#include "webview/browser_frame.h"

// Runs the frame with a live web engine against a local server and judges the page by the requests
// that the server logs. The page reports a called function as a request with the function's name
// and text in the query, so a test pumps events until the report is there and then decodes it. The
// user id and the frame handlers are set before a frame opens, and teardown deletes open frames
// and resets both. The title bar test reads the frame's geometry and buttons directly. The
// sanitizers find the two functions at the top by their names.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// One pattern per line: a leak whose call stack passes through one of these libraries is not
// reported, while leaks elsewhere still are.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using webtest::PumpUntil;

class BrowserFrameTest : public webtest::WebServerTest {
 protected:
  static void SetUpTestSuite() {
    // The engine reads these when it starts, so they are set once for the suite, before the first
    // test opens a frame.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  }
  void SetUp() override {
    SetMyUserId("kim");
    SetBrowserFrameHandlers(AddInnerWebBrowser);
    StartServer();
    // The frame's own pictures from the generated skin.
    QDir().mkpath(folders_.ProgramDir() + "Skins");
    for (const char* name : {"img_title_bg.png", "img_toplogo.png", "btn_top_min.png", "btn_top_max.png",
                             "btn_top_org.png", "btn_top_close.png"}) {
      QFile::copy(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins/") + name, folders_.ProgramDir() + "Skins/" + name);
    }
  }
  void TearDown() override {
    for (CBrowserFrame* frame : CBrowserFrame::OpenFrames()) delete frame;
    SetBrowserFrameHandlers({});
    SetMyUserId(CString());
  }
  // The texts the page reported for a function, in their order.
  std::vector<QString> Reported(const QString& name) const {
    std::vector<QString> texts;
    // The fixed count means that only calls reported with one argument are collected. What follows
    // the prefix is the percent-encoded text.
    const std::string prefix = ("/web/called?name=" + name + "&count=1&text=").toStdString();
    for (const webtest::LoggedRequest& r : LoggedRequests()) {
      // Searching backwards from position 0 can match only at the start, so this is a starts-with
      // test.
      if (r.target.rfind(prefix, 0) == 0)
        texts.push_back(QUrl::fromPercentEncoding(QByteArray::fromStdString(r.target.substr(prefix.size()))));
    }
    return texts;
  }
  CBrowserFrame* OpenApprovalFrame() {
    OpenBrowserFrameSized(Http() + "/web/approval?user=[ENCDATA]", 1027, 577, 1);
    // A fatal assertion cannot be used in a function that returns a value, so a failure here gives
    // null and the callers stop on that.
    EXPECT_EQ(CBrowserFrame::OpenFrames().size(), 1u);
    return CBrowserFrame::OpenFrames().empty() ? nullptr : CBrowserFrame::OpenFrames().front();
  }
};

TEST_F(BrowserFrameTest, ThePageSignsTheUserOnAfterItsLoadWithTheIdentityFilledIn) {
  CBrowserFrame* frame = OpenApprovalFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->size(), QSize(1027, 577));
  ASSERT_TRUE(PumpUntil([&] { return !Reported("SingleSignOn").empty(); }, 60000));
  EXPECT_EQ(Reported("SingleSignOn").front(), "kim");
  EXPECT_FALSE(frame->RequestedAddress().contains("[ENCDATA]"));
  EXPECT_TRUE(frame->RequestedAddress().startsWith(Http() + "/web/approval?user=")) << frame->RequestedAddress().toStdString();
}

TEST_F(BrowserFrameTest, TwoUserShortcutsAndAFileBecomeUserDropAndFileDrop) {
  User kim;
  kim.id = "kim";
  kim.info = "Kim#Manager#Sales#x";
  CDBEmulator::GetInstance().Directory().PutUser(kim);
  User lee;
  lee.id = "lee";
  lee.info = "Lee#Staff#Sales#y";
  CDBEmulator::GetInstance().Directory().PutUser(lee);
  qvtest::TempDir dir;
  const QStringList paths{
      CreateShortcut("/opt/quorvex/QuorvexUser", "kim user", "type=user&id=kim&name=Kim", CString(), dir.Path()),
      CreateShortcut("/opt/quorvex/QuorvexUser", "lee link", "type=linkUser&id=lee&name=Lee", CString(), dir.Path()),
      dir.File("report.txt")};
  WriteFile(paths[2], "twelve bytes");

  CBrowserFrame* frame = OpenApprovalFrame();
  ASSERT_NE(frame, nullptr);
  // The sign-on report shows that the page's script is running; a drop before that could find no
  // functions to call.
  ASSERT_TRUE(PumpUntil([&] { return !Reported("SingleSignOn").empty(); }, 60000));
  frame->DropFiles(paths);
  ASSERT_TRUE(PumpUntil([&] { return !Reported("UserDrop").empty() && !Reported("FileDrop").empty(); }, 60000));
  // One line for each user, in drop order. The shortcuts carry only an id and a name, so the
  // position and department come from the directory: Kim#Manager#Sales becomes kim/Kim
  // Manager(Sales). The type linkUser is handled like user.
  EXPECT_EQ(Reported("UserDrop").front(), "kim/Kim Manager(Sales)\nlee/Lee Staff(Sales)");
  // The path is followed by the file's size in bytes, and the text written above is 12 characters
  // long.
  EXPECT_EQ(Reported("FileDrop").front(), paths[2] + "/12");
  // Checked once the other two calls have arrived, so the drop has already been handled when this
  // one is found missing.
  EXPECT_TRUE(Reported("OrganizationDrop").empty());
}

TEST_F(BrowserFrameTest, MaximisingSwapsTheButtonsAndLeavesNoSizingBand) {
  CBrowserFrame* frame = OpenApprovalFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->BorderWidth(), CBrowserFrame::kBorder);
  EXPECT_EQ(frame->EdgesAt(QPoint(2, 300)), Qt::LeftEdge);
  // In a window of 1027 by 577 this point is two pixels from both far edges, so it belongs to two
  // bands at once and sizes the corner.
  EXPECT_EQ(frame->EdgesAt(QPoint(1025, 575)), Qt::RightEdge | Qt::BottomEdge);
  ASSERT_EQ(frame->TitleHeight(), 34);
  EXPECT_TRUE(frame->InTitleBar(QPoint(300, 10)));
  EXPECT_FALSE(frame->InTitleBar(QPoint(300, 40)));
  // The close button's right edge 11 pixels from the window's, 7 below the top.
  const QRect close = frame->Button(CBrowserFrame::kClose)->geometry();
  // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge itself.
  EXPECT_EQ(close.right() + 1, frame->width() - 11);
  EXPECT_EQ(close.top(), 7);
  EXPECT_TRUE(frame->Button(CBrowserFrame::kMaximize)->isVisible());
  EXPECT_FALSE(frame->Button(CBrowserFrame::kRestore)->isVisible());

  frame->RunCommand(CBrowserFrame::kMaximize);
  // The window system may apply the new state later, so events are pumped until the frame reports
  // it; only then are the buttons checked.
  ASSERT_TRUE(PumpUntil([&] { return frame->isMaximized(); }));
  EXPECT_FALSE(frame->Button(CBrowserFrame::kMaximize)->isVisible());
  EXPECT_TRUE(frame->Button(CBrowserFrame::kRestore)->isVisible());
  // The same point gave the left edge before, so the difference comes from the maximised state
  // alone.
  EXPECT_EQ(frame->EdgesAt(QPoint(2, 300)), Qt::Edges());
  frame->RunCommand(CBrowserFrame::kRestore);
  ASSERT_TRUE(PumpUntil([&] { return !frame->isMaximized(); }));
  EXPECT_TRUE(frame->Button(CBrowserFrame::kMaximize)->isVisible());
  EXPECT_FALSE(frame->Button(CBrowserFrame::kRestore)->isVisible());
}

}  // namespace
