// The platform rich edit over QTextEdit: positions and texts, formats, the
// protected-text and link notifications, embedded objects, RTF and the clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include "platform/clipboard.h"
#include "platform/window/rich_edit.h"
#include "window_test_util.h"

namespace {

// Gives each test a visible parent window with a rich edit filling it. The parent records what it
// is sent, and a test that has to answer the edit's notifications puts a handler in
// parent_.onMessage before it acts on the edit. The ASSERTs in SetUp keep the test body from
// running when either window could not be made.
class RichEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreatePopup(QStringLiteral("QvRichParent"), 300, 200));
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 200), &parent_, 7));
    parent_.ShowWindow(SW_SHOW);
  }

  // Sends the key straight to the inner QTextEdit. sendEvent returns only after the event has been
  // handled, so a test may check the text on the next line without pumping events.
  void Key(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(edit_.TextEdit(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(edit_.TextEdit(), &release);
  }

  // Marks from..to protected and has the edit ask the parent before changing it.
  void Protect(LONG from, LONG to) {
    // The selection stays on from..to afterwards, so a test sets its own before editing. The text
    // must already be in place, since the format goes onto existing characters.
    edit_.SetSel(from, to);
    CHARFORMAT2 protect;
    // The mask names the one property to change; colour, size and the rest stay as they are.
    protect.dwMask = CFM_PROTECTED;
    protect.dwEffects = CFE_PROTECTED;
    edit_.SetSelectionCharFormat(protect);
    edit_.SetEventMask(ENM_PROTECTED);
  }

  // Declared before the edit, so the edit, its child, is destroyed first.
  wndtest::RecordingWnd parent_;
  CRichEditCtrl edit_;
};

TEST_F(RichEditTest, CountsBreaksAsOneCharacterAndReadsThemBackAsReturns) {
  // Both kinds of break become one character: a0 b1 break2 c3 d4 break5 e6, which makes 7.
  // Counting each of the two breaks as CR and LF gives 9.
  edit_.SetWindowText("ab\r\ncd\ne");
  EXPECT_EQ(edit_.GetTextLengthEx(GTL_DEFAULT), 7);
  EXPECT_EQ(edit_.GetTextLengthEx(GTL_USECRLF), 9);
  EXPECT_EQ(edit_.GetWindowText(), "ab\r\ncd\r\ne");
  EXPECT_EQ(edit_.GetTextRange(1, 4), "b\rc");
  // Position 2 is the first break itself, so the replacement joins the two lines and brings in a
  // break of its own: "ab" + "X\rY" + "cd\re".
  edit_.SetSel(2, 3);
  edit_.ReplaceSel("X\r\nY");
  EXPECT_EQ(edit_.GetText(false), "abX\rYcd\re");
  // An end of -1 selects to the end of the text, and GetSel reports that end as a real position,
  // not as -1.
  edit_.SetSel(0, -1);
  LONG a = 0, b = 0;
  edit_.GetSel(a, b);
  EXPECT_EQ(b, edit_.GetTextLengthEx());

  FINDTEXTEX find;
  // The range 0..-1 searches the whole text. A hit returns its start and fills chrgText: "abX" is
  // found at 0 and ends at 3, where the break closes the word.
  find.chrg = {0, -1};
  find.lpstrText = "cd";
  EXPECT_EQ(edit_.FindText(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, &find), -1);  // "Ycd" is one word
  find.lpstrText = "abX";
  EXPECT_EQ(edit_.FindText(FR_DOWN | FR_WHOLEWORD | FR_MATCHCASE, &find), 0);
  EXPECT_EQ(find.chrgText.cpMax, 3);
}

TEST_F(RichEditTest, SelectionFormatReportsOnlyUniformProperties) {
  edit_.SetWindowText("boldplain");
  edit_.SetSel(0, 4);
  CHARFORMAT2 bold;
  bold.dwMask = CFM_BOLD | CFM_COLOR | CFM_SIZE;
  bold.dwEffects = CFE_BOLD;
  bold.crTextColor = RGB(255, 0, 0);
  // Heights are in twips, a twentieth of a point, so 240 is 12 points.
  bold.yHeight = 240;
  edit_.SetSelectionCharFormat(bold);
  CHARFORMAT2 read;
  edit_.GetSelectionCharFormat(read);
  EXPECT_TRUE(read.dwEffects & CFE_BOLD);
  EXPECT_EQ(read.crTextColor, RGB(255, 0, 0));
  EXPECT_EQ(read.yHeight, 240);
  // Characters 2..5 are "ldpl", half from the formatted word and half from the plain one. Bold,
  // colour and size differ between the halves and drop out of the returned mask. Italic stays in
  // it because neither half is italic: the mask says that a property is uniform, not that it is
  // on.
  edit_.SetSel(2, 6);
  const DWORD mask = edit_.GetSelectionCharFormat(read);
  EXPECT_EQ(mask & (CFM_BOLD | CFM_COLOR | CFM_SIZE), 0u);
  EXPECT_NE(mask & CFM_ITALIC, 0u);
}

TEST_F(RichEditTest, ProtectedTextAsksTheParentBeforeEveryKindOfChange) {
  edit_.SetWindowText("abcdef");
  Protect(2, 4);
  std::vector<UINT> asked;
  // Returning true marks the notification as answered, and the result of 1 refuses the change. The
  // handler notes the message behind each question, so the test can tell which path of the edit
  // asked.
  parent_.onMessage = [&asked](UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY) return false;
    auto* note = reinterpret_cast<ENPROTECTED*>(lParam);
    if (note->nmhdr.code != EN_PROTECTED) return false;
    asked.push_back(note->msg);
    *result = 1;
    return true;
  };
  edit_.SetFocus();
  // The caret stands between the protected "c" and "d", so typing would split the run and
  // Backspace would take the "c".
  edit_.SetSel(3, 3);
  Key(Qt::Key_X, "x");
  Key(Qt::Key_Backspace, "\b");
  // "bcde" is only partly protected, yet the whole cut or replacement is refused; the unprotected
  // "b" and "e" stay too.
  edit_.SetSel(1, 5);
  edit_.Cut();
  edit_.ReplaceSel("zz");
  EXPECT_EQ(edit_.GetText(false), "abcdef");
  // One entry for each attempt, in order: the typed letter asks as WM_CHAR, Backspace as
  // WM_KEYDOWN, and the other two under their own messages.
  EXPECT_EQ(asked, (std::vector<UINT>{WM_CHAR, WM_KEYDOWN, WM_CUT, EM_REPLACESEL}));
  // Typing at the edge of the protected run is not a change to it.
  edit_.SetSel(4, 4);
  Key(Qt::Key_Y, "y");
  EXPECT_EQ(edit_.GetText(false), "abcdyef");
}

