// Measuring transcript rows: the markup parsers, picture fitting, row heights in
// both layouts, plain-text copies and the trusted attachment paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_fixture.h"
#include "chat/transcript/talk_font_setting.h"
#include "chat/transcript/trusted_attachment_path.h"
#include "common/date_display.h"
#include "common/file_types.h"
#include "common/tag_fonts.h"
#include "common/json_helpers.h"
#include "common/user_folders.h"
#include "platform/clipboard.h"
#include "platform/path_util.h"

namespace {

using talktest::TalkViewTest;

// Checks the sizes and texts that the transcript derives from its lines: parsed links, fitted
// pictures, row heights, card widths, clipboard copies, accepted attachment paths and the quote
// box. Most tests insert rows, let PrepareRow leave the content's width and height in the cell's
// value1 and value2, and compare the row height with a measured text height plus fixed extras.
// Measured sizes stay with the rows, so a test that changes a site switch generally builds a new
// view or reloads the font before measuring. The link parser's test needs no window.
class TalkLayoutTest : public TalkViewTest {
 protected:
  // Creates the folder on demand, because saving a picture into a missing folder fails.
  QString DownloadFolder() const {
    const QString folder = qv::NativePath(GetTalkDownloadFolder());
    QDir().mkpath(folder);
    return folder;
  }
  // Returns void because ASSERT_TRUE needs that. A failed save ends this helper alone; the calling
  // test goes on.
  static void SavePicture(const QString& path, int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "PNG"));
  }
  // Finds the row by the chat id that Line() makes from sender and key, so a sender needs a
  // different key for each row within one view.
  int Row(const CString& sender, const CString& text, const CString& key = "20261201090000000") {
    Insert(sender, text, key);
    return view_->FindLineRow(sender + "_" + key);
  }
};

TEST(LineMarkupTest, AttachLinksGiveTheirNamesAndSizes) {
  // Sizes count in steps of 1000: 1500000 gives 1.5 MB, where steps of 1024 would give 1.4.
  // Kilobytes lose their fraction, so 12345 reads 12 KB.
  struct Case {
    const char* link;
    bool parsed;
    const char* name;
    const char* size;
  } cases[] = {
      {"ATTACH://999/a.txt", true, "a.txt", "999 Byte"},
      {"ATTACH://1500000/dir/report.pdf", true, "report.pdf", "1.5 MB"},
      {"P_ATTACH://2500000000/big.iso", true, "big.iso", "2.5 GB"},
      {"C_ATTACH://12345/x\\y\\z.doc", true, "z.doc", "12 KB"},
      {"ATTACH://{\"fileLength\":2048,\"filename\":\"c:\\\\tmp\\\\j.txt\"}", true, "j.txt", "2 KB"},
      {"ATTACH://no-slash", false, "ATTACH://no-slash", "0 Byte"},
  };
  for (const Case& c : cases) {
    CString name;
    CString size;
    // Both outputs are filled even when parsing fails: the name becomes the whole link and the
    // size "0 Byte".
    EXPECT_EQ(ParseAttachLink(QString::fromUtf8(c.link), &name, &size), c.parsed) << c.link;
    EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.link;
    EXPECT_EQ(size, QString::fromUtf8(c.size)) << c.link;
  }
  // An unknown escape such as \q keeps its backslash, while the known ones are replaced by their
  // characters.
  EXPECT_EQ(JsonUnescapeText("a\\/b\\u00e9\\n\\q"), QStringLiteral(u"a/bé\n\\q"));
}

