// The connection against a scripted TLS peer that sends bytes the development server
// never would: a frame that never ends.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <thread>

#include "net/ssl_socket.h"
#include "net/tcp_connect.h"
#include "net/tls_client_context.h"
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
  // With resetAfterBytes, the peer resets the connection once it has read that many
  // bytes instead of waiting for the client to leave.
  ScriptedPeer(const QString& dataDir, std::string bytes, std::size_t resetAfterBytes = 0)
      : bytes_(std::move(bytes)), resetAfterBytes_(resetAfterBytes) {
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
    if (!bytes_.empty()) channel.Write(bytes_);
    char buffer[4096];
    std::size_t total = 0;
    long read = 0;
    while ((read = channel.Read(buffer, sizeof(buffer), 20000)) > 0) {
      total += static_cast<std::size_t>(read);
      if (resetAfterBytes_ != 0 && total >= resetAfterBytes_) {
        const linger reset{1, 0};  // close sends a reset, not an orderly end
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        return;
      }
    }
  }

  std::string bytes_;
  std::size_t resetAfterBytes_ = 0;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

class RawPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    {
      qvtest::DevServerProcess certificatesOnly;  // the first start makes the certificates
      ASSERT_TRUE(certificatesOnly.Start(data_)) << certificatesOnly.Error().toStdString();
    }
    const QString program = temp_.File("program") + "/";
    QDir().mkpath(program);
    QFile ini(program + "Client.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[SETTING]\nCA_FILE=" + QDir(data_).filePath("ca.pem") + "\nMAX_FRAME_BYTES=1024\n").toUtf8());
    ini.close();
    qputenv("QV_PROGRAM_DIR", program.toUtf8());
  }
  qvtest::TempDir temp_;
  QString data_;
};

// A write to a connection the peer has reset fails; it must not raise SIGPIPE (which
// would end the process). The send thread may write again before the receive thread
// has seen the loss, so a second write after the reset is tried too.
TEST_F(RawPeerTest, APeerThatResetsDuringALongFrameOnlyFailsTheWrites) {
  ScriptedPeer peer(data_, std::string(), 64 * 1024);
  std::string error;
  SSL_CTX* context = qv::net::NewVerifyingClientContext(QDir(data_).filePath("ca.pem").toStdString(), &error);
  ASSERT_NE(context, nullptr) << error;
  in_addr loopback{};
  loopback.s_addr = htonl(INADDR_LOOPBACK);
  int failure = 0;
  const int fd = qv::net::ConnectTcp(loopback, peer.Port(), qv::net::CancelAfter(5000, nullptr), &failure);
  ASSERT_GE(fd, 0) << failure;
  qv::net::CTlsChannel channel(context, fd);
  SSL_CTX_free(context);
  ASSERT_TRUE(channel.HandshakeAsClient("127.0.0.1", 5000, &error)) << error;
  const std::string longFrame(8 * 1024 * 1024, 'x');  // far more than the socket buffers hold
  EXPECT_FALSE(channel.Write(longFrame));
  EXPECT_FALSE(channel.Write(longFrame));
}

TEST_F(RawPeerTest, AFrameThatGrowsPastTheLimitDropsTheConnection) {
  ScriptedPeer peer(data_, std::string(4096, 'A'));  // no form feed, ever
  CRecordingWindow owner;
  CSSLSocket socket;
  socket.Connect("127.0.0.1", peer.Port(), owner.GetSafeHwnd());
  ASSERT_TRUE(owner.WaitFor(UM_SOCKET_CONNECTED));
  EXPECT_TRUE(owner.WaitFor(UM_SOCKET_CLOSED, 5000));
  EXPECT_FALSE(socket.IsConnected());
}

}  // namespace
