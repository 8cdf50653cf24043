// Objects inside the rich edit's text, their tokens, and the copy and paste rules
// with the information barrier on and off.
#include <QMimeData>

#include "platform/clipboard.h"
#include "platform/menu.h"
#include "platform/rich/rtf_document.h"
#include "rich_edit_fixture.h"
#include "storage/note_store_values.h"

namespace {

// Runs these tests with message version 2. The version is not part of the control, so it is put
// back to 1 before the base class closes the windows.
class RichEditObjectsTest : public richtest::RichEditFixture<CURichEditCtrl> {
 protected:
  void SetUp() override {
    RichEditFixture::SetUp();
    SetMessageVersion(2);
  }
  void TearDown() override {
    SetMessageVersion(1);
    RichEditFixture::TearDown();
  }
};

TEST_F(RichEditObjectsTest, EmoticonTokensRoundTrip) {
  edit_.AppendTextWithEmoticons("hi /smile/ there");
  ASSERT_EQ(edit_.GetObjects().size(), 1u);
  // Each object takes up exactly one character of the text, U+FFFC, which is why seven characters
  // of token shrink to one.
  EXPECT_EQ(edit_.GetText(false), QString("hi ") + QChar(0xFFFC) + " there");
  // The picture on disk is 40 by 20, so an emoticon gets a fixed square and does not keep its
  // proportions.
  EXPECT_EQ(edit_.GetObjects()[0].size, QSize(32, 32));
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "hi /smile/ there");

  // "/b/" has the shape of a token but names no emoticon, so its slashes must survive as plain
  // text.
  edit_.SetTextWithEmoticons("a/b/c and /wink/");  // wink has no picture
  EXPECT_TRUE(edit_.GetObjects().empty());
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "a/b/c and /wink/");

  // SetWindowText leaves tokens as text until ConvertTokensToObjects is called. The two tokens
  // touch, so each needs its own pair of slashes and none may be shared.
  edit_.SetWindowText("x /smile//smile/ y");
  edit_.ConvertTokensToObjects();
  EXPECT_EQ(edit_.GetObjects().size(), 2u);
  edit_.ReplaceObjectsWithTokens();
  EXPECT_EQ(edit_.GetText(false), "x /smile//smile/ y");
}

TEST_F(RichEditObjectsTest, LongTextsWithObjectsAreNotCut) {
  CString text;
  // Thirteen characters a round, 7800 in all, with 600 objects among them; the read back must not
  // stop at a fixed buffer size.
  for (int i = 0; i < 600; ++i) text += "word /smile/ ";
  edit_.AppendTextWithEmoticons(text);
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), text);
  edit_.SetWindowText(CString(5000, 'a'));
  EXPECT_EQ(edit_.GetTextWithObjectTokens().size(), 5000);
}

// Tokens anywhere in one text, each kind, with the text between them kept as it was.
TEST_F(RichEditObjectsTest, EveryTokenOfATextBecomesItsObjectInPlace) {
  const QString picture = sandbox_.Path("pic.png");
  richtest::WriteImage(picture, 10, 10);
  edit_.AddPictureToken("pic", picture);
  const QChar o(0xFFFC);
  // The slash after "b" could close "/b/", yet it has to open "/smile/". A scan that throws away
  // both slashes of a failed candidate would miss the first emoticon.
  edit_.SetWindowText("a/b/smile/c /smile/ and /FILE:7:C%3A%5Cx.txt/ then /smile//pic/ /nothing/ end");
  edit_.ConvertTokensToObjects();
  EXPECT_EQ(edit_.GetText(false), QString("a/b") + o + "c " + o + " and " + o + " then " + o + o + " /nothing/ end");
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 5u);
  // Positions count each object as one character: "a/b" fills 0 to 2, so the first object is at 3,
  // "c " follows at 4 and 5, and the second is at 6. The last two, at 19 and 20, touch.
  const LONG at[] = {3, 6, 12, 19, 20};
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i].cp, at[i]) << i;
  EXPECT_EQ(edit_.GetObjectName(objects[0].id), "smile");
  EXPECT_EQ(edit_.GetObjectLink(objects[2].id), "FILE:7:C%3A%5Cx.txt");
  EXPECT_EQ(edit_.GetObjectName(objects[3].id), "smile");
  EXPECT_EQ(edit_.GetObjectLink(objects[4].id), "pic");
  // This form shortens the file to its bare name, "x.txt", whereas ReplaceObjectsWithTokens below
  // writes the full link and so can be converted back without loss.
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "a/b/smile/c /smile/ and /FILE:7:x.txt/ then /smile//pic/ /nothing/ end");
  LONG start = 0, end = 0;
  edit_.GetSel(start, end);
  EXPECT_EQ(start, edit_.GetTextLength());
  const CString tokens = "a/b/smile/c /smile/ and /FILE:7:C%3A%5Cx.txt/ then /smile//pic/ /nothing/ end";
  // Back to tokens, the caret after the first one (the last replaced), and forth again.
  edit_.ReplaceObjectsWithTokens();
  EXPECT_EQ(edit_.GetText(false), tokens);
  edit_.GetSel(start, end);
  // "a/b" is 3 characters and "/smile/" is 7, so the caret after the first token stands at 10.
  EXPECT_EQ(start, 10);
  EXPECT_EQ(end, 10);
  edit_.ConvertTokensToObjects();
  EXPECT_EQ(edit_.GetObjects().size(), 5u);
  // One undo takes the whole conversion back.
  edit_.Undo();
  EXPECT_EQ(edit_.GetText(false), tokens);
}

