// CUTreeView: calls from the tree. A call goes to the user's office phone through
// the login module's "CallPhone" entry where the site's module has one, otherwise
// through the web call service; the call key decides from both phone statuses
// whether to call, forward the current call or book a call for later.
#include "common/call_reservations.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "login/login_module.h"
#include "net/extension_numbers.h"
#include "net/phone_actions.h"
#include "net/server_database_commands.h"
#include "org/tree_keyboard_actions.h"
#include "org/tree_view.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"

namespace {

// Without this bit ClickToCallByKey ignores the phone states and goes straight to the call
// question.
constexpr int kPhoneStatusOption = 1;
// Independent of the bit above: a callOptions of 33 (1 + 32) has both.
constexpr int kCallBookingOption = 32;

// A snapshot of one user. While `found` is false both texts are empty.
struct CallParty {
  bool found = false;
  CString directoryText;
  CString phoneStatus;
};

CallParty PartyOf(const CString& userId) {
  CDBEmulator& store = ServerDatabaseStore();
  CallParty party;
  const User* user = store.FindUser(userId);
  if (user == nullptr) return party;
  // One lock covers both copies, so the directory text and the phone state come from the same
  // moment.
  auto read = store.Directory().ReadLock();
  party.found = true;
  party.directoryText = user->info;
  party.phoneStatus = user->phoneStatus;
  return party;
}

// A busy target leads to the booking offer, a busy own phone to forwarding.
bool IsPhoneBusy(const CString& status) { return status == QLatin1String("2") || status == QLatin1String("3"); }

// The login module's call entry, when LOGIN_DLL names a module (no file extension)
// outside SITE11 and the module has one.
qv::login_module::TextFn ModuleCallEntry() {
  const CString module = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString());
  // "abc" is taken as a module, "abc.dll" is not. The null result sends CallUser to the web call
  // service.
  if (module.isEmpty() || module.contains(QLatin1Char('.')) || IsSite11Edition()) return nullptr;
  LoginModule& loaded = LoginModule::Instance();
  // The module is loaded on the first call that needs it and reused later; a failed load also ends
  // in the web call.
  if (!loaded.IsLoaded() && !loaded.Load(module)) return nullptr;
  return loaded.FindAs<qv::login_module::TextFn>("CallPhone");
}

// SITE11 dials the number as the directory has it; elsewhere CutExtensionNumber shortens it first.
CString CallNumber(const CString& directoryText) {
  const CString number = PhoneNumberPart(directoryText);
  return IsSite11Edition() ? number : CutExtensionNumber(number);
}

}  // namespace

// Places the call without asking, so callers put the question first. An unknown user ends it
// silently.
void CUTreeView::CallUser(const CString& userId) {
  const CallParty target = PartyOf(userId);
  if (!target.found) return;
  if (const auto callPhone = ModuleCallEntry()) {
    // The converted text is a temporary that lives until this statement ends, so the pointer is
    // valid during the call alone. The module gets the number uncut.
    callPhone(PhoneNumberPart(target.directoryText).toStdU16String().c_str());
    return;
  }
  // The own number matters to the web service alone, so it is looked up after the module's entry
  // had its chance.
  const CallParty own = PartyOf(GetMyUserId());
  if (!own.found) return;
  MakePhoneCall(CallNumber(target.directoryText), CallNumber(own.directoryText), true);
}

