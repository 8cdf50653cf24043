#pragma once
// The single-instance check: a per-user lock on a name, held for the lifetime of the
// object. The lock is the kernel's (flock on a file in the user's private runtime
// folder), so a process that crashed holds nothing: the file it leaves behind does
// not stop the next start.
#include <QString>

namespace qv {

class SingleInstance {
 public:
  explicit SingleInstance(const QString& name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another live process of this user holds the name.
  bool AlreadyRunning() const { return fd_ < 0 && checked_; }
  // False when there is no private folder to keep the lock in: the check could
  // not be made (and AlreadyRunning is false).
  bool Checked() const { return checked_; }

 private:
  int fd_ = -1;
  bool checked_ = false;
};

}  // namespace qv
