#pragma once
// Small readers of NOTIFY fields shared by the record handlers: lines of a field,
// the own-id tests and the window messages the intake sends.
#include "common/video_tab_messages.h"
#include "platform/win_types.h"

// The lines of a field (split at line feeds).
CStringArray FieldLines(const CString& field);
// Line `index`, or the empty text when the field has fewer lines.
CString LineOr(const CStringArray& lines, qsizetype index);
// Line `index`; throws std::out_of_range when missing (the record is then abandoned).
const CString& LineAt(const CStringArray& lines, qsizetype index);

// The signed-in user's id without a device suffix.
CString OwnIdForRecords();
bool IsBatchOpen();
// A note arrived inside the open batch: the main view hears of the batch's notes once,
// when the batch ends, however many there were.
void MarkBatchNoteArrived();
bool TakeBatchNoteArrived();

// Messages of the intake (numbers from WM_USER).
inline constexpr UINT UM_CHAT_LINE_DELETED = WM_USER + 513;
inline constexpr UINT UM_STORED_NOTE_RECEIVED = WM_USER + 534;
// To the main window: open the note now (wParam its key, an owned CString).
inline constexpr UINT UM_OPEN_NOTE_NOW = WM_USER + 792;
// To the note's window: a member read it (wParam the note key, an owned CString).
inline constexpr UINT UM_NOTE_READ_BY = WM_USER + 5429;
// To the groupware web page: an owned PageScriptCall (qv::PostOwned).
inline constexpr UINT UM_RUN_PAGE_SCRIPT = WM_USER + 370;
// To an open alarm toast: one alarm more / one read (wParam its key, an owned
// CString; the addition's lParam 1 when it has a title).
inline constexpr UINT UM_TOAST_ADD_ALARM = WM_USER + 375;
inline constexpr UINT UM_TOAST_REMOVE_ALARM = WM_USER + 403;

// A page function the server asks the web page to run, with its TAB-separated arguments.
struct PageScriptCall {
  CString function;
  CString arguments;
};

// Toast kinds of the open-toast list.
inline constexpr int kNoteToastKind = 1;
inline constexpr int kChatToastKind = 2;
inline constexpr int kAlarmToastKind = 3;
inline constexpr int kSystemToastKind = 9;

// Sends WM_CLOSE to the first open toast of the kind with that key.
void CloseFirstOpenToast(int kind, const CString& key);
// Posts WM_CLOSE to every open toast of the kind.
void CloseAllOpenToasts(int kind);
