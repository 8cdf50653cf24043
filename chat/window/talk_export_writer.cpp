#include "chat/window/talk_export_writer.h"

#include <QUtf8StringView>
#include <algorithm>
#include <cstring>

#include "chat/window/talk_view.h"

namespace {

constexpr qsizetype kFlushBytes = qsizetype{1} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

QString FromUtf8(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void Append(QByteArray& out, std::string_view bytes) {
  out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Bytes that come back unchanged from a QString: valid UTF-8 that does not open with a
// byte-order mark (the conversion drops a leading one).
bool ReadsBackUnchanged(std::string_view bytes) {
  return !bytes.starts_with(kByteOrderMark) &&
         QUtf8StringView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A time key "yyyyMMddhhmm..." of at least 14 ASCII characters whose hour and minute are
// digits: its fields can be cut and read as bytes. Other keys take the text form.
struct PlainTimeKey {
  std::string_view year, month, day;
  int hour = 0;
  int minute = 0;
};

bool ReadPlainTimeKey(std::string_view key, PlainTimeKey& parts) {
  if (key.size() < 14) return false;
  for (const char c : key)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  for (std::size_t i = 8; i < 12; ++i)
    if (!IsDigit(key[i])) return false;
  parts.year = key.substr(0, 4);
  parts.month = key.substr(4, 2);
  parts.day = key.substr(6, 2);
  parts.hour = (key[8] - '0') * 10 + (key[9] - '0');
  parts.minute = (key[10] - '0') * 10 + (key[11] - '0');
  return true;
}

// Writes forward into room made beforehand, so a line costs one resize of the buffer.
class LineCursor {
 public:
  explicit LineCursor(char* at) : at_(at) {}
  char* At() const { return at_; }
  void Put(char c) { *at_++ = c; }
  void Put(std::string_view bytes) {
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }
  void PutTwoDigits(int value) {
    Put(static_cast<char>('0' + value / 10));
    Put(static_cast<char>('0' + value % 10));
  }

 private:
  char* at_;
};

const std::string_view kMorning = "\xEC\x98\xA4\xEC\xA0\x84";    // 오전
const std::string_view kAfternoon = "\xEC\x98\xA4\xED\x9B\x84";  // 오후
constexpr std::size_t kMostTimeBytes = 6 + 1 + 2 + 1 + 2;

// FormatAmPmTime: "오전 9:05", "오후 1:30" (hours from 12 on are afternoon, above 12 less 12).
void PutAmPmTime(LineCursor& out, int hour, int minute) {
  out.Put(hour >= 12 ? kAfternoon : kMorning);
  out.Put(' ');
  const int shown = hour > 12 ? hour - 12 : hour;
  if (shown >= 10) out.Put(static_cast<char>('0' + shown / 10));
  out.Put(static_cast<char>('0' + shown % 10));
  out.Put(':');
  out.PutTwoDigits(minute);
}

// Every line break as CR LF, whatever the text held (LF, CR LF or CR): at most twice
// the text's bytes.
void PutWithCrLfBreaks(LineCursor& out, std::string_view text) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    out.Put(text.substr(from, i - from));
    out.Put("\r\n");
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    from = i + 1;
  }
  out.Put(text.substr(from));
}

void PutName(LineCursor& out, std::string_view name, bool site11) {
  char* const start = out.At();
  out.Put(name);
  if (site11) std::replace(start, out.At(), '#', ' ');
}

// CleanTalkExportText for a text with no attachment and no reply: only the font tag goes.
// False for the others, which the text form rewrites.
bool CleanPlainText(std::string_view& text) {
  if (text.find("ATTACH://") != std::string_view::npos) return false;
  if (text.starts_with("<FONT ")) {
    const std::size_t end = text.find('>');
    if (end != std::string_view::npos) text.remove_prefix(end + 1);
  }
  return !text.starts_with("<REPLY");
}

// FormatTalkExportLine over the row's bytes; false, with nothing written, when the line
// needs the text form.
bool AppendPlainStoredLine(QByteArray& out, std::string_view name, std::string_view timeKey, std::string_view text,
                           bool site11) {
  PlainTimeKey key;
  if (!ReadPlainTimeKey(timeKey, key) || !ReadsBackUnchanged(name) || !ReadsBackUnchanged(text) ||
      !CleanPlainText(text))
    return false;
  const qsizetype start = out.size();
  // name, " (" or "[", "yyyy-MM-dd ", the time, ")\r\n" or "] : ", the text, the end
  const std::size_t most = name.size() + 2 + 11 + kMostTimeBytes + 4 + 2 * text.size() + 4;
  out.resize(start + static_cast<qsizetype>(most));
  LineCursor cursor(out.data() + start);
  PutName(cursor, name, site11);
  cursor.Put(site11 ? std::string_view(" (") : std::string_view("["));
  cursor.Put(key.year);
  cursor.Put('-');
  cursor.Put(key.month);
  cursor.Put('-');
  cursor.Put(key.day);
  cursor.Put(' ');
  PutAmPmTime(cursor, key.hour, key.minute);
  cursor.Put(site11 ? std::string_view(")\r\n") : std::string_view("] : "));
  PutWithCrLfBreaks(cursor, text);
  cursor.Put(site11 ? std::string_view("\r\n\r\n") : std::string_view("\r\n"));
  out.resize(cursor.At() - out.data());
  return true;
}

}  // namespace

TalkExportWriter::TalkExportWriter(const CString& path) : file_(path) {
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return;
  buffer_.reserve(kFlushBytes + 4096);
  Append(buffer_, kByteOrderMark);
}

void TalkExportWriter::AddLine(const CString& formatted) {
  buffer_ += formatted.toUtf8();
  FlushWhenFull();
}

void TalkExportWriter::AddStoredLine(std::string_view name, std::string_view timeKey, std::string_view text,
                                     bool site11) {
  if (!AppendPlainStoredLine(buffer_, name, timeKey, text, site11)) {
    AddLine(FormatTalkExportLine(FromUtf8(name), FromUtf8(timeKey), CleanTalkExportText(FromUtf8(text)), site11));
    return;
  }
  FlushWhenFull();
}

void TalkExportWriter::FlushWhenFull() {
  if (buffer_.size() >= kFlushBytes) Flush();
}

void TalkExportWriter::Flush() {
  if (!failed_ && file_.isOpen() && file_.write(buffer_) != buffer_.size()) failed_ = true;
  buffer_.resize(0);  // keeps its room for the next piece
}

bool TalkExportWriter::Finish() {
  if (!file_.isOpen()) return false;
  Flush();
  const bool written = !failed_ && file_.flush();
  file_.close();
  return written;
}

bool IsUnsavedTalkSender(std::string_view senderId) {
  // Compared as the id's text: a leading byte-order mark would not be part of it.
  if (senderId.starts_with(kByteOrderMark)) senderId.remove_prefix(kByteOrderMark.size());
  return senderId == "%system%" || senderId == "%date%";
}
