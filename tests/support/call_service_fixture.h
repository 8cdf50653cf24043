#pragma once
// Helpers of the tests that place calls: the message boxes a step opens answered in
// order, and a telephony web service on loopback that answers every request with
// 200 and keeps its request lines.
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_listener.h"

namespace qvtest {

// Answers the message boxes a step opens, in order (Cancel when none is left), and
// keeps their texts.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::deque<QMessageBox::StandardButton> answers = {}) : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      texts.push_back(box->text());
      QMessageBox::StandardButton answer = QMessageBox::Cancel;
      if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
      }
      QAbstractButton* button = box->button(answer);
      if (button == nullptr) button = box->buttons().value(0);
      button->click();
    });
    timer_.start(5);
  }
  QStringList texts;

 private:
  std::deque<QMessageBox::StandardButton> answers_;
  QTimer timer_;
};

// The telephony service: answers every request with 200 and keeps its request line.
class FakeCallService {
 public:
  FakeCallService() : listener_(qvtest::ListenOnLoopback(8)) {
    thread_ = std::thread([this] {
      while (true) {
        const int client = accept(listener_.fd, nullptr, nullptr);
        if (client < 0) return;
        char buffer[4096];
        const ssize_t got = recv(client, buffer, sizeof(buffer) - 1, 0);
        if (got > 0) {
          buffer[got] = 0;
          const std::string text(buffer);
          std::lock_guard<std::mutex> hold(lock_);
          lines_.push_back(text.substr(0, text.find("\r\n")));
        }
        const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
        send(client, reply, sizeof(reply) - 1, 0);
        close(client);
      }
    });
  }
  ~FakeCallService() {
    shutdown(listener_.fd, SHUT_RDWR);
    close(listener_.fd);
    thread_.join();
  }
  int Port() const { return listener_.port; }
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> hold(lock_);
    return lines_;
  }

 private:
  qvtest::LoopbackListener listener_;
  std::thread thread_;
  std::mutex lock_;
  std::vector<std::string> lines_;
};

}  // namespace qvtest
