#include "platform/profile_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <ctime>
#include <map>
#include <memory>

#include "platform/path_util.h"
#include "platform/text_file_encoding.h"
#include "platform/whole_file_write.h"

namespace {

using qv::TextFileEncoding;

// One line of a profile file: its text, and the bytes it was read from (line break
// included) so that a write gives back every line it does not change exactly as it
// was, whatever the encoding made of them. A line a write makes has no bytes yet.
struct ProfileLine {
  QString text;
  QByteArray raw;
};

// A settled file is read over and over (every switch of every window): its kept
// parse gets a table of its names at its first look-up, so that a read finds its line
// without scanning. Names compare case-insensitively; the table keys them by their
// ASCII lower case, so it stands only for a file whose names are all ASCII and for an
// ASCII name asked for (a non-ASCII letter may fold onto an ASCII one, as the Kelvin
// sign onto "k"): any other read scans. It lists the first section of each name and
// the first key of each name in it, the ones a scan finds.
struct KeyIndex {
  bool usable = false;
  QHash<QString, QHash<QString, qsizetype>> sections;  // section, key: the key's line
};

struct KeyIndexSlot {
  std::once_flag made;
  KeyIndex index;
};

// A profile file as lines, with what is needed to write it back the same way.
struct ProfileText {
  TextFileEncoding encoding = TextFileEncoding::Utf8;
  QByteArray mark;  // the byte-order mark as read
  QString lineBreak = QStringLiteral("\r\n");
  QList<ProfileLine> lines;
  // The table of names of a parse kept for reading (above); null for any other parse,
  // whose reads scan the lines.
  std::shared_ptr<KeyIndexSlot> keys;
};

// Writers read, change and replace the whole file; one lock keeps two writers in
// this process from losing each other's change.
std::mutex g_writeMutex;

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Windows strings end at their first NUL; a QString may carry one further on. The
// cuts work on views: a look-up scans every line of a section, and builds no strings
// for the lines it passes over.
QStringView UpToNul(QStringView text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

QStringView TrimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

// The slice of text a view into it shows, as a string sharing text's characters when
// it is the whole (an empty slice is empty, and null for a null text).
QString SliceOf(const QString& text, QStringView slice) {
  if (slice.isEmpty()) return text.mid(0, 0);
  return text.mid(slice.data() - text.constData(), slice.size());
}

QString UpToNul(const QString& text) { return SliceOf(text, UpToNul(QStringView(text))); }

QString TrimBlanks(const QString& text) { return SliceOf(text, TrimBlanks(QStringView(text))); }

QString TrimTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.left(end);
}

// A name or value as the file holds it: cut at a NUL, then trimmed. Listing and
// lookup both go through here, so a name is the same text wherever it is used.
QString NameText(const QString& text) { return TrimBlanks(UpToNul(text)); }

QStringView NameView(QStringView text) { return TrimBlanks(UpToNul(text)); }

// Code units of the file's bytes: two bytes each in UTF-16, one otherwise, so that
// line breaks are found without decoding (CR and LF are never part of a
// multi-byte character in UTF-8 or the Korean code page).
class CodeUnits {
 public:
  CodeUnits(const QByteArray& bytes, TextFileEncoding encoding)
      : bytes_(bytes),
        width_(encoding == TextFileEncoding::Utf16Le || encoding == TextFileEncoding::Utf16Be ? 2 : 1),
        littleEndian_(encoding == TextFileEncoding::Utf16Le) {}
  qsizetype Width() const { return width_; }
  // The unit starting at byte i, or -1 past the last whole unit.
  int At(qsizetype i) const {
    if (i + width_ > bytes_.size()) return -1;
    const auto a = static_cast<unsigned char>(bytes_[i]);
    if (width_ == 1) return a;
    const auto b = static_cast<unsigned char>(bytes_[i + 1]);
    return littleEndian_ ? (a | (b << 8)) : ((a << 8) | b);
  }

