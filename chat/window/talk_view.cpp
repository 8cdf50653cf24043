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
constexpr int kPictureEdge = 50;
constexpr int kPictureRadius = 12;  // a 25-pixel rounding
constexpr int kThirdConferenceVariant = 3;

CString ConfigValue(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

std::unique_ptr<Gdiplus::Image> SkinImageIfPresent(const char* name) {
  const CString path = GetSkinImagePath(QString::fromLatin1(name));
  if (!QFileInfo(path).isFile()) return nullptr;
  return qv::LoadSkinImageFile(path);
}

// A 50 x 50 picture, letter-boxed and rounded on white, from a picture file.
std::unique_ptr<Gdiplus::Image> RoundedRoomPicture(const CString& path, bool turnByExif) {
  QImage picture = LoadPictureFile(path);
  if (picture.isNull()) return nullptr;
  if (turnByExif) ApplyExifOrientation(picture);
  picture = ScaleImage(picture, kPictureEdge, kPictureEdge, false);
  picture = MakeRoundedImage(picture, kPictureRadius, qRgb(255, 255, 255));
  return std::make_unique<Gdiplus::Bitmap>(picture);
}

bool IsThirdConferenceVariant() {
  return GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == kThirdConferenceVariant;
}

const CRoomInfo* FindRoom(const CString& roomId) { return CRoomInfoMgr::GetInstance().FindRoom(roomId); }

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
  ON_MESSAGE(UM_TALK_ROOM_NAME_CHOSEN, &CTalkView::OnRoomNameChosen)
  ON_MESSAGE(UM_TALK_ROOM_NAME_BAR_CLOSED, &CTalkView::OnRoomNameBarClosed)
  ON_MESSAGE(UM_NICKNAME_CHANGED, &CTalkView::OnUnusedUserChange)
  ON_MESSAGE(UM_READ_MARK, &CTalkView::OnReadMarkForTranscript)
  ON_MESSAGE(UM_MEMBER_READ, &CTalkView::OnMemberReadForTranscript)
  ON_MESSAGE(UM_USER_PUBLIC, &CTalkView::OnUnusedUserChange)
  ON_MESSAGE(UM_NOTIFY_NEW_TALK, &CTalkView::OnNotifyNewTalk)
  ON_MESSAGE(UM_MEMBER_PRESENCE, &CTalkView::OnMemberPresence)
  ON_MESSAGE(UM_MEMBER_READY_ANSWER, &CTalkView::OnMemberReadyAnswer)
  ON_MESSAGE(UM_SEND_DELETE_CHAT, &CTalkView::OnSendDeleteChat)
  ON_MESSAGE(UM_START_REPLY, &CTalkView::OnStartReply)
  ON_MESSAGE(UM_CANCEL_REPLY, &CTalkView::OnCancelReplyRequest)
  ON_MESSAGE(UM_BALLOON_CLICKED, &CTalkView::OnBalloonClicked)
  ON_MESSAGE(UM_GOTO_LAST_READ, &CTalkView::OnGotoLastRead)
  ON_MESSAGE(UM_RELAYOUT_OVERLAYS, &CTalkView::OnRelayoutOverlays)
  ON_MESSAGE(UM_TRANSFER_DONE, &CTalkView::OnTransferDone)
  ON_MESSAGE(UM_UPLOAD_RESULT, &CTalkView::OnUploadResult)
  ON_MESSAGE(UM_START_LINE_DOWNLOAD, &CTalkView::OnDownloadLineFile)
  ON_MESSAGE(UM_LINE_FILE_DOWNLOADED, &CTalkView::OnLineFileDownloaded)
  ON_MESSAGE(UM_CANCEL_LINE_TRANSFER, &CTalkView::OnCancelTransfer)
  ON_MESSAGE(UM_CHAT_SYNC_DONE, &CTalkView::OnReopenWithSettings)
  ON_COMMAND(ID_TALKVIEW_CANCEL_REPLY, &CTalkView::OnCancelReply)
  ON_COMMAND(ID_TALKVIEW_EXPORT, &CTalkView::OnExportText)
  ON_COMMAND(ID_TALKVIEW_PRINT, &CTalkView::OnPrintCommand)
  ON_MESSAGE(UM_PRINT_LINES, &CTalkView::OnPrintLines)
  ON_MESSAGE(UM_CLOUD_DOC_READY, &CTalkView::OnCloudDocumentReady)
  ON_MESSAGE(UM_SEND_CAPTURE, &CTalkView::OnSendCapture)
  ON_MESSAGE(UM_EXPORT_DAY, &CTalkView::OnExportDay)
  ON_COMMAND(ID_TALKVIEW_FOLDER, &CTalkView::OpenAttachFolder)
  ON_COMMAND(ID_TALKVIEW_SEARCH, &CTalkView::OnSearchToggle)
  ON_COMMAND(ID_TALKVIEW_SEARCH_GO, &CTalkView::OnSearchGo)
  ON_COMMAND(ID_TALKVIEW_SEARCH_UP, &CTalkView::OnSearchUp)
  ON_COMMAND(ID_TALKVIEW_SEARCH_DOWN, &CTalkView::OnSearchDown)
  ON_COMMAND(ID_TALKVIEW_SEARCH_CLOSE, &CTalkView::OnSearchClose)
  ON_COMMAND(ID_TALKVIEW_TITLE_MIN, &CTalkView::OnTitleMinimize)
  ON_COMMAND(ID_TALKVIEW_TITLE_MAX, &CTalkView::OnTitleMaximize)
  ON_COMMAND(ID_TALKVIEW_TITLE_CLOSE, &CTalkView::OnTitleClose)
  ON_WM_TIMER()
  ON_COMMAND(ID_TALKVIEW_TOP_MENU, &CTalkView::OnRoomMenu)
  ON_COMMAND(ID_TALKVIEW_FRAME_COMMAND, &CTalkView::OnCommand1008)
  ON_COMMAND(ID_TALKVIEW_ADD_MEMBER, &CTalkView::OnInviteButton)
  ON_COMMAND(ID_TALKVIEW_FONT, &CTalkView::OnChatSettings)
  ON_COMMAND(ID_TALKVIEW_NOTICE_FOLD, &CTalkView::OnNoticeFold)
  ON_MESSAGE(UM_INPUT_RESIZE, &CTalkView::OnInputHeight)
  ON_MESSAGE(UM_STAGED_ESCAPE, &CTalkView::OnEscape)
  ON_MESSAGE(UM_TALK_ENTER_READ_ONLY, &CTalkView::OnEnterReadOnly)
  ON_MESSAGE(UM_REQUEST_JOIN, &CTalkView::OnNewChatWithMembers)
  ON_MESSAGE(UM_WRITE_NOTE_TO_ROOM, &CTalkView::OnNoteToMembers)
  ON_MESSAGE(UM_DELETE_ROOM, &CTalkView::OnDeleteRoomAsk)
  ON_MESSAGE(UM_GATHER_LINES, &CTalkView::OnOpenRoomDrawer)
  ON_MESSAGE(UM_GET_MEMBER_IDS, &CTalkView::OnGetMemberIds)
  ON_MESSAGE(UM_IS_CONFERENCE_OWNER, &CTalkView::OnIsConferenceOwner)
  ON_MESSAGE(UM_EDIT_FOCUS, &CTalkView::OnSearchFocus)
  ON_MESSAGE(UM_SEARCH_REQUEST, &CTalkView::OnSearchEnter)
  ON_MESSAGE(UM_SEARCH_CLEARED_SITE, &CTalkView::OnSearchCleared)
  ON_MESSAGE(UM_MOBILE_PRESENCE, &CTalkView::OnMobileState)
  ON_MESSAGE(UM_TALK_SEND_FILES, &CTalkView::OnSendItems)
  ON_MESSAGE(UM_REFRESH_TALK_VIEW, &CTalkView::OnRoomPictureChanged)
  ON_MESSAGE(UM_ADD_SELECTED_USERS, &CTalkView::OnAddSelectedUsers)
  ON_MESSAGE(UM_INVITE_USERS, &CTalkView::OnInviteUsers)
  ON_MESSAGE(UM_INVITE_USER_LISTS, &CTalkView::OnInviteUserLists)
  ON_MESSAGE(UM_INVITE_BARRIER_NOTICE, &CTalkView::OnChineseWallRefused)
  ON_MESSAGE(UM_MEMBERS_CHANGED, &CTalkView::OnMembersChanged)
  ON_MESSAGE(UM_REMOTE_CONTROL_MANY, &CTalkView::OnShowMemberPopup)
  ON_MESSAGE(UM_TALK_TITLE_ACTIVE, &CTalkView::OnTitleActive)
  ON_MESSAGE(UM_GET_CONFERENCE_SUBJECT, &CTalkView::OnGetConferenceSubject)
  ON_MESSAGE(UM_INFO_BARRIER_ANSWER, &CTalkView::OnInfoBarrierAnswer)
  ON_MESSAGE(UM_NOTICE_REGISTERED, &CTalkView::OnNoticeRegistered)
  ON_MESSAGE(UM_DELETE_NOTICE, &CTalkView::OnDeleteNotice)
  ON_MESSAGE(UM_NOTICE_DELETED, &CTalkView::OnNoticeDeleted)
  ON_MESSAGE(UM_NOTICE_FOLD_BUTTON, &CTalkView::OnNoticeFoldButton)
  ON_MESSAGE(UM_PEER_ANSWER, &CTalkView::OnPeerAnswer)
  ON_MESSAGE(UM_REMOTE_CONTROL_ONE, &CTalkView::OnRemoteControlOne)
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
  if (room_.conference) CreateConferenceStrip();
  // The room's stored lines come straight here; a conference view takes its lines
  // through its frame from the conference stores.
  if (!room_.conference) lineReceiver_.Register(room_.id, m_hWnd);
  if (room_.nameBarWanted) CreateRoomNameBar();
  if (!room_.conference) LoadRoomPicture();
  if (TalkViewSwitches().Get(&TalkViewOptions::roomNotices)) {
    Json::Value request(Json::objectValue);
    request["roomId"] = room_.id.toStdString();
    CProcessor::GetInstance().TrySend("RoomNotiInfo\t%s", WriteJsonCompact(request));
  }
  RequestRoomPicture();
  CreateTranscript();
  CreateToolButtons();
  CreateOpacitySlider();
  CreateInputPanel();
  CreateOverlays();
  if (site11) CreateUserListWindow();
  if (site11) CreateMemberPopup();
  MarkRoomRead();
  search_.rowBackColour = looks_.colours.background;
  CreateAddMemberButton();
  ApplyBackgroundImage();
  if (const CRoomInfo* room = FindRoom(room_.id); room != nullptr && room->IsAlwaysTop()) {
    if (CWnd* frame = GetParent()) frame->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  SetFrameCaption();
  SendQueuedFiles();
  tools_.HideWhatTheSettingsLeaveOut(room_.conference && IsThirdConferenceVariant());
  CreateConferenceText();
  CBroadCaster::GetInstance().RegisterWindow(this);
  EnterReadOnlyWhenDeleted();
  ProbeReadyMembers();
  return 0;
}

namespace {
// The strip goes with its window.
class CConferenceStrip final : public CConferenceInfoView {
 protected:
  void PostNcDestroy() override { delete this; }
};
}  // namespace

// The strip shows the stored room's creator name, creation time, subject and content
// (not in SITE11); the third variant lets only the creator invite.
void CTalkView::CreateConferenceStrip() {
  CStringTable rows;
  if (!CDBEmulator::GetInstance().SelectConferenceRooms(rows, 0, 1, CString(), CString(), room_.id) ||
      rows.GetSize() == 0)
    return;
  if (!IsSite11Edition()) {
    auto* strip = new CConferenceStrip();
    if (strip->Create(this, CRect(0, 0, 400, 0), ID_TALKVIEW_CONFERENCE_STRIP)) {
      strip->SetInfo(rows.GetCell(0, 2), rows.GetCell(0, 3), rows.GetCell(0, 4), rows.GetCell(0, 5));
      strip->MoveWindow(0, 0, 400, strip->GetNeededHeight(), FALSE);
    } else {
      delete strip;
    }
  }
  if (IsThirdConferenceVariant() && rows.GetCell(0, 1) != GetMyUserId()) room_.mayInvite = FALSE;
}

void CTalkView::CreateRoomNameBar() {
  auto* bar = new CRoomNameSettingView();
  if (!bar->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, ID_TALKVIEW_ROOM_NAME_BAR,
                   room_.title)) {
    delete bar;
    return;
  }
  children_.roomNameBar = bar;
  layout_.roomNameBarShown = true;
}

