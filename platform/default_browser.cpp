/*
 * Finds the program of the default browser by following the desktop's association files.
 * MimeAppsFiles gives the files in order of precedence, DefaultHttpEntries takes the entry names
 * from each, EntryFile finds the matching desktop file and EntryProgram gets the program out of
 * it. The first candidate that passes all these steps wins. Nothing is cached, so each call reads
 * the files again and sees a changed default.
 */
#include "platform/default_browser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "platform/shortcut_target.h"

namespace qv {
namespace {

// XDG folders must be absolute, so a relative value counts as unset and gives the fallback.
QString EnvironmentFolder(const char* variable, const QString& fallback) {
  const QString value = qEnvironmentVariable(variable);
  return value.isEmpty() || !QDir::isAbsolutePath(value) ? fallback : value;
}

QStringList EnvironmentFolders(const char* variable, const QString& fallback) {
  QStringList folders;
  for (const QString& folder : EnvironmentFolder(variable, fallback).split(u':', Qt::SkipEmptyParts)) {
    // Order is kept because earlier folders take precedence. "/a::b:/c" gives "/a" and "/c": the
    // empty piece and the relative one are dropped.
    if (QDir::isAbsolutePath(folder)) folders << folder;
  }
  return folders;
}

QString DataHome() { return EnvironmentFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")); }
QString ConfigHome() { return EnvironmentFolder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config")); }

// The association files, most important first.
QStringList MimeAppsFiles() {
  QStringList files{ConfigHome() + QStringLiteral("/mimeapps.list")};
  for (const QString& folder : EnvironmentFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
    files << folder + QStringLiteral("/mimeapps.list");
  files << DataHome() + QStringLiteral("/applications/mimeapps.list");
  for (const QString& folder : EnvironmentFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
    files << folder + QStringLiteral("/applications/mimeapps.list");
  return files;
}

QStringList ApplicationFolders() {
  QStringList folders{DataHome() + QStringLiteral("/applications")};
  for (const QString& folder : EnvironmentFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share")))
    folders << folder + QStringLiteral("/applications");
  return folders;
}

// The entries [Default Applications] names for http links in one file.
QStringList DefaultHttpEntries(const QString& file) {
  QFile list(file);
  // A file that is missing or cannot be read names no entries, and the search goes on with the
  // next one.
  if (!list.open(QIODevice::ReadOnly)) return {};
  bool inDefaults = false;
  for (const QString& raw : QString::fromUtf8(list.readAll()).split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'[')) {
      // Each section header sets this anew, so the same key under another section is not taken for
      // a default.
      inDefaults = line == QLatin1String("[Default Applications]");
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!inDefaults || equals < 0 || line.left(equals).trimmed() != QLatin1String("x-scheme-handler/http")) continue;
    // The first matching line decides for this file. "a.desktop;b.desktop;" gives two candidates
    // in order of preference.
    return line.mid(equals + 1).split(u';', Qt::SkipEmptyParts);
  }
  return {};
}

QString EntryFile(const QString& entryId) {
  // A name with a slash is refused, which keeps the lookup directly inside the application
  // folders.
  if (entryId.contains(u'/') || !entryId.endsWith(QLatin1String(".desktop"))) return QString();
  for (const QString& folder : ApplicationFolders()) {
    const QString path = folder + u'/' + entryId;
    // The user's own folder is searched first, so an entry there hides a system one of the same
    // name.
    if (QFileInfo(path).isFile()) return path;
  }
  return QString();
}

QString EntryProgram(const QString& entryFile) {
  CString target;
  CString arguments;
  if (!ResolveShortcutTarget(entryFile, &target, &arguments) || target.isEmpty()) return QString();
  if (QDir::isAbsolutePath(target)) return target;
  const QString found = QStandardPaths::findExecutable(target);
  // A bare name that is not on the PATH is returned unchanged, not treated as a failure.
  return found.isEmpty() ? target : found;
}

}  // namespace

QString DefaultWebBrowserProgram() {
  for (const QString& file : MimeAppsFiles()) {
    for (const QString& entryId : DefaultHttpEntries(file)) {
      const QString entry = EntryFile(entryId.trimmed());
      // An entry whose desktop file is gone does not end the search; the next candidate gets its
      // turn.
      if (entry.isEmpty()) continue;
      const QString program = EntryProgram(entry);
      if (!program.isEmpty()) return program;
    }
  }
  return QStringLiteral("xdg-open");
}

}  // namespace qv
