/*
 * Resolves the per-user and program folders from environment variables, with fixed fallbacks under
 * the home folder. The XDG look-ups share one rule, that only an absolute value counts, and the
 * desktop, download and document folders also consult a configuration file in the roaming folder.
 * HomeFolder is the base of the fallbacks and depends on none of the others.
 */
#include "platform/known_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/path_util.h"

namespace qv {
namespace {

QString EnvPath(const char* name) { return NativePath(qEnvironmentVariable(name)); }

// Stops at one character so that the root stays "/"; "/a//" becomes "/a".
QString WithoutTrailingSeparator(QString path) {
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

// The running program never moves, so its folder is resolved once: skin pictures and
// settings ask for it on every look-up.
QString ExecutableFolder() {
  static const QString folder = [] {
    const QString target = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return target.isEmpty() ? QString() : QFileInfo(target).absolutePath();
  }();
  return folder;
}

// XDG folders must be absolute; a relative value is ignored as the XDG rules say.
QString XdgHome(const char* variable, const QString& fallbackUnderHome) {
  const QString value = EnvPath(variable);
  if (value.startsWith(u'/')) return WithoutTrailingSeparator(value);
  return JoinPath(HomeFolder(), fallbackUnderHome);
}

// One line of user-dirs.dirs: XDG_DESKTOP_DIR="$HOME/Desktop".
QString UserDirFromConfigFile(const QString& variable) {
  QFile file(JoinPath(RoamingAppDataFolder(), QStringLiteral("user-dirs.dirs")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The match starts at the line's beginning, so a line commented out with # is passed over.
  const QRegularExpression line(QStringLiteral("^\\s*%1\\s*=\\s*\"([^\"]*)\"").arg(variable));
  while (!file.atEnd()) {
    const QString text = QString::fromUtf8(file.readLine()).trimmed();
    const auto match = line.match(text);
    if (!match.hasMatch()) continue;
    QString value = match.captured(1);
    // Cuts the five characters of $HOME: with home /home/u, "$HOME/Desktop" becomes
    // "/home/u/Desktop".
    if (value.startsWith(QStringLiteral("$HOME"))) value = HomeFolder() + value.mid(5);
    // A value that is still relative is skipped and the search goes on, so the first absolute
    // entry wins.
    if (value.startsWith(u'/')) return WithoutTrailingSeparator(value);
  }
  return {};
}

// The name is the middle of the variable: "DOWNLOAD" reads XDG_DOWNLOAD_DIR, first from the
// environment, then from the file.
QString UserDir(const char* name, const QString& fallbackUnderHome) {
  const QString variable = QStringLiteral("XDG_%1_DIR").arg(QLatin1String(name));
  const QString fromEnv = NativePath(qEnvironmentVariable(variable.toLatin1().constData()));
  if (fromEnv.startsWith(u'/')) return WithoutTrailingSeparator(fromEnv);
  const QString fromFile = UserDirFromConfigFile(variable);
  if (!fromFile.isEmpty()) return fromFile;
  return JoinPath(HomeFolder(), fallbackUnderHome);
}

}  // namespace

QString ProgramFolder() {
  const QString configured = EnvPath("QV_PROGRAM_DIR");
  // A variable set to nothing counts as unset.
  if (!configured.isEmpty()) return WithTrailingSeparator(configured);
  return WithTrailingSeparator(ExecutableFolder());
}

QString RoamingAppDataFolder() { return XdgHome("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString LocalAppDataFolder() { return XdgHome("XDG_DATA_HOME", QStringLiteral(".local/share")); }

QString TempFolder() {
  const QString value = EnvPath("TMPDIR");
  return value.isEmpty() ? QStringLiteral("/tmp") : WithoutTrailingSeparator(value);
}

QString HomeFolder() {
  const QString home = EnvPath("HOME");
  if (!home.isEmpty()) return WithoutTrailingSeparator(home);
  // The entry belongs to the C library and may be overwritten by a later call, so its path is
  // copied at once.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
    return WithoutTrailingSeparator(QString::fromLocal8Bit(entry->pw_dir));
  return QStringLiteral("/");
}

QString DesktopFolder() { return UserDir("DESKTOP", QStringLiteral("Desktop")); }
QString DownloadsFolder() { return UserDir("DOWNLOAD", QStringLiteral("Downloads")); }
QString DocumentsFolder() { return UserDir("DOCUMENTS", QStringLiteral("Documents")); }

QString GetEnvironmentVariable(const QString& name) {
  // The upper-case form serves only the mapped names, which hide real variables of those names:
  // TEMP gives TempFolder, which reads TMPDIR. Other names are looked up with their case kept.
  const QString upper = name.toUpper();
  if (upper == u"LOCALAPPDATA") return LocalAppDataFolder();
  if (upper == u"APPDATA") return RoamingAppDataFolder();
  if (upper == u"TEMP" || upper == u"TMP") return TempFolder();
  if (upper == u"USERPROFILE" || upper == u"HOMEPATH") return HomeFolder();
  if (name.isEmpty()) return {};
  return qEnvironmentVariable(name.toLocal8Bit().constData());
}

}  // namespace qv
