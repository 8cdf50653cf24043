/*
 * Takes one open request through the rules that may refuse or change it, then has the window
 * factory make the window. The steps edit the same request in place, so their order counts:
 * blocked receivers go and delegates come in first, then the names are rebuilt for the resulting
 * ids, and the receiver limit counts that final list. A reading request leaves early when its note
 * is already open. Users the store does not know are asked for last, because the request for their
 * records needs the new window's handle.
 */
#include "notes/write/note_window_opener.h"

#include <any>

#include "common/alert_box.h"
#include "common/delegate_recipients.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/main_window_messages.h"
#include "common/open_window_list.h"
#include "common/queued_windows.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/window_factory.h"
#include "notes/write/note_window_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kNoteAuthorityBit = 2;
constexpr WORD kNoteWindowKind = 5;

HWND MainWindow() { return CMessengerMgr::GetInstance().GetMainWnd(); }

// Ids and names are parallel by index, but the name list may be shorter, so its end is checked
// separately. The index must be valid for the ids.
void RemoveAt(OPEN_MESSAGE_PARAM& request, qsizetype at) {
  request.recipientIds.removeAt(at);
  if (at < request.recipientNames.size()) request.recipientNames.removeAt(at);
}

// The barrier and block walk of a new note; false (after the alert) when a barred
// receiver stops it.
bool PassesBarrierAndBlocks(OPEN_MESSAGE_PARAM& request) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const bool barrier = store.GetConfigValue(QStringLiteral("CHINESS_WALL")) == QLatin1String("Y");
  // The index stays put after a removal because the next receiver slides into the freed place:
  // with A, B, C and B blocked, C is looked at next at index 1.
  for (qsizetype at = 0; at < request.recipientIds.size();) {
    const CString id = request.recipientIds[at];
    // The user's own id passes both the barrier and the block list.
    if (IsSameUserId(id)) {
      ++at;
      continue;
    }
    // Tested before the block list, so a receiver who is both barred and blocked stops the whole
    // note instead of being dropped silently.
    if (barrier && store.GetUserMessageAvailability(id) == 0) {
      ShowAlertBox(Text("ST_CHINESS_WALL_CANNOT_MESSAGE_USER", u"해당 부서의 사용자에게는 쪽지를 보낼 수 없습니다."),
                   MainWindow());
      return false;
    }
    if (store.IsBlockedUser(QStringLiteral("M"), id)) {
      RemoveAt(request, at);
      continue;
    }
    ++at;
  }
  return true;
}

void AddDelegates(OPEN_MESSAGE_PARAM& request) {
  if (qv::SiteProfile().Get(&SiteProfileValues::delegateRecipients) == 0) return;
  CStringArray ids, names;
  AddDelegateRecipients(MainWindow(), request.recipientIds, request.recipientNames, ids, names);
  // The receivers are replaced only when both lists come back filled; otherwise the request keeps
  // its own.
  if (!ids.isEmpty() && !names.isEmpty()) {
    request.recipientIds = ids;
    request.recipientNames = names;
  }
}

HWND ReshowOpenReader(const CString& key) {
  IOpenFrame* frame = FindOpenWindow(kNoteWindowKind, CStringArray{key});
  if (frame == nullptr) return 0;
  const HWND window = frame->GetFrameHwnd();
  if (CUWindowFactory::GetInstance().GetNoteGeneration() == 2) {
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::SendMessage(window, UM_MARK_NOTE_READ, 0, 0);
  } else {
    ::ShowWindow(window, SW_RESTORE);
  }
  ::SetForegroundWindow(window);
  return window;
}

// Display names from the directory cache. A cached user whose name field has fewer
// than three parts keeps the caller's name, so that ids and names stay parallel.
CStringArray RebuildNames(OPEN_MESSAGE_PARAM& request, CStringArray& missing) {
  // Walks the ids once and builds one name for each id that stays. RemoveAt shortens both lists of
  // the request together, so the given name at the same index still belongs to the id.
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringArray names;
  for (qsizetype at = 0; at < request.recipientIds.size();) {
    const CString id = request.recipientIds[at];
    const CString given = at < request.recipientNames.size() ? request.recipientNames[at] : CString();
    // The own id is dropped only when the caller set the flag; without it a note to oneself keeps
    // its receiver.
    if ((request.flags & NOTE_OPEN_DROP_OWN_ID) && IsSameUserId(id)) {
      RemoveAt(request, at);
      continue;
    }
    if (const User* user = store.FindUser(id)) {
      const CStringArray parts = user->info.split(QLatin1Char('#'));
      names << (parts.size() >= 3 ? FormatUserNameList(parts) : given);
    } else {
      missing << id;
      names << given;
    }
    ++at;
  }
  return names;
}

