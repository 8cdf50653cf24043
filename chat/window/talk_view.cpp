// The chat view's life: construction with the chat font, SetRoomInfo (options,
// title, background, window), OnCreate (children and requests), the picture answer
// and OnDestroy.
#include "chat/window/talk_view.h"

#include "chat/window/conference_info_view.h"
#include "chat/extras/chat_notice_preview.h"
#include "chat/rooms/room_delete.h"
#include "net/directory_messages.h"
#include "net/info_barrier_checks.h"
#include "platform/window/owned_post.h"
#include "storage/store_messages.h"
#include "storage/note_messages.h"

#include <QFileInfo>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_window_messages.h"
#include "chat/window/talk_attachment_messages.h"
#include "chat/window/talk_edit.h"
#include "chat/window/room_name_setting.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_view_title.h"
#include "chat/window/user_list_window.h"
#include "chat/window/user_select_window.h"
#include "common/add_file_switch.h"
#include "common/alert_box.h"
#include "common/broadcaster.h"
#include "common/room_line_receivers.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/picture_processing.h"
#include "common/queued_talk_files.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/user_record_fields.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/file_transfer_mgr.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "net/processor.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "ui/list/print_edit.h"
#include "ui/skin/rich_edit_scroll_bar.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/slider_ctrl.h"