// Whether a change touches protected text depends on its characters alone, for
// short ranges and long ones, across paragraph breaks.
TEST_F(RichEditTest, AChangeTouchesProtectedTextOnlyWhenItHoldsSome) {
  // The x's fill 0..49, the first break is 50, "abcdef" is 51..56, the second break is 57 and the
  // y's fill 58..107, so the text ends at 108.
  edit_.SetWindowText(CString(50, 'x') + "\nabcdef\n" + CString(50, 'y'));  // "cd" at 53..54
  Protect(53, 55);
  int asked = 0;
  parent_.onMessage = [&asked](UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY || reinterpret_cast<NMHDR*>(lParam)->code != EN_PROTECTED) return false;
    ++asked;
    *result = 1;
    return true;
  };
  // The end of a range is exclusive: 51..53 deletes "ab" and stops just short of the protected
  // "c", while 52..54 takes it in. 49..52 and 56..59 each cross a break without touching "cd", and
  // the ranges from 0 or up to 108 do the same over long stretches.
  const struct {
    LONG from, to;
    bool touches;
  } cases[] = {{51, 53, false}, {52, 54, true}, {54, 55, true}, {55, 57, false}, {49, 52, false}, {56, 59, false},
               {0, 53, false},  {0, 54, true},  {55, 108, false}, {54, 108, true}, {0, 108, true}};
  const CString before = edit_.GetText(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
    asked = 0;
    edit_.SetSel(c.from, c.to);
    edit_.ReplaceSel("");
    EXPECT_EQ(asked, c.touches ? 1 : 0);
    // A change that went through is undone so that the next case finds the same positions. After a
    // refused one there is nothing to take back, and Undo would reach an earlier step.
    if (!c.touches) edit_.Undo();
    EXPECT_EQ(edit_.GetText(false), before);
  }
}

