// The connection against a scripted TLS peer that sends bytes the development server
// never would: a frame that never ends.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <thread>

#include "net/ssl_socket.h"
#include "net/tls_channel.h"
#include "recording_window.h"
#include "support/devserver_process.h"
#include "support/loopback_listener.h"
#include "support/temp_dir.h"
#include "tools/devserver/certificate_store.h"

namespace {

// A one-connection TLS server with the development server's certificate that writes
// the given bytes once the handshake is done and then waits for the client to leave.
class ScriptedPeer {
 public:
  ScriptedPeer(const QString& dataDir, std::string bytes) : bytes_(std::move(bytes)) {
    context_ = devserver::NewServerContext(dataDir, nullptr);
    const qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(1);
    listener_ = listener.fd;
    port_ = listener.port;
    thread_ = std::thread([this] { Serve(); });
  }
  ~ScriptedPeer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
    SSL_CTX_free(context_);
  }
  int Port() const { return port_; }

 private:
  void Serve() {
    const int fd = accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    qv::net::CTlsChannel channel(context_, fd);
    if (!channel.HandshakeAsServer(10000, nullptr)) return;
    channel.Write(bytes_);
    char buffer[256];
    while (channel.Read(buffer, sizeof(buffer), 20000) > 0) {
    }
  }

  std::string bytes_;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST(RawPeerTest, AFrameThatGrowsPastTheLimitDropsTheConnection) {
  qvtest::TempDir temp;
  const QString data = temp.File("data");
  qvtest::DevServerProcess::WriteSampleData(data);
  {
    qvtest::DevServerProcess certificatesOnly;  // the first start makes the certificates
    ASSERT_TRUE(certificatesOnly.Start(data)) << certificatesOnly.Error().toStdString();
  }
  const QString program = temp.File("program") + "/";
  QDir().mkpath(program);
  QFile ini(program + "Client.ini");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write(("[SETTING]\nCA_FILE=" + QDir(data).filePath("ca.pem") + "\nMAX_FRAME_BYTES=1024\n").toUtf8());
  ini.close();
  qputenv("QV_PROGRAM_DIR", program.toUtf8());

  ScriptedPeer peer(data, std::string(4096, 'A'));  // no form feed, ever
  CRecordingWindow owner;
  CSSLSocket socket;
  socket.Connect("127.0.0.1", peer.Port(), owner.GetSafeHwnd());
  ASSERT_TRUE(owner.WaitFor(UM_SOCKET_CONNECTED));
  EXPECT_TRUE(owner.WaitFor(UM_SOCKET_CLOSED, 5000));
  EXPECT_FALSE(socket.IsConnected());
}

}  // namespace
