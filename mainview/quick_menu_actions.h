#pragma once
// The actions behind the quick-menu buttons: a numbered built-in action "1000" ..
// "1047" or a prefixed one ("HTTP_", "TMT_", "CALL_", "SITE73_", "URL_", "SSO_", in
// that order), and otherwise the web link named by the text after the action's third
// character. The multi-step actions (chats, notes, groupware, portal, programs, ...)
// live in quick_menu_composite.cpp. Everything outside goes through the services.
//
// User-interface thread only.
#include "mainview/quick_menu_services.h"
#include "platform/win_types.h"

// What a clicked button carries of its entry.
struct QuickMenuClick {
  CString key;
  CString action;
  bool isPost = false;
  bool isMenu = true;
  bool isResize = true;
  CString systemCode;
};

// The main view's favourites menu (posted to the main view).
inline constexpr UINT UM_FAVORITE_MENU = WM_USER + 1081;
// To the users page: switch its view (wParam 0 organisation, 1 buddy list; lParam 1).
inline constexpr UINT UM_SWITCH_USERS_VIEW = WM_USER + 32;

// Whether a conditional link's condition (QuickMenu.ini [K] CONDITION, JSON) admits
// the user: "type" "emp_code" compares the employee number, anything else the user
// id; only the first character counts. Empty or unreadable: no condition.
bool QuickMenuConditionAdmits(const CString& condition, const CString& userId, const CString& empCode);

// A program's argument vector from a configured argument text: split into words
// first (blanks separate, double quotes group and are dropped), then each word
// filled; an empty word (only quotes) gives no argument.
QStringList SplitProgramArguments(const CString& text);

class CQuickMenuActions {
 public:
  explicit CQuickMenuActions(IQuickMenuServices& services) : services_(services) {}
  // The bar's window: the portal token's answer is posted to it.
  void SetBarWindow(HWND bar) { barWindow_ = bar; }

  void Run(const QuickMenuClick& click);
  // The confirm box's answer (UM_PEER_ANSWER): "HELP" places the help call,
  // "EMERGENCY" sends the call-out.
  void OnPeerAnswer(bool ok, const CStringArray& replies);
  void OnChineseWallDenied();
  // The portal token arrived, or did not within its wait.
  void OnPortalTokenReady();
  void OnPortalTokenTimeout();

 private:
  bool RunNumbered(const QuickMenuClick& click);
  bool RunPrefixed(const QuickMenuClick& click);
  void RunWebLink(const QuickMenuClick& click);
  void RequestSignOnToken(const CString& key);
  void SendAgentCommandAfterController(UINT_PTR code);
  void ShowSelectedUserDetails();
  void SwitchUsersView(int tab, WPARAM view);
  void ToggleStickyNotes();
  void StartVideoReservation();
  void PlaceHelpCall();
  void OpenDialWindow();
  void HangUp();
  void StartSite22Key();
  void SelectConfiguredTab(const CString& key);
  void StartErpClient();
  void SelectTabWhenOrdered(const char* tabKey, int id);

  // ---- composite (quick_menu_composite.cpp) ----
  void StartChat();
  void StartChatWith(const CStringArray& ids, const CStringArray& infos);
  void WriteNote();
  void OpenGroupware();
  void OpenFileBox();
  void SendTextMessage();
  void StartTextMessageAgent();
  void OpenPortal();
  bool RefusedForPortalTokenError();
  void ConfirmEmergency();
  void OpenIdentificationPage();
  void StartErpRequest();
  void StartLauncher(const CString& key);
  void OpenConditionalLink(const CString& key);

  IQuickMenuServices& services_;
  HWND barWindow_ = 0;
};
