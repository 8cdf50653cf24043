// Drawing transcript rows into a picture: the bubbles cut from the generated balloons,
// photos, times and counts, the centred rows, the hit areas each kind leaves, the
// hover reply button, hidden photos, the compact layout's groups, new wrapping after
// a size change, and the pictures and animations of lone emoticons.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <functional>

#include "chat/transcript/talk_fixture.h"
#include "common/emoticon_table.h"
#include "common/server_addresses.h"
#include "common/settings_reader.h"
#include "common/start_time.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "ui/skin/skin_image.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "net/session_config_values.h"

namespace {

using talktest::TalkViewTest;

constexpr COLORREF kBack = RGB(186, 206, 224);
constexpr int kWidth = 1000;
constexpr int kCanvasHeight = 400;

class TalkDrawingTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    // A blinking emoticon of the generated set beside the test's still ones.
    const QString folder = folders_.ProgramDir() + "emoticon/";
    QFile::remove(folder + "blink.gif");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM_BIN_DIR "/emoticon/blink.gif"), folder + "blink.gif"));
    QFile ini(folder + "emoticon.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[GROUP]\r\nLIST=basic\r\n[basic]\r\nLIST=smile/wink/blink\r\n");
    ini.close();
    LoadEmoticonIndex();
    // Preview downloads go to a port where nothing listens.
    savedAddresses_ = qv::GetServerAddresses();
    ServerAddresses nowhere = savedAddresses_;
    nowhere.proxyHost = "127.0.0.1";
    nowhere.proxyPort = 1;
    qv::SetServerAddresses(nowhere);
    MakeBackedView();
  }
  void TearDown() override {
    qv::SetServerAddresses(savedAddresses_);
    SessionConfig().useReplyTalk = 0;
    TalkViewTest::TearDown();
  }
  void MakeBackedView(int width = kWidth, int height = 500) {
    LetPreviewsEnd();
    view_ = std::make_unique<CUTalkView>();
    ASSERT_TRUE(view_->Create("talk", CRect(0, 0, width, height), &parent_, 100, kBack, "scrollbar_white.png", TRUE,
                              FALSE, FALSE, FALSE, 16));
    view_->MoveWindow(0, 0, width, height);
    view_->Room().id = room_;
  }
  // One paint of the row at the canvas top, as the list's pass paints it.
  QImage Paint(int row, bool hover = false) {
    CImageDC canvas(kWidth, kCanvasHeight, kBack);
    Gdiplus::Graphics graphics(&canvas);
    view_->BeginRedraw();
    view_->DrawRow(&graphics, &canvas, row, 0, 0, kWidth, view_->GetRowHeight(&canvas, row), FALSE, hover, TRUE);
    view_->EndRedraw();
    return canvas.Image().copy();
  }
  int Prepared(const CString& sender, const CString& text, const CString& key = "20261201090000000") {
    Insert(sender, text, key);
    const int row = view_->FindLineRow(sender + "_" + key);
    view_->PrepareRow(Dc(), view_->GetCell(row, kTalkContent), row, view_->GetCell(row, kTalkSenderId));
    view_->GetRowHeight(Dc(), row);
    return row;
  }
  std::vector<ClickArea> AreasOf(std::uint16_t kind) const {
    std::vector<ClickArea> out;
    for (std::size_t i = 0; i < view_->PaintAreas().click.size(); ++i)
      if (view_->PaintAreas().click[i].kind == kind) out.push_back(view_->PaintAreas().click[i]);
    return out;
  }
  static bool Any(const QImage& image, const CRect& rect, const std::function<bool(QColor)>& wanted) {
    for (int y = std::max(0, static_cast<int>(rect.top)); y < std::min<int>(rect.bottom, image.height()); ++y)
      for (int x = std::max(0, static_cast<int>(rect.left)); x < std::min<int>(rect.right, image.width()); ++x)
        if (wanted(image.pixelColor(x, y))) return true;
    return false;
  }
  static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
  ServerAddresses savedAddresses_;
  int ContentWidth(int row) const { return view_->GetCell(row, kTalkContent)->value1; }
  int ContentHeight(int row) const { return view_->GetCell(row, kTalkContent)->value2; }
};

