/*
 * Opens the frame of one room, builds the chat view inside it and relays messages to that view.
 * OpenRoom stores the room's data in the members first, because OnCreate runs while the window is
 * being made and CreateView reads them there. When the view cannot be created the frame stays open
 * without one, so the handlers test for it before passing anything on. Payloads that arrive as
 * heap blocks are taken over before that test, so their ownership is settled either way.
 */
#include "chat/window/talk_window.h"

#include "common/conference_messages.h"

#include <algorithm>
#include <memory>

#include "chat/transcript/talk_view.h"
#include "chat/window/emoticon_window.h"
#include "chat/window/talk_member_list.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_window_messages.h"
#include "common/debug_log.h"
#include "net/notify_fields.h"
#include "net/transfer_done_message.h"
#include "platform/window/owned_post.h"
#include "storage/store_messages.h"
#include "common/id_list.h"
#include "common/site_code.h"
#include "storage/notice_windows.h"
#include "common/open_window_list.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "storage/chat_line_notice.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/talk_record.h"

// The handler chosen for a message also decides who owns its payload. OnPostToView and
// OnSendToView forward raw parameters and free nothing, so a message whose wParam is an owned
// block needs a handler that takes it over, as OnLineToView does.
BEGIN_MESSAGE_MAP(CTalkWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_ACTIVATE()
  ON_WM_SETFOCUS()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_MOVE()
  ON_WM_SIZE()
  ON_MESSAGE(WM_QUERYENDSESSION, &CTalkWindow::OnQueryEndSession)
  ON_MESSAGE(UM_PEER_REQUEST, &CTalkWindow::OnPeerRequest)
  ON_MESSAGE(UM_PEER_RESULT, &CTalkWindow::OnPeerResult)
  ON_MESSAGE(UM_SEND_PENDING_EMOTICON, &CTalkWindow::OnEmoticonPicked)
  ON_MESSAGE(UM_OPEN_ROOM_SETTINGS, &CTalkWindow::OnOpenRoomSettings)
  ON_MESSAGE(UM_OPEN_CONSULT_WINDOW, &CTalkWindow::OnOpenConsultWindow)
  ON_MESSAGE(UM_SHOW_MEMBER_DETAIL, &CTalkWindow::OnShowMemberDetail)
  ON_MESSAGE(UM_START_VIDEO_PANEL, &CTalkWindow::OnStartVideoPanel)
  ON_MESSAGE(UM_FRAME_CLOSED, &CTalkWindow::OnFrameClosed)
  ON_MESSAGE(UM_SET_OPACITY, &CTalkWindow::OnSetOpacity)
  ON_MESSAGE(UM_SEND_TALK, &CTalkWindow::OnPostToView)
  ON_MESSAGE(UM_NOTIFY_NEW_TALK, &CTalkWindow::OnLineToView)
  ON_MESSAGE(UM_READ_MARK, &CTalkWindow::OnReadNoticeToView)
  ON_MESSAGE(UM_TALK_AWAY_REPLY, &CTalkWindow::OnPostToView)
  ON_MESSAGE(UM_TALK_INVITE_USERS, &CTalkWindow::OnPostToView)
  ON_MESSAGE(UM_MEMBER_READ, &CTalkWindow::OnReadNoticeToView)
  ON_MESSAGE(UM_TALK_ROOM_NOTICE_RESULT, &CTalkWindow::OnPostToView)
  ON_MESSAGE(UM_TALK_ROOM_NOTICE_DELETED, &CTalkWindow::OnPostToView)
  ON_MESSAGE(UM_TALK_MEMBERS_CHANGED, &CTalkWindow::OnPostToView)
  ON_MESSAGE(UM_CHAT_SYNC_DONE, &CTalkWindow::OnSettingsChanged)
  ON_MESSAGE(UM_TALK_SEND_FILES, &CTalkWindow::OnSendToView)
  ON_MESSAGE(UM_TALK_READ_ONLY, &CTalkWindow::OnSendToView)
  ON_MESSAGE(UM_TALK_EXPORT_DAY, &CTalkWindow::OnSendToView)
  ON_MESSAGE(UM_TALK_HEAP_TEXT, &CTalkWindow::OnHeapTextForView)
  ON_MESSAGE(UM_TALK_FONT_CHANGE, &CTalkWindow::OnFontForView)
  ON_MESSAGE(UM_CHAT_LINE_DELETED, &CTalkWindow::OnToTranscript)
  ON_MESSAGE(UM_TRANSCRIPT_REDRAW, &CTalkWindow::OnTranscriptRedraw)
  ON_MESSAGE(UM_ADD_EMPTY_JOINER, &CTalkWindow::OnAddEmptyJoiner)
  ON_MESSAGE(UM_CONFERENCE_FILE_DONE, &CTalkWindow::OnConferenceFileDone)
  ON_MESSAGE(UM_TALK_DOWNLOAD_CREATED, &CTalkWindow::OnFreeLParam)
  ON_MESSAGE(UM_TALK_DOWNLOAD_PROGRESS, &CTalkWindow::OnIgnored)
END_MESSAGE_MAP()

CTalkWindow::CTalkWindow() = default;
// Defined here and not in the header, because destroying the member panel's unique_ptr needs the
// full type of CUTalkMemberList, which the header only declares.
CTalkWindow::~CTalkWindow() = default;

// ---- opening ----------------------------------------------------------------------

void CTalkWindow::SetRoomKind(int kind) { roomKind_ = kind; }

// The limit is not kept in the frame, so it has an effect only once OpenRoom has made the view.
void CTalkWindow::SetMemberLimit(int limit) {
  if (view_) view_->SetMemberLimit(limit);
}

// May come before or after OpenRoom: the flag is kept and CreateView applies it to a view made
// later.
void CTalkWindow::SetReadOnly() {
  readOnly_ = 1;
  if (view_) view_->EnterReadOnlyMode();
}

// Blanks are trimmed and repeats dropped, so "a, b,,a" with both ids unknown gives a and b once
// each.
CStringArray CTalkWindow::UnknownMembers(const CString& memberIds) {
  CStringArray unknown;
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& id : memberIds.split(QLatin1Char(','))) {
    const CString trimmed = id.trimmed();
    if (trimmed.isEmpty() || unknown.contains(trimmed)) continue;
    if (store.FindUser(trimmed) == nullptr) unknown << trimmed;
  }
  return unknown;
}

