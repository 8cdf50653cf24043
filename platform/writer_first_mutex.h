#pragma once
// A reader-writer lock on which a waiting writer goes first: once a writer waits, new
// readers wait behind it. The standard shared mutex lets readers in while any reader
// holds the lock, so threads that look things up without pause keep a writer out for
// as long as they go on. Usable with std::unique_lock and std::shared_lock.
//
// A thread that holds the shared side must not take it again: with a writer waiting
// in between, the second take waits for that writer, which waits for the first.
#include <pthread.h>

namespace qv {

class WriterFirstMutex {
 public:
  WriterFirstMutex();
  ~WriterFirstMutex();
  WriterFirstMutex(const WriterFirstMutex&) = delete;
  WriterFirstMutex& operator=(const WriterFirstMutex&) = delete;

  void lock();
  bool try_lock();
  void unlock();
  void lock_shared();
  bool try_lock_shared();
  void unlock_shared();

 private:
  pthread_rwlock_t lock_;
};

}  // namespace qv
