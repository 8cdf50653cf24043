// The calls of the search result lists: the first generation's ClickToCall key and
// its menu's call and transfer items, and the dialling both generations share.
#include "users/pickers/search_result_calls.h"

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "login/login_module.h"
#include "net/extension_numbers.h"
#include "net/phone_actions.h"
#include "net/user_phone_calls.h"
#include "org/tree_hot_keys.h"
#include "org/tree_user_texts.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"
#include "users/pickers/search_result.h"

namespace {
constexpr int kPhonePresenceOption = 1;
}  // namespace

qv::login_module::TextFn LoginModuleCallEntry() {
  const CString module = ReadInstalledClientIni("LOGINVIEW", "LOGIN_DLL", CString());
  if (module.isEmpty() || module.contains(QLatin1Char('.'))) return nullptr;
  static qv::login_module::TextFn found = nullptr;
  if (found != nullptr) return found;
  LoginModule& loaded = LoginModule::Instance();
  if (!loaded.IsLoaded() && !loaded.Load(module)) return nullptr;
  found = loaded.FindAs<qv::login_module::TextFn>("CallPhone");
  return found;
}

namespace {

CString PhoneStatusOf(const CString& id) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  return user != nullptr ? user->phoneStatus : CString();
}

}  // namespace

void DialUserOffice(const CString& id) {
  const User* target = CDBEmulator::GetInstance().FindUser(id);
  if (target == nullptr) return;
  const CString targetText = target->info;
  if (const auto callPhone = LoginModuleCallEntry()) {
    // A record without its office part gives the module an empty number.
    callPhone(PhoneNumberPart(targetText).toStdU16String().c_str());
    return;
  }
  const User* own = CDBEmulator::GetInstance().FindUser(GetMyUserId());
  if (own == nullptr) return;
  MakePhoneCall(CutExtensionNumber(PhoneNumberPart(targetText)), CutExtensionNumber(PhoneNumberPart(own->info)), true);
}

void CallNumberFromMyPhone(const CString& number) {
  const User* own = CDBEmulator::GetInstance().FindUser(GetMyUserId());
  if (own == nullptr) return;
  MakePhoneCall(number, PhoneNumberPart(own->info), true);
}

CString SearchCallQuestion(const CString& question, const char* messageKey, const CString& id, const CString& called,
                           const CString& calling) {
  const CString name = CDBEmulator::GetInstance().GetUserNamePart(id);
  CString asked = question;
  asked.replace(QStringLiteral("[USERNAME]"), name);
  return FillCallQuestion(ReadSetting("CLIENT", messageKey, "Client.ini", asked), name, called, calling);
}

bool AskBeforeCalling(HWND window, const CString& question, const CString& title) {
  if (ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") == QLatin1String("N")) return true;
  return MessageBox(window, question, title, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

CString GetMyExtensionForCall(HWND window, const CString& targetId) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* own = store.FindUser(GetMyUserId());
  if (store.FindUser(targetId) == nullptr || own == nullptr) return CString();
  const QStringList pieces = own->info.split(QLatin1Char('#'));
  if (pieces.size() <= 3) return CString();
  const CString office = pieces[3];
  if (office.isEmpty()) {
    MessageBox(window,
               Text("ST_UN_MESSAGE", u"내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다."),
               ReadInstalledClientIni("CLIENT", "APP_NAME", GetApplicationName()), MB_OK | MB_ICONERROR);
    return CString();
  }
  if (!office.contains(QLatin1Char('/'))) return office.right(4);
  const CStringArray parts = office.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return parts.isEmpty() ? CString() : parts.first().right(4);
}

void AskAndCallUser(HWND owner, const CString& id, bool mobile) {
  CString called, calling;
  if (mobile) {
    GetMobileCallNumbers(id, called, calling);
  } else {
    ResolveExtensionNumbers(owner, id, called, calling);
    if (calling.isEmpty()) return;
  }
  const CString question = mobile ? Text("ST_MAKE_CELL_CALL_MESSAGE", u"[USERNAME]님의 휴대전화로 전화를 거시겠습니까?")
                                  : Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
  const CString asked =
      SearchCallQuestion(question, mobile ? "CELL_CALLED_MESSAGE" : "CALLED_MESSAGE", id, called, calling);
  if (!AskBeforeCalling(owner, asked, GetApplicationName())) return;
  if (mobile) {
    ClickToCallUser(id);
  } else {
    DialUserOffice(id);
  }
}

// ---- the first generation ----

void CSearchResult::BindGenerationHotKeys() {
  if (TreeCallKeyEnabled()) LoadHotKeyAction("ClickToCall", "Ctrl + C", [this] { CallCurrentRow(); });
}

// The call key decides from both phone statuses whether to call or to pass the
// current call on; without the site's phone-status rule it only asks.
void CSearchResult::CallCurrentRow() {
  const int row = GetCurrentRow();
  if (qv::SiteProfile().Get(&SiteProfileValues::searchCallsOff) != 0 || row < 0 || row >= GetRowCount()) return;
  CallByPhoneStates(RowUserId(row));
}

void CSearchResult::CallByPhoneStates(const CString& id) {
  CString called, calling;
  ResolveExtensionNumbers(GetSafeHwnd(), id, called, calling);
  if (calling.isEmpty()) return;
  const CString mine = PhoneStatusOf(GetMyUserId());
  const bool forward = mine == QLatin1String("3");
  const CString question =
      forward ? Text("ST_FORWARD_CALL_MESSAGE", u"[USERNAME]님께 전화를 전달하시겠습니까?")
              : Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
  const CString asked = SearchCallQuestion(question, "CALLED_MESSAGE", id, called, calling);
  if ((qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kPhonePresenceOption) == 0) {
    if (AskBeforeCalling(GetSafeHwnd(), asked, GetApplicationName())) DialUserOffice(id);
    return;
  }
  if (CDBEmulator::GetInstance().FindUser(GetMyUserId()) == nullptr) return;
  if (PhoneStatusOf(id) != QLatin1String("1")) return;
  if (mine == QLatin1String("1")) {
    if (AskBeforeCalling(GetSafeHwnd(), asked, GetApplicationName())) DialUserOffice(id);
  } else if (forward) {
    const CString title =
        CResourceMgr::GetInstance().GetString(QStringLiteral("ST_APPLICATION_NAME"), GetApplicationName());
    if (AskBeforeCalling(GetSafeHwnd(), asked, title) &&
        ReadSetting("CLIENT", "USE_TRANSFER", "Client.ini", "Y") == QLatin1String("Y"))
      CallUserOfficePhone(id);
  }
}

void CSearchResult::AskAndCall(const CString& id, bool mobile) { AskAndCallUser(GetSafeHwnd(), id, mobile); }