 private:
  const QByteArray& bytes_;
  qsizetype width_;
  bool littleEndian_;
};

QString LineBreakOf(const CodeUnits& units, qsizetype at) {
  if (units.At(at) == '\n') return QStringLiteral("\n");
  return units.At(at + units.Width()) == '\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
}

ProfileText ParseBytes(const QByteArray& bytes) {
  ProfileText profile;
  profile.encoding = qv::DetectTextFileEncoding(bytes);
  const qsizetype bodyStart = qv::TextFileMarkLength(profile.encoding);
  profile.mark = bytes.left(bodyStart);
  const CodeUnits units(bytes, profile.encoding);
  const qsizetype width = units.Width();
  bool lineBreakSeen = false;
  qsizetype lineStart = bodyStart;
  qsizetype i = bodyStart;
  for (int unit = units.At(i); unit >= 0; unit = units.At(i)) {
    if (unit != '\r' && unit != '\n') {
      i += width;
      continue;
    }
    const QString lineBreak = LineBreakOf(units, i);
    if (!lineBreakSeen) profile.lineBreak = lineBreak;
    lineBreakSeen = true;
    const qsizetype next = i + width * lineBreak.size();
    const QByteArrayView content = QByteArrayView(bytes).sliced(lineStart, i - lineStart);
    profile.lines.append(ProfileLine{qv::DecodeTextBody(content, profile.encoding), bytes.mid(lineStart, next - lineStart)});
    lineStart = i = next;
  }
  // The last line may have no line break; an odd byte after the last UTF-16 unit is
  // no character and is not kept.
  const qsizetype end = i;
  if (end > lineStart)
    profile.lines.append(ProfileLine{qv::DecodeTextBody(QByteArrayView(bytes).sliced(lineStart, end - lineStart), profile.encoding),
                          bytes.mid(lineStart, end - lineStart)});
  return profile;
}

enum class LoadResult { Loaded, Missing, Unreadable };

LoadResult Load(const QString& path, ProfileText* profile) {
  QFile file(path);
  if (!file.exists()) return LoadResult::Missing;
  if (!file.open(QIODevice::ReadOnly)) return LoadResult::Unreadable;
  *profile = ParseBytes(file.readAll());
  return LoadResult::Loaded;
}

// What tells one version of a file from another without reading it: a write through
// WritePrivateProfileString replaces the file (a new inode), an editor that writes in
// place changes its size or its change time.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size && SameTime(a.modified, b.modified) &&
         SameTime(a.changed, b.changed);
}

std::optional<FileStamp> StampOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// A file touched in the last seconds may change again within the file system's
// timestamp granularity without its stamp showing it, so only a settled file's
// parse is kept.
bool IsSettled(const FileStamp& stamp) {
  constexpr time_t kSettledSeconds = 2;
  const time_t now = ::time(nullptr);
  return std::max(stamp.modified.tv_sec, stamp.changed.tv_sec) + kSettledSeconds < now;
}

// The start-up alone reads the installed INI files hundreds of times; each settled
// file is parsed once and read again only when its stamp changes.
struct ParsedFile {
  FileStamp stamp;
  ProfileText profile;
};

std::mutex g_parsedLock;
std::map<QString, ParsedFile>& ParsedFiles() {
  static auto* files = new std::map<QString, ParsedFile>();
  return *files;
}

// What this thread's read batch has seen of each file: its parse, or nothing when
// it was missing or unreadable.
struct ReadBatchState {
  int depth = 0;
  std::map<QString, std::optional<ProfileText>> seen;
};

ReadBatchState& ReadBatch() {
  thread_local ReadBatchState state;
  return state;
}

void ForgetParsed(const QString& path) {
  ReadBatch().seen.erase(path);
  std::lock_guard lock(g_parsedLock);
  ParsedFiles().erase(path);
}

std::optional<ProfileText> LoadFromDisk(const QString& path) {
  const std::optional<FileStamp> stamp = StampOf(path);
  // No file there (or no plain file): the look just made answers, without a second one.
  if (!stamp) {
    ForgetParsed(path);
    return std::nullopt;
  }
  {
    std::lock_guard lock(g_parsedLock);
    const auto found = ParsedFiles().find(path);
    if (found != ParsedFiles().end() && SameStamp(found->second.stamp, *stamp)) return found->second.profile;
  }
  ProfileText profile;
  if (Load(path, &profile) != LoadResult::Loaded) {
    ForgetParsed(path);
    return std::nullopt;
  }
  // The stamp taken before the read stands for what was read only when it is the
  // file's stamp still.
  const bool keep = IsSettled(*stamp) && [&] {
    const std::optional<FileStamp> after = StampOf(path);
    return after && SameStamp(*after, *stamp);
  }();
  std::lock_guard lock(g_parsedLock);
  if (keep) {
    profile.keys = std::make_shared<KeyIndexSlot>();
    ParsedFiles()[path] = ParsedFile{*stamp, profile};
  } else {
    ParsedFiles().erase(path);
  }
  return profile;
}