TEST_F(RichEditTest, LinksRaiseLinkNotificationsWithTheirAddress) {
  ASSERT_TRUE(edit_.StreamInRtf("{\\rtf1 go {\\field{\\*\\fldinst{HYPERLINK \"USER://kim\"}}{\\fldrslt{[Kim]}}}}", false));
  // The field's instruction is part of the text and counts in positions, although only "[Kim]" is
  // meant to be seen.
  EXPECT_EQ(edit_.GetText(false), "go HYPERLINK \"USER://kim\"[Kim]");
  edit_.SetEventMask(ENM_LINK);
  std::vector<CString> urls;
  CHARRANGE range;
  parent_.onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == EN_LINK) {
      auto* link = reinterpret_cast<ENLINK*>(lParam);
      // A link notification carries the mouse message that caused it. Keeping only the button's
      // release makes one click count once.
      if (link->msg == WM_LBUTTONUP) urls.push_back(link->url), range = link->chrg;
    }
    return false;
  };
  QTextEdit* text = edit_.TextEdit();
  QTextCursor at(text->document());
  // The search is for "Kim]" with its bracket because the lower-case "kim" of the address comes
  // earlier in the text; this position is in the visible part.
  at.setPosition(static_cast<int>(edit_.GetText(false).indexOf("Kim]")));
  // cursorRect is relative to the viewport while the message is sent to the edit, hence the added
  // viewport offset. The two pixels move the point from the caret line onto the "K".
  const QPoint point = text->cursorRect(at).center() + QPoint(2, 0) + text->viewport()->pos();
  ::SendMessage(edit_.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(point.x(), point.y()));
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "USER://kim");
  // The reported range is the whole field, hidden instruction included: it starts after "go " at 3
  // and runs to the end of the text.
  EXPECT_EQ(range.cpMin, 3);
  EXPECT_EQ(range.cpMax, edit_.GetTextLengthEx());
}

// Detected addresses are drawn as links, except inside a field, wherever in the
// paragraph they stand.
TEST_F(RichEditTest, DetectedAddressesOutsideFieldsAreDrawnAsLinks) {
  edit_.SetAutoURLDetect(TRUE);
  QByteArray rtf = "{\\rtf1 ";
  // Each round holds a bare http address, a bold word, a field that shows an address, and a bare
  // www address. Later rounds therefore stand behind format changes and fields that could shift a
  // wrongly counted position.
  for (int i = 0; i < 3; ++i) {
    rtf += "see http://a" + QByteArray::number(i) + ".test {\\b and} {\\field{\\*\\fldinst{HYPERLINK \"http://b.test\"}}"
           "{\\fldrslt{http://b.test}}} then www.c" + QByteArray::number(i) + ".test ";
  }
  ASSERT_TRUE(edit_.StreamInRtf(rtf + "}", false));
  const QString text = edit_.GetText(false);
  std::vector<QString> drawn;
  // The RTF has no \par, so everything is in the first block, and offsets within the block equal
  // positions in the text.
  const QTextBlock block = edit_.TextEdit()->document()->begin();
  // The layout's extra formats are laid over the text for drawing and are not part of the
  // document's own character formats. The field's address must not turn up among them.
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    if (range.format.fontUnderline()) drawn.push_back(text.mid(range.start, range.length));
  }
  const std::vector<QString> expected = {"http://a0.test", "www.c0.test", "http://a1.test",
                                         "www.c1.test",    "http://a2.test", "www.c2.test"};
  EXPECT_EQ(drawn, expected);
}

TEST_F(RichEditTest, ObjectsAreOneCharacterKnownByTheirId) {
  edit_.SetWindowText("ab");
  edit_.SetSel(1, 1);
  QImage red(10, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  // The first object goes in at the caret, position 1, and the second right after it, giving a,
  // object, object, b. The size passed with the second one overrides the picture's own 10 by 20.
  const DWORD first = edit_.InsertObject(red);
  const DWORD second = edit_.InsertObject(red, QSize(5, 5));
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(edit_.GetTextLengthEx(), 4);
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].cp, 1);
  EXPECT_EQ(objects[0].id, first);
  EXPECT_EQ(objects[0].size, QSize(10, 20));
  EXPECT_EQ(objects[1].size, QSize(5, 5));
  EXPECT_EQ(edit_.GetObjectAt(2), second);
  // Position 0 holds the "a"; an id of 0 means that no object stands there.
  EXPECT_EQ(edit_.GetObjectAt(0), 0u);
  EXPECT_EQ(edit_.GetObjectImage(first).size(), QSize(10, 20));
}