// Every object of one emoticon shares one number, so a box that takes emoticons again
// and again keeps one format for them all instead of one for each ever placed; the
// objects of a picture token each keep their own.
TEST_F(RichEditObjectsTest, ObjectsOfOneEmoticonShareOneNumber) {
  const QString picture = sandbox_.Path("pic.png");
  richtest::WriteImage(picture, 10, 10);
  edit_.AddPictureToken("pic", picture);
  edit_.SetWindowText("/smile/ a /smile/ /pic/ /pic/");
  edit_.ConvertTokensToObjects();
  edit_.AppendTextWithEmoticons(" /smile/");
  std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 5u);
  // In order the objects are two emoticons, two pictures and the appended emoticon, so 0, 1 and 4
  // share a number whether they came by conversion or by appending.
  EXPECT_EQ(objects[1].id, objects[0].id);
  EXPECT_EQ(objects[4].id, objects[0].id);
  EXPECT_NE(objects[2].id, objects[3].id);
  EXPECT_NE(objects[2].id, objects[0].id);
  EXPECT_EQ(edit_.GetObjectName(objects[0].id), "smile");
  EXPECT_EQ(edit_.GetObjectLink(objects[3].id), "pic");
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "/smile/ a /smile/ /pic/ /pic/ /smile/");

  // Counted once both kinds of object have been placed. The three rounds below place four
  // emoticons each, so a new number for every object would add up to twelve formats.
  const qsizetype formats = edit_.TextEdit()->document()->allFormats().size();
  for (int i = 0; i < 3; ++i) {
    edit_.SetWindowText("/smile/ b /smile//smile/");
    edit_.ConvertTokensToObjects();
    edit_.AppendTextWithEmoticons(" /smile/");
  }
  EXPECT_EQ(edit_.TextEdit()->document()->allFormats().size(), formats);
  EXPECT_EQ(edit_.GetObjects().size(), 4u);
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "/smile/ b /smile//smile/ /smile/");
  edit_.ReplaceObjectsWithTokens();
  EXPECT_EQ(edit_.GetText(false), "/smile/ b /smile//smile/ /smile/");
}

// Appended text and emoticons take the typing colour, and the hint goes first.
TEST_F(RichEditObjectsTest, AppendedEmoticonsTakeTheInputFontAfterTheHint) {
  // The hint is on show when the text is appended; none of it may be left in the text or counted
  // in the caret position.
  edit_.SetHintText("type here", RGB(128, 128, 128));
  FONT_DATA blue = edit_.GetInputFont();
  blue.colour = RGB(0, 0, 255);
  edit_.SetTextColor(blue.colour);
  edit_.ApplyFontData(blue, TRUE, FALSE, 63, FALSE);
  edit_.AppendTextWithEmoticons("/smile/ a /smile/");
  const QChar o(0xFFFC);
  EXPECT_EQ(edit_.GetText(false), QString(o) + " a " + o);
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "/smile/ a /smile/");
  // Positions 0 and 4 are the emoticons themselves, so the colour is checked on the objects as
  // well as on the letters between them.
  for (LONG at : {0, 1, 2, 3, 4}) EXPECT_EQ(edit_.GetCharFormatAt(at).crTextColor, RGB(0, 0, 255)) << at;
  LONG start = 0, end = 0;
  edit_.GetSel(start, end);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 5);
}

