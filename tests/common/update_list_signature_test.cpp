// The signed update list: only a list whose last line is a valid signature of every
// byte before it, made with the configured key, is accepted, and the file digests
// come from its comment lines.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QCryptographicHash>
#include <gtest/gtest.h>

#include "common/update_list_signature.h"

namespace {

// Owns the generated key and frees it with the instance, so two instances in one test are two
// unrelated signers.
struct KeyPair {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  ~KeyPair() { EVP_PKEY_free(key); }

  // BIO_get_mem_data hands out a pointer into the BIO's own buffer, so the bytes are copied into
  // the QByteArray before BIO_free releases them.
  QByteArray PublicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, static_cast<qsizetype>(size));
    BIO_free(bio);
    return pem;
  }
  // Ed25519 takes no separate digest, hence the null digest argument, and signs the whole message
  // in one call with a signature of 64 bytes. The signature covers the list up to and including
  // its last line break, but not the "#signature:" line appended after it.
  QByteArray Signed(const QByteArray& list) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
    size_t size = 64;
    QByteArray signature(64, '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(list.constData()), static_cast<size_t>(list.size()));
    EVP_MD_CTX_free(context);
    return list + "#signature:" + signature.toBase64() + "\n";
  }
};

const QByteArray kDigest = QCryptographicHash::hash("file bytes", QCryptographicHash::Sha256);
const QByteArray kList = "download:http://h/update/a.txt\t.\t1.0.0\r\n"
                         "#sha256:" + kDigest.toHex() + "\thttp://h/update/a.txt\r\n";

TEST(UpdateListSignatureTest, OnlyTheUnchangedListSignedWithTheConfiguredKeyIsAccepted) {
  const KeyPair key;
  const KeyPair other;
  QByteArray changed = key.Signed(kList);
  changed[10] = 'X';
  struct Case {
    const char* what;
    QByteArray response;
    QByteArray keyPem;
    UpdateListVerdict verdict;
  };
  const Case cases[] = {
      {"signed", key.Signed(kList), key.PublicPem(), UpdateListVerdict::kAccepted},
      {"a changed byte", changed, key.PublicPem(), UpdateListVerdict::kBadSignature},
      {"no signature", kList, key.PublicPem(), UpdateListVerdict::kNoSignature},
      {"another key", other.Signed(kList), key.PublicPem(), UpdateListVerdict::kBadSignature},
      {"no key", key.Signed(kList), QByteArray(), UpdateListVerdict::kNoKey},
      {"not a key", key.Signed(kList), "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n",
       UpdateListVerdict::kNoKey},
      {"a line after the signature", key.Signed(kList) + "download:http://h/b\t.\t1.0.0\n", key.PublicPem(),
       UpdateListVerdict::kNoSignature},
  };
  for (const Case& c : cases) {
    CheckedUpdateList list;
    EXPECT_EQ(CheckUpdateList(c.response, c.keyPem, list), c.verdict) << c.what;
    // The text is handed out only with an accepted verdict, so a caller that overlooks a refusal
    // finds nothing to act on.
    EXPECT_EQ(list.text.isEmpty(), c.verdict != UpdateListVerdict::kAccepted) << c.what;
  }
}

TEST(UpdateListSignatureTest, TheDigestsComeFromTheSignedList) {
  const KeyPair key;
  CheckedUpdateList list;
  ASSERT_EQ(CheckUpdateList(key.Signed(kList), key.PublicPem(), list), UpdateListVerdict::kAccepted);
  // The accepted text is the list without its signature line.
  EXPECT_EQ(list.text, kList);
  QByteArray digest;
  ASSERT_TRUE(ListedDigestOf(list, "http://h/update/a.txt", digest));
  EXPECT_EQ(digest, kDigest);
  EXPECT_FALSE(ListedDigestOf(list, "http://h/update/b.txt", digest));
  EXPECT_TRUE(EveryStepHasDigest(list));

  // A step without a "#sha256:" line does not spoil the signature, so the missing digest shows up
  // only through EveryStepHasDigest, which a caller has to ask separately.
  const QByteArray withoutDigest = kList + "extract_zip:http://h/update/p.zip\tsub\t1.0.0\n";
  ASSERT_EQ(CheckUpdateList(key.Signed(withoutDigest), key.PublicPem(), list), UpdateListVerdict::kAccepted);
  EXPECT_FALSE(EveryStepHasDigest(list));
}

}  // namespace
