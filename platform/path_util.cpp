/*
 * Path helpers that work on text; only IsInsideFolder also asks for the working folder. Those that
 * join, cut or compare pass their input through NativePath first, so afterwards they look for '/'
 * alone. IsPlainFileName judges the name unconverted and therefore tests for both separators.
 */
#include "platform/path_util.h"

#include <QDir>

namespace qv {

QString NativePath(const QString& anyPath) {
  QString path = anyPath;
  path.replace(QChar(u'\\'), QChar(u'/'));
  return path;
}

QString JoinPath(const QString& folder, const QString& name) {
  QString left = NativePath(folder);
  QString right = NativePath(name);
  if (left.isEmpty()) return right;
  if (right.isEmpty()) return left;
  while (left.size() > 1 && left.endsWith(u'/')) left.chop(1);
  qsizetype skip = 0;
  while (skip < right.size() && right[skip] == u'/') ++skip;
  // The root is its own separator: "/" and "a" give "/a", where the line below would give "//a".
  if (left == u"/") return left + right.mid(skip);
  return left + u'/' + right.mid(skip);
}

QString PlainFileName(const QString& name) {
  const QString native = NativePath(name);
  // Without a separator lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name.
  const QString last = native.mid(native.lastIndexOf(u'/') + 1);
  return last == u"." || last == u".." ? QString() : last;
}

bool IsInsideFolder(const QString& folder, const QString& path) {
  if (folder.isEmpty()) return false;
  // Relative paths are taken from the working folder, as the file calls would take them.
  const QString cleanFolder = QDir::cleanPath(QDir::current().absoluteFilePath(NativePath(folder)));
  const QString cleanPath = QDir::cleanPath(QDir::current().absoluteFilePath(NativePath(path)));
  // The closing '/' keeps siblings out: "/data/maps2" does not start with "/data/maps/". The root
  // already ends with one. The size test below matters for the root, where the path "/" equals the
  // prefix.
  const QString prefix = cleanFolder.endsWith(u'/') ? cleanFolder : cleanFolder + u'/';
  return cleanPath.startsWith(prefix) && cleanPath.size() > prefix.size();
}

QString WithTrailingSeparator(const QString& path) {
  QString result = NativePath(path);
  if (result.isEmpty()) return result;
  while (result.size() > 1 && result.endsWith(u'/')) result.chop(1);
  if (!result.endsWith(u'/')) result += u'/';
  return result;
}

bool IsPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

}  // namespace qv
