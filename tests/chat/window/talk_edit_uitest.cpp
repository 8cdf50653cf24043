// The chat-text edit over the real store and the generated skin: headers grouped by
// writer and minute, the channel font tag, emoticon pictures, file objects and their
// clicks, the ends of downloads and uploads, and the external scroll bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTextEdit>

#include "chat/window/talk_edit.h"
#include "common/date_display.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/string_table.h"
#include "common/text_convert.h"
#include "files/transfer/wait_downloader.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "storage/talk_record.h"
#include "platform/window/owned_post.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "support/link_catcher.h"
#include "support/scripted_file_server.h"
#include "ui/skin/rich_edit_scroll_bar.h"
#include "support/stored_settings.h"
#include "ui/skinned_test.h"
#include "../../platform/window/window_test_util.h"

namespace {

// The save question answered by the test: the names it was asked for, and "" (cancel).
class TestTalkEdit : public CUTalkEdit {
 public:
  CStringArray asked;
  CString answer;

 protected:
  // Takes the place of the save question, so a click on a file that is not found returns at once
  // with the prepared answer.
  CString AskSavePath(const CString& proposedName) override {
    asked.append(proposedName);
    return answer;
  }
};

// The store is one instance for the whole process, so its team lines are deleted both before and
// after each test. Files are made under the fixture's own folders.
class TalkEditTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    // Saved before the test font is set, because TearDown puts this whole set back.
    savedSite_ = qv::SiteValues().Get();
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    Switches().useServerDatabase = 0;
    store_ = &CDBEmulator::GetInstance();
    // The schema comes first: the delete below needs the team-talk table to exist.
    UpgradeSchema(store_->Database());
    InstallConfigTableAccess(*store_);
    store_->Database().ExecuteSql("DELETE FROM tblTeamTalk");
    qvtest::ForgetStoredSettings(*store_);
    // Stored after the old settings are forgotten, so that the download folder is the one this
    // test made.
    store_->SetConfigValue("TEAMTALK_DOWNLOAD_FOLDER", folders_.Path("team"));
    QDir().mkpath(folders_.Path("team"));
    ASSERT_TRUE(parent_.CreatePopup(QStringLiteral("QvTalkEditOwner"), 400, 300));
    ASSERT_TRUE(edit_.Create(CRect(0, 0, 380, 300), &parent_, 1030, RGB(250, 250, 250)));
    parent_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The edit goes before its parent, and the events still queued are handled before the store
    // and the site values are put back.
    edit_.DestroyWindow();
    parent_.DestroyWindow();
    QApplication::processEvents();
    store_->Database().ExecuteSql("DELETE FROM tblTeamTalk");
    qv::SiteValues().Set(savedSite_);
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  // Paragraphs end in "\r" here, not "\n". The positions found in this text are also used as
  // character positions in the edit.
  CString Text() const { return edit_.GetText(false); }
  // Gives back the full path. The file is closed when this returns, so the edit can read or open
  // it straight away.
  QString MakeFile(const QString& name, int bytes) {
    const QString path = folders_.Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    return path;
  }
  // A real image file, since a picture line whose file is missing becomes only a header.
  QString MakePicture(const QString& name) {
    const QString path = folders_.Path(name);
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(path));
    return path;
  }

  CDBEmulator* store_ = nullptr;
  wndtest::RecordingWnd parent_;
  TestTalkEdit edit_;
  SiteEditionValues savedSite_;
};

