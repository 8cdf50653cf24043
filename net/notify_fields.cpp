#include "net/notify_fields.h"

#include <atomic>
#include <stdexcept>

#include "common/id_list.h"
#include "common/session_state.h"
#include "platform/window/window_api.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"

CStringArray FieldLines(const CString& field) { return field.split(QLatin1Char('\n')); }

CString LineOr(const CStringArray& lines, qsizetype index) {
  return index >= 0 && index < lines.size() ? lines[index] : CString();
}

const CString& LineAt(const CStringArray& lines, qsizetype index) {
  if (index < 0 || index >= lines.size()) {
    throw std::out_of_range("record line " + std::to_string(index) + " of " + std::to_string(lines.size()));
  }
  return lines[index];
}

CString OwnIdForRecords() { return StripIdSuffix(GetMyUserId()); }

bool IsBatchOpen() { return IsReservedSyncActive(); }

namespace {
std::atomic<bool> g_batchNoteArrived{false};
}  // namespace

void MarkBatchNoteArrived() { g_batchNoteArrived = true; }
bool TakeBatchNoteArrived() { return g_batchNoteArrived.exchange(false); }

void CloseFirstOpenToast(int kind, const CString& key) {
  const HWND toast = FindOpenNotice(kind, key);
  if (toast != 0) SendMessage(toast, WM_CLOSE, 0, 0);
}

void CloseAllOpenToasts(int kind) {
  for (const HWND toast : OpenNoticesOfKind(kind)) PostMessage(toast, WM_CLOSE, 0, 0);
}
