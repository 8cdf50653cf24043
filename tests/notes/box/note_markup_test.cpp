// The note markup helpers: body splits, size information, the file-token rewrite,
// URL encoding, the quoted note's header lines and chat lines made a note body.
#include <gtest/gtest.h>

#include "common/message_markup.h"
#include "common/text_escapes.h"
#include "notes/box/note_markup.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

// Feeds small literal inputs to the text helpers behind notes and compares the exact output. Most
// tests walk a table in which each odd input sits beside a normal one, so a changed rule shows up
// as one failing row. The helpers are called directly without a window or store, and only the chat
// line test touches the disk.
TEST(NoteMarkupTest, ListsSplitAtTheFirstMarkerViewersOnlyAfterTheFirstCharacter) {
  struct Case {
    const char* body;
    const char* listPlain;
    const char* listRtf;
    bool viewerSplits;
    const char* viewerText;
  } cases[] = {
      {"본문{RTF}{\\rtf1 x}", "본문", "{\\rtf1 x}", true, "본문"},
      {"{RTF}{\\rtf1 x}", "", "{\\rtf1 x}", false, "{RTF}{\\rtf1 x}"},
      {"평문만", "평문만", "", false, "평문만"},
      {"a{RTF}b{RTF}c", "a", "b{RTF}c", true, "a"},
  };
  for (const Case& c : cases) {
    CString plain, rtf, text, viewerRtf;
    // The two splits differ when the marker comes first: the list takes an empty plain part, while
    // the viewer reports no split and keeps the whole text. With two markers the first one counts,
    // so "a{RTF}b{RTF}c" leaves "b{RTF}c" as the second part.
    SplitNoteBodyForList(QString::fromUtf8(c.body), plain, rtf);
    EXPECT_EQ(plain, QString::fromUtf8(c.listPlain)) << c.body;
    EXPECT_EQ(rtf, QString::fromUtf8(c.listRtf)) << c.body;
    EXPECT_EQ(SplitNoteBodyForViewer(QString::fromUtf8(c.body), text, viewerRtf), c.viewerSplits) << c.body;
    EXPECT_EQ(text, QString::fromUtf8(c.viewerText)) << c.body;
  }
}

TEST(NoteMarkupTest, SizeInfoPrefixesAreRemovedOnlyAtTheStart) {
  struct Case {
    const char* subject;
    const char* shown;
  } cases[] = {
      {"{SIZEINFO:500:700}{ALERTALL}제목", "제목"},
      {"{SIZEINFO:500:700}제목", "제목"},
      {"{ALERTALL}제목", "제목"},
      {"제목{SIZEINFO:500:700}", "제목{SIZEINFO:500:700}"},
      {"{SIZEINFO:500:700", "{SIZEINFO:500:700"},
  };
  // Both prefixes go when they stand together at the start. One without its closing brace is
  // ordinary text and stays.
  for (const Case& c : cases) EXPECT_EQ(StripSizeInfoPrefix(QString::fromUtf8(c.subject)), QString::fromUtf8(c.shown));
  int width = 0, height = 0;
  EXPECT_EQ(MakeSizeInfo(500, 700), "{SIZEINFO:500:700}");
  ASSERT_TRUE(ReadSizeInfo("{SIZEINFO:430:300}제목", width, height));
  EXPECT_EQ(width, 430);
  EXPECT_EQ(height, 300);
  EXPECT_FALSE(ReadSizeInfo("{SIZEINFO:430:300", width, height));
}

TEST(NoteMarkupTest, FileTokensTakeTheNewIdAndThePayloadsLastPart) {
  struct Case {
    const char* rtf;
    const char* rewritten;
  } cases[] = {
      {"x/FILE:[CURRENT_MESSAGE_ID]:C%3A%5Ca.txt/y", "x/FILE:N1:C%3A%5Ca.txt/y"},
      {"ab/FILE:[CURRENT_MESSAGE_ID]:C:\\dir\\a.txt/", "ab/FILE:N1:a.txt/"},
      {"ab/FILE:[CURRENT_MESSAGE_ID]:\\a.txt/", "ab/FILE:N1:\\a.txt/"},
      // Before index 5 there is no room for "/FILE:": left as it is.
      {"[CURRENT_MESSAGE_ID]:a/", "[CURRENT_MESSAGE_ID]:a/"},
      // No closing "/": left as it is.
      {"ab/FILE:[CURRENT_MESSAGE_ID]:a.txt", "ab/FILE:[CURRENT_MESSAGE_ID]:a.txt"},
      {"/FILE:[CURRENT_MESSAGE_ID]:a/ /FILE:[CURRENT_MESSAGE_ID]:b/", "/FILE:N1:a/ /FILE:N1:b/"},
  };
  // A payload is cut after its last backslash, so C:\dir\a.txt becomes a.txt. The percent-encoded
  // path has no real backslash and stays whole, and a backslash in first place is kept. Two tokens
  // in one text are both rewritten.
  for (const Case& c : cases) EXPECT_EQ(RewriteFileTokens(QString::fromUtf8(c.rtf), "N1"), QString::fromUtf8(c.rewritten));
}