TEST_F(TalkEditTest, AChannelLineGetsAHeaderOnlyForANewWriterOrMinute) {
  // The writer and the time of the header come with each line. 09:30:00 and 09:30:59 are the same
  // minute and share a header, 09:31:00 starts a new one, and the other writer gets his own in
  // that same minute. That makes two headers for the first name and one for the second.
  edit_.AppendChannelEntry("lee", QStringLiteral(u"이서연"), "one", "lee_20261227093000000");
  edit_.AppendChannelEntry("lee", QStringLiteral(u"이서연"), "two", "lee_20261227093059000");
  edit_.AppendChannelEntry("lee", QStringLiteral(u"이서연"), "three", "lee_20261227093100000");
  edit_.AppendChannelEntry("park", QStringLiteral(u"박지훈"), "four", "park_20261227093100000");
  const CString text = Text();
  EXPECT_EQ(text.count(QStringLiteral(u"이서연")), 2) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral(u"박지훈")), 1);
  EXPECT_EQ(text.count(FormatAmPmTime("20261227093000000")), 1);
  EXPECT_TRUE(text.contains("one\rtwo\r")) << "the second line shares the first one's header";

  // Clearing forgets the writer but not the time, so the same writer at the same
  // minute gets a header again.
  edit_.ClearText();
  EXPECT_TRUE(Text().isEmpty());
  edit_.AppendChannelEntry("park", QStringLiteral(u"박지훈"), "five", "park_20261227093100000");
  EXPECT_TRUE(Text().contains(QStringLiteral(u"박지훈")));
}

TEST_F(TalkEditTest, TheFontTagSetsTheTextFormatAndIsNotShown) {
  edit_.AppendChannelEntry("lee", "Lee", "<FONT 1.5&255&1&1&0&Serif>styled", "lee_20261227093000000");
  edit_.AppendChannelEntry("lee", "Lee", "<FONT 2&0&0&1&Serif>five fields", "lee_20261227093000000");
  // Switched on only now, so the two lines above keep the normal size and the next one alone is
  // small.
  edit_.SetSmallFont(true);
  edit_.AppendChannelEntry("lee", "Lee", "<FONT 2&0&0&0&1&Serif>small", "lee_20261227093000000");
  const CString text = Text();
  EXPECT_FALSE(text.contains("<FONT"));
  // Heights are in twips. Size 1 is 320 in the normal font, so 1.5 gives 480, and the tag with
  // five fields falls back to 320 although it says 2. In the small font size 1 is 180, so 2 gives
  // 360.
  const struct {
    const char* word;
    LONG height;
    bool bold;
    bool italic;
    bool underline;
    COLORREF colour;
  } cases[] = {
      {"styled", 480, true, true, false, 255},
      {"five fields", 320, false, false, false, 0},  // not six fields: the defaults
      {"small", 360, false, false, true, 0},
  };
  for (const auto& c : cases) {
    const LONG at = static_cast<LONG>(text.indexOf(QString::fromLatin1(c.word)));
    ASSERT_GE(at, 0) << c.word;
    // One position into the word, so that the format read belongs to the word and not to what
    // stands before it.
    const CHARFORMAT2 f = edit_.GetCharFormatAt(at + 1);
    EXPECT_EQ(f.yHeight, c.height) << c.word;
    EXPECT_EQ((f.dwEffects & CFE_BOLD) != 0, c.bold) << c.word;
    EXPECT_EQ((f.dwEffects & CFE_ITALIC) != 0, c.italic) << c.word;
    EXPECT_EQ((f.dwEffects & CFE_UNDERLINE) != 0, c.underline) << c.word;
    EXPECT_EQ(f.crTextColor, c.colour) << c.word;
  }
}

TEST_F(TalkEditTest, EmoticonTokensWithAnImageBecome24PixelPictures) {
  // One token with an image, one without, and one that is never closed: only the first becomes a
  // picture, and its text is gone from the edit.
  edit_.AppendChannelEntry("lee", "Lee", "a /angry/ b /nosuch/ c /half", "lee_20261227093000000");
  const std::vector<REOBJECT> objects = edit_.GetObjects();
  ASSERT_EQ(objects.size(), 1u);
  // The picture's size in the edit is fixed and does not depend on the image file.
  EXPECT_EQ(edit_.GetObjectImage(objects[0].id).size(), QSize(24, 24));
  const CString text = Text();
  EXPECT_TRUE(text.contains("/nosuch/ c /half")) << text.toStdString();
  EXPECT_FALSE(text.contains("/angry/"));
}