const QColor kBackColour(186, 206, 224);
const QColor kOwnBubble(255, 244, 119);
const QColor kOtherBubble(255, 255, 255);

bool IsText(QColor c) { return c.red() < 150 && c.green() < 150 && c.blue() < 150; }

// Scaled and smoothed pieces land within a few steps of their colour.
::testing::AssertionResult Near(QColor actual, QColor wanted) {
  const int d = std::max({std::abs(actual.red() - wanted.red()), std::abs(actual.green() - wanted.green()),
                          std::abs(actual.blue() - wanted.blue())});
  if (d <= 8) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.name().toStdString() << " is not near " << wanted.name().toStdString();
}

// Another user's line: photo, name, bubble with its tail and rounded corners, time and
// count beside the box.
TEST_F(TalkDrawingTest, AnotherUsersLineHasPhotoNameBubbleTimeAndCount) {
  TalkLineArgs line = Line("lee", "hello there", "20261201090000000");
  line.readCount = "2";
  line.unreadUsers = "[kim][park]";
  view_->InsertChatLine(kRecordKindChatLine, line);
  view_->PrepareRow(Dc(), view_->GetCell(0, kTalkContent), 0, view_->GetCell(0, kTalkSenderId));
  const QImage image = Paint(0);
  const int cw = ContentWidth(0);
  const int ch = ContentHeight(0);
  const int t = 22;  // 5, and 17 for another user's name line
  EXPECT_TRUE(Near(At(image, 65 + 4, t + 4 + 2), kOtherBubble));           // the tail
  EXPECT_TRUE(Near(At(image, cw + 82 + 9, t + 4), kBackColour));           // outside the rounded corner
  EXPECT_TRUE(Near(At(image, cw + 82 + 4, t + 4 + 4), kOtherBubble));      // inside it
  EXPECT_TRUE(Near(At(image, 76, t + ch + 22 - 1), kBackColour));          // the bottom-left corner's rounding
  EXPECT_TRUE(Near(At(image, 76 + 10, t + ch + 22 - 6), kOtherBubble));
  EXPECT_TRUE(Any(image, CRect(83, t + 12, 83 + cw, t + 12 + ch), IsText));  // the text
  EXPECT_NE(At(image, 10 + 25, t - 15 + 25), kBackColour);          // the photo
  EXPECT_TRUE(Any(image, CRect(70, t - 15, 200, t), IsText));        // the name
  const int boxRight = cw + 90;
  const int boxBottom = t + ch + 22;
  EXPECT_TRUE(Any(image, CRect(boxRight + 10, boxBottom - 15, boxRight + 120, boxBottom),
                  [](QColor c) { return IsText(c); }));  // the time
  EXPECT_TRUE(Any(image, CRect(boxRight + 10, boxBottom - 29, boxRight + 40, boxBottom - 14),
                  [](QColor c) { return c.red() > 200 && c.blue() < 160 && c.green() < 190; }));  // the count
  // Its areas: the photo and the count grown by 5.
  const std::vector<ClickArea> photos = AreasOf(kClickSenderPhoto);
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].rect, CRect(10, t - 15, 60, t + 35));
  EXPECT_EQ(photos[0].key, "lee_20261201090000000");
  const std::vector<ClickArea> counts = AreasOf(kClickReadCount);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].rect.left, boxRight + 10 - 5);
  EXPECT_EQ(counts[0].rect.top, boxBottom - 29 - 5);
  // The bubble's extents, then the time label's right edge.
  EXPECT_EQ(view_->GetItemText(0, kTalkExtentLeft), QString::number(65));
  EXPECT_GT(view_->GetItemText(0, kTalkExtentRight).toInt(), boxRight + 10);
  // A second paint leaves the same areas, in reused records.
  const std::size_t areas = view_->PaintAreas().click.size();
  Paint(0);
  EXPECT_EQ(view_->PaintAreas().click.size(), areas);
  EXPECT_EQ(view_->PaintAreas().click.capacity(), areas);
  EXPECT_EQ(view_->PaintAreas().rowGeometry.size(), 1u);
}