namespace {

constexpr int kTitleHeight = 37;
constexpr int kSite11TitleHeight = 32;

CString ConfigValue(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

const CRoomInfo* FindRoom(const CString& roomId) { return CRoomInfoMgr::GetInstance().FindRoom(roomId); }

// The title bar's minimize and maximize buttons ask the frame around the view.
void AskFrame(CWnd* view, UINT message) {
  if (CWnd* frame = view->GetParent()) frame->SendMessage(message, 0, 0);
}

void CloseFrame(CWnd* view) {
  if (CWnd* frame = view->GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

// Read marks belong to the transcript, which frees them; without one they are freed here.
template <typename Notice>
LRESULT PassToTranscript(const CTalkView* view, UINT message, WPARAM wParam) {
  const CUTalkView* transcript = view->Transcript();
  qv::PostOwned(transcript != nullptr ? transcript->GetSafeHwnd() : 0, message, qv::TakePosted<Notice>(wParam));
  return 0;
}

// wParam: a CStringArray* emptied and filled with the member ids.
LRESULT FillMemberIds(const CString& memberIds, WPARAM wParam) {
  if (auto* ids = reinterpret_cast<CStringArray*>(wParam)) {
    ids->clear();
    *ids = memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
  }
  return 0;
}

}  // namespace

qv::CGuardedValue<TalkViewOptions>& TalkViewSwitches() {
  static auto* options = new qv::CGuardedValue<TalkViewOptions>();
  return *options;
}

BEGIN_MESSAGE_MAP(CTalkView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CTalkView::OnPictureDownloaded)
  ON_MESSAGE(UM_SEND_TALK, &CTalkView::OnSendTalk)
  ON_MESSAGE(UM_TALK_TRANSPARENCY, &CTalkView::OnTransparencyChanged)
  ON_MESSAGE(UM_TALK_CHILD_CLOSED, &CTalkView::OnPopupClosed)
  ON_MESSAGE(UM_SET_TALK_FONT, &CTalkView::OnFontChanged)
  ON_MESSAGE(UM_PASTE_PLAIN_TEXT, &CTalkView::OnPastePlainText)
  ON_MESSAGE(UM_TALK_ROOM_NAME_CHOSEN, &CTalkView::OnRoomNameSet)
  ON_MESSAGE(UM_TALK_ROOM_NAME_BAR_CLOSED, &CTalkView::OnHideNameBar)
  // The hub tells every registered window of nickname and public-information changes;
  // the view shows neither, so it only frees the change.
  QV_MSG_ENTRY(UM_NICKNAME_CHANGED, qv::TakePosted<UserChange>(wParam); return 0;)
  QV_MSG_ENTRY(UM_READ_MARK, return PassToTranscript<ReadMarkNotice>(self, UM_READ_MARK, wParam);)
  QV_MSG_ENTRY(UM_MEMBER_READ, return PassToTranscript<MemberReadNotice>(self, UM_MEMBER_READ, wParam);)
  QV_MSG_ENTRY(UM_USER_PUBLIC, qv::TakePosted<UserChange>(wParam); return 0;)
  ON_MESSAGE(UM_NOTIFY_NEW_TALK, &CTalkView::OnNotifyNewTalk)
  ON_MESSAGE(UM_MEMBER_PRESENCE, &CTalkView::OnMemberPresence)
  ON_MESSAGE(UM_MEMBER_READY_ANSWER, &CTalkView::OnMemberReadyAnswer)
  ON_MESSAGE(UM_SEND_DELETE_CHAT, &CTalkView::OnSendDeleteChat)
  QV_MSG_ENTRY(UM_START_REPLY, return self->replies_.OnStartReply(wParam, lParam);)
  QV_MSG_ENTRY(UM_CANCEL_REPLY, return self->replies_.OnCancelRequest(wParam, lParam);)
  QV_MSG_ENTRY(UM_BALLOON_CLICKED, return self->replies_.OnBalloonClicked(wParam, lParam);)
  QV_MSG_ENTRY(UM_GOTO_LAST_READ, return self->replies_.OnGotoLastRead(wParam, lParam);)
  QV_MSG_ENTRY(UM_RELAYOUT_OVERLAYS, self->RelayoutOverlays(); return 0;)
  QV_MSG_ENTRY(UM_TRANSFER_DONE, return self->sending_.OnTransferDone(wParam, lParam);)
  QV_MSG_ENTRY(UM_UPLOAD_RESULT, return self->sending_.OnUploadResult(wParam, lParam);)
  QV_MSG_ENTRY(UM_START_LINE_DOWNLOAD, return self->downloads_.OnDownloadLineFile(wParam, lParam);)
  QV_MSG_ENTRY(UM_LINE_FILE_DOWNLOADED, return self->downloads_.OnLineFileDownloaded(wParam, lParam);)
  QV_MSG_ENTRY(UM_CANCEL_LINE_TRANSFER, return self->downloads_.OnCancelTransfer(wParam, lParam);)
  ON_MESSAGE(UM_CHAT_SYNC_DONE, &CTalkView::OnReopenWithSettings)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_CANCEL_REPLY, ID_TALKVIEW_CANCEL_REPLY, self->replies_.OnCancelReply();
              return 0;)
  ON_COMMAND(ID_TALKVIEW_EXPORT, &CTalkView::OnExportText)
  ON_COMMAND(ID_TALKVIEW_PRINT, &CTalkView::OnPrint)
  ON_MESSAGE(UM_PRINT_LINES, &CTalkView::OnPrintLines)
  ON_MESSAGE(UM_CLOUD_DOC_READY, &CTalkView::OnCloudDocumentReady)
  ON_MESSAGE(UM_SEND_CAPTURE, &CTalkView::OnSendCapture)
  ON_MESSAGE(UM_EXPORT_DAY, &CTalkView::OnExportDay)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_FOLDER, ID_TALKVIEW_FOLDER, self->downloads_.OpenAttachFolder(); return 0;)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_SEARCH, ID_TALKVIEW_SEARCH, self->searching_.OnSearchToggle(); return 0;)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_SEARCH_GO, ID_TALKVIEW_SEARCH_GO, self->searching_.OnSearchGo(); return 0;)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_SEARCH_UP, ID_TALKVIEW_SEARCH_UP, self->searching_.OnSearchUp(); return 0;)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_SEARCH_DOWN, ID_TALKVIEW_SEARCH_DOWN, self->searching_.OnSearchDown();
              return 0;)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_SEARCH_CLOSE, ID_TALKVIEW_SEARCH_CLOSE, self->searching_.OnSearchClose();
              return 0;)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_TITLE_MIN, ID_TALKVIEW_TITLE_MIN, AskFrame(self, UM_TALK_FRAME_MINIMIZE);
              return 0;)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_TITLE_MAX, ID_TALKVIEW_TITLE_MAX, AskFrame(self, UM_TALK_FRAME_MAXIMIZE);
              return 0;)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_TITLE_CLOSE, ID_TALKVIEW_TITLE_CLOSE, CloseFrame(self); return 0;)
  QV_MSG_ENTRY(WM_TIMER, if (!self->invite_.TakeTimer(wParam)) self->CUSkinView::OnTimer(wParam); return 0;)
  ON_COMMAND(ID_TALKVIEW_TOP_MENU, &CTalkView::OnRoomMenu)
  ON_COMMAND(ID_TALKVIEW_FRAME_COMMAND, &CTalkView::OnCommand1008)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_ADD_MEMBER, ID_TALKVIEW_ADD_MEMBER, self->invite_.OnInviteButton(); return 0;)
  ON_COMMAND(ID_TALKVIEW_FONT, &CTalkView::OnChatSettings)
  QV_ID_ENTRY(WM_COMMAND, 0, ID_TALKVIEW_NOTICE_FOLD, ID_TALKVIEW_NOTICE_FOLD, self->notice_.OnNoticeFold(); return 0;)
  ON_MESSAGE(UM_INPUT_RESIZE, &CTalkView::OnInputHeight)
  ON_MESSAGE(UM_STAGED_ESCAPE, &CTalkView::OnEscape)
  QV_MSG_ENTRY(UM_TALK_ENTER_READ_ONLY, self->EnterReadOnlyMode(); return 0;)
  ON_MESSAGE(UM_REQUEST_JOIN, &CTalkView::OnNewChatWithMembers)
  ON_MESSAGE(UM_WRITE_NOTE_TO_ROOM, &CTalkView::OnNoteToMembers)
  ON_MESSAGE(UM_DELETE_ROOM, &CTalkView::OnDeleteRoomAsk)
  QV_MSG_ENTRY(UM_GATHER_LINES, self->OpenRoomDrawer(); return 0;)
  QV_MSG_ENTRY(UM_GET_MEMBER_IDS, return FillMemberIds(self->GetMemberIds(), wParam);)
  ON_MESSAGE(UM_IS_CONFERENCE_OWNER, &CTalkView::IsConferenceOwner)
  QV_MSG_ENTRY(UM_EDIT_FOCUS, return self->searching_.OnSearchFocus(wParam, lParam);)
  QV_MSG_ENTRY(UM_SEARCH_REQUEST, return self->searching_.OnSearchEnter(wParam, lParam);)
  QV_MSG_ENTRY(UM_SEARCH_CLEARED_SITE, return self->searching_.OnSearchCleared(wParam, lParam);)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CTalkView::OnMobileState)
  ON_MESSAGE(UM_TALK_SEND_FILES, &CTalkView::OnSendItems)
  ON_MESSAGE(UM_REFRESH_TALK_VIEW, &CTalkView::OnRoomPictureChanged)
  QV_MSG_ENTRY(UM_ADD_SELECTED_USERS, return self->invite_.OnAddSelectedUsers(wParam, lParam);)
  QV_MSG_ENTRY(UM_INVITE_USERS, return self->invite_.OnInviteUsers(wParam, lParam);)
  QV_MSG_ENTRY(UM_INVITE_USER_LISTS, return self->invite_.OnInviteUserLists(wParam, lParam);)
  QV_MSG_ENTRY(UM_INVITE_BARRIER_NOTICE, return self->invite_.OnChineseWallRefused(wParam, lParam);)
  QV_MSG_ENTRY(UM_MEMBERS_CHANGED, return self->invite_.OnMembersChanged(wParam, lParam);)
  ON_MESSAGE(UM_REMOTE_CONTROL_MANY, &CTalkView::OnShowMemberPopup)
  ON_MESSAGE(UM_TALK_TITLE_ACTIVE, &CTalkView::OnTitleActive)
  ON_MESSAGE(UM_GET_CONFERENCE_SUBJECT, &CTalkView::GetConferenceInfo)
  QV_MSG_ENTRY(UM_INFO_BARRIER_ANSWER, return self->invite_.OnInfoBarrierAnswer(wParam, lParam);)
  QV_MSG_ENTRY(UM_NOTICE_REGISTERED, return self->notice_.OnNoticeRegistered(wParam, lParam);)
  QV_MSG_ENTRY(UM_DELETE_NOTICE, return self->notice_.OnDeleteNotice(wParam, lParam);)
  QV_MSG_ENTRY(UM_NOTICE_DELETED, return self->notice_.OnNoticeDeleted(wParam, lParam);)
  QV_MSG_ENTRY(UM_NOTICE_FOLD_BUTTON, return self->notice_.OnNoticeFoldButton(wParam, lParam);)
  ON_MESSAGE(UM_PEER_ANSWER, &CTalkView::OnPeerAnswer)
  // The panel's one-member remote control: wParam the peer's id and name.
  QV_MSG_ENTRY(UM_REMOTE_CONTROL_ONE, self->RequestRemoteControl(qv::TakePostedValue<UserIdsAndNames>(wParam).ids);
               return 0;)
  ON_MESSAGE(UM_OPEN_LINE_PICTURE, &CTalkView::OnOpenAlbum)