void CTalkView::LoadRoomPicture() {
  const CRoomInfo* room = FindRoom(room_.id);
  const CString path = room != nullptr ? room->GetPicturePath() : CString();
  if (!path.isEmpty()) {
    looks_.roomPicture = RoundedRoomPicture(path, false);
    if (const HWND list = RegisteredWindowHandle(RegisteredWindow::kRoomList)) {
      ::SendMessage(list, UM_TALK_ROOM_PICTURE, reinterpret_cast<WPARAM>(room_.id.utf16()),
                    reinterpret_cast<LPARAM>(path.utf16()));
    }
  }
  if (!looks_.roomPicture) looks_.roomPicture = SkinImageIfPresent("img_profile50.png");
  looks_.defaultPicture = SkinImageIfPresent("img_profile_50_class_01.png");
  looks_.sectionLineImage = SkinImageIfPresent("chat_section_line.png");
  looks_.topLineImage = SkinImageIfPresent("img_top_line.png");
  if (IsSite11Edition()) {
    looks_.site11LogoImage = SkinImageIfPresent("img_toplogo.png");
    looks_.site11TitleBackImage = SkinImageIfPresent("img_title_bg.png");
    looks_.site11TitleLineImage = SkinImageIfPresent("img_title_line.png");
  }
}

