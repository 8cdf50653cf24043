// File lines and their transfers: the buttons each state of a file leaves among the
// areas, the bar and cancel button of a running transfer, the file state in place of
// the name, the validity, and the transfer messages: the bar redrawn in place, one
// state per key, silent removal of a failed upload, and the records of finished ones.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_fixture.h"
#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/window_factory.h"
#include "common/retention_limits.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/talk_record.h"

namespace {

using talktest::TalkViewTest;

// Drives file lines through a live transcript window and checks the outcome by the click areas a
// paint records, by the pixels of its back buffer, and by the records sent to the parent. A test
// inserts a line, gives it a transfer percentage or sends the view an upload message, and then
// reads the result. Areas and pixels are as old as the last paint, so a repaint comes before
// reading them, except where a message itself must have drawn. Records arrive as raw heap
// pointers, so what is collected from the parent must be deleted once and then forgotten.
const QColor kEmptyBar(0xE6, 0xE6, 0xE6);
const QColor kFullBar(0x3A, 0x76, 0xB3);

// CRect's right and bottom lie just outside the rectangle, while QRect counts its last pixel as
// inside. Handing over width and height keeps the copied area from growing by a row and a column.
QRect Q(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

class TalkFileLinesTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    // The creator sits in a process-wide singleton, so it is set before a test can raise an alert
    // and cleared again in TearDown.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    downloads_ = qv::NativePath(GetTalkDownloadFolder());
    // QFile creates the file but not its folder, so WriteFile would fail without this.
    QDir().mkpath(downloads_);
  }
  void TearDown() override {
    // Deletes the records a test did not collect and makes the parent forget them, so the base
    // teardown does not come across their pointers again.
    TakeRecords();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    TalkViewTest::TearDown();
  }
  // Writes exactly the given number of bytes, since a line's state depends on comparing its stated
  // size with the file's length. An existing file is overwritten, and the file is closed on
  // return, so its length is final when the view looks. If opening fails, the test is marked
  // failed but the path still comes back.
  CString WriteFile(const QString& path, int bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    return path;
  }
  // Keeps the order in which the paint recorded the areas, so a comparison checks the buttons'
  // sequence too. Read count and sender photo are left out because they do not belong to the file.
  std::vector<std::uint16_t> Kinds() const {
    std::vector<std::uint16_t> kinds;
    for (std::size_t i = 0; i < view_->PaintAreas().click.size(); ++i)
      if (view_->PaintAreas().click[i].kind != kClickReadCount &&
          view_->PaintAreas().click[i].kind != kClickSenderPhoto)
        kinds.push_back(view_->PaintAreas().click[i].kind);
    return kinds;
  }
  void Paint() { view_->redraw(); }
  const QImage& Canvas() const { return view_->GetScrollView()->BackBuffer(); }
  // The colours along the bar's middle row, without its rounded ends (within the
  // few steps the stretching blends).
  ::testing::AssertionResult BarIs(const CRect& bar, int fromX, int toX, const QColor& colour) const {
    const int y = (bar.top + bar.bottom) / 2;
    for (int x = fromX; x < toX; ++x) {
      const QColor c = Canvas().pixelColor(x, y);
      // The tolerance of 12 cannot confuse the two bar colours: their closest channel is blue, 230
      // against 179, which is 51 apart.
      if (std::abs(c.red() - colour.red()) > 12 || std::abs(c.green() - colour.green()) > 12 ||
          std::abs(c.blue() - colour.blue()) > 12)
        return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << c.name().toStdString();
    }
    return ::testing::AssertionSuccess();
  }
  // The percentage travels in wParam and the key as an owned string in lParam. The tests read the
  // new percentage right after this call, so it relies on the view handling the message before the
  // send returns.
  void Progress(const CString& key, int percent) {
    qv::SendOwnedInLParam(view_->GetSafeHwnd(), UM_UPLOAD_PROGRESS, static_cast<WPARAM>(percent),
                          std::make_unique<CString>(key));
  }
  // An empty result reports a failed or cancelled upload; otherwise it is the local path or a
  // P_ATTACH link with its JSON.
  void Done(const CString& result, const CString& key) {
    qv::SendOwned(view_->GetSafeHwnd(), UM_TRANSFER_DONE, std::make_unique<TransferEnd>(TransferEnd{result, key}));
  }
  // With answered true the text is the service's JSON; with false it is the message that the alert
  // shows.
  void Cowrix(bool answered, const CString& key, const CString& text) {
    qv::SendOwned(view_->GetSafeHwnd(), UM_COWRIX_RESULT, std::make_unique<CowrixResult>(CowrixResult{answered, key, text}));
  }
  // The condition is false throughout, so messages are pumped for the whole time limit.
  void Settle() { listtest::PumpUntil([] { return false; }, 50); }
  // Pumps first so that records still under way arrive, then copies each one and deletes the
  // original that the message handed over.
  std::vector<TALK_RECORD> TakeRecords() {
    Settle();
    std::vector<TALK_RECORD> out;
    for (const auto& sent : parent_.Of(UM_TRANSFER_DONE)) {
      auto* record = reinterpret_cast<TALK_RECORD*>(sent.wParam);
      out.push_back(*record);
      delete record;
    }
    // The recorded messages now hold dead pointers; without this a second call would delete them
    // again.
    parent_.Forget();
    return out;
  }
  QString downloads_;
};