TEST_F(TalkEditTest, AttachmentsBecomeFileObjectsAndMissingOnesOnlyAHeader) {
  const QString picture = MakePicture("shot.png");
  edit_.AppendChannelEntry("lee", "Lee", "P_ATTACH://30:20/" + picture, "lee_20261227093000001");
  edit_.AppendChannelEntry("lee", "Lee", "C_ATTACH://2048/C:\\docs\\Report.XLSX", "lee_20261227093000002");
  edit_.AppendChannelEntry("lee", "Lee", "ATTACH://30:20//no/such.png", "lee_20261227093000003");
  edit_.AppendChannelEntry("lee", "Lee", "ATTACH:///home/kim/nocount.txt", "lee_20261227093000004");
  edit_.AppendEntry(QStringLiteral(u"공지"), "ATTACH://10//home/kim/notes.txt", "kim_20261227093000005");
  const auto& links = edit_.Links();
  // Five lines give three links. The picture that does not exist and the line with an empty size
  // part get none, while the two plain files get one although nothing was created at their paths.
  ASSERT_EQ(links.size(), 3u);
  // A picture is named by its size part, a file by the last part of its path, whether that is
  // written with "\" or "/".
  EXPECT_EQ(links[0]->name, QStringLiteral(u"[30:20] 이미지"));
  EXPECT_EQ(links[0]->fileName, "shot.png");
  EXPECT_EQ(links[1]->name, "Report.XLSX");
  EXPECT_EQ(links[1]->chatKey, "lee_20261227093000002");
  EXPECT_EQ(links[2]->name, "notes.txt");
  EXPECT_EQ(edit_.GetObjectCount(), 3);
  for (const auto& link : links) {
    // The link's start has to be the object's own position, because OpenLinkAt is given that
    // position to find the file.
    EXPECT_NE(edit_.GetObjectAt(link->start), 0u);
    EXPECT_TRUE((edit_.GetCharFormatAt(link->start).dwEffects & CFE_LINK) != 0) << "a click raises EN_LINK";
  }
}

TEST_F(TalkEditTest, AClickOpensTheDownloadedFileThenTheTeamFolderElseAsksWhereToSave) {
  CLinkCatcher opened({"file"});
  edit_.AppendChannelEntry("lee", "Lee", "ATTACH://3/report.txt", "lee_1");
  edit_.AppendChannelEntry("lee", "Lee", "ATTACH://3/C:\\x\\elsewhere.txt", "lee_2");
  const auto& links = edit_.Links();
  ASSERT_EQ(links.size(), 2u);

  // Nowhere on this machine: the save question; cancelling does nothing.
  edit_.OpenLinkAt(links[0]->start);
  // Only the file name is proposed, and the empty answer cancels, so the link stays as it was for
  // the next click.
  EXPECT_EQ(edit_.asked, CStringArray{"report.txt"});
  // A name relative to the working folder is never opened, even when such a file is
  // there.
  QFile::copy(MakeFile("report.txt", 3), QDir::current().filePath("report.txt"));
  edit_.OpenLinkAt(links[0]->start);
  QFile::remove(QDir::current().filePath("report.txt"));
  // The second click asked again, which shows that the file in the working folder was not taken.
  EXPECT_EQ(edit_.asked.size(), 2);

  // In the team download folder: opened from there.
  const QString inFolder = folders_.Path("team") + "/report.txt";
  // The name in the line is enough to find the file here; nothing has been recorded for this link
  // yet.
  QFile::copy(MakeFile("r.txt", 3), inFolder);
  edit_.OpenLinkAt(links[0]->start);
  // The opening reaches the catcher through the event loop, so the test has to pump before it can
  // look.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !opened.opened.isEmpty(); }));
  EXPECT_TRUE(opened.opened.last().endsWith("team/report.txt")) << opened.opened.last().toStdString();

  // Its download's target once it is recorded.
  const QString downloaded = MakeFile("got.txt", 3);
  // The link is found by its chat key. From then on the recorded full path is opened, and the path
  // written in the line no longer matters.
  ASSERT_TRUE(edit_.SetLinkFileName("lee_2", downloaded));
  edit_.OpenLinkAt(links[1]->start);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return opened.opened.size() == 2; }));
  EXPECT_TRUE(opened.opened.last().endsWith("got.txt"));
  edit_.OpenLinkAt(links[1]->start + 1);  // no object starts there
  // Still two questions: the click beside the object neither opened a file nor asked for a place
  // to save one.
  EXPECT_EQ(edit_.asked.size(), 2);
}

