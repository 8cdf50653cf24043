// The name dialog: its size from the prompt, the accept and refuse table, the
// refusal texts, the result sent to the asking window with its values, a refused
// name left as typed, and the window that cannot be moved or resized.
#include "ui/skin/name_input_dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "support/fixed_font.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skinned_test.h"

namespace {

// The window that asks: it keeps what UM_NAME_ENTERED carried.
class Asker : public CWnd {
 public:
  std::vector<CString> names;
  // Runs parallel to names: the entry at an index belongs to the name at the same index.
  std::vector<CStringArray> values;
  BOOL Make() {
    return CreateEx(0, QStringLiteral("QvAsker"), QStringLiteral("asker"), WS_POPUP | WS_VISIBLE,
                    CRect(200, 150, 800, 550), nullptr, 0);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_NAME_ENTERED) {
      // Both message parameters are pointers to the sender's objects. They are copied here so that
      // the tests can read them after the send has returned.
      names.push_back(*reinterpret_cast<const CString*>(wParam));
      values.push_back(*reinterpret_cast<const CStringArray*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class NameDialogTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // Must come before a dialog is opened: the expected sizes are measured in this face, so the
    // prompt has to be drawn in it as well.
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ASSERT_TRUE(asker.Make());
  }
  void TearDown() override {
    // Several tests leave their dialogs open, so these are destroyed here, while the asking window
    // still exists. The site values are reset afterwards, so the test face does not carry over
    // into later tests.
    for (CUSkinFrameWnd* frame : OpenFrameList()) frame->DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // Measures one line in the 16-high font with the fixed face. Expected dialog sizes are built
  // from this result, not from written-down pixel counts.
  CSize PromptExtent(const CString& line) {
    CClientDC dc(nullptr);
    dc.SelectObject(static_cast<CFont*>(CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32,
                                                                       QString::fromLatin1(qvtest::kFixedFace))));
    return dc.GetTextExtent(line);
  }
  // The two values are passed through the dialog unchanged, and the accept test expects them back
  // in this order. The kind selects the wording of the refusal.
  CDialogWindow* Open(const CString& prompt, const CString& kind = QStringLiteral("FOLDER")) {
    return ShowDialogWindow(QStringLiteral(u"새 폴더"), prompt, QStringLiteral(u"폴더명"), CString(), &asker,
                            CStringArray{QStringLiteral("box-7"), QStringLiteral("parent-3")}, kind);
  }
  // Must be called before the command that brings up the box, because that send does not return
  // until the modal box has closed. The timer fires inside the box's own event loop and closes it
  // from there.
  static void AnswerTheMessageBox() {
    QTimer::singleShot(50, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
  }

  Asker asker;
};

TEST_F(NameDialogTest, SizeFollowsThePrompt) {
  const CString shortLine = QStringLiteral("abcd");
  const CSize one = PromptExtent(shortLine);
  CDialogWindow* small = Open(shortLine);
  ASSERT_NE(small, nullptr);
  CRect r;
  small->GetWindowRect(&r);
  // A short prompt gets the minimum width of 300; the height is the prompt's height plus 160.
  EXPECT_EQ(CSize(r.Width(), r.Height()), CSize(300, one.cy + 160));
  EXPECT_EQ(small->GetWindowKind(), CDialogWindow::kWindowKind);
  // The asking window runs from 200 to 800, so it is 600 wide and the dialog's left edge is
  // expected at 350.
  EXPECT_EQ(r.left, 200 + ((600 - 300) >> 1)) << "centred on the asking window";

  const CString wide = QStringLiteral("x").repeated(80);
  const CSize wideExtent = PromptExtent(wide);
  // The width is the prompt plus 50, so the prompt must exceed 250 for the dialog to grow past its
  // minimum of 300.
  ASSERT_GT(wideExtent.cx, 250);
  CDialogWindow* big = Open(wide + QStringLiteral("\n") + shortLine + QStringLiteral("\n"));
  big->GetWindowRect(&r);
  EXPECT_EQ(CSize(r.Width(), r.Height()), CSize(wideExtent.cx + 50, 2 * one.cy + 160))
      << "two lines: the final empty part is no line";

  // 100 + 50 is below the minimum, so the width stays 300, while 400 + 50 gives 450. Both heights
  // are 20 + 160 = 180.
  EXPECT_EQ(NameDialogSize(CSize(100, 20)), CSize(300, 180));
  EXPECT_EQ(NameDialogSize(CSize(400, 20)), CSize(450, 180));
}

TEST_F(NameDialogTest, AcceptAndRefuseTable) {
  // Two dots in a row are refused anywhere in a name, and so is a single dot alone. One dot inside
  // or in front of other characters is accepted, and so is the empty name.
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"report", true},     {"a.b", true},     {"", true},        {"..", false},   {"a..b", false},
      {"...", false},       {".", false},      {"a/b", false},    {"a\\b", false}, {"a:b", false},
      {"a*b", false},       {"a?b", false},    {"a\"b", false},   {"a<b", false},  {"a>b", false},
      {"a|b", false},       {".hidden", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsAcceptableName(QString::fromUtf8(c.name)), c.accepted) << c.name;
  EXPECT_EQ(NameRefusedMessage(QStringLiteral("FILE")).toStdString(),
            "파일 이름에는 다음 문자를 사용할 수 없습니다.\r\n\r\n \\ / : * ? \" < > | ..");
  EXPECT_EQ(NameRefusedMessage(QStringLiteral("FOLDER")).toStdString(),
            "폴더 이름에는 다음 문자를 사용할 수 없습니다.\r\n\r\n \\ / : * ? \" < > | ..");
}

TEST_F(NameDialogTest, AcceptedNameGoesToTheAskerWithItsValuesAndCloses) {
  CDialogWindow* window = Open(QStringLiteral("abc"));
  ASSERT_NE(window, nullptr);
  // Saved now because the window is expected to be gone by the time the handle is checked.
  const HWND hwnd = window->m_hWnd;
  window->View().NameEdit().SetText(QStringLiteral(u"새 자료"));
  window->View().SendMessage(WM_COMMAND, ID_NAME_OK, 0);
  ASSERT_EQ(asker.names.size(), 1u);
  EXPECT_EQ(asker.names[0].toStdString(), "새 자료");
  EXPECT_EQ(asker.values[0], (CStringArray{QStringLiteral("box-7"), QStringLiteral("parent-3")}));
  // The name has arrived by the time the send returns, but the window is checked for closing only
  // after pending events have run.
  QCoreApplication::processEvents();
  EXPECT_FALSE(::IsWindow(hwnd)) << "closed after the answer";
}

TEST_F(NameDialogTest, EmptyNameIsSentForTheBoxToAnswer) {
  CDialogWindow* window = Open(QStringLiteral("abc"));
  window->View().SendMessage(WM_COMMAND, ID_NAME_OK, 0);
  ASSERT_EQ(asker.names.size(), 1u);
  EXPECT_TRUE(asker.names[0].isEmpty());
}

TEST_F(NameDialogTest, RefusedNameStaysAsTypedAndTheWindowOpen) {
  CDialogWindow* window = Open(QStringLiteral("abc"), QStringLiteral("FILE"));
  window->View().NameEdit().SetText(QStringLiteral("a|b"));
  // Set up before the OK command, which shows the refusal box and waits for it.
  AnswerTheMessageBox();
  window->View().SendMessage(WM_COMMAND, ID_NAME_OK, 0);
  // A refusal sends nothing to the asking window and leaves the dialog and its text in place for
  // correction.
  EXPECT_TRUE(asker.names.empty());
  EXPECT_TRUE(::IsWindow(window->m_hWnd));
  EXPECT_EQ(window->View().NameEdit().GetText().toStdString(), "a|b");
}

TEST_F(NameDialogTest, CannotBeMovedOrResizedAndCancelCloses) {
  CDialogWindow* window = Open(QStringLiteral("abc"));
  EXPECT_FALSE(window->IsResizable());
  EXPECT_EQ(window->BorderWindow(), nullptr);
  // A left press near the top of the window, where a drag might begin, must not start one.
  window->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
  EXPECT_FALSE(window->IsDragging());
  const HWND hwnd = window->m_hWnd;
  window->View().SendMessage(WM_COMMAND, ID_NAME_CANCEL, 0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(::IsWindow(hwnd));
  // Cancelling closes the dialog without sending a name.
  EXPECT_TRUE(asker.names.empty());
}

}  // namespace
