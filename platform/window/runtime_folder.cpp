#include "platform/window/runtime_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

constexpr int kMaxFileNameChars = 60;  // keeps socket paths well under the 108-byte limit

bool IsPrivateFolder(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The temporary folder, or /tmp when TMPDIR names nothing usable (Qt then gives an
// empty path, which would put the folder at the root of the file system).
QString TemporaryBase() {
  const QString temp = QDir::tempPath();
  if (temp.isEmpty() || !QFileInfo(temp).isDir()) return QStringLiteral("/tmp");
  return temp;
}

QString MakeFallbackFolder() {
  const QString path = TemporaryBase() + QStringLiteral("/quorvex-%1").arg(::getuid());
  ::mkdir(QFile::encodeName(path).constData(), 0700);  // fails harmlessly when it exists
  return IsPrivateFolder(path) ? path : QString();
}

// Every request to another program asks for the folder, so the one made last (for the
// TMPDIR it was made under) is taken again while it is still private: one lstat in
// place of finding the temporary folder and making the folder again.
QString FallbackFolder() {
  static std::mutex mutex;
  static QString* madeFor = new QString();
  static QString* made = new QString();
  const QString tmpdir = qEnvironmentVariable("TMPDIR");
  std::lock_guard<std::mutex> lock(mutex);
  if (!made->isEmpty() && *madeFor == tmpdir && IsPrivateFolder(*made)) return *made;
  *made = MakeFallbackFolder();
  *madeFor = tmpdir;
  return *made;
}

// The lower case QString::toLower gives; a name of plain ASCII (every window class
// name) is lowered in place of the full case mapping, since each request to another
// program names its socket anew.
QString Lowered(const QString& name) {
  QString out(name.size(), Qt::Uninitialized);
  QChar* to = out.data();
  for (const QChar ch : name) {
    const char16_t c = ch.unicode();
    if (c >= 0x80) return name.toLower();
    *to++ = QChar(c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + ('a' - 'A')) : c);
  }
  return out;
}

QString SafeName(const QString& name) {
  const QString lowered = Lowered(name);
  QString out;
  out.reserve(lowered.size());
  for (const QChar ch : lowered) {
    const char16_t c = ch.unicode();
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (plain) out += ch;
    else out += QStringLiteral("%%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'));
  }
  return out;
}

}  // namespace

QString PrivateRuntimeFolder() {
  const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!xdg.isEmpty() && IsPrivateFolder(xdg)) return xdg;
  return FallbackFolder();
}

QString RuntimePathFor(const QString& prefix, const QString& name) {
  const QString folder = PrivateRuntimeFolder();
  if (folder.isEmpty()) return QString();
  QString file = prefix + SafeName(name);
  if (file.size() > kMaxFileNameChars) {
    const QByteArray digest = QCryptographicHash::hash(name.toLower().toUtf8(), QCryptographicHash::Sha256).toHex();
    file = prefix + QString::fromLatin1(digest.left(40));
  }
  return folder + QLatin1Char('/') + file;
}

}  // namespace qv