// A hidden count is not drawn, and its area still serves the readers' tooltip.
TEST_F(TalkDrawingTest, AHiddenReadCountStillRecordsItsArea) {
  folders_.Installed("Client.ini", "CLIENT", "USE_TALK_READ_COUNT", "N");
  ClearIniValueCache();
  view_->OnInitialUpdate();
  TalkLineArgs line = Line("lee", "hello", "20261201090000000");
  line.readCount = "2";
  view_->InsertChatLine(kRecordKindChatLine, line);
  view_->PrepareRow(Dc(), view_->GetCell(0, kTalkContent), 0, view_->GetCell(0, kTalkSenderId));
  const QImage image = Paint(0);
  const std::vector<ClickArea> counts = AreasOf(kClickReadCount);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_FALSE(Any(image, counts[0].rect, [](QColor c) { return c.red() > 200 && c.blue() < 160 && c.green() < 190; }));
  view_->StopAnimationWorker();
}

// One photo download a sender per view; a photo that cannot be read leaves the default.
TEST_F(TalkDrawingTest, PhotosAreAskedOnceASenderAndARoundPhotoReplacesTheDefault) {
  ClearPhotoRequests();
  Insert("lee", "one", "20261201090000000");
  Insert("lee", "two", "20261201090000001");
  for (int row = 0; row < 2; ++row) {
    view_->PrepareRow(Dc(), view_->GetCell(row, kTalkContent), row, view_->GetCell(row, kTalkSenderId));
    Paint(row);
  }
  ASSERT_EQ(PendingPhotoRequests().size(), 1u);
  EXPECT_EQ(PendingPhotoRequests().front().url, "http://127.0.0.1:1/lee.jpg");  // the file server's
  EXPECT_TRUE(view_->IsDefaultPhoto("lee"));
  auto ready = [this](const QString& path) {
    const std::u16string key = u"lee";
    const std::u16string file = path.toStdU16String();
    view_->SendMessage(UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(key.c_str()),
                       reinterpret_cast<LPARAM>(file.c_str()));
  };
  ready(folders_.Path("no such photo.jpg"));
  EXPECT_TRUE(view_->IsDefaultPhoto("lee"));
  QImage photo(120, 80, QImage::Format_ARGB32);
  photo.fill(Qt::green);
  ASSERT_TRUE(photo.save(folders_.Path("lee.png"), "PNG"));
  ready(folders_.Path("lee.png"));
  ASSERT_FALSE(view_->IsDefaultPhoto("lee"));
  const QImage* round = view_->CachedPhoto("lee")->Pixels();
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(round->size(), QSize(50, 50));
  EXPECT_EQ(round->pixelColor(0, 0), QColor(Qt::white));  // the rounded corner
  EXPECT_EQ(round->pixelColor(25, 25), QColor(Qt::green));
  ClearPhotoRequests();
}

TEST_F(TalkDrawingTest, OwnLinesStandRightInTheYellowBubbleWithoutPhoto) {
  const int row = Prepared("kim", "mine");
  const QImage image = Paint(row);
  const int cw = ContentWidth(row);
  const int ch = ContentHeight(row);
  const int r = kWidth;
  const int t = 5;
  EXPECT_TRUE(Near(At(image, r - 5, t + 2), kOwnBubble));                  // the tail
  EXPECT_TRUE(Near(At(image, r - cw - 28, t + 1), kBackColour));           // the rounded top-left corner
  EXPECT_TRUE(Near(At(image, r - cw - 20, t + 6), kOwnBubble));
  EXPECT_TRUE(Any(image, CRect(r - cw - 19, t + 8, r - 19, t + 8 + ch), IsText));
  EXPECT_TRUE(AreasOf(kClickSenderPhoto).empty());
  EXPECT_TRUE(AreasOf(kClickReadCount).empty());  // a count of "0" records nothing
  // The time label's x, left of the box.
  const int boxLeft = r - cw - 26;
  EXPECT_LT(view_->GetItemText(row, kTalkExtentLeft).toInt(), boxLeft - 10 + 1);
  EXPECT_TRUE(Any(image, CRect(view_->GetItemText(row, kTalkExtentLeft).toInt(), t + ch + 3, boxLeft - 9, t + ch + 18),
                  IsText));
}

