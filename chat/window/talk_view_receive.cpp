// The chat view's receiving side: the lines its frame passes on (UM_NOTIFY_NEW_TALK)
// before the transcript shows them, the read receipts it sends when a line is read in
// front, when the room opens and when its frame is activated, the READY_CHAT probe
// that tells which members have the room open, presence changes of the members, and
// the "[DELETE_CHAT]" notice of a line deleted for everyone.
//
// A receipt goes out only from an online, writable view; the unread count of the room
// is reset in the local store whether or not one goes.
#include "chat/window/talk_edit.h"
#include "chat/window/talk_view.h"

#include <memory>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_view_title.h"
#include "common/broadcaster.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/chat_line_notice.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/room_info.h"
#include "storage/talk_record.h"

namespace {

const QString kDeleteChat = QStringLiteral("[DELETE_CHAT]");
const QString kConferenceNotice = QStringLiteral("$NOTIFICATION$");

bool Online() { return GETSINGLE(CMessengerMgr).IsClientOnline(); }

// The room's frame is the active chat window and not minimised.
bool IsFrameInFront(const CWnd& view, const CString& roomId) {
  CWnd* frame = view.GetParent();
  if (frame == nullptr || frame->m_hWnd == 0) return false;
  bool active = false;
  const HWND found = FindTalkWindowState(roomId, active);
  return found == frame->m_hWnd && active && !::IsIconic(found);
}

// A receipt goes out only from an online, writable view.
bool MaySendReceipts(const TalkRoomIdentity& room) { return Online() && !room.readOnly; }

// What READY_CHAT names for the answer to come back to: the frame, else the view.
HWND ProbeHandle(const CWnd& view) {
  CWnd* frame = view.GetParent();
  return frame != nullptr ? frame->m_hWnd : view.m_hWnd;
}

}  // namespace

int TalkReadCompleteLevel() {
  const short level = Switches().readCompleteLevel.load();
  return level >= 1 && level <= 3 ? level : 3;
}

bool IsTalkMembershipLine(const CString& content) {
  for (const CString& text : {Text("ST_TALK_JOIN_MESSAGE", u"님이 입장했습니다."),
                              Text("ST_TALK_OUT_MESSAGE", u"님이 퇴장했습니다."),
                              Text("ST_TALK_OUT_MESSAGE2", u"님이 나갔습니다.")}) {
    if (content.indexOf(text, 1) >= 1) return true;
  }
  return false;
}

// ---- a line comes in ----

// A member joined or left: the room's record has the new members, and the title and
// the member lists follow them.
void CTalkView::TakeMembershipChange() {
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(room_.id);
  if (room == nullptr) return;
  room_.memberIds = room->GetUserIds();
  room_.memberNames = room->GetUserNames();
  room_.storedName = room->GetRoomName();
  room_.BuildTitle();
  room_.BuildMemberKey();
  if (children_.transcript) children_.transcript->SetRoomMembers(room_.memberIds, room_.memberNames);
  panels_.RefillShownMembers();
  setup_.SetFrameCaption();
  Invalidate(FALSE);
  Relayout();
}

LRESULT CTalkView::OnNotifyNewTalk(WPARAM wParam, LPARAM) {
  std::unique_ptr<ChatLineNotice> notice = qv::TakePosted<ChatLineNotice>(wParam);
  if (!notice) return 0;
  const TALK_RECORD& line = notice->line;
  if (room_.conference && line.content.contains(kConferenceNotice)) {
    // A room notice goes to the conference text, without its marker.
    CString content = line.content;
    content.remove(content.indexOf(kConferenceNotice), kConferenceNotice.size());
    if (children_.conferenceText) children_.conferenceText->AppendEntry(line.talkerName, content, line.chatId);
    return 0;
  }
  const bool fromOther = !IsSameUserId(line.talkerId);
  if (fromOther && !room_.conference)
    readMarks_.ReadIncomingLine(room_, line, IsFrameInFront(*this, room_.id), MaySendReceipts(room_));
  if (line.talkerId == QLatin1String("%system%") && IsTalkMembershipLine(line.content)) TakeMembershipChange();
  if (fromOther && children_.transcript && !children_.transcript->IsLastRowShown()) {
    replies_.ShowBalloonFor(line);
  } else {
    replies_.HideBalloonAtEnd();
  }
  if (!children_.transcript || children_.transcript->GetSafeHwnd() == 0) return 0;
  qv::PostOwned(children_.transcript->GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
  return 0;
}

// ---- receipts on opening and activation ----

void CTalkView::SendReadOnActivate() {
  CString timeKey = MakeTimeKey(18);
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(room_.id);
  const bool unread = room != nullptr && room->GetUnreadCount() >= 1;
  if (unread && room->GetLastTalkDate() > timeKey) timeKey = room->GetLastTalkDate();
  CDBEmulator::GetInstance().ResetRoomUnreadCount(room_.id);
  if (!unread || !MaySendReceipts(room_)) return;
  const int level = TalkReadCompleteLevel();
  if (level >= 2 && !room_.SendsReceiptsToSelfOnly()) readMarks_.SendReceipt(room_, CString(), timeKey, false);
  readMarks_.StoreReadMark(room_, CString());
}

void CTalkView::FlushReadMarks() {
  CString timeKey = MakeTimeKey(18);
  if (children_.transcript && children_.transcript->GetRowCount() > 0) {
    const CString last =
        children_.transcript->GetCellTextOrEmpty(children_.transcript->GetRowCount() - 1, kTalkTimeKey);
    if (last > timeKey) timeKey = last;
  }
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (children_.transcript && children_.transcript->IsLastLineUnreadByMe()) {
    store.SaveReadComplete(GetMyUserId(), room_.id, timeKey, 0);
    if (IsMobilePushCountOn()) {
      const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(room_.id);
      CProcessor::GetInstance().RequestBadgeCount(QString::number(room != nullptr ? room->GetUnreadCount() : 0));
    }
    store.ResetRoomUnreadCount(room_.id);
  }
  if (readMarks_.pending.isEmpty()) return;
  const CString newest = readMarks_.pending.last();
  readMarks_.pending.clear();
  if (!MaySendReceipts(room_)) return;
  const bool selfOnly = room_.SendsReceiptsToSelfOnly();
  if (!selfOnly) {
    readMarks_.SendReceipt(room_, newest, timeKey, false);
  } else if (TalkViewSwitches().Get(&TalkViewOptions::selfReadReceipts)) {
    readMarks_.SendReceipt(room_, newest, timeKey, true);
  }
}

void CTalkView::MarkRoomRead() {
  if (m_hWnd == 0) return;
  if (!readMarks_.openingDone) {
    // The first call comes from the view's creation: the receipt of the opening.
    readMarks_.openingDone = true;
    readMarks_.SendOnOpen(room_, MaySendReceipts(room_));
    return;
  }
  SendReadOnActivate();
  FlushReadMarks();
}

void CTalkView::EnableInput() {
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0 && !room_.readOnly)
    children_.sendPanel->SetInputEnabled(TRUE);
}

