#pragma once
// A window that builds all its controls in one go resolves the same skin names and
// looks at the same skin files many times over (every button, edit and list asks for
// its pictures), and each look is a file-system call. Nothing on disk is expected to
// change within that one synchronous step: while a batch is held on a thread, the
// skin look-ups of that thread (and the program folder's drawing switch every skinned
// control reads) remember what they found, and forget it when the outermost batch
// ends. Outside a batch every look-up asks the file system afresh.
// The controls' switches are read from the same INI files over and over too: a batch
// holds a profile read batch for as long (platform/profile_file.h).
#include <map>
#include <optional>

#include "platform/profile_file.h"
#include "platform/win_types.h"

namespace qv {

class SkinLookupBatch {
 public:
  SkinLookupBatch();
  ~SkinLookupBatch();
  SkinLookupBatch(const SkinLookupBatch&) = delete;
  SkinLookupBatch& operator=(const SkinLookupBatch&) = delete;

 private:
  ProfileReadBatch profiles_;
};

// A number for the batch held on this thread now (a new one for each outermost
// batch), 0 when none is held: look-ups keep their memo under it.
unsigned CurrentSkinLookupBatch();
// The skin names resolved in this thread's batch (name to path); null outside one.
std::map<CString, CString>* BatchedSkinPaths();
// Whether the skin's Custom folder is there, once looked at in this thread's batch
// (unset before); null outside one.
std::optional<bool>* BatchedCustomSkinFolder();

// A value worked out at most once within this thread's batch, and afresh on every
// call outside one. Held thread_local by its one user:
//   thread_local qv::BatchMemo<CString> folder;
//   return folder.Get([] { return ReadTheFolder(); });
template <typename T>
class BatchMemo {
 public:
  template <typename Make>
  const T& Get(Make make) {
    const unsigned batch = CurrentSkinLookupBatch();
    if (batch == 0 || batch != madeIn_) {
      value_ = make();
      madeIn_ = batch;
    }
    return value_;
  }

 private:
  unsigned madeIn_ = 0;
  T value_{};
};

}  // namespace qv