TEST_F(TalkLayoutTest, LoneEmoticonsAreKnownOnesWithoutAReply) {
  // A font prefix does not count as content, but a reply prefix or a second emoticon does.
  // "/frown/" fails because the fixture registers just smile and wink.
  struct Case {
    const char* text;
    bool lone;
  } cases[] = {
      {"/smile/", true},
      {"<FONT 10&0&0&0&QvFixedTest>/wink/", true},
      {"/frown/", false},
      {"<REPLY a|lee|1^lee^hi!#%>/smile/", false},
      {"/smile/ /wink/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsSingleEmoticonText(QString::fromUtf8(c.text)), c.lone) << c.text;
    // The row count padded to seven digits completes a 17-digit time key, so each case gets a
    // later and unique one.
    const int row = Row("lee", QString::fromUtf8(c.text), QStringLiteral("2026120109%1").arg(view_->GetRowCount(), 7, 10, QChar('0')));
    view_->PrepareRow(Dc(), view_->GetCell(row, kTalkContent), row, view_->GetCell(row, kTalkSenderId));
    const ULItem* cell = view_->GetCell(row, kTalkContent);
    // The text check and the measuring must agree: a lone emoticon takes a fixed 100 x 100 cell,
    // and the other texts must not end up with that size.
    EXPECT_EQ(cell->value1 == 100 && cell->value2 == 100, c.lone) << c.text;
  }
}

TEST_F(TalkLayoutTest, PicturesFitIntoHalfTheClientArea) {
  // The limit is half of 1000 x 500, so 500 x 250. 800 x 600 first becomes 500 x 375 by width,
  // then 333 x 250 by height.
  EXPECT_EQ(view_->FitPictureSize("ATTACH://800:600/a.png"), (TalkSize{333, 250}));
  // Smaller than the limit, so it keeps its size; pictures are not enlarged.
  EXPECT_EQ(view_->FitPictureSize("ATTACH://100:50/a.png"), (TalkSize{100, 50}));
  EXPECT_EQ(view_->FitPictureSize("ATTACH://0:0/missing.png"), (TalkSize{}));
  const QString own = DownloadFolder() + "/own.png";
  SavePicture(own, 120, 80);
  // A stated size of 0:0 makes the view read the size from the file itself, here 120 x 80.
  EXPECT_EQ(view_->FitPictureSize("ATTACH://0:0/" + own, "kim"), (TalkSize{120, 80}));
  view_->MoveWindow(0, 0, 0, 500);
  // With a client width of zero there is no room to fit into, and the result is an empty size.
  EXPECT_EQ(view_->FitPictureSize("ATTACH://800:600/a.png"), (TalkSize{}));
}

TEST_F(TalkLayoutTest, DefaultHeightsByKind) {
  const int h = LineHeight();
  Insert("lee", "hello", "20261201090000000");
  view_->RebuildDateRows();
  // Rebuilding put a date row in front, so index 0 is no longer the "hello" line.
  EXPECT_EQ(PreparedHeight(0), 50);  // the date row
  TalkLineArgs icon = Line(kSystemSender, "lee_name joined", "20261201090000001");
  // This sender name marks a system line as the low kind, 30 high, where an ordinary system line
  // takes 50.
  icon.senderName = "%icon%";
  view_->InsertChatLine(kRecordKindChatLine, icon);
  EXPECT_EQ(PreparedHeight(view_->GetRowCount() - 1), 30);
  // Not measured yet: the height measures it first, so it is the measured row's.
  const int unprepared = Row(kSystemSender, "a system line", "20261201090000002");
  EXPECT_EQ(view_->GetRowHeight(Dc(), unprepared), 50);
  // Without a device context the answer is 0, even for a row whose height was just measured.
  EXPECT_EQ(view_->GetRowHeight(nullptr, unprepared), 0);
  struct Case {
    const char* sender;
    const char* text;
    int height;
  } cases[] = {
      {"kim", "hello", std::max(h + 30, 40)},
      {"lee", "hello", std::max(h + 50, 40)},
      {"kim", "ATTACH://1500/a.txt", 70},
      {"lee", "ATTACH://1500/a.txt", 90},
      {"lee", "/smile/", 135},
      {"lee", "ATTACH://0:0/missing.png", 60},
      {"lee", "ATTACH://800:600/a.png", 250 + 30},
      {"lee", "ATTACH://800:600/[RTF]a.png", 250 + 25 + 30},
  };
  // Starts at 10 so that the keys come after those of the rows inserted above, which end in 000 to
  // 002.
  int n = 10;
  for (const Case& c : cases) {
    const int row = Row(c.sender, QString::fromUtf8(c.text), QStringLiteral("202612010900%1").arg(n++, 5, 10, QChar('0')));
    // The same content is 20 higher from lee than from kim: "hello" takes h + 50 against h + 30,
    // and the file 90 against 70. The [RTF] mark adds 25 to a picture's 250 + 30.
    EXPECT_EQ(PreparedHeight(row), c.height) << c.sender << " " << c.text;
  }
  // A reply: its text and its quote box.
  const int reply = Row("kim", "<REPLY lee_1|lee|1^lee^quoted!#%>hello", "20261201100000000");
  const int replyHeight = PreparedHeight(reply);
  // Also fills Quotes() with the header and text of the quote it measured, which the check of the
  // header below reads.
  const TalkSize box = view_->MeasureReplyQuote(Dc(), "lee", "quoted");
  EXPECT_EQ(replyHeight, h + box.height + 30);
  EXPECT_EQ(view_->Quotes().header, QStringLiteral(u"lee님에게 답장"));
  // A short answer must not make the bubble narrower than the quote inside it.
  EXPECT_GE(view_->GetCell(reply, kTalkContent)->value1, box.width);
}

// A room opened as the chat window opens it: date rows rebuilt, held at the bottom and
// scrolled to its end, which sums the heights before the first paint draws a row. A
// date row is 50 high from that first paint, and every row keeps its height through a
// maximise and restore.
TEST_F(TalkLayoutTest, RowsKeepTheirHeightsThroughAResizeRoundTripDateRowsAt50) {
  for (const char* day : {"20261201", "20261202"}) {
    Insert("lee", "line", CString(day) + "090000000");
    Insert("kim", "line", CString(day) + "090100000");
  }
  view_->RebuildDateRows();
  view_->AnchorToBottom();
  view_->RequestScrollToEnd();
  // The scroll to the end is only requested above; pumping messages gives it the chance to run
  // before anything is painted.
  listtest::PumpFor(50);
  // Redraws first, because the rectangles are wanted as a paint leaves them.
  auto laidOut = [this] {
    view_->redraw();
    std::vector<int> heights;
    for (int i = 0; i < view_->GetRowCount(); ++i) heights.push_back(CRect(view_->GetRowRect(i)).Height());
    return heights;
  };
  const std::vector<int> first = laidOut();
  ASSERT_EQ(first.size(), 6u);
  // Two days of two lines each give six rows, with the date rows at 0 and 3.
  for (std::size_t date : {0u, 3u}) {
    EXPECT_EQ(view_->GetItemText(static_cast<int>(date), kTalkSenderId), kDateSender);
    EXPECT_EQ(first[date], 50) << "date row " << date;
  }
  view_->MoveWindow(0, 0, 1400, 900);
  // The heights at the larger size are dropped; this pass is there so that rows get laid out at
  // that width before going back.
  laidOut();
  view_->MoveWindow(0, 0, 1000, 500);
  EXPECT_EQ(laidOut(), first);
}

TEST_F(TalkLayoutTest, FileCardsAreAsWideAsTheirNames) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.fileCardLayout = true; });
  const CString longName(40, QChar('n'));  // 300 pixels
  struct Case {
    CString link;
    int width;
  } cases[] = {
      {"ATTACH://1500/short.txt", 197},
      {"ATTACH://1500/dir\\" + longName, 300 + 40},
  };
  for (const Case& c : cases) {
    const int row = Row("lee", c.link, QStringLiteral("2026120109%1").arg(view_->GetRowCount(), 7, 10, QChar('0')));
    view_->PrepareRow(Dc(), view_->GetCell(row, kTalkContent), row, view_->GetCell(row, kTalkSenderId));
    // "short.txt" needs about 68 pixels plus 40, well below 197, so it shows the minimum width.
    // The long name takes 300 + 40, and the folder in front of it is not counted.
    EXPECT_EQ(view_->GetCell(row, kTalkContent)->value1, c.width) << c.link.toStdString();
    EXPECT_EQ(view_->GetCell(row, kTalkContent)->value2, 24);
  }
  // Compact cards: the icon, the gap and the wider of name and size, up to the file box width.
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.compactTalkLayout = true; });
  // A new view, so that no row measured under the wide card layout is left.
  MakeView();
  const int icon = GetFileTypeIcon("a.png").width();
  const int shortRow = Row("lee", "ATTACH://1500/ab.txt");
  view_->PrepareRow(Dc(), view_->GetCell(shortRow, kTalkContent), shortRow, view_->GetCell(shortRow, kTalkSenderId));
  // The size text is measured at 14 pixels and the name at 15, so the two widths have to be taken
  // with different fonts.
  CFont* previous = Dc()->SelectObject(GETSINGLE(CGdiMgr).GetFont(-14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32,
                                                                   qvtest::kFixedFace));
  const int sizeWidth = Dc()->GetTextExtent(FormatAttachSize(1500)).cx;
  Dc()->SelectObject(previous);
  const int nameWidth = view_->MeasureChatText(Dc(), Regular15(), "ab.txt", 800, -1, nullptr, -1).cx;
  // The icon gap, the wider text, the icon and the bubble's padding on both sides.
  EXPECT_EQ(view_->GetCell(shortRow, kTalkContent)->value1, 10 + std::max(nameWidth, sizeWidth) + icon + 2 * 13);
  EXPECT_EQ(view_->GetCell(shortRow, kTalkContent)->value2, 31);
  // A retention period of the server widens the size text by its note.
  store_->SetConfigValue("FILE_KEEPING_DAY", "7");
  // The new view also allows the key of the earlier row to be used again.
  MakeView();
  const int kept = Row("lee", "ATTACH://1500/ab.txt");
  view_->PrepareRow(Dc(), view_->GetCell(kept, kTalkContent), kept, view_->GetCell(kept, kTalkSenderId));
  // Asks for "wider" and not for a number, since the width of the note is not fixed by this test.
  EXPECT_GT(view_->GetCell(kept, kTalkContent)->value1, 10 + std::max(nameWidth, sizeWidth) + icon + 2 * 13);
  const int longRow = Row("lee", "ATTACH://1500/" + longName, "20261201100000000");
  view_->PrepareRow(Dc(), view_->GetCell(longRow, kTalkContent), longRow, view_->GetCell(longRow, kTalkSenderId));
  // The name alone would take 300 pixels; the card stops at the limit of 208.
  EXPECT_EQ(view_->GetCell(longRow, kTalkContent)->value1, 208);
  // Settings live in the shared store, which the fixture's teardown does not reset, so the period
  // is cleared here.
  store_->SetConfigValue("FILE_KEEPING_DAY", "");
}