END_MESSAGE_MAP()

CTalkView::CTalkView() : CHotKeyObserver(QStringLiteral("TALK")) { looks_.LoadFont(); }

// A view whose window went without its OnDestroy must not stay on the hub's list, nor
// as its room's line receiver.
CTalkView::~CTalkView() {
  CBroadCaster::GetInstance().UnregisterWindow(this);
  lineReceiver_.Withdraw(room_.id);
}

// ---- construction: the chat font ----

CString CTalkView::FormatFontTag() const { return "<FONT " + TalkFontAttributes(looks_.font) + ">"; }

// ---- SetRoomInfo ----

BOOL CTalkView::SetRoomInfo(const RECT& rect, CWnd* parent, COLORREF, const CString& roomId,
                            const CString& memberIds, const CString& memberNames, const CString& roomName, int a,
                            int b, int conference, int roomNameBar, int roomKind, int pendingFirstLine) {
  const bool site11 = IsSite11Edition();
  room_.id = roomId;
  room_.memberIds = memberIds;
  room_.memberNames = memberNames;
  room_.passedName = roomName;
  room_.conference = conference != 0;
  room_.nameBarWanted = !site11 && roomNameBar != 0;
  room_.kind = roomKind;
  room_.pendingFirstLine = pendingFirstLine != 0;
  const CRoomInfo* room = FindRoom(roomId);
  room_.storedName = room != nullptr ? room->GetRoomName() : CString();
  room_.BuildTitle();
  room_.BuildMemberKey();
  looks_.ResolveBackground(room_.id);
  return CreateView(rect, parent, looks_.colours.background, a, b);
}

