// Opening a room's album from a clicked picture: a room of 100,000 stored lines of
// which 1,000 are pictures, from the chat view's click to the album's first paint with
// its picture and its visible thumbnails (every picture already on disk), beside the
// bare work: the same attachment rows read from the same SQLCipher file, the same
// picture and visible thumbnails decoded, scaled and drawn in a plain 800 x 600 window
// with as many plain child widgets, shown and painted once.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "chat/window/talk_view.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/picture_processing.h"
#include "common/secondary_windows.h"
#include "common/user_folders.h"
#include "common/window_kinds.h"
#include "files/album/album_window.h"
#include "files/album/horizontal_scroll_view.h"
#include "offline_bench_support.h"
#include "platform/draw/window_dc.h"
#include "platform/path_util.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kLines = 100000;
constexpr int kPictureEvery = 100;  // 1,000 pictures
constexpr int kAlbumChildren = 25;  // the album's view, buttons, strip, bar, area, canvas, counter
constexpr int kVisibleCells = 10;   // 528 pixels of strip: eight cells and the two beside
const char* const kRoom = "kim_lee";

CString TimeKey(int i) {
  const QDate day = QDate(2026, 2, 1).addDays(i / 334);
  const int second = (i % 334) * 200;
  return day.toString("yyyyMMdd") + QStringLiteral("%1%2%3").arg(second / 3600, 2, 10, QChar('0'))
                                        .arg(second / 60 % 60, 2, 10, QChar('0'))
                                        .arg(second % 60, 2, 10, QChar('0')) +
         "000";
}

CString ChatId(int i) { return "lee_" + TimeKey(i); }

CString ThumbnailPath(int i) { return qv::JoinPath(GetTalkTempFolder(), "[THUMBNAIL]" + ChatId(i) + ".png"); }

CString g_lastItem;
CString g_lastPicture;

void WritePictures(int i, bool original) {
  QImage thumbnail(240, 180, QImage::Format_RGB32);
  thumbnail.fill(qRgb(i % 256, 120, 200));
  const QString path = qv::NativePath(ThumbnailPath(i));
  QDir().mkpath(QFileInfo(path).absolutePath());
  thumbnail.save(path, "PNG");
  if (!original) return;
  QImage picture(1024, 768, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
  g_lastPicture = qv::JoinPath(GetTalkDownloadFolder(), ChatId(i) + ".png");
  QDir().mkpath(QFileInfo(qv::NativePath(g_lastPicture)).absolutePath());
  picture.save(qv::NativePath(g_lastPicture), "PNG");
}

void FillStore() {
  DatabaseInterface& db = DatabaseInterface::GetInstance();
  UpgradeSchema(db);
  db.BeginTransaction();
  int lastPicture = -1;
  for (int i = 0; i < kLines; ++i) {
    const bool picture = i % kPictureEvery == kPictureEvery - 1;
    const CString sender = i % 2 == 0 ? "kim" : "lee";
    const CString content = picture ? "ATTACH://1234/" + ThumbnailPath(i)
                                    : QStringLiteral(u"회의 자료를 확인해 주세요. line ") + QString::number(i);
    db.Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, "
               "sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId, sDeleted) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
               {sender + "_" + TimeKey(i), kRoom, sender, sender + " name", "", TimeKey(i), content, "Y", "", "kim", "N"});
    if (picture) lastPicture = i;
  }
  db.EndTransaction();
  for (int i = kPictureEvery - 1; i < kLines; i += kPictureEvery) WritePictures(i, i == lastPicture);
  g_lastItem = ThumbnailPath(lastPicture);
  CDBEmulator::GetInstance().InsertChatRoomInfo(kRoom, "kim,lee", "kim,lee", CString(), CString(), true, false, "N");
}

class ViewHost : public CWnd {
 public:
  ViewHost() {
    CreateEx(0, QStringLiteral("QvBenchAlbumHost"), QStringLiteral("host"), WS_POPUP, CRect(0, 0, 400, 700), nullptr,
             0);
    view.SetRoomInfo(CRect(0, 0, 400, 700), this, 0, kRoom, "kim,lee", "kim,lee", CString(), 1, 1, 0, 0, 0, 0);
  }
  ~ViewHost() override { DestroyWindow(); }
  CTalkView view;
};

