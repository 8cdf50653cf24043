// CSearchResultCheckBox: the first generation's row menu and its commands (chat and
// note with the users, their details, adding them to the buddy list, checking every
// row). Calls, SMS, video, remote control and the block items are not offered here.
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_record_fields.h"
#include "common/user_display_names.h"
#include "common/window_openers.h"
#include "org/tree_messages.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "ui/skin/skin_menu.h"
#include "users/pickers/search_result_actions.h"
#include "users/pickers/search_result_check_box.h"

namespace {

namespace cmd {
constexpr UINT kTalk = 32802, kNote = 32803, kDetails = 32804, kAddToBuddies = 32805, kSelectAll = 32912;
}  // namespace cmd

CString Text(const char* key, const char16_t* fallback) {
  return CResourceMgr::GetInstance().GetString(QString::fromLatin1(key), QString::fromUtf16(fallback));
}

// The menu's title: ST_TREE_MENU_TITLE with the user's name and position, and the
// employee code where the title asks for it.
CString MenuTitle(const CString& id, const CString& rowName) {
  CString title = Text("ST_TREE_MENU_TITLE", u"[NAME]");
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr) {
    title.replace("[NAME]", rowName);
    return title;
  }
  const CString code = user->info.section(QLatin1Char('#'), 9, 9);
  if (code.isEmpty()) {
    title.replace("([EMPCODE])", CString());
  } else {
    title.replace("[EMPCODE]", code);
  }
  title.replace("[NAME]", FormatPositionField(CDBEmulator::GetInstance().GetUserName(id, " "), " "));
  return title;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSearchResultCheckBox, CCheckedSearchList)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CSearchResultCheckBox::OnRowMenu)
END_MESSAGE_MAP()

LRESULT CSearchResultCheckBox::OnRowMenu(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount()) return 0;
  ShowRowMenu(row, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
  return 0;
}

CStringArray CSearchResultCheckBox::MenuUsers(int row) const {
  const CString id = RowUserId(row);
  if (IsUserChecked(id)) return CheckedIds();
  return CStringArray{id};
}

void CSearchResultCheckBox::ShowRowMenu(int row, CPoint point) {
  SetCurrentRow(row);
  const CStringArray users = MenuUsers(row);
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, cmd::kTalk, Text("ST_USER_TALK", u"대화하기"));
  menu.AppendMenu(MF_STRING, cmd::kNote, Text("ST_USER_MESSAGE", u"쪽지전송"));
  menu.AppendMenu(MF_SEPARATOR, 0, CString());
  menu.AppendMenu(MF_STRING, cmd::kDetails, QStringLiteral(u"상세 정보 보기"));
  menu.AppendMenu(MF_SEPARATOR, 0, CString());
  menu.AppendMenu(MF_STRING, cmd::kAddToBuddies, QStringLiteral(u"내목록 추가"));
  menu.AppendMenu(MF_SEPARATOR, 0, CString());
  menu.AppendMenu(MF_STRING, cmd::kSelectAll, QStringLiteral(u"전체 선택"));
  // A user who holds a concurrent post is not chatted with from here.
  if (users.size() == 1)
    if (const User* user = CDBEmulator::GetInstance().FindUser(users[0]))
      if (IsUserRecordField23Zero(user->id)) menu.EnableMenuItem(cmd::kTalk, MF_BYCOMMAND | MF_GRAYED);
  CPoint screen = point;
  ClientToScreen(&screen);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, screen.x, screen.y, -1,
                                            MenuTitle(RowUserId(row), GetItemText(row, kName)), CString(), 15, 1);
  if (chosen != 0) RunMenuCommand(chosen, users);
}

void CSearchResultCheckBox::RunMenuCommand(UINT command, const CStringArray& users) {
  switch (command) {
    case cmd::kTalk:
      TalkWithUsers(users);
      break;
    case cmd::kNote:
      WriteNoteToUsers(users, 0);
      break;
    case cmd::kDetails:
      for (const CString& id : users) ShowUserDetailWindow(id);
      break;
    case cmd::kAddToBuddies: {
      if (GetParent() == nullptr) break;
      char16_t* ids = NewHeapStringCopy(users.join(QLatin1Char(',')));
      char16_t* names = NewHeapStringCopy(CachedNamesOf(users).join(QLatin1Char(',')));
      PostMessageOwned(GetParent()->GetSafeHwnd(), UM_TREE_ADD_USERS, reinterpret_cast<WPARAM>(ids),
                       reinterpret_cast<LPARAM>(names), [ids, names] {
                         delete[] ids;
                         delete[] names;
                       });
      break;
    }
    case cmd::kSelectAll:
      for (int i = 0; i < GetRowCount(); ++i)
        if (!IsUserChecked(RowUserId(i))) AddToSelection(i);
      RequestRedraw(FALSE);
      break;
    default:
      break;
  }
}