// True when the user agreed, or at once with CALL_QUESTION "N".
bool TreeCallSteps::CallQuestionAsked(const CString& question, const CString& title) {
  if (ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") == QLatin1String("N")) return true;
  return MessageBox(tree_.GetSafeHwnd(), question, title, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void TreeKeyboardActions::ClickToCallByKey() {
  // The key calls the focused row, whatever else is selected.
  const int row = selection_.focusRow;
  if (Switches().useUc.load() == 0 || IsSite11Edition() || row < 0 || row >= tree_.GetRowCount()) return;
  const CString targetId = tree_.GetItemText(row, kCellId);
  // Rooms and groups have no phone to call; reserved ids and the rows directly under a reserved
  // group are left out too.
  if (tree_.IsRoomRow(row) || tree_.IsGroupRow(row) || IsReservedGroupId(targetId) ||
      IsReservedGroupId(tree_.GetItemText(row, kCellParent))) {
    return;
  }
  const bool mayTransfer = ReadSetting("CLIENT", "USE_TRANSFER", "Client.ini", "Y") == QLatin1String("Y");
  const CallParty own = PartyOf(GetMyUserId());
  const CallParty target = PartyOf(targetId);
  CString targetExtension, ownExtension;
  ResolveExtensionNumbers(tree_.GetSafeHwnd(), targetId, targetExtension, ownExtension);
  // Ends before any question, since a call needs the own extension.
  if (ownExtension.isEmpty()) return;
  const CString question =
      tree_.CallSteps().CallQuestion(targetId, own.phoneStatus == QLatin1String("3"), ownExtension, targetExtension);
  const CString title = GetApplicationName();
  if ((qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kPhoneStatusOption) == 0) {
    // No state is compared on this path, so the agreed call is placed even if the target is busy.
    if (tree_.CallSteps().CallQuestionAsked(question, title)) tree_.CallUser(targetId);
    return;
  }
  // Placed after the path without states, which does not need both records.
  if (!own.found || !target.found) return;
  const CString& s = own.phoneStatus;
  const CString& t = target.phoneStatus;
  if (s == QLatin1String("1") && t == QLatin1String("1")) {
    if (tree_.CallSteps().CallQuestionAsked(question, title)) tree_.CallUser(targetId);
  } else if (IsPhoneBusy(t)) {
    // The target is tested before the own phone, so with both busy, say "3" and "2", a booking is
    // offered and no transfer.
    tree_.CallSteps().OfferCallBooking(targetId, target.directoryText);
  } else if (IsPhoneBusy(s) && t == QLatin1String("1")) {
    // Reached with a free target and an own state of "2" or "3".
    if (tree_.CallSteps().CallQuestionAsked(question, title) && mayTransfer) tree_.CallSteps().TransferToUser(targetId);
  }
}

// The call question with the user's name; CALLED_MESSAGE, when set, takes its place
// and names both extensions.
CString TreeCallSteps::CallQuestion(const CString& userId, bool forward, const CString& ownExtension,
                                 const CString& targetExtension) {
  CString question = forward ? GETSINGLE(CResourceMgr).GetString(
                                   "ST_FORWARD_CALL_MESSAGE", QStringLiteral(u"[USERNAME]님께 전화를 전달하시겠습니까?"))
                             : GETSINGLE(CResourceMgr).GetString("ST_MAKE_CALL_MESSAGE",
                                                                 QStringLiteral(u"[USERNAME]님께 전화를 거시겠습니까?"));
  question.replace(QStringLiteral("[USERNAME]"), ServerDatabaseStore().GetUserNamePart(userId));
  // The question with the name filled in is the setting's default, so it stays when CALLED_MESSAGE
  // is absent.
  question = ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", question);
  // Replaced after the setting is read, so that a configured text gets its numbers:
  // "<CALLING_USER> to <CALLED_USER>" with 101 and 205 becomes "101 to 205".
  question.replace(QStringLiteral("<CALLING_USER>"), ownExtension);
  question.replace(QStringLiteral("<CALLED_USER>"), targetExtension);
  question.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  return question;
}

void TreeCallSteps::OfferCallBooking(const CString& userId, const CString& directoryText) {
  const CStringArray parts = directoryText.split(QLatin1Char('#'));
  // The size test protects parts[1] below: a text without "#" splits into a single part and no
  // booking is offered.
  if ((qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kCallBookingOption) == 0 || parts.size() < 2) return;
  CString question = GETSINGLE(CResourceMgr).GetString(
      "ST_CALL_RESERVATION", QStringLiteral(u"[USERNAME]님과의 전화를 예약하시겠습니까?"));
  // The name comes from the first two parts of the directory text: "A#B#C" gives "A B".
  question.replace(QStringLiteral("[USERNAME]"), parts[0] + QLatin1Char(' ') + parts[1]);
  // Asked even with CALL_QUESTION "N", which this method does not read.
  if (MessageBox(tree_.GetSafeHwnd(), question, GetApplicationName(), MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
    SetCallReservation(userId, question);
  }
}
