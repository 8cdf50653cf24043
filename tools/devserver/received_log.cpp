#include "tools/devserver/received_log.h"

#include <QDir>
#include <QFile>

namespace devserver {

CReceivedLog::~CReceivedLog() {
  if (file_ != nullptr) fclose(file_);
}

bool CReceivedLog::Open(const QString& dataDir) {
  const QByteArray path = QFile::encodeName(QDir(dataDir).filePath("received.log"));
  file_ = fopen(path.constData(), "ab");
  return file_ != nullptr;
}

void CReceivedLog::Record(const std::string& line) {
  std::lock_guard<std::mutex> hold(lock_);
  if (file_ == nullptr) return;
  const std::string escaped = Escape(line) + "\n";
  fwrite(escaped.data(), 1, escaped.size(), file_);
  fflush(file_);
}

std::string CReceivedLog::Escape(const std::string& line) {
  std::string out;
  out.reserve(line.size());
  for (const char c : line) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\f': out += "\\f"; break;
      default: out += c;
    }
  }
  return out;
}

std::string CReceivedLog::Unescape(const std::string& logged) {
  std::string out;
  out.reserve(logged.size());
  for (std::size_t i = 0; i < logged.size(); ++i) {
    if (logged[i] != '\\' || i + 1 == logged.size()) {
      out += logged[i];
      continue;
    }
    const char next = logged[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 'f' ? '\f' : next;
  }
  return out;
}

}  // namespace devserver
