// CSearchResult2: the second generation's row menu, opened by a right click and by the
// row-menu keys (the Applications key, RClick): the user's phone numbers to
// call, a note and a chat with the checked users, the details, the remote-control
// request and the request to add the user. Calls are confirmed in a box whose answer
// comes back to the list.
#include <algorithm>

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/tab_menu_records.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "platform/window/cursor.h"
#include "common/window_openers.h"
#include "org/tree_messages.h"
#include "org/tree_user_texts.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "ui/skin/skin_menu.h"
#include "users/pickers/search_result_actions.h"
#include "users/pickers/search_result_calls.h"
#include "users/pickers/search_result2.h"
#include "users/pickers/search_result_menu_items.h"

namespace {

using namespace searchmenu;

int DigitCount(const CString& number) {
  // Only digits count, so "123-4567" has seven, the same as "1234567".
  return static_cast<int>(std::count_if(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }));
}

// The command keeps the number's original slot when the entries are reordered, so the chosen
// command still leads back to the right record piece and status field.
struct PhoneEntry {
  UINT command;
  CString number;
  int digits;
};

// The user's distinct phones 1 to 3 (record pieces 22 to 24), where a 7-digit number
// moves ahead of a longer one in one pass over neighbours.
std::vector<PhoneEntry> PhoneEntries(const QStringList& record) {
  std::vector<PhoneEntry> entries;
  for (int k = 0; k < 3; ++k) {
    const int piece = 22 + k;
    if (record.size() <= piece || record[piece].isEmpty()) continue;
    const CString number = record[piece];
    // Duplicates are compared as text, so the same number written with and without a hyphen stays
    // twice. A skipped slot leaves a gap in the commands: with phone 2 empty, phone 3 still gets
    // kCallPhoneFirst + 2.
    if (std::any_of(entries.begin(), entries.end(), [&](const PhoneEntry& e) { return e.number == number; })) continue;
    entries.push_back({kCallPhoneFirst + static_cast<UINT>(k), number, DigitCount(number)});
  }
  // Digit counts 8, 7, 7 become 7, 7, 8, but 8, 10, 7 become 8, 7, 10, as a number moves forward
  // by one place at most. Writing the bound as i + 1 < size keeps an empty list from wrapping
  // around.
  for (size_t i = 0; i + 1 < entries.size(); ++i)
    if (entries[i + 1].digits == 7 && entries[i + 1].digits < entries[i].digits) std::swap(entries[i], entries[i + 1]);
  return entries;
}

// The phone's status: the user's phone-status field of that line; a mobile has none.
CString PhoneStatus(const User& user, int k) {
  switch (k) {
    case 0:
      return user.phoneStatus;
    case 1:
      return user.phoneStatus2;
    case 2:
      return user.phoneStatus3;
    default:
      return "0";
  }
}

}  // namespace

LRESULT CSearchResult2::OnRowMenu(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount()) return 0;
  ShowRowMenu(row, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
  return 0;
}

void CSearchResult2::ShowRowMenu(int row, CPoint) {
  SetCurrentRow(row);
  const CString id = RowUserId(row);
  // With fewer than two users checked, the parent is told which user is current, as the id, a tab
  // and the row's name. It is posted before the user is looked up, so it goes out even when the
  // user is unknown and no menu follows.
  if (CheckedIds().size() < 2 && GetParent() != nullptr) {
    qv::PostOwned(GetParent()->GetSafeHwnd(), UM_SET_CURRENT_USER,
                  std::make_unique<CString>(id + "\t" + GetItemText(row, kName)), reinterpret_cast<LPARAM>(this));
    RequestRedraw(FALSE);
  }
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr) return;
  const QStringList record = user->info.split(QLatin1Char('#'));
  const std::vector<PhoneEntry> phones = PhoneEntries(record);
  const CString mobile = record.size() >= 6 ? CString(record[5]) : CString();

  CMenu menu;
  menu.CreatePopupMenu();
  if (!phones.empty() || !mobile.isEmpty()) {
    CMenu calls;
    calls.CreatePopupMenu();
    for (const PhoneEntry& entry : phones) calls.AppendMenu(MF_STRING, entry.command, entry.number);
    // A user without a mobile number gets no empty mobile entry.
    if (!mobile.isEmpty()) calls.AppendMenu(MF_STRING, kCallMobile, mobile);
    // Detach hands the sub-menu's handle to the outer menu; without it the local CMenu would
    // destroy the sub-menu at the end of this block, before the menu is shown.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(calls.Detach()), QStringLiteral(u"전화걸기"));
  }
  const CMessengerMgr& manager = CMessengerMgr::GetInstance();
  if (manager.UsesMainFunction(MAIN_FUNCTION_MESSAGE)) menu.AppendMenu(MF_STRING, kNote, QStringLiteral(u"쪽지쓰기"));
  if (manager.UsesMainFunction(MAIN_FUNCTION_CHAT)) menu.AppendMenu(MF_STRING, kTalk, QStringLiteral(u"대화하기"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kDetails, QStringLiteral(u"개인정보"));
  if (CheckedIds().size() < 2) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kRemoteControl, QStringLiteral(u"원격요청"));
  }
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kAddToBuddies, QStringLiteral(u"사용자 추가"));

  CPoint cursor;
  // The position is already in screen coordinates, so unlike the first generation's menu no
  // conversion from the list's client area is needed.
  GetCursorPos(&cursor);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, cursor.x, cursor.y, -1, CString(), CString(), 15, 0);
  // Talk and note take the checked users as they are once the menu has closed. The details fall
  // back to the clicked user when none is checked, while adding, remote control and calls act on
  // the clicked user alone.
  switch (chosen) {
    case kTalk:
      TalkWithUsers(CheckedIds());
      break;
    case kNote:
      WriteNoteToUsers(CheckedIds(), NoteOption());
      break;
    case kDetails:
      for (const CString& each : CheckedIds().isEmpty() ? CStringArray{id} : CheckedIds()) ShowUserDetailWindow(each);
      break;
    case kAddToBuddies:
      if (GetParent() != nullptr) {
        qv::PostOwned(GetParent()->GetSafeHwnd(), UM_TREE_ADD_USERS,
                      std::make_unique<UserIdsAndNames>(
                          UserIdsAndNames{id, FormatPositionField(GetItemText(row, kName), " ")}));
      }
      break;
    case kRemoteControl:
      AskForRemoteControl(true, id);
      break;
    default:
      // The distance from the first phone command is the slot: the second phone gives 1 and so
      // record piece 23. The mobile number is taken from its own variable, since it is not among
      // pieces 22 to 24.
      if (chosen >= kCallPhoneFirst && chosen <= kCallMobile)
        CallFromMenu(id, static_cast<int>(chosen - kCallPhoneFirst),
                     chosen == kCallMobile ? mobile : CString(record.value(22 + static_cast<int>(chosen - kCallPhoneFirst))));
      break;
  }
}

