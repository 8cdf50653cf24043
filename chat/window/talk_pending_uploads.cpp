/*
 * Keeps the keys of running uploads and, for some of them, a time key, so that a closing room can
 * cancel them all.
 */
#include "chat/window/talk_pending_uploads.h"

#include "net/file_transfer_mgr.h"
#include "storage/db_emulator.h"

void TalkPendingUploads::Add(const CString& key, const CString& timeKey) {
  keys_.insert(key);
  // Adding a key again with an empty time key leaves the earlier one in place.
  if (!timeKey.isEmpty()) timeKeys_[key] = timeKey;
}

void TalkPendingUploads::Remove(const CString& key) {
  keys_.erase(key);
  timeKeys_.erase(key);
}

CString TalkPendingUploads::TimeKeyOf(const CString& key) const {
  const auto found = timeKeys_.find(key);
  return found != timeKeys_.end() ? found->second : CString();
}

void TalkPendingUploads::Clear() {
  keys_.clear();
  timeKeys_.clear();
}

void TalkPendingUploads::CancelAll(const CString& roomId, bool conference) {
  for (const CString& key : keys_) {
    CFileTransferMgr::GetInstance().CancelFileTransfer(key, TRUE);
    // Runs once for each cancelled upload, under the key its line shares.
    if (!conference) CDBEmulator::GetInstance().DeleteChatLineInQueueOrder(roomId, key);
  }
  Clear();
}
