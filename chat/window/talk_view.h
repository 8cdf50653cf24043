#pragma once
// CTalkView: the whole client area of one chat room. The room's frame (CTalkWindow)
// owns exactly one and hands it the room with SetRoomInfo, which also creates the
// window. The view holds the room's identity and title, its background, the header
// with the room picture and the tool row, the transcript (CUTalkView) and the input
// panel (CTalkSendPanel), the room-name bar of a new group room, the search row and
// the opacity slider; it lays them out in the standard or the SITE11 style, paints
// its own header and keeps the chat font and opacity the user chose.
//
// talk_view.cpp: construction, SetRoomInfo, OnCreate, OnDestroy, the picture answer.
// talk_view_title.cpp / talk_view_background.cpp: the title texts and the background.
// talk_view_layout.cpp / talk_view_paint.cpp: the layout and the header's painting.
// talk_view_settings.cpp: hot keys, font, opacity, the plain paste and the hints.
// talk_view_send.cpp / talk_view_files.cpp: the lines it sends, and their files.
//
// Its state lies in parts beside it, one concern each: the room (talk_room_identity),
// its looks (talk_view_looks), the layout's state (talk_view_layout_state), the search
// (talk_search_state), the members present (talk_ready_members), the child windows
// (talk_view_children), the tool buttons (talk_tool_buttons), the line-receiver
// registration (talk_line_receiver), the running uploads (talk_pending_uploads), the
// read receipts (talk_read_marks), the strips over the transcript
// (talk_reply_overlays), the member panels (talk_member_panels), inviting
// (talk_invite_state) and the notice banner (talk_notice_banner); an export's lines
// come from talk_saved_lines. The view's member functions hand each concern to its
// part, and a part that needs another's fact is handed it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_font_setting.h"
#include "chat/window/talk_invite_state.h"
#include "chat/window/talk_line_receiver.h"
#include "chat/window/talk_member_panels.h"
#include "chat/window/talk_notice_banner.h"
#include "chat/window/talk_pending_uploads.h"
#include "chat/window/talk_read_marks.h"
#include "chat/window/talk_ready_members.h"
#include "chat/window/talk_reply_overlays.h"
#include "chat/window/talk_room_identity.h"
#include "chat/window/talk_search_state.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_tool_buttons.h"
#include "chat/window/talk_view_children.h"
#include "chat/window/talk_view_layout_state.h"
#include "chat/window/talk_view_looks.h"
#include "common/invite_barrier_notice.h"
#include "common/hot_key_observer.h"
#include "platform/window/view.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"

struct TALK_RECORD;
class CMenu;

// The messages of the chat view that its frame, its children and the other chat
// frames send it.
inline constexpr UINT UM_TALK_TRANSPARENCY = WM_USER + 100;      // wParam 30-100, lParam the slider's HWND
inline constexpr UINT UM_TALK_APPLY_OPACITY = WM_USER + 101;     // to the frame: wParam the opacity in percent
inline constexpr UINT UM_TALK_CHILD_CLOSED = WM_USER + 102;      // wParam: the closing pop-up (CWnd*)
inline constexpr UINT UM_SET_TALK_FONT =
    WM_USER + 341;  // wParam: an owned TALK_FONT_DATA (the chooser's UM_FONT_SELECTED)
inline constexpr UINT UM_TALK_ROOM_NAME_BAR_CLOSED = WM_USER + 373;  // wParam: the bar
inline constexpr UINT UM_TALK_ROOM_NAME_CHOSEN = WM_USER + 374;  // wParam: the name, an owned CString
inline constexpr UINT UM_PASTE_PLAIN_TEXT = WM_USER + 535;       // wParam: the owned text
inline constexpr UINT UM_TALK_FRAME_MINIMIZE = WM_USER + 583;    // view -> frame (title button 1006)
inline constexpr UINT UM_TALK_FRAME_MAXIMIZE = WM_USER + 578;    // view -> frame (title button 1007)
inline constexpr UINT UM_TALK_ROOM_PICTURE =
    WM_USER + 281;  // view -> room list, sent: the room id and picture path, borrowed UTF-16