// Marks the key for second-generation windows only. The own-group mark wins over the sub-part
// setting: key "12" becomes "{GROUP_MY}12" whenever isMyGroup is set, and "{GROUP_EXCLUDE}12" when
// neither value is.
void PrefixGroupKey(OPEN_MESSAGE_PARAM& request) {
  if (request.groupKey.isEmpty() || CUWindowFactory::GetInstance().GetNoteGeneration() != 2) return;
  // The open-ended "{GROUP" matches all three marks, so a key that already has one does not get a
  // second.
  if (request.groupKey.startsWith(QLatin1String("{GROUP"))) return;
  if (request.isMyGroup != 0) request.groupKey.prepend(QStringLiteral("{GROUP_MY}"));
  else if (request.withSubParts == 0) request.groupKey.prepend(QStringLiteral("{GROUP_EXCLUDE}"));
  else request.groupKey.prepend(QStringLiteral("{GROUP}"));
}

bool OverReceiverLimit(const OPEN_MESSAGE_PARAM& request) {
  const CString limit = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("MAX_USER_MSG"));
  // An empty setting means no limit. The limit itself is still allowed: with "50", 50 receivers
  // pass and 51 are refused.
  if (limit.isEmpty() || request.recipientIds.size() <= limit.toInt()) return false;
  CString text = Text("ST_MAXIMUM_MESSAGE",
                      u"쪽지 수신자 인원(<MAX_COUNT>명)을 초과하였습니다.\r\n\r\n※ 수신자 제한 인원 대상에서 부서는 제외됩니다.");
  text.replace(QLatin1String("<MAX_COUNT>"), limit);
  ShowAlertBox(text, MainWindow());
  return true;
}

}  // namespace

HWND OpenNoteWindowChecked(OPEN_MESSAGE_PARAM& request) {
  if (!CMessengerMgr::GetInstance().UsesMainFunction(kNoteAuthorityBit)) return 0;
  if (request.Writes()) {
    if (!PassesBarrierAndBlocks(request)) return 0;
    AddDelegates(request);
  }
  if (request.Reads()) {
    // Comes before the names are rebuilt and the limit is checked, so a note that is already open
    // is shown again without either.
    if (const HWND open = ReshowOpenReader(request.key)) return open;
  }
  CStringArray missing;
  request.recipientNames = RebuildNames(request, missing);
  PrefixGroupKey(request);
  if (OverReceiverLimit(request)) return 0;
  CUWindowFactory::NoteWindowAsk ask;
  ask.reuseOpenWindow = request.Reads();
  // std::any takes a copy of the request, so every change to it has to be made before this line.
  // The note-window creator casts back to exactly OPEN_MESSAGE_PARAM.
  CWnd* frame = CUWindowFactory::GetInstance().CreateMessageWindow(ask, std::any(request));
  if (frame == nullptr || frame->GetSafeHwnd() == 0) return 0;
  const HWND window = frame->GetSafeHwnd();
  ::ShowWindow(window, request.showCommand);
  // A window shown without activation must not take the focus from what the user is doing.
  if (request.showCommand != SW_SHOWNOACTIVATE) ::SetForegroundWindow(window);
  if (request.flags & NOTE_OPEN_ASK_MISSING) {
    for (const CString& id : missing) RequestUserInfo(id, window);
  }
  return window;
}

HWND FindReadReceiptWindow(const CString& noteKey) {
  IOpenFrame* frame = FindMessageResultWindow(noteKey);
  return frame != nullptr ? frame->GetFrameHwnd() : HWND(0);
}

void RequestUserInfo(const CString& userId, HWND window) {
  // The window is queued before the request is posted, so it is already on record when the main
  // window handles the message.
  QueueWindowForKey(userId, window);
  qv::PostOwned(MainWindow(), UM_REQUEST_USERINFO, std::make_unique<CString>(userId));
}

void RequestUserInfoList(const CStringArray& userIds, HWND window) {
  if (userIds.isEmpty()) return;
  // Each id is queued separately, but a single message carries them all, joined by TABs.
  for (const CString& id : userIds) QueueWindowForKey(id, window);
  qv::PostOwned(MainWindow(), UM_REQUEST_USERINFO, std::make_unique<CString>(userIds.join(QLatin1Char('\t'))));
}
