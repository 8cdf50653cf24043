// CURoundIconList's right-click menus: the telephony menu of a recipient (call the
// user, or transfer the current call to the user), the attachment menu of a file
// and the select-all menu of an attachment list. A right click that no menu takes
// goes to the list's owner.
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "net/extension_numbers.h"
#include "net/user_phone_calls.h"
#include "notes/lists/round_icon_list.h"
#include "org/tree_view.h"
#include "platform/menu.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/skin_menu.h"

namespace {

// Tested as a bit of callOptions: the value 3 turns the menu on, the value 1 does not.
constexpr int kTelephonyMenuBit = 0x2;
const QString kTransfer = QStringLiteral(u"통화 전달");

CString Option(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(key); }
bool TrialEdition() { return qv::SiteProfile().Get(&SiteProfileValues::roundListTrialFiles) != 0; }

CString ApplicationTitle() {
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
}

bool TelephonyMenuOn() {
  return Switches().useUc.load() != 0 &&
         (qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kTelephonyMenuBit) != 0;
}

// The item with the command, in the menu or its sub-menus, changed by `change`.
template <typename Change>
void ForCommand(CMenu* menu, UINT command, const Change& change) {
  // GetSubMenu is null for a plain item, which is then compared by command. The walk does not stop
  // at a match, so `change` must leave the number and order of items as they are.
  for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
    if (CMenu* sub = menu->GetSubMenu(position)) {
      ForCommand(sub, command, change);
    } else if (menu->GetMenuItemID(position) == command) {
      change(menu, static_cast<UINT>(position));
    }
  }
}

// A command the menu does not hold is passed over. BuildUserMenu counts on this, since its flat
// form has no items for mobile phones.
void Gray(CMenu* menu, std::initializer_list<UINT> commands) {
  for (const UINT command : commands)
    ForCommand(menu, command, [](CMenu* in, UINT at) { in->EnableMenuItem(at, MF_BYPOSITION | MF_GRAYED); });
}

// The command is passed again along with the text, so the renamed item still reports the same
// choice.
void Relabel(CMenu* menu, UINT command, const CString& text) {
  ForCommand(menu, command,
             [&](CMenu* in, UINT at) { in->ModifyMenu(at, MF_BYPOSITION | MF_STRING, command, text); });
}

void AppendPopup(CMenu* menu, const CString& text, UINT office, UINT mobile) {
  CMenu child;
  child.CreatePopupMenu();
  child.AppendMenu(MF_STRING, office, QStringLiteral(u"일반 전화"));
  child.AppendMenu(MF_STRING, mobile, QStringLiteral(u"휴대 전화"));
  // Detach gives the handle to the parent menu, which destroys its sub-menus with itself. Without
  // it the local CMenu would destroy the sub-menu on return.
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(child.Detach()), text);
}

// Copies of a user's phone data, so the menu can be built after the directory lock is released.
// For an unknown user found stays false and the texts stay empty.
struct PhoneParty {
  bool found = false;
  CString phoneText;
  CString state;
};

PhoneParty PartyOf(const CString& userId) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  PhoneParty party;
  const User* user = store.FindUser(userId);
  if (user == nullptr) return party;
  auto read = store.Directory().ReadLock();
  party.found = true;
  party.phoneText = user->info;
  party.state = user->phoneStatus;
  return party;
}

// Works on its own copy of the text. With called 200 and calling 100,
// "<CALLED_USER><BR><CALLING_USER>" becomes 200 and 100 on two lines; text without placeholders
// comes back unchanged.
CString FillCallQuestion(CString text, const CString& called, const CString& calling) {
  text.replace(QLatin1String("<CALLING_USER>"), calling);
  text.replace(QLatin1String("<CALLED_USER>"), called);
  text.replace(QLatin1String("<BR>"), QStringLiteral("\r\n"));
  return text;
}

}  // namespace

// Returns the chosen command; the callers take 0 as a menu closed without a choice.
UINT CURoundIconList::TrackMenu(CMenu* menu, const CString& title) {
  return TrackSkinnedPopupMenu(menu, this, 0, 0, -1, title, CString(), 15, 1);
}

// ---- the telephony menu ----

