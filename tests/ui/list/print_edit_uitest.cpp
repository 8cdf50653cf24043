// The print layouts of chat lines and notes, as text, and printing them to a PDF.
#include <QFile>
#include <QPrinter>

#include "rich_edit_fixture.h"
#include "ui/list/print_edit.h"

namespace {

// The clock stays a 24-hour one beside the morning or afternoon word: 14:05 is not turned into
// 2:05, noon counts as afternoon and one minute past midnight is 0:01. Seconds in the key are not
// printed. FormatPrintDate differs in keeping the leading zero, 09:30.
TEST(PrintTimeStamps, HoursHaveNoLeadingZeroAndSayMorningOrAfternoon) {
  const std::pair<const char*, const char16_t*> cases[] = {
      {"20240301140500", u"[ 오후 14:05 2024-03-01 ]"},
      {"20240301093000", u"[ 오전 9:30 2024-03-01 ]"},
      {"20241231000100", u"[ 오전 0:01 2024-12-31 ]"},
      {"20240301120000", u"[ 오후 12:00 2024-03-01 ]"},
  };
  for (const auto& [key, stamp] : cases) EXPECT_EQ(FormatPrintTimeStamp(key), QString::fromUtf16(stamp));
  EXPECT_EQ(FormatPrintDate("20240301093000"), QStringLiteral(u"2024년 03월 01일 오전 09:30"));
}

class PrintEditTest : public richtest::RichEditFixture<CUPrintEdit> {
 protected:
  void SetUp() override {
    RichEditFixture::SetUp();
    // The layout asks this callback whether a receiver's information is public, which decides how
    // the name is printed.
    edit_.userInfoPublic = [this](const CString& id) { return store_->GetUserInfoPublic(id); };
  }
};

TEST_F(PrintEditTest, AChatLineIsTheSenderTheStampAndTheIndentedContent) {
  edit_.AppendChatLineForPrint(QStringLiteral(u"김철수"), "20240301140500", "hi /smile/");
  // The /smile/ token becomes one embedded object, which the text shows as the single character
  // 0xFFFC.
  EXPECT_EQ(edit_.GetText(false), QStringLiteral(u"김철수  [ 오후 14:05 2024-03-01 ]\rhi ") + QChar(0xFFFC) + "\r\r");
  EXPECT_TRUE(edit_.GetCharFormatAt(0).dwEffects & CFE_BOLD);
  // Position 5 is the stamp's opening bracket, after a three-letter name and two spaces. A height
  // of 160 twips is 8 points.
  EXPECT_EQ(edit_.GetCharFormatAt(5).yHeight, 160);
  EXPECT_FALSE(edit_.GetCharFormatAt(5).dwEffects & CFE_BOLD);
  EXPECT_EQ(edit_.GetObjects().size(), 1u);
}

TEST_F(PrintEditTest, ANoteListsItsHeadersAndAttachments) {
  // Attachments are separated by slashes, and what follows an entry's last backslash is its size
  // in bytes. Only the file name is printed, with 2048 shown as 2 KB and 100 as 100 Byte.
  const CString attachments = QStringLiteral(u"C:\\down\\plan.txt\\2048/C:\\down\\(그림1).png\\100");
  edit_.AppendNoteForPrint("N1", QStringLiteral(u"회의"), "kim#A", "20240301093000", "lee\\이 영희/park\\박", attachments,
                           "body");
  const CString text = edit_.GetText(false);
  EXPECT_TRUE(text.startsWith(QStringLiteral(u"제 목 : 회의\r발신자 : kim A\r발신일시 : 2024년 03월 01일 오전 09:30\r")));
  EXPECT_FALSE(text.contains(QStringLiteral(u"수신자")));  // USE_RECEIVER_FROM_PRINT is "N"
  EXPECT_TRUE(text.contains(QStringLiteral(u"첨부파일 : plan.txt (2 KB), (그림1).png (100 Byte)\r\rbody")));

  // The marker {RTF} counts only when RTF data follows it. Here plain words follow, so the marker
  // itself is printed; in the next note the data after it is rendered and only "rich" is seen.
  edit_.AppendNoteForPrint("N2", "s", "me", "20240301093000", "", "", "{RTF} is shown as typed");
  EXPECT_TRUE(edit_.GetText(false).contains(QStringLiteral(u"첨부파일 : \r\r{RTF} is shown as typed")));
  edit_.AppendNoteForPrint("N3", "s", "me", "20240301093000", "", "", "x{RTF}{\\rtf1 {\\b rich}}");
  EXPECT_TRUE(edit_.GetText(false).endsWith("rich"));
}

// Receivers are id and name pairs. The first name has a second word, which becomes four asterisks;
// the second name is one word and stays whole.
TEST_F(PrintEditTest, ReceiversWhoseInformationIsNotPublicLoseTheirSecondWord) {
  sandbox_.Installed("Client.ini", "CLIENT", "USE_RECEIVER_FROM_PRINT", "Y");
  sandbox_.Installed("Client.ini", "TREE", "USE_USER_INFO_PUBLIC", "Y");  // unknown users are not public
  // INI values are cached, so the new settings count only after this. The call at the end keeps
  // them from reaching later tests.
  ClearIniValueCache();
  edit_.AppendNoteForPrint("N1", "s", "me", "20240301093000", QStringLiteral(u"lee\\이 영희/park\\박"), "", "b");
  EXPECT_TRUE(edit_.GetText(false).contains(QStringLiteral(u"수신자 : 이****, 박\r"))) << edit_.GetText(false).toStdString();
  ClearIniValueCache();
}

TEST_F(PrintEditTest, PrintsToAPdfFile) {
  edit_.AppendChatLineForPrint("kim", "20240301140500", "printed text");
  const QString pdf = sandbox_.Path("out.pdf");
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  EXPECT_TRUE(edit_.PrintTo(printer));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
  EXPECT_GT(file.size(), 500);

  const QString picture = sandbox_.Path("p.png");
  richtest::WriteImage(picture, 50, 40);
  // A new file name keeps the picture from replacing the text document checked above.
  printer.setOutputFileName(sandbox_.Path("picture.pdf"));
  EXPECT_TRUE(PrintImageTo(picture, printer));
  EXPECT_GT(QFileInfo(sandbox_.Path("picture.pdf")).size(), 500);
  EXPECT_FALSE(PrintImageTo(sandbox_.Path("missing.png"), printer));
}

}  // namespace
