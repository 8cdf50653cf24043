// Which connection an exchange that gives up may cut: only the one it claimed as the
// toolkit's, never a socket the program opened itself to the same port (a file
// transfer to the file server that also serves the photos), nor one found only at the
// moment it gives up.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "net/exchange_connection.h"
#include "net/tcp_connect.h"
#include "support/loopback_listener.h"

namespace {

class ExchangeConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listener_ = qvtest::ListenOnLoopback(8);
    ASSERT_GE(listener_.fd, 0);
  }
  void TearDown() override {
    for (int fd : open_) close(fd);
    if (listener_.fd >= 0) close(listener_.fd);
  }

  // The far end of the connection that just came in.
  int Accept() {
    const int fd = accept(listener_.fd, nullptr, nullptr);
    if (fd >= 0) open_.push_back(fd);
    return fd;
  }
  int ConnectThroughTheProgram() {
    in_addr loopback{};
    loopback.s_addr = htonl(INADDR_LOOPBACK);
    int error = 0;
    const int fd = qv::net::ConnectTcp(loopback, listener_.port, nullptr, &error);
    if (fd >= 0) open_.push_back(fd);
    return fd;
  }
  // A connection the program's own code did not make, as the toolkit's are.
  int ConnectFromOutside() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = qvtest::LoopbackAddress(listener_.port);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return -1;
    open_.push_back(fd);
    return fd;
  }

  // Still carries bytes both ways.
  static bool StillConnected(int near, int far) {
    char byte = 'x';
    if (send(near, &byte, 1, MSG_NOSIGNAL) != 1 || recv(far, &byte, 1, 0) != 1) return false;
    return send(far, &byte, 1, MSG_NOSIGNAL) == 1 && recv(near, &byte, 1, 0) == 1;
  }

  qvtest::LoopbackListener listener_;
  std::vector<int> open_;
};

TEST_F(ExchangeConnectionTest, ASocketTheProgramOpenedIsNeverClaimedNorCut) {
  qv::net::CExchangeConnection exchange;
  exchange.AddPeerPort(listener_.port);
  const int transfer = ConnectThroughTheProgram();
  ASSERT_GE(transfer, 0);
  const int far = Accept();
  ASSERT_GE(far, 0);
  exchange.Claim();
  EXPECT_FALSE(exchange.Reset());
  EXPECT_TRUE(StillConnected(transfer, far));
}

TEST_F(ExchangeConnectionTest, OnlyTheClaimedConnectionIsCut) {
  {  // nothing claimed: a connection found only when the exchange gives up stays
    qv::net::CExchangeConnection exchange;
    exchange.AddPeerPort(listener_.port);
    const int other = ConnectFromOutside();
    ASSERT_GE(other, 0);
    const int far = Accept();
    ASSERT_GE(far, 0);
    EXPECT_FALSE(exchange.Reset());
    EXPECT_TRUE(StillConnected(other, far));
  }
  {  // the one new connection once the request went out is the exchange's, and is cut
    qv::net::CExchangeConnection exchange;
    exchange.AddPeerPort(listener_.port);
    const int own = ConnectFromOutside();
    ASSERT_GE(own, 0);
    const int far = Accept();
    ASSERT_GE(far, 0);
    exchange.Claim();
    EXPECT_TRUE(exchange.Reset());
    char byte = 0;
    EXPECT_LE(recv(own, &byte, 1, 0), 0);
  }
}

}  // namespace