void CURoundIconList::BuildUserMenu(CMenu* menu, int row) {
  const CString userId = Cell(row, 1);
  // Both sub-menus are always built first. Without mobile calls they are replaced by flat items
  // below, and the graying that follows works by command and so fits either form.
  AppendPopup(menu, QStringLiteral(u"전화 걸기"), kCallOffice, kCallMobile);
  AppendPopup(menu, kTransfer, kTransferOffice, kTransferMobile);
  const PhoneParty target = PartyOf(userId);
  const CStringArray fields = target.phoneText.split(QLatin1Char('#'));
  // The office number is the fourth part between '#' signs: "a#b#c#1234" gives "1234". With fewer
  // parts it stays empty, which counts below as having no number.
  const CString office = target.found && fields.size() >= 4 ? fields[3] : CString();

  const bool mobile = Option("USE_UC_MOBILE") == QLatin1String("Y");
  if (!mobile) {
    const CString callText = Text("ST_CALL_PHONE", u"전화 걸기");
    const int found = FindMenuItemByText(menu, callText, true);
    if (found >= 0) {
      // The transfer sub-menu stands right after the call sub-menu. The later one goes first,
      // because deleting the earlier one would shift the other's position.
      menu->DeleteMenu(static_cast<UINT>(found + 1), MF_BYPOSITION);
      menu->DeleteMenu(static_cast<UINT>(found), MF_BYPOSITION);
    }
    CString label = callText;
    label.replace(QLatin1String("<PHONE>"), office);
    menu->InsertMenu(0, MF_BYPOSITION | MF_STRING, kCallOffice, label);
    if (ReadSetting("CLIENT", "USE_TRANSFER", "Client.ini", "Y") == QLatin1String("Y"))
      menu->InsertMenu(1, MF_BYPOSITION | MF_STRING, kTransferOffice, kTransfer);
  } else if (const CString label = Option("PHONELABEL"); !label.isEmpty()) {
    // The label goes to the office item of both sub-menus; the mobile items keep their text.
    Relabel(menu, kCallOffice, label);
    Relabel(menu, kTransferOffice, label);
  }

  const PhoneParty own = PartyOf(GetMyUserId());
  // If either user is unknown, or the profile allows free calls, no item is grayed by phone state.
  if (qv::SiteProfile().Get(&SiteProfileValues::roundListFreeCalls) == 0 && own.found && target.found) {
    const bool freeCall = Option("USE_CALL_PHONE_WITHOUT_CONDITIONS") == QLatin1String("Y");
    // The tests run in order and the first match decides. With both states "1" and an office
    // number present, the third branch leaves both calls open and grays the transfers; without a
    // number the last branch grays the calls too, except the office call when freeCall is set.
    if (own.state == QLatin1String("0") || target.state == QLatin1String("3")) {
      if (!freeCall) Gray(menu, {kCallOffice});
      Gray(menu, {kCallMobile, kTransferOffice, kTransferMobile});
    } else if (own.state == QLatin1String("3")) {
      if (!freeCall) Gray(menu, {kCallOffice});
      Gray(menu, {kCallMobile});
    } else if (!office.isEmpty()) {
      Gray(menu, {kTransferOffice, kTransferMobile});
    } else {
      if (!freeCall) Gray(menu, {kCallOffice});
      Gray(menu, {kCallMobile, kTransferOffice, kTransferMobile});
    }
  }
  // Comes after the state tests so that it also overrides freeCall: on the user's own entry all
  // four commands are gray.
  if (userId == GetMyUserId()) Gray(menu, {kCallOffice, kTransferOffice, kCallMobile, kTransferMobile});
  if (Option("USE_DIVERTCALL") == QLatin1String("N")) {
    // The sub-menu and the flat item share the text kTransfer, so one search serves both forms.
    const int transfer = FindMenuItemByText(menu, kTransfer, true);
    if (transfer >= 0) menu->DeleteMenu(static_cast<UINT>(transfer), MF_BYPOSITION);
  }
}

bool CURoundIconList::ShowUserMenu(int row, CPoint) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return false;
  BuildUserMenu(&menu, row);
  // The id is read before the menu opens, because rows may change while it is up and the row
  // number could then mean someone else.
  const CString userId = Cell(row, 1);
  const UINT command = TrackMenu(&menu, UserLabel(row));
  if (command != 0) RunUserCommand(command, userId);
  // True even when nothing was chosen: the menu was shown, so the click must not go on to the
  // parent.
  return true;
}

