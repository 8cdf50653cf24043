#include "common/url_template.h"

#include <QDateTime>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "common/string_cipher.h"
#include "common/text_convert.h"

namespace {

bool TakeScheme(CString& address, const char* lower, const char* upper) {
  const int length = static_cast<int>(qstrlen(lower));
  if (address.size() > length && (address.startsWith(QLatin1String(lower)) || address.startsWith(QLatin1String(upper)))) {
    address = address.mid(length);
    return true;
  }
  return false;
}

}  // namespace

UrlTemplateAddress SplitUrlTemplateAddress(const CString& templateText, bool withBody) {
  UrlTemplateAddress parts;
  CString address = templateText;
  if (withBody) {
    const qsizetype question = templateText.indexOf('?');
    parts.body = question < 0 ? templateText : templateText.mid(question + 1);
    address = question < 0 ? CString() : templateText.left(question);
  }
  if (!TakeScheme(address, "http://", "HTTP://") && TakeScheme(address, "https://", "HTTPS://")) {
    parts.portText = "443";
    parts.secure = true;
  }
  const qsizetype slash = address.indexOf('/');
  if (slash < 0) {
    parts.path = address;
  } else {
    parts.host = address.left(slash);
    parts.path = address.mid(slash);
  }
  const qsizetype colon = parts.host.indexOf(':');
  if (colon >= 0) {
    parts.portText = parts.host.mid(colon + 1);
    parts.host = parts.host.left(colon);
  }
  bool ok = false;
  const int port = parts.portText.toInt(&ok);
  parts.port = ok ? port : 0;
  return parts;
}

void ReplacePlaceholder(CString& text, const char* placeholder, const CString& value) {
  text.replace(QLatin1String(placeholder), value, Qt::CaseSensitive);
}

CString UrlEncodedAnsi(const CString& text) { return UrlEncodeMultiByte(CStringToMultiByte(text, true)); }

CString UrlEncodedUtf8(const CString& text) { return UrlEncodeMultiByte(CStringToUtf8(text)); }

CString SeedEnciphered(const CString& text) {
  std::string cipher;
  SeedEncryptString(text, cipher);
  return QString::fromLatin1(cipher.data(), static_cast<qsizetype>(cipher.size()));
}

CString SeedUrlEncoded(const CString& text) { return UrlEncodedAnsi(SeedEnciphered(text)); }

CString SeedBase64UrlEncoded(const CString& text) { return UrlEncodedAnsi(Base64EncodeText(SeedEnciphered(text))); }

CString Base64UrlEncoded(const CString& text) { return UrlEncodedAnsi(Base64EncodeText(text)); }

CString LocalTimeDigits() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")); }

CString LocalTimeStampText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

CString EpochMillisecondsText() { return QString::number(QDateTime::currentMSecsSinceEpoch()); }

CString UserIdWithoutDomain(const CString& userId) {
  const qsizetype at = userId.indexOf('@');
  return at < 0 ? userId : userId.left(at);
}

CString DetailField(const CString& info, int n) {
  CStringArray pieces;
  SplitByChar(info, pieces, '#');
  return n >= 0 && n < pieces.size() ? pieces[n] : CString();
}

int SizeOrScreen(const CString& value, int screenSize) {
  if (value.isEmpty()) return screenSize;
  return value.toInt();
}

bool MaySendSecretsTo(const CString& address) {
  return address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

void WarnOfPasswordOverPlainHttp(const CString& templateText, const char* what) {
  static const char* const kPasswordPlaceholders[] = {"<PASSWORD>", "<USER_PASSWORD>", "<ENC_PASSWORD>"};
  bool hasPassword = false;
  for (const char* placeholder : kPasswordPlaceholders) hasPassword = hasPassword || templateText.contains(QLatin1String(placeholder));
  if (!hasPassword || templateText.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return;
  DebugLog("Warning: %s fills the sign-in password into an address that is not https\n", what);
}