TEST_F(TalkFileLinesTest, EachStateOfAFileOffersItsButtons) {
  const CString complete = WriteFile(downloads_ + "/complete.txt", 5);
  // Exists with the matching length of 5, so in lee's case its place outside the download folder
  // is what makes the line offer a download.
  const CString outside = WriteFile(QDir::tempPath() + "/talk_file_outside.txt", 5);
  struct Case {
    const char* what;
    const char* sender;
    CString text;
    int percent;  // -1: no transfer
    std::vector<std::uint16_t> kinds;
  };
  const std::vector<std::uint16_t> toDownload{kClickSave, kClickSaveAs, kClickRun};
  const std::vector<Case> cases = {
      {"not downloaded", "lee", "ATTACH://5/C:\\Users\\lee\\data.xlsx", -1, toDownload},
      {"wrong local length", "kim", "ATTACH://9/" + complete, -1, toDownload},
      {"complete", "kim", "ATTACH://5/" + complete, -1, {kClickRun, kClickOpenFolder}},
      {"received into the download folder", "lee", "ATTACH://5/" + complete, -1, {kClickRun, kClickOpenFolder}},
      {"received naming a file elsewhere", "lee", "ATTACH://5/" + outside, -1, toDownload},
      {"co-editing", "kim", "P_ATTACH://{\"fileID\":\"d1\",\"filename\":\"plan.docx\"}", -1, {kClickCoeditRun}},
      {"running", "kim", "ATTACH://5/" + complete, 40, {kClickCancelTransfer}},
      {"running co-editing", "kim", "P_ATTACH://{\"fileID\":\"d1\",\"filename\":\"plan.docx\"}", 40, {}},
  };
  for (const Case& c : cases) {
    // A fresh view per case, because the cases of one sender share a key and an earlier row or
    // percentage would carry over.
    MakeView();
    // Must match the chat id that the fixture's Line() builds from sender and time, or SetPercent
    // would miss the line. Both co-editing cases share it, so the second finds its stored line
    // already there.
    const CString key = CString(c.sender) + "_20261201090000000";
    // A co-editing line shows only once the store holds it.
    if (c.text.startsWith("P_ATTACH://") && !store_->ChatLineExists(room_, key))
      store_->InsertChatWithThread(key, room_, c.sender, "", "", "20261201090000000", c.text, "Y", "N", 1);
    Insert(c.sender, c.text, "20261201090000000");
    if (c.percent >= 0) view_->Transfers().SetPercent(key, c.percent);
    Paint();
    EXPECT_EQ(Kinds(), c.kinds) << c.what;
    // A running transfer has its bar even where no button is offered, as in the last case; the
    // name area stays in every state.
    EXPECT_EQ(view_->PaintAreas().progress.size(), c.percent >= 0 ? 1u : 0u) << c.what;
    EXPECT_EQ(view_->PaintAreas().fileName.size(), 1u) << c.what;
  }
  // Lies outside the test's own folder, so it is removed by hand.
  QFile::remove(outside);
  EXPECT_TRUE(IsAttachmentComplete("ATTACH://1024/" + downloads_));  // a folder counts 1024
  // Without a slash after the size there is no path to look at.
  EXPECT_FALSE(IsAttachmentComplete("ATTACH://5"));
}