// Objects showing one picture share it; each still shows its own picture, and the
// RTF written back carries every one of them.
TEST_F(RichEditTest, ObjectsOfTheSameAndOfOtherPicturesKeepTheirOwn) {
  QImage red(10, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  QImage blue(7, 7, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  edit_.SetWindowText("");
  const DWORD first = edit_.InsertObject(red);
  const DWORD other = edit_.InsertObject(blue);
  const DWORD again = edit_.InsertObject(red);
  EXPECT_EQ(edit_.GetObjectImage(first).pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(edit_.GetObjectImage(other).pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(edit_.GetObjectImage(again).size(), QSize(10, 20));
  // The sum serves as an id that no object has; asking for it gives a null image.
  EXPECT_TRUE(edit_.GetObjectImage(first + other + again).isNull());

  const QByteArray rtf = edit_.StreamOutRtf(false);
  // Emptied first, so the three objects found afterwards can only come from the RTF.
  edit_.SetWindowText("");
  ASSERT_TRUE(edit_.StreamInRtf(rtf, false));
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0].size, QSize(10, 20));
  EXPECT_EQ(objects[1].size, QSize(7, 7));
  // The ids are taken from the objects just read, not from those inserted before. Pixel 3,3 lies
  // inside both pictures, the small one being 7 by 7.
  EXPECT_EQ(edit_.GetObjectImage(objects[1].id).pixelColor(3, 3), QColor(Qt::blue));
  EXPECT_EQ(edit_.GetObjectImage(objects[2].id).pixelColor(3, 3), QColor(Qt::red));
}

// Pictures put in place of many ranges at once: the text between them keeps its own
// formats, each picture takes the format of the last character it replaced, a range
// over a paragraph's end and an empty picture's range are kept right, the numbers
// asked for are given, and one undo takes it all back.
TEST_F(RichEditTest, PicturesInPlaceOfRangesKeepTheTextBetweenAsItWas) {
  QImage red(10, 20, QImage::Format_RGB32);
  red.fill(Qt::red);
  QImage blue(7, 7, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  const CString text = "one AAA two BBB three\rCCC four EE\rFF";
  edit_.SetWindowText(text);
  const auto apply = [&](LONG from, LONG to, DWORD effect) {
    edit_.SetSel(from, to);
    CHARFORMAT2 format;
    format.dwMask = effect == CFE_BOLD ? CFM_BOLD : CFM_ITALIC;
    format.dwEffects = effect;
    edit_.SetSelectionCharFormat(format);
  };
  // These positions are counted before the picture goes in at the start, which moves "two" to
  // 9..12 and the last "B" to 15.
  apply(8, 11, CFE_BOLD);     // "two"
  apply(14, 15, CFE_ITALIC);  // the last "B"
  QTextCursor start(edit_.TextEdit()->document());
  const DWORD shared = edit_.InsertObjectAt(start, red);  // the text now stands one further on
  ASSERT_NE(shared, 0u);
  // Positions all refer to the text before any replacement, in rising order. An entry with an id
  // keeps it; one without gets a new one, even when its picture equals another's. The last range,
  // 33..36, is "E", the break and "F".
  const std::vector<DWORD> ids = edit_.ReplaceRangesWithPictures({{5, 8, red, shared},
                                                                 {13, 16, blue},
                                                                 {23, 26, QImage()},
                                                                 {27, 31, red, shared},
                                                                 {33, 36, blue}});
  const QChar o(0xFFFC);
  EXPECT_EQ(edit_.GetText(false), QString(o) + "one " + o + " two " + o + " three\rCCC " + o + " E" + o + "F");
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[0], shared);
  EXPECT_NE(ids[1], 0u);
  EXPECT_NE(ids[1], shared);
  // The empty picture gives id 0 and leaves "CCC" standing.
  EXPECT_EQ(ids[2], 0u);
  EXPECT_EQ(ids[3], shared);
  EXPECT_NE(ids[4], 0u);
  EXPECT_NE(ids[4], ids[1]);
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 5u);
  // Each picture shortens what follows by its range's length less one: "BBB" moves from 13 to 11,
  // "four" from 27 to 23, and the last range from 33 to 26, after losing 2, 2 and 3 characters.
  const LONG at[] = {0, 5, 11, 23, 26};
  const DWORD id[] = {shared, shared, ids[1], shared, ids[4]};
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i].cp, at[i]) << i;
    EXPECT_EQ(objects[i].id, id[i]) << i;
  }
  EXPECT_EQ(objects[2].size, QSize(7, 7));
  EXPECT_EQ(edit_.GetObjectImage(ids[1]).pixelColor(3, 3), QColor(Qt::blue));
  for (LONG bold = 7; bold < 10; ++bold) EXPECT_TRUE(edit_.GetCharFormatAt(bold).dwEffects & CFE_BOLD) << bold;
  EXPECT_FALSE(edit_.GetCharFormatAt(6).dwEffects & CFE_BOLD);
  EXPECT_FALSE(edit_.GetCharFormatAt(10).dwEffects & CFE_BOLD);
  // Only the last "B" was italic, and the picture at 11 has taken that from it; the space behind
  // it has not.
  EXPECT_TRUE(edit_.GetCharFormatAt(11).dwEffects & CFE_ITALIC);
  EXPECT_FALSE(edit_.GetCharFormatAt(12).dwEffects & CFE_ITALIC);
  // The first picture went in as a step of its own, so it survives this undo.
  edit_.Undo();
  EXPECT_EQ(edit_.GetText(false), QString(o) + text);
}

