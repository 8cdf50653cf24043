// The text export's lines (cleaned texts, both formats and their line-end bytes, the
// file's encoding) and the printed rows' texts and sender names.
#include <gtest/gtest.h>

#include <QFile>

#include "chat/window/talk_export_writer.h"
#include "chat/window/talk_view.h"
#include "common/date_display.h"
#include "support/temp_dir.h"

namespace {

// Fixes the exact text of exported and printed chat lines. For the export, CleanTalkExportText
// strips a stored text and FormatTalkExportLine puts name, time and line ends around it;
// TalkExportWriter takes a row's raw UTF-8 bytes instead and must arrive at the same file. The
// text form therefore serves as the reference for the writer. Printing has a cleaner and a sender
// naming of its own, tested at the end.
TEST(TalkExportText, AttachmentsFontTagsAndRepliesAreCleaned) {
  const struct {
    CString text;
    CString cleaned;
  } cases[] = {
      {"ATTACH://300:200//tmp/[THUMBNAIL]kim_1.png", QStringLiteral(u"사진")},
      {"C_ATTACH://30:20/x.png", QStringLiteral(u"사진")},
      {"ATTACH://5//home/kim/report.txt", "report.txt"},
      {"ATTACH://5/C:\\docs\\a.txt", "a.txt"},
      {"ATTACH://5/a.txt", "5/a.txt"},
      {"<FONT 1.000000&0&0&0&Sans>hello", "hello"},
      {"<FONT without end", "<FONT without end"},
      {QStringLiteral(u"<REPLY kim_1|kim|20261227^김민수^원래 글!#%>답장"),
       QStringLiteral(u"답장\r\n원문 : 김민수\r\n원래 글")},
      {QStringLiteral(u"웃음 😀"), QStringLiteral(u"웃음 😀")},
  };
  for (const auto& c : cases) EXPECT_EQ(CleanTalkExportText(c.text), c.cleaned) << c.text.toStdString();
}

TEST(TalkExportText, EveryLineEndsWithOneCrLfInBothFormats) {
  const CString key = "20261227153000000";
  // The wording of the time is left to FormatAmPmTime, so this test fixes only what stands around
  // it.
  const CString time = FormatAmPmTime(key);
  // The plain format puts name, time and text on one line; the other one gives the heading its own
  // line, ends with an empty line and shows the # in the name as a space.
  EXPECT_EQ(FormatTalkExportLine(QStringLiteral(u"김민수"), key, "a\nb", false),
            QStringLiteral(u"김민수[2026-12-27 ") + time + "] : a\r\nb\r\n");
  EXPECT_EQ(FormatTalkExportLine(QStringLiteral(u"김민수#과장"), key, "a\r\nb", true),
            QStringLiteral(u"김민수 과장 (2026-12-27 ") + time + ")\r\na\r\nb\r\n\r\n");
  for (const bool site11 : {false, true}) {
    // The text mixes CR LF, a lone CR and a final LF, so a converter that simply puts a CR before
    // each LF would double the first one.
    const QByteArray bytes = FormatTalkExportLine("n", key, "x\r\ny\rz\n", site11).toUtf8();
    EXPECT_FALSE(bytes.contains("\r\r")) << site11;
    // A bare LF would raise only the first count, so equal counts mean that each LF has its CR.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << site11;
  }
}

TEST(TalkExportText, TheFileIsUtf8WithAByteOrderMark) {
  qvtest::TempDir temp;
  const QString path = temp.File("talk.txt");
  ASSERT_TRUE(WriteTalkExportFile(path, {QStringLiteral(u"가 😀\r\n"), "b\r\n"}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The mark stands once at the start and the lines follow with nothing between them, as they
  // bring their own line ends.
  EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral(u"가 😀\r\nb\r\n").toUtf8());
  // A missing folder is not created; the call reports failure.
  EXPECT_FALSE(WriteTalkExportFile(temp.File("no/such/folder/x.txt"), {"a"}));
}

// The view borrows the array's bytes, so the array must outlive it; the rows in the case table do.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

// A file that can't be opened reads as empty. Callers still notice, since their expected bytes
// begin with the byte-order mark.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stored line goes to the file from its row's bytes; they must be the bytes of the
// text form, whichever way the writer takes.
TEST(TalkExportText, StoredLinesAreWrittenAsTheTextFormWritesThem) {
  const QByteArray kim = QStringLiteral(u"김민수").toUtf8();
  const QByteArray bom("\xEF\xBB\xBF");
  const QByteArray reply = QStringLiteral(u"<REPLY kim_1|kim|20261227^김민수^원래 글!#%>답장").toUtf8();
  // These rows are chosen to part a byte-wise path from the text path: mixed line ends, unclosed
  // and stacked tags, marks at the start of a name or text or behind a tag, ill-formed UTF-8, and
  // keys that are short, not numeric or out of range.
  const struct {
    QByteArray name;
    QByteArray key;
    QByteArray text;
  } cases[] = {
      {kim, "20261227000500000", QStringLiteral(u"회의 자료 확인").toUtf8()},
      {kim, "20261227093000000", "<FONT 1.0&0&0&0&Sans>hello"},
      {kim, "20261227120000000", "<FONT without end"},
      {kim, "20261227130100000", "a\nb\r\nc\rd\r\r\ne\n\rf\n"},
      {QStringLiteral(u"김민수#과장").toUtf8(), "20261227235900000", QStringLiteral(u"웃음 😀").toUtf8()},
      {kim, "20261227100000000", "ATTACH://300:200//tmp/[THUMBNAIL]kim_1.png"},
      {kim, "20261227100000000", "see ATTACH://5//home/kim/a.txt"},
      {kim, "20261227100000000", reply},
      {kim, "20261227100000000", "<FONT 1.0&0&0&0&Sans>" + reply},
      {kim, "20261227100000000", bom + "led by a byte-order mark"},
      {bom + kim, "20261227100000000", "a name led by one"},
      {kim, "20261227100000000", "<FONT 1.0&0&0&0&Sans>" + bom + "one after the tag"},
      {kim, "20261227100000000", "bad \xC0\x80, \x80 and \xED\xA0\x80 bytes"},
      {"bad \xFF name", "20261227100000000", "text"},
      {kim, "2026122710", "a short key"},
      {kim, QStringLiteral(u"20261227１０００00000").toUtf8(), "a key with wide digits"},
      {kim, "20261227ab30000000", "a key whose hour is no number"},
      {kim, "99991231990000000", "hour 99"},
      {"", "20261227100000000", ""},
  };
  // The reference decodes first. QString::fromUtf8 drops a leading byte-order mark and replaces
  // ill-formed bytes with U+FFFD, so the writer has to produce those results from the raw bytes
  // too.
  auto textForm = [](const auto& c, bool site11) {
    return FormatTalkExportLine(QString::fromUtf8(c.name), QString::fromUtf8(c.key),
                                CleanTalkExportText(QString::fromUtf8(c.text)), site11)
        .toUtf8();
  };
  qvtest::TempDir temp;
  for (const bool site11 : {false, true}) {
    for (const auto& c : cases) {
      // The same path serves each case, so a new writer must replace the old contents, not append
      // to them.
      const QString path = temp.File("one.txt");
      TalkExportWriter writer(path);
      writer.AddStoredLine(View(c.name), View(c.key), View(c.text), site11);
      // Finish comes before the file is read, because lines may still lie in the writer's buffer.
      ASSERT_TRUE(writer.Finish());
      EXPECT_EQ(FileBytes(path), bom + textForm(c, site11)) << c.text.toStdString() << (site11 ? " site11" : "");
    }
    // Enough lines that the buffer goes to the file several times, formatted lines
    // among them, all in their order.
    const QString path = temp.File("many.txt");
    QByteArray expected = bom;
    TalkExportWriter writer(path);
    // 19 stored rows and one formatted line per round make 40,000 lines.
    for (int round = 0; round < 2000; ++round) {
      for (const auto& c : cases) {
        writer.AddStoredLine(View(c.name), View(c.key), View(c.text), site11);
        expected += textForm(c, site11);
      }
      writer.AddLine("formatted\r\n");
      expected += "formatted\r\n";
    }
    ASSERT_TRUE(writer.Finish());
    const QByteArray written = FileBytes(path);
    // Guards the test itself: below 2 MiB (2 << 20 = 2,097,152 bytes) the run might no longer fill
    // the buffer often enough.
    ASSERT_GT(written.size(), 2 << 20);
    // Compared as a bool so that a failure prints two sizes instead of megabytes of text.
    EXPECT_TRUE(written == expected) << written.size() << " bytes against " << expected.size();
  }
}

// The id has to match as a whole: a trailing space makes it another sender, and an empty id is
// saved.
TEST(TalkExportText, NoticesAndDayLinesAreNotSaved) {
  EXPECT_TRUE(IsUnsavedTalkSender("%system%"));
  EXPECT_TRUE(IsUnsavedTalkSender("%date%"));
  EXPECT_TRUE(IsUnsavedTalkSender("\xEF\xBB\xBF%system%"));  // the mark is no part of the id's text
  EXPECT_FALSE(IsUnsavedTalkSender("%system% "));
  EXPECT_FALSE(IsUnsavedTalkSender("kim"));
  EXPECT_FALSE(IsUnsavedTalkSender(""));
}

}  // namespace

namespace {

// Unlike the export, print keeps a picture's path behind $IMAGE$, gives a file its size from the
// number in the line, and drops the quoted original of a reply.
TEST(TalkPrintText, PicturesPrintAsPicturesFilesWithTheirSizeAndMarkupGoes) {
  EXPECT_EQ(CleanTalkPrintText("ATTACH://300:200//tmp/t.png"), "$IMAGE$/tmp/t.png");
  EXPECT_EQ(CleanTalkPrintText("ATTACH://2048//home/kim/a.txt"),
            QStringLiteral(u"파일 : a.txt (") + FormatFileSize("2048") + ")");
  EXPECT_EQ(CleanTalkPrintText("<FONT 1.0&0&0&0&Sans>hi"), "hi");
  EXPECT_EQ(CleanTalkPrintText(QStringLiteral(u"<REPLY k^이서연^원문!#%>답")), QStringLiteral(u"답"));
}

TEST(TalkPrintText, TheSenderFollowsThePresentationMethod) {
  // The parts are name, title and department, so PART NAME takes the third, first and second.
  const CString variants = QStringLiteral(u"김민수#과장#개발팀");
  // PART NAMEONLY begins with PART NAME, and NAMEONLY with NAME, so a match on the shorter word
  // alone would add the title where it is not wanted.
  const struct {
    const char* method;
    CString known;
    CString fewParts;
  } cases[] = {
      {"PART NAME", QStringLiteral(u"개발팀 김민수 과장"), QStringLiteral(u"저장 ")},
      {"PART NAMEONLY", QStringLiteral(u"개발팀 김민수"), QStringLiteral(u"저장 ")},
      {"NAME ID", QStringLiteral(u"김민수 과장(kim)"), QStringLiteral(u"저장(kim) ")},
      {"NAMEONLY", QStringLiteral(u"김민수"), QStringLiteral(u"저장 ")},
      {"NAME", QStringLiteral(u"김민수 과장"), QStringLiteral(u"저장 ")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TalkPrintSenderName(c.method, "kim", QStringLiteral(u"저장"), variants, true), c.known) << c.method;
    // With a single part there is nothing to build from: the stored name is used, with the id for
    // NAME ID, and a space follows.
    EXPECT_EQ(TalkPrintSenderName(c.method, "kim", QStringLiteral(u"저장"), QStringLiteral(u"김"), true), c.fewParts)
        << c.method;
    // With the last argument false the stored name comes back unchanged, whatever the method and
    // variants say.
    EXPECT_EQ(TalkPrintSenderName(c.method, "kim", QStringLiteral(u"저장"), variants, false), QStringLiteral(u"저장"));
  }
}

}  // namespace
