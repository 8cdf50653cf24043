// The chat view's send path: every line the user sends from the room (typed in the
// input panel, answered from the reply bar, sent unchanged) arrives as UM_SEND_TALK and
// goes through the rights, the information barrier and the room's kind: it is queued in
// the local store first and only then announced to the members (or, in a conference,
// kept as conference content and sent as "CFRCCHAT"). Lines with a file go on in
// talk_view_files.cpp.
#include "chat/window/talk_view.h"

#include "chat/transcript/talk_view.h"
#include "chat/window/room_name_setting.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view_options.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "files/documents/decrypt_mgr.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "users/pickers/user_picker_messages.h"

namespace {

// Asks the invitation picker of a room that had no line yet to take its first.
const QString kInvitePickerTitle = QStringLiteral(u"대화 사용자 초대");

HWND FrameHandle(CWnd* view) {
  CWnd* frame = view->GetParent();
  return frame != nullptr ? frame->m_hWnd : view->m_hWnd;
}

// The index of the member-list entry that names the signed-in user, or -1.
int OwnMemberIndex(const CStringArray& ids) {
  for (int i = 0; i < ids.size(); ++i)
    if (IsSameUserId(ids[i])) return i;
  return -1;
}

}  // namespace

CString MakeTalkChatId(const CString& ownId, const CString& timeKey) { return ownId + "_" + timeKey; }

TalkSenderFields TalkSenderOf(const CString& memberIds, const CString& memberNames) {
  const CStringArray ids = memberIds.split(QLatin1Char(','));
  const CStringArray names = memberNames.split(QLatin1Char(','));
  TalkSenderFields sender;
  sender.id = GetMyUserId();
  sender.display = GetMyName();
  sender.nickname = GetMyNickname();
  const int own = OwnMemberIndex(ids);
  if (own >= 0) {
    sender.id = ids[own].trimmed();
    if (own < names.size() && !names[own].trimmed().isEmpty()) sender.display = names[own].trimmed();
  }
  return sender;
}

// A member whose availability is 0 refuses every line of the room; only 2 passes
// without condition. Any other value means "chat without file transfer": such a
// member refuses every file and cloud-file line, not only pictures.
bool TalkLineSending::BarrierRefusesLine(bool withFile) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (store.GetConfigValue("CHINESS_WALL") != QLatin1String("Y")) return false;
  for (const CString& id : room_.memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (IsSameUserId(id.trimmed())) continue;
    const int availability = store.GetUserTalkAvailability(StripIdSuffix(id.trimmed()));
    if (availability == 2) continue;
    if (availability == 0) {
      const HWND mainWindow = GETSINGLE(CMessengerMgr).GetMainWnd();
      ShowAlertBox(Text("ST_CHINESS_WALL_CANNOT_TALK_USER", u"해당 부서의 사용자와 대화할 수 없습니다."),
                   mainWindow != 0 ? mainWindow : FrameHandle(&view_));
      return true;
    }
    if (!withFile) continue;
    ShowAlertBox(Text("ST_CHINESS_WALL_CANNOT_FILE", u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."), view_.m_hWnd);
    return true;
  }
  return false;
}

void TalkLineSending::NotifyInvitePickerOfFirstLine() {
  if (!room_.pendingFirstLine) return;
  room_.pendingFirstLine = FALSE;
  if (IOpenFrame* picker = FindSelectUserWindow(kInvitePickerTitle, room_.memberIds))
    ::PostMessage(picker->GetFrameHwnd(), UM_SET_GROUP_ROOM_RULE, 0, 0);
}

// The room list's member lists win when they differ from the view's (a member joined
// or left while the window was open).
void TalkLineSending::TakeRoomMembersWhenChanged() {
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(room_.id);
  if (room == nullptr) return;
  const CString ids = room->GetUserIds();
  if (ids.isEmpty() || ids == room_.memberIds) return;
  room_.memberIds = ids;
  room_.memberNames = room->GetUserNames();
  if (children_.transcript) children_.transcript->SetRoomMembers(room_.memberIds, room_.memberNames);
}

// The line goes into the local store (a conference's content, or the room's queued
// insert); false when the store refused it, and then nothing is sent.
bool TalkLineSending::StoreSentLine(const CString& content, const CString& chatId, const CString& timeKey) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (room_.conference) {
    const CString label = QStringList{GetMyDeptName(), GetMyPosition(), GetMyName()}.join(QLatin1Char(' '));
    return store.InsertConferenceContent(chatId, room_.id, GetMyUserId(), label, timeKey, content);
  }
  TakeRoomMembersWhenChanged();
  const TalkSenderFields sender = TalkSenderOf(room_.memberIds, room_.memberNames);
  if (store.QueueInsertChat(chatId, room_.id, sender.id, sender.display, sender.nickname, timeKey, content, true, true,
                            false) == 0) {
    DebugLog("chat: the store refused line %s of room %s; it was not sent\n", chatId, room_.id);
    return false;
  }
  return true;
}