// Every kind of row, drawn: what it leaves on the picture and among the areas.
TEST_F(TalkDrawingTest, EachKindOfRowDrawsItsContentAndAreas) {
  const QString own = qv::NativePath(GetTalkDownloadFolder());
  QDir().mkpath(own);
  QImage red(80, 60, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(own + "/red.png"));
  ASSERT_TRUE(red.save(own + "/[RTF]red.png", "PNG"));
  struct Case {
    const char* sender;
    QString text;
    std::uint16_t areaKind;  // 0xFFFF: none expected
    std::size_t areaCount;
    std::function<bool(const QImage&, int row)> drawn;
  };
  auto somewhere = [this](const std::function<bool(QColor)>& wanted) {
    return [wanted](const QImage& image, int) { return Any(image, CRect(0, 0, kWidth, kCanvasHeight), wanted); };
  };
  const std::vector<Case> cases = {
      {"kim", "<REPLY lee_20261201080000000|lee|20261201080000000^lee^the question!#%>answer", kClickQuotedLine, 1,
       somewhere([](QColor c) { return c == QColor(255, 251, 200); })},
      {"lee", "<REPLY x^lee^plain quote!#%>answer", kClickQuotedLine, 0,
       somewhere([](QColor c) { return c == QColor(255, 251, 200); })},
      {"lee", "/smile/", 0xFFFF, 0, somewhere([](QColor c) { return c == QColor(Qt::yellow); })},
      {"kim", "ATTACH://80:60/" + own + "/red.png", 0xFFFF, 0,
       somewhere([](QColor c) { return c == QColor(Qt::red); })},
      // Another user's path: the placeholder, and still the two areas of a preview.
      {"lee", "ATTACH://80:60/" + own + "/../[RTF]red.png", kClickViewContents, 2,
       [this](const QImage& image, int row) {
         return !Any(image, CRect(0, 0, kWidth, kCanvasHeight), [](QColor c) { return c == QColor(Qt::red); }) &&
                view_->GetItemText(row, kTalkContent) == "ATTACH://80:60/";
       }},
      {"kim", "ATTACH://80:60/" + own + "/[RTF]red.png", kClickViewContents, 2,
       somewhere([](QColor c) { return c == QColor(Qt::red); })},
  };
  int n = 0;
  for (const Case& c : cases) {
    MakeBackedView();
    const int row = Prepared(c.sender, c.text, QStringLiteral("2026120109%1").arg(n++, 7, 10, QChar('0')));
    const QImage image = Paint(row);
    if (c.areaKind != 0xFFFF) {
      EXPECT_EQ(AreasOf(c.areaKind).size(), c.areaCount) << c.text.toStdString();
    }
    if (c.drawn) {
      EXPECT_TRUE(c.drawn(image, row)) << c.text.toStdString();
    }
  }
  // The quote area of a reply names the quoted text.
  MakeBackedView();
  const int reply = Prepared("lee", "<REPLY a|b|c^lee^quoted words!#%>answer");
  Paint(reply);
  ASSERT_EQ(view_->PaintAreas().replyQuote.size(), 1u);
  EXPECT_EQ(view_->PaintAreas().replyQuote[0].replyKey, "quoted words");
  EXPECT_EQ(AreasOf(kClickQuotedLine)[0].rect, view_->PaintAreas().replyQuote[0].rect);
  // A deleted line: grey with its icon, no quote.
  MakeBackedView();
  TalkLineArgs deleted = Line("lee", kDeletedLineText, "20261201090000000");
  deleted.deleted = "Y";
  view_->InsertChatLine(kRecordKindChatLine, deleted);
  view_->PrepareRow(Dc(), view_->GetCell(0, kTalkContent), 0, view_->GetCell(0, kTalkSenderId));
  const QImage gone = Paint(0);
  EXPECT_TRUE(Any(gone, CRect(83, 34, 600, 60), [](QColor c) { return c.red() == c.green() && c.red() > 100 && c.red() < 160; }));
  EXPECT_TRUE(view_->PaintAreas().replyQuote.empty());
}