// ---- OnCreate ----

int CTalkView::OnCreate(LPCREATESTRUCT cs) {
  const bool site11 = IsSite11Edition();
  LoadHotKeys();
  SetTitleBackColour(looks_.colours.title);
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_MINIMIZE | TITLE_BUTTON_MAXIMIZE | TITLE_BUTTON_CLOSE);
  SetTitleButtonImages("btn_top_min.png", "btn_top_max.png", "btn_top_org.png", "btn_top_close.png");
  AddAdditionalTopButton("btn_top_menu.png", "img_top_line.png", QStringLiteral(u"메뉴"), ID_TALKVIEW_TOP_MENU);
  SetTitleHeight(site11 ? kSite11TitleHeight : kTitleHeight);
  if (site11) {
    SetFirstIconName("img_toplogo.png");
    SetTitleImageName("img_title_bg.png");
    SetAlternateTitleImageName("img_title_bg_nonactive.png");
  }
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  looks_.hidePhoto = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y");
  looks_.titleFont =
      CGdiMgr::GetInstance().GetFont(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 0, TalkDefaultFontFace());
  if (room_.conference) setup_.CreateConferenceStrip();
  // The room's stored lines come straight here; a conference view takes its lines
  // through its frame from the conference stores.
  if (!room_.conference) lineReceiver_.Register(room_.id, m_hWnd);
  if (room_.nameBarWanted) setup_.CreateRoomNameBar();
  if (!room_.conference) setup_.LoadRoomPicture();
  if (TalkViewSwitches().Get(&TalkViewOptions::roomNotices)) {
    Json::Value request(Json::objectValue);
    request["roomId"] = room_.id.toStdString();
    CProcessor::GetInstance().TrySend("RoomNotiInfo\t%s", WriteJsonCompact(request));
  }
  setup_.RequestRoomPicture();
  setup_.CreateTranscript();
  setup_.CreateToolButtons();
  setup_.CreateOpacitySlider();
  setup_.CreateInputPanel();
  replies_.WatchNewestRow();
  if (site11) panels_.CreateUserListWindow();
  if (site11) panels_.CreateMemberPopup();
  MarkRoomRead();
  search_.rowBackColour = looks_.colours.background;
  setup_.CreateAddMemberButton();
  setup_.ApplyBackgroundImage();
  if (const CRoomInfo* room = FindRoom(room_.id); room != nullptr && room->IsAlwaysTop()) {
    if (CWnd* frame = GetParent()) frame->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  setup_.SetFrameCaption();
  setup_.SendQueuedFiles();
  setup_.HideToolsTheSettingsLeaveOut();
  setup_.CreateConferenceText();
  CBroadCaster::GetInstance().RegisterWindow(this);
  setup_.EnterReadOnlyWhenDeleted();
  ready_.Probe(room_, GetParent() != nullptr ? GetParent()->m_hWnd : m_hWnd);
  return 0;
}

