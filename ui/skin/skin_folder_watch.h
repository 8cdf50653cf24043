#pragma once
// What was found in the program's Skins folder stays true until the kernel reports a
// change there. Each folder from the Skins folder down to a looked-at file, and the
// file itself, is watched; any report (a write, a new date, a file created, removed or
// renamed, a folder moved, an overflowing queue) forgets every watch at once. The
// reports are read without waiting when a look-up batch starts: a change made before
// the batch is already queued then, so the batch never trusts what it replaced. On a
// network file system nothing is watched: the kernel hears no other machine's change.
#include <set>

#include "platform/win_types.h"

namespace qv {

class SkinFolderWatch {
 public:
  SkinFolderWatch() = default;
  ~SkinFolderWatch();
  SkinFolderWatch(const SkinFolderWatch&) = delete;
  SkinFolderWatch& operator=(const SkinFolderWatch&) = delete;

  // False when anything was reported since the last call, or nothing is watched:
  // everything watched is then forgotten.
  bool StillQuiet();
  // Watches the folders from `folder` (ending in '/') down to `path`'s own, and the
  // file when it is there; false when a folder's watch could not be set or a folder or
  // the file lies on a file system that does not report every change (the path must
  // then be looked at again each time). Called before the file is looked at, so that a
  // change right after the look is reported.
  bool Watch(const CString& folder, const CString& path);
  void Forget();

 private:
  bool WatchOne(const CString& path, bool folder);

  int fd_ = -1;
  std::set<CString> watched_;
};

}  // namespace qv