TEST_F(TalkEditTest, AFinishedDownloadRewritesTheStoredLineAndOpensIt) {
  CLinkCatcher opened({"file"});
  // The line must be in the store as well as in the edit, because the end of a download changes
  // both.
  ASSERT_TRUE(store_->InsertTeamTalk("lee_1", "TTEAM", "lee", "Lee", "ATTACH://3/a.txt", "kim", "20261227093000000",
                                     "", true));
  edit_.AppendChannelEntry("lee", "Lee", "ATTACH://3/a.txt", "lee_1");
  const QString path = MakeFile("a.txt", 3);
  // The outcome pairs the saved path with the chat key that finds the line. It is handled before
  // the call returns, so the store and the link can be checked at once; only the opening needs the
  // event loop.
  qv::SendOwned(edit_.GetSafeHwnd(), UM_TALK_EDIT_DOWNLOAD_DONE,
                std::make_unique<WaitDownloadOutcome>(WaitDownloadOutcome{path, "lee_1"}));
  CString content;
  store_->GetTeamTalkContent(content, "TTEAM", "lee_1");
  EXPECT_EQ(content, path);
  EXPECT_EQ(edit_.Links()[0]->fileName, path);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !opened.opened.isEmpty(); }));
}

// The wait pop-up fetches a file nowhere on this machine and leaves the opening to the
// edit: the line learns the path and the file opens once.
TEST_F(TalkEditTest, AFileFetchedByTheWaitPopUpIsRecordedInItsLineAndOpenedOnce) {
  CLinkCatcher opened({"file"});
  // The server first makes the client wait, then announces 4 bytes, reads the client's answer and
  // sends "data", which is exactly those 4 bytes.
  qvtest::ScriptedFileServer server({"wait\t2\f", "ready\tw.txt\t4\f", "<read>", "data"});
  // Kept in a named variable so that it lives until the end of the test; a temporary would be gone
  // before the click starts the download.
  const qvtest::FileServerPointedAt pointed(server.Port());
  ASSERT_TRUE(store_->InsertTeamTalk("lee_9", "TTEAM", "lee", "Lee", "ATTACH://4/w.txt", "kim", "20261227093000000",
                                     "", true));
  edit_.AppendChannelEntry("lee", "Lee", "ATTACH://4/w.txt", "lee_9");
  // An answer that is not empty lets the download start. It also differs from "w.txt", so the
  // checks below prove that the chosen path is the one recorded.
  edit_.answer = folders_.Path("chosen.txt");
  edit_.OpenLinkAt(edit_.Links()[0]->start);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return edit_.Links()[0]->fileName == folders_.Path("chosen.txt"); }));
  CString content;
  store_->GetTeamTalkContent(content, "TTEAM", "lee_9");
  EXPECT_EQ(content, folders_.Path("chosen.txt"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !opened.opened.isEmpty(); }));
  server.Finish();
  // Time for a second opening to arrive, if there were one; the comparison below is with the whole
  // list, so an extra entry would fail it.
  qvtest::PumpFor(100);
  EXPECT_EQ(opened.opened, QStringList{QUrl::fromLocalFile(folders_.Path("chosen.txt")).toString()});
  // The request carries the line's chat key, the same key by which the finished file finds its
  // line.
  EXPECT_TRUE(server.Received().startsWith("GETA\tlee_9\tlee_9\tM\tY"));
}

