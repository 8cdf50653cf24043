// The download wait pop-up against a scripted file server and the generated skin: its
// size and buttons, the queue's waiting text, the bar's pixels, the end of a download
// with and without a result window, and a close while the server still queues it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "files/transfer/wait_downloader.h"
#include "net/file_transfer_mgr.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/link_catcher.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skinned_test.h"

namespace {

using qvtest::FileServerPointedAt;
using qvtest::ScriptedFileServer;

QImage Picture(CWnd& window) {
  return window.GetWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A window that keeps every outcome the pop-up posts it and counts anything else.
class ResultWindow : public CWnd {
 public:
  ResultWindow() { CreateEx(0, "QvWaitResult", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~ResultWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_WAIT_DOWNLOAD_DONE) {
      outcomes.push_back(*qv::TakePosted<WaitDownloadOutcome>(wParam));
      return 0;
    }
    if (message >= WM_USER) ++others;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<WaitDownloadOutcome> outcomes;
  int others = 0;
};

class WaitDownloaderTest : public qvtest::SkinnedUiTest {
 protected:
  // Opens a pop-up over the scripted server, as the channel edit does.
  CWaitDownloader* Open(ScriptedFileServer& server, const CString& key, const CString& target, HWND result = 0) {
    pointed_.reset();  // the earlier pointing first puts the addresses back
    pointed_ = std::make_unique<FileServerPointedAt>(server.Port());
    auto* popup = new CWaitDownloader();
    if (!popup->CreatePopup(nullptr, key, key + ".bin", target, result)) {
      delete popup;
      return nullptr;
    }
    popup->ShowWindow(SW_SHOW);
    return popup;
  }
  static bool WaitGone(HWND hwnd) { return qvtest::PumpUntil([hwnd] { return !IsWindow(hwnd); }); }

  qvtest::SkinProgramFolder skin_;
  qvtest::TempDir temp_;
  std::unique_ptr<FileServerPointedAt> pointed_;
};

// The text as the pop-up draws it into its white bar box: the text font, centred.
QImage WaitingRendering(const CString& text, const CRect& box) {
  Gdiplus::Bitmap bitmap(box.Width(), box.Height());
  {
    Gdiplus::Graphics graphics(&bitmap);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    graphics.FillRectangle(&white, 0, 0, box.Width(), box.Height());
    CUFont* font = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                                  qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    graphics.DrawString(text, -1, font->GetGdiPlusFont(),
                        Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(box.Width()),
                                       static_cast<Gdiplus::REAL>(box.Height())),
                        &format, &black);
  }
  return bitmap.Pixels()->convertToFormat(QImage::Format_ARGB32);
}

TEST_F(WaitDownloaderTest, TheQueueShowsThoseAheadThenTheFileArrivesIsOpenedAndThePopUpCloses) {
  CLinkCatcher opened({"file"});
  ScriptedFileServer server({"wait\t1\f", "<gate>", "wait\t3\f", "<gate>", "ready\tq.bin\t10\f", "<read>",
                             "0123456789"});
  CWaitDownloader* popup = Open(server, "queued", temp_.File("got.txt"));
  ASSERT_NE(popup, nullptr);
  const HWND hwnd = popup->GetSafeHwnd();
  CRect window;
  popup->GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(400, 180));
  CString title;
  popup->GetWindowText(title);
  EXPECT_EQ(title, QStringLiteral(u"다운로더"));
  CWnd* topClose = popup->GetDlgItem(CWaitDownloader::kTopCloseId);
  CWnd* close = popup->GetDlgItem(CWaitDownloader::kCloseId);
  ASSERT_TRUE(topClose != nullptr && close != nullptr);
  CRect closeRect;
  close->GetWindowRect(&closeRect);
  popup->ScreenToClient(&closeRect);
  EXPECT_EQ(closeRect.bottom, 180 - 20);
  EXPECT_EQ(closeRect.left + closeRect.Width() / 2, 200);
  CRect topRect;
  topClose->GetWindowRect(&topRect);
  popup->ScreenToClient(&topRect);
  EXPECT_EQ(topRect.right, 400 - 7);
  EXPECT_EQ(topRect.top, 7);

  // The count names those ahead: one waiting is nobody ahead, three are two.
  for (const auto& [figure, shown] : {std::pair{1, u"0명"}, std::pair{3, u"2명"}}) {
    ASSERT_TRUE(qvtest::PumpUntil([&] { return popup->WaitingText().contains(QString::fromUtf16(shown)); }))
        << figure << " " << popup->WaitingText().toStdString();
    const CRect bar = popup->BarRect();
    const QImage box = Picture(*popup).copy(bar.left, bar.top, bar.Width(), bar.Height());
    EXPECT_EQ(box, WaitingRendering(WaitingQueueText(figure), bar)) << figure;
    EXPECT_NE(box, WaitingRendering(WaitingQueueText(figure + 1), bar)) << "the text is seen in the picture";
    server.OpenGate();
  }
  ASSERT_TRUE(WaitGone(hwnd)) << "the end closes the pop-up";
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !opened.opened.isEmpty(); }));
  EXPECT_EQ(opened.opened, QStringList{QUrl::fromLocalFile(temp_.File("got.txt")).toString()});
  QFile file(temp_.File("got.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("0123456789"));
  EXPECT_TRUE(server.Received().startsWith("GETA\tqueued\tqueued.bin\tM\tY")) << server.Received().toStdString();
}

// The filled part is the active image at 1:1 from the bar's left, its last 20 pixels
// as the end cap; below 21 pixels only the image's left pixels.
QImage ExpectedBar(const QImage& normal, const QImage& active, int filled) {
  QImage bar(360, normal.height(), QImage::Format_ARGB32);
  bar.fill(Qt::white);
  QPainter p(&bar);
  p.drawImage(QRect(0, 0, 360, normal.height()), normal);
  if (filled == 0) {  // (a zero-width source would be the whole image to Qt)
    p.end();
    return bar;
  }
  if (filled < 21) {
    p.drawImage(QPoint(0, 0), active, QRect(0, 0, filled, active.height()));
  } else {
    p.drawImage(QPoint(0, 0), active, QRect(0, 0, filled - 20, active.height()));
    p.drawImage(QPoint(filled - 20, 0), active, QRect(active.width() - 20, 0, 20, active.height()));
  }
  return bar;
}

int Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 255;
  int most = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor ca(a.pixel(x, y)), cb(b.pixel(x, y));
      most = std::max({most, std::abs(ca.red() - cb.red()), std::abs(ca.green() - cb.green()),
                       std::abs(ca.blue() - cb.blue())});
    }
  }
  return most;
}