void CTalkView::RequestRoomPicture() {
  if (room_.conference || IsLargeGroupRoomId(room_.id)) return;
  const CRoomInfo* room = FindRoom(room_.id);
  if (room != nullptr && !room->GetPicturePath().isEmpty()) return;
  const ServerAddresses servers = qv::GetServerAddresses();
  const bool group = room_.id.contains(QLatin1String("GROUP_"));
  const CString url = TalkPictureUrl(servers.proxyHost, servers.proxyPort, room_.memberKey, GetMyUserId(), group);
  if (group && !ConfigValue("ROOM_PICTURE_URL").isEmpty()) {
    CString key = room_.memberKey.isEmpty() ? GetMyUserId() : room_.memberKey;
    QueueRoomPictureDownload(url, room_.id, key, m_hWnd, false, false);
  } else {
    QueueUserPhotoDownload(url, room_.id, m_hWnd, false, false);
  }
}

void CTalkView::CreateTranscript() {
  children_.transcript = std::make_unique<CUTalkView>();
  const CString title = IsSite11Edition() && room_.title.isEmpty() ? room_.passedName : room_.title;
  if (!children_.transcript->CreateTranscript(this, CRect(0, 0, 0, 0), ID_TALKVIEW_TRANSCRIPT,
                                              looks_.colours.background, room_.id, room_.memberIds, title,
                                              "scrollbar_alpha.png", room_.conference != 0, room_.kind)) {
    children_.transcript.reset();
    return;
  }
  children_.transcript->SetRoomMembers(room_.memberIds, room_.memberNames);
  children_.transcript->ShowWindow(SW_SHOW);
  children_.transcript->OnInitialUpdate();
}