TEST_F(RichEditObjectsTest, PicturesAreScaledToFourHundred) {
  struct Case {
    QSize source;
    QSize shown;
  };
  // The proportions hold in all three cases and no side ends above 400: 800 by 400 is halved, 100
  // by 200 is doubled, 200 by 100 stays as it is.
  const Case cases[] = {{{200, 100}, {200, 100}}, {{100, 200}, {200, 400}}, {{800, 400}, {400, 200}}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    const QString path = sandbox_.Path(QString("p%1.png").arg(n++));
    // The counter is raised here, so the first file is p0.png while the link checked below already
    // expects number 1.
    richtest::WriteImage(path, c.source.width(), c.source.height());
    edit_.SetWindowText("");
    edit_.InsertScaledPicture(path);
    ASSERT_EQ(edit_.GetObjects().size(), 1u);
    EXPECT_EQ(edit_.GetObjects()[0].size, c.shown);
    // The numbers run on through 1, 2 and 3 although the text is emptied before each picture, so
    // clearing the box does not restart them.
    EXPECT_EQ(edit_.GetObjectLink(edit_.GetObjects()[0].id), QStringLiteral(u"(그림%1)").arg(n));
  }
}

TEST_F(RichEditObjectsTest, FileObjectsCarryTheirLinkAndGiveTwoKindsOfToken) {
  edit_.InsertFileObject("C:\\docs\\plan.txt", FALSE, FALSE, "", "");
  ASSERT_EQ(edit_.GetObjects().size(), 1u);
  // The path is percent-encoded inside the link, the colon as %3A and the backslash as %5C, which
  // leaves the bare colons as separators between the link's parts.
  EXPECT_EQ(edit_.GetObjectLinkAt(0), "FILE:[CURRENT_MESSAGE_ID]:C%3A%5Cdocs%5Cplan.txt");
  // Two kinds of token: the one read out here has only the file name, the one put into the text
  // below has the whole encoded path. Only the second can rebuild the object with the same link.
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "/FILE:[CURRENT_MESSAGE_ID]:plan.txt/");
  edit_.ReplaceObjectsWithTokens();
  EXPECT_EQ(edit_.GetText(false), "/FILE:[CURRENT_MESSAGE_ID]:C%3A%5Cdocs%5Cplan.txt/");
  edit_.ConvertTokensToObjects();
  ASSERT_EQ(edit_.GetObjects().size(), 1u);
  EXPECT_EQ(edit_.GetObjectLinkAt(0), "FILE:[CURRENT_MESSAGE_ID]:C%3A%5Cdocs%5Cplan.txt");

  // The object of this insert stands between two breaks, read back as "\r"; the local file above
  // got none.
  edit_.SetWindowText("");
  edit_.InsertFileObject("[CLOUDFILE]/team/report.xlsx", TRUE, FALSE, "", "");
  // The cloud path is cut to its last piece before the kind is looked for, so the
  // token carries no kind.
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "\r/FILE::report.xlsx/\r");
}

TEST_F(RichEditObjectsTest, RtfOutAndBackKeepsTheObjectsAsTokens) {
  edit_.AppendTextWithEmoticons("a /smile/ b");
  const CString rtf = edit_.GetRtfText();
  // The RTF holds the token's text in place of the object, so text coming back from it can be
  // matched to the emoticon again by name.
  EXPECT_TRUE(rtf.contains("/smile/"));
  EXPECT_EQ(edit_.GetObjects().size(), 1u);  // shown as a picture again
  edit_.SetWindowText("");
  edit_.AppendRtfOrText(rtf);
  EXPECT_EQ(edit_.GetTextWithObjectTokens(), "a /smile/ b");
}

TEST_F(RichEditObjectsTest, CopyingALinkedObjectAddsItsHtml) {
  edit_.InsertFileObject("C:\\docs\\plan.txt", FALSE, FALSE, "7", "");
  // The HTML is stored under the object's link, so the link is read back from the object and not
  // written out by hand.
  edit_.SetObjectHtml(edit_.GetObjectLinkAt(0), "<a href=\"x\">plan</a>");
  // One object is one character, so this range selects the object and nothing else.
  edit_.SetSel(0, 1);
  edit_.OnEditCopy();
  EXPECT_TRUE(qv::GetClipboardHtml().contains("<a href=\"x\">plan</a>"));
}

