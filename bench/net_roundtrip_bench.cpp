// Lines per second through the real connection: 100,000 one-line commands
// ("timeRequest") queued on a signed-in CSSLSocket, each answered by the development
// server ("nowTime") and handed back through the command processor; beside it a bare
// OpenSSL TLS echo of the same framed bytes over loopback, as the floor to compare with.
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "common/session_state.h"
#include "common/string_cipher.h"
#include "net/processor.h"
#include "net/ssl_socket.h"
#include "net/tcp_connect.h"
#include "net/tls_channel.h"
#include "net/tls_client_context.h"
#include "net/write_chunks.h"
#include "bench/dev_server_bench_support.h"
#include "tests/support/loopback_listener.h"
#include "tools/devserver/certificate_store.h"

namespace {

constexpr int kLines = 100000;

using benchsupport::WriteFile;

// One development server for the whole run.
struct Server : benchsupport::BenchDevServer {
  // The program folder is prepared from the data folder's ca.pem, and only after the server has
  // started.
  bool Start() {
    if (!StartWithBenchUser()) return false;
    const QString data = DataDir();
    benchsupport::MakeProgramFolder(dir.path(), data + "/ca.pem");
    return true;
  }
  QString Data(const char* name) const { return DataDir() + "/" + name; }
};

// Starts the server once, on first use. The result is not reported here; both benchmarks test for
// port 0 instead.
Server& TheServer() {
  static Server server;
  static const bool started = server.Start();
  (void)started;
  return server;
}

// Atomic because the handler that counts and the loop that polls may run on different threads.
std::atomic<int> g_answers{0};
std::atomic<bool> g_signedIn{false};

void BM_ConnectionRoundTrip(benchmark::State& state) {
  Server& server = TheServer();
  if (server.port == 0) {
    state.SkipWithError("the development server did not start");
    return;
  }
  CProcessor& processor = CProcessor::GetInstance();
  // Both handlers are registered before the connection is opened, so no answer can arrive ahead of
  // them.
  processor.RegisterHandler("nowTime", [](CProcessor&, const CStringArray&) { g_answers.fetch_add(1); });
  processor.RegisterHandler("CONFIG_END", [](CProcessor& p, const CStringArray&) {
    // Comes before the flag is set, so the processor is already marked when the benchmark thread
    // sees the sign-in and starts sending.
    p.MarkPostLoginStarted();
    g_signedIn.store(true);
  });
  CSSLSocket socket;
  socket.Connect(server.host, server.port, 0);
  // Connect does not report the outcome, so the state is polled: 1000 waits of 10 ms, about ten
  // seconds, before giving up.
  for (int i = 0; i < 1000 && !socket.IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!socket.IsConnected()) {
    state.SkipWithError("no connection");
    return;
  }
  // SendLogin takes neither the user nor the password as an argument, so both are set in the
  // session state first.
  SetMyUserId("bench");
  SetLoginPassword("pw");
  processor.SendLogin(&socket, 0, 0);
  while (!g_signedIn.load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  for (auto _ : state) {
    g_answers.store(0);
    // All lines are queued without waiting for single answers. The loop that follows ends when
    // every answer is counted or the connection drops; its 200-microsecond sleep is the grain of
    // the measured end.
    for (int i = 0; i < kLines; ++i) socket.QueueSend("timeRequest");
    while (g_answers.load() < kLines && socket.IsConnected()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(state.iterations() * kLines),
                                                     benchmark::Counter::kIsRate);
}

// The same framed bytes through a bare TLS echo: an in-process server with the
// development server's certificate that writes back what it reads.
void BM_BareTlsEcho(benchmark::State& state) {
  Server& server = TheServer();
  if (server.port == 0) {
    state.SkipWithError("the development server did not start");
    return;
  }
  SSL_CTX* serverContext = devserver::NewServerContext(server.DataDir(), nullptr);
  // The socket listens before the echo thread starts, so the client's connect can succeed even if
  // accept has not been reached yet.
  const qvtest::LoopbackListener loopback = qvtest::ListenOnLoopback(1);
  const int listener = loopback.fd;
  const sockaddr_in address = qvtest::LoopbackAddress(loopback.port);

  // Serves a single connection and ends when a read or write fails or the peer closes. It uses the
  // listener and the server context by reference, so both must stay valid until the join.
  std::thread echo([&] {
    const int fd = accept(listener, nullptr, nullptr);
    qv::net::CTlsChannel channel(serverContext, fd);
    if (!channel.HandshakeAsServer(10000, nullptr)) return;
    std::vector<char> buffer(16384);
    for (;;) {
      // A read may return part of a frame or several; the echo needs no frame boundaries because
      // it returns the bytes in order.
      const long n = channel.Read(buffer.data(), buffer.size());
      if (n <= 0 || !channel.Write(buffer.data(), static_cast<std::size_t>(n))) break;
    }
  });

  std::string error;
  SSL_CTX* clientContext = qv::net::NewVerifyingClientContext(QFile::encodeName(server.Data("ca.pem")).toStdString(), &error);
  int connectError = 0;
  const int fd = qv::net::ConnectTcp(address.sin_addr, ntohs(address.sin_port), nullptr, &connectError);
  auto channel = std::make_shared<qv::net::CTlsChannel>(clientContext, fd);
  // Contexts are reference counted in OpenSSL: this gives up the benchmark's own reference, while
  // an SSL object made from the context holds another.
  SSL_CTX_free(clientContext);
  if (!channel->HandshakeAsClient("127.0.0.1", 10000, &error)) {
    state.SkipWithError(error.c_str());
  } else {
    std::string cipher;
    SeedEncryptString("timeRequest", cipher);
    // Encrypted and framed once, outside the timed loop, so the floor covers TLS and the socket
    // but no cipher work per line.
    const std::string frame = qv::net::WholeFrame(cipher);
    for (auto _ : state) {
      // Writing needs its own thread. If one thread sent all frames before reading, the echoed
      // bytes would fill the socket buffers, the echo side would block in its write and stop
      // reading, and both ends could stall.
      std::thread writer([&] {
        for (int i = 0; i < kLines; ++i) channel->Write(frame);
      });
      std::size_t received = 0;
      // Completion is judged by byte count: with a 40-byte frame, a round would end after
      // 4,000,000 bytes.
      const std::size_t expected = frame.size() * kLines;
      std::vector<char> buffer(16384);
      while (received < expected) {
        const long n = channel->Read(buffer.data(), buffer.size());
        if (n <= 0) break;
        received += static_cast<std::size_t>(n);
      }
      // The writer borrows the channel and the frame, and joining it keeps rounds from
      // overlapping.
      writer.join();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(state.iterations() * kLines),
                                                       benchmark::Counter::kIsRate);
  }
  // Ending the session makes the echo thread's read return, so this must come before the join. The
  // listener and server context are released only after that thread has finished.
  channel->Shutdown();
  echo.join();
  channel.reset();
  close(listener);
  SSL_CTX_free(serverContext);
}

BENCHMARK(BM_ConnectionRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareTlsEcho)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