TEST_F(TalkFileLinesTest, TheFileStateReplacesTheNameAndTheValidityEndsAfterTheKeepingDays) {
  Insert("lee", "ATTACH://5/C:\\Users\\lee\\data.xlsx", "20261201090000000");
  Paint();
  ASSERT_EQ(view_->PaintAreas().fileName.size(), 1u);
  const CRect name = view_->PaintAreas().fileName[0].rect;
  // Keeps the pixels of the name's rectangle; the state text must change them within the same
  // rectangle after the repaint.
  const QImage plain = Canvas().copy(Q(name));
  view_->SetItemText(0, kTalkFileState, QStringLiteral(u"변환 중"));
  Paint();
  EXPECT_NE(Canvas().copy(Q(name)), plain);

  // A line sent exactly seven days ago, to the minute, with seven keeping days.
  const CString weekAgo = QDateTime::currentDateTime().addDays(-7).toString("yyyyMMddHHmm") + "00000";
  // With no keeping period configured the validity text is empty.
  EXPECT_EQ(FormatFileValidity(weekAgo), QString());
  store_->SetConfigValue("FILE_KEEPING_DAY", "7");
  // The key has its seconds cut to zero, so the line is seven days old plus up to a minute: sent
  // at 10:15:00 and looked at seven days later at 10:15:40, it has just passed the limit.
  EXPECT_EQ(FormatFileValidity(weekAgo), QStringLiteral(u"유효기간 만료"));
  MakeView();
  Insert("lee", "ATTACH://5/C:\\Users\\lee\\data.xlsx", weekAgo);
  Paint();
  // The rectangle comes from the earlier view, which works because this row is again the first
  // one, from the same sender.
  const CRect sizeLine(name.left, name.top + 18, name.left + 400, name.top + 34);
  const QImage expired = Canvas().copy(Q(sizeLine));
  store_->SetConfigValue("FILE_KEEPING_DAY", "");
  // The row is not inserted again, so the changed setting has to take effect in the paint itself.
  Paint();
  EXPECT_NE(Canvas().copy(Q(sizeLine)), expired);
}

// In the face people see (맑은 고딕, drawn by its substitute) an underscore lies below
// the baseline: the name must show it on both sides, not read as a space.
TEST_F(TalkFileLinesTest, AnUnderscoreInAFileNameShowsOnEitherSide) {
  const CString face = QStringLiteral(u"맑은 고딕");
  qv::SiteValues().With([&](SiteEditionValues& v) { v.defaultFontFace = face; });
  CDC* dc = Dc();
  CFont* previous = dc->SelectObject(GETSINGLE(CGdiMgr).GetFont(-15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, face));
  TEXTMETRIC metrics;
  ASSERT_TRUE(dc->GetTextMetrics(&metrics));
  // Both names start with "small", so this width is the distance from the name's left edge to the
  // first underscore.
  const int underscoreX = dc->GetTextExtent("small").cx;
  const int underscoreWidth = dc->GetTextExtent("_").cx;
  dc->SelectObject(previous);
  // Without a descent there would be no pixel rows below the baseline to compare.
  ASSERT_GT(metrics.tmDescent, 0);
  for (const char* sender : {"lee", "kim"}) {
    // The name's pixels below its baseline, where the first underscore stands.
    auto belowTheBaseline = [&](const CString& name) {
      MakeView();
      Insert(sender, "ATTACH://1500/C:\\Users\\lee\\" + name, "20261201090000000");
      Paint();
      const CRect box = view_->PaintAreas().fileName[0].rect;
      const int baseline = box.top + metrics.tmAscent;
      // Covers just the underscore's width, from one row below the baseline. If the underscore is
      // clipped there, both names give the same picture.
      return Canvas().copy(QRect(box.left + underscoreX, baseline + 1, underscoreWidth, metrics.tmDescent));
    };
    EXPECT_TRUE(belowTheBaseline("small_report_v1.txt") != belowTheBaseline("small report v1.txt"))
        << sender << ": the underscore is cut off";
  }
}