TEST_F(TalkDrawingTest, DateAndSystemRowsAreCentredBetweenSeparators) {
  Insert("lee", "hello", "20261201090000000");
  view_->RebuildDateRows();
  Insert(kSystemSender, CString(200, QChar('w')), "20261201090000001");  // wider than the view
  auto paint = [this](int row) {
    view_->PrepareRow(Dc(), view_->GetCell(row, kTalkContent), row, view_->GetCell(row, kTalkSenderId));
    return Paint(row);
  };
  const int dateHeight = view_->GetRowHeight(Dc(), 0);
  const QImage date = paint(0);
  auto separator = [](QColor c) { return Near(c, QColor(189, 199, 205)); };
  EXPECT_TRUE(Any(date, CRect(12, dateHeight / 2 - 1, 20, dateHeight / 2 + 2), separator));
  EXPECT_TRUE(Any(date, CRect(kWidth - 20, dateHeight / 2 - 1, kWidth - 12, dateHeight / 2 + 2), separator));
  EXPECT_TRUE(Any(date, CRect(kWidth / 2 - 60, 0, kWidth / 2 + 60, dateHeight), IsText));
  EXPECT_TRUE(view_->PaintAreas().click.empty());
  EXPECT_TRUE(view_->PaintAreas().rowGeometry.empty());
  // The wide system line is cut to the client width less 30, centred: no separators.
  const int wideHeight = view_->GetRowHeight(Dc(), 2);
  const QImage wide = paint(2);
  EXPECT_TRUE(Any(wide, CRect(15, 0, 40, wideHeight), IsText));
  EXPECT_FALSE(Any(wide, CRect(kWidth - 14, 0, kWidth, wideHeight), IsText));
  EXPECT_FALSE(Any(wide, CRect(0, 0, kWidth, wideHeight), separator));
}

TEST_F(TalkDrawingTest, AShortDateRowLeavesOutTheStartYear) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.shortDateRows = true; });
  const int year = QDateTime::fromSecsSinceEpoch(GetStartTime()).date().year();
  const QString key = QString::number(year) + "1201090000000";
  Insert("lee", "hello", key);
  Insert("lee", "older", "19991201090000000");
  view_->RebuildDateRows();
  const QImage thisYear = Paint(2);
  const QImage before = Paint(0);
  // The shorter text starts further right.
  auto firstText = [](const QImage& image) {
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < 50; ++y)
        if (IsText(image.pixelColor(x, y))) return x;
    return kWidth;
  };
  EXPECT_GT(firstText(thisYear), firstText(before) + 20);
}

TEST_F(TalkDrawingTest, AHoveredLineShowsTheReplyButtonInsteadOfTheTime) {
  SessionConfig().useReplyTalk = 1;
  MakeBackedView();
  const int row = Prepared("kim", "reply to me");
  Paint(row, true);
  EXPECT_EQ(view_->PaintAreas().replyButtonRow, row);
  const CRect button = view_->PaintAreas().replyButtonRect;
  EXPECT_GT(button.Width(), 0);
  // The time label did not run: column 9 is still the bubble's left edge.
  EXPECT_EQ(view_->GetItemText(row, kTalkExtentLeft), QString::number(kWidth - ContentWidth(row) - 18));
  EXPECT_EQ(button.right, kWidth - ContentWidth(row) - 26 - 3);
  Paint(row, false);
  EXPECT_LT(view_->GetItemText(row, kTalkExtentLeft).toInt(), kWidth - ContentWidth(row) - 26);
}

