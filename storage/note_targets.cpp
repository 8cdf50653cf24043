#include "storage/note_targets.h"

#include "common/guarded_value.h"
#include "common/messenger_mgr.h"
#include "common/toast_notification.h"
#include "common/window_handles.h"
#include "platform/window/deliver_on_window_thread.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/note_messages.h"

namespace {

std::unique_ptr<CString> CopyOrNull(const CString* text) {
  return text != nullptr ? std::make_unique<CString>(*text) : nullptr;
}

}  // namespace

NoteTargets CurrentNoteTargets() {
  const CMessengerMgr& manager = CMessengerMgr::GetInstance();
  NoteTargets targets;
  targets.noteTab = GetNoteTabWindow();
  targets.notesBox = GetNoteBoxWindow();
  targets.alarmTab = GetAlarmTabWindow();
  targets.mainWindow = manager.GetMainWnd();
  targets.separateAlarmTab = manager.UsesMainFunction(MAIN_FUNCTION_ALARM);
  return targets;
}

void PostWithNoteId(HWND hwnd, UINT message, WPARAM wParam, const CString* text) {
  if (hwnd == 0) return;
  qv::PostOwnedInLParam(hwnd, message, wParam, CopyOrNull(text));
}

void SendWithNoteId(HWND hwnd, UINT message, WPARAM wParam, const CString* text) {
  if (hwnd == 0 || !IsWindow(hwnd)) return;
  // A worker (the intake of a received note) posts: it never waits on the list's thread.
  if (!IsWindowOfThisThread(hwnd)) return PostWithNoteId(hwnd, message, wParam, text);
  qv::SendOwnedInLParam(hwnd, message, wParam, CopyOrNull(text));
}

void PostFolderUnreadCount(HWND hwnd, const CString& folderId, LPARAM count) {
  if (hwnd == 0) return;
  qv::PostOwned(hwnd, UM_FOLDER_COUNTS_CHANGED, std::make_unique<CString>(folderId), count);
}

void SendFolderUnreadCount(HWND hwnd, const CString& folderId, LPARAM count) {
  if (hwnd == 0 || !IsWindow(hwnd)) return;
  qv::SendOwned(hwnd, UM_FOLDER_COUNTS_CHANGED, std::make_unique<CString>(folderId), count);
}

namespace {

qv::CGuardedValue<std::vector<OpenNotice>>& Notices() {
  static qv::CGuardedValue<std::vector<OpenNotice>> notices;
  return notices;
}

}  // namespace

void RaiseNoteToast(const NoteToast& toast) {
  const bool summary = toast.kind == 19;
  PostToastNotification(static_cast<WORD>(toast.kind), toast.text, toast.key, toast.peerId, toast.peerName, CString(),
                        CString(), summary ? 1 : 0, summary ? 1 : 0, 0);
}

void JoinOpenNoticeList(const OpenNotice& notice) {
  Notices().With([&](std::vector<OpenNotice>& list) { list.push_back(notice); });
}

void LeaveOpenNoticeList(HWND hwnd) {
  Notices().With([&](std::vector<OpenNotice>& list) {
    std::erase_if(list, [hwnd](const OpenNotice& n) { return n.hwnd == hwnd; });
  });
}

bool RefillOpenNotice(int kind, const CString& peerId, const NoteToast& refill) {
  std::function<void(const NoteToast&)> target;
  Notices().With([&](const std::vector<OpenNotice>& list) {
    for (const OpenNotice& n : list) {
      if (n.kind == kind && n.peerId == peerId && IsWindow(n.hwnd)) {
        target = n.refill;
        break;
      }
    }
  });
  if (!target) return false;
  target(refill);
  return true;
}

bool RefillNewestOpenNotice(int kind, const CString& key, const NoteToast& refill) {
  std::function<void(const NoteToast&)> target;
  Notices().With([&](const std::vector<OpenNotice>& list) {
    for (auto n = list.rbegin(); n != list.rend(); ++n) {
      if (n->kind == kind && n->key == key && IsWindow(n->hwnd)) {
        target = n->refill;
        break;
      }
    }
  });
  if (!target) return false;
  target(refill);
  return true;
}

HWND FindOpenNotice(int kind, const CString& key) {
  HWND found = 0;
  Notices().With([&](const std::vector<OpenNotice>& list) {
    for (const OpenNotice& n : list) {
      if (n.kind == kind && n.key == key && IsWindow(n.hwnd)) {
        found = n.hwnd;
        break;
      }
    }
  });
  return found;
}

std::vector<HWND> OpenNoticesOfKind(int kind) {
  std::vector<HWND> found;
  Notices().With([&](const std::vector<OpenNotice>& list) {
    for (const OpenNotice& n : list) {
      if (n.kind == kind && IsWindow(n.hwnd)) found.push_back(n.hwnd);
    }
  });
  return found;
}

std::vector<OpenNotice> OpenNoticeSnapshot() {
  std::vector<OpenNotice> snapshot;
  Notices().With([&](const std::vector<OpenNotice>& list) {
    for (const OpenNotice& n : list) {
      if (IsWindow(n.hwnd)) snapshot.push_back(n);
    }
  });
  return snapshot;
}

void ChangeOpenNotice(HWND hwnd, int kind, const CString& peerId) {
  Notices().With([&](std::vector<OpenNotice>& list) {
    for (OpenNotice& n : list) {
      if (n.hwnd != hwnd) continue;
      n.kind = kind;
      n.peerId = peerId;
    }
  });
}