TEST_F(TalkFileLinesTest, ProgressRedrawsOnlyTheVisibleBarInPlace) {
  const CString file = WriteFile(downloads_ + "/sent.txt", 5);
  Insert("kim", "ATTACH://5/" + file, "20261201090000000");
  view_->Transfers().SetPercent("kim_20261201090000000", 0);
  Paint();
  ASSERT_EQ(view_->PaintAreas().progress.size(), 1u);
  const CRect bar = view_->PaintAreas().progress[0].rect;
  EXPECT_TRUE(BarIs(bar, bar.left + 4, bar.right - 4, kEmptyBar));
  Progress("kim_20261201090000000", 50);
  Progress("kim_20261201090000000", 100);
  EXPECT_EQ(view_->TransferKeys().size(), 1);
  EXPECT_EQ(view_->Transfers().Percent("kim_20261201090000000"), 100);
  // No paint was requested since the bar was empty, so the full colour proves that the progress
  // message itself drew it at the old place.
  EXPECT_TRUE(BarIs(bar, bar.left + 4, bar.right - 4, kFullBar));

  // Lines after it push it out of view: a progress step changes no pixel.
  for (int i = 1; i <= 40; ++i) Insert("lee", "line", "2026120109" + QStringLiteral("%1").arg(i, 4, 10, QChar('0')) + "000");
  Paint();
  view_->GetScrollView()->ScrollTo(0, view_->GetScrollView()->GetContentHeight());
  // The recorded areas still describe the position before the scroll until this second paint.
  Paint();
  ASSERT_TRUE(view_->PaintAreas().progress.empty());
  // A deep copy, so that later drawing into the back buffer cannot alter the picture compared
  // against.
  const QImage before = Canvas().copy();
  Progress("kim_20261201090000000", 30);
  // The value is kept although the bar is out of view, and it may go down, here from 100 to 30.
  EXPECT_EQ(view_->Transfers().Percent("kim_20261201090000000"), 30);
  EXPECT_EQ(Canvas(), before);
}

TEST_F(TalkFileLinesTest, AFinishedUploadIsHandedOnAndAFailedOneGoesSilently) {
  const CString file = WriteFile(downloads_ + "/sent.txt", 5);
  for (const char* key : {"kim_1", "kim_2", "kim_3"}) {
    ASSERT_TRUE(store_->InsertChatWithThread(key, room_, "kim", "kim_name", "", "20261201090000000", "ATTACH://5/" + file,
                                             "N", "N", 1));
  }
  // With kim signed in, the other member becomes the record's talkerId, checked below as lee.
  view_->SetRoomMembers("kim,lee", "kim_name,lee_name");
  Insert("kim", "ATTACH://5/" + file, "20261201090000000", "kim_1");
  Insert("kim", "ATTACH://5/" + file, "20261201090100000", "kim_2");
  Insert("kim", "ATTACH://5/" + file, "20261201090200000", "kim_3");
  view_->Transfers().SetPercent("kim_1", 20);

  // Cancelled: no row, no stored line, no alert.
  Done(CString(), "kim_1");
  EXPECT_EQ(view_->FindRowByChatId("kim_1"), -1);
  EXPECT_FALSE(store_->ChatLineExists(room_, "kim_1"));
  EXPECT_EQ(view_->Transfers().Percent("kim_1"), -1);
  EXPECT_EQ(FindAlertBox(QStringLiteral(u"파일전송에 실패하였습니다."), 0), nullptr);
  EXPECT_TRUE(TakeRecords().empty());

  // Finished: the record carries the size and the local path.
  Done(file, "kim_2");
  auto records = TakeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].chatId, "kim_2");
  // The message brought just the path; the 5 in front is the size of the file on disk.
  EXPECT_EQ(records[0].content, "ATTACH://5/" + file);
  EXPECT_EQ(records[0].talkerId, "lee");
  EXPECT_EQ(records[0].originalFileName, "sent.txt");
  // A co-editing document keeps its JSON.
  const CString json = "{\"filePath\":\"" + file + "\",\"fileID\":\"d9\"}";
  // Uses kim_2 again, which works because a successful end leaves its line in place.
  Done("P_ATTACH://" + json, "kim_2");
  records = TakeRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].content, "P_ATTACH://" + json);

  // A file gone before the end cannot be sent: the line goes.
  Done(downloads_ + "/gone.txt", "kim_3");
  // The path in the message decides: the line's own text names sent.txt, which still exists, yet
  // the line is removed.
  EXPECT_EQ(view_->FindRowByChatId("kim_3"), -1);
  EXPECT_FALSE(store_->ChatLineExists(room_, "kim_3"));
  EXPECT_TRUE(TakeRecords().empty());
}