void CTalkView::CreateToolButtons() {
  const bool site11 = IsSite11Edition();
  const COLORREF text = site11 ? RGB(255, 255, 255) : looks_.colours.title;
  const TalkViewOptions options = TalkViewSwitches().Get();
  auto make = [&](CUSkinButton& button, UINT id, const char* image, const CString& tip) {
    if (!button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id)) return;
    button.SetSkin(GetSkinImagePath(QString::fromLatin1(image)), looks_.colours.title, text, 14, TRUE);
    SetToolTipText(&button, tip);
  };
  make(tools_.folder, ID_TALKVIEW_FOLDER, "chat_btn_folder.png",
       CResourceMgr::GetInstance().GetString("ST_SUMVIEW_TALK_FILE_PATH",
                                             QStringLiteral(u"대화중 받은 파일 폴더 열기")));
  make(tools_.search, ID_TALKVIEW_SEARCH, "chat_btn_search.png", QStringLiteral(u"검색"));
  if (site11) make(tools_.addMember, ID_TALKVIEW_ADD_MEMBER, "msg_btn_adduser.png", QStringLiteral(u"사용자 추가"));
  make(tools_.font, ID_TALKVIEW_FONT, "chat_btn_font.png", QStringLiteral(u"글꼴"));
  if (options.offerPrint) {
    make(tools_.print, ID_TALKVIEW_PRINT, "chat_btn_print.png", QStringLiteral(u"인쇄"));
    if (ReadSetting("CLIENT", "USE_PRINT", "Client.ini", "Y") == QLatin1String("N") && tools_.print.m_hWnd != 0)
      tools_.print.ShowWindow(SW_HIDE);
  }
  if (options.offerExport)
    make(tools_.exportText, ID_TALKVIEW_EXPORT, "chat_btn_saveastxt.png", QStringLiteral(u"내보내기"));
}

