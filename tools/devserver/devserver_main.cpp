// quorvex-devserver: the development messenger server the client's tests, the demo and
// the benchmarks connect to. See server_options.h for the command line.
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>

#include "common/string_cipher.h"
#include "tools/devserver/accept_loop.h"
#include "tools/devserver/account_services.h"
#include "tools/devserver/address_lookup_service.h"
#include "tools/devserver/certificate_store.h"
#include "tools/devserver/cloud_server.h"
#include "tools/devserver/control_socket.h"
#include "tools/devserver/embedded_demo.h"
#include "tools/devserver/file_server.h"
#include "tools/devserver/listener.h"
#include "tools/devserver/mcu_server.h"
#include "tools/devserver/snapshot_server.h"
#include "tools/devserver/probe_listener.h"
#include "tools/devserver/side_services.h"

namespace {

// Carries a stop signal into the listener's loop: the handler writes to [1] and Serve gets [0]. It
// is global because a signal handler takes no context of its own.
int g_stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  // write() may be called in a signal handler, while locking or allocating may not, so the handler
  // does nothing else and leaves the shutdown to main.
  [[maybe_unused]] const ssize_t written = write(g_stopPipe[1], &byte, 1);
}

void InstallStopSignals() {
  // Without the pipe the handlers would have nowhere to write, so the signals keep their default
  // action.
  if (pipe(g_stopPipe) != 0) return;
  struct sigaction action{};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // Writing to a connection the peer has closed would otherwise end the whole process; ignored, it
  // is just a failed write.
  signal(SIGPIPE, SIG_IGN);
}

int Fail(const std::string& message) {
  fprintf(stderr, "quorvex-devserver: %s\n", message.c_str());
  return 1;
}

// Long buffers (a connection's unfinished frame, a long line) get pages of their own
// that go back to the system when they are freed. By default the allocator raises that
// bound after each long buffer it frees, so the next ones come from the threads' heaps
// and stay held after their connections have closed.
void GiveLongBuffersBack() { mallopt(M_MMAP_THRESHOLD, 256 * 1024); }

}  // namespace