// Transcript menu -> view: wParam an owned text of five TAB fields (sender id, sender
// name, time key, text with "`" as "{GRAVE}", chat key).
inline constexpr UINT UM_START_REPLY = WM_USER + 592;
// Transcript -> view: a line deleted for everyone; wParam an owned LineDeletion.
inline constexpr UINT UM_SEND_DELETE_CHAT = UM_LINE_DELETED_FOR_ALL;
// Frame -> view: wParam the answer to READY_CHAT, an owned MemberReadyAnswer (net/peer_messages.h).
inline constexpr UINT UM_MEMBER_READY_ANSWER = WM_USER + 133;
// Hub -> view (sent): the observer hub's presence change, an owned UserChange of the
// user id and the presence code.
inline constexpr UINT UM_MEMBER_PRESENCE = WM_USER + 131;  // the hub's UM_PRESENCE_CHANGED
// Frame and view: place the strips over the transcript again.
inline constexpr UINT UM_RELAYOUT_OVERLAYS = WM_USER + 295;

// View -> chat frame: the view's command 1008.
inline constexpr UINT UM_TALK_FRAME_COMMAND_BUTTON = WM_USER + 579;
// The chat view's messages of its room menu, invitations and notices.
inline constexpr UINT UM_INVITE_USER_LISTS = WM_USER + 608;     // an owned UserIdsAndNames
inline constexpr UINT UM_MEMBERS_CHANGED = WM_USER + 2007;      // an owned UserIdsAndNames
inline constexpr UINT UM_NOTICE_REGISTERED = WM_USER + 1064;    // owned JSON / 0 own registration, 1 information
inline constexpr UINT UM_DELETE_NOTICE = WM_USER + 1072;        // owned JSON with "noticeId" and "roomId"
inline constexpr UINT UM_NOTICE_DELETED = WM_USER + 1073;       // owned JSON
inline constexpr UINT UM_IS_CONFERENCE_OWNER = WM_USER + 1074;
// Frame -> view: wParam the active flag of the title bar.
inline constexpr UINT UM_TALK_TITLE_ACTIVE = WM_USER + 889;
inline constexpr UINT ID_TALKVIEW_FRAME_COMMAND = 1008;
inline constexpr UINT ID_TALKVIEW_NOTICE_FOLD = 1046;
inline constexpr UINT ID_TALKVIEW_NOTICE_BANNER = 1047;

// What the font-selection window is created with (the window factory's arguments).
using TalkFontSelectArgs = FontSelectRequest;

// What a refused request answers (E_FAIL).
inline constexpr LRESULT kTalkRequestRefused = static_cast<LRESULT>(static_cast<std::int32_t>(0x80004005));

// The control ids of the view's children (commands and layout).
inline constexpr UINT ID_TALKVIEW_TRANSCRIPT = 1010;
inline constexpr UINT ID_TALKVIEW_FOLDER = 1011;
inline constexpr UINT ID_TALKVIEW_SEARCH = 1012;
inline constexpr UINT ID_TALKVIEW_INPUT_PANEL = 1013;
inline constexpr UINT ID_TALKVIEW_SEARCH_BOX = 1014;
inline constexpr UINT ID_TALKVIEW_SEARCH_GO = 1015;
inline constexpr UINT ID_TALKVIEW_SEARCH_CLOSE = 1016;
inline constexpr UINT ID_TALKVIEW_SEARCH_UP = 1017;
inline constexpr UINT ID_TALKVIEW_SEARCH_DOWN = 1018;
inline constexpr UINT ID_TALKVIEW_CONFERENCE_STRIP = 1019;
inline constexpr UINT ID_TALKVIEW_ADD_MEMBER = 1020;
inline constexpr UINT ID_TALKVIEW_FONT = 1021;
inline constexpr UINT ID_TALKVIEW_PRINT = 1022;
inline constexpr UINT ID_TALKVIEW_PRINT_BUFFER = 1023;
inline constexpr UINT ID_TALKVIEW_ROOM_NAME_BAR = 1024;
inline constexpr UINT ID_TALKVIEW_OPACITY = 1025;
inline constexpr UINT ID_TALKVIEW_EXPORT = 1026;
inline constexpr UINT ID_TALKVIEW_TOP_MENU = 1005;
inline constexpr UINT ID_TALKVIEW_TITLE_MIN = 1006;
inline constexpr UINT ID_TALKVIEW_TITLE_MAX = 1007;
inline constexpr UINT ID_TALKVIEW_TITLE_CLOSE = 1009;
inline constexpr UINT ID_TALKVIEW_CANCEL_REPLY = 1029;
inline constexpr UINT ID_TALKVIEW_CONFERENCE_TEXT = 1030;