TEST_F(RichEditTest, RtfThatCannotBeReadLeavesTheTextAlone) {
  edit_.SetWindowText("keep");
  // The open braces are never closed. The call must report failure before it has replaced
  // anything.
  EXPECT_FALSE(edit_.StreamInRtf("{\\rtf1 {{{ broken", false));
  EXPECT_EQ(edit_.GetText(false), "keep");
  edit_.SetSel(0, -1);
  const QByteArray out = edit_.StreamOutRtf(true);
  EXPECT_TRUE(out.contains("keep"));
}

TEST_F(RichEditTest, CopyPutsRtfOnTheClipboardAndPasteReadsItBack) {
  edit_.SetWindowText("hello");
  edit_.SetSel(0, 5);
  CHARFORMAT2 bold;
  bold.dwMask = CFM_BOLD;
  bold.dwEffects = CFE_BOLD;
  edit_.SetSelectionCharFormat(bold);
  edit_.Copy();
  EXPECT_EQ(qv::GetClipboardText(), "hello");
  EXPECT_TRUE(qv::GetClipboardRtf().contains("\\b"));
  edit_.SetSel(-1, -1);
  // The caret goes behind the text with nothing selected; pasting over a selection would leave a
  // single "hello".
  edit_.SetSel(5, 5);
  edit_.Paste();
  EXPECT_EQ(edit_.GetText(false), "hellohello");
  // Position 7 lies in the pasted half, 5..9, so its bold came by way of the clipboard.
  EXPECT_TRUE(edit_.GetCharFormatAt(7).dwEffects & CFE_BOLD);
}

// A link over two lines, copied and pasted again and again, stays one link with one
// hidden instruction each time, and its address keeps its Korean.
TEST_F(RichEditTest, CopiedAndPastedLinksKeepOneInstructionEach) {
  // RTF writes a character as a signed 16-bit number: -11472 + 65536 = 54064, or U+D330, the
  // syllable expected below. The question mark is the substitute for readers without Unicode and
  // must not show up in the address.
  ASSERT_TRUE(edit_.StreamInRtf(
      "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"http://\\u-11472?\"}}{\\fldrslt{one\\par two}}}}", false));
  const CString link = QStringLiteral(u"HYPERLINK \"http://팰\"one\rtwo");
  EXPECT_EQ(edit_.GetText(false), link);
  for (int copies = 1; copies <= 3; ++copies) {
    edit_.SetSel(0, -1);
    edit_.Copy();
    // With the caret at the end, the paste adds to the text, so each round doubles it: 2, 4, then
    // 8 links. An instruction lost or repeated in one round would be carried into the next.
    edit_.SetSel(edit_.GetTextLengthEx(), edit_.GetTextLengthEx());
    edit_.Paste();
    CString expected = link;
    for (int i = 0; i < copies; ++i) expected = expected + expected;
    EXPECT_EQ(edit_.GetText(false), expected) << copies;
  }
}

}  // namespace
