#pragma once
// CSubPopMenu: the pop-up form of the "more" page, for the editions whose window
// factory picks it: six fixed feature entries in the skinned pop-up menu list, one
// of which (the blocked-users entry) carries two small buttons, and the slogan
// banner. No profile card, no OtherList.ini, no web banner. User-interface thread.
#include "mainview/slogan_banner.h"
#include "mainview/tab_page_interfaces.h"
#include "ui/list/pop_menu_list.h"

inline constexpr int POPMENU_BLOCKED_USERS = 1104;
inline constexpr UINT ID_POPMENU_BLOCKED_CHATS = 2000;
inline constexpr UINT ID_POPMENU_BLOCKED_NOTES = 2001;

class CSubPopMenu : public CSubOtherInterface {
 public:
  static constexpr int kListTop = 42;

  CSubPopMenu();
  ~CSubPopMenu() override;

  BOOL CreatePage(CWnd* parent);
  void OnAfterLogin() override {}
  void NavigateWebPage() override {}

  CPopMenuList& List() { return list_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnButtonCommand(UINT id);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();

 private:
  void AddEntries();
  CPopMenuList list_;
  CSloganBanner slogan_;
};

CSubPopMenu* CreatePopMenuPage(CWnd* parent);