TEST_F(TalkDrawingTest, HiddenPhotosMoveOtherUsersLines50PixelsLeft) {
  const int row = Prepared("lee", "hello");
  Paint(row);
  const int shown = view_->GetItemText(row, kTalkExtentLeft).toInt();
  view_->Room().hidePhoto = true;
  Paint(row);
  EXPECT_EQ(view_->GetItemText(row, kTalkExtentLeft).toInt(), shown);  // the switch of the site is off
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.allowHidePhoto = true; });
  Paint(row);
  EXPECT_EQ(view_->GetItemText(row, kTalkExtentLeft).toInt(), shown - 50);
  EXPECT_TRUE(AreasOf(kClickSenderPhoto).empty());
}

TEST_F(TalkDrawingTest, CompactGroupsShowPhotoAndNameOnceAndTheTimeUnderTheLast) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.compactTalkLayout = true; });
  MakeBackedView();
  for (const char* key : {"20261201090000000", "20261201090000001", "20261201090000002"}) Insert("lee", "same", key);
  Insert("kim", "mine", "20261201090100000");
  std::vector<int> photos;
  std::vector<int> rights;
  for (int row = 0; row < 4; ++row) {
    view_->PrepareRow(Dc(), view_->GetCell(row, kTalkContent), row, view_->GetCell(row, kTalkSenderId));
    Paint(row);
    photos.push_back(static_cast<int>(AreasOf(kClickSenderPhoto).size()));
    rights.push_back(view_->GetItemText(row, kTalkExtentRight).toInt());
  }
  EXPECT_EQ(photos, (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(rights[0], rights[1]);  // the bubble's edge: no time beside it
  EXPECT_GT(rights[2], rights[1]);  // the time label's edge under the last of the group
}

TEST_F(TalkDrawingTest, AnInviteLinkStandsUnderALeavingNoticeInTheCompactLayout) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.compactTalkLayout = true; });
  MakeBackedView();
  Insert(kSystemSender, QStringLiteral(u"lee_name님이 나갔습니다."), "20261201090000000");
  view_->GetRowHeight(Dc(), 0);
  Paint(0);
  const std::vector<ClickArea> invites = AreasOf(kClickInvite);
  ASSERT_EQ(invites.size(), 1u);
  EXPECT_EQ(invites[0].key, view_->GetItemText(0, kTalkChatId));
  EXPECT_GT(invites[0].rect.top, view_->GetRowHeight(Dc(), 0) / 2);
}

TEST_F(TalkDrawingTest, ALongLineWrapsAnewAfterTheViewIsResized) {
  const int row = Prepared("lee", CString(120, QChar('a')) + " " + CString(60, QChar('b')));
  const int wide = view_->GetRowHeight(Dc(), row);
  view_->MoveWindow(0, 0, 400, 500);  // its pass measures every row again
  EXPECT_GT(view_->GetRowHeight(Dc(), row), wide);
  EXPECT_LE(ContentWidth(row), 400);
}

// A lone animated emoticon starts at frame 0 with its timer, stops when a paint
// leaves it out, and starts again from frame 0 when it comes back.
TEST_F(TalkDrawingTest, AnimatedEmoticonsStopOutOfViewAndStartAgain) {
  const int animated = Prepared("lee", "/blink/");
  const int other = Prepared("lee", "hello", "20261201090000001");
  Paint(animated);
  const CString key = view_->GetItemText(animated, kTalkChatId);
  ASSERT_EQ(view_->PaintAreas().animationStates.count(key), 1u);
  const AnimationState& state = view_->PaintAreas().animationStates.at(key);
  EXPECT_GT(state.frameCount, 1);
  EXPECT_EQ(state.delays.size(), static_cast<std::size_t>(state.frameCount));
  EXPECT_EQ(state.drawnMark, 1);
  EXPECT_TRUE(listtest::PumpUntil([&] {
    Paint(animated);
    return view_->PaintAreas().animationStates.at(key).frame > 0;
  }));
  Paint(other);  // out of view
  EXPECT_EQ(view_->PaintAreas().animationStates.at(key).drawnMark, 2);
  Paint(animated);
  EXPECT_EQ(view_->PaintAreas().animationStates.at(key).frame, 0);
  EXPECT_EQ(view_->PaintAreas().animationStates.at(key).drawnMark, 1);
  // The chat view's stop leaves no timer behind.
  view_->StopAnimationWorker();
  EXPECT_FALSE(view_->KillTimer(state.timerId));
}

