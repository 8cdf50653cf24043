#pragma once
// Every line the development server receives, in arrival order, in DIR/received.log,
// so that tests can see what the client sent. One line per received command, the
// fields still separated by TAB; a backslash, line feed, carriage return and form
// feed inside it are written as \\, \n, \r and \f. Password and token fields are
// blanked as in the client's debug log, and the file rolls to received.log.1 when it
// reaches its size limit, so that a long-running server neither keeps secrets nor
// fills the disk. The file is readable by its owner only.
#include <QString>
#include <cstdio>
#include <mutex>
#include <string>

namespace devserver {

class CReceivedLog {
 public:
  ~CReceivedLog();
  bool Open(const QString& dataDir, long long maxBytes = 8LL * 1024 * 1024);
  void Record(const std::string& line);

  static std::string Escape(const std::string& line);
  static std::string Unescape(const std::string& logged);
  // The line with its secret fields blanked.
  static std::string Redact(const std::string& line);

 private:
  void RollIfFull();

  std::mutex lock_;
  FILE* file_ = nullptr;
  QString path_;
  long long maxBytes_ = 0;
  long long written_ = 0;
};

}  // namespace devserver