void TalkLineSending::SendTextLine(const CString& text, bool withFontTag, const CString& chatId,
                                   const CString& timeKey) {
  const CString content = withFontTag ? view_.FormatFontTag() + text : text;
  if (!StoreSentLine(content, chatId, timeKey)) return;
  if (room_.conference) {
    CProcessor::GetInstance().SendCfrcChat(chatId, room_.id, content);
    return;
  }
  CProcessor::GetInstance().SendRoomNotify(chatId, room_.memberIds, room_.memberNames, room_.id, timeKey, content);
}

// wParam the line (with its attachment), lParam 0 (a typed line that takes the font
// tag) or 1 (a line sent unchanged).
LRESULT CTalkView::OnSendTalk(WPARAM wParam, LPARAM lParam) {
  const TalkLineToSend request = qv::TakePostedValue<TalkLineToSend>(wParam);
  const CString& line = request.line;
  const bool attachment = request.attachment.has_value();
  const CString second = request.attachment.value_or(CString());
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT) & TALK_BLOCK_TEXT) != 0) {
    ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), FrameHandle(this));
    return kTalkRequestRefused;
  }
  if (children_.roomNameBar != nullptr && children_.roomNameBar->m_hWnd != 0)
    children_.roomNameBar->PostMessage(WM_CLOSE, 0, 0);
  sending_.NotifyInvitePickerOfFirstLine();
  if (room_.readOnly) return 0;
  if (!GETSINGLE(CMessengerMgr).IsClientOnline()) {
    // Only a line that did not come from the input (which is disabled while offline)
    // can get here; it is not dropped without a word.
    ShowAlertBox(QStringLiteral(u"서버와 연결되어 있지 않아 보내지 못했습니다."), FrameHandle(this));
    return 0;
  }
  if (replies_.IsReplyMode()) replies_.End();
  if (children_.transcript && children_.transcript->GetSafeHwnd() != 0)
    children_.transcript->PostMessage(UM_LIST_SCROLL_TO_END, 0, 0);
  if (attachment && (GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT) & TALK_BLOCK_FILES) != 0) {
    ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), FrameHandle(this));
    return kTalkRequestRefused;
  }
  if (sending_.BarrierRefusesLine(attachment || IsTalkCloudLink(line))) return 0;
  // A protected document goes as its readable copy; one that cannot be read is not sent.
  CString path = second;
  if (attachment && !IsTalkCloudLink(line) && !TakeReadableDocument(path, m_hWnd)) return 0;
  const CString timeKey = MakeTimeKey(18);
  const CString chatId = MakeTalkChatId(GetMyUserId(), timeKey);
  replies_.KeepRepliedRow(line);
  if (attachment) {
    sending_.SendAttachmentLine(line, path, chatId, timeKey);
    return 0;
  }
  sending_.SendTextLine(line, lParam == 0, chatId, timeKey);
  return 0;
}