void CTalkWindow::RequestUnknownMembers() {
  const CStringArray unknown = UnknownMembers(memberIds_);
  if (!unknown.isEmpty()) CProcessor::GetInstance().RequestUserInfo(unknown);
}

BOOL CTalkWindow::OpenRoom(const RECT& rect, const CString& roomId, const CString& memberIds,
                           const CString& memberNames, const CString& roomName, int resizable, int movable,
                           int topmostKind, CWnd* parent, int isConference, int viewOption1, int viewOption2,
                           int viewOption3) {
  roomId_ = roomId;
  memberIds_ = memberIds;
  memberNames_ = memberNames;
  roomName_ = roomName;
  isConference_ = isConference;
  viewOption1_ = viewOption1;
  viewOption2_ = viewOption2;
  viewOption3_ = viewOption3;
  RequestUnknownMembers();
  return CreateFrame(&rect, resizable, movable, topmostKind, parent);
}

int CTalkWindow::OnCreate(LPCREATESTRUCT cs) {
  // The kind separates conference rooms from other chats and depends on isConference_, which
  // OpenRoom has set by now.
  SetWindowKind(isConference_ ? kConferenceWindowKind : kTalkWindowKind);
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  SetCaptionHeight(kTalkCaptionHeight);
  CreateView();
  const SiteProfileValues profile = qv::SiteProfile().Get();
  SetMinTrackSize(profile.talkWindowMinWidth, profile.talkWindowMinHeight);
  // The id is 1005 and the period 25 seconds; OnDestroy stops the timer for conference rooms.
  if (isConference_) SetTimer(kTalkKeepAliveTimer, kTalkKeepAliveMs);
  if (!IsSite11Edition()) CreateMemberPanel();
  // A one-shot timer: OnTimer kills it on its first tick, after 100 ms, and then moves the focus
  // to the view. A deleted room does not get this focus step.
  if (!IsRoomDeleted()) SetTimer(kTalkFocusTimer, 100);
  return 0;
}

// Runs once from OnCreate. A failed creation resets view_ to null, which the other methods take as
// "no view", and does not stop the frame from opening.
void CTalkWindow::CreateView() {
  view_ = MakeTalkViewPane();
  if (!view_) return;
  TALK_PANE_ROOM room;
  room.roomId = roomId_;
  room.memberIds = memberIds_;
  room.memberNames = memberNames_;
  room.roomName = roomName_;
  room.isConference = isConference_;
  room.viewOption1 = viewOption1_;
  // The bits of SetRoomKind are merged in here, so setting them after OpenRoom no longer reaches
  // the view. Option 1 with the group bit 2 gives 3.
  room.viewOption2 = viewOption2_ | roomKind_;
  room.viewOption3 = viewOption3_;
  if (!view_->CreatePane(CRect(), this, kTalkViewBackColour, room)) {
    DebugLog("chat window: the chat view of room %s could not be created\n", qPrintable(roomId_));
    view_.reset();
    return;
  }
  if (readOnly_) view_->EnterReadOnlyMode();
  if (CWnd* window = view_->Window()) window->ShowWindow(SW_SHOW);
}

