#pragma once
// Window messages of the organisation, presence and search replies. The numbers are
// the receiving windows' own (the same number means something else elsewhere).
// Record pointers belong to the organisation cache and are never freed by the
// receiver; owned texts and records (qv::PostOwned) are the receiver's to take.
#include "common/broadcaster.h"
#include "common/main_window_messages.h"
#include "platform/win_types.h"

// ---- to the organisation reply window (the users tab view) ----
constexpr UINT UM_ORG_PART = WM_USER + 48;           // Part*, 0
constexpr UINT UM_ORG_USER = WM_USER + 49;           // User*, 0
constexpr UINT UM_ORG_END = WM_USER + 50;            // 0, 0
constexpr UINT UM_FOLDERS_END = WM_USER + 56;        // posted, 0, 0
constexpr UINT UM_FOLDER = WM_USER + 57;             // Part*, 0
constexpr UINT UM_FOLDER_USER = WM_USER + 64;        // User*, 0
constexpr UINT UM_PART_NAME = WM_USER + 561;         // owned text, 0 or 1
constexpr UINT UM_ORG_LOAD_DONE = WM_USER + 599;     // owned target text, flags
constexpr UINT UM_PART_POSITIONS = WM_USER + 615;    // owned PartPositionsReady, 0
constexpr UINT UM_FOLDERS_RESET = WM_USER + 824;     // 0, 0
constexpr UINT UM_COMMON_GROUP = WM_USER + 832;      // Part*, 0
constexpr UINT UM_COMMON_MEMBER = WM_USER + 833;     // User*, 0
constexpr UINT UM_AGENCY_GROUP = WM_USER + 834;      // Part*, 0
constexpr UINT UM_AGENCY_MEMBER = WM_USER + 835;     // User*, 0
constexpr UINT UM_AGENCY_LOAD_DONE = WM_USER + 839;  // owned target text, flags
constexpr UINT UM_COMMON_LOAD_DONE = WM_USER + 857;  // owned target text, flags
constexpr UINT UM_COMMON_GROUP_END = WM_USER + 881;  // 0, 0
constexpr UINT UM_AGENCY_GROUP_END = WM_USER + 882;  // 0, 0
// The positions of a department or buddy group are known (SetPartPositions): the
// key they are kept under and the kind asked for ("group" for a buddy group).
struct PartPositionsReady {
  CString key;  // "code|name"
  CString kind;
};
// To the window named in the line: wParam an owned text, lParam a number.
constexpr UINT UM_PART_AVAILABLE = WM_USER + 905;

// To each window that asked for a user's information: User*, 0.
constexpr UINT UM_USER_INFO_READY = WM_USER + 377;

// ---- to the main window ----
constexpr UINT UM_OWN_PART_LOADED = WM_USER + 609;   // sent, 0, 0
constexpr UINT UM_MY_STATUS_CHANGED = WM_USER + 261; // posted, 0, 0
// Posted: the users the information barrier lets this user chat with; wParam an
// owned UserIdsAndNames (both lists ","-separated).
constexpr UINT UM_INFO_BARRIER_IDS = WM_USER + 632;

// ---- through the observer hub (common/broadcaster.h has 131, 132, 272, 325) ----
// An owned UserChange each (the public-information flag its text), 0.
constexpr UINT UM_USER_ICON = UM_PRESENCE_CHANGED;
constexpr UINT UM_USER_NICKNAME = UM_NICKNAME_CHANGED;
constexpr UINT UM_USER_MOBILE_ICON = UM_MOBILE_PRESENCE;
constexpr UINT UM_USER_PUBLIC = WM_USER + 518;

// ---- to the window that started a search (its handle travels in the request) ----
// Texts marked owned are owned posts (qv::PostOwned), taken with qv::TakePosted.
// +49 is also UM_ORG_USER: the users tab is the reply window of both, and tells a
// search result by its tag in lParam.
constexpr UINT UM_SEARCH_USER = WM_USER + 49;             // User*, owned CString tag
constexpr UINT UM_SEARCH_END = WM_USER + 290;             // 0 or kDepartmentSearchEnd, owned CString text
constexpr UINT UM_SEARCH_MAX_COUNT = WM_USER + 547;       // 0, owned CString limit
constexpr UINT UM_PART_SEARCH_RESULT = WM_USER + 865;     // owned FoundDepartment, 0
constexpr UINT UM_PART_SEARCH_MANY = WM_USER + 866;       // 0, 0
// wParam an owned CStringArray of the found ids; lParam 0.
constexpr UINT UM_UNIFIED_SEARCH_RESULT = WM_USER + 914;

// UM_SEARCH_END's wParam after a department search (0 after a user search).
inline constexpr WPARAM kDepartmentSearchEnd = 1;

// A department a search found: its id and "name/parent id".
struct FoundDepartment {
  CString id;
  CString nameAndParent;
};