TEST_F(WaitDownloaderTest, TheBarShowsThePercentWithItsEndCapAndAQueuedCloseEndsTheConnectionSilently) {
  ScriptedFileServer server({"wait\t2\f", "<gate>", "wait\t1\f", "<hold>"});
  ResultWindow result;
  CWaitDownloader* popup = Open(server, "held", temp_.File("held.txt"), result.GetSafeHwnd());
  ASSERT_NE(popup, nullptr);
  const HWND hwnd = popup->GetSafeHwnd();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return popup->WaitingText().contains(u"1명"); }));

  const QImage normal(GetSkinImagePath("pop_img_progress_normal.png"));
  const QImage active(GetSkinImagePath("pop_img_progress_active.png"));
  ASSERT_FALSE(normal.isNull() || active.isNull());
  EXPECT_EQ(popup->BarRect(), CRect(20, 100, 380, 100 + normal.height()));
  EXPECT_EQ(WaitBarFill(360, 10), 36);
  for (const int percent : {0, 5, 10, 100}) {
    qv::SendOwnedInLParam(hwnd, UM_DOWNLOAD_PROGRESS, static_cast<WPARAM>(percent), std::make_unique<CString>("held"));
    const CRect bar = popup->BarRect();
    const QImage drawn = Picture(*popup).copy(bar.left, bar.top, bar.Width(), bar.Height());
    EXPECT_LE(Difference(drawn, ExpectedBar(normal, active, WaitBarFill(360, percent))), 2) << percent;
  }
  const QImage title = Picture(*popup);
  EXPECT_EQ(QColor(title.pixel(3, 2)), QColor(39, 73, 140)) << "the title band";
  EXPECT_EQ(QColor(title.pixel(22, 53)), QColor(226, 235, 242)) << "the status band";
  EXPECT_EQ(QColor(title.pixel(0, 120)), QColor(0, 0, 0)) << "the frame";

  // Closed while the server still queues it: the next reply piece ends the connection
  // and nobody hears of the download again.
  ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(CWaitDownloader::kCloseId, BN_CLICKED),
                static_cast<LPARAM>(popup->GetDlgItem(CWaitDownloader::kCloseId)->GetSafeHwnd()));
  ASSERT_TRUE(WaitGone(hwnd));
  server.OpenGate();
  server.Finish();
  EXPECT_TRUE(server.ClientClosed());
  ASSERT_TRUE(qvtest::PumpUntil([] { return !CFileTransferMgr::GetInstance().IsDownloadRunning("held"); }));
  qvtest::PumpFor(50);
  EXPECT_TRUE(result.outcomes.empty());
  EXPECT_EQ(result.others, 0);
}

