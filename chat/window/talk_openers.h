#pragma once
// The openers of chat rooms and the pickers, and the secondary-window openers, that
// start-up installs into WindowOpeners: OpenTalkWindow opens or raises a room's chat
// window after the chat rules pass and places it; OpenTalkWithUsers turns a list of
// partners into a room (the stored one of that member set, or a new room row once
// every check passed) and opens it. The site tests of the member rules are here too.
// User-interface thread only; other threads ask with RequestOpenTalk.
#include "common/window_openers.h"
#include "platform/geometry.h"

// Where a new chat window goes: TALK_LASTPOS kept on the virtual screen, else left of
// a visible main window at the default size, else 400 x 700 centred on the screen
// area; at least 300 x 400 when a side came out at 10 pixels or less.
struct TalkPlacementInput {
  CString lastPos;          // "left,top,right,bottom" or empty
  bool mainVisible = false;  // visible and not minimised
  CRect mainRect;
  int defaultWidth = 400;
  int defaultHeight = 700;
  CRect virtualScreen;
  CRect screenArea;  // the primary screen less the panel
};
CRect PlaceTalkWindow(const TalkPlacementInput& input);

HWND OpenTalkWindowChecked(const TALK_WINDOW_REQUEST& request);
HWND OpenTalkWithUsersChecked(const CString& ids, const CString& names, int options);
HWND ShowUserDetailWindowChecked(const CString& userId);
// The same at a screen rectangle (empty: beside the main window).
HWND ShowUserDetailWindowAt(const CString& userId, const CRect& rect);
HWND OpenSelectUserWindowChecked(const CString& title, HWND sender, HWND owner);
HWND OpenSelectTalkUserWindowChecked(const CString& path, const CString& text, HWND owner, int shareKind = 0);
// Posts UM_OPEN_ONE_TO_ONE to the main window with the id and the name.
void RequestOpenTalk(const CString& userId, const CString& name);

// The site member rules (all false with the SITE65 rules off but the class test).
bool IsOneToOneOnlyUser(const CString& userId);
bool IsConcurrentPositionUser(const CString& userId);
bool CheckSiteRoomMembers(const CString& roomId, const CString& memberIds);

// The openers above as the WindowOpeners fields.
void FillChatWindowOpeners(WindowOpeners& openers);

// The edition's room rules the openers read.
struct TalkOpenerRules {
  bool site13RoomLimits = false;   // 100 names, 500 in a large room
  bool site54CachedNames = false;  // one-to-one names from the cache
  bool maxUserTalkCheck = false;   // MAX_USER_TALK is enforced
  bool site11Minimised = false;    // show command 7 opens without activation
  bool site11NoNewRoomBar = false; // a new group room shows no name bar
  CString noticeRoomId;            // its window starts without the member panel
};
TalkOpenerRules GetTalkOpenerRules();
void SetTalkOpenerRules(const TalkOpenerRules& rules);
