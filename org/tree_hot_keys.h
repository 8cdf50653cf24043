#pragma once
// The keyboard actions of the organisation trees and their HotKey.ini [TREE] keys
// with the built-in defaults, in the order a tree binds them (the first binding of a
// combination wins).

enum class TreeHotKeyAction {
  kRowMenu,          // the context menu of the focus row
  kTalk,             // a chat with the selected users or groups
  kMessage,          // a note to the selected users or groups
  kDoubleClick,      // the focus row's double-click action
  kSelect,           // the focus row into or out of the selection
  kRemoveSelected,   // every tree of the users tab without selection
  kClickToCall,      // a call to the focus user
  kAddTopGroup,      // a buddy group at the top level
  kAddGroup,         // a buddy group under the focus group
  kModGroup,         // the focus group renamed
  kDeleteGroup,      // the focus group deleted, or the selected members taken out
  kAddUser,          // users added to the focus group through the picker
};

struct TreeHotKey {
  const char* key;           // the HotKey.ini key
  const char* defaultValue;  // used when the key is missing or empty
  TreeHotKeyAction action;
};

inline constexpr char kTreeHotKeySection[] = "TREE";
inline constexpr unsigned kContextMenuVirtualKey = 93;  // always the row menu; HotKey.ini cannot rebind it

inline constexpr TreeHotKey kTreeHotKeys[] = {
    {"Talk", "C | T", TreeHotKeyAction::kTalk},
    {"Message", "M", TreeHotKeyAction::kMessage},
    {"RClick", "F10", TreeHotKeyAction::kRowMenu},
    {"DblClick", "Enter", TreeHotKeyAction::kDoubleClick},
    {"Select", "Space", TreeHotKeyAction::kSelect},
    {"RemoveSelected", "F8", TreeHotKeyAction::kRemoveSelected},
    {"ClickToCall", "Ctrl + C", TreeHotKeyAction::kClickToCall},
    {"AddTopGroup", "Ctrl + G", TreeHotKeyAction::kAddTopGroup},
    {"AddGroup", "Ctrl + S", TreeHotKeyAction::kAddGroup},
    {"ModGroup", "F2", TreeHotKeyAction::kModGroup},
    {"DeleteGroup", "Ctrl + D", TreeHotKeyAction::kDeleteGroup},
    {"AddUser", "Ctrl + A", TreeHotKeyAction::kAddUser},
};

// The call key is bound only with the telephony switch on and calling enabled in
// the site's call options.
bool TreeCallKeyEnabled();
