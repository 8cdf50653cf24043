/*
 * Wraps a pthread read-write lock set to prefer writers; a failed setup or blocking take ends the
 * program.
 */
#include "platform/writer_first_mutex.h"

#include <cstdlib>

namespace qv {

namespace {

// The lock cannot work without its attributes; there is nothing sensible to go on with.
void Require(int result) {
  if (result != 0) std::abort();
}

}  // namespace

WriterFirstMutex::WriterFirstMutex() {
  pthread_rwlockattr_t attributes;
  Require(pthread_rwlockattr_init(&attributes));
  // With glibc the plain PREFER_WRITER kind still lets new readers pass a waiting writer; the
  // NONRECURSIVE kind is the one that holds them back.
  Require(pthread_rwlockattr_setkind_np(&attributes, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP));
  Require(pthread_rwlock_init(&lock_, &attributes));
  pthread_rwlockattr_destroy(&attributes);
}

WriterFirstMutex::~WriterFirstMutex() { pthread_rwlock_destroy(&lock_); }

void WriterFirstMutex::lock() { Require(pthread_rwlock_wrlock(&lock_)); }
// Any error counts as not taken, so nothing aborts here.
bool WriterFirstMutex::try_lock() { return pthread_rwlock_trywrlock(&lock_) == 0; }
void WriterFirstMutex::unlock() { pthread_rwlock_unlock(&lock_); }
void WriterFirstMutex::lock_shared() { Require(pthread_rwlock_rdlock(&lock_)); }
bool WriterFirstMutex::try_lock_shared() { return pthread_rwlock_tryrdlock(&lock_) == 0; }
void WriterFirstMutex::unlock_shared() { pthread_rwlock_unlock(&lock_); }

}  // namespace qv
