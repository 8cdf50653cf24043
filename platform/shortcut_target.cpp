#include "platform/shortcut_target.h"

#include <QFile>

#include "platform/path_util.h"

namespace {

constexpr int kMaxShortcutText = 4096;

// The escapes of a value in a desktop file: \s \n \t \r \\.
QString UnescapeDesktopValue(const QString& value) {
  QString out;
  for (int i = 0; i < value.size(); ++i) {
    const QChar ch = value[i];
    if (ch != QLatin1Char('\\') || i + 1 == value.size()) {
      out += ch;
      continue;
    }
    const QChar next = value[++i];
    switch (next.unicode()) {
      case 's': out += QLatin1Char(' '); break;
      case 'n': out += QLatin1Char('\n'); break;
      case 't': out += QLatin1Char('\t'); break;
      case 'r': out += QLatin1Char('\r'); break;
      default: out += next; break;
    }
  }
  return out;
}

// The Exec value of the [Desktop Entry] group, or a null string.
QString ReadExecValue(const QString& path) {
  QFile file(qv::NativePath(path));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  const QString text = QString::fromUtf8(file.readAll());
  bool inEntry = false;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inEntry = line == QLatin1String("[Desktop Entry]");
      continue;
    }
    if (!inEntry) continue;
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || line.left(equals).trimmed() != QLatin1String("Exec")) continue;
    return UnescapeDesktopValue(line.mid(equals + 1).trimmed());
  }
  return QString();
}

}  // namespace

namespace qv {

QStringList SplitDesktopExecLine(const QString& exec) {
  QStringList words;
  QString word;
  bool inWord = false;
  bool quoted = false;
  for (int i = 0; i < exec.size(); ++i) {
    const QChar ch = exec[i];
    if (quoted) {
      if (ch == QLatin1Char('\\') && i + 1 < exec.size()) {
        word += exec[++i];
      } else if (ch == QLatin1Char('"')) {
        quoted = false;
      } else {
        word += ch;
      }
      continue;
    }
    if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (ch == QLatin1Char('"')) {
      quoted = true;
    } else if (ch == QLatin1Char('%') && i + 1 < exec.size() && exec[i + 1] == QLatin1Char('%')) {
      word += QLatin1Char('%');
      ++i;
    } else {
      word += ch;
    }
  }
  if (inWord) words << word;
  return words;
}

}  // namespace qv

BOOL ResolveShortcutTarget(const CString& path, CString* target, CString* arguments) {
  const QString exec = ReadExecValue(path);
  if (exec.isNull()) return FALSE;
  QStringList words = qv::SplitDesktopExecLine(exec);
  if (words.isEmpty()) return FALSE;
  const QString program = words.takeFirst();
  if (target != nullptr) *target = program.left(kMaxShortcutText);
  if (arguments != nullptr) *arguments = words.join(QLatin1Char(' ')).left(kMaxShortcutText);
  return TRUE;
}