TEST(NoteMarkupTest, UrlEncodingKeepsUnreservedCharactersAndEncodesEveryOtherByte) {
  EXPECT_EQ(UrlEncodeBytes("aZ09-_.~"), QByteArray("aZ09-_.~"));
  EXPECT_EQ(UrlEncodeBytes("a b"), QByteArray("a+b"));
  // A space becomes "+", so a real plus has to be escaped to stay distinct.
  EXPECT_EQ(UrlEncodeBytes("+/"), QByteArray("%2B%2F"));
  EXPECT_EQ(UrlEncodeBytes(QByteArray("\xB0\xA1", 2)), QByteArray("%B0%A1"));  // 가 in the Korean code page
  // Two escapes mean two bytes, as in the Korean code page; UTF-8 would give three.
  EXPECT_EQ(UrlEncodeAnsi(QStringLiteral(u"가")).count(QLatin1Char('%')), 2);
}

TEST(NoteMarkupTest, OriginalNoteHeaderFollowsTheOptionBits) {
  const CString sender = QStringLiteral(u"lee\\이서연#대리");
  const CString receivers = QStringLiteral(u"kim\\김철수/park\\박지훈");
  const CString date = "20261227143005";
  const CString separator = QStringLiteral(u"-------------------- 원본메시지 --------------------\r\n");
  const CString senderLine = QStringLiteral(u"발 신 자 : 이서연 대리\r\n");
  const CString receiverLine = QStringLiteral(u"수 신 자 : 김철수,박지훈\r\n");
  const CString all = OriginalNoteHeader(15, sender, date, receivers);
  // Only the start is compared, which leaves the form of the date itself open.
  EXPECT_TRUE(all.startsWith(separator + senderLine + receiverLine + QStringLiteral(u"발신시간 : "))) << all.toStdString();
  // The options are bits: 2 alone gives the sender line and 4, used below, the date line, while 15
  // gives all the parts.
  EXPECT_EQ(OriginalNoteHeader(2, sender, date, receivers), senderLine);
  const CString defaults = OriginalNoteHeader(OriginalNoteOptions(""), sender, date, receivers);
  EXPECT_TRUE(defaults.startsWith(separator + senderLine + QStringLiteral(u"발신시간 : ")));
  // Empty text chooses the default parts, which leave out the receivers, but text that is not a
  // number counts as 0 and chooses none.
  EXPECT_EQ(OriginalNoteOptions("0"), 0);
  EXPECT_EQ(OriginalNoteOptions("abc"), 0);
  // A 13-character date key gives no date line.
  EXPECT_EQ(OriginalNoteHeader(4, sender, date.left(13), receivers), "");
}

TEST(NoteMarkupTest, ChatLinesKeepTheirOrderWithFontPrefixesDroppedAndRepliesRewritten) {
  qvtest::TempDir dir;
  const CString file = dir.File("a.txt");
  // The file has to exist: the line naming missing.txt gives neither text nor an attachment.
  qvtest::WriteText(file, "x");
  const CStringArray lines{QStringLiteral(u"안녕하세요"), QStringLiteral(u"<FONT 굴림&0&>굵은 글"),
                           QStringLiteral(u"<REPLY a^b^원래 말!#%>대답"), "ATTACH://k/" + file,
                           "ATTACH://k/" + dir.File("missing.txt")};
  CStringArray attachments;
  // The reply's third "^" field, without its closing "!#%", becomes the quoted line and the rest
  // the answer, so three text lines come out as four.
  EXPECT_EQ(ChatLinesToNoteText(lines, attachments),
            QStringLiteral(u"안녕하세요\r\n굵은 글\r\n원문 : 원래 말\r\n답변 : 대답"));
  EXPECT_EQ(attachments, CStringArray{file});
}

}  // namespace