// A question before a call unless CALL_QUESTION is "N"; true to go on.
bool CURoundIconList::CallAgreed(const CString& question) {
  if (ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") == QLatin1String("N")) return true;
  return AskBox(question, ApplicationTitle(), MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void CURoundIconList::RunUserCommand(UINT command, const CString& userId) {
  const CString name = CDBEmulator::GetInstance().GetUserNamePart(userId);
  if (command == kCallOffice) {
    CString question = Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
    question.replace(QLatin1String("[USERNAME]"), name);
    // The text built so far is just the fallback for CALLED_MESSAGE. Whichever is used then gets
    // its number placeholders filled by FillCallQuestion.
    question = ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", question);
    CString called, calling;
    ResolveExtensionNumbers(GetSafeHwnd(), userId, called, calling);
    // An empty own number has been told the user already.
    if (calling.isEmpty()) return;
    if (CallAgreed(FillCallQuestion(question, called, calling))) PlaceCall(command, userId);
  } else if (command == kCallMobile) {
    CString question =
        Text("ST_MAKE_CELL_CALL_MESSAGE", u"[USERNAME]님의 휴대전화로 전화를 거시겠습니까?");
    question.replace(QLatin1String("[USERNAME]"), name);
    question = ReadSetting("CLIENT", "CELL_CALLED_MESSAGE", "Client.ini", question);
    CString called, calling;
    GetMobileCallNumbers(userId, called, calling);
    if (CallAgreed(FillCallQuestion(question, called, calling))) PlaceCall(command, userId);
  } else if (command == kTransferOffice || command == kTransferMobile) {
    // Transfers go ahead without a question.
    PlaceCall(command, userId);
  }
}

void CURoundIconList::PlaceCall(UINT command, const CString& userId) {
  switch (command) {
    case kCallOffice:
      CUTreeView::CallUser(userId);
      break;
    case kCallMobile:
      ClickToCallUser(userId);
      break;
    case kTransferOffice:
      CallUserOfficePhone(userId);
      break;
    case kTransferMobile:
      CallUserMobilePhone(userId);
      break;
    default:
      break;
  }
}

// ---- the attachment menus ----

void CURoundIconList::BuildFileMenu(CMenu* menu) {
  RClickSubMenus subMenus;
  RClickCommandData data;
  CString title;
  // A menu made by BuildRClickMenu stands alone; the items below are added only when it returns
  // false.
  if (BuildRClickMenu(menu, &subMenus, &data, &title)) return;
  menu->AppendMenu(MF_STRING, kOpenFile, Text("ST_EXECUTE_FILE", u"실행"));
  menu->AppendMenu(MF_STRING, kSaveFile, QStringLiteral(u"저장"));
  menu->AppendMenu(MF_STRING, kSaveFileAs, Text("ST_SAVE_AS_FILE", u"다른 이름으로 저장"));
  if (!TrialEdition()) menu->AppendMenu(MF_STRING, kSelectAllFiles, QStringLiteral(u"전체선택"));
}

bool CURoundIconList::ShowFileMenu(int row, CPoint) {
  // The commands work on the selection. A right click on an unselected file therefore selects it
  // alone first, while a click inside a selection keeps all of it.
  if (!IsRowSelected(row)) {
    SelectSingleRow(row);
    RequestRedraw(FALSE);
  }
  CMenu menu;
  if (!menu.CreatePopupMenu()) return false;
  BuildFileMenu(&menu);
  const UINT command = TrackMenu(&menu, CString());
  if (command != 0) RunFileCommand(command);
  return true;
}

void CURoundIconList::RunFileCommand(UINT command) {
  switch (command) {
    case kOpenFile:
      for (const int row : SelectedFileRows()) OpenAttachment(row);
      break;
    case kSaveFile:
      SaveSelected();
      break;
    case kSaveFileAs:
      // One file can be given a new name; for several a folder is asked for instead.
      if (SelectedFileRows().size() == 1) SaveSelectedAs();
      else SaveSelectedToFolder();
      break;
    case kSelectAllFiles:
      SelectAll();
      break;
    default:
      break;
  }
}

bool CURoundIconList::ShowSelectAllMenu(CPoint) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return false;
  if (!TrialEdition()) menu.AppendMenu(MF_STRING, kSelectAllFiles, QStringLiteral(u"전체선택"));
  // Compared with the one command this menu can hold, so closing it without a choice changes
  // nothing.
  if (TrackMenu(&menu, CString()) == kSelectAllFiles) SelectAll();
  return true;
}

LRESULT CURoundIconList::OnContextMenu(WPARAM, LPARAM pointValue) {
  const CPoint point(static_cast<short>(pointValue & 0xFFFF), static_cast<short>((pointValue >> 16) & 0xFFFF));
  bool shown = false;
  // Stops at the shorter of rows and painted areas, as EntryAt does, since the areas may be older
  // than the rows.
  for (int row = 0; row < GetRowCount() && static_cast<size_t>(row) < viewRects_.size(); ++row) {
    if (!viewRects_[static_cast<size_t>(row)].PtInRect(point)) continue;
    if (IsKind(row, "USER")) {
      // The call stands left of ||, so it runs even when shown is already true.
      if (TelephonyMenuOn()) shown = ShowUserMenu(row, point) || shown;
    } else if (IsKind(row, "FILE")) {
      ShowFileMenu(row, point);
      return 0;
    }
  }
  // The first row decides for the whole list: a click beside the files of an attachment list gets
  // the select-all menu and is not passed on.
  if (GetRowCount() > 0 && IsKind(0, "FILE")) {
    ShowSelectAllMenu(point);
    return 0;
  }
  if (!shown) {
    if (CWnd* parent = GetParent())
      parent->PostMessage(UM_ROUND_RIGHT_CLICK, reinterpret_cast<WPARAM>(static_cast<CWnd*>(this)), pointValue);
  }
  return 0;
}