// The background draw modes of a room (the view hands the base view its own numbers).
inline constexpr int TALK_DRAW_TILE = 0;
inline constexpr int TALK_DRAW_STRETCH = 1;  // "[STRETCH]"
inline constexpr int TALK_DRAW_FIT = 2;      // "[FIT]"

// What a room background resolves to: the colours, an image path (empty: colour
// only) and the body-image mode (0 tile, 1 stretch, 2 fit).
struct TalkBackground {
  TalkRoomColours colours;
  CString imagePath;
  int drawMode = 0;
};

class CTalkView : public CUSkinView, public CHotKeyObserver {
 public:
  // The time-out of an invitation's barrier check.
  static constexpr UINT_PTR kInviteBarrierTimer = 4101;
  CTalkView();
  ~CTalkView() override;

  // Stores the room and its options, builds the title and the background, and creates
  // the window (the colour argument is not used; the view's own background colour
  // is). a and b go to CUSkinView::CreateView.
  virtual BOOL SetRoomInfo(const RECT& rect, CWnd* parent, COLORREF colour, const CString& roomId,
                           const CString& memberIds, const CString& memberNames, const CString& roomName, int a,
                           int b, int conference, int roomNameBar, int roomKind, int pendingFirstLine);

  // ---- the operations the frame and the panel call ----
  // For good: the input takes nothing more; the layout gives the input 72 pixels in
  // the SITE11 style.
  void EnterReadOnlyMode();
  // The full header (73 pixels, photo, title, tools and the input) or the short one
  // (34 pixels, no tools, no input).
  void SetToolsVisible(bool visible);
  // Opens the emoticon picker of the frame for the input.
  void ShowEmoticons();
  // What the view and its input panel use of the frame around them (the emoticon
  // picker); the frame sets it before or after SetRoomInfo.
  void SetTalkWindowLinks(TalkWindowLinks links);
  // An upload of this room's line under the key: cancelled, and its line removed from
  // the store, when the view closes first.
  // The line's own time key goes with it: the members get the line under the key it
  // was stored and shown with, not the time its upload ended.
  void AddPendingUpload(const CString& key, const CString& timeKey = CString()) { uploads_.Add(key, timeKey); }
  void RemovePendingUpload(const CString& key) { uploads_.Remove(key); }
  // The connection came back (the input takes lines again) or went (it takes none).
  virtual void EnableInput();
  virtual void DisableInput();
  // The room was opened (the first call, from the view's creation) or its frame came
  // to the front: the unread count goes, and the receipts the level asks for go out.
  virtual void MarkRoomRead();
  void SendReadOnActivate();
  void FlushReadMarks();
  // READY_CHAT to the other members (one to all, or one each in the SITE11 look).
  void ProbeReadyMembers();
  // The strips over the transcript: placed again after any layout change.
  void RelayoutOverlays();
  // The balloon goes when the newest line is in sight again.
  void HideBalloonAtEnd();
  void HideBalloon();
  void KeepRepliedRow(const CString& line);
  // Copies the font into the view and applies it to the input (no store, no
  // forwarding): the frame calls it when another chat frame hands on a font.
  void ApplyFontData(const TALK_FONT_DATA& font);
  // Empties the input when it shows one of the two hint texts.
  void ClearHintText();
  // "<FONT %f&%lu&%d&%d&%s>" of the chat font; prefixed to every typed line.
  CString FormatFontTag() const;
  // Rebuilds the names of the members who have the room open and their strip.
  void UpdateReadyMembers();
  // Fills the view's hot-key map from HotKey.ini [TALK] (the defaults for empty keys).
  void LoadHotKeys();
  void ReloadHotKeys() override;