std::optional<ProfileText> LoadForReading(const CString& filePath) {
  const QString path = qv::NativePath(UpToNul(filePath));
  ReadBatchState& batch = ReadBatch();
  if (batch.depth == 0) return LoadFromDisk(path);
  const auto seen = batch.seen.find(path);
  if (seen != batch.seen.end()) return seen->second;
  std::optional<ProfileText> profile = LoadFromDisk(path);
  batch.seen.emplace(path, profile);
  return profile;
}

bool EndsWithLineBreak(const QByteArray& raw, TextFileEncoding encoding) {
  const QByteArray lf = qv::EncodeTextBody(QStringLiteral("\n"), encoding);
  const QByteArray cr = qv::EncodeTextBody(QStringLiteral("\r"), encoding);
  return raw.endsWith(lf) || raw.endsWith(cr);
}

QByteArray FileBytes(const ProfileText& profile) {
  QByteArray bytes = profile.mark.isEmpty() ? qv::EncodeTextFile(QString(), profile.encoding) : profile.mark;
  const QByteArray lineBreak = qv::EncodeTextBody(profile.lineBreak, profile.encoding);
  for (qsizetype i = 0; i < profile.lines.size(); ++i) {
    const ProfileLine& line = profile.lines[i];
    if (line.raw.isEmpty()) {
      bytes += qv::EncodeTextBody(line.text, profile.encoding) + lineBreak;
      continue;
    }
    bytes += line.raw;
    // A last line read without a line break gets one when lines now follow it.
    if (i + 1 < profile.lines.size() && !EndsWithLineBreak(line.raw, profile.encoding)) bytes += lineBreak;
  }
  return bytes;
}

bool Save(const QString& path, const ProfileText& profile) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  return qv::WriteWholeFile(path, FileBytes(profile));
}

// "[name]" with blanks allowed around the brackets and the name; the name ends at
// the first ']'.
std::optional<QStringView> SectionNameView(QStringView line) {
  const QStringView trimmed = TrimBlanks(line);
  if (!trimmed.startsWith(u'[')) return std::nullopt;
  const qsizetype close = trimmed.indexOf(u']');
  if (close < 0) return std::nullopt;
  return NameView(trimmed.mid(1, close - 1));
}

std::optional<QString> SectionName(const QString& line) {
  const std::optional<QStringView> name = SectionNameView(line);
  if (!name) return std::nullopt;
  return name->toString();
}

bool IsComment(QStringView line) { return TrimBlanks(line).startsWith(u';'); }

struct KeyLine {
  QString key;
  QString value;
};

// The key a line sets; none for comments, section headers and lines without one.
std::optional<QStringView> KeyNameView(QStringView line) {
  if (IsComment(line) || SectionNameView(line)) return std::nullopt;
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return std::nullopt;
  const QStringView key = NameView(line.left(equals));
  if (key.isEmpty()) return std::nullopt;
  return key;
}

std::optional<KeyLine> ParseKeyLine(const QString& line) {
  const std::optional<QStringView> key = KeyNameView(line);
  if (!key) return std::nullopt;
  return KeyLine{key->toString(), NameText(line.mid(line.indexOf(u'=') + 1))};
}

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

using ProfileLines = QList<ProfileLine>;

qsizetype FindSection(const ProfileLines& lines, const QString& section) {
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (const auto name = SectionNameView(lines[i].text); name && SameName(*name, section)) return i;
  return -1;
}

// The index just past the section's last line.
qsizetype SectionEnd(const ProfileLines& lines, qsizetype header) {
  qsizetype i = header + 1;
  while (i < lines.size() && !SectionNameView(lines[i].text)) ++i;
  return i;
}

qsizetype FindKey(const ProfileLines& lines, qsizetype header, const QString& key) {
  const qsizetype end = SectionEnd(lines, header);
  for (qsizetype i = header + 1; i < end; ++i)
    if (const auto name = KeyNameView(lines[i].text); name && SameName(*name, key)) return i;
  return -1;
}

std::optional<QString> AsciiLowerName(QStringView name) {
  QString lower(name.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    if (c >= 0x80) return std::nullopt;
    lower[i] = QChar(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c);
  }
  return lower;
}