TEST_F(TalkLayoutTest, TheTalkFontComesFromTheSettingsAndReloadsEveryRow) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.useTalkFont = true; });
  store_->SetConfigValue("TALK_FONT_FACE", qvtest::kFixedFace);
  store_->SetConfigValue("TALK_FONT_SIZE", "0");
  store_->SetConfigValue("TALK_FONT_BOLD", "1");
  store_->SetConfigValue("TALK_FONT_COLOR", QString::number(RGB(1, 2, 3)));
  // Reads the settings once, so they have to be written before this call.
  view_->LoadTalkFont();
  ASSERT_NE(view_->Fonts().TalkFont(), nullptr);
  EXPECT_EQ(view_->Fonts().TalkFont()->Weight(), 700);
  EXPECT_EQ(view_->Fonts().TalkColour(), RGB(1, 2, 3));
  const int row = Row("lee", "hello");
  view_->PrepareRow(Dc(), view_->GetCell(row, kTalkContent), row, view_->GetCell(row, kTalkSenderId));
  const int defaultHeight = view_->GetCell(row, kTalkContent)->value2;
  EXPECT_EQ(defaultHeight, LineHeight());  // size 0: the default 15 pixels
  // Kept as the height at the default size, to be compared with the row after the font grows.
  const int rowHeight = view_->GetRowHeight(Dc(), row);
  // The size is the scale the chat view writes (1.5 of the normal size), drawn as the
  // lines' font prefix of the same font is.
  TALK_FONT_DATA chosen;
  ASSERT_TRUE(ReadTalkFontSetting(*store_, chosen));
  chosen.size = 1.5f;
  StoreTalkFontSetting(*store_, chosen);
  EXPECT_EQ(store_->GetConfigValue("TALK_FONT_SIZE"), "1.500000");
  view_->ReloadTalkFont();
  // Compares pointers: the setting and the font prefix must lead to the very same font object, not
  // just to similar ones.
  EXPECT_EQ(view_->Fonts().TalkFont(), GetFontFromTag(TalkFontAttributes(chosen), nullptr));
  EXPECT_EQ(view_->Fonts().TalkFont()->ScaledHeight(), 24);
  EXPECT_EQ(view_->GetCell(row, kTalkContent)->value2, 0);  // measured again at the next pass
  // The reload cleared the stored measure, so preparing the row measures it again with the larger
  // font.
  EXPECT_GT(PreparedHeight(row), rowHeight);
  EXPECT_GT(view_->GetCell(row, kTalkContent)->value2, defaultHeight);
}

