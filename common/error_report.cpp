#include "common/error_report.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<int> g_connected{0};

struct ReportSink {
  std::mutex lock;
  ErrorReportSink sink;
};

ReportSink& Sink() {
  static ReportSink sink;
  return sink;
}

constexpr int kExceptionMessageChars = 1024;

}  // namespace

void SetServerConnectedFlag(int connected) { g_connected = connected; }
int GetServerConnectedFlag() { return g_connected.load(); }

void SetErrorReportSink(ErrorReportSink sink) {
  ReportSink& s = Sink();
  std::lock_guard<std::mutex> guard(s.lock);
  s.sink = std::move(sink);
}

CString BuildErrorReportText(const CString& place, const std::exception& error, const char* format,
                             const std::vector<DebugLogArg>& args) {
  CString text = QStringLiteral("위치") + QStringLiteral(" : ") + place + QLatin1Char('\n') +
                 QString::fromUtf8(error.what()).left(kExceptionMessageChars);
  if (format != nullptr) text += QLatin1Char('\n') + FormatDebugText(format, args);
  return text;
}

void TraceMessageArgs(const CString& place, const std::exception& error, const char* format,
                      const std::vector<DebugLogArg>& args) {
  if (GetServerConnectedFlag() == 0) return;
  ErrorReportSink sink;
  {
    ReportSink& s = Sink();
    std::lock_guard<std::mutex> guard(s.lock);
    sink = s.sink;
  }
  if (sink) sink(BuildErrorReportText(place, error, format, args));
}
