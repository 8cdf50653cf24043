#pragma once
// CMenu: pop-up menus as the client builds them (strings with command ids,
// separators, sub-menus, checked, greyed and default items, owner-drawn items with
// item data), shown with Qt by TrackPopupMenu, which returns the chosen command.
//
// Handles are never reused during a run and are checked before use, so a handle
// destroyed twice or used after DestroyMenu does nothing (as on Windows), rather
// than touching freed memory.
//
// Owner-drawn items: the CMenu attached last to the item's menu handle (Attach)
// gets MeasureItem and DrawItem, the way MFC routes WM_MEASUREITEM and WM_DRAWITEM
// of menus; DrawItem receives a CDC over the menu's painter in DRAWITEMSTRUCT::hDC.
// A menu with owner-drawn items gets a one-pixel frame around them, in the colour
// its handler names, as the system frames every menu.
//
// A greyed or disabled item takes no click and no Enter, and the keyboard passes
// over it. Menus belong to the user-interface thread.
#include <QString>
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"
#include "platform/window/messages.h"

class CWnd;
class QMenu;
class QAction;

struct QvMenuHandle_;
using HMENU = QvMenuHandle_*;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;
constexpr UINT MFS_GRAYED = 0x0003;
constexpr UINT MFS_CHECKED = MF_CHECKED;

constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CMenu {
 public:
  CMenu() = default;
  // Destroys the menu it holds, as MFC's does; Detach first to keep it.
  virtual ~CMenu();
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  HMENU GetSafeHmenu() const { return m_hMenu; }
  operator HMENU() const { return m_hMenu; }

  BOOL CreatePopupMenu();
  BOOL CreateMenu() { return CreatePopupMenu(); }
  // Destroys the menu and its sub-menus.
  BOOL DestroyMenu();
  BOOL Attach(HMENU menu);
  HMENU Detach();
  // The CMenu attached to a handle, or a temporary one that never destroys it.
  static CMenu* FromHandle(HMENU menu);
  static BOOL IsMenu(HMENU menu);

  // idOrSubMenu is the command id, or the sub-menu's handle with MF_POPUP.
  BOOL AppendMenu(UINT flags, UINT_PTR idOrSubMenu = 0, const CString& text = CString());
  BOOL AppendMenu(UINT flags, UINT_PTR idOrSubMenu, ULONG_PTR itemData);  // MF_OWNERDRAW
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu = 0, const CString& text = CString());
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu = 0, const CString& text = CString());
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubMenu, ULONG_PTR itemData);  // MF_OWNERDRAW
  BOOL RemoveMenu(UINT position, UINT flags);  // keeps a sub-menu alive
  BOOL DeleteMenu(UINT position, UINT flags);  // destroys a sub-menu
  // Both return the previous state (MF_CHECKED / MF_GRAYED...), or (UINT)-1.
  UINT CheckMenuItem(UINT item, UINT flags);
  UINT EnableMenuItem(UINT item, UINT flags);
  BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
  UINT GetDefaultItem(UINT flags, BOOL byPosition = FALSE) const;

  int GetMenuItemCount() const;
  // The command id; (UINT)-1 for an item that opens a sub-menu, 0 for a separator.
  UINT GetMenuItemID(int position) const;
  // The item's flags; for a sub-menu item the item count is in the high byte.
  UINT GetMenuState(UINT item, UINT flags) const;
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  CString GetMenuString(UINT item, UINT flags) const;
  ULONG_PTR GetMenuItemData(UINT item, UINT flags) const;
  CMenu* GetSubMenu(int position) const;

  // Shows the menu at a screen point. With TPM_RETURNCMD: the chosen command id,
  // 0 when dismissed. Without: TRUE, and a chosen command is posted to the owner
  // as WM_COMMAND.
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

  virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  // The frame of a menu whose items this object draws.
  virtual COLORREF GetOwnerDrawFrameColour() const;

 private:
  bool temporary_ = false;
};

namespace qv {
// While set, called with the Qt menu as soon as TrackPopupMenu has opened it, so a
// test can choose an item (trigger its action) or dismiss it (close the menu).
using PopupMenuHook = std::function<void(QMenu* menu)>;
void SetPopupMenuHook(PopupMenuHook hook);
// The action of a command id in an open menu or its sub-menus.
QAction* FindMenuAction(QMenu* menu, UINT id);
}  // namespace qv
