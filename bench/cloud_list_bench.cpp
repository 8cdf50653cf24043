// A cloud folder of 3,000 files over 40 extensions opened in the cloud list: the SUBLIST
// answer from the development server's cloud port, read by the list's worker, each row
// sent to the list (its own duplicate check and icon look-up), until the first paint of
// the tiles in view; beside the same answer read and split over a plain socket on a
// worker, each row handed to the user-interface thread by one blocking call and added
// to a plain list whose row hook draws the same tiles (the icon looked up by name as the
// list does, once per name, and the name centred under it).
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <thread>

#include "common/file_types.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "dev_server_bench_support.h"
#include "files/cloud/cloud_list.h"
#include "files/cloud/cloud_tab_messages.h"
#include "net/tcp_connect.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"

namespace {

// The number of files made, the row count both waits look for and the items counted per pass, so
// the three stay in step through this one value.
constexpr int kFiles = 3000;
constexpr int kExtensions = 40;
constexpr int kTileWidth = 90;
constexpr int kTileHeight = 100;
constexpr int kImageSize = 48;
const char* const kFolder = "USER_bench/many";

using benchsupport::DevServerPath;
using benchsupport::WriteFile;

// The destructor body runs before the members are destroyed, so the data folder is removed only
// after the process using it has been asked to stop and waited for.
struct Server {
  QTemporaryDir dir;
  QProcess process;
  QString host;
  int cloudPort = 0;

  bool Start() {
    const QString data = dir.filePath("data");
    WriteFile(data + "/departments.json", benchsupport::kOneDepartment);
    WriteFile(data + "/users.json", benchsupport::kBenchUser);
    // Files take the extensions in turn, 3,000 / 40 = 75 files to each: i = 41 gives 41 % 40 = 1
    // and the name file0041.ext1.
    for (int i = 0; i < kFiles; ++i)
      WriteFile(data + QString("/cloud/%1/file%2.ext%3").arg(kFolder).arg(i, 4, 10, QChar('0')).arg(i % kExtensions),
                QByteArray("x"));
    // The port is asked for as 0 and the one in use comes back in cloudPort, so a value still 0
    // counts as a failed start.
    if (!benchsupport::StartDevServerService(process, data, {"--cloud-port", "0"}, "cloud", host, cloudPort)) return false;
    return cloudPort != 0;
  }
  // After five seconds the wait gives up, and QProcess's own destructor then kills a process that
  // is still running.
  ~Server() {
    process.terminate();
    process.waitForFinished(5000);
  }
};

// The first call starts the server and later calls return the same one, so both benchmarks share
// one process and one folder. A failed start is reported once and not tried again.
Server& TheServer() {
  static Server server;
  static const bool started = server.Start();
  if (!started) fprintf(stderr, "the development server did not start\n");
  return server;
}

// Changes only the cloud host and port in a copy of the current addresses, then stores it back.
// The user id is the one ReadAndSend puts in its own request.
void PointAt(const Server& server) {
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.cloudHost = server.host;
  addresses.cloudPort = server.cloudPort;
  qv::SetServerAddresses(addresses);
  SetMyUserId("bench");
}

class Frame : public CWnd {
 public:
  Frame() {
    CreateEx(0, "QvBenchCloudFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, 460, 604, 0, 0);
  }
  ~Frame() override { DestroyWindow(); }
};

void BM_CloudFolderOpen(benchmark::State& state) {
  PointAt(TheServer());
  Frame frame;
  CCloudList list;
  list.CreateList(CRect(0, 0, 460, 604), &frame, 1);
  list.ShowWindow(SW_SHOW);
  for (auto _ : state) {
    // Sent, so that the last pass's rows are gone before the wait begins.
    qv::SendOwned(list.GetSafeHwnd(), UM_CLOUD_ENTER_FOLDER, std::make_unique<CString>(kFolder), 1);
    while (list.GetRowCount() < kFiles) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The paint is forced inside the timed pass instead of being left to a later event, and the
    // tile areas are then checked as the sign that it took place.
    list.redraw();
    if (list.TileAreas().empty()) state.SkipWithError("nothing was painted");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
  list.DestroyWindow();
}

// ---- the bare floor ----

constexpr UINT kBareRow = WM_USER + 1;

// Lays a grid over a list of rows: the first row of each line of tiles carries the whole line's
// height and the others have none. GetRowHeight and DrawRow must agree on this.
class BareTileList : public CUListCtrl {
 public:
  int GetRowHeight(CDC*, int row) override { return row % Columns() == 0 ? kTileHeight : 0; }
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int, int, BOOL, BOOL,
              BOOL) override {
    const int column = row % Columns();
    const int x = left + column * kTileWidth;
    // The line's first row has already moved top down by a tile, so the others step back up. With
    // five columns, row 7 is in column 2: x = left + 180 and y = top - 100, level with row 5.
    const int y = column == 0 ? top : top - kTileHeight;
    if (graphics != nullptr) {
      const CString name = GetItemText(row, 0);
      const QImage& icon = Icon(name);
      if (!icon.isNull()) {
        Gdiplus::Bitmap bitmap(icon);
        // The offset of 21 centres the icon: (90 - 48) / 2. It ends at y + 59, above the name's
        // box, which runs from y + 64 to y + 96.
        graphics->DrawImage(&bitmap, x + 21, y + 11, kImageSize, kImageSize);
      }
      const Gdiplus::Font font(dc, Font());
      Gdiplus::StringFormat format;
      format.SetAlignment(Gdiplus::StringAlignmentCenter);
      format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
      const Gdiplus::SolidBrush ink{Gdiplus::Color(255, 51, 51, 51)};
      graphics->DrawString(name, -1, &font,
                           Gdiplus::RectF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y + 64),
                                          kTileWidth, 32),
                           &format, &ink);
    }
    ++drawn;
    return column == 0 ? kTileHeight : 0;
  }
  // Caches by whole name, not by extension, so each new file name costs a look-up; MatchExtension
  // keeps that to the name without opening a file. The theme's icon comes first, then its generic
  // one, then GetFileTypeIcon. The reference points into the hash, so use it before another name
  // is inserted.
  const QImage& Icon(const CString& name) {
    auto found = icons_.find(name);
    if (found != icons_.end()) return *found;
    QImage image;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (!icon.isNull()) image = icon.pixmap(kImageSize, kImageSize).toImage();
    if (image.isNull()) image = GetFileTypeIcon(name);
    return *icons_.insert(name, image);
  }
  // Called before each pass, so that every pass pays for its look-ups again.
  void Forget() { icons_.clear(); }
  int drawn = 0;

