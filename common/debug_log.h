#pragma once
// The run's debug log: one UTF-8 text file in the per-user "Log" folder, named
// after the moment of its first entry, written only while the NETWORK_LOG switch
// is on. Each entry is "[yyyy-mm-dd hh:mm:ss] text" followed by "\r\n" when the
// text is empty or ends with a line feed, else by "\r\n\r\n".
//
// Secrets never reach the file: protocol frames are logged through
// LogReceivedFrame/LogSentFrame, which blank the fields registered for their
// command word (sign-in passwords, tokens) before the frame is written.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/win_types.h"

void WriteDebugLog(const CString& text);

// printf-style formatting of the log: %s takes a CString, a std::string or a
// const char* (UTF-8), %d/%i/%u/%ld/%lu/%lld/%llu/%x/%X/%c integers, %f/%g
// doubles, %% a percent sign; flags, width and precision as printf has them.
// Arguments are type-checked at run time: a missing argument formats as empty
// text, a surplus one is ignored, so a wrong format never reads stray memory.
class DebugLogArg {
 public:
  enum class Kind { Signed, Unsigned, Real, Text };
  DebugLogArg(const CString& v) : kind_(Kind::Text), text_(v) {}
  DebugLogArg(const char* v) : kind_(Kind::Text), text_(QString::fromUtf8(v ? v : "")) {}
  DebugLogArg(const std::string& v) : kind_(Kind::Text), text_(QString::fromStdString(v)) {}
  DebugLogArg(double v) : kind_(Kind::Real), real_(v) {}
  template <typename T, typename = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
  DebugLogArg(T v) {
    if constexpr (std::is_enum_v<T>) {
      kind_ = Kind::Signed;
      signed_ = static_cast<long long>(v);
    } else if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Signed;
      signed_ = v;
    } else {
      kind_ = Kind::Unsigned;
      unsigned_ = v;
    }
  }
  Kind kind() const { return kind_; }
  long long AsSigned() const;
  unsigned long long AsUnsigned() const;
  double AsReal() const;
  CString AsText() const;

 private:
  Kind kind_ = Kind::Signed;
  long long signed_ = 0;
  unsigned long long unsigned_ = 0;
  double real_ = 0;
  CString text_;
};

CString FormatDebugText(const char* format, const std::vector<DebugLogArg>& args);

void DebugLogArgs(const char* format, const std::vector<DebugLogArg>& args);

template <typename... Args>
void DebugLog(const char* format, const Args&... args) {
  DebugLogArgs(format, std::vector<DebugLogArg>{DebugLogArg(args)...});
}

// Protocol frames: "<< " + frame for a received one, ">> " + frame for a sent one,
// each followed by a blank line; the fields registered for the frame's command
// word are replaced by "******".
void LogReceivedFrame(const CString& frame);
void LogSentFrame(const CString& frame);

// Field indexes count the tab-separated fields of a frame, the command word being
// field 0. Registering a word again adds to its fields. Safe from any thread.
void RegisterSecretFields(const CString& commandWord, std::initializer_list<int> fieldIndexes);
// The frame as it may be logged: the registered fields of its command word blanked.
CString RedactFrame(const CString& frame);
// A prepared command whose fields are all secret (the outside login module's own
// sign-in line): logged as its word and blanked fields. An empty text forgets it.
void RegisterSecretCommand(const CString& commandText);

// Closes the log file at exit; the next entry (if any) opens a new file.
void CloseDebugLog();
// The file the log is being written to, empty while none is open.
CString CurrentDebugLogPath();
// Removes the plain files of the "Log" folder except the one being written, so
// that the folder holds only the current run's log.
void DeleteEarlierDebugLogs();