  // Saves the selected transcript rows, or every stored line oldest first, as text;
  // false when the file cannot be written (talk_view_export.cpp).
  bool ExportTalkLines(const CString& path);
  // Fills the printable edit with the transcript rows first to last (talk_view_print.cpp).
  bool FillPrintBuffer(int first, int last);
  // The printable edit, made the first time it is asked for (few rooms are printed).
  CUPrintEdit* PrintBuffer();
  // The keys of this room's uploads still running (the transcript's map of them).
  const std::set<CString>& PendingUploads() const { return uploads_.Keys(); }

  // ---- the room menu and its commands (talk_view_menu.cpp) ----
  // The menu of the edition and the room's state (the caller owns the menu).
  void BuildRoomMenu(CMenu* menu);
  void RunRoomMenuCommand(UINT id);
  // Opens the room's album at the picture of that line (found by its id, else by the
  // file its link names; neither: the newest picture), or raises the open one and has
  // it show that picture.
  void OpenAlbum(const CString& chatId, const CString& pictureName);
  // Maximum number of conference participants (0 = none).
  void SetConferenceLimit(int limit) { invite_.conferenceLimit = limit; }
  // A room opened to edit its member list: the selection replaces the members.
  void SetReplaceMembers(bool replace) { invite_.replaceMembers = replace; }

  // ---- inviting (talk_view_invite.cpp) ----
  // The refusal (E_FAIL) or 0; an accepted selection may wait for the barrier's answer.
  LRESULT AddSelectedUsers(const CString& ids, const CString& names);
  // The count text of the title for n members; the SITE11 panel's header gets n.
  void UpdateCountText(int n);
  // The barrier check an invitation waits for (0 for none).
  unsigned PendingBarrierCheck() const { return invite_.pending.check; }

  // ---- notices (talk_view_notice.cpp) ----
  CChatNoticePreView* NoticeBanner() const { return notice_.banner.get(); }

  // ---- the member pop-up and the title state (talk_view_popups.cpp) ----
  // The window that lists the members for a choice (none until one registers).
  void SetMemberPopup(TalkMemberPopup popup) { panels_.popup = std::move(popup); }
  // The SITE11 view's own member pop-up, made with the view and registered above.
  void CreateMemberPopup();
  CUserSelectWindow* MemberPopupWindow() const { return panels_.popupWindow.get(); }
  // The pop-up's choice: nothing for none, a refusal for an offline or unknown
  // member, else the remote-control question.
  void TakeChosenMember(const CString& peerId);
  bool IsTitleActive() const { return layout_.titleActive; }

  // ---- peer requests (talk_view_peer.cpp) ----
  void RequestRemoteControl(const CString& peerId);
  void ConfirmRemoteControl(CWnd* owner, const CString& peerId, const CString& nameText);

