#pragma once
// Error reports: a handler that caught an exception reports where it happened;
// while the client is connected the report goes to the server ("ReportError"),
// handed to the main window, which owns the command processor.
#include <exception>
#include <functional>
#include <vector>

#include "common/debug_log.h"
#include "platform/win_types.h"

// The process-wide connected flag: 1 while the server connection is up.
void SetServerConnectedFlag(int connected);
int GetServerConnectedFlag();

// The main window installs the sink that posts the report text to itself.
using ErrorReportSink = std::function<void(const CString& reportText)>;
void SetErrorReportSink(ErrorReportSink sink);
bool HasErrorReportSink();

// "위치 : place\n" + the exception's message (at most 1024 characters), then, with
// a format, "\n" + the formatted text. Nothing happens while not connected.
CString BuildErrorReportText(const CString& place, const std::exception& error, const char* format,
                             const std::vector<DebugLogArg>& args);
void TraceMessageArgs(const CString& place, const std::exception& error, const char* format,
                      const std::vector<DebugLogArg>& args);

template <typename... Args>
void TraceMessage(const CString& place, const std::exception& error, const char* format = nullptr,
                  const Args&... args) {
  TraceMessageArgs(place, error, format, std::vector<DebugLogArg>{DebugLogArg(args)...});
}