// A room the manager does not know counts as not deleted.
bool CTalkWindow::IsRoomDeleted() const {
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId_);
  return room != nullptr && room->IsDeleted();
}

// Null both without a view and when the view has no window, so callers need just one test.
CWnd* CTalkWindow::ViewWindow() const { return view_ ? view_->Window() : nullptr; }
CUTalkView* CTalkWindow::Transcript() const { return view_ ? view_->Transcript() : nullptr; }

CStringArray CTalkWindow::GetWindowKeys() const {
  return CStringArray{roomId_, isActive_ ? QStringLiteral("1") : QStringLiteral("0")};
}

// ---- the operations others call ------------------------------------------------------

void CTalkWindow::SetInputVisible(bool show) {
  ShowMemberPanel(show);
  if (view_) view_->SetToolsVisible(show);
}

void CTalkWindow::RefreshChatView() {
  // Sent, not posted: the view has handled the refresh when this returns.
  if (CWnd* view = ViewWindow()) view->SendMessage(UM_REFRESH_TALK_VIEW, 0, 0);
}

void CTalkWindow::OnServerConnected() {
  // Asks again for members the store still lacks, since an earlier request may have gone
  // unanswered.
  RequestUnknownMembers();
  if (view_) view_->EnableInput();
}

void CTalkWindow::OnServerDisconnected() {
  if (view_) view_->DisableInput();
}

// ---- timers, activation, focus ---------------------------------------------------------

void CTalkWindow::OnTimer(UINT_PTR id) {
  if (id == kTalkKeepAliveTimer) {
    if (isConference_) CProcessor::GetInstance().SendCfrcNoop();
    return;
  }
  if (id == kTalkFocusTimer) {
    KillTimer(kTalkFocusTimer);
    if (CWnd* view = ViewWindow()) view->SetFocus();
    return;
  }
  CUSkinFrameWnd::OnTimer(id);
}

void CTalkWindow::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CUSkinFrameWnd::OnActivate(state, other, minimized);
  isActive_ = state != WA_INACTIVE ? 1 : 0;
  // isActive_ is one of the window keys, so the list is updated as soon as it changes, and also
  // when there is no view.
  UpdateFrameKeys(this);
  if (!view_) return;
  if (IsSite11Edition()) {
    view_->SetActive(isActive_ != 0);
    if (isActive_ && !firstActivationDone_) {
      // Set before the call, so an activation that arrives while the first one is still running
      // does not start it again.
      firstActivationDone_ = true;
      view_->RunFirstActivation();
    }
  }
  // Runs at each activation in both editions, but not when the frame loses activation.
  if (isActive_) view_->MarkRoomRead();
}

// The frame does not keep the focus: it closes the room's notices of the matching kind and hands
// the focus to the view.
void CTalkWindow::OnSetFocus(CWnd*) {
  CloseNoticeWindowsOfKey(isConference_ ? kNoticeKindConferenceRoom : kNoticeKindChatRoom, roomId_);
  if (CWnd* view = ViewWindow()) view->SetFocus();
}

// ---- messages passed on ---------------------------------------------------------------

LRESULT CTalkWindow::OnPostToView(WPARAM wParam, LPARAM lParam) {
  const MSG* msg = GetCurrentMessage();
  CWnd* view = ViewWindow();
  if (msg == nullptr || view == nullptr) return 0;
  // A post does not wait, so the sender gets 0 and not the view's answer. The deleted-notice
  // message travels on with lParam 0.
  view->PostMessage(msg->message, wParam, msg->message == UM_TALK_ROOM_NOTICE_DELETED ? 0 : lParam);
  return 0;
}