KeyIndex MakeKeyIndex(const ProfileLines& lines) {
  KeyIndex index;
  std::optional<QString> section;  // the section whose keys are listed; none before the first and in a repeat
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionNameView(lines[i].text)) {
      std::optional<QString> lower = AsciiLowerName(*name);
      if (!lower) return {};
      section.reset();
      if (!index.sections.contains(*lower)) {
        index.sections.insert(*lower, {});
        section = std::move(lower);
      }
      continue;
    }
    const auto key = KeyNameView(lines[i].text);
    if (!key) continue;
    const std::optional<QString> lower = AsciiLowerName(*key);
    if (!lower) return {};
    if (!section) continue;
    QHash<QString, qsizetype>& keys = index.sections[*section];
    if (!keys.contains(*lower)) keys.insert(*lower, i);
  }
  index.usable = true;
  return index;
}

// The line of the key in the first section of that name (-1 when there is none),
// from the table; nothing when the table cannot tell and the lines are to be scanned.
std::optional<qsizetype> IndexedLine(const ProfileText& profile, const QString& section, const QString& key) {
  if (!profile.keys) return std::nullopt;
  KeyIndexSlot& slot = *profile.keys;
  std::call_once(slot.made, [&] { slot.index = MakeKeyIndex(profile.lines); });
  if (!slot.index.usable) return std::nullopt;
  const std::optional<QString> lowerSection = AsciiLowerName(section);
  const std::optional<QString> lowerKey = AsciiLowerName(key);
  if (!lowerSection || !lowerKey) return std::nullopt;
  const auto found = slot.index.sections.constFind(*lowerSection);
  if (found == slot.index.sections.constEnd()) return qsizetype{-1};
  return found->value(*lowerKey, -1);
}

QString WithoutEnclosingQuotes(const QString& value) {
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
    return value.mid(1, value.size() - 2);
  return value;
}

std::optional<QString> LookUp(const ProfileText& profile, const QString& section, const QString& key) {
  qsizetype line = -1;
  if (const std::optional<qsizetype> listed = IndexedLine(profile, section, key)) {
    line = *listed;
  } else {
    const qsizetype header = FindSection(profile.lines, section);
    if (header < 0) return std::nullopt;
    line = FindKey(profile.lines, header, key);
  }
  if (line < 0) return std::nullopt;
  return WithoutEnclosingQuotes(ParseKeyLine(profile.lines[line].text)->value);
}

bool HasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

// Names and values that would be read back as something else, or would add lines
// of their own to the file, are refused.
bool IsWritableSection(const QString& section) {
  return !TrimBlanks(section).isEmpty() && !HasLineBreak(section) && !section.contains(u']');
}

bool IsWritableKey(const QString& key) {
  const QString trimmed = TrimBlanks(key);
  return !trimmed.isEmpty() && !HasLineBreak(key) && !key.contains(u'=') && !trimmed.startsWith(u'[') &&
         !trimmed.startsWith(u';');
}

// The changes below return whether they changed the file.
bool DeleteSection(ProfileText& profile, const QString& section) {
  const qsizetype header = FindSection(profile.lines, section);
  if (header < 0) return false;
  const qsizetype end = SectionEnd(profile.lines, header);
  profile.lines.remove(header, end - header);
  return true;
}

bool DeleteKey(ProfileText& profile, const QString& section, const QString& key) {
  const qsizetype header = FindSection(profile.lines, section);
  if (header < 0) return false;
  const qsizetype line = FindKey(profile.lines, header, key);
  if (line < 0) return false;
  profile.lines.removeAt(line);
  return true;
}

void AppendSection(ProfileText& profile, const QString& section) {
  if (!profile.lines.isEmpty() && !TrimBlanks(profile.lines.last().text).isEmpty()) profile.lines.append(ProfileLine{});
  profile.lines.append(ProfileLine{u'[' + section + u']', {}});
}

// A new key goes after the section's last non-blank line, so that the blank lines
// that separate it from the next section stay where they are.
qsizetype InsertionPoint(const ProfileLines& lines, qsizetype header) {
  qsizetype at = SectionEnd(lines, header);
  while (at > header + 1 && TrimBlanks(lines[at - 1].text).isEmpty()) --at;
  return at;
}

bool SetKey(ProfileText& profile, const QString& section, const QString& key, const QString& value) {
  qsizetype header = FindSection(profile.lines, section);
  if (header < 0) {
    AppendSection(profile, section);
    header = profile.lines.size() - 1;
  }
  const qsizetype line = FindKey(profile.lines, header, key);
  if (line >= 0) {
    const QString text = ParseKeyLine(profile.lines[line].text)->key + u'=' + value;
    if (text == profile.lines[line].text) return false;
    profile.lines[line] = ProfileLine{text, {}};
    return true;
  }
  profile.lines.insert(InsertionPoint(profile.lines, header), ProfileLine{key + u'=' + value, {}});
  return true;
}

int DigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

// The integer at the front of the text: blanks, a sign, then decimal digits or "0x"
// and hexadecimal digits. Overflow wraps as the 32-bit Windows conversion does.
UINT ParseLeadingInteger(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  unsigned base = 10;
  if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  UINT value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i]);
    if (digit < 0 || digit >= static_cast<int>(base)) break;
    value = value * base + static_cast<UINT>(digit);
  }
  return negative ? 0u - value : value;
}

}  // namespace

DWORD GetPrivateProfileString(const CString& section, const CString& key, const CString& defaultValue, CString& out,
                              DWORD bufferChars, const CString& filePath) {
  out.clear();
  if (bufferChars == 0) return 0;
  std::optional<QString> value;
  const QString keyName = TrimBlanks(UpToNul(key));
  if (const auto profile = LoadForReading(filePath); profile && !keyName.isEmpty())
    value = LookUp(*profile, TrimBlanks(UpToNul(section)), keyName);
  const QString text = value ? *value : TrimTrailingBlanks(UpToNul(defaultValue));
  out = text.left(static_cast<qsizetype>(bufferChars) - 1);
  return static_cast<DWORD>(out.size());
}

UINT GetPrivateProfileInt(const CString& section, const CString& key, int defaultValue, const CString& filePath) {
  CString value;
  if (GetPrivateProfileString(section, key, QString(), value, 1024, filePath) == 0)
    return static_cast<UINT>(defaultValue);
  return ParseLeadingInteger(value);
}

BOOL WritePrivateProfileString(const CString& section, const CString* key, const CString* value,
                               const CString& filePath) {
  const QString sectionName = TrimBlanks(UpToNul(section));
  const QString keyName = key ? TrimBlanks(UpToNul(*key)) : QString();
  const QString valueText = value ? UpToNul(*value) : QString();
  if (!IsWritableSection(sectionName)) return FALSE;
  if (key && !IsWritableKey(keyName)) return FALSE;
  if (value && HasLineBreak(valueText)) return FALSE;

  const QString path = qv::NativePath(UpToNul(filePath));
  std::lock_guard lock(g_writeMutex);
  ProfileText profile;
  const LoadResult loaded = Load(path, &profile);
  if (loaded == LoadResult::Unreadable) return FALSE;
  bool changed = false;
  if (!key)
    changed = DeleteSection(profile, sectionName);
  else if (!value)
    changed = DeleteKey(profile, sectionName, keyName);
  else
    changed = SetKey(profile, sectionName, keyName, valueText);
  if (!changed) return TRUE;
  const bool saved = Save(path, profile);
  ForgetParsed(path);
  return saved ? TRUE : FALSE;
}

BOOL WritePrivateProfileString(const CString& section, const CString& key, const CString& value,
                               const CString& filePath) {
  return WritePrivateProfileString(section, &key, &value, filePath);
}

DWORD GetPrivateProfileSection(const CString& section, CStringArray& lines, const CString& filePath) {
  lines.clear();
  const auto profile = LoadForReading(filePath);
  if (!profile) return 0;
  const qsizetype header = FindSection(profile->lines, TrimBlanks(UpToNul(section)));
  if (header < 0) return 0;
  const qsizetype end = SectionEnd(profile->lines, header);
  for (qsizetype i = header + 1; i < end; ++i) {
    const QString& line = profile->lines[i].text;
    if (TrimBlanks(line).isEmpty() || IsComment(line)) continue;
    if (const auto parsed = ParseKeyLine(line))
      lines.append(parsed->key + u'=' + parsed->value);
    else
      lines.append(NameText(line));
  }
  return static_cast<DWORD>(lines.size());
}

DWORD GetPrivateProfileSectionNames(CStringArray& names, const CString& filePath) {
  names.clear();
  const auto profile = LoadForReading(filePath);
  if (!profile) return 0;
  for (const ProfileLine& line : profile->lines) {
    const auto name = SectionName(line.text);
    if (name && !names.contains(*name, Qt::CaseInsensitive)) names.append(*name);
  }
  return static_cast<DWORD>(names.size());
}

ProfileReadBatch::ProfileReadBatch() { ++ReadBatch().depth; }

ProfileReadBatch::~ProfileReadBatch() {
  ReadBatchState& batch = ReadBatch();
  if (--batch.depth == 0) batch.seen.clear();
}