  // ---- what the view holds ----
  const CString& GetRoomId() const { return room_.id; }
  const CString& GetMemberIds() const { return room_.memberIds; }
  const CString& GetMemberKey() const { return room_.memberKey; }
  const CString& GetRoomTitle() const { return room_.title; }
  const CString& GetMemberText() const { return room_.memberText; }
  const CString& GetCountText() const { return room_.countText; }
  const TalkRoomColours& GetColours() const { return looks_.colours; }
  const CString& GetBackgroundImagePath() const { return looks_.backgroundPath; }
  int GetBackgroundDrawMode() const { return looks_.backgroundMode; }
  BOOL IsConference() const { return room_.conference; }
  BOOL IsReadOnly() const { return room_.readOnly; }
  void ClearPendingFirstLine() { room_.pendingFirstLine = FALSE; }
  bool IsSearchBarShown() const { return search_.barShown; }
  bool IsSearchResultsMode() const { return search_.resultsMode; }
  int SearchSteps() const { return search_.steps; }
  int SearchTotal() const { return search_.total; }
  bool IsRoomNameBarShown() const { return layout_.roomNameBarShown; }
  // Whether the last splitter request was clamped at the input's maximum.
  bool InputMaximumReached() const { return layout_.inputMaximumReached; }
  const TALK_FONT_DATA& GetChatFont() const { return looks_.font; }
  std::map<CString, CString>& ReadyMap() { return ready_.present; }
  const CRect& TitleTextRect() const { return layout_.titleTextRect; }
  // The pop-up window the view keeps open (closed with the view), or null.
  void SetOpenPopup(CWnd* popup) { children_.openPopup = popup; }
  CWnd* OpenPopup() const { return children_.openPopup; }

  CUTalkView* Transcript() const { return children_.transcript.get(); }
  CTalkSendPanel* SendPanel() const { return children_.sendPanel.get(); }
  // The SITE11 member panel's frame (talk_view_members.cpp); null in the other styles.
  CUserListWindow* UserListWindow() const { return panels_.userList.get(); }
  CRoomNameSettingView* RoomNameBar() const { return children_.roomNameBar; }
  CUSkinButton* ToolButton(UINT id);
  CUSliderCtrl* OpacitySlider() const { return children_.opacitySlider.get(); }
  CUSearchTextInput* SearchBox() const { return children_.searchBox.get(); }
  // The reply bar and the newest-line balloon are made the first time they are
  // needed: most openings show neither.
  CReplyTalkView* ReplyBar();
  CLastTalkView* Balloon();
  bool IsReplyMode() const { return overlays_.replyMode; }
  const CStringArray& PendingReadMarks() const { return readMarks_.pending; }

  // The input height chosen with the splitter; negative is the style's default.
  void SetInputHeight(int height) { layout_.inputHeight = height; }
  int InputHeight() const;

