/*
 * Supplies the item lists of the user, favourite-room and empty-area menus and translates command
 * ids to display and sort choices. The lists are built on first use and shared by const reference,
 * so changes belong in the menu built from them. SortModeOfCommand and SortCommandOfMode mirror
 * each other for modes 0 to 3 and must change together.
 */
#include "org/tree_menu_items.h"

namespace {

// The same ten ids, in the same order, stand in PartMenuItems(); a mode added here needs adding
// there and in IsDisplayTypeCommand.
std::vector<TreeMenuItem> DisplayModeItems() {
  return {{32855, "이름 / 대화명", {}},         {32854, "이름 / 부서", {}},
          {32937, "이름 / 전화번호", {}},       {32938, "이름 / 부서+대화명", {}},
          {32936, "이름 / 전화번호+부서", {}},  {32856, "이름+직책 / 대화명", {}},
          {32857, "이름+직책 / 부서", {}},      {32913, "이름+직책 / 전화번호", {}},
          {32858, "이름+직책 / 부서+대화명", {}}, {32935, "이름+직책 / 전화번호+부서", {}}};
}

// Menu order differs from mode order: from top to bottom these are modes 0, 3, 1 and 2.
std::vector<TreeMenuItem> SortItems() {
  return {{treemenu::kSortDefault, "기본 정렬", {}},
          {treemenu::kSortByName, "가나다순 정렬", {}},
          {treemenu::kSortOnlineFirst, "온라인 사용자 우선", {}},
          {treemenu::kSortOnlineOnly, "온라인 사용자만 보기", {}}};
}

std::vector<TreeMenuItem> MakeUserMenuItems(bool buddyList) {
  using namespace treemenu;
  std::vector<TreeMenuItem> items = {
      {kChat, "대화하기", {}},
      {kNote, "쪽지전송", {}},
      {kUserVideo, "화상대화 신청", {}},
      {kUserSms, "문자(SMS) 보내기", {}},
      {kRemoteSupport, "원격 지원 받기", {}},
      {kRemoteControl, "원격제어 요청", {}},
      {},
      {0, "전화 걸기", {{kOfficeCall, "일반 전화", {}}, {kMobileCall, "휴대 전화", {}}}},
      {0, "통화 전달", {{kTransferOffice, "일반 전화", {}}, {kTransferMobile, "휴대 전화", {}}}},
      {},
      {kDetails, "정보보기", {}},
      {},
      {kAddBuddy, "내목록 추가", {}},
  };
  // Added before the next separator, so that it stays in one block with "내목록 추가".
  if (buddyList) items.push_back({kRemoveBuddy, "내목록 제거", {}});
  items.push_back({});
  items.push_back({0, "사용자 보기 방식", DisplayModeItems()});
  items.push_back({0, "사용자 정렬 방식", SortItems()});
  items.push_back({});
  items.push_back({kBlockChat, "대화 차단", {}});
  items.push_back({kBlockNote, "쪽지 차단", {}});
  return items;
}

}  // namespace

const std::vector<TreeMenuItem>& UserMenuItems(bool buddyList) {
  // Both forms are built at the first call, whichever is asked for; the flag only picks the one
  // returned.
  static const std::vector<TreeMenuItem> chart = MakeUserMenuItems(false);
  static const std::vector<TreeMenuItem> buddy = MakeUserMenuItems(true);
  return buddyList ? buddy : chart;
}

const std::vector<TreeMenuItem>& RoomMenuItems() {
  using namespace treemenu;
  static const std::vector<TreeMenuItem> items = {
      {kOpenRoom, "대화창 열기", {}},      {},
      {kPinRoom, "대화창 상단 고정", {}},  {kFavouriteRoom, "즐겨찾기 등록", {}},
      {kExportRoom, "대화내용 내보내기", {}}, {kNoteToRoomMembers, "대화 상대에 쪽지 전송", {}},
      {},                                  {kRoomSettings, "대화창 설정", {}},
      {},                                  {kNotifyOn, "알림 켜기", {}},
      {kNotifyOff, "알림 끄기", {}},       {},
      {kLeaveRoom, "대화창 나가기", {}},   {kDeleteRoom, "대화창 삭제", {}},
  };
  return items;
}

const std::vector<TreeMenuItem>& SpaceMenuItems() {
  static const std::vector<TreeMenuItem> items = {{treemenu::kAddTopGroup, "최 상위 그룹 생성", {}}};
  return items;
}

bool IsDisplayTypeCommand(UINT id) {
  // The ranges stop short of other commands: 32859 is kRemoveBuddy, 40028 kNoteWithoutSubGroups,
  // 40033 kVideoChat and 40036 kSortByName. Widening one would treat such a command as a display
  // mode.
  return (id >= 32854 && id <= 32858) || id == 32913 || (id >= 32935 && id <= 32938) || id == 40016 ||
         id == 40024 || (id >= 40029 && id <= 40032) || id == 40037 || id == 40038;
}

int SortModeOfCommand(UINT id) {
  switch (id) {
    case treemenu::kSortDefault: return 0;
    case treemenu::kSortOnlineFirst: return 1;
    case treemenu::kSortOnlineOnly: return 2;
    case treemenu::kSortByName: return 3;
    // 0 is a real mode, so callers must compare with -1 and not test for zero.
    default: return -1;
  }
}

UINT SortCommandOfMode(int mode) {
  switch (mode) {
    case 1: return treemenu::kSortOnlineFirst;
    case 2: return treemenu::kSortOnlineOnly;
    case 3: return treemenu::kSortByName;
    // Mode 0 and any unknown value, -1 included, give the default sort.
    default: return treemenu::kSortDefault;
  }
}