// Every way of pasting a picture, with the information barrier on and off.
TEST_F(RichEditObjectsTest, EveryPastePathAppliesTheBarrier) {
  QImage picture(30, 10, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  // The same picture is put into a document of its own and written out as RTF, so the RTF path has
  // real picture data and not a token.
  QTextDocument withPicture;
  QTextCursor cursor(&withPicture);
  qv::RtfContent content;
  qv::RtfPiece piece;
  piece.kind = qv::RtfPiece::Kind::kPicture;
  piece.picture = picture;
  piece.displaySize = picture.size();
  content.pieces.push_back(piece);
  qv::InsertRtfContent(cursor, content);
  const QByteArray pictureRtf = qv::WriteRtf(withPicture);

  // Each entry fills the clipboard itself, or builds its own drop data, so no path depends on what
  // an earlier one left behind. The paths enter at different points: key events, the menu command,
  // a direct Paste and the insertion of dropped data.
  const std::pair<const char*, std::function<void()>> paths[] = {
      {"left Ctrl+V", [&] { qv::SetClipboardImage(picture); CtrlV(true); }},
      {"right Ctrl+V", [&] { qv::SetClipboardImage(picture); CtrlV(false); }},
      {"Shift+Insert", [&] { qv::SetClipboardImage(picture); Key(Qt::Key_Insert, QString(), Qt::ShiftModifier); }},
      {"menu", [&] { qv::SetClipboardImage(picture); ::SendMessage(edit_.m_hWnd, WM_COMMAND, ID_EDIT_PASTE, 0); }},
      {"rtf with a picture", [&] { qv::SetClipboardRtf(pictureRtf); edit_.Paste(); }},
      {"dropped picture", [&] {
         QMimeData mime;
         mime.setImageData(picture);
         edit_.InsertFromMimeData(&mime);
       }},
  };
  for (bool barrier : {false, true}) {
    // The edit already exists when the setting is written, so both rounds use one control that has
    // to follow the changed value.
    WriteConfigTable("CHINESS_WALL", barrier ? "Y" : "N");
    int asked = 0;
    parent_.onMessage = [&asked](UINT message, WPARAM, LPARAM, LRESULT*) {
      if (message != UM_RICHEDIT_ASK_PASTE_IMAGE) return false;
      ++asked;
      // The parent refuses through this shared flag, not through the return value. Nothing here
      // sets it back between pastes, yet each paste with the barrier on is still expected to ask.
      qv::PasteRefused() = true;  // the recipients may not receive files
      return true;
    };
    for (const auto& [name, paste] : paths) {
      SCOPED_TRACE(std::string(name) + (barrier ? " barrier on" : " barrier off"));
      // Emptied first, so the object count below belongs to this path alone.
      edit_.SetWindowText("");
      asked = 0;
      paste();
      EXPECT_EQ(edit_.GetObjects().size(), barrier ? 0u : 1u);
      // Exactly one question with the barrier on: none would let the picture past the parent, two
      // would mean that a path runs through the check twice. With it off the parent is not asked
      // at all.
      EXPECT_EQ(asked, barrier ? 1 : 0);
    }
  }
}

TEST_F(RichEditObjectsTest, PastedBitmapsAreNumbered) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::green);
  qv::SetClipboardImage(picture);
  // The same picture is pasted twice and still gets two names, so the number follows the order of
  // pasting and not the content.
  edit_.Paste();
  edit_.Paste();
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(edit_.GetObjectLink(objects[0].id), QStringLiteral(u"(그림1)"));
  EXPECT_EQ(edit_.GetObjectLink(objects[1].id), QStringLiteral(u"(그림2)"));
}

TEST_F(RichEditObjectsTest, OlderNotesRefuseTheMenuPasteButNotTheControlsOwn) {
  // Overrides the version 2 set up for this class; TearDown sets 1 in any case, so nothing needs
  // undoing here.
  SetMessageVersion(1);
  edit_.messageKind = 0;
  qv::SetClipboardText("typed");
  ::SendMessage(edit_.m_hWnd, WM_COMMAND, ID_EDIT_PASTE, 0);
  EXPECT_EQ(edit_.GetText(false), "");
  // The same clipboard text goes in through the key handling, so the refusal belongs to the menu
  // command and not to pasting as such.
  CtrlV(true);
  EXPECT_EQ(edit_.GetText(false), "typed");
}

}  // namespace