void CTalkView::DisableInput() {
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) children_.sendPanel->SetInputEnabled(FALSE);
}

// ---- who has the room open ----

void TalkReadyMembers::SendProbe(const TalkRoomIdentity& room, const CString& ids, HWND answerTo) const {
  const unsigned long handle = static_cast<unsigned long>(answerTo);
  CProcessor::GetInstance().SendRelay("READY_CHAT\t%s\t%s\t%lu", ids, room.OwnMemberEntry(), handle);
}

void TalkReadyMembers::Probe(const TalkRoomIdentity& room, HWND answerTo) {
  if (room.conference || room.readOnly || !Online()) return;
  CStringArray others;
  for (const CString& id : room.memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (!IsSameUserId(id.trimmed())) others << id.trimmed();
  }
  if (others.isEmpty()) return;
  for (const CString& id : others) present[id] = CString();
  if (IsSite11Edition()) {
    for (const CString& id : others) SendProbe(room, id, answerTo);
  } else {
    SendProbe(room, others.join(QLatin1Char(',')), answerTo);
  }
}

// The hub's presence change: whose it is and their presence code.
LRESULT CTalkView::OnMemberPresence(WPARAM wParam, LPARAM) {
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  const CString& userId = change.id;
  const CString& status = change.text;
  if (userId.isEmpty() || IsSameUserId(userId)) return 0;
  const CString member = FindIdInList(room_.memberIds, userId);
  if (!room_.memberIds.split(QLatin1Char(',')).contains(member)) return 0;
  // Going away or busy brings the member's text into the absent list, coming back
  // takes it out.
  panels_.RefillAbsentList();
  if (status == QLatin1String("2") || status == QLatin1String("3")) {
    if (Online() && !room_.readOnly) ready_.SendProbe(room_, member, ProbeHandle(*this));
  } else if (auto entry = ready_.present.find(member); entry != ready_.present.end()) {
    entry->second.clear();
  }
  UpdateReadyMembers();
  return 0;
}

// The answer to READY_CHAT: the member and the text shown for them.
LRESULT CTalkView::OnMemberReadyAnswer(WPARAM wParam, LPARAM) {
  const MemberReadyAnswer answer = qv::TakePostedValue<MemberReadyAnswer>(wParam);
  const CString& userId = answer.userId;
  const CString& text = answer.text;
  if (userId.isEmpty()) return 0;
  const CString member = FindIdInList(room_.memberIds, userId);
  if (!room_.memberIds.split(QLatin1Char(',')).contains(member)) return 0;
  ready_.present[member] = text;
  UpdateReadyMembers();
  return 0;
}

// The transcript's delete-for-all: wParam heap chat id, lParam heap deletion time.
LRESULT CTalkView::OnSendDeleteChat(WPARAM wParam, LPARAM) {
  const LineDeletion deletion = qv::TakePostedValue<LineDeletion>(wParam);
  if (deletion.chatId.isEmpty() || !Online() || room_.readOnly) return 0;
  CProcessor::GetInstance().SendRoomNotify(deletion.chatId, room_.memberIds, room_.memberNames, room_.id,
                                           deletion.deletedAt, kDeleteChat);
  return 0;
}
