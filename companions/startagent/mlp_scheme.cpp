/*
 * Makes Launcher the desktop's handler for mlp links in two steps: a desktop entry is written,
 * then that entry is named the default, by xdg-mime if it is installed or else by editing
 * mimeapps.list. The second step runs even when the first failed, and success is reported only
 * when both worked.
 */
#include "companions/startagent/mlp_scheme.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/window/shell.h"

namespace {

const QString kMimeType = QStringLiteral("x-scheme-handler/mlp");
const QString kDefaults = QStringLiteral("[Default Applications]");
constexpr int kXdgMimeWaitMs = 10000;

QString ConfigHome() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  // The XDG rules have a relative path in this variable ignored, so it counts as unset.
  if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
  return config;
}

bool WriteText(const QString& path, const QString& text) {
  QDir().mkpath(QFileInfo(path).path());
  // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
  // write leaves the old mimeapps.list, with other programs' defaults, as it was.
  QSaveFile file(path);
  const QByteArray bytes = text.toUtf8();
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool SetDefaultByXdgMime(const QString& program) {
  QProcess process;
  process.start(program, {QStringLiteral("default"), QString::fromLatin1(kMlpEntryName), kMimeType});
  // waitForFinished() is false when the program did not start or runs longer than 10 s; the exit
  // status and code count only after it was true.
  return process.waitForFinished(kXdgMimeWaitMs) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

bool SetDefaultInMimeApps() {
  const QString path = ConfigHome() + QStringLiteral("/mimeapps.list");
  QString current;
  QFile file(path);
  // A file that is not there leaves the text empty, and WithMlpDefault then returns just the
  // section line and the handler line.
  if (file.open(QIODevice::ReadOnly)) current = QString::fromUtf8(file.readAll());
  return WriteText(path, WithMlpDefault(current));
}

}  // namespace

CString MlpDesktopEntryText(const CString& programFolder) {
  qv::DesktopEntry entry;
  entry.name = QStringLiteral("Quorvex mlp");
  entry.program = programFolder + "/Launcher";
  entry.workingFolder = programFolder;
  entry.takesUrl = true;
  entry.mimeTypes = {kMimeType};
  entry.noDisplay = true;
  return qv::DesktopEntryText(entry);
}

QString WithMlpDefault(const QString& mimeApps) {
  const QString handler = kMimeType + QLatin1Char('=') + QString::fromLatin1(kMlpEntryName);
  QStringList lines = mimeApps.split(QLatin1Char('\n'));
  // A final newline leaves an empty last piece after the split. Kept, it would add a blank line at
  // each start, since the join below ends the text with a newline again.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QStringList out;
  bool inDefaults = false;
  bool written = false;
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
      // The next section begins and no handler was written, so it goes in here, while the output
      // is still inside [Default Applications].
      if (inDefaults && !written) {
        out << handler;
        written = true;
      }
      inDefaults = trimmed == kDefaults;
    } else if (inDefaults && trimmed.startsWith(kMimeType + QLatin1Char('='))) {
      // The first old mlp line is replaced where it stands; further ones are dropped, so the
      // section ends up with one.
      if (!written) out << handler;
      written = true;
      continue;
    }
    out << line;
  }
  if (!written) {
    // When the text ends inside [Default Applications] the handler simply follows; otherwise a
    // section line must come first, or the handler would fall into another section.
    if (!inDefaults) out << kDefaults;
    out << handler;
  }
  return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool RegisterMlpUrlProtocol(const CString& programFolder) {
  const QString entryPath = qv::UserApplicationsFolder() + QLatin1Char('/') + QString::fromLatin1(kMlpEntryName);
  const bool entryWritten = WriteText(entryPath, MlpDesktopEntryText(programFolder));
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  const bool madeDefault = xdgMime.isEmpty() ? SetDefaultInMimeApps() : SetDefaultByXdgMime(xdgMime);
  return entryWritten && madeDefault;
}
