#include "common/launch_marker.h"

#include "common/seed_cipher.h"
#include "common/settings_reader.h"
#include "common/string_cipher.h"
#include "common/text_convert.h"
#include "platform/text_codec.h"

QByteArray UrlDecodeUnlessShort(const QByteArray& bytes) {
  const qsizetype percent = bytes.lastIndexOf('%');
  if (percent >= 0 && percent > bytes.size() - 3) return bytes;
  return UrlDecodeMultiByte(bytes);
}

CString LaunchMarkerText() { return QStringLiteral("QVDESK-LAUNCH:"); }

CString DefaultLaunchMarkerSetting() {
  static const CString setting = [] {
    std::string cipher;
    SeedEncryptString(LaunchMarkerText(), cipher, qv::SeedRoundKeys(qv::DefaultSeedKey()));
    return CString::fromLatin1(QByteArray::fromStdString(cipher).toPercentEncoding());
  }();
  return setting;
}

CString ReadLaunchMarker() {
  const CString setting = ReadSetting("SETTING", "CKEY", "Client.ini", DefaultLaunchMarkerSetting());
  CString marker;
  SeedDecryptString(UrlDecodeUnlessShort(qv::ToAnsi(setting)).toStdString(), marker);
  return marker;
}

bool HoldsLaunchMarker(const CString& commandLine, const CString& marker) {
  return !marker.isEmpty() && commandLine.contains(marker);
}
