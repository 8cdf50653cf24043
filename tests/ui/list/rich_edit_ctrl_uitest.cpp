// The program's rich edit with the real control: the stored input font, the hint,
// protected links and their clicks, the context menu, dropped files.
#include <QMenu>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

#include "common/text_escapes.h"
#include "platform/drag_drop.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "rich_edit_fixture.h"
#include "support/link_catcher.h"

namespace {

using Fixture = richtest::RichEditFixture<CURichEditCtrl>;

// Takes a posted link click, as the receiving window does.
RichEditLinkClick TakeLink(WPARAM w) { return qv::TakePostedValue<RichEditLinkClick>(w); }

class RichEditCtrlTest : public Fixture {};

// A record needs exactly six fields: bold, italic and underline flags, face, colour and size. A
// trailing bar makes a seventh field and is refused, as are five fields or an empty record. The
// colour is a decimal COLORREF with red in the low byte, so 255 is red and 16711680 is blue.
TEST_F(RichEditCtrlTest, FontRecordsAreTakenOnlyWhenWhole) {
  struct Case {
    const char* record;
    bool taken;
    FONT_DATA font;
  };
  const Case cases[] = {
      {"B|I|N|Arial|255|120", true, {"Arial", 120, TRUE, FALSE, TRUE, RGB(255, 0, 0)}},
      {"N|N|U|QvFixedTest|16711680|90", true, {"QvFixedTest", 90, FALSE, TRUE, FALSE, RGB(0, 0, 255)}},
      {"B|N|N|Arial|0|90|", false, {}},
      {"B|N|N|Arial|0", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    parent_.Clear();
    // A refused record must leave the input font as it was, so the font is remembered before each
    // attempt.
    const FONT_DATA before = edit_.GetInputFont();
    WriteConfigTable("TALK_FONT", QString::fromUtf8(c.record));
    edit_.SetFontRecord(TRUE);
    EXPECT_EQ(parent_.Of(UM_RICHEDIT_FONT_CHANGED).size(), c.taken ? 1u : 0u);
    EXPECT_EQ(edit_.GetInputFont(), c.taken ? c.font : before);
    if (c.taken) {
      // The stored font has to apply to newly entered text, so a character is inserted and the one
      // just before the caret is examined.
      edit_.ReplaceSel("x");
      LONG caret = 0, unused = 0;
      edit_.GetSel(caret, unused);
      const CHARFORMAT2 typed = edit_.GetCharFormatAt(caret - 1);
      EXPECT_EQ(typed.crTextColor, c.font.colour);
      // Sizes are kept in tenths of a point and yHeight in twips, twenty to the point: 120 is 12
      // points, or 240 twips.
      EXPECT_EQ(typed.yHeight, c.font.size * 2);
      EXPECT_EQ((typed.dwEffects & CFE_BOLD) != 0, c.font.bold != FALSE);
    }
  }
  // Only face and bold are set, so the 0 and 90 in the written record come from the defaults of
  // FONT_DATA.
  FONT_DATA bold9;
  bold9.face = QStringLiteral(u"맑은 고딕");
  bold9.bold = TRUE;
  edit_.FormatFontSpec(bold9);
  EXPECT_EQ(ReadConfigTable("TALK_FONT"), QStringLiteral(u"B|N|N|맑은 고딕|0|90"));
}

// The first two letters are bold and the last two are not. The font passed in carries a bold value
// of its own, which must not spread over the selection: all four turn red, and bold stays on
// positions 0 and 1 only.
TEST_F(RichEditCtrlTest, AMixedSelectionChangesOnlyTheMaskedPropertyRunByRun) {
  edit_.SetWindowText("aabb");
  edit_.SetSel(0, 2);
  edit_.ToggleSelectionEffect(CFM_BOLD, CFE_BOLD);
  edit_.SetSel(0, 4);
  FONT_DATA red = edit_.GetInputFont();
  red.colour = RGB(255, 0, 0);
  edit_.ApplyFontData(red, FALSE, FALSE, 0x20, TRUE);
  for (LONG i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const CHARFORMAT2 cf = edit_.GetCharFormatAt(i);
    EXPECT_EQ(cf.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ((cf.dwEffects & CFE_BOLD) != 0, i < 2);
  }
}

TEST_F(RichEditCtrlTest, TheHintShowsInItsColourAndGoesOnFocus) {
  edit_.SetTextColor(RGB(0, 0, 128));
  edit_.SetHintText(QStringLiteral(u"메시지를 입력하세요"), RGB(150, 150, 150));
  ::SendMessage(edit_.m_hWnd, WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(edit_.GetWindowText(), QStringLiteral(u"메시지를 입력하세요"));
  EXPECT_EQ(edit_.GetCharFormatAt(0).crTextColor, RGB(150, 150, 150));
  // The hint is real text in the control, so GetWindowText returns it. Code that wants the user's
  // input has to ask IsHintOrEmpty or GetTextWithObjectTokens, which treat the hint as nothing.
  EXPECT_TRUE(edit_.IsHintOrEmpty());
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "");
  ::SendMessage(edit_.m_hWnd, WM_SETFOCUS, 0, 0);
  EXPECT_EQ(edit_.GetWindowText(), "");
  Key(Qt::Key_A, "a");
  EXPECT_EQ(edit_.GetWindowText(), "a");
  // Typed text takes the control's own colour again, not the grey of the hint.
  EXPECT_EQ(edit_.GetCharFormatAt(0).crTextColor, RGB(0, 0, 128));
}

// "hello" and its break take positions 0 to 5, so the link starts at 6, and the caret ends at 6 +
// n + 1, past the link's own break. The name holds braces and a backslash, which mean something in
// RTF and must still come through unchanged.
TEST_F(RichEditCtrlTest, ALinkGoesOnItsOwnProtectedLineAndKeysRemoveItWhole) {
  edit_.SetWindowText("hello");
  edit_.SetSel(5, 5);
  const LONG n = edit_.InsertLink(QStringLiteral(u"김{x}\\"), "USER://kim,1", RGB(200, 200, 200));
  const CString address = "USER://" + UrlEncodeAnsi("kim,1");
  const CString linkText = "HYPERLINK \"" + address + "\"" + QStringLiteral(u"[김{x}\\]");
  EXPECT_EQ(edit_.GetText(false), "hello\r" + linkText + "\r");
  // The returned length includes the hidden instruction but not the line break after the link.
  EXPECT_EQ(n, linkText.size());
  LONG a = 0, b = 0;
  edit_.GetSel(a, b);
  EXPECT_EQ(a, 6 + n + 1);
  // Position 10 lies in the hidden instruction, so protection covers that part as well as the
  // visible name.
  EXPECT_TRUE(edit_.GetCharFormatAt(10).dwEffects & CFE_PROTECTED);
  EXPECT_EQ(edit_.GetCharFormatAt(6 + n - 1).crBackColor, RGB(200, 200, 200));

  // The hidden instruction stays in the text but takes no visible room: the
  // display text starts where the line does.
  const QTextBlock linkLine = edit_.TextEdit()->document()->findBlockByNumber(1);
  ASSERT_TRUE(linkLine.isValid() && linkLine.layout()->lineCount() > 0);
  const int displayStart = static_cast<int>(linkText.indexOf('['));
  EXPECT_LT(linkLine.layout()->lineAt(0).cursorToX(displayStart), 3.0);

  // The caret goes two characters before the link's end, inside the visible name.
  edit_.SetSel(6 + n - 2, 6 + n - 2);
  Key(Qt::Key_Q, "q");
  EXPECT_EQ(edit_.GetText(false), "hello\r" + linkText + "\r");  // typing inside does nothing
  Key(Qt::Key_Backspace, "\b");
  EXPECT_EQ(edit_.GetText(false), "hello\r");  // the link line went, then the key took the break
}

TEST_F(RichEditCtrlTest, ClicksOnLinksPostBySchemeAndWebLinksOpenThroughTheDesktop) {
  CLinkCatcher catcher({"http", "file"}, QUrl::PrettyDecoded);
  edit_.InsertLink("kim", "USER://kim", RGB(255, 255, 255));
  edit_.ReplaceSel("see http://intra.test/x and ftp://no.test/y");
  const CString text = edit_.GetText(false);
  // Searches for "kim]" because "kim" alone would first be found in the hidden address, which
  // cannot be clicked.
  const LONG user = static_cast<LONG>(text.indexOf("kim]"));
  const LONG web = static_cast<LONG>(text.indexOf("intra"));
  const LONG ftp = static_cast<LONG>(text.indexOf("no.test"));

  ::SendMessage(edit_.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, PointAt(user));
  ::SendMessage(edit_.m_hWnd, WM_LBUTTONUP, 0, PointAt(user));
  ::SendMessage(edit_.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, PointAt(web));
  ::SendMessage(edit_.m_hWnd, WM_LBUTTONUP, 0, PointAt(web));
  ::SendMessage(edit_.m_hWnd, WM_LBUTTONUP, 0, PointAt(ftp));
  // Link clicks are posted, so they show up in the parent's record only after the loop has run.
  wndtest::Spin(50);
  const auto rclicks = parent_.Of(UM_RICHEDIT_LINK_RCLICK);
  const auto clicks = parent_.Of(UM_RICHEDIT_LINK_CLICK);
  // The web link was right-clicked too, so a count of one shows that only the USER link reports
  // right clicks to the parent.
  ASSERT_EQ(rclicks.size(), 1u);
  EXPECT_EQ(TakeLink(rclicks[0].wParam).text, "USER://kim");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(TakeLink(clicks[0].wParam).text, "USER://kim");
  EXPECT_EQ(catcher.opened, QStringList{"http://intra.test/x"});  // ftp is never handed on
}

TEST_F(RichEditCtrlTest, AFileObjectClickPostsItsNoteAndPath) {
  edit_.InsertFileObject("C:\\docs\\plan.txt", FALSE, FALSE, "", "2048");
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 1u);
  ::SendMessage(edit_.m_hWnd, WM_LBUTTONUP, 0, PointAt(objects[0].cp));
  wndtest::Spin(50);
  const auto clicks = parent_.Of(UM_RICHEDIT_LINK_CLICK);
  ASSERT_EQ(clicks.size(), 1u);
  const RichEditLinkClick link = TakeLink(clicks[0].wParam);
  // The click carries two values: a token standing for the note in text, and the file's path in
  // the optional second.
  EXPECT_EQ(link.text, "[CURRENT_MESSAGE_ID]");
  EXPECT_EQ(link.second.value_or(CString()), "C:\\docs\\plan.txt");
}

// Through the mouse as a person double-clicks an attachment: press, release, the second
// press of the double click and its release. The link acts on the first release only;
// a click after it is a click of its own.
TEST_F(RichEditCtrlTest, ADoubleClickOnAFileReportsOneClick) {
  edit_.InsertFileObject("C:\\docs\\plan.txt", FALSE, FALSE, "", "2048");
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 1u);
  QWidget* viewport = edit_.TextEdit()->viewport();
  const LPARAM at = PointAt(objects[0].cp);
  // PointAt answers in the control's coordinates, while the events go straight to the viewport, so
  // the viewport's offset is taken off.
  const QPoint point = QPoint(GET_X_LPARAM(at), GET_Y_LPARAM(at)) - viewport->pos();
  auto mouse = [&](QEvent::Type type, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  // The parent's record is not cleared between calls, so the count is a running total: 1 after the
  // double click, 2 after the single one.
  auto clicks = [&] {
    wndtest::Spin(50);
    return parent_.Of(UM_RICHEDIT_LINK_CLICK).size();
  };
  mouse(QEvent::MouseButtonPress, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, Qt::NoButton);
  // Qt delivers the second press of a double click as this event in place of a MouseButtonPress.
  mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_EQ(clicks(), 1u) << "one open for a double click";
  mouse(QEvent::MouseButtonPress, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_EQ(clicks(), 2u) << "the next click is its own";
  // Each posted click owns a value that stays unclaimed until it is taken.
  for (const auto& click : parent_.Of(UM_RICHEDIT_LINK_CLICK)) TakeLink(click.wParam);
}

TEST_F(RichEditCtrlTest, TheContextMenuOffersTheEditCommands) {
  edit_.SetWindowText("all of it");
  QStringList labels;
  qv::SetPopupMenuHook([&labels](QMenu* menu) {
    for (QAction* action : menu->actions()) {
      // A menu text may carry its shortcut after a tab; only the part before it is compared.
      if (!action->isSeparator()) labels << action->text().section('\t', 0, 0);
    }
    // Choosing a command here also ends the menu. Its effect shows below as a selection from 0 to
    // 9, the length of the text.
    qv::FindMenuAction(menu, ID_EDIT_SELECT_ALL)->trigger();
  });
  ::SendMessage(edit_.m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  // The hook refers to the local labels, so it must not remain set after this test.
  qv::SetPopupMenuHook({});
  EXPECT_EQ(labels, (QStringList{QStringLiteral(u"실행취소"), QStringLiteral(u"잘라내기"), QStringLiteral(u"복사"),
                                 QStringLiteral(u"붙여넣기"), QStringLiteral(u"전체선택")}));
  LONG a = -1, b = -1;
  edit_.GetSel(a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 9);
}

TEST_F(RichEditCtrlTest, DroppedFilesReachTheParentWithoutShortcuts) {
  CStringArray received;
  parent_.onMessage = [&received](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
    // The list is copied during the call because lParam is only a pointer to the sender's array.
    if (message == UM_RICHEDIT_FILES_DROPPED) received = *reinterpret_cast<CStringArray*>(lParam);
    return false;
  };
  // The .lnk and .desktop entries are left out, while the others keep their order and the name
  // with a space stays one path.
  HDROP drop = qv::MakeDropHandle({"/home/u/a.txt", "/home/u/b.lnk", "/home/u/app.desktop", "/home/u/c d.png"},
                                  CPoint(1, 1));
  ::SendMessage(edit_.m_hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  EXPECT_EQ(received, (CStringArray{"/home/u/a.txt", "/home/u/c d.png"}));
}

}  // namespace
