#include "common/coedit_address.h"

#include <QUrl>

bool IsPlainDocumentId(const CString& id) {
  if (id.isEmpty()) return false;
  for (const QChar c : id) {
    const char16_t u = c.unicode();
    const bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '-' ||
                       u == '_' || u == '.';
    if (!plain) return false;
  }
  return true;
}

CString CoEditRequestAddress(const CString& urlTemplate, const CString& userId, const CString& fileId) {
  if (urlTemplate.isEmpty() || !IsPlainDocumentId(fileId)) return CString();
  CString address = urlTemplate;
  address.replace(QLatin1String("<USER_ID>"), QString::fromLatin1(QUrl::toPercentEncoding(userId)));
  address.replace(QLatin1String("<FILEID>"), QString::fromLatin1(QUrl::toPercentEncoding(fileId)));
  return address;
}