CUPrintEdit* CTalkView::PrintBuffer() {
  if (!children_.printBuffer && m_hWnd != 0) {
    children_.printBuffer = std::make_unique<CUPrintEdit>();
    if (!children_.printBuffer->Create(WS_CHILD | ES_MULTILINE | WS_VSCROLL, CRect(0, 0, 0, 0), this,
                                       ID_TALKVIEW_PRINT_BUFFER))
      children_.printBuffer.reset();
  }
  return children_.printBuffer.get();
}

// ---- the operations of the frame and the panel ----

void CTalkView::EnterReadOnlyMode() {
  room_.readOnly = TRUE;
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) children_.sendPanel->EnterReadOnlyMode();
  Relayout();
}

void CTalkView::SetToolsVisible(bool visible) {
  layout_.fullHeader = visible;
  for (CWnd* window :
       std::initializer_list<CWnd*>{&tools_.folder, &tools_.search, &tools_.font, &tools_.print, &tools_.exportText,
                                    children_.opacitySlider.get(), children_.sendPanel.get()}) {
    if (window != nullptr && window->m_hWnd != 0) window->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  }
  if (visible) {
    // The hides of OnCreate still hold.
    CString useAddFile = ConfigValue("USE_ADD_FILE");
    if (useAddFile.isEmpty()) useAddFile = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
    if (useAddFile == QLatin1String("N") && tools_.folder.m_hWnd != 0) tools_.folder.ShowWindow(SW_HIDE);
    if (ReadSetting("CLIENT", "USE_PRINT", "Client.ini", "Y") == QLatin1String("N") && tools_.print.m_hWnd != 0)
      tools_.print.ShowWindow(SW_HIDE);
    if (ReadSetting("TALK", "USE_TRANSPARENT", "Client.ini", "Y") == QLatin1String("N") && children_.opacitySlider)
      children_.opacitySlider->ShowWindow(SW_HIDE);
  }
  Relayout();
  Invalidate(FALSE);
}

void CTalkView::ShowEmoticons() {
  if (links_.openEmoticonPicker) links_.openEmoticonPicker();
}

