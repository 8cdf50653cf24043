// A whole-tree load of a 50,000-user, 3,000-department organisation from the
// development server into the organisation cache, beside the bare transfer of the same
// lines: a plain TLS session that asks for the same departments in the same order,
// deciphers the frames it reads and does what any client must do with them: splits
// each line into its fields and keeps every user's fields in a map by id (the floor
// once only deciphered; the splitting and the map are work the cache cannot skip).
// While the load runs the main thread waits for events as the program's own loop
// does, instead of polling (which took a core from the receive thread and the server).
//
// Where the clock goes: both sides wait on the development server. Per load (loaded
// machine), the client's 3.6 to 5.9 s held 0.25 to 0.43 s of its window thread's CPU
// and about 1.9 G instructions in all (callgrind; the receive thread's deciphering,
// splitting and the cache's stores 1.7 G of them), the floor's 3.4 to 5.7 s held 0.5 s
// of CPU and 1.3 G instructions; the rest on both sides is the server answering 3,000
// department requests in turn, the same for both. The client's instructions per load came down from 2.1 G when each
// user's line also split its whole information record and built its setting reads'
// texts anew.
//
// At a load of 50 to 80 on 15 cores the ratio was 1.55, 1.59 and 1.99 (three runs). Each
// department's round trip waits on the client's receive thread, which took 0.82 s of
// processor time a load (perf over three loads) where the floor's one thread took
// 0.37 s: handing each of the 53,000 records to the tree window took 31% of it (a post
// of a Qt event each, whose wake-up of the window thread's loop is a write to its event
// descriptor: 22% in that write), splitting the lines into fields 20% (13% the lists'
// reallocations as they grow field by field), deciphering 12%, the cache's stores 15%.
// The floor keeps the users on the thread that reads them and tells no window.
// Writing the next department's request on the receive thread instead of through the
// send thread (a trial, not kept) left the ratio where it was: 3.14 s against 2.03 s.
//
// Since then the posts of one read wake the window thread once (its queue is taken in
// one go, the wake-up is written only when none is pending), and lines are split in one
// walk with the argument list sized once. perf, one run of three loads each side: the
// window thread's processor time per load fell from 0.41 s to 0.06-0.18 s and the
// receive thread's from 0.74 s to 0.62 s before the batched wake-up; the server's
// session thread took 1.5 s a load for either side, the larger part of each round trip.
// Three runs at a load of 30 to 45 on 15 cores, before: 2467/1764, 2598/1748 and
// 2728/1739 ms (1.40x, 1.49x, 1.57x); after: 2240/2022, 2426/2018 and 2517/2155 ms
// (1.11x, 1.20x, 1.17x).
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>
#include <unordered_map>

#include "common/session_state.h"
#include "bench/dev_server_bench_support.h"
#include "common/settings_reader.h"
#include "common/string_cipher.h"
#include "net/directory_messages.h"
#include "net/directory_reply_state.h"
#include "net/frame_buffer.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/ssl_socket.h"
#include "net/tcp_connect.h"
#include "net/tls_channel.h"
#include "net/tls_client_context.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "storage/store_messages.h"

