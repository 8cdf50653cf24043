#pragma once
// This process's signed-in client beside the peer client program, started in a
// process of its own for a second user: its report lines are read, its commands
// written, and how many times its store holds a line asked for.
#include <QCoreApplication>
#include <QProcess>
#include <string>

#include "app/signin_fixture.h"

namespace qvtest {

class PeerClientFixture : public SignInFixture {
 protected:
  void TearDown() override {
    peer_.closeWriteChannel();
    if (!peer_.waitForFinished(10000)) {
      peer_.kill();
      peer_.waitForFinished(5000);
    }
    SignInFixture::TearDown();
  }
  // Starts the peer client signed in as `id`; `settings` are File.ini:SECTION:KEY=VALUE
  // or the program's options.
  void StartPeer(const QString& id, const QString& password, const QStringList& settings = {}) {
    const QString className = QStringLiteral("QvPeerClient%1").arg(QCoreApplication::applicationPid());
    peer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer_.start(QStringLiteral(QV_PEER_CLIENT_PATH),
                QStringList{className, server_.Host(), QString::number(server_.Port()), server_.CaFile(), id, password} +
                    settings);
    ASSERT_TRUE(peer_.waitForStarted(10000));
    const std::string ready = PeerLine(30000);
    ASSERT_EQ(ready.rfind("READY ", 0), 0u) << ready;
  }
  // The next line the peer client reports (this client's events run meanwhile); empty
  // when none came in time.
  std::string PeerLine(int timeoutMs = 15000) {
    PumpUntil([this] { return peer_.canReadLine() || peer_.state() != QProcess::Running; }, timeoutMs);
    return peer_.readLine().trimmed().toStdString();
  }
  void TellPeer(const QString& command) {
    peer_.write(command.toUtf8());
    peer_.write("\n");
  }
  // How many times the peer's store holds the line, -1 without an answer.
  int PeerStoredLines(const QString& chatId) {
    TellPeer("LINES " + chatId);
    for (std::string line = PeerLine(); !line.empty(); line = PeerLine()) {
      if (line.rfind("LINES ", 0) == 0) return std::stoi(line.substr(6));
    }
    return -1;
  }
  // Until the peer's store holds the line.
  bool PeerStores(const QString& chatId, int timeoutMs = 15000) {
    return PumpUntil([&] { return PeerStoredLines(chatId) > 0; }, timeoutMs);
  }

  QProcess peer_;
};

}  // namespace qvtest
