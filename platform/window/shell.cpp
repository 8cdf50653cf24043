#include "platform/window/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "platform/path_util.h"

namespace qv {
namespace {

QString LocalPath(const CString& path) { return QDir::cleanPath(NativePath(path)); }

// Escapes a value of the string type of desktop entries.
QString EscapeString(const QString& value) {
  QString out;
  for (const QChar ch : value) {
    switch (ch.unicode()) {
      case '\\': out += QLatin1String("\\\\"); break;
      case '\n': out += QLatin1String("\\n"); break;
      case '\t': out += QLatin1String("\\t"); break;
      case '\r': out += QLatin1String("\\r"); break;
      default: out += ch; break;
    }
  }
  return out;
}

// One argument of an Exec line: quoted when it holds anything but plain
// characters, with the four characters that stay special inside quotes escaped,
// and '%' doubled so it is never read as a field code.
QString ExecArgument(const QString& arg) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=@+,-]+$"));
  QString quoted;
  if (!arg.isEmpty() && plain.match(arg).hasMatch()) {
    quoted = arg;
  } else {
    quoted = QStringLiteral("\"");
    for (const QChar ch : arg) {
      if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$') || ch == QLatin1Char('\\')) {
        quoted += QLatin1Char('\\');
      }
      quoted += ch;
    }
    quoted += QLatin1Char('"');
  }
  quoted.replace(QLatin1String("%"), QLatin1String("%%"));
  return quoted;
}

bool WriteFile(const QString& path, const QString& text, QFileDevice::Permissions permissions) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.toUtf8());
  if (!file.commit()) return false;
  return QFile::setPermissions(path, permissions);
}

bool IsSafeAppId(const CString& appId) {
  static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._-]+$"));
  return safe.match(appId).hasMatch() && appId != QLatin1String(".") && appId != QLatin1String("..");
}

}  // namespace

bool IsOpenableUrl(const CString& url) {
  const QUrl parsed(url.trimmed(), QUrl::StrictMode);
  if (!parsed.isValid()) return false;
  const QString scheme = parsed.scheme().toLower();
  if (scheme == QLatin1String("mailto")) return !parsed.path().isEmpty();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !parsed.host().isEmpty();
}

bool OpenUrl(const CString& url) {
  if (!IsOpenableUrl(url)) return false;
  return QDesktopServices::openUrl(QUrl(url.trimmed(), QUrl::StrictMode));
}

bool OpenPath(const CString& path) {
  const QFileInfo info(LocalPath(path));
  if (path.isEmpty() || !info.exists()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

QString DesktopExecLine(const CString& program, const QStringList& arguments) {
  QStringList parts{ExecArgument(program)};
  for (const QString& arg : arguments) parts << ExecArgument(arg);
  return parts.join(QLatin1Char(' '));
}

// The file argument's field code stays unescaped: the desktop replaces it with the
// path as one argument.
static QString FileArgument(const DesktopEntry& entry) {
  if (entry.fileArgumentPrefix.isEmpty()) return QStringLiteral("%f");
  return ExecArgument(entry.fileArgumentPrefix) + QStringLiteral("%f");
}

QString DesktopEntryText(const DesktopEntry& entry) {
  QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
  text += QStringLiteral("Name=") + EscapeString(entry.name) + QLatin1Char('\n');
  if (!entry.comment.isEmpty()) text += QStringLiteral("Comment=") + EscapeString(entry.comment) + QLatin1Char('\n');
  QString exec = DesktopExecLine(entry.program, entry.arguments);
  if (entry.takesFile) exec += QLatin1Char(' ') + FileArgument(entry);
  if (entry.takesUrl) exec += QStringLiteral(" %u");
  text += QStringLiteral("Exec=") + EscapeString(exec) + QLatin1Char('\n');
  if (!entry.icon.isEmpty()) text += QStringLiteral("Icon=") + EscapeString(LocalPath(entry.icon)) + QLatin1Char('\n');
  if (!entry.workingFolder.isEmpty()) {
    text += QStringLiteral("Path=") + EscapeString(LocalPath(entry.workingFolder)) + QLatin1Char('\n');
  }
  if (!entry.mimeTypes.isEmpty()) text += QStringLiteral("MimeType=") + entry.mimeTypes.join(u';') + u';' + u'\n';
  if (entry.noDisplay) text += QStringLiteral("NoDisplay=true\n");
  text += QStringLiteral("Terminal=false\n");
  return text;
}

bool CreateDesktopShortcut(const CString& filePath, const DesktopEntry& entry) {
  if (filePath.isEmpty() || entry.program.isEmpty()) return false;
  return WriteFile(LocalPath(filePath), DesktopEntryText(entry),
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                       QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
}

QString UserApplicationsFolder() {
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty() || !QDir::isAbsolutePath(data)) data = QDir::homePath() + QStringLiteral("/.local/share");
  return data + QStringLiteral("/applications");
}

QString AutostartEntryPath(const CString& appId) {
  if (!IsSafeAppId(appId)) return QString();
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/autostart/") + appId + QStringLiteral(".desktop");
}

bool SetAutostart(const CString& appId, bool enabled, const DesktopEntry& entry) {
  const QString path = AutostartEntryPath(appId);
  if (path.isEmpty()) return false;
  if (!enabled) return !QFile::exists(path) || QFile::remove(path);
  if (entry.program.isEmpty()) return false;
  return WriteFile(path, DesktopEntryText(entry), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool IsAutostartEnabled(const CString& appId) {
  const QString path = AutostartEntryPath(appId);
  return !path.isEmpty() && QFile::exists(path);
}

}  // namespace qv

std::intptr_t ShellExecute(HWND, const CString& operation, const CString& file, const CString& parameters,
                           const CString&, int) {
  if (!operation.isEmpty() && operation.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0) {
    return SE_ERR_ACCESSDENIED;
  }
  if (!parameters.trimmed().isEmpty()) return SE_ERR_ACCESSDENIED;
  if (qv::IsOpenableUrl(file)) return qv::OpenUrl(file) ? 33 : SE_ERR_FNF;
  if (file.contains(QLatin1String("://"))) return SE_ERR_ACCESSDENIED;
  return qv::OpenPath(file) ? 33 : SE_ERR_FNF;
}
