/*
 * Computes SHA-256 and SHA-1 digests with OpenSSL's EVP functions and turns them into hexadecimal
 * text. SHA-256 is a single call without a status, while SHA-1 goes through Sha1Hasher, which must
 * be acquired, fed and finished in that order. Its status record carries a failure out to the free
 * functions, which then return an empty result.
 */
#include "common/digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include "platform/text_codec.h"

namespace {

// Takes the oldest entry off OpenSSL's error queue for this thread, so a second call would give
// the next entry, or 0 when none is left.
DWORD LastLibraryError() { return static_cast<DWORD>(ERR_get_error()); }

}  // namespace

void Sha256Digest(const void* bytes, std::size_t count, std::uint8_t out[32]) {
  unsigned int length = 0;
  EVP_Digest(bytes, count, out, &length, EVP_sha256(), nullptr);
}

CString Sha256HexUpper(const CString& text) {
  const QByteArray ansi = qv::ToAnsi(text);
  std::uint8_t digest[32];
  Sha256Digest(ansi.constData(), static_cast<std::size_t>(ansi.size()), digest);
  return QString::fromStdString(DigestBytesToHex(DigestBytes(digest, digest + 32), true));
}

Sha1Hasher::~Sha1Hasher() { Release(); }

// The message is what marks a failure: calls made in the wrong order are reported with code 0, so
// callers must not test the code alone.
void Sha1Hasher::Fail(DWORD code, const char* message) {
  status_.code = code;
  status_.message = message;
}

// Both free functions accept null, and resetting the pointers makes IsAcquired false, so calling
// this again, as the destructor does after Finish, is harmless.
void Sha1Hasher::Release() {
  EVP_MD_free(hash_);
  EVP_MD_CTX_free(provider_);
  hash_ = nullptr;
  provider_ = nullptr;
}

bool Sha1Hasher::Acquire() {
  status_ = HashStatus();
  // A second Acquire fails without disturbing the hash in progress, which can still be updated and
  // finished.
  if (IsAcquired()) {
    Fail(0, "Cryptographic provider already acquired!");
    return false;
  }
  // Dropped here so that a run that fails later cannot show the digest of an earlier one.
  digest_.clear();
  Release();
  provider_ = EVP_MD_CTX_new();
  if (provider_ == nullptr) {
    Fail(LastLibraryError(), "Failed to acquire cryptographic context.");
    return false;
  }
  hash_ = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  if (hash_ == nullptr || EVP_DigestInit_ex2(provider_, hash_, nullptr) != 1) {
    Fail(LastLibraryError(), "Failed to acquire cryptographic context.");
    Release();
    return false;
  }
  return true;
}

bool Sha1Hasher::Update(const void* bytes, std::size_t count) {
  status_ = HashStatus();
  if (!IsAcquired()) {
    Fail(0, "Cryptographic provider not acquired!");
    return false;
  }
  if (EVP_DigestUpdate(provider_, bytes, count) != 1) {
    Fail(LastLibraryError(), "Updating hash failed!");
    return false;
  }
  return true;
}

// The digest is copied into digest_ before the context is released, so Digest() stays readable
// afterwards and the object can be acquired again.
bool Sha1Hasher::Finish() {
  status_ = HashStatus();
  if (!IsAcquired()) {
    Fail(0, "Cryptographic provider not acquired!");
    return false;
  }
  bool ok = false;
  const int size = EVP_MD_get_size(hash_);
  if (size < 0) {
    Fail(LastLibraryError(), "Failed computing hash length!");
  } else if (size > 0) {
    digest_.assign(static_cast<std::size_t>(size), 0);
    unsigned int written = 0;
    if (EVP_DigestFinal_ex(provider_, digest_.data(), &written) != 1) {
      Fail(LastLibraryError(), "Failed retrieving hash value!");
    } else {
      ok = true;
    }
  }
  Release();
  return ok;
}

DigestBytes ComputeSha1Digest(const std::string& bytes, HashStatus* status) {
  Sha1Hasher hasher;
  // The chain stops at the first failed step because a further call would reset the status and
  // hide the cause.
  if (hasher.Acquire() && hasher.Update(bytes.data(), bytes.size())) hasher.Finish();
  if (status != nullptr) *status = hasher.Status();
  // Decided by the message, not by the digest's size: when retrieving the value fails, digest_
  // already holds 20 zero bytes.
  return hasher.Status().message.empty() ? hasher.Digest() : DigestBytes();
}

std::string DigestBytesToHex(const DigestBytes& bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    // High half first: 0xAF gives 0xAF >> 4 = 10, "A", then 0xAF & 0x0f = 15, "F".
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 0x0f]);
  }
  return hex;
}

std::string Sha1DigestToHex(const std::string& bytes, bool upperCase, HashStatus* status) {
  return DigestBytesToHex(ComputeSha1Digest(bytes, status), upperCase);
}

CString Sha1HexOfText(const CString& text) {
  if (text.isEmpty()) return {};
  const QByteArray ansi = qv::ToAnsi(text);
  HashStatus status;
  const std::string hex = Sha1DigestToHex(ansi.toStdString(), false, &status);
  return status.message.empty() ? QString::fromStdString(hex) : CString();
}
