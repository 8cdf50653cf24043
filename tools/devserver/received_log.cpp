/*
 * Appends received lines to a log, blanking secrets and escaping line breaks before anything
 * reaches the disk. Open must come first: until it succeeds, Record drops its lines. Record holds
 * the lock through writing and rolling, so concurrent lines do not mix.
 */
#include "tools/devserver/received_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/debug_log.h"
#include "net/protocol_secrets.h"
#include "tools/devserver/private_log_file.h"
#include "tools/devserver/received_line_escape.h"

namespace devserver {

CReceivedLog::~CReceivedLog() {
  if (file_ != nullptr) fclose(file_);
}

bool CReceivedLog::Open(const QString& dataDir, long long maxBytes) {
  RegisterProtocolSecretFields();
  path_ = QDir(dataDir).filePath("received.log");
  maxBytes_ = maxBytes;
  file_ = OpenPrivateLogFile(path_);
  // An existing log is appended to, so its present size counts towards the limit.
  written_ = QFileInfo(path_).size();
  return file_ != nullptr;
}

void CReceivedLog::Record(const std::string& line) {
  std::lock_guard<std::mutex> hold(lock_);
  if (file_ == nullptr) return;
  const std::string escaped = Escape(Redact(line)) + "\n";
  fwrite(escaped.data(), 1, escaped.size(), file_);
  fflush(file_);
  written_ += static_cast<long long>(escaped.size());
  RollIfFull();
}

void CReceivedLog::RollIfFull() {
  // Checked after the write, so the last line may pass the limit; zero or less turns rolling off.
  if (maxBytes_ <= 0 || written_ < maxBytes_) return;
  fclose(file_);
  const QString older = path_ + ".1";
  // QFile::rename does not overwrite, so the older file must go first.
  QFile::remove(older);
  QFile::rename(path_, older);
  file_ = OpenPrivateLogFile(path_);
  written_ = 0;
}

std::string CReceivedLog::Escape(const std::string& line) { return EscapeReceivedLine(line); }

std::string CReceivedLog::Unescape(const std::string& logged) { return UnescapeReceivedLine(logged); }

std::string CReceivedLog::Redact(const std::string& line) {
  return RedactFrame(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))).toUtf8().toStdString();
}

}  // namespace devserver
