// The texts and thumbnails of the chat view's file lines: what the members are told of
// a finished upload, the line after a download, and the thumbnail of a sent picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "chat/window/coedit_attendees.h"
#include "chat/window/talk_view.h"
#include "support/temp_dir.h"

namespace {

// Checks the strings and files that accompany an attachment line: the text announced after an
// upload, the content written after a download, the cloud-link test, the thumbnail and the JSON
// for co-editing. The text functions are tested by plain input and output, with the organisation's
// records replaced by a small callback. Only the thumbnail test touches the disk, in a temporary
// folder.
TEST(TalkAttachmentText, TheMembersHearTheKeyAndTheFilesNameOnly) {
  // The name has to be cut out before the || part: in the doc.pdf line the last slash stands in
  // front of 20270101, so a cut there would lose the name. A P_ATTACH line passes unchanged, and a
  // text that is no attachment gives an empty string.
  const struct {
    const char* content;
    const char* announced;
  } cases[] = {
      {"ATTACH://300:200//home/kim/photo.png", "ATTACH://300:200/photo.png"},
      {"ATTACH://5/C:\\Users\\kim\\a.txt", "ATTACH://5/a.txt"},
      {"C_ATTACH://12/x/y/z.bin", "ATTACH://12/z.bin"},
      {"ATTACH://7//home/kim/doc.pdf||https%3A%2F%2Fcloud%2Fd/20270101", "ATTACH://7/doc.pdf||https%3A%2F%2Fcloud%2Fd/20270101"},
      {"P_ATTACH://{\"filename\":\"a.docx\",\"fileLength\":3}", "P_ATTACH://{\"filename\":\"a.docx\",\"fileLength\":3}"},
      {"plain text", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AnnouncedAttachmentText(c.content), c.announced) << c.content;
}

// The number stays, and the local path follows after one slash, so an absolute path shows two: 5/
// and /home give 5//home. A P_ATTACH line turns into C_ATTACH.
TEST(TalkAttachmentText, ADownloadNamesTheLocalFileAndKeepsTheLocalScheme) {
  EXPECT_EQ(DownloadedLineContent("ATTACH://5/a.txt", "/home/kim/down/a.txt"), "ATTACH://5//home/kim/down/a.txt");
  EXPECT_EQ(DownloadedLineContent("C_ATTACH://300:200/p.png", "/d/p.png"), "C_ATTACH://300:200//d/p.png");
  EXPECT_EQ(DownloadedLineContent("P_ATTACH://9/p.png", "/d/p.png"), "C_ATTACH://9//d/p.png");
}

// A marker at index 0 counts as none; a single x before it moves it to index 1, which is enough
// even without a scheme.
TEST(TalkAttachmentText, OnlyAMarkerAfterTheFirstCharacterMakesACloudLink) {
  EXPECT_TRUE(IsTalkCloudLink("ATTACH://1/[CLOUDFILE]/a/b.txt"));
  EXPECT_TRUE(IsTalkCloudLink("x[CLOUDFOLDER]/a"));
  EXPECT_FALSE(IsTalkCloudLink("[CLOUDFILE]/a/b.txt"));
  EXPECT_FALSE(IsTalkCloudLink("ATTACH://1/b.txt"));
}

TEST(TalkThumbnail, WidePicturesAreScaledTo300NarrowOnesKeepTheirSizeBrokenOnesFail) {
  qvtest::TempDir temp;
  const struct {
    int width, height;
    // 300 is the widest size kept as it is. For 301 by 1 the scaled height is 300 / 301, below one
    // pixel, and must come out as 1, not 0.
    int thumbWidth, thumbHeight;
  } stills[] = {{600, 400, 300, 200}, {300, 80, 300, 80}, {120, 90, 120, 90}, {301, 1, 300, 1}};
  int n = 0;
  for (const auto& c : stills) {
    const QString source = temp.File(QStringLiteral("p%1.png").arg(n));
    // The increment sits in the second name, so source and thumbnail share a number.
    const QString thumb = temp.File(QStringLiteral("[THUMBNAIL]p%1.png").arg(n++));
    QImage image(c.width, c.height, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    ASSERT_TRUE(image.save(source));
    int width = 0;
    int height = 0;
    ASSERT_TRUE(MakeTalkThumbnail(source, thumb, &width, &height));
    // The reported size and the size of the written file are checked separately, as either could
    // be wrong alone.
    EXPECT_EQ(QSize(width, height), QSize(c.thumbWidth, c.thumbHeight)) << c.width;
    EXPECT_EQ(QImage(thumb).size(), QSize(c.thumbWidth, c.thumbHeight)) << c.width;
  }

  QFile broken(temp.File("broken.png"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  int width = 0;
  int height = 0;
  EXPECT_FALSE(MakeTalkThumbnail(broken.fileName(), temp.File("t.png"), &width, &height));
}

}  // namespace

namespace {

// The editors of a co-editing document: the line's own list or the room's members,
// under a name sign-in by their login names where the organisation knows them.
TEST(CoEditAttendees, TheLinesListOrTheRoomsMembersNamedByLoginWhenAsked) {
  // A record is a #-separated list with the login name as its tenth part. False means an unknown
  // id, as for lee.
  const CoEditUserRecord records = [](const CString& id, CString& record) {
    if (id == "kim") record = QStringLiteral(u"김민수#과장#경영#3#4#5#6#7#8#minsu.kim");
    else if (id == "park") record = QStringLiteral(u"박#대리");  // no login name
    else return false;
    return true;
  };
  // With nameLogin, kim becomes minsu.kim under the record's name, while lee (no record) and park
  // (no tenth part) keep the id and name passed in. Without it the records change nothing. A list
  // already in the line wins over the room's, and a missing name leaves an empty place, as in
  // "Kim,".
  const struct {
    const char* lineJson;
    const char* ids;
    const char* names;
    bool nameLogin;
    const char* expected;
  } cases[] = {
      {R"({"filename":"/d/a.docx","fileLength":3})", "kim,lee", "Kim,Lee", false,
       R"({"fileLength":3,"filename":"/d/a.docx","sUserIds":"kim,lee","sUserNames":"Kim,Lee"})"},
      {R"({"filename":"a.hwp","fileLength":"9","sUserIds":"park","sUserNames":"Park"})", "kim,lee", "Kim,Lee", false,
       R"({"fileLength":"9","filename":"a.hwp","sUserIds":"park","sUserNames":"Park"})"},
      {R"({"filename":"a.hwp","fileLength":1})", "kim,lee,park", "Kim,Lee,Park", true,
       R"({"fileLength":1,"filename":"a.hwp","sUserIds":"minsu.kim,lee,park","sUserNames":"김민수,Lee,Park"})"},
      {R"({"filename":"a.hwp","fileLength":1})", "kim,lee", "Kim", false,  // fewer names than ids
       R"({"fileLength":1,"filename":"a.hwp","sUserIds":"kim,lee","sUserNames":"Kim,"})"},
      {R"({"filename":"a.hwp","fileLength":1})", "", "", true,
       R"({"fileLength":1,"filename":"a.hwp","sUserIds":"","sUserNames":""})"},
  };
  for (const auto& c : cases) {
    // The result is compact JSON with its keys in sorted order and one line feed at the end;
    // fileLength stays a number or a string as it came.
    EXPECT_EQ(CoEditAttendeesJson(QString::fromUtf8(c.lineJson), c.ids, c.names, c.nameLogin, records),
              QString::fromUtf8(c.expected) + "\n")
        << c.lineJson << " " << c.ids;
  }
}

}  // namespace
