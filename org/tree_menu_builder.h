#pragma once
// The trees' menus are built in code from item lists; this file holds the builder,
// the group-row menu's items and the small edits the tree kinds make to a built menu.
#include <vector>

#include "platform/menu.h"

// One menu item: a command (id and text), a separator (id 0, no text) or a pop-up
// (id 0, a text and its items).
struct TreeMenuItem {
  UINT id = 0;
  const char* text = nullptr;
  std::vector<TreeMenuItem> items;
};

// Fills an empty pop-up menu with the items.
void BuildTreeMenu(CMenu* menu, const std::vector<TreeMenuItem>& items);
// The items of the group-row menu (IDR_PART_MENU).
const std::vector<TreeMenuItem>& PartMenuItems();

// Command ids of the group-row menu.
namespace treemenu {
inline constexpr UINT kAddTopGroup = 32878;
inline constexpr UINT kNoteToAll = 32820;
inline constexpr UINT kChatWithAll = 32821;
inline constexpr UINT kVideoChat = 40033;
inline constexpr UINT kGroupSms = 32881;
inline constexpr UINT kDeleteGroup = 32875;
inline constexpr UINT kAddSubGroup = 32877;
inline constexpr UINT kRenameGroup = 32879;
inline constexpr UINT kTransferGroup = 32880;
inline constexpr UINT kSortByName = 40036;
inline constexpr UINT kAddUser = 10000;
inline constexpr UINT kNoteByPosition = 40000;
inline constexpr UINT kWithSubGroupsA = 40010;
inline constexpr UINT kWithoutSubGroupsA = 40011;
inline constexpr UINT kWithSubGroupsB = 40013;
inline constexpr UINT kWithoutSubGroupsB = 40014;
inline constexpr UINT kGroupMail = 40019;
inline constexpr UINT kGroupNote = 40020;
inline constexpr UINT kGroupInformation = 40023;
}  // namespace treemenu

// Edits of a built menu. Positions count from 0 at the moment of the edit.
void DeleteMenuCommand(CMenu* menu, UINT id);
// Deletes the item just before the first item whose text contains the text.
void RemoveSeparatorAbove(CMenu* menu, const CString& text);
// Inserts a command at the position (-1 appends).
void InsertMenuCommand(CMenu* menu, int position, UINT id, const CString& text);
// Inserts a pop-up with two commands at the position (-1 appends).
void InsertMenuPopup(CMenu* menu, int position, const CString& text, UINT firstId, const CString& firstText,
                     UINT secondId, const CString& secondText);
void InsertMenuSeparator(CMenu* menu, int position);
void RenameMenuCommand(CMenu* menu, UINT id, const CString& text);
int MenuPositionOf(CMenu* menu, const CString& text);
// The site's own list of display modes in place of the built-in sub-menu; without a
// list, the two modes every site knows.
void ReplaceDisplayModeMenu(CMenu* menu);
// The command ids of the menu's own items in order: a sub-menu is -1, a separator 0.
std::vector<int> MenuCommandIds(CMenu* menu);