int main(int argc, char** argv) {
  GiveLongBuffersBack();
  // The two client commands leave before the options are parsed, so they never create or seed a
  // data folder or open a port.
  if (argc > 1 && std::string(argv[1]) == "push") return devserver::RunPushCommand(argc, argv);
  if (argc > 1 && std::string(argv[1]) == "release") return devserver::RunReleaseCommand(argc, argv);
  devserver::ServerOptions options;
  std::string error;
  if (!devserver::ParseCommandLine(argc, argv, options, &error)) return Fail(error);
  if (!QDir().mkpath(options.dataDir)) return Fail("cannot create " + options.dataDir.toStdString());
  bool seeded = false;
  if (!devserver::SeedEmptyDataFolder(options.dataDir, &seeded, &error)) return Fail(error);
  if (seeded) fprintf(stderr, "quorvex-devserver: seeded %s with the demo data\n", options.dataDir.toLocal8Bit().constData());
  // Runs after the seeding, so a folder filled just now is read the same way as an older one.
  if (!devserver::ApplyDataFolderSettings(options, &error)) return Fail(error);
  if (!options.seedKeyHex.isEmpty() && !qv::SetSeedKeyHex(options.seedKeyHex)) {
    return Fail("the seed key must be 32 hexadecimal digits");
  }

  // The directory and the log are declared outside the block below because the servers and
  // sessions in it hold references to them until it closes.
  devserver::CUserDirectory directory;
  if (!directory.Load(options.dataDir, &error)) return Fail(error);
  devserver::CReceivedLog log;
  if (!log.Open(options.dataDir, options.receivedLogMaxBytes)) return Fail("cannot write the received-lines log");
  // The TLS context is built from this folder next, so the certificates have to be in place first.
  if (!devserver::EnsureCertificates(options.dataDir, options.host, &error)) return Fail(error);
  SSL_CTX* context = devserver::NewServerContext(options.dataDir, &error);
  if (context == nullptr) return Fail(error);

  InstallStopSignals();
  int status = 0;
  {
    // Before the listener: its sessions leave the registry when they go.
    devserver::CSessionRegistry registry;
    devserver::CListener listener;
    // Declared after the registry it is given, so it is destroyed before the registry.
    devserver::CControlSocket control;
    std::string controlError;
    // A control socket that fails to start is only reported; the server runs on without it.
    if (!control.Start(options.dataDir, registry, &controlError)) {
      fprintf(stderr, "quorvex-devserver: %s\n", controlError.c_str());
    }
    devserver::CProbeListener probe;
    // The slot count is handed over only when the command line named it; otherwise the file server
    // gets 0, not the value held in the options.
    devserver::CFileServer fileServer(options.dataDir,
                                      options.givenOnCommandLine.count("--file-slots") ? options.fileSlots : 0);
    devserver::CCloudServer cloudServer(options.dataDir, directory);
    devserver::CMcuServer mcuServer(options.dataDir);
    devserver::CSnapshotServer snapshotServer(options.dataDir);
    // Only the main port decides the exit status. The other ports report a failure and the server
    // goes on without them.
    if (listener.Listen(options.host, options.port, &error)) {
      printf("listening on %s\n", listener.BoundAddress().c_str());
      // Standard output is buffered in full when it is a pipe, so without the flush a program
      // waiting for this line would not see it.
      fflush(stdout);
      // After the main line: readers take the first "listening on" as the server's.
      if (options.probePort >= 0 && !probe.Start(options.host, options.probePort, &error)) {
        fprintf(stderr, "quorvex-devserver: %s\n", error.c_str());
      }
      // A negative port leaves the service off, while 0 counts as asked for. The printed address
      // comes from the server, not from the options.
      if (options.filePort >= 0) {
        if (fileServer.Start(options.host, options.filePort, &error)) {
          printf("file listening on %s\n", fileServer.BoundAddress().c_str());
          fflush(stdout);
        } else {
          fprintf(stderr, "quorvex-devserver: file port not started: %s\n", error.c_str());
        }
      }
      if (options.cloudPort >= 0) {
        if (cloudServer.Start(options.host, options.cloudPort, &error)) {
          printf("cloud listening on %s\n", cloudServer.BoundAddress().c_str());
          fflush(stdout);
        } else {
          fprintf(stderr, "quorvex-devserver: cloud port not started: %s\n", error.c_str());
        }
      }
      if (options.mcuPort >= 0) {
        if (mcuServer.Start(options.host, options.mcuPort, &error)) {
          printf("mcu listening on %s\n", mcuServer.BoundAddress().c_str());
          fflush(stdout);
          // Set only once the server has started. The function refers to mcuServer, so it is taken
          // back below before that server stops.
          control.SetMcuPusher([&mcuServer](const std::string& line) { return mcuServer.Push(line); });
        } else {
          fprintf(stderr, "quorvex-devserver: mcu port not started: %s\n", error.c_str());
        }
      }
      if (options.snapshotPort >= 0) {
        if (snapshotServer.Start(options.host, options.snapshotPort, &error)) {
          printf("snapshot listening on %s\n", snapshotServer.BoundAddress().c_str());
          fflush(stdout);
        } else {
          fprintf(stderr, "quorvex-devserver: snapshot port not started: %s\n", error.c_str());
        }
      }
      devserver::CTeamChannels teams;
      devserver::CRecordRelay relay(options.dataDir);
      devserver::CConferenceRooms conference(options.dataDir, directory);
      devserver::ServerContext server{options, directory, log, &registry, &teams, false, &relay, &conference};
      // The account port's sessions share the options, directory and log but get no registry and
      // no team channels, so code running with this context has to expect null there.
      devserver::ServerContext accountServer{options, directory, log, nullptr, nullptr, true};
      devserver::CAcceptLoop authLoop;
      if (options.authPort >= 0) {
        const auto serveAccountRequests = [context, &accountServer](int fd) {
          // The loop keeps its socket; the channel closes its own copy.
          devserver::CClientSession session(std::make_unique<qv::net::CTlsChannel>(context, dup(fd)), accountServer);
          session.Run();
        };
        // Set before Start, so the limit already holds for the first connection.
        authLoop.SetConnectionCap(options.maxConnections);
        if (authLoop.Start(options.host, options.authPort, serveAccountRequests, &error)) {
          printf("auth listening on %s\n", authLoop.BoundAddress().c_str());
          fflush(stdout);
        } else {
          fprintf(stderr, "quorvex-devserver: auth port not started: %s\n", error.c_str());
        }
      }
      devserver::CSideServices sideServices(options, context, directory, log);
      // The relay is built first because the server context points to it, and the web address is
      // known only once the side services exist, so it is filled in here.
      relay.SetWebAddress(sideServices.WebAddress());
      sideServices.SetTelephonyRelay([&registry](const std::string& userId, const std::string& line) {
        registry.DeliverToUser(userId, line);
      });
      const std::string messengerAddress = listener.BoundAddress();
      // These routes outlive no captured object: options, directory and registry are declared
      // before sideServices, and the address is a copy.
      sideServices.SetExtraWebRoutes([&options, &directory, &registry,
                                      messengerAddress](const devserver::HttpRequest& request) {
        // The address look-up goes first; a request it has no answer for falls to the account
        // services.
        if (auto lookup = devserver::AnswerAddressLookup(request, directory, messengerAddress)) return lookup;
        return devserver::HandleAccountServices(request, options.dataDir, directory, &registry);
      });
      control.SetReleaser([&relay, &registry](const std::string& minute) {
        return relay.ReleaseNotesDueBy(minute, registry);
      });
      // Holds the main thread until a stop signal writes to the pipe; what follows is the
      // shutdown.
      listener.Serve(context, server, g_stopPipe[0]);
      // The control socket lives in the outer block and outlasts the relay, which goes at the end
      // of this branch. A release request arriving late would otherwise run on a destroyed relay.
      control.SetReleaser({});
      control.SetMcuPusher({});
      mcuServer.Stop();
      snapshotServer.Stop();
      authLoop.Stop();
      fileServer.Stop();
      cloudServer.Stop();
    } else {
      status = Fail(error);
    }
  }
  // Freed after the block has closed, because the listener, the account sessions and the side
  // services were all given this context.
  SSL_CTX_free(context);
  return status;
}
