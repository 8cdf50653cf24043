// Pasting into a chat input over the real (offscreen) clipboard: the choice table, a
// lone text posted to the view, a lone picture to the capture window, and the
// switches that forbid it.
#include "common/clipboard_paste.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "common/settings_sandbox.h"
#include "common/site_limits.h"
#include "platform/clipboard.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

class CTextTarget : public CWnd {
 public:
  CTextTarget() { CreateEx(0, "QvPasteTarget", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CTextTarget() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_PASTE_PLAIN_TEXT) return CWnd::WindowProc(message, wParam, lParam);
    // The text arrives as a posted value, and this handler takes it over.
    texts << qv::TakePostedValue<CString>(wParam);
    return 0;
  }
  CStringArray texts;
};

class ClipboardPasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Recorders replace the choice pop-up and the capture window, so a test sees what each would
    // have been given. Both capture this and must not outlive the fixture.
    SetPasteWindows(PasteWindows{
        [this](const CStringArray& c, CWnd*, HWND) { choices_ = c; },
        [this](CWnd*, HWND target, const QImage& picture, const CString&) {
          captured_ = picture;
          captureTarget_ = target;
        }});
  }
  // The paste windows, the site limits and the clipboard lie outside the fixture; left as they
  // are, they would reach the next test, and the recorders would point to a destroyed object.
  void TearDown() override {
    SetPasteWindows({});
    qv::SiteLimits().Set(SiteLimitRules{});
    qv::EmptyClipboard();
  }
  // The text is posted to the target, not sent, so a few rounds of the event loop are needed
  // before the results can be checked.
  void Paste() {
    PasteClipboardToChat(nullptr, target_.GetSafeHwnd());
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  static QImage Picture() {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return picture;
  }

  qvtest::SettingsSandbox box_;
  CTextTarget target_;
  CStringArray choices_;
  QImage captured_;
  HWND captureTarget_ = 0;
};

TEST_F(ClipboardPasteTest, TheChoicesFollowTheFormsOnTheClipboard) {
  const QString formatted = QStringLiteral(u"서식있는 텍스트"), image = QStringLiteral(u"이미지"),
                plain = QStringLiteral(u"일반 텍스트");
  // Without rich text, HTML counts as formatted only beside a picture: HTML, picture and text give
  // formatted and image, while HTML and text give plain alone.
  struct Case {
    bool html, rtf, picture, text;
    CStringArray expected;
  } cases[] = {
      {false, false, false, true, {plain}},
      {false, false, true, true, {image, plain}},
      {true, false, true, true, {formatted, image}},  // no rich text: plain is not offered
      {true, true, true, true, {formatted, image, plain}},
      {true, true, false, false, {formatted}},
      {true, false, false, true, {plain}},
      {false, false, false, false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CollectPasteChoices(c.html, c.rtf, c.picture, c.text), c.expected);
}

TEST_F(ClipboardPasteTest, ALoneTextGoesToTheViewAndSeveralFormsToThePopup) {
  qv::SetClipboardText(QStringLiteral(u"안녕하세요"));
  Paste();
  EXPECT_EQ(target_.texts, CStringArray{QStringLiteral(u"안녕하세요")});
  EXPECT_TRUE(choices_.isEmpty());

  // Text and a picture make two choices, so the pop-up is asked, and a cancel entry follows the
  // two that CollectPasteChoices returns.
  qv::SetClipboardContents(qv::ClipboardContents{QStringLiteral("text"), {}, {}, Picture(), {}});
  Paste();
  EXPECT_EQ(choices_, (CStringArray{QStringLiteral(u"이미지"), QStringLiteral(u"일반 텍스트"), QStringLiteral(u"취소")}));
  // Still the one text of the first paste: with several forms nothing is posted until the user
  // chooses.
  EXPECT_EQ(target_.texts.size(), 1);
}

TEST_F(ClipboardPasteTest, ALonePictureOpensTheCaptureUnlessFilesAreForbidden) {
  qv::SetClipboardImage(Picture());
  box_.Table()["USE_ADD_FILE"] = "N";
  Paste();
  EXPECT_TRUE(captured_.isNull());
  // The switch stays at "N"; the site rule alone makes the second paste go through.
  qv::SiteLimits().Set(&SiteLimitRules::pasteIgnoresAddFileSwitch, true);
  Paste();
  ASSERT_FALSE(captured_.isNull());
  EXPECT_EQ(captured_.size(), QSize(8, 8));
  EXPECT_EQ(captureTarget_, target_.GetSafeHwnd());
}

TEST_F(ClipboardPasteTest, FormattedTextAloneDoesNothingAndHtmlIsRecognisedInBothForms) {
  // Rich text and HTML without plain text or a picture give the single choice "formatted", for
  // which neither the pop-up opens nor a text is posted.
  qv::SetClipboardContents(qv::ClipboardContents{{}, "{\\rtf1 x}", QStringLiteral("<b>x</b>"), {}, {}});
  Paste();
  EXPECT_TRUE(choices_.isEmpty());
  EXPECT_TRUE(target_.texts.isEmpty());
  // HTML is recognised both inside the clipboard's CF_HTML wrapping and as bare markup that starts
  // with a meta tag.
  EXPECT_TRUE(IsClipboardHtmlText(qv::MakeCfHtml("<b>x</b>")));
  EXPECT_TRUE(IsClipboardHtmlText("<meta charset='utf-8'><span>x</span>"));
  EXPECT_FALSE(IsClipboardHtmlText("plain words"));
}

TEST_F(ClipboardPasteTest, CopyingATextReplacesTheClipboard) {
  // A picture is put there first to show that copying a text removes the other forms too.
  qv::SetClipboardImage(Picture());
  CopyTextToClipboard(QStringLiteral(u"복사"));
  EXPECT_EQ(qv::GetClipboardText(), QStringLiteral(u"복사"));
  EXPECT_TRUE(qv::GetClipboardImage().isNull());
}

}  // namespace