TEST_F(TalkEditTest, StoredLinesLoadOldestFirstAndPostedLinesAppend) {
  // The channel is set before loading, and it is what keeps the "TOTHER" line out.
  edit_.SetChannel("TTEAM", "team");
  ASSERT_TRUE(store_->InsertTeamTalk("lee_20261227090000000", "TTEAM", "lee", "Lee", "first", "kim",
                                     "20261227090000000", "", true));
  ASSERT_TRUE(store_->InsertTeamTalk("lee_20261227091000000", "TTEAM", "lee", "Lee", "second", "kim",
                                     "20261227091000000", "", true));
  ASSERT_TRUE(store_->InsertTeamTalk("lee_20261227092000000", "TOTHER", "lee", "Lee", "other", "kim",
                                     "20261227092000000", "", true));
  edit_.LoadLatestNotice();
  // This line is never stored, so it can reach the text only through the message. It must land
  // after the two loaded lines.
  auto line = std::make_unique<TALK_RECORD>();
  line->chatId = "park_20261227093000000";
  line->talkerId = "park";
  line->talkerName = "Park";
  line->content = "third";
  qv::SendOwned(edit_.GetSafeHwnd(), UM_TALK_EDIT_APPEND_LINE, std::move(line));
  const CString text = Text();
  EXPECT_LT(text.indexOf("first"), text.indexOf("second"));
  EXPECT_LT(text.indexOf("second"), text.indexOf("third"));
  EXPECT_FALSE(text.contains("other"));
}

TEST_F(TalkEditTest, TheExternalScrollBarFollowsAndScrollsTheEdit) {
  CURichEditScrollBar bar;
  ASSERT_TRUE(bar.Create(&parent_, &edit_, QStringLiteral("scrollbar_alpha.png"), CRect(380, 0, 390, 300),
                         RGB(255, 255, 255), FALSE));
  // The edit learns of its bar through the event loop, so the bar's metrics are looked at only
  // after that.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return edit_.GetExternalScrollBar() != nullptr; }));
  EXPECT_FALSE(bar.Metrics().CanScroll()) << "an empty edit has nothing to scroll";
  // More lines than the 300 pixels of the edit can hold, so that there is something to scroll.
  for (int i = 0; i < 60; ++i) edit_.AppendChannelEntry("lee", "Lee", QStringLiteral("line %1").arg(i), "lee_1");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return bar.Metrics().CanScroll(); }));
  // The page is the edit's visible height.
  EXPECT_EQ(bar.Metrics().page, 300);
  // Appending scrolls to the end, and the bar shows it.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return edit_.GetScrollPos().y > 0; }));
  // The bar's position is 2 less than the edit's scroll position; further down, an edit at 40 is
  // shown as 38.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return bar.Metrics().position == edit_.GetScrollPos().y - 2; }));

  // A drag asks the edit to scroll to a position.
  edit_.SetHoldScroll(true);
  // The message carries the bar's own handle and the position wanted, here 40, and the edit goes
  // to exactly that position.
  edit_.PostMessage(UM_TALK_EDIT_SCROLL_BAR, static_cast<WPARAM>(bar.GetSafeHwnd()), 40);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return edit_.GetScrollPos().y == 40; }));
  EXPECT_TRUE(qvtest::PumpUntil([&] { return bar.Metrics().position == 38; }));
  // The bar is destroyed while the edit it follows still exists; TearDown destroys the edit only
  // afterwards.
  bar.DestroyWindow();
}

}  // namespace
