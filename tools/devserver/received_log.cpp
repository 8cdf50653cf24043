#include "tools/devserver/received_log.h"

#include <QDir>
#include <QFile>

#include "tools/devserver/received_line_escape.h"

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

std::string CReceivedLog::Escape(const std::string& line) { return EscapeReceivedLine(line); }

std::string CReceivedLog::Unescape(const std::string& logged) { return UnescapeReceivedLine(logged); }

}  // namespace devserver
