#pragma once
// Lines of the development server's update list (its update folder's list.txt): a
// file's address on the server's web port, and the digest line that vouches for it.
#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace qvtest {

// The address of <update folder>/files/<name> ("$HTTP" is the server's web address).
inline QByteArray UpdateFileUrl(const QString& name) { return "$HTTP/update/files/" + name.toUtf8(); }

inline QByteArray UpdateDigestLine(const QString& name, const QByteArray& bytes) {
  return "#sha256:" + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "\t" +
         UpdateFileUrl(name) + "\n";
}

}  // namespace qvtest