namespace {

constexpr int kDepartments = 3000;
constexpr int kUsers = 50000;
constexpr int kTopLevel = 50;

using benchsupport::WriteFile;

QString DepartmentId(int i) { return i == 0 ? QString("ROOT") : QString("D%1").arg(i); }
QString ParentOf(int i) {
  if (i == 0) return QString();
  return i <= kTopLevel ? QString("ROOT") : DepartmentId((i - kTopLevel - 1) % kTopLevel + 1);
}

// ROOT, 50 departments under it and the rest under those; users spread over all.
void WriteOrganisation(const QString& data) {
  QByteArray departments = R"({"departments":[)";
  for (int i = 0; i < kDepartments; ++i) {
    departments += (i ? "," : "") + QString(R"({"id":"%1","name":"부서 %2","parent":"%3"})")
                                         .arg(DepartmentId(i)).arg(i).arg(ParentOf(i)).toUtf8();
  }
  WriteFile(data + "/departments.json", departments + "]}");
  QByteArray users = R"({"users":[{"id":"bench","name":"성능","department":"ROOT","position":"","password":"pw"},)"
                     R"({"id":"bare","name":"비교","department":"ROOT","position":"","password":"pw"})";
  for (int i = 0; i < kUsers - 2; ++i) {
    users += QString(R"(,{"id":"u%1","name":"사용자%1","department":"%2","position":"사원","password":"pw","empcode":"%1"})")
                 .arg(i).arg(DepartmentId(i % kDepartments)).toUtf8();
  }
  WriteFile(data + "/users.json", users + "]}");
}

// Blocks in the event loop between events; a timer wakes it now and then to look at
// the time.
template <typename Done>
bool WaitUntil(Done done, int timeoutMs = 900000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  QTimer wake;
  wake.start(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The users tab view's stand-in: counts what it is told and frees the texts.
class CTreeStandIn : public CWnd {
 public:
  CTreeStandIn() { CreateEx(0, "QvBenchTree", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CTreeStandIn() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_ORG_USER) ++users;
    if (message == UM_ORG_PART) ++parts;
    if (message == UM_ORG_LOAD_DONE) {
      qv::TakePosted<CString>(wParam);
      done = true;
    }
    if (message == UM_ROOM_LIST_CHANGED) qv::TakePosted<CString>(wParam);
    return message < WM_USER ? CWnd::WindowProc(message, wParam, lParam) : 0;
  }
  int users = 0, parts = 0;
  bool done = false;
};

struct World {
  QTemporaryDir dir;
  QProcess process;
  QString host;
  int port = 0;
  QString caFile;
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;
  CSSLSocket socket;
  CTreeStandIn main;
  bool signedIn = false;

  bool Start() {
    const QString data = dir.filePath("data");
    QDir().mkpath(data);
    WriteOrganisation(data);
    if (!benchsupport::StartDevServer(process, data, host, port, 600)) return false;
    caFile = data + "/ca.pem";
    benchsupport::MakeProgramFolder(dir.path(), caFile);
    qputenv("XDG_DATA_HOME", dir.filePath("local").toUtf8());
    ClearIniValueCache();
    db = std::make_unique<DatabaseInterface>(dir.filePath("client.db"));
    UpgradeSchema(*db);
    store = std::make_unique<CDBEmulator>(*db);
    SetServerDatabaseStore(store.get());
    CProcessor& processor = CProcessor::GetInstance();
    processor.SetMainWindow(main.GetSafeHwnd());
    processor.RegisterHandler("CONFIG_END", [this](CProcessor& p, const CStringArray&) {
      p.MarkPostLoginStarted();
      signedIn = true;
    });
    socket.Connect(host, port, 0);
    if (!WaitUntil([&] { return socket.IsConnected(); }, 10000)) return false;
    SetMyUserId("bench");
    SetMyOwnerIds({"bench"});
    SetLoginPassword("pw");
    processor.SendLogin(&socket, 0, 0);
    return WaitUntil([&] { return signedIn; }, 20000);
  }
  ~World() {
    socket.Shutdown();
    SetServerDatabaseStore(nullptr);
    store.reset();
    db.reset();
    process.terminate();
    process.waitForFinished(5000);
  }
};

std::unique_ptr<World> g_world;

World& TheWorld() {
  if (!g_world) {
    g_world = std::make_unique<World>();
    if (!g_world->Start()) std::fprintf(stderr, "the development server or the sign-in did not start\n");
  }
  return *g_world;
}

void BM_WholeTreeLoadIntoTheCache(benchmark::State& state) {
  World& w = TheWorld();
  if (!w.signedIn) return state.SkipWithError("no signed-in client");
  CProcessor& p = CProcessor::GetInstance();
  for (auto _ : state) {
    state.PauseTiming();
    w.store->Directory().Clear();
    CTreeStandIn tree;
    state.ResumeTiming();
    p.organizationRequestFlags = 2;
    p.RequestSubOrganization("ROOT", tree.GetSafeHwnd());
    if (!WaitUntil([&] { return tree.done; })) return state.SkipWithError("the load did not end");
    state.counters["users"] = tree.users;
    state.counters["parts"] = tree.parts;
  }
  state.counters["cached_users"] = static_cast<double>(w.store->Directory().UserCount());
}

// The floor: the same requests in the same order on a session of its own, each reply
// read and deciphered up to its "OrganizationEnd"; only the department ids are taken
// from the lines, to know what to ask for next.
class CBareSession {
 public:
  bool Open(const World& w) {
    std::string error;
    SSL_CTX* context = qv::net::NewVerifyingClientContext(w.caFile.toStdString(), &error);
    in_addr address{};
    int failure = 0;
    if (context == nullptr || !qv::net::ResolveLastIPv4(w.host.toStdString(), &address, &failure)) return false;
    const int fd = qv::net::ConnectTcp(address, w.port, qv::net::CancelAfter(5000, nullptr), &failure);
    if (fd < 0) return false;
    channel_ = std::make_unique<qv::net::CTlsChannel>(context, fd);
    SSL_CTX_free(context);
    return channel_->HandshakeAsClient(w.host.toStdString(), 5000, &error) && Send("Login\tbare\tpw") &&
           ReadUntil("CONFIG_END", nullptr);
  }
  bool Send(const CString& line) {
    std::string frame;
    SeedEncryptString(line, frame);
    frame.push_back(qv::net::kFrameEnd);
    return channel_->Write(frame);
  }
  // Reads lines up to one that starts with `last`, each split into its fields; the ids
  // of "Part" lines go to `parts`, the fields of "User" lines to `users` by id.
  bool ReadUntil(const QString& last, std::deque<CString>* parts) {
    char buffer[65536];
    std::string frame;
    for (;;) {
      while (frames_.TakeFrame(frame)) {
        CString line;
        SeedDecryptString(frame, line);
        ++lines;
        const CStringArray fields = line.split(QLatin1Char('\t'));
        if (parts != nullptr && fields.size() > 1 && fields[0] == QLatin1String("Part")) parts->push_back(fields[1]);
        if (fields.size() > 1 && fields[0] == QLatin1String("User")) users[fields[1]] = fields;
        if (line == "ping") Send("pong\f");
        if (line.startsWith(last)) return true;
      }
      const long read = channel_->Read(buffer, sizeof buffer, 30000);
      if (read <= 0) return false;
      frames_.Append(buffer, static_cast<std::size_t>(read));
    }
  }
  long lines = 0;
  std::unordered_map<QString, CStringArray> users;

 private:
  std::unique_ptr<qv::net::CTlsChannel> channel_;
  qv::net::CFrameBuffer frames_{1 << 24};
};

void BM_BareTransferOfTheSameLines(benchmark::State& state) {
  World& w = TheWorld();
  CBareSession session;
  if (!w.signedIn || !session.Open(w)) return state.SkipWithError("no bare session");
  for (auto _ : state) {
    session.lines = 0;
    session.users.clear();
    std::deque<CString> pending{"ROOT"};
    while (!pending.empty()) {
      const CString id = pending.front();
      pending.pop_front();
      session.Send("SubOrganizationRequest\t" + id);
      if (!session.ReadUntil("OrganizationEnd", &pending)) return state.SkipWithError("the session ended");
    }
    state.counters["lines"] = static_cast<double>(session.lines);
    state.counters["users"] = static_cast<double>(session.users.size());
  }
}

BENCHMARK(BM_WholeTreeLoadIntoTheCache)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareTransferOfTheSameLines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_world.reset();
  return 0;
}
