// The text export's lines (cleaned texts, both formats and their line-end bytes, the
// file's encoding) and the printed rows' texts and sender names.
#include <gtest/gtest.h>

#include <QFile>

#include "chat/window/talk_view.h"
#include "common/date_display.h"
#include "support/temp_dir.h"

namespace {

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
  const CString time = FormatAmPmTime(key);
  EXPECT_EQ(FormatTalkExportLine(QStringLiteral(u"김민수"), key, "a\nb", false),
            QStringLiteral(u"김민수[2026-12-27 ") + time + "] : a\r\nb\r\n");
  EXPECT_EQ(FormatTalkExportLine(QStringLiteral(u"김민수#과장"), key, "a\r\nb", true),
            QStringLiteral(u"김민수 과장 (2026-12-27 ") + time + ")\r\na\r\nb\r\n\r\n");
  for (const bool site11 : {false, true}) {
    const QByteArray bytes = FormatTalkExportLine("n", key, "x\r\ny\rz\n", site11).toUtf8();
    EXPECT_FALSE(bytes.contains("\r\r")) << site11;
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << site11;
  }
}

TEST(TalkExportText, TheFileIsUtf8WithAByteOrderMark) {
  qvtest::TempDir temp;
  const QString path = temp.File("talk.txt");
  ASSERT_TRUE(WriteTalkExportFile(path, {QStringLiteral(u"가 😀\r\n"), "b\r\n"}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral(u"가 😀\r\nb\r\n").toUtf8());
  EXPECT_FALSE(WriteTalkExportFile(temp.File("no/such/folder/x.txt"), {"a"}));
}

}  // namespace

namespace {

TEST(TalkPrintText, PicturesPrintAsPicturesFilesWithTheirSizeAndMarkupGoes) {
  EXPECT_EQ(CleanTalkPrintText("ATTACH://300:200//tmp/t.png"), "$IMAGE$/tmp/t.png");
  EXPECT_EQ(CleanTalkPrintText("ATTACH://2048//home/kim/a.txt"),
            QStringLiteral(u"파일 : a.txt (") + FormatFileSize("2048") + ")");
  EXPECT_EQ(CleanTalkPrintText("<FONT 1.0&0&0&0&Sans>hi"), "hi");
  EXPECT_EQ(CleanTalkPrintText(QStringLiteral(u"<REPLY k^이서연^원문!#%>답")), QStringLiteral(u"답"));
}

TEST(TalkPrintText, TheSenderFollowsThePresentationMethod) {
  const CString variants = QStringLiteral(u"김민수#과장#개발팀");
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
    EXPECT_EQ(TalkPrintSenderName(c.method, "kim", QStringLiteral(u"저장"), QStringLiteral(u"김"), true), c.fewParts)
        << c.method;
    EXPECT_EQ(TalkPrintSenderName(c.method, "kim", QStringLiteral(u"저장"), variants, false), QStringLiteral(u"저장"));
  }
}

}  // namespace
