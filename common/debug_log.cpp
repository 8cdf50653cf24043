#include "common/debug_log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "common/command_field.h"
#include "common/guarded_value.h"
#include "common/startup_switches.h"
#include "common/user_folders.h"
#include "platform/text_codec.h"

namespace {

// Entries come from the user-interface thread, the receive thread, the database
// workers and lock holders; one lock keeps each entry whole and in one file.
struct DebugLogFile {
  std::mutex lock;
  QFile file;
};

DebugLogFile& LogFile() {
  static DebugLogFile log;
  return log;
}

// The command words whose fields hold secrets, and which fields those are.
using SecretFields = std::map<CString, std::set<int>>;

qv::CGuardedValue<SecretFields>& Secrets() {
  static qv::CGuardedValue<SecretFields> registry;
  return registry;
}

const CString kHiddenField = QStringLiteral("******");

bool LogIsOn() { return Switches().networkLog.load() != 0; }

CString LogFileNameFor(const QDateTime& t) {
  return t.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral("_Debug.txt");
}

CString EntryFor(const CString& text, const QDateTime& t) {
  const bool endsWithLineFeed = text.isEmpty() || text.endsWith(QLatin1Char('\n'));
  return QLatin1Char('[') + t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("] ") + text +
         (endsWithLineFeed ? QStringLiteral("\r\n") : QStringLiteral("\r\n\r\n"));
}

bool OpenLogFile(DebugLogFile& log, const QDateTime& now) {
  if (log.file.isOpen()) return true;
  log.file.setFileName(GetLogFolder() + QLatin1Char('/') + LogFileNameFor(now));
  if (!log.file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  // The log tells what the user did and with whom: it is the user's alone.
  log.file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

// --- formatting ------------------------------------------------------------------

// Widths beyond this are a broken format, not a wish for megabytes of blanks.
constexpr int kMaxFieldWidth = 4096;

struct ConversionSpec {
  std::string flags;
  int width = -1;
  int precision = -1;
  char conversion = 0;
};

// Reads "%[flags][width][.precision][length]conversion" after the '%'; returns
// the index after the conversion character.
size_t ParseSpec(const char* f, size_t i, ConversionSpec& spec) {
  while (f[i] && std::string("-+ #0").find(f[i]) != std::string::npos) spec.flags += f[i++];
  if (f[i] >= '0' && f[i] <= '9') {
    spec.width = 0;
    while (f[i] >= '0' && f[i] <= '9') spec.width = std::min(spec.width * 10 + (f[i++] - '0'), kMaxFieldWidth);
  }
  if (f[i] == '.') {
    ++i;
    spec.precision = 0;
    while (f[i] >= '0' && f[i] <= '9') spec.precision = std::min(spec.precision * 10 + (f[i++] - '0'), kMaxFieldWidth);
  }
  while (f[i] && std::string("hlLqjztI").find(f[i]) != std::string::npos) {
    if (f[i] == 'I' && f[i + 1] == '6' && f[i + 2] == '4') i += 2;
    ++i;
  }
  spec.conversion = f[i];
  return f[i] ? i + 1 : i;
}

std::string PrintfPattern(const ConversionSpec& spec, const char* length, char conversion) {
  char pattern[64];
  char width[16] = "";
  char precision[16] = "";
  if (spec.width >= 0) std::snprintf(width, sizeof width, "%d", spec.width);
  if (spec.precision >= 0) std::snprintf(precision, sizeof precision, ".%d", spec.precision);
  std::snprintf(pattern, sizeof pattern, "%%%s%s%s%s%c", spec.flags.substr(0, 8).c_str(), width, precision, length,
                conversion);
  return pattern;
}

template <typename T>
CString PrintNumber(const std::string& pattern, T value) {
  const int needed = std::snprintf(nullptr, 0, pattern.c_str(), value);
  if (needed <= 0) return CString();
  std::string buffer(static_cast<size_t>(needed) + 1, '\0');
  std::snprintf(buffer.data(), buffer.size(), pattern.c_str(), value);
  buffer.resize(static_cast<size_t>(needed));
  return QString::fromLatin1(buffer);
}

CString PadText(CString text, const ConversionSpec& spec) {
  if (spec.precision >= 0) text.truncate(spec.precision);
  if (spec.width > text.size()) {
    const CString pad(spec.width - text.size(), QLatin1Char(' '));
    text = spec.flags.find('-') != std::string::npos ? text + pad : pad + text;
  }
  return text;
}

CString FormatOne(const ConversionSpec& spec, const DebugLogArg& arg) {
  switch (spec.conversion) {
    case 'd':
    case 'i':
      return PrintNumber(PrintfPattern(spec, "ll", spec.conversion), arg.AsSigned());
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      return PrintNumber(PrintfPattern(spec, "ll", spec.conversion), arg.AsUnsigned());
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      return PrintNumber(PrintfPattern(spec, "", spec.conversion), arg.AsReal());
    case 'c':
    case 'C':
      return PadText(CString(QChar(static_cast<char16_t>(arg.AsUnsigned()))), spec);
    default:  // s, S and anything else: the argument as text
      return PadText(arg.AsText(), spec);
  }
}

qv::CGuardedValue<CString>& SecretCommandText() {
  static qv::CGuardedValue<CString> text;
  return text;
}

CString HiddenKeepingLineEnd(const CString& field) {
  CString lineEnd;
  qsizetype end = field.size();
  while (end > 0 && (field[end - 1] == QLatin1Char('\r') || field[end - 1] == QLatin1Char('\n'))) --end;
  lineEnd = field.mid(end);
  return kHiddenField + lineEnd;
}

// The fields are counted as the processor counts them (leading empty fields skipped),
// so a line that starts with a TAB cannot move a secret out of its blanked place.
CString RedactCommand(const CString& command) {
  CStringArray fields = command.split(QLatin1Char('\t'));
  const qsizetype at = CommandWordIndex(fields);
  if (at < 0) return command;
  const CString secretText = SecretCommandText().Get();
  if (!secretText.isEmpty() && command == secretText) {
    for (qsizetype i = at + 1; i < fields.size(); ++i) fields[i] = HiddenKeepingLineEnd(fields[i]);
    return fields.join(QLatin1Char('\t'));
  }
  CString word = fields[at];
  while (word.endsWith(QLatin1Char('\r')) || word.endsWith(QLatin1Char('\n'))) word.chop(1);
  const std::optional<std::set<int>> secret =
      Secrets().With([&word](const SecretFields& fieldsByWord) -> std::optional<std::set<int>> {
        auto it = fieldsByWord.find(word);
        if (it == fieldsByWord.end()) return std::nullopt;
        return it->second;
      });
  if (!secret) return command;
  for (int index : *secret) {
    const qsizetype raw = at + index;
    if (index <= 0 || raw >= fields.size()) continue;
    fields[raw] = HiddenKeepingLineEnd(fields[raw]);
  }
  return fields.join(QLatin1Char('\t'));
}

void LogFrame(const CString& prefix, const CString& frame) {
  if (!LogIsOn()) return;
  WriteDebugLog(prefix + RedactFrame(frame) + QStringLiteral("\r\n\r\n"));
}

}  // namespace

long long DebugLogArg::AsSigned() const {
  switch (kind_) {
    case Kind::Signed: return signed_;
    case Kind::Unsigned: return static_cast<long long>(unsigned_);
    case Kind::Real: return static_cast<long long>(real_);
    case Kind::Text: return text_.toLongLong();
  }
  return 0;
}

unsigned long long DebugLogArg::AsUnsigned() const {
  switch (kind_) {
    case Kind::Signed: return static_cast<unsigned long long>(signed_);
    case Kind::Unsigned: return unsigned_;
    case Kind::Real: return real_ < 0 ? 0 : static_cast<unsigned long long>(real_);
    case Kind::Text: return text_.toULongLong();
  }
  return 0;
}

double DebugLogArg::AsReal() const {
  switch (kind_) {
    case Kind::Signed: return static_cast<double>(signed_);
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Real: return real_;
    case Kind::Text: return text_.toDouble();
  }
  return 0;
}

CString DebugLogArg::AsText() const {
  switch (kind_) {
    case Kind::Signed: return QString::number(signed_);
    case Kind::Unsigned: return QString::number(unsigned_);
    case Kind::Real: return QString::number(real_);
    case Kind::Text: return text_;
  }
  return CString();
}

CString FormatDebugText(const char* format, const std::vector<DebugLogArg>& args) {
  CString out;
  if (format == nullptr) return out;
  size_t next = 0;
  std::string literal;
  auto flushLiteral = [&] {
    out += QString::fromUtf8(literal);
    literal.clear();
  };
  for (size_t i = 0; format[i];) {
    if (format[i] != '%') {
      literal += format[i++];
      continue;
    }
    if (format[i + 1] == '%') {
      literal += '%';
      i += 2;
      continue;
    }
    flushLiteral();
    ConversionSpec spec;
    i = ParseSpec(format, i + 1, spec);
    if (spec.conversion == 0) break;
    if (next < args.size()) out += FormatOne(spec, args[next]);
    ++next;
  }
  flushLiteral();
  return out;
}

void WriteDebugLog(const CString& text) {
  if (!LogIsOn()) return;
  const QDateTime now = QDateTime::currentDateTime();
  DebugLogFile& log = LogFile();
  std::lock_guard<std::mutex> guard(log.lock);
  if (!OpenLogFile(log, now)) return;
  log.file.write(qv::ToUtf8(EntryFor(text, now)));
  log.file.flush();
}

void DebugLogArgs(const char* format, const std::vector<DebugLogArg>& args) {
  if (!LogIsOn() || format == nullptr) return;
  WriteDebugLog(FormatDebugText(format, args));
}

void LogReceivedFrame(const CString& frame) { LogFrame(QStringLiteral("<< "), frame); }
void LogSentFrame(const CString& frame) { LogFrame(QStringLiteral(">> "), frame); }

void RegisterSecretFields(const CString& commandWord, std::initializer_list<int> fieldIndexes) {
  Secrets().With([&](SecretFields& fieldsByWord) {
    fieldsByWord[commandWord].insert(fieldIndexes.begin(), fieldIndexes.end());
  });
}

void RegisterSecretCommand(const CString& commandText) {
  CString text = commandText;
  while (text.endsWith(QLatin1Char('\f'))) text.chop(1);
  SecretCommandText().Set(text);
}

CString RedactFrame(const CString& frame) {
  // A frame may carry several commands, each ended by a form feed.
  CStringArray commands = frame.split(QLatin1Char('\f'));
  for (CString& command : commands) {
    if (!command.isEmpty()) command = RedactCommand(command);
  }
  return commands.join(QLatin1Char('\f'));
}

void CloseDebugLog() {
  DebugLogFile& log = LogFile();
  std::lock_guard<std::mutex> guard(log.lock);
  log.file.close();
}

CString CurrentDebugLogPath() {
  DebugLogFile& log = LogFile();
  std::lock_guard<std::mutex> guard(log.lock);
  return log.file.isOpen() ? log.file.fileName() : CString();
}

void DeleteEarlierDebugLogs() {
  const CString current = QFileInfo(CurrentDebugLogPath()).absoluteFilePath();
  const QDir folder(GetUserDataFilePath("Log"));
  for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (entry.absoluteFilePath() != current) QFile::remove(entry.absoluteFilePath());
  }
}