TEST_F(TalkFileLinesTest, ACoeditingResultMustNameTheLinesFileWithItsSize) {
  const CString file = WriteFile(downloads_ + "/shared.txt", 5);
  for (const char* key : {"kim_1", "kim_2"})
    ASSERT_TRUE(store_->InsertChatWithThread(key, room_, "kim", "kim_name", "", "20261201090000000",
                                             "ATTACH://5/" + file, "N", "N", 1));
  Insert("kim", "ATTACH://5/" + file, "20261201090000000", "kim_1");
  Insert("kim", "ATTACH://5/" + file, "20261201090100000", "kim_2");
  // Only the size varies: "4" contradicts the 5-byte file and "5" agrees with it.
  auto answer = [](const char* size) {
    return CString("{\"downUrl\":\"http://h/d?a=1\",\"endDate\":\"20261231\",\"fileList\":[{\"filePath\":"
                   "\"shared.txt\",\"FileSize\":\"") + size + "\"}]}";
  };
  Cowrix(true, "kim_1", answer("4"));
  EXPECT_EQ(view_->FindRowByChatId("kim_1"), -1);
  EXPECT_FALSE(store_->ChatLineExists(room_, "kim_1"));
  IOpenFrame* alert = FindAlertBox(QStringLiteral(u"파일전송에 실패하였습니다."), 0);
  // Unlike a failed plain upload, this failure raises an alert. It is confirmed with OK so that it
  // does not stay open during the following steps.
  ASSERT_NE(alert, nullptr);
  ::SendMessage(alert->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
  EXPECT_TRUE(TakeRecords().empty());

  Cowrix(true, "kim_2", answer("5"));
  const auto records = TakeRecords();
  ASSERT_EQ(records.size(), 1u);
  // The download address is percent-encoded, so its own slashes cannot be taken for the one that
  // separates it from the end date.
  EXPECT_EQ(records[0].content, "ATTACH://5/" + file + "||http%3A%2F%2Fh%2Fd%3Fa%3D1/20261231");

  // The service's own message on failure.
  Insert("kim", "ATTACH://5/" + file, "20261201090200000", "kim_3");
  Cowrix(false, "kim_3", "busy");
  // This line was never put in the store, so the row has to go even without a stored line behind
  // it.
  EXPECT_EQ(view_->FindRowByChatId("kim_3"), -1);
  IOpenFrame* busy = FindAlertBox("busy", 0);
  ASSERT_NE(busy, nullptr);
  ::SendMessage(busy->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
}

// The three states of a file line in one transcript; with QV_SCREENSHOT_DIR set the
// window's picture is saved there as file_lines.png for a look by eye.
TEST_F(TalkFileLinesTest, TheStatesOfFileLinesShowSideBySide) {
  const CString file = WriteFile(downloads_ + "/quarterly report.xlsx", 5);
  Insert("lee", "ATTACH://120000/C:\\Users\\lee\\budget.xlsx", "20261201090000000");
  Insert("kim", "ATTACH://5/" + file, "20261201090100000", "kim_running");
  Insert("kim", "ATTACH://5/" + file, "20261201090200000");
  // The second and third lines name the same file; the transfer is tied to the chat id, so one of
  // them gets a bar.
  view_->Transfers().SetPercent("kim_running", 60);
  view_->ShowWindow(SW_SHOW);
  Paint();
  EXPECT_EQ(view_->PaintAreas().progress.size(), 1u);
  EXPECT_EQ(view_->PaintAreas().fileName.size(), 3u);
  const QByteArray folder = qgetenv("QV_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    // Saving does not create the folder, so a variable naming a missing one fails the test.
    EXPECT_TRUE(Canvas().save(QString::fromLocal8Bit(folder) + "/file_lines.png", "PNG"));
  }
}

}  // namespace