// A 7-digit line (an extension) is called only while it is free; the question names
// the user with his position.
namespace {

CString CallQuestion(const CString& id) {
  return FillTargetTemplate(
      Text("ST_MAKE_CALL_MESSAGE2", u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n전화를 거시겠습니까?"),
      CDBEmulator::GetInstance().GetUserName(id, "#"), CString());
}

void AskToCall(CWnd* list, const CString& word, const CString& id, const CString& number, const CString& question) {
  // The three strings come back to OnPeerAnswer with the answer, which reads the word from the
  // first place and the number from the third. Their count and order must match there.
  ShowConfirmBox(question, list->GetSafeHwnd(), {word, id, number}, list->GetSafeHwnd(), QStringLiteral(u"확인"),
                 QStringLiteral(u"취소"), QStringLiteral(u"전화걸기"));
}

// Only an explicit "N" turns the question off; a missing setting or any other value asks.
bool AsksBeforeCalling() { return ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") != QLatin1String("N"); }

}  // namespace

// A 7-digit line (an extension) is called only while it is free; the question names
// the user with his position.
void CSearchResult2::CallFromMenu(const CString& id, int k, const CString& number) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  // An unknown user counts as status "0", which stops a 7-digit number in CallWithQuestion but
  // lets a number of any other length through.
  const CString status = user != nullptr ? PhoneStatus(*user, k) : CString("0");
  CallWithQuestion(id, status, number, CallQuestion(id));
}

void CSearchResult2::CallWithQuestion(const CString& id, const CString& status, const CString& number,
                                      const CString& question) {
  // The status matters for seven digits only. "123-4567" with status "0" ends in the alert,
  // whereas "02-123-4567" has nine digits and goes on whatever the status. This check comes before
  // the question setting, so it holds for direct calls as well.
  if (status != QLatin1String("1") && DigitCount(number) == 7) {
    ShowAlertBox(QStringLiteral(u"사용 가능한 상태가 아닙니다."), GetSafeHwnd());
    return;
  }
  if (!AsksBeforeCalling()) {
    CallNumberFromMyPhone(number);
    return;
  }
  AskToCall(this, QStringLiteral("Call"), id, number, question);
}

void CSearchResult2::CallFromButton(const UC_RECT& button) {
  // CALLED_MESSAGE from Client.ini replaces the usual question when it is set. Its placeholders
  // are filled here with the user's own extension and the called number, and <BR> becomes a line
  // break. Without an own extension the call ends before anything is asked.
  CString question = ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", CallQuestion(button.id));
  const CString own = GetMyExtensionForCall(GetSafeHwnd(), button.id);
  if (own.isEmpty()) return;
  question.replace(QStringLiteral("<CALLING_USER>"), own);
  question.replace(QStringLiteral("<CALLED_USER>"), button.number);
  question.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"));
  const User* user = CDBEmulator::GetInstance().FindUser(button.id);
  if (user == nullptr) return;
  CallWithQuestion(button.id, PhoneStatus(*user, button.index), button.number, question);
}

void CSearchResult2::CallMobileFromButton(const CELLPHONE_RECT2& button) {
  // No phone status is checked on this path: the number is dialled at once or after the question,
  // whatever its length.
  if (!AsksBeforeCalling()) {
    CallNumberFromMyPhone(button.number);
    return;
  }
  AskToCall(this, QStringLiteral("Mobile"), button.id, button.number, CallQuestion(button.id));
}

LRESULT CSearchResult2::OnPeerAnswer(WPARAM wParam, LPARAM lParam) {
  // The posted fields are taken over before the answer is checked, so they are released on every
  // path, including a refusal. Only answer 1 with exactly three fields and one of the two known
  // words leads to a call.
  std::unique_ptr<CStringArray> fields = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || !fields || fields->size() != 3) return 0;
  const CString& word = fields->front();
  if (word == QLatin1String("Call") || word == QLatin1String("Mobile")) CallNumberFromMyPhone(fields->at(2));
  return 0;
}
