#pragma once
// Digests: SHA-256 (hash placeholders of link templates, the lock screen) and
// SHA-1 (the login view), with their hexadecimal forms. Texts are hashed as their
// bytes in the ANSI code page, the form the server hashes them in.
#include <openssl/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

using DigestBytes = std::vector<std::uint8_t>;

// ---- SHA-256 (cannot fail) -----------------------------------------------------------
void Sha256Digest(const void* bytes, std::size_t count, std::uint8_t out[32]);
// 64 upper-case hexadecimal digits; an empty text is hashed like any other.
CString Sha256HexUpper(const CString& text);

// ---- SHA-1 with a status record --------------------------------------------------------
struct HashStatus {
  DWORD code = 0;        // the library's error code of the failed step, or 0
  std::string message;   // "" when nothing failed
};

// Acquire, Update as often as needed, Finish. Every call first resets the status;
// a failed call sets it and returns false.
class Sha1Hasher {
 public:
  Sha1Hasher() = default;
  Sha1Hasher(const Sha1Hasher&) = delete;
  Sha1Hasher& operator=(const Sha1Hasher&) = delete;
  ~Sha1Hasher();

  bool Acquire();
  bool Update(const void* bytes, std::size_t count);
  // Reads the digest; releases the hash whatever the outcome.
  bool Finish();

  const HashStatus& Status() const { return status_; }
  const DigestBytes& Digest() const { return digest_; }

 private:
  bool IsAcquired() const { return provider_ != nullptr && hash_ != nullptr; }
  void Fail(DWORD code, const char* message);
  void Release();

  HashStatus status_;
  EVP_MD_CTX* provider_ = nullptr;
  EVP_MD* hash_ = nullptr;
  DigestBytes digest_;
};

// The SHA-1 of the bytes (empty on failure), and the final status when asked.
DigestBytes ComputeSha1Digest(const std::string& bytes, HashStatus* status = nullptr);
// Two zero-padded hexadecimal digits a byte, lower case unless `upperCase`.
std::string DigestBytesToHex(const DigestBytes& bytes, bool upperCase = false);
std::string Sha1DigestToHex(const std::string& bytes, bool upperCase = false, HashStatus* status = nullptr);
// 40 lower-case digits; "" for an empty text and when hashing failed.
CString Sha1HexOfText(const CString& text);
