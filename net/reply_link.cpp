#include "net/reply_link.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

#include "common/debug_log.h"

bool IsOpenableReplyLink(const CString& reply) {
  const CString text = reply.trimmed();
  if (text.isEmpty() || text.contains(QRegularExpression(QStringLiteral("\\s")))) return false;
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (!text.startsWith(scheme + QStringLiteral("://"), Qt::CaseInsensitive)) return false;
  if (scheme == QLatin1String("vd-coedit")) return text.size() > scheme.size() + 3;
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool OpenReplyLink(const CString& reply) {
  const CString text = reply.trimmed();
  if (!IsOpenableReplyLink(text)) {
    DebugLog("A web reply of %d characters is not a link that may be opened; it was not opened\n",
             static_cast<int>(text.size()));
    return false;
  }
  const QUrl url(text, QUrl::StrictMode);
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  QMetaObject::invokeMethod(app, [url] { QDesktopServices::openUrl(url); }, Qt::QueuedConnection);
  return true;
}