// A line handed to the frame (the conference stores hand theirs here) is the view's to
// take: a window that has no view frees it.
LRESULT CTalkWindow::OnLineToView(WPARAM wParam, LPARAM) {
  std::unique_ptr<ChatLineNotice> notice = qv::TakePosted<ChatLineNotice>(wParam);
  CWnd* view = ViewWindow();
  if (view != nullptr) qv::PostOwned(view->GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
  return 0;
}

// A read notice is the transcript's to take: a window that has no view frees it.
LRESULT CTalkWindow::OnReadNoticeToView(WPARAM wParam, LPARAM) {
  const MSG* msg = GetCurrentMessage();
  CWnd* view = ViewWindow();
  const HWND target = view != nullptr ? view->GetSafeHwnd() : 0;
  // The two messages carry different types behind wParam, and each block must be taken as the type
  // it was made with. A new message bound to this handler would fall into the MemberReadNotice
  // branch.
  if (msg->message == UM_READ_MARK)
    qv::PostOwned(target, msg->message, qv::TakePosted<ReadMarkNotice>(wParam));
  else
    qv::PostOwned(target, msg->message, qv::TakePosted<MemberReadNotice>(wParam));
  return 0;
}

// For requests whose sender needs the view's result: the call waits and returns it, or 0 without a
// view. Parameters that the first two messages do not use are passed as 0.
LRESULT CTalkWindow::OnSendToView(WPARAM wParam, LPARAM lParam) {
  const MSG* msg = GetCurrentMessage();
  CWnd* view = ViewWindow();
  if (msg == nullptr || view == nullptr) return 0;
  if (msg->message == UM_TALK_SEND_FILES) return view->SendMessage(msg->message, wParam, 0);
  if (msg->message == UM_TALK_READ_ONLY) return view->SendMessage(msg->message, 0, 0);
  return view->SendMessage(msg->message, wParam, lParam);
}

LRESULT CTalkWindow::OnSettingsChanged(WPARAM, LPARAM) {
  if (CWnd* view = ViewWindow()) view->PostMessage(UM_CHAT_SYNC_DONE, 0, 0);
  return 0;
}

LRESULT CTalkWindow::OnHeapTextForView(WPARAM text, LPARAM) {
  // Taken before the view is tested, so the posted text does not stay behind when there is no
  // view.
  const CString copy = qv::TakePostedValue<CString>(text);
  if (view_) view_->TakeText(copy);
  return 0;
}

LRESULT CTalkWindow::OnFontForView(WPARAM font, LPARAM) {
  if (view_) view_->ApplyFont(font);
  return 0;
}

// A line deleted for everyone: the transcript marks it (a window without one drops it).
LRESULT CTalkWindow::OnToTranscript(WPARAM wParam, LPARAM) {
  std::unique_ptr<CString> chatId = qv::TakePosted<CString>(wParam);
  // A message without an id reaches the transcript as an empty string, not as a null pointer.
  if (CUTalkView* transcript = Transcript()) transcript->MarkLineDeleted(chatId ? *chatId : CString());
  return 0;
}

LRESULT CTalkWindow::OnTranscriptRedraw(WPARAM, LPARAM) {
  if (CUTalkView* transcript = Transcript()) transcript->redraw();
  return 0;
}

LRESULT CTalkWindow::OnAddEmptyJoiner(WPARAM, LPARAM) {
  // The SITE11 edition has no member panel, and an existing panel may have no window yet or any
  // more.
  if (memberPanel_ && memberPanel_->GetSafeHwnd() != 0) memberPanel_->AddJoiner(CString(), CString(), CString(), TRUE);
  return 0;
}

// The attachment's link ends in the server's file name; a conference window of the room
// keeps the line in the conference content.
// A received line's preview download ends here too (its record carries the preview
// mark): the line is stored as it came, also when the download failed, and the store
// shows it in this window.
LRESULT CTalkWindow::OnConferenceFileDone(WPARAM end, LPARAM record) {
  // Both blocks are taken over before the first return, so every path below releases them.
  const CString name = qv::TakePostedValue<TransferEnd>(end).result;
  std::unique_ptr<TALK_RECORD> line(reinterpret_cast<TALK_RECORD*>(record));
  if (!line) return 0;
  if (line->previewMark == QString::fromUtf16(kConferencePreviewMark)) {
    CDBEmulator::GetInstance().InsertConferenceContent(line->chatId, line->roomId, line->talkerId, line->talkerName,
                                                       line->talkDate, line->content);
    return 0;
  }
  CString link = line->content;
  // Either separator may come last, and lastIndexOf gives -1 for a missing one, so the larger
  // index wins. "files/a.png" with the result "b7.png" becomes "files/b7.png"; a content without a
  // separator becomes just "b7.png".
  const int slash = std::max(link.lastIndexOf(QLatin1Char('/')), link.lastIndexOf(QLatin1Char('\\')));
  link = (slash >= 0 ? link.left(slash + 1) : CString()) + name;
  // Stored only while a conference window of that room is open. The line gets the time of
  // completion, whereas the preview line above keeps its own talkDate.
  if (FindConferenceTalkWindow(line->roomId) != nullptr)
    CDBEmulator::GetInstance().InsertConferenceContent(line->chatId, line->roomId, line->talkerId, line->talkerName,
                                                       MakeTimeKey(18), link);
  return 0;
}

// Takes the string only to release it: the returned owner is dropped at once. Leaving the message
// unhandled would leak the block.
LRESULT CTalkWindow::OnFreeLParam(WPARAM, LPARAM key) {
  qv::TakePosted<CString>(key);
  return 0;
}