// A lone emoticon, still or animated, of another user or the user's own, paints the
// pixels of its picture stretched into its box as the row's pass stretches pictures,
// on its first paint and on the paints after it.
TEST_F(TalkDrawingTest, ALoneEmoticonPaintsItsPictureStretchedIntoItsBox) {
  const int edge = qv::SiteValues().Get(&SiteEditionValues::talk).singleEmoticonSize;
  struct Case {
    const char* sender;
    const char* name;
    CRect box;
  };
  const std::vector<Case> cases = {
      {"lee", "smile", CRect(80, 32, 80 + edge, 32 + edge)},
      {"kim", "smile", CRect(kWidth - edge - 19, 13, kWidth - 19, 13 + edge)},
      {"lee", "blink", CRect(80, 32, 80 + edge, 32 + edge)},
  };
  CImageDC probe(1, 1, kBack);
  const QPainter::RenderHints hints = probe.Painter()->renderHints() | QPainter::SmoothPixmapTransform;
  for (const Case& c : cases) {
    MakeBackedView();
    const int row = Prepared(c.sender, QStringLiteral("/%1/").arg(c.name));
    const std::unique_ptr<Gdiplus::Image> picture = qv::LoadSkinImageFile(EmoticonIndexPath(c.name));
    ASSERT_GT(picture->GetWidth(), 0u) << c.name;
    for (int paint = 0; paint < 2; ++paint) {
      const QImage drawn = Paint(row);
      QImage wanted = drawn.copy();
      {
        QPainter painter(&wanted);
        painter.setRenderHints(hints);
        painter.fillRect(QRect(c.box.left, c.box.top, c.box.Width(), c.box.Height()), kBackColour);
        painter.drawImage(QRectF(c.box.left, c.box.top, c.box.Width(), c.box.Height()), *picture->Pixels(),
                          QRectF(picture->Pixels()->rect()));
      }
      int different = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) different += drawn.pixel(x, y) != wanted.pixel(x, y) ? 1 : 0;
      EXPECT_EQ(different, 0) << c.sender << " " << c.name << " paint " << paint;
      EXPECT_TRUE(Any(drawn, c.box, [](QColor colour) { return colour != kBackColour; })) << c.name;
    }
  }
}

TEST_F(TalkDrawingTest, AClickedEmoticonReplaysUntilTheListScrolls) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.animatedEmoticons = true; });
  MakeBackedView();
  for (int i = 0; i < 20; ++i) Insert("lee", "line", QStringLiteral("202612010900%1").arg(i, 5, 10, QChar('0')));
  Insert("lee", "/blink/", "20261201100000000");
  view_->RequestRedraw(TRUE);
  view_->StickToBottom();
  ASSERT_TRUE(listtest::PumpUntil([&] { return !view_->PaintAreas().emoticon.empty(); }));
  ASSERT_TRUE(view_->ReplayEmoticon(0));
  EXPECT_TRUE(view_->PaintAreas().replay.active);
  view_->GetScrollView()->ScrollTo(0, view_->GetScrollOffset() - 40);
  EXPECT_TRUE(listtest::PumpUntil([&] { return !view_->PaintAreas().replay.active; }));
  // Off, a click replays nothing.
  qv::SiteValues().With([](SiteEditionValues& v) { v.talk.animatedEmoticons = false; });
  EXPECT_FALSE(view_->ReplayEmoticon(0));
}

}  // namespace