void CTalkView::CreateOpacitySlider() {
  children_.opacitySlider = std::make_unique<CUSliderCtrl>();
  if (!children_.opacitySlider->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_TALKVIEW_OPACITY)) {
    children_.opacitySlider.reset();
    return;
  }
  children_.opacitySlider->SetSkin(GetSkinImagePath("chat_opacity_slider_point.png"),
                          GetSkinImagePath("chat_opacity_slider_bar.png"), looks_.colours.title);
  children_.opacitySlider->SetRange(30, 100, FALSE);
  const CString stored = ConfigValue("TALK_TRANSPARENT");
  const int position = stored.isEmpty() ? 100 : stored.toInt();
  children_.opacitySlider->SetPosition(position);
  PostMessage(UM_TALK_TRANSPARENCY, static_cast<WPARAM>(position),
              static_cast<LPARAM>(children_.opacitySlider->GetSafeHwnd()));
  if (ReadSetting("TALK", "USE_TRANSPARENT", "Client.ini", "Y") == QLatin1String("N"))
    children_.opacitySlider->ShowWindow(SW_HIDE);
}

void CTalkView::CreateInputPanel() {
  children_.sendPanel = std::make_unique<CTalkSendPanel>();
  if (!children_.sendPanel->Create(QStringLiteral("UTalkSendPanel"), QStringLiteral("UTalkSendPanel"),
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this,
                          ID_TALKVIEW_INPUT_PANEL, room_.memberIds, room_.conference, room_.id)) {
    children_.sendPanel.reset();
    return;
  }
  children_.sendPanel->SetTalkWindowLinks(links_);
  if (room_.readOnly) children_.sendPanel->EnterReadOnlyMode();
}

void CTalkView::EnsureSearchRow() {
  if (search_.rowMade || m_hWnd == 0) return;
  search_.rowMade = true;
  CreateSearchRow();
  if (!layout_.backgroundManaged) return;
  for (CWnd* window : std::initializer_list<CWnd*>{&tools_.searchGo, &tools_.searchClose, &tools_.searchUp,
                                                   &tools_.searchDown}) {
    if (window->m_hWnd != 0) AddManagedWindow(window);
  }
}

void CTalkView::CreateSearchRow() {
  const bool site11 = IsSite11Edition();
  children_.searchBox = std::make_unique<CUSearchTextInput>();
  if (children_.searchBox->Create(WS_CHILD, CRect(0, 0, 0, 0), this, ID_TALKVIEW_SEARCH_BOX)) {
    const char* disabled = site11 ? "form_input_disable2.png" : "form_input_disable.png";
    const char* active = site11 ? "form_input_active2.png" : "form_input_active.png";
    const char* normal = site11 ? "form_input_normal2.png" : "form_input_normal.png";
    children_.searchBox->Setup(GetSkinImagePath(disabled), GetSkinImagePath(active), GetSkinImagePath(normal),
                      RGB(255, 255, 255), RGB(0, 0, 0), 16, GetSkinImagePath("icon_search_normal.png"),
                      GetSkinImagePath("icon_search_active.png"), GetSkinImagePath("icon_search_normal.png"),
                      QStringLiteral(u"검색어를 입력하세요"), CString(), ID_TALKVIEW_SEARCH_BOX, CString());
    if (site11) children_.searchBox->SetRightMargin(125);
  } else {
    children_.searchBox.reset();
  }
  auto make = [&](CUSkinButton& button, UINT id, const char* image, const CString& caption, COLORREF text) {
    if (!button.Create(caption, WS_CHILD, CRect(0, 0, 0, 0), this, id)) return;
    button.SetSkin(GetSkinImagePath(QString::fromLatin1(image)), search_.rowBackColour, text, 14, TRUE);
  };
  make(tools_.searchGo, ID_TALKVIEW_SEARCH_GO, "form_btn_search_normal.png", QStringLiteral(u"검색"),
       RGB(0x66, 0x66, 0x66));
  make(tools_.searchClose, ID_TALKVIEW_SEARCH_CLOSE, "chat_btn_search_close.png", CString(), 0);
  make(tools_.searchUp, ID_TALKVIEW_SEARCH_UP, "chat_btn_up.png", CString(), 0);
  make(tools_.searchDown, ID_TALKVIEW_SEARCH_DOWN, "chat_btn_down.png", CString(), 0);
  if (tools_.searchUp.m_hWnd != 0) SetToolTipText(&tools_.searchUp, QStringLiteral(u"위로 검색"));
  if (tools_.searchDown.m_hWnd != 0) SetToolTipText(&tools_.searchDown, QStringLiteral(u"아래로 검색"));
}