TEST_F(WaitDownloaderTest, AResultWindowHearsTheEndInsteadOfTheFileOpeningAndAFailureIsNotFound) {
  CLinkCatcher opened({"file"});
  ResultWindow result;
  {
    ScriptedFileServer server({"ready\tr.bin\t3\f", "<read>", "abc"});
    CWaitDownloader* popup = Open(server, "good", temp_.File("r.txt"), result.GetSafeHwnd());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !result.outcomes.empty(); }));
    EXPECT_EQ(result.outcomes[0].path, temp_.File("r.txt"));
    EXPECT_EQ(result.outcomes[0].key, "good");
  }
  {
    ScriptedFileServer server({"fail\f"});  // the server closes without the file
    CWaitDownloader* popup = Open(server, "gone", temp_.File("g.txt"), result.GetSafeHwnd());
    ASSERT_NE(popup, nullptr);
    const HWND hwnd = popup->GetSafeHwnd();
    ASSERT_TRUE(qvtest::PumpUntil([&] { return result.outcomes.size() == 2; }));
    EXPECT_TRUE(result.outcomes[1].path.isEmpty());
    EXPECT_EQ(result.outcomes[1].key, "[NotFound]gone");
    EXPECT_TRUE(WaitGone(hwnd));
  }
  qvtest::PumpFor(50);
  EXPECT_TRUE(opened.opened.isEmpty()) << "the result window opens the file, not the pop-up";
}

TEST_F(WaitDownloaderTest, ATargetWithoutASeparatorIsWrittenIntoTheWorkingFolder) {
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(temp_.Path()));
  CLinkCatcher opened({"file"});
  ScriptedFileServer server({"ready\tp.bin\t2\f", "<read>", "hi"});
  CWaitDownloader* popup = Open(server, "plain", "plain.txt");
  ASSERT_NE(popup, nullptr);
  const HWND hwnd = popup->GetSafeHwnd();
  EXPECT_TRUE(WaitGone(hwnd));
  EXPECT_TRUE(QFile::exists(temp_.File("plain.txt")));
  QDir::setCurrent(before);

  EXPECT_EQ(SplitDownloadTarget("plain.txt"), std::make_pair(CString("."), CString("plain.txt")));
  EXPECT_EQ(SplitDownloadTarget("/a/b/c.txt"), std::make_pair(CString("/a/b"), CString("c.txt")));
  EXPECT_EQ(WaitingQueueText(0), QStringLiteral(u"다운로드 대기 인원은 0명 입니다")) << "never below 0";
  EXPECT_TRUE(IsWaitDownloaderGrip(CPoint(6, 0), 400));
  EXPECT_FALSE(IsWaitDownloaderGrip(CPoint(5, 10), 400));
  EXPECT_TRUE(IsWaitDownloaderGrip(CPoint(394, 10), 400));
  EXPECT_FALSE(IsWaitDownloaderGrip(CPoint(395, 10), 400));
  EXPECT_FALSE(IsWaitDownloaderGrip(CPoint(200, 28), 400));
}

}  // namespace
