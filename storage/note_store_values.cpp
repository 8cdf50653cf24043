#include "storage/note_store_values.h"

#include <atomic>

#include "common/guarded_value.h"

namespace {

std::atomic<int> g_messageVersion{1};
std::atomic<bool> g_reservedSync{false};
std::atomic<bool> g_batchRefreshDue{false};
std::atomic<int> g_alarmListMode{2};
std::atomic<bool> g_keepBookmarkedAlarms{false};
std::atomic<bool> g_joinedAttachments{false};

qv::CGuardedValue<CString>& Marker() {
  static qv::CGuardedValue<CString> marker;
  return marker;
}

}  // namespace

int GetMessageVersion() { return g_messageVersion.load(); }
void SetMessageVersion(int version) { g_messageVersion = version; }

bool IsReservedSyncActive() { return g_reservedSync.load(); }
void SetReservedSyncActive(bool on) { g_reservedSync = on; }
CString GetReservedSyncMarker() { return Marker().Get(); }
void SetReservedSyncMarker(const CString& noteId) { Marker().Set(noteId); }
void SetBatchRefreshDue() { g_batchRefreshDue = true; }
bool TakeBatchRefreshDue() { return g_batchRefreshDue.exchange(false); }

int GetAlarmListMode() { return g_alarmListMode.load(); }
void SetAlarmListMode(int mode) { g_alarmListMode = mode; }

bool KeepsBookmarkedAlarms() { return g_keepBookmarkedAlarms.load(); }
void SetKeepsBookmarkedAlarms(bool on) { g_keepBookmarkedAlarms = on; }

bool UsesJoinedAttachmentEntries() { return g_joinedAttachments.load(); }
void SetUsesJoinedAttachmentEntries(bool on) { g_joinedAttachments = on; }