void CTalkView::SetTalkWindowLinks(TalkWindowLinks links) {
  links_ = std::move(links);
  if (children_.sendPanel) children_.sendPanel->SetTalkWindowLinks(links_);
}

CUSkinButton* CTalkView::ToolButton(UINT id) { return tools_.Find(id); }

void CTalkView::UpdateReadyMembers() {
  if (room_.conference || IsSite11Edition()) return;
  CStringArray others;
  for (const CString& id : room_.memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (!IsSameUserId(id)) others << id;
  }
  CClientDC dc(this);
  CFont* old = dc.SelectObject(static_cast<CFont*>(looks_.titleFont));
  ready_.Rebuild(others, [&dc](const CString& text) {
    SIZE extent{};
    dc.GetTextExtentPoint32(text, static_cast<int>(text.size()), &extent);
    return extent;
  });
  dc.SelectObject(old);
  Invalidate(FALSE);
  Relayout();
}

// ---- messages ----

// The picture's two texts are valid only during the call: the view copies what it
// keeps and hands the same two on to the room list while they still are.
LRESULT CTalkView::OnPictureDownloaded(WPARAM wParam, LPARAM lParam) {
  const CString key = wParam != 0 ? CString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)) : CString();
  const CString path = lParam != 0 ? CString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : CString();
  const HWND list = RegisteredWindowHandle(RegisteredWindow::kRoomList);
  const bool composite = TalkViewSwitches().Get(&TalkViewOptions::compositeRoomPictures) &&
                         key.indexOf(QLatin1Char('&'), 2) >= 2;
  if (!composite) {
    if (auto picture = TalkRoundedRoomPicture(path, true)) {
      looks_.roomPicture = std::move(picture);
      Invalidate(FALSE);
    }
  }
  if (list != 0) ::SendMessage(list, UM_PROFILE_IMAGE_READY, wParam, lParam);
  return 0;
}

LRESULT CTalkView::OnRoomNameSet(WPARAM wParam, LPARAM) {
  const CString name = qv::TakePostedValue<CString>(wParam);
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.UpdateChatRoomInfo(room_.id, "sRoomName", name);
  store.UpdateChatRoomInfo(room_.id, "sOriginalRoomName", name);
  room_.storedName = name;
  room_.passedName = name;
  room_.BuildTitle();
  if (children_.transcript) children_.transcript->SetRoomMembers(room_.memberIds, room_.memberNames);
  setup_.SetFrameCaption();
  Relayout();
  Invalidate(FALSE);
  return 0;
}

LRESULT CTalkView::OnHideNameBar(WPARAM, LPARAM) {
  layout_.roomNameBarShown = false;
  if (children_.roomNameBar != nullptr) {
    CRoomNameSettingView* bar = children_.roomNameBar;
    children_.roomNameBar = nullptr;
    bar->DestroyWindow();
  }
  Relayout();
  Invalidate(FALSE);
  return 0;
}

// ---- OnDestroy ----

void CTalkView::OnDestroy() {
  if (children_.openPopup != nullptr && children_.openPopup->m_hWnd != 0)
    children_.openPopup->SendMessage(WM_CLOSE, 0, 0);
  children_.openPopup = nullptr;
  CBroadCaster::GetInstance().UnregisterWindow(this);
  lineReceiver_.Withdraw(room_.id);
  // An invitation still waiting for the barrier's answer goes with the window.
  if (invite_.pending.check != 0) ExpireInfoBarrierCheck(invite_.pending.check);
  invite_.pending = {};
  KillTimer(kTalkInviteBarrierTimer);
  if (children_.transcript) children_.transcript->StopAnimationWorker();
  replies_.Destroy();
  CUSkinView::OnDestroy();
  uploads_.CancelAll(room_.id, room_.conference != FALSE);
  looks_.roomPicture.reset();
  looks_.defaultPicture.reset();
  looks_.topLineImage.reset();
  looks_.sectionLineImage.reset();
  looks_.site11LogoImage.reset();
  looks_.site11TitleBackImage.reset();
  looks_.site11TitleLineImage.reset();
}