void CTalkView::CreateAddMemberButton() {
  const TalkViewOptions options = TalkViewSwitches().Get();
  if (options.hideAddMember || IsSite11Edition()) return;
  if (!tools_.addMember.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_TALKVIEW_ADD_MEMBER))
    return;
  tools_.addMember.SetSkin(GetSkinImagePath("chat_btn_adduser.png"), looks_.colours.title, looks_.colours.title, 14,
                           TRUE);
  SetToolTipText(&tools_.addMember, QStringLiteral(u"사용자 추가"));
  if (!room_.mayInvite || IsLargeGroupRoomId(room_.id) || IsUserRecordField12One(CString()))
    tools_.addMember.ShowWindow(SW_HIDE);
}

void CTalkView::ApplyBackgroundImage() {
  if (looks_.backgroundPath.isEmpty()) return;
  if (!QFileInfo(looks_.backgroundPath).isFile()) {
    looks_.backgroundPath.clear();
    return;
  }
  if (LoadPictureFile(looks_.backgroundPath).isNull()) {
    looks_.colours = TalkColourRow(0);
    looks_.backgroundPath.clear();
    SetBackColor(looks_.colours.background);
    SetTitleBackColour(looks_.colours.title);
    return;
  }
  const int baseMode = looks_.backgroundMode == TALK_DRAW_STRETCH ? BACKGROUND_STRETCH
                       : looks_.backgroundMode == TALK_DRAW_FIT   ? BACKGROUND_COVER
                                                            : BACKGROUND_TILE;
  SetBackgroundImage(looks_.backgroundPath, baseMode, nullptr);
  if (children_.transcript) children_.transcript->SetBackgroundImage(looks_.backgroundPath, 0, 0, baseMode);
  if (IsSite11Edition()) return;
  layout_.backgroundManaged = true;
  for (CWnd* window : std::initializer_list<CWnd*>{&tools_.folder, &tools_.search, &tools_.font, &tools_.print,
                                                   &tools_.exportText, &tools_.addMember, children_.opacitySlider.get(),
                                                   &tools_.searchGo, &tools_.searchClose, &tools_.searchUp,
                                                   &tools_.searchDown}) {
    if (window != nullptr && window->m_hWnd != 0) AddManagedWindow(window);
  }
}

void CTalkView::SetFrameCaption() {
  CWnd* frame = GetParent();
  if (frame == nullptr) return;
  if (!IsSite11Edition()) {
    frame->SetWindowText(room_.title);
    return;
  }
  const CString prefix = room_.conference ? QStringLiteral(u"대화방(") : QStringLiteral("1:N(");
  if (!room_.title.isEmpty()) {
    frame->SetWindowText(prefix + room_.title + ")");
    return;
  }
  CStringArray names;
  for (const CString& name : room_.memberNames.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const int hash = name.indexOf(QLatin1Char('#'));
    names << (hash > 0 ? name.left(hash) : name);
  }
  CString shown = names.mid(0, 2).join(QLatin1Char(','));
  if (shown.isEmpty()) shown = GetMyName();
  CString caption = prefix + shown;
  if (names.size() > 2) caption += QStringLiteral(u" 외 %1명").arg(names.size() - 2);
  frame->SetWindowText(caption + ")");
}

// Files dropped on the room before its window was open go now, each with its size
// (0 when it cannot be opened: the upload then fails and shows as failed).
void CTalkView::SendQueuedFiles() {
  for (const CString& path : TakeQueuedTalkFiles(room_.id)) {
    QFileInfo file(path);
    const qulonglong size = file.isFile() && file.isReadable() ? static_cast<qulonglong>(file.size()) : 0;
    const CString attach = QStringLiteral("ATTACH://%1/").arg(size) + path;
    qv::PostOwned(GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{attach, path}));
  }
}

CUPrintEdit* CTalkView::PrintBuffer() {
  if (!children_.printBuffer && m_hWnd != 0) CreatePrintBuffer();
  return children_.printBuffer.get();
}

