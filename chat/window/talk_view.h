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
// Its state and the steps of each concern lie in parts beside it: the room
// (talk_room_identity), its looks (talk_view_looks), the layout's state
// (talk_view_layout_state), the search's state (talk_search_state) and its commands
// (talk_search_commands), the members present and their probe (talk_ready_members),
// the child windows (talk_view_children), the tool buttons (talk_tool_buttons), the
// line-receiver registration (talk_line_receiver), the running uploads
// (talk_pending_uploads), the sending of lines and their files and the end of their
// uploads (talk_line_sending), the files of lines coming down (talk_line_downloads),
// the read receipts (talk_read_marks), the reply bar, the reply's start and cancel and
// the newest-line balloon (talk_replies), the member panels (talk_member_panels),
// inviting with the users handed in and the changed member lists (talk_invite_state),
// the notice banner with the notice answers (talk_notice_banner), the setting up of
// the children when the window is made (talk_view_setup) and the places of the
// children with the header's painting (talk_view_layout); an export's lines come from
// talk_saved_lines. The view keeps the member functions others call and the message
// handlers that act on several concerns, and hands each concern to its part; a part
// that needs another's fact is handed it, and the message map hands the messages and
// commands that one part takes straight to it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_font_setting.h"
#include "chat/window/talk_invite_state.h"
#include "chat/window/talk_line_downloads.h"
#include "chat/window/talk_line_receiver.h"
#include "chat/window/talk_line_sending.h"
#include "chat/window/talk_member_panels.h"
#include "chat/window/talk_notice_banner.h"
#include "chat/window/talk_pending_uploads.h"
#include "chat/window/talk_read_marks.h"
#include "chat/window/talk_replies.h"
#include "chat/window/talk_ready_members.h"
#include "chat/window/talk_room_identity.h"
#include "chat/window/talk_search_commands.h"
#include "chat/window/talk_search_state.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_tool_buttons.h"
#include "chat/window/talk_view_children.h"
#include "chat/window/talk_view_layout.h"
#include "chat/window/talk_view_layout_state.h"
#include "chat/window/talk_view_looks.h"
#include "chat/window/talk_view_setup.h"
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
  // The connection came back (the input takes lines again) or went (it takes none).
  virtual void EnableInput();
  virtual void DisableInput();
  // The room was opened (the first call, from the view's creation) or its frame came
  // to the front: the unread count goes, and the receipts the level asks for go out.
  virtual void MarkRoomRead();
  void SendReadOnActivate();
  void FlushReadMarks();
  // The strips over the transcript: placed again after any layout change.
  void RelayoutOverlays();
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
  // This room's uploads still running: cancelled, and their lines removed from the
  // store, when the view closes first.
  const TalkPendingUploads& Uploads() const { return uploads_; }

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

  // ---- inviting (talk_view_invite.cpp) ----
  // The count text of the title for n members; the SITE11 panel's header gets n.
  void UpdateCountText(int n);
  // The conference limit, whether a selection replaces the members, the barrier check
  // an invitation waits for, and the steps of an accepted selection.
  TalkInviteState& Inviting() { return invite_; }

  // ---- notices (talk_view_notice.cpp) ----
  CChatNoticePreView* NoticeBanner() const { return notice_.banner.get(); }

  // ---- the member pop-up and the title state (talk_view_popups.cpp) ----
  // The SITE11 member panel, the view's own member pop-up (made with the SITE11 view)
  // and the window registered to take a choice of members (none until one registers).
  TalkMemberPanels& MemberPanels() { return panels_; }

  // ---- peer requests (talk_view_peer.cpp) ----
  void RequestRemoteControl(const CString& peerId);
  void ConfirmRemoteControl(CWnd* owner, const CString& peerId, const CString& nameText);

  // ---- what the view holds ----
  const CString& GetMemberIds() const { return room_.memberIds; }
  // The room (its id, members, title texts and flags), its looks (colours, background,
  // chat font), the layout's state, the search's state and the members present.
  const TalkRoomIdentity& Room() const { return room_; }
  const TalkViewLooks& Looks() const { return looks_; }
  const TalkViewLayoutState& LayoutState() const { return layout_; }
  const TalkSearchState& Search() const { return search_; }
  std::map<CString, CString>& ReadyMap() { return ready_.present; }
  // The child windows: the transcript, the input panel, the room-name bar, the slider,
  // the search box, the printable edit and the pop-up the view keeps open.
  const TalkViewChildren& Children() const { return children_; }
  CUTalkView* Transcript() const { return children_.transcript.get(); }
  CUSkinButton* ToolButton(UINT id);
  // The reply bar and the newest-line balloon, and whether a reply is being written.
  TalkReplies& Replies() { return replies_; }
  const CStringArray& PendingReadMarks() const { return readMarks_.pending; }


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
  LRESULT OnPictureDownloaded(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendTalk(WPARAM wParam, LPARAM lParam);
  LRESULT OnTransparencyChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnPopupClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnFontChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnPastePlainText(WPARAM wParam, LPARAM lParam);
  LRESULT OnRoomNameSet(WPARAM wParam, LPARAM lParam);
  LRESULT OnHideNameBar(WPARAM wParam, LPARAM lParam);
  // receiving (talk_view_receive.cpp)
  LRESULT OnNotifyNewTalk(WPARAM wParam, LPARAM lParam);
  LRESULT OnMemberPresence(WPARAM wParam, LPARAM lParam);
  LRESULT OnMemberReadyAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendDeleteChat(WPARAM wParam, LPARAM lParam);
  // attachments (talk_view_files.cpp)
  LRESULT OnReopenWithSettings(WPARAM wParam, LPARAM lParam);
  // The room's drawer (the menu's collection item, the panel's gather button).
  void OpenRoomDrawer();
  // export (talk_view_export.cpp): command 1026 asks where and saves.
  void OnExportText();
  LRESULT OnExportDay(WPARAM wParam, LPARAM lParam);
  // printing (talk_view_print.cpp): command 1022 posts UM_PRINT_LINES.
  LRESULT OnPrintLines(WPARAM first, LPARAM last);
  void OnPrint();
  // the room menu and the small view messages (talk_view_menu.cpp)
  void OnRoomMenu();
  void OnCommand1008();
  void OnChatSettings();
  LRESULT OnInputHeight(WPARAM wParam, LPARAM lParam);
  LRESULT OnEscape(WPARAM wParam, LPARAM lParam);
  LRESULT OnNewChatWithMembers(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoteToMembers(WPARAM wParam, LPARAM lParam);
  LRESULT OnDeleteRoomAsk(WPARAM wParam, LPARAM lParam);
  LRESULT IsConferenceOwner(WPARAM wParam, LPARAM lParam);
  LRESULT OnMobileState(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendItems(WPARAM wParam, LPARAM lParam);
  LRESULT OnRoomPictureChanged(WPARAM wParam, LPARAM lParam);
  // peer answers (talk_view_peer.cpp)
  LRESULT OnPeerAnswer(WPARAM wParam, LPARAM lParam);
  // A picture of the transcript was clicked (an owned LinePictureClick).
  LRESULT OnOpenAlbum(WPARAM wParam, LPARAM lParam);
  // the member pop-up, the title state, the conference subject (talk_view_popups.cpp)
  LRESULT OnShowMemberPopup(WPARAM wParam, LPARAM lParam);
  LRESULT OnTitleActive(WPARAM wParam, LPARAM lParam);
  LRESULT GetConferenceInfo(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // A registered co-editing document and a screen capture handed in
  // (talk_view_attachment_requests).
  LRESULT OnCloudDocumentReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendCapture(WPARAM wParam, LPARAM lParam);
  // receiving (talk_view_receive.cpp)
  void TakeMembershipChange();

  // The view's parts, one for each concern: its state, and the steps that act on it.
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
  TalkLineSending sending_{*this, room_, children_, uploads_};
  TalkLineDownloads downloads_{*this, room_, children_};
  TalkReadMarks readMarks_;
  TalkReplies replies_{*this, children_};
  TalkMemberPanels panels_{*this, room_};
  TalkInviteState invite_{*this, room_, children_, panels_};
  TalkNoticeBanner notice_{*this, room_, looks_};
  TalkViewSetup setup_{*this, room_, looks_, layout_, children_, tools_, search_, links_};
  TalkViewLayout arrangement_{*this, room_, looks_, layout_, search_, ready_, children_, tools_, panels_};
  TalkSearchCommands searching_{*this, search_, room_, children_, tools_, setup_};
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
