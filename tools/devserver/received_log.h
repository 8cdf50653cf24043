#pragma once
// Every line the development server receives, in arrival order, in DIR/received.log,
// so that tests can see what the client sent. One line per received command, the
// fields still separated by TAB; a backslash, line feed, carriage return and form
// feed inside it are written as \\, \n, \r and \f.
#include <QString>
#include <cstdio>
#include <mutex>
#include <string>

namespace devserver {

class CReceivedLog {
 public:
  ~CReceivedLog();
  bool Open(const QString& dataDir);
  void Record(const std::string& line);

  static std::string Escape(const std::string& line);
  static std::string Unescape(const std::string& logged);

 private:
  std::mutex lock_;
  FILE* file_ = nullptr;
};

}  // namespace devserver