TEST_F(TalkLayoutTest, HeightsAreCachedPerClientWidth) {
  MakeView(1000, 1000);
  const int picture = Row("lee", "ATTACH://800:600/a.png");
  // Half of 1000 x 1000 is 500 x 500, so 800 x 600 becomes 500 x 375 and the height limit does not
  // apply.
  EXPECT_EQ(PreparedHeight(picture), 375 + 30);
  view_->MoveWindow(0, 0, 1400, 1000);
  // The row is not prepared again after the resize, so GetRowHeight itself has to notice the new
  // width instead of returning the 405 from before.
  EXPECT_EQ(view_->GetRowHeight(Dc(), picture), 500 + 30);  // 700 x 525 cut to half the height
}

TEST_F(TalkLayoutTest, CompactHeightsTakeTheGapOfTheNextRow) {
  qv::SiteValues().With([](SiteEditionValues& v) {
    v.talk.compactTalkLayout = true;
    v.talk.compactGapTable = {{1, {{0, 100}, {2, 200}, {12, 300}, {20, 400}, {36, 500}, {1, 1100}, {3, 1200},
                                   {13, 1300}, {21, 1400}, {37, 1500}}}};
  });
  MakeView();
  const int h = LineHeight();
  const int base = 2 * 12 - 2;  // twice the base gap, less twice the row trim
  // Added where a row shows its sender's name. The second line, "b", goes without because it
  // follows the same sender within the same minute.
  const int nameLine = 15 + 6 + 10;
  struct Case {
    const char* sender;
    const char* text;
    const char* key;
    int height;  // -1: a system row, below
  } rows[] = {
      {"lee", "a", "20261201090000000", h + base + 100 + nameLine},  // the same sender in the same minute next
      {"lee", "b", "20261201090000001", h + base + 300},             // the own line next, no name line
      {"kim", "c", "20261201090100000", h + base + 1400},            // a system row next
      {"%system%", "lee_name님이 나갔습니다.", "20261201090200000", -1},
      {"park", "d", "20261201090300000", h + base + 500 + nameLine},  // another user's line next
      {"lee", "g", "20261201090400000", h + base + 300 + nameLine},
      {"kim", "e", "20261201090500000", h + base + 1300},  // the own line of another minute next
      {"kim", "f", "20261201090600000", h + base + 1500},
      {"lee", "h", "20261201090700000", h + base + 200 + nameLine},  // the last row
  };
  // All rows go in before a height is asked for, since a row's gap depends on the one after it.
  // The keys rise, so a row's index is also its index in the table.
  for (const Case& c : rows) Insert(QString::fromUtf8(c.sender), QString::fromUtf8(c.text), c.key);
  for (int row = 0; row < view_->GetRowCount(); ++row) {
    // The system row follows a different formula and is checked after the loop.
    if (rows[row].height < 0) continue;
    EXPECT_EQ(view_->GetRowHeight(Dc(), row), rows[row].height) << row;
  }
  // A system row: its text's extent, and room for the invitation below a leaving notice.
  CFont* previous = Dc()->SelectObject(Regular15());
  const int extent = Dc()->GetTextExtent(view_->GetItemText(3, kTalkContent)).cy;
  Dc()->SelectObject(previous);
  EXPECT_EQ(view_->GetRowHeight(Dc(), 3), extent + 55 - 2);
  // In the site's notice room a new name shows its name line, the same sender id or not.
  qv::SiteValues().With([this](SiteEditionValues& v) { v.talk.noticeRoomId = room_; });
  // The view is rebuilt after its room has been named the notice room.
  MakeView();
  TalkLineArgs first = Line("notice", "x", "20261201090000000");
  TalkLineArgs second = Line("notice", "y", "20261201090000001");
  second.senderName = "another desk";
  view_->InsertChatLine(kRecordKindChatLine, first);
  view_->InsertChatLine(kRecordKindChatLine, second);
  // Both lines share the sender id and the minute, so elsewhere the second would have no name
  // line; the changed name brings it back. As the last row it takes the gap of 200.
  EXPECT_EQ(view_->GetRowHeight(Dc(), 1), h + base + 200 + nameLine);
}

