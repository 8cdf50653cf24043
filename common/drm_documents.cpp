/*
 * Keeps one process-wide decryptor behind a mutex and passes documents to it.
 */
#include "common/drm_documents.h"

#include <mutex>

namespace {

std::mutex g_lock;
DrmDecryptor g_decryptor;

}  // namespace

void InstallDrmDecryptor(DrmDecryptor decryptor) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_decryptor = std::move(decryptor);
}

int DecryptDrmDocument(const CString& path, CString* usedPath) {
  DrmDecryptor decryptor;
  {
    // Copied under the lock but called outside it, so a slow decryptor does not block
    // InstallDrmDecryptor and may even call it.
    std::lock_guard<std::mutex> hold(g_lock);
    decryptor = g_decryptor;
  }
  CString decrypted;
  const int answer = decryptor ? decryptor(path, &decrypted) : kDrmUnprotected;
  // A decrypted answer without a path also falls back to the given path, so the caller does not
  // receive an empty one.
  if (usedPath != nullptr) *usedPath = answer == kDrmDecrypted && !decrypted.isEmpty() ? decrypted : path;
  return answer;
}
