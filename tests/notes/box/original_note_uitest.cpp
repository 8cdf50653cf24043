// The quoted original note in a real rich edit: four empty lines on top, the header
// lines of the option, the original text, the protected quote of the second
// generation, and nothing for the option 0.
#include <gtest/gtest.h>

#include "common/window_factory.h"
#include "notes/box/original_note.h"
#include "notes/note_fixture.h"
#include "ui/list/rich_edit_ctrl.h"

namespace {

class OriginalNoteTest : public notetest::NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    ASSERT_TRUE(editor_.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 400, 300), &parent_, 1022));
    store_->SetConfigValue("ORIGINALMSG_OPTION", "");
    store_->SetConfigValue("ORIGINAL_MESSAGE_PROTECTED", "");
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
  }
  void TearDown() override {
    editor_.DestroyWindow();
    NoteUiTest::TearDown();
  }
  CString Text() const {
    CString text;
    editor_.GetWindowText(text);
    return text;
  }
  void Insert() {
    InsertOriginalNote("{\\rtf1 원래 본문}", QStringLiteral(u"lee\\이서연#대리"), "20261227143005",
                       QStringLiteral(u"kim\\김철수/park\\박지훈"), editor_, 1);
  }

  CURichEditCtrl editor_;
};

TEST_F(OriginalNoteTest, TheQuoteStandsUnderFourEmptyLinesWithTheOptionsHeader) {
  struct Case {
    const char* option;
    bool separator, sender, receivers;
  } cases[] = {{"", true, true, false}, {"15", true, true, true}, {"2", false, true, false}};
  for (const Case& c : cases) {
    store_->SetConfigValue("ORIGINALMSG_OPTION", c.option);
    editor_.SetWindowText(QStringLiteral(u"지울 글"));
    Insert();
    const CString text = Text();
    EXPECT_TRUE(text.startsWith("\r\n\r\n\r\n\r\n")) << c.option;
    EXPECT_FALSE(text.contains(QStringLiteral(u"지울 글"))) << c.option;
    EXPECT_EQ(text.contains(QStringLiteral(u"원본메시지")), c.separator) << c.option;
    EXPECT_EQ(text.contains(QStringLiteral(u"발 신 자 : 이서연 대리")), c.sender) << c.option;
    EXPECT_EQ(text.contains(QStringLiteral(u"수 신 자 : 김철수,박지훈")), c.receivers) << c.option;
    EXPECT_TRUE(text.contains(QStringLiteral(u"원래 본문"))) << c.option;
  }
}

TEST_F(OriginalNoteTest, TheSecondGenerationProtectsTheQuoteAndTheOptionZeroInsertsNothing) {
  Insert();
  CHARFORMAT2 format;
  editor_.SetSel(editor_.GetTextLengthEx() - 2, editor_.GetTextLengthEx() - 1);
  editor_.GetSelectionCharFormat(format);
  EXPECT_NE(format.dwEffects & CFE_PROTECTED, 0u);
  EXPECT_NE(editor_.GetEventMask() & ENM_PROTECTED, 0u);

  store_->SetConfigValue("ORIGINAL_MESSAGE_PROTECTED", "N");
  Insert();
  editor_.SetSel(editor_.GetTextLengthEx() - 2, editor_.GetTextLengthEx() - 1);
  editor_.GetSelectionCharFormat(format);
  EXPECT_EQ(format.dwEffects & CFE_PROTECTED, 0u);

  store_->SetConfigValue("ORIGINALMSG_OPTION", "0");
  editor_.SetWindowText(QStringLiteral(u"답장"));
  Insert();
  EXPECT_EQ(Text(), QStringLiteral(u"답장"));
}

// The quoted paragraph stands between two lines in the body's RTF, and the editor
// keeps where the quote ends.
TEST_F(OriginalNoteTest, TheQuotedParagraphCarriesItsBorderAndTheQuoteEndIsMarked) {
  Insert();
  EXPECT_EQ(editor_.quotedPartMark, editor_.GetTextLengthEx() - 2);
  const QByteArray rtf = editor_.StreamOutRtf();
  const qsizetype lines = rtf.indexOf("\\brdrt\\brdrs\\brdrw30\\brsp5\\brdrb\\brdrs\\brdrw30\\brsp5");
  ASSERT_GE(lines, 0) << rtf.toStdString();
  // The last paragraph, where the quoted text went, is the lined one.
  EXPECT_EQ(rtf.lastIndexOf("\\pard"), lines - 5);
}

}  // namespace