TEST_F(TalkLayoutTest, CopiesArePlainText) {
  Insert("lee", "<FONT 10&0&0&0&QvFixedTest>hello", "20261201090000000");
  Insert("lee", "ATTACH://800:600/a.png", "20261201090000001");
  Insert("lee", "ATTACH://1500000/dir\\report.pdf", "20261201090000002");
  Insert("park", "next day", "20261202090000000");
  Insert("park", "<REPLY lee_1|lee|1^lee_name^the question!#%>the answer", "20261202090000001");
  // Adds the date rows at 0 and 4, which the row numbers below count in.
  view_->RebuildDateRows();
  // [date] hello, picture, file, [date] next day, reply
  view_->CopyRows(1, 1);
  EXPECT_EQ(qv::GetClipboardText(), "hello");
  view_->CopyRows(2, 2);
  // A picture has no text of its own, so a fixed word stands for it.
  EXPECT_EQ(qv::GetClipboardText(), QStringLiteral(u"사진"));
  view_->CopyRows(3, 3);
  EXPECT_EQ(qv::GetClipboardText(), "report.pdf (" + FormatFileSize("1500000") + ")");
  // Copying several rows puts the sender and time before each message, which a single row goes
  // without; a date row gives its bare text.
  view_->CopyRows(3, 5);
  const CStringArray lines = qv::GetClipboardText().split("\r\n");
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[0].startsWith("lee_name[") && lines[0].endsWith("] : report.pdf (" + FormatFileSize("1500000") + ")"))
      << lines[0].toStdString();
  EXPECT_EQ(lines[1], view_->GetItemText(4, kTalkContent));
  EXPECT_TRUE(lines[2].startsWith("park_name[") && lines[2].endsWith("] : next day")) << lines[2].toStdString();
  view_->CopyRows(5, 6);
  // The first line is the "next day" message and is skipped. The reply then takes four lines: who
  // wrote the original, its text, who answered, and the answer.
  EXPECT_EQ(qv::GetClipboardText().split("\r\n").mid(1),
            (CStringArray{QStringLiteral(u"원문 : lee_name"), "the question", QStringLiteral(u"답변 : park_name"),
                          "the answer"}));
  view_->CopyText("<FONT 10&0&0&0&x>two\r\nlines");
  // The font prefix is stripped and the line break stays. This text also serves as the known
  // clipboard content for the last check.
  EXPECT_EQ(qv::GetClipboardText(), "two\r\nlines");
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.secureFileMode = true; });
  view_->CopyRows(1, 6);
  view_->CopyText("secret");
  // In this mode both copies leave the clipboard as it was, so the earlier text is still there.
  EXPECT_EQ(qv::GetClipboardText(), "two\r\nlines");
}

