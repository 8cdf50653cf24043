/*
 * Turns nested item lists into CMenu menus and edits a built menu in place. BuildTreeMenu walks a
 * list such as PartMenuItems() and calls itself for sub-menus; the other functions then delete,
 * insert or rename entries by command id, text or position. An insert or delete shifts the
 * positions after it, so look a position up again after each edit.
 */
#include "org/tree_menu_builder.h"

#include "common/site_profile_values.h"
#include "common/user_display_names.h"

#include "ui/skin/draw_routines.h"

namespace {

// Any negative position becomes 0xFFFFFFFF, which InsertMenu with MF_BYPOSITION takes as "append".
// A negative lookup result passed straight on therefore adds the entry at the end.
UINT PositionFlags(int position) { return position < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(position); }

}  // namespace

void BuildTreeMenu(CMenu* menu, const std::vector<TreeMenuItem>& items) {
  for (const TreeMenuItem& item : items) {
    // Sub-items are tested before the id because a pop-up also has id 0; the other way round, {0,
    // "사용자 보기 방식", {...}} would become a separator.
    if (!item.items.empty()) {
      CMenu sub;
      sub.CreatePopupMenu();
      BuildTreeMenu(&sub, item.items);
      // Detach hands the menu handle over to the parent menu. Without it the destructor of `sub`
      // would destroy the sub-menu just attached.
      menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), CString::fromUtf8(item.text));
    } else if (item.id == 0) {
      menu->AppendMenu(MF_SEPARATOR);
    } else {
      menu->AppendMenu(MF_STRING, item.id, CString::fromUtf8(item.text));
    }
  }
}

const std::vector<TreeMenuItem>& PartMenuItems() {
  static const std::vector<TreeMenuItem> items = {
      {treemenu::kAddTopGroup, "최 상위 그룹 생성", {}},
      {},
      {treemenu::kNoteToAll, "전체 쪽지 전송", {}},
      {treemenu::kChatWithAll, "전체 대화 시작", {}},
      {treemenu::kVideoChat, "화상대화 신청", {}},
      {},
      {treemenu::kGroupSms, "단체 문자(SMS) 보내기", {}},
      {},
      {0,
       "사용자 보기 방식",
       {{32855, "이름 / 대화명", {}},
        {32854, "이름 / 부서", {}},
        {32937, "이름 / 전화번호", {}},
        {32938, "이름 / 부서+대화명", {}},
        {32936, "이름 / 전화번호+부서", {}},
        {32856, "이름+직책 / 대화명", {}},
        {32857, "이름+직책 / 부서", {}},
        {32913, "이름+직책 / 전화번호", {}},
        {32858, "이름+직책 / 부서+대화명", {}},
        {32935, "이름+직책 / 전화번호+부서", {}}}},
      {0,
       "사용자 정렬 방식",
       {{32817, "기본 정렬", {}},
        {treemenu::kSortByName, "가나다순 정렬", {}},
        {32818, "온라인 사용자 우선", {}},
        {32921, "온라인 사용자만 보기", {}}}},
      {},
      {treemenu::kDeleteGroup, "선택 그룹 삭제", {}},
      {treemenu::kAddSubGroup, "하위 그룹 생성", {}},
      {treemenu::kRenameGroup, "그룹 이름 변경", {}},
      {},
      {treemenu::kTransferGroup, "내목록 전달", {}},
  };
  return items;
}

void DeleteMenuCommand(CMenu* menu, UINT id) { menu->DeleteMenu(id, MF_BYCOMMAND); }

void RemoveSeparatorAbove(CMenu* menu, const CString& text) {
  const int position = FindMenuItemByText(menu, text, true);
  // Position 0 has nothing above it and a negative one means the text was not found, so both leave
  // the menu alone. Text at position 5 removes item 4, whatever kind of item that is.
  if (position > 0) menu->DeleteMenu(static_cast<UINT>(position - 1), MF_BYPOSITION);
}

void InsertMenuCommand(CMenu* menu, int position, UINT id, const CString& text) {
  menu->InsertMenu(PositionFlags(position), MF_BYPOSITION | MF_STRING, id, text);
}

void InsertMenuPopup(CMenu* menu, int position, const CString& text, UINT firstId, const CString& firstText,
                     UINT secondId, const CString& secondText) {
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, firstId, firstText);
  sub.AppendMenu(MF_STRING, secondId, secondText);
  menu->InsertMenu(PositionFlags(position), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), text);
}

void InsertMenuSeparator(CMenu* menu, int position) {
  menu->InsertMenu(PositionFlags(position), MF_BYPOSITION | MF_SEPARATOR);
}

void RenameMenuCommand(CMenu* menu, UINT id, const CString& text) {
  // The id is passed twice: first to find the item, then as its new id, so the command stays the
  // same and only the text changes.
  menu->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text);
}

int MenuPositionOf(CMenu* menu, const CString& text) { return FindMenuItemByText(menu, text, true); }

std::vector<int> MenuCommandIds(CMenu* menu) {
  std::vector<int> ids;
  for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
    // For a pop-up GetMenuItemID gives 0xFFFFFFFF, which the cast turns into -1.
    ids.push_back(static_cast<int>(menu->GetMenuItemID(position)));
  }
  return ids;
}

// The site's own list of display modes in place of the built-in one; without a list,
// the two modes every site knows.
void ReplaceDisplayModeMenu(CMenu* menu) {
  const CString title = QStringLiteral("사용자 보기 방식");
  const int position = MenuPositionOf(menu, title);
  // A menu without this sub-menu stays as it is; the check must come before the casts to UINT
  // below.
  if (position < 0) return;
  // The old sub-menu goes first, so that inserting at the same position puts the new one exactly
  // in its place.
  menu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
  std::vector<int> modes = qv::SiteProfile().Get(&SiteProfileValues::customTreeShowTypes);
  if (modes.empty()) modes = {32855, 40016};
  CMenu sub;
  sub.CreatePopupMenu();
  // Each mode number serves as the command id too, so a mode in the site's list has to be one that
  // IsDisplayTypeCommand accepts, as 32855 and 40016 are.
  for (int mode : modes) sub.AppendMenu(MF_STRING, static_cast<UINT_PTR>(mode), GetUserShowTypeLabels(mode));
  menu->InsertMenu(static_cast<UINT>(position), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()),
                   title);
}
