/*
 * Accepts an update list only when its last line carries an Ed25519 signature over all bytes
 * before that line. CheckUpdateList splits off the signature, verifies it with the key the caller
 * passes in (ReadUpdatePublicKey loads one from the file named in the settings), and only then
 * fills the output with the text and its digests. ListedDigestOf and EveryStepHasDigest work on
 * that output, so the check has to come first.
 */
#include "common/update_list_signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "common/settings_reader.h"
#include "common/user_folders.h"

namespace {

const QByteArray kSignaturePrefix = "#signature:";
const QByteArray kDigestPrefix = "#sha256:";

QByteArray WithoutLineEnd(QByteArray line) {
  while (line.endsWith('\r') || line.endsWith('\n')) line.chop(1);
  return line;
}

bool SignatureVerifies(const QByteArray& signedBytes, const QByteArray& signature, const QByteArray& publicKeyPem,
                       UpdateListVerdict& verdict) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(publicKeyPem.constData(), publicKeyPem.size()),
                                                &BIO_free);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
  // Text that is not a PEM public key and a key of another type both count as no key.
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519) {
    verdict = UpdateListVerdict::kNoKey;
    return false;
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Ed25519 hashes internally, so the digest argument stays null and the whole message goes in
  // with one call.
  const bool verified =
      context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                       static_cast<size_t>(signature.size()),
                       reinterpret_cast<const unsigned char*>(signedBytes.constData()),
                       static_cast<size_t>(signedBytes.size())) == 1;
  verdict = verified ? UpdateListVerdict::kAccepted : UpdateListVerdict::kBadSignature;
  return verified;
}

void ReadDigestLines(const QByteArray& text, std::map<QString, QByteArray>& digests) {
  for (const QByteArray& raw : text.split('\n')) {
    const QByteArray line = WithoutLineEnd(raw);
    if (!line.startsWith(kDigestPrefix)) continue;
    const QByteArray rest = line.mid(kDigestPrefix.size());
    const qsizetype tab = rest.indexOf('\t');
    // A SHA-256 digest takes 64 hex digits, so the tab sits at index 64 and the address starts at
    // 65.
    if (tab != 64) continue;
    const QByteArray hex = rest.left(64);
    const QByteArray digest = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits; comparing the round trip rejects such a
    // line.
    if (digest.size() != 32 || digest.toHex() != hex.toLower()) continue;
    // A later line for the same address replaces the earlier digest.
    digests[QString::fromUtf8(rest.mid(65))] = digest;
  }
}

}  // namespace

UpdateListVerdict CheckUpdateList(const QByteArray& response, const QByteArray& publicKeyPem, CheckedUpdateList& out) {
  out = CheckedUpdateList();
  if (publicKeyPem.trimmed().isEmpty()) return UpdateListVerdict::kNoKey;
  const QByteArray body = WithoutLineEnd(response);
  const qsizetype lastBreak = body.lastIndexOf('\n');
  // Without a line break lastBreak is -1, so the whole body is the last line and the signed part
  // is empty.
  const QByteArray lastLine = body.mid(lastBreak + 1);
  if (!lastLine.startsWith(kSignaturePrefix)) return UpdateListVerdict::kNoSignature;
  const auto decoded = QByteArray::fromBase64Encoding(lastLine.mid(kSignaturePrefix.size()).trimmed(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return UpdateListVerdict::kBadSignature;
  // Cut from the raw response: the line break before the signature line is signed too, and "\r"
  // bytes must stay as received.
  const QByteArray signedBytes = response.left(lastBreak + 1);
  UpdateListVerdict verdict = UpdateListVerdict::kBadSignature;
  if (!SignatureVerifies(signedBytes, *decoded, publicKeyPem, verdict)) return verdict;
  out.text = signedBytes;
  ReadDigestLines(signedBytes, out.digests);
  return UpdateListVerdict::kAccepted;
}

QByteArray ReadUpdatePublicKey() {
  const CString setting = ReadInstalledClientIni("SETTING", "UPDATE_KEY_FILE", CString());
  if (setting.isEmpty()) return QByteArray();
  CString path = setting;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!QDir::isAbsolutePath(path)) path = GetProgramFolder() + path;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  // Reads at most 65536 bytes; an empty result makes CheckUpdateList answer kNoKey.
  return file.read(64 * 1024);
}

bool ListedDigestOf(const CheckedUpdateList& list, const QString& url, QByteArray& digest) {
  const auto it = list.digests.find(url);
  if (it == list.digests.end()) return false;
  digest = it->second;
  return true;
}

// True for a list with no steps; a single step without a digest makes the whole list fail.
bool EveryStepHasDigest(const CheckedUpdateList& list) {
  for (const QByteArray& raw : list.text.split('\n')) {
    const QByteArray line = WithoutLineEnd(raw);
    const bool downloads = line.startsWith("download:") || line.startsWith("extract_zip:");
    if (!downloads) continue;
    const QList<QByteArray> fields = line.mid(line.indexOf(':') + 1).split('\t');
    if (fields.size() != 3) continue;  // not a step: readers skip it
    if (list.digests.find(QString::fromUtf8(fields[0])) == list.digests.end()) return false;
  }
  return true;
}