TEST_F(TalkLayoutTest, OnlyPathsInsideTheDownloadFolderAreReadOfOtherUsersLines) {
  const QString inside = DownloadFolder() + "/in.png";
  const QString outside = folders_.Path("out.png");
  SavePicture(inside, 10, 10);
  SavePicture(outside, 10, 10);
  // The link's own path lies inside the folder while its target does not.
  ASSERT_TRUE(QFile::link(outside, DownloadFolder() + "/link.png"));
  struct Case {
    QString path;
    const char* sender;
    bool trusted;
  } cases[] = {
      {inside, "lee", true},
      {outside, "lee", false},
      {DownloadFolder() + "/../out.png", "lee", false},
      {DownloadFolder() + "/link.png", "lee", false},
      {outside, "kim", true},
  };
  // The path is judged by where it really leads, so "/../" and the link are both refused for lee.
  // The signed-in user's own line may name a file anywhere.
  for (const Case& c : cases) EXPECT_EQ(IsTrustedAttachmentPath(c.path, c.sender), c.trusted) << c.path.toStdString();
  // A refused path is not read, so the size stays empty instead of the file's 10 x 10.
  EXPECT_EQ(view_->FitPictureSize("ATTACH://0:0/" + outside, "lee"), (TalkSize{}));
  // A quoted thumbnail names a plain file of the temp folder, nothing else.
  QDir().mkpath(qv::NativePath(GetTalkTempFolder()));
  SavePicture(qv::NativePath(GetTalkTempFolder()) + "/thumb.png", 80, 60);
  SavePicture(DownloadFolder() + "/x", 80, 60);
  view_->MeasureReplyQuote(Dc(), "lee", "[THUMBNAIL]thumb.png");
  // An accepted thumbnail name loses its extension in the stored text.
  EXPECT_EQ(view_->Quotes().text, "[THUMBNAIL]thumb");
  view_->MeasureReplyQuote(Dc(), "lee", "[THUMBNAIL]../x");
  // A name with a path in it is not taken as a thumbnail, and the text stays as it came.
  EXPECT_EQ(view_->Quotes().text, "[THUMBNAIL]../x");
}