  // Runs the layout for the current client size (the WM_SIZE others post).
  void Relayout();

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSetFocus(CWnd* previous);
  void OnMouseMove(UINT flags, CPoint point);
  void OnTitleMinimize();
  void OnTitleMaximize();
  void OnTitleClose();
  LRESULT OnPictureDownloaded(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendTalk(WPARAM wParam, LPARAM lParam);
  LRESULT OnTransparencyChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnPopupClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnFontChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnPastePlainText(WPARAM wParam, LPARAM lParam);
  LRESULT OnRoomNameChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnRoomNameBarClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnUnusedUserChange(WPARAM wParam, LPARAM lParam);
  HWND TranscriptHandle() const;
  LRESULT OnReadMarkForTranscript(WPARAM wParam, LPARAM lParam);
  LRESULT OnMemberReadForTranscript(WPARAM wParam, LPARAM lParam);
  // receiving (talk_view_receive.cpp)
  LRESULT OnNotifyNewTalk(WPARAM wParam, LPARAM lParam);
  LRESULT OnMemberPresence(WPARAM wParam, LPARAM lParam);
  LRESULT OnMemberReadyAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendDeleteChat(WPARAM wParam, LPARAM lParam);
  // replies and the balloon (talk_view_reply.cpp)
  LRESULT OnStartReply(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancelReplyRequest(WPARAM wParam, LPARAM lParam);
  void OnCancelReply();
  LRESULT OnBalloonClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnGotoLastRead(WPARAM wParam, LPARAM lParam);
  LRESULT OnRelayoutOverlays(WPARAM wParam, LPARAM lParam);
  // attachments (talk_view_files.cpp)
  LRESULT OnTransferDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnUploadResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnDownloadLineFile(WPARAM wParam, LPARAM lParam);
  LRESULT OnLineFileDownloaded(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancelTransfer(WPARAM wParam, LPARAM lParam);
  LRESULT OnReopenWithSettings(WPARAM wParam, LPARAM lParam);
  void OpenAttachFolder();
  // The room's drawer (the menu's collection item, the panel's gather button).
  void OpenRoomDrawer();
  LRESULT OnOpenRoomDrawer(WPARAM, LPARAM) {
    OpenRoomDrawer();
    return 0;
  }
  // export (talk_view_export.cpp): command 1026 asks where and saves.
  void OnExportText();
  LRESULT OnExportDay(WPARAM wParam, LPARAM lParam);
  // printing (talk_view_print.cpp): command 1022 posts UM_PRINT_LINES.
  LRESULT OnPrintLines(WPARAM first, LPARAM last);
  void OnPrintCommand();
  // search (talk_view_search.cpp): commands 1012 and 1015 to 1018.
  void OnSearchToggle();
  void OnSearchGo();
  void OnSearchUp();
  void OnSearchDown();
  void OnSearchClose();
  // the room menu and the small view messages (talk_view_menu.cpp)
  void OnRoomMenu();
  void OnCommand1008();
  void OnChatSettings();
  LRESULT OnInputHeight(WPARAM wParam, LPARAM lParam);
  LRESULT OnEscape(WPARAM wParam, LPARAM lParam);
  LRESULT OnEnterReadOnly(WPARAM wParam, LPARAM lParam);
  LRESULT OnNewChatWithMembers(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteToMembers(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeleteRoomAsk(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetMemberIds(WPARAM wParam, LPARAM lParam);
  LRESULT OnIsConferenceOwner(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchEnter(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchCleared(WPARAM wParam, LPARAM lParam);
  LRESULT OnMobileState(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendItems(WPARAM wParam, LPARAM lParam);
  LRESULT OnRoomPictureChanged(WPARAM wParam, LPARAM lParam);
  // inviting (talk_view_invite.cpp)
  void OnInviteButton();
  LRESULT OnAddSelectedUsers(WPARAM wParam, LPARAM lParam);
  LRESULT OnInviteUsers(WPARAM wParam, LPARAM lParam);
  LRESULT OnInviteUserLists(WPARAM wParam, LPARAM lParam);
  LRESULT OnChineseWallRefused(WPARAM wParam, LPARAM lParam);
  LRESULT OnMembersChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnInfoBarrierAnswer(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  // notices (talk_view_notice.cpp)
  LRESULT OnNoticeRegistered(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeleteNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoticeDeleted(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoticeFoldButton(WPARAM wParam, LPARAM lParam);
  void OnNoticeFold();
  // peer answers (talk_view_peer.cpp)
  LRESULT OnPeerAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnRemoteControlOne(WPARAM wParam, LPARAM lParam);
  // A picture of the transcript was clicked (an owned LinePictureClick).
  LRESULT OnOpenAlbum(WPARAM wParam, LPARAM lParam);
  // the member pop-up, the title state, the conference subject (talk_view_popups.cpp)
  LRESULT OnShowMemberPopup(WPARAM wParam, LPARAM lParam);
  LRESULT OnTitleActive(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetConferenceSubject(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT ApplyInvitation(const CString& ids, const CString& names);
  void ShowAddedMember(const CString& id, const CString& name);
  void RemoveShownMember(const CString& id);
  void EnsureNoticeBanner();
  void CreateConferenceStrip();
  void CreateRoomNameBar();
  void LoadRoomPicture();
  void RequestRoomPicture();
  void CreateTranscript();
  void CreateToolButtons();
  void CreateOpacitySlider();
  void CreateInputPanel();
  void CreateSearchRow();
  // The search row is made the first time the bar opens: most rooms are never searched.
  void EnsureSearchRow();
  void CreateAddMemberButton();
  void CreateUserListWindow();
  void RefillShownMembers();
  // SITE11: the member panel's absent list, emptied and filled again with the members
  // but me who left an absence text, and the panel's counts after it.
  void RefillAbsentList();
  void ApplyBackgroundImage();
  void SetFrameCaption();
  void SendQueuedFiles();
  void CreatePrintBuffer();
  // The SITE11 conference room's notice lines (talk_view_conference_text).
  void CreateConferenceText();
  // A registered co-editing document and a screen capture handed in
  // (talk_view_attachment_requests).
  LRESULT OnCloudDocumentReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendCapture(WPARAM wParam, LPARAM lParam);
  void SendCoEditingLine(const CString& line, const CString& path, const CString& chatId, const CString& timeKey);
  void RegisterCoEditingDocument(const CString& json, const CString& path, const CString& chatId,
                                 const CString& timeKey);
  void ShowConferenceNotice(const CString& writerName, const CString& content, const CString& chatKey);
  void EnterReadOnlyWhenDeleted();
  void LayoutSite11(int cx, int cy);
  void LayoutStandard(int cx, int cy);
  void PaintStandard(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);
  void PaintSite11(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);
  void ToggleSearchBar();
  void SendInputByHotKey();
  void InsertNewlineByHotKey();
  // sending (talk_view_send.cpp)
  bool BarrierRefusesLine(bool withFile);
  void NotifyInvitePickerOfFirstLine();
  void TakeRoomMembersWhenChanged();
  void SendTextLine(const CString& text, bool withFontTag, const CString& chatId, const CString& timeKey);
  bool StoreSentLine(const CString& content, const CString& chatId, const CString& timeKey);
  // attachments (talk_view_files.cpp)
  void SendAttachmentLine(const CString& line, const CString& path, const CString& chatId, const CString& timeKey);
  void AnnounceAttachment(const CString& chatId, const CString& date, const CString& text);
  // receiving (talk_view_receive.cpp)
  bool IsFrameInFront() const;
  bool MaySendReceipts() const;
  void TakeMembershipChange();
  void ShowBalloonFor(const TALK_RECORD& line);
  void SendReadyChat(const CString& ids);
  // replies (talk_view_reply.cpp)
  void CreateOverlays();
  void DestroyOverlays();
  void EndReplyState();

  // The view's state, one part for each concern.
  TalkRoomIdentity room_;
  TalkViewLooks looks_;
  TalkViewLayoutState layout_;
  TalkSearchState search_;
  TalkReadyMembers ready_;
  TalkLineReceiver lineReceiver_;
  TalkViewChildren children_;
  TalkToolButtons tools_;
  TalkWindowLinks links_;
  TalkPendingUploads uploads_;
  TalkReadMarks readMarks_;
  TalkReplyOverlays overlays_;
  TalkMemberPanels panels_;
  TalkInviteState invite_;
  TalkNoticeBanner notice_;
};

// The remote-control request to a peer in the edition's form ("REMOTECONTROL_REQUEST"
// or "..._RESPONSE"), without the RELAY_COMMAND wrapper: the peer id without its
// "@^^@" part, the own id, name and position, and in SITE11, SITE29 and SITE34 the
// name and position joined by "#" and the room id.
CString FormatRemoteControlCommand(bool response, const CString& siteCode, const CString& peerId,
                                   const CString& ownId, const CString& ownName, const CString& ownPosition,
                                   const CString& roomId);

// The chat id of a line: the own id, "_" and its time key.
CString MakeTalkChatId(const CString& ownId, const CString& timeKey);
// Who a sent line names as its sender: the member-list entry of the own id (as the
// list writes it) with its name, else the own id and name; and the own nickname.
struct TalkSenderFields {
  CString id;
  CString display;
  CString nickname;
};
TalkSenderFields TalkSenderOf(const CString& memberIds, const CString& memberNames);
// READ_COMPLETE_LEVEL as a number: 3 everyone (also when not set), 2 the sender, 1 none.
int TalkReadCompleteLevel();
// A "%system%" line that tells of a member joining or leaving.
bool IsTalkMembershipLine(const CString& content);
// The line a reply answers, from the transcript's five TAB fields; ok false with fewer.
struct TalkReplyTarget {
  CString senderId;
  CString senderName;
  CString timeKey;
  CString quote;  // "{GRAVE}" back to "`", its own font tag and quote cut
  CString chatKey;
};
TalkReplyTarget ParseTalkReplyRequest(const CString& text, bool* ok);

// ---- attachments (talk_view_files.cpp) ----
// A line naming an item of the cloud box: the marker after the first character.
bool IsTalkCloudLink(const CString& text);
// What the members are told of a finished upload's line: "ATTACH://" + key + "/" +
// the file's name (the local path cut after its last '/' or '\'; a "||" tail of a
// cloud document stays), "P_ATTACH://" + the JSON of a co-edited document, empty when
// the content names no attachment.
CString AnnouncedAttachmentText(const CString& content);
// A "P_ATTACH://" line whose JSON names the document service's "fileID".
bool IsRegisteredCoEditingLine(const CString& line);
// The rewritten line of a downloaded file: "C_ATTACH://" stays (and "P_ATTACH://"
// becomes it), everything else "ATTACH://"; key and the local path.
CString DownloadedLineContent(const CString& content, const CString& localPath);
// The thumbnail of a picture sent into a room: a still picture wider than 300 pixels
// scaled to 300 wide (the height in proportion) and saved in the format of its
// extension, a narrower one saved at its size, an animated one copied unchanged.
// False when the picture cannot be read or written.
bool MakeTalkThumbnail(const CString& picture, const CString& thumbnail, int* width, int* height);
// A rich-text attachment is a file whose path names "[richtextfile].rtf"; its line
// "ATTACH://<w>:<h>/<picture>" brings the picture its rows show.
bool IsRichTextFile(const CString& path);
// Copies the line's picture to `preview` and gives the stored line
// "ATTACH://<w>:<h>/<preview>"; false when the line names no readable picture.
bool CopyRichTextPreview(const CString& line, const CString& preview, CString* stored);

// ---- printing (talk_view_print.cpp) ----
// Transcript menu and command 1022 -> view: UM_PRINT_LINES (chat/transcript/
// talk_action_messages.h) prints rows wParam (first) to lParam (last).
// A row's text as printed: a picture "$IMAGE$" + its path, a file "파일 : name (size)",
// no font tag, no reply block.
CString CleanTalkPrintText(const CString& text);
// The sender as printed by TALK_USER_PRESENTATION_METHOD, from the user's "#"-separated
// name variants; the stored name when the sender is not known.
CString TalkPrintSenderName(const CString& method, const CString& senderId, const CString& storedName,
                            const CString& nameVariants, bool senderKnown);

// ---- export (talk_view_export.cpp) ----
// Consultation-record window -> chat frame -> view, sent: wParam a CString* for today's
// lines, lParam a CString* for today's date when the room has none today.
inline constexpr UINT UM_EXPORT_DAY = WM_USER + 1089;
// A line's text as saved: a picture "사진", a file its name, no font tag, a reply as
// its message, "\r\n원문 : " with the quoted sender and "\r\n" with the quoted text.
CString CleanTalkExportText(const CString& text);
// One saved line, ending with CR LF exactly once (every break inside it CR LF too).
CString FormatTalkExportLine(const CString& name, const CString& timeKey, const CString& text, bool site11);
// UTF-8 with a byte-order mark; an existing file is replaced.
bool WriteTalkExportFile(const CString& path, const CStringArray& lines);

// The title pieces of a room (pure: the stored room name, the own id and the users'
// records are passed in by SetRoomInfo).
struct TalkTitleParts {
  CString title;
  CString memberText;  // SITE11: the member names joined with ", "
  CString countText;   // SITE11: "(n)" or a blank
};

// The background of a room from its sSkinPath and [MESSAGE] TALK_BACKGROUND.
TalkBackground ResolveTalkBackground(const CString& skinPath, const CString& settingValue);
// Row n of the room colour table; row 0 for an index outside it.
TalkRoomColours TalkColourRow(int index);
