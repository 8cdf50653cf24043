#include "common/error_report.h"

#include "common/upward_hooks.h"

#include <atomic>

#include "common/guarded_value.h"

namespace {

std::atomic<int> g_connected{0};

qv::CGuardedValue<ErrorReportSink>& Sink() {
  static qv::CGuardedValue<ErrorReportSink> sink;
  return sink;
}

constexpr int kExceptionMessageChars = 1024;

}  // namespace

void SetServerConnectedFlag(int connected) { g_connected = connected; }
int GetServerConnectedFlag() { return g_connected.load(); }

void SetErrorReportSink(ErrorReportSink sink) { Sink().Set(std::move(sink)); }
bool HasErrorReportSink() { return static_cast<bool>(Sink().Get()); }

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
  // A copy, so that the sink runs outside the lock and may replace itself.
  const ErrorReportSink sink = Sink().Get();
  if (sink) sink(BuildErrorReportText(place, error, format, args));
}

QV_UPWARD_HOOK("ErrorReportSink", HasErrorReportSink);