CWnd* OpenAlbumWindow() {
  IOpenFrame* open = FindAlbumWindow(kRoom);
  return open != nullptr ? CWnd::FromHandle(open->GetFrameHwnd()) : nullptr;
}

void BM_OpenRoomAlbum(benchmark::State& state) {
  ViewHost host;
  for (auto _ : state) {
    host.view.OpenAlbum(CString(), g_lastItem);
    auto* album = dynamic_cast<CAlbumWindow*>(OpenAlbumWindow());
    if (album == nullptr) {
      state.SkipWithError("no album opened");
      break;
    }
    // The item the album posted itself, then the whole window painted once.
    while (album->View().Picture().GetState() != CAlbumImageViewer::kShown)
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    benchmark::DoNotOptimize(album->GetWidget()->grab());
    state.PauseTiming();
    album->DestroyWindow();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

// A plain window that draws the fitted picture and a row of thumbnails.
class BareAlbum : public CWnd {
 public:
  QImage picture;
  std::vector<QImage> thumbnails;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(0, 0, 800, 600, RGB(0x31, 0x31, 0x31));
    const QSize fitted = picture.size().scaled(716, 424, Qt::KeepAspectRatio);
    dc.DrawQImage(CRect(41, 35, 41 + fitted.width(), 35 + fitted.height()), picture, picture.rect());
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
      const int x = 135 + static_cast<int>(i) * 70;
      dc.DrawQImage(CRect(x + 2, 506, x + 2 + thumbnails[i].width(), 506 + thumbnails[i].height()), thumbnails[i],
                    thumbnails[i].rect());
    }
  }
};

BEGIN_MESSAGE_MAP(BareAlbum, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void BM_BareAlbumWork(benchmark::State& state) {
  for (auto _ : state) {
    CStringTable rows;
    CDBEmulator::GetInstance().SelectChatContents(kRoom, rows, 0, 0, CString(), CString(), true, true);
    CStringArray items;
    for (int r = 0; r < rows.GetSize(); ++r) {
      const CString content = rows.GetCell(r, 5);
      if (content.startsWith(QLatin1String("ATTACH://"))) items.prepend(content.mid(content.indexOf('/', 9) + 1));
    }
    auto window = std::make_unique<BareAlbum>();
    window->CreateEx(0, QStringLiteral("QvBareAlbum"), QStringLiteral("bare"), WS_POPUP, CRect(0, 0, 800, 600),
                     nullptr, 0);
    std::vector<std::unique_ptr<CWnd>> children;
    for (int i = 0; i < kAlbumChildren; ++i) {
      children.push_back(std::make_unique<CWnd>());
      children.back()->Create(QStringLiteral("QvBareChild"), CString(), WS_CHILD | WS_VISIBLE,
                              CRect(i * 30, 560, i * 30 + 24, 584), window.get(), 100 + i);
    }
    QImage picture = LoadPictureFile(qv::NativePath(g_lastPicture));
    ApplyExifOrientation(picture);
    window->picture = picture;
    for (qsizetype i = std::max<qsizetype>(0, items.size() - kVisibleCells); i < items.size(); ++i) {
      QImage thumbnail = LoadPictureFile(qv::NativePath(items[i]));
      const CSize size = AlbumThumbnailSize(thumbnail.width(), thumbnail.height());
      ApplyExifOrientation(thumbnail);
      window->thumbnails.push_back(ScaleImage(thumbnail, size.cx, size.cy, false));
    }
    window->ShowWindow(SW_SHOW);
    benchmark::DoNotOptimize(window->GetWidget()->grab());
    state.PauseTiming();
    children.clear();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_OpenRoomAlbum)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareAlbumWork)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  FillStore();
  InstallAlbumWindowCreator();
  benchmark::RunSpecifiedBenchmarks();
  SetSecondaryWindowCreator(SecondaryWindow::Album, {});
  benchmark::Shutdown();
  return 0;
}

// Closing note: on a 15-core machine under a load of about 13-15, three repetitions of
// twenty openings each, medians: 198 ms from the click to the album's first whole paint
// beside 158 ms for the bare work, 1.25 times (CPU 183 against 157 ms, 1.17 times). Both
// sides are mostly the one store read of 100,000 lines (its per-line unread members)
// and decoding the 1024 x 768 picture. Before the room's pictures were told from the
// other attachments by their files' headers, every stored thumbnail was decoded whole
// to judge it: 549 ms, 3.5 times.