TEST_F(TalkLayoutTest, TheQuoteBoxIsDrawnAsItWasMeasured) {
  CImageDC canvas(400, 200);
  Gdiplus::Graphics graphics(&canvas);
  // The header is measured in the bold weight, 700; a regular font could give another height.
  CFont* previous = canvas.SelectObject(
      GETSINGLE(CGdiMgr).GetFont(-15, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 0, 32, qvtest::kFixedFace));
  const int header = canvas.GetTextExtent("l").cy;
  canvas.SelectObject(previous);
  const CRect box = view_->RowDrawing().DrawReplyQuote(&graphics, &canvas, 10, 20, 300, 18, RGB(255, 251, 200),
                                                       RGB(0, 0, 0), RGB(136, 136, 136),
                                                       QStringLiteral(u"lee님에게 답장"), "quoted");
  // The box starts at x 10 and is 296 wide for the 300 asked for. Its height is the 18 passed in,
  // the header's height and 23 more.
  EXPECT_EQ(box, CRect(10, 20, 306, 20 + 18 + header + 23)) << box.bottom << " " << header;
  EXPECT_EQ(canvas.Image().pixel(12, 22), QColor(255, 251, 200).rgb());  // filled with the box colour
  const CRect emoticon = view_->RowDrawing().DrawReplyQuote(&graphics, &canvas, 10, 20, 300, 18,
                                                            RGB(168, 196, 220), RGB(0, 0, 0), RGB(0, 0, 0), "x",
                                                            QStringLiteral(u"이모티콘"));
  // A quote consisting of the emoticon word gets a box 8 higher than a text quote, although the
  // same 18 was passed in.
  EXPECT_EQ(emoticon.Height(), box.Height() + 8);
}

}  // namespace