void CTalkView::CreatePrintBuffer() {
  children_.printBuffer = std::make_unique<CUPrintEdit>();
  if (!children_.printBuffer->Create(WS_CHILD | ES_MULTILINE | WS_VSCROLL, CRect(0, 0, 0, 0), this,
                                     ID_TALKVIEW_PRINT_BUFFER))
    children_.printBuffer.reset();
}

void CTalkView::EnterReadOnlyWhenDeleted() {
  const CRoomInfo* room = FindRoom(room_.id);
  if (room != nullptr && room->IsDeleted()) EnterReadOnlyMode();
  if (TalkViewSwitches().Get(&TalkViewOptions::shortRoomIdsReadOnly) && IsShortGroupRoomId(room_.id)) {
    EnterReadOnlyMode();
    ShowAlertBox(
        CResourceMgr::GetInstance().GetString(
            "ST_OLD_ROOMID_MESSAGE",
            QStringLiteral(u"본 대화방은 대화방 병합 가능성이 있어 읽기전용으로 전환됩니다.\r\n대화방 좌측 상단의 "
                           u"MEMBERS 버튼을 눌러 대화상대를 확인 후\r\n대화방을 다시 개설하여 주세요.")),
        m_hWnd);
  }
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

void CTalkView::OnTitleMinimize() {
  if (CWnd* frame = GetParent()) frame->SendMessage(UM_TALK_FRAME_MINIMIZE, 0, 0);
}

void CTalkView::OnTitleMaximize() {
  if (CWnd* frame = GetParent()) frame->SendMessage(UM_TALK_FRAME_MAXIMIZE, 0, 0);
}

void CTalkView::OnTitleClose() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

// The picture's two texts are valid only during the call: the view copies what it
// keeps and hands the same two on to the room list while they still are.
LRESULT CTalkView::OnPictureDownloaded(WPARAM wParam, LPARAM lParam) {
  const CString key = wParam != 0 ? CString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)) : CString();
  const CString path = lParam != 0 ? CString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : CString();
  const HWND list = RegisteredWindowHandle(RegisteredWindow::kRoomList);
  const bool composite = TalkViewSwitches().Get(&TalkViewOptions::compositeRoomPictures) &&
                         key.indexOf(QLatin1Char('&'), 2) >= 2;
  if (!composite) {
    if (auto picture = RoundedRoomPicture(path, true)) {
      looks_.roomPicture = std::move(picture);
      Invalidate(FALSE);
    }
  }
  if (list != 0) ::SendMessage(list, UM_PROFILE_IMAGE_READY, wParam, lParam);
  return 0;
}

LRESULT CTalkView::OnRoomNameChosen(WPARAM wParam, LPARAM) {
  const CString name = qv::TakePostedValue<CString>(wParam);
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.UpdateChatRoomInfo(room_.id, "sRoomName", name);
  store.UpdateChatRoomInfo(room_.id, "sOriginalRoomName", name);
  room_.storedName = name;
  room_.passedName = name;
  room_.BuildTitle();
  if (children_.transcript) children_.transcript->SetRoomMembers(room_.memberIds, room_.memberNames);
  SetFrameCaption();
  Relayout();
  Invalidate(FALSE);
  return 0;
}

LRESULT CTalkView::OnRoomNameBarClosed(WPARAM, LPARAM) {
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

// The hub tells every registered window of nickname and public-information changes;
// the view shows neither, so it only frees the change.
LRESULT CTalkView::OnUnusedUserChange(WPARAM wParam, LPARAM) {
  qv::TakePosted<UserChange>(wParam);
  return 0;
}

// Read marks belong to the transcript, which frees their two heap texts; without one
// they are freed here.
HWND CTalkView::TranscriptHandle() const { return children_.transcript ? children_.transcript->GetSafeHwnd() : 0; }

LRESULT CTalkView::OnReadMarkForTranscript(WPARAM wParam, LPARAM) {
  qv::PostOwned(TranscriptHandle(), UM_READ_MARK, qv::TakePosted<ReadMarkNotice>(wParam));
  return 0;
}

LRESULT CTalkView::OnMemberReadForTranscript(WPARAM wParam, LPARAM) {
  qv::PostOwned(TranscriptHandle(), UM_MEMBER_READ, qv::TakePosted<MemberReadNotice>(wParam));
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
  KillTimer(kInviteBarrierTimer);
  if (children_.transcript) children_.transcript->StopAnimationWorker();
  DestroyOverlays();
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

