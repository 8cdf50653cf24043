#include "login/saved_password.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <mutex>

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "login/login_messages.h"
#include "platform/known_folders.h"
#include "platform/whole_file_write.h"

namespace {

constexpr char kSealPrefix[] = "QVSEAL1:";
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

std::mutex g_keyLock;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext() { return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

QByteArray ReadKeyFile() {
  QFile file(PasswordKeyFilePath());
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  const QByteArray key = file.read(kKeyBytes + 1);
  return key.size() == kKeyBytes ? key : QByteArray();
}

// A fresh key, written where only the user can read it, and whole or not at all: a
// crash during the write leaves no cut key behind.
QByteArray CreateKeyFile() {
  QByteArray key(kKeyBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1) return QByteArray();
  const CString path = PasswordKeyFilePath();
  MakeUserDataFolder(QFileInfo(path).absolutePath());
  if (!qv::WriteWholeFile(path, key, qv::WholeFileAccess::kOwnerOnly)) return QByteArray();
  return key;
}

QByteArray UserKey(bool create) {
  std::lock_guard<std::mutex> hold(g_keyLock);
  QByteArray key = ReadKeyFile();
  if (key.isEmpty() && create) key = CreateKeyFile();
  return key;
}

bool Site29() { return GetSiteCode() == "SITE29"; }

// SITE29 keeps these keys under their Base64 names.
CString StorageKey(const CString& key) { return Site29() ? Base64EncodeText(key) : key; }

CString DecodeLegacyValue(const CString& stored) {
  if (!Site29()) return stored;
  return MultiByteToCString(QByteArray::fromBase64(stored.toLatin1()), true);
}

}  // namespace

CString PasswordKeyFilePath() { return qv::RoamingAppDataFolder() + "/QuorvexDesk/password.key"; }

bool IsPasswordSeal(const CString& text) { return text.startsWith(QLatin1String(kSealPrefix)); }

CString SealPasswordText(const CString& plain) {
  const QByteArray key = UserKey(true);
  if (key.isEmpty()) return CString();
  const QByteArray clear = plain.toUtf8();
  QByteArray nonce(kNonceBytes, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1) return CString();
  QByteArray cipher(clear.size() + 16, '\0');
  QByteArray tag(kTagBytes, '\0');
  CipherContext context = NewContext();
  int written = 0, tail = 0;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
  const auto* nonceBytes = reinterpret_cast<const unsigned char*>(nonce.constData());
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, keyBytes, nonceBytes) != 1 ||
      EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(cipher.data()), &written,
                        reinterpret_cast<const unsigned char*>(clear.constData()), static_cast<int>(clear.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(cipher.data()) + written, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1) {
    return CString();
  }
  cipher.truncate(written + tail);
  return QLatin1String(kSealPrefix) + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

bool OpenPasswordSeal(const CString& sealed, CString* plain) {
  if (!IsPasswordSeal(sealed)) return false;
  const QByteArray whole = QByteArray::fromBase64(sealed.mid(static_cast<int>(sizeof(kSealPrefix) - 1)).toLatin1());
  if (whole.size() < kNonceBytes + kTagBytes) return false;
  const QByteArray key = UserKey(false);
  if (key.isEmpty()) return false;
  const QByteArray nonce = whole.left(kNonceBytes);
  const QByteArray cipher = whole.mid(kNonceBytes, whole.size() - kNonceBytes - kTagBytes);
  QByteArray tag = whole.right(kTagBytes);
  QByteArray clear(cipher.size() + 16, '\0');
  CipherContext context = NewContext();
  int written = 0, tail = 0;
  if (!context ||
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr,
                         reinterpret_cast<const unsigned char*>(key.constData()),
                         reinterpret_cast<const unsigned char*>(nonce.constData())) != 1 ||
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(clear.data()), &written,
                        reinterpret_cast<const unsigned char*>(cipher.constData()), static_cast<int>(cipher.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(clear.data()) + written, &tail) != 1) {
    return false;
  }
  clear.truncate(written + tail);
  if (plain != nullptr) *plain = QString::fromUtf8(clear);
  return true;
}

CString ReadSavedPassword(const CString& key) {
  const CString stored = ReadConfigTable(StorageKey(key));
  if (stored.isEmpty()) return CString();
  if (!IsPasswordSeal(stored)) return DecodeLegacyValue(stored);
  CString plain;
  return OpenPasswordSeal(stored, &plain) ? plain : CString();
}

void StoreSavedPassword(const CString& key, const CString& value) {
  if (value == CString(QChar(kSignOnPasswordMarker))) return;
  if (value.isEmpty()) {
    WriteConfigTable(StorageKey(key), CString());
    return;
  }
  const CString sealed = SealPasswordText(value);
  // Without a seal nothing is kept: a clear copy is what this pair exists to prevent.
  WriteConfigTable(StorageKey(key), sealed);
}