 private:
  // At least one column, so that the remainders taken by the callers are defined even for a list
  // narrower than a tile. A client width of 460 gives 460 / 90 = 5.
  int Columns() const {
    CRect client;
    GetClientRect(&client);
    return std::max(client.Width() / kTileWidth, 1);
  }
  static CUFont* Font() { return GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, CString()); }
  QHash<CString, QImage> icons_;
};

// Takes each row the worker sends and adds it to the list.
class BareReceiver : public CWnd {
 public:
  BareReceiver(BareTileList& list, CWnd& frame) : list_(list) {
    CreateEx(0, "QvBenchCloudReceiver", "", WS_CHILD, 0, 0, 1, 1, frame.GetSafeHwnd(), 0);
  }
  ~BareReceiver() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kBareRow) return CWnd::WindowProc(message, wParam, lParam);
    // The list belongs to the worker's stack. It stays valid here because SendMessage holds the
    // worker until this procedure returns.
    const QStringList& fields = *reinterpret_cast<const QStringList*>(wParam);
    // Fills the cache as the row arrives, so the look-up is paid for every file and not just for
    // the tiles that get painted.
    list_.Icon(fields[0]);
    list_.AddRowCells(-1, CStringArray{fields[0], fields[1], fields[2]});
    list_.RequestRedraw(FALSE);
    return 0;
  }

 private:
  BareTileList& list_;
};

void ReadAndSend(const Server& server, HWND receiver) {
  in_addr address{};
  int error = 0;
  qv::net::ResolveLastIPv4(server.host.toStdString(), &address, &error);
  const int fd = qv::net::ConnectTcp(address, server.cloudPort, nullptr, &error);
  const QByteArray line = QByteArray("SUBLIST\t") + kFolder + "\tbench\r\n";
  qv::net::SendAll(fd, line.constData(), static_cast<size_t>(line.size()));
  QByteArray reply;
  char piece[65536];
  // Reads until the server closes the connection or an error occurs, so no row is sent before the
  // whole answer is in.
  for (ssize_t got; (got = recv(fd, piece, sizeof(piece), 0)) > 0;) reply.append(piece, got);
  qv::net::CloseSocket(fd);
  for (const QString& text : QString::fromUtf8(reply).split('\n', Qt::SkipEmptyParts)) {
    // Splitting at the line feed leaves a carriage return, which trimmed() removes. Only lines of
    // exactly five fields tagged FILE become rows; the tag is then dropped, leaving the name
    // first.
    QStringList fields = text.trimmed().split('\t');
    if (fields.size() != 5 || fields[0] != QLatin1String("FILE")) continue;
    fields.removeFirst();
    SendMessage(receiver, kBareRow, reinterpret_cast<WPARAM>(&fields), 0);
  }
}

void BM_BareTileList(benchmark::State& state) {
  const Server& server = TheServer();
  Frame frame;
  BareTileList list;
  list.Create(QStringLiteral("bare"), CRect(0, 0, 460, 604), &frame, 1, RGB(255, 255, 255),
              QStringLiteral("scrollbar_white.png"), TRUE, TRUE, TRUE, FALSE, 16);
  list.ShowWindow(SW_SHOW);
  // Declared after the list it refers to, so it is destroyed before it.
  BareReceiver receiver(list, frame);
  for (auto _ : state) {
    list.ClearAllItems(FALSE);
    list.Forget();
    // The worker's blocking sends are answered by the event loop in the wait below. Joining before
    // all rows are in would stop this thread from answering, and neither would go on.
    std::thread worker(ReadAndSend, std::cref(server), receiver.GetSafeHwnd());
    while (list.GetRowCount() < kFiles) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker.join();
    // Cleared here so that paints made while the rows were arriving do not count as the final one.
    list.drawn = 0;
    list.redraw();
    if (list.drawn == 0) state.SkipWithError("nothing was painted");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
  list.DestroyWindow();
}

// Real time is used because much of the work passes on other threads and in the server process,
// outside this thread's CPU time.
BENCHMARK(BM_CloudFolderOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_BareTileList)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform when constructed. A value set by the
  // user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
