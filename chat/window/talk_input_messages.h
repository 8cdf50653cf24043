#pragma once
// The messages between the chat input (its panel and box) and the chat view that
// owns the panel, and the panel's command ids. Records and texts travel owned
// (qv::PostOwned, taken with qv::TakePosted).
#include "common/chat_window_messages.h"  // UM_SEND_TALK, which lower windows send too
#include "common/talk_line_to_send.h"
#include "common/user_ids_and_names.h"
#include "platform/window/messages.h"
#include "ui/skin/skin_edit_messages.h"  // UM_EDIT_CHANGED (WM_USER + 24), shared with the skinned edits

// To the chat view: UM_SEND_TALK (common/chat_window_messages.h), a line to send.
// Input box -> panel -> chat view: wParam the height the content asks for, lParam the
// box's client height.
inline constexpr UINT UM_INPUT_RESIZE = WM_USER + 37;
// To the chat view, posted: wParam an owned UserIdsAndNames (comma-separated).
inline constexpr UINT UM_ADD_SELECTED_USERS = WM_USER + 66;
// Sent to the chat view: wParam a CStringArray* that the view fills with the room's
// member ids.
inline constexpr UINT UM_GET_MEMBER_IDS = WM_USER + 328;
// Input box -> panel (UM_EDIT_CHANGED): wParam non-zero when the text changed, lParam
// non-zero when the box holds text (the Send button of one edition follows it).
// Chat view -> panel, posted when its send hot key is pressed.
inline constexpr UINT UM_SEND_HOTKEY = WM_USER + 593;
// Chat view -> panel: wParam non-zero collapses, lParam the top to move to.
inline constexpr UINT UM_COLLAPSE_INPUT = WM_USER + 597;
// Co-editing service -> panel: wParam the JSON text of its answer, an owned CString.
inline constexpr UINT UM_COEDIT_LINK = WM_USER + 1029;
// Panel or emoticon picker -> chat window: wParam the picture path of the emoticon
// picked alone, an owned CString.
inline constexpr UINT UM_SEND_PENDING_EMOTICON = WM_USER + 104;
// Panel -> chat view: wParam a CString* to fill with the conference subject.
inline constexpr UINT UM_GET_CONFERENCE_SUBJECT = WM_USER + 1043;
inline constexpr UINT UM_GATHER_LINES = WM_USER + 628;
inline constexpr UINT UM_WRITE_NOTE_TO_ROOM = WM_USER + 772;
inline constexpr UINT UM_DELETE_ROOM = WM_USER + 773;
inline constexpr UINT UM_REQUEST_JOIN = WM_USER + 617;
// Panel -> chat view (one edition): remote control asked in a room of several members.
inline constexpr UINT UM_REMOTE_CONTROL_MANY = WM_USER + 665;
// Panel -> chat view: wParam an owned UserIdsAndNames of the peer; the view sends the
// remote-control request for that member.
inline constexpr UINT UM_REMOTE_CONTROL_ONE = WM_USER + 666;

// The chat view's command that ends its search mode.
inline constexpr UINT ID_TALK_END_SEARCH = 1016;

// The panel's commands.
inline constexpr UINT ID_TALK_EMOTICON = 1001;
inline constexpr UINT ID_TALK_FILE = 1002;
inline constexpr UINT ID_TALK_PICTURE = 1003;
inline constexpr UINT ID_TALK_SEND = 1004;
inline constexpr UINT ID_TALK_CAPTURE_WINDOW = 1005;
inline constexpr UINT ID_TALK_VIDEO = 1006;
inline constexpr UINT ID_TALK_REMOTE = 1007;
inline constexpr UINT ID_TALK_CAPTURE_DRAG = 1008;
inline constexpr UINT ID_TALK_REPLY_CLOSE = 1009;
inline constexpr UINT ID_TALK_GATHER = 1010;
inline constexpr UINT ID_TALK_DELETE_ROOM = 1011;
inline constexpr UINT ID_TALK_WRITE_NOTE = 1012;
inline constexpr UINT ID_TALK_REQUEST_JOIN = 1013;
inline constexpr UINT ID_TALK_INPUT_BOX = 1356;

// The permission bits of the chat kind that the input tests (a set bit blocks).
inline constexpr int TALK_BLOCK_TEXT = 0x1;
inline constexpr int TALK_BLOCK_USER_SHORTCUTS = 0x2;
inline constexpr int TALK_BLOCK_EMOTICONS = 0x4;
inline constexpr int TALK_BLOCK_FILES = 0x8;
inline constexpr int TALK_BLOCK_CAPTURES = 0x10;
inline constexpr int TALK_BLOCK_GATHER = 0x200;
