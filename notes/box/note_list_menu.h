#pragma once
// The row menu of the note tab's lists as the menu resource IDR_MESSAGE_LIST_MENU
// (319) has it: "열기", "삭제", a separator, "회신", a separator, "읽은 상태로 표시"
// and "읽지 않은 상태로 표시". The page trims and extends it for the list and the
// selection.
class CMenu;

inline constexpr int IDR_MESSAGE_LIST_MENU = 319;

// Fills an empty pop-up menu with the resource's items.
void LoadMessageListMenu(CMenu& menu);
