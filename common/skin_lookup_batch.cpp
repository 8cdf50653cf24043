#include "common/skin_lookup_batch.h"

namespace qv {
namespace {

struct BatchState {
  int depth = 0;
  unsigned current = 0;
  unsigned last = 0;
  std::map<CString, CString> paths;
  std::optional<bool> customFolder;
};

BatchState& State() {
  thread_local BatchState state;
  return state;
}

}  // namespace

SkinLookupBatch::SkinLookupBatch() {
  BatchState& state = State();
  if (state.depth++ == 0) {
    state.current = ++state.last;
    if (state.current == 0) state.current = ++state.last;  // 0 means "none"
  }
}

SkinLookupBatch::~SkinLookupBatch() {
  BatchState& state = State();
  if (--state.depth > 0) return;
  state.current = 0;
  state.paths.clear();
  state.customFolder.reset();
}

unsigned CurrentSkinLookupBatch() { return State().current; }

std::map<CString, CString>* BatchedSkinPaths() {
  BatchState& state = State();
  return state.depth > 0 ? &state.paths : nullptr;
}

std::optional<bool>* BatchedCustomSkinFolder() {
  BatchState& state = State();
  return state.depth > 0 ? &state.customFolder : nullptr;
}

}  // namespace qv
