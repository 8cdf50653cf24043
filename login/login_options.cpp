// The saved login options: the four boxes and how they depend on each other, the
// settings pages' auto-login choices, the login module's set-value messages, the
// field restores after a logout and the saved-ID list.
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/site_code.h"
#include "common/string_cipher.h"
#include "common/text_convert.h"
#include "login/login_view.h"
#include "login/saved_password.h"
#include "platform/window/window_api.h"

namespace {

bool IsYes(const CString& value) { return value == QLatin1String("Y"); }

CString Marker() { return CString(QChar(kSignOnPasswordMarker)); }

// Takes the heap text of a message (null gives an empty text) and frees it.
CString TakeHeapText(WPARAM or0, LPARAM or1, bool fromWParam) {
  auto* text = reinterpret_cast<char16_t*>(fromWParam ? or0 : static_cast<WPARAM>(or1));
  if (text == nullptr) return CString();
  CString copy = CString::fromUtf16(text);
  delete[] text;
  return copy;
}

CString TakeWParamText(WPARAM wParam) { return TakeHeapText(wParam, 0, true); }
CString TakeLParamText(LPARAM lParam) { return TakeHeapText(0, lParam, false); }

struct LaunchPair {
  CString id;
  CString key;
  bool Held() const { return !id.isEmpty() && !key.isEmpty(); }
  bool Clear() const { return id.isEmpty() && key.isEmpty(); }
};

LaunchPair CurrentLaunchPair() {
  return {GetLaunchLoginId(), GetLaunchLoginKey()};
}

// SITE29 keeps the user's ID and password encoded: Base64 without the site code,
// then the SEED string cipher.
CString DecodeSite29Value(const CString& value) {
  const CString decoded = DecodeStoredValue(value);
  const QByteArray ansi = CStringToMultiByte(decoded, true);
  CString plain;
  if (!SeedDecryptString(std::string_view(ansi.constData(), static_cast<std::size_t>(ansi.size())), plain)) return value;
  return plain;
}

}  // namespace

// ---- the boxes ----

void CLoginView::OnAutoLoginBox() {
  if (IsBoxChecked(autoLoginBox_)) {
    SetBoxCheck(savePasswordBox_, true);
    EnableBox(savePasswordBox_, false);
    SetBoxCheck(saveIdBox_, true);
    EnableBox(saveIdBox_, false);
    WriteConfigTable("AUTO_LOGIN", "Y");
    return;
  }
  EnableBox(savePasswordBox_, true);
  EnableBox(saveIdBox_, true);
  WriteConfigTable("AUTO_LOGIN", "N");
}

void CLoginView::OnSavePasswordBox() {
  if (IsBoxChecked(savePasswordBox_)) {
    SetBoxCheck(saveIdBox_, true);
    EnableBox(saveIdBox_, false);
    return;
  }
  SetBoxCheck(autoLoginBox_, false);
  EnableBox(saveIdBox_, true);
  WriteConfigTable("AUTO_LOGIN", "N");
  WriteConfigTable("SAVE_PASSWORD", "N");
}

void CLoginView::OnSaveIdBox() {
  // The company field shares the id; only the box's own clicks count here.
  const MSG* current = GetCurrentMessage();
  if (current == nullptr || static_cast<HWND>(current->lParam) != saveIdBox_.m_hWnd) return;
  if (IsBoxChecked(saveIdBox_)) return;
  SetBoxCheck(autoLoginBox_, false);
  SetBoxCheck(savePasswordBox_, false);
  WriteConfigTable("AUTO_LOGIN", "N");
  WriteConfigTable("SAVE_ID", "N");
  WriteConfigTable("SAVE_PASSWORD", "N");
}

void CLoginView::OnAutoRunBox() {
  const bool checked = IsBoxChecked(autoRunBox_);
  WriteSetting("BASE", "AUTORUN", checked ? "True" : "False");
  SetAutoRunShortcutByConfig();
}

// ---- the settings pages' choices ----

void CLoginView::ApplyAutoLoginSettings(int mainViewShown) {
  const CString nameLogin = ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString());
  CString id = StripIdSuffix(GetMyUserId());
  CString password = GetLoginPassword();
  if (GetSiteCode() == "SITE29") {
    id = DecodeSite29Value(id);
    if (password != Marker()) password = DecodeSite29Value(password);
  }
  const LaunchPair pair = CurrentLaunchPair();
  const bool useSaveId = IsYes(ReadSetting("CLIENT", "USE_SAVE_ID", "Client.ini", "N"));
  if (mainViewShown != 0) {
    if (IsYes(nameLogin)) {
      const CString option = ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", "NAME");
      if (option == "EMPCODE") {
        id = GetLoginEmpCode();
      } else if (option != "ID") {
        id = GetMyName();
      }
    }
    if (IsYes(ReadConfigTable("SAVE_ID"))) {
      SetBoxCheck(saveIdBox_, true);
      if (useSaveId && pair.Clear()) WriteConfigTable("LAST_LOGIN_ID", id);
    } else if (useSaveId) {
      SetBoxCheck(saveIdBox_, false);
      if (pair.Clear()) WriteConfigTable("LAST_LOGIN_ID", CString());
    }
    if (IsYes(ReadConfigTable("SAVE_PASSWORD"))) {
      SetBoxCheck(savePasswordBox_, true);
      if (password != Marker()) StoreSavedPassword("LAST_LOGIN_PASSWORD", password);
      if (pair.Clear()) WriteConfigTable("LAST_LOGIN_ID", id);
    } else {
      SetBoxCheck(savePasswordBox_, false);
      StoreSavedPassword("LAST_LOGIN_PASSWORD", CString());
    }
  }
  if (IsYes(ReadConfigTable("AUTO_LOGIN"))) {
    SetBoxCheck(savePasswordBox_, true);
    EnableBox(savePasswordBox_, false);
    WriteConfigTable("SAVE_PASSWORD", "Y");
    if (password != Marker()) StoreSavedPassword("LAST_LOGIN_PASSWORD", password);
    SetBoxCheck(saveIdBox_, true);
    EnableBox(saveIdBox_, false);
    WriteConfigTable("SAVE_ID", "Y");
    if (pair.Clear()) WriteConfigTable("LAST_LOGIN_ID", id);
    if (IsYes(nameLogin) && pair.Clear()) WriteConfigTable("LAST_REAL_LOGIN_ID", GetMyUserId());
    SetBoxCheck(autoLoginBox_, true);
  } else {
    EnableBox(savePasswordBox_, true);
    EnableBox(saveIdBox_, true);
    SetBoxCheck(autoLoginBox_, false);
    if (IsYes(nameLogin) && pair.Clear()) WriteConfigTable("LAST_REAL_LOGIN_ID", CString());
  }
  SetBoxCheck(autoRunBox_, ReadSetting("BASE", "AUTORUN", CString(), CString()) == "True");
  if (LoginModule::Instance().IsLoaded()) {
    if (auto setAutoLogin = LoginModule::Instance().FindAs<qv::login_module::IntArgFn>("SetAutoLogin")) {
      setAutoLogin(IsYes(ReadConfigTable("AUTO_LOGIN")) ? 1 : 0);
    }
  }
}

// ---- the login module's set-value messages ----

LRESULT CLoginView::OnSetAutoLogin(WPARAM wParam, LPARAM) {
  WriteConfigTable("AUTO_LOGIN", wParam == 1 ? "Y" : "N");
  return 0;
}

LRESULT CLoginView::OnSetAutoLoginValue(WPARAM wParam, LPARAM) {
  WriteConfigTable("AUTO_LOGIN", TakeWParamText(wParam));
  return 0;
}

LRESULT CLoginView::OnSetSavePassword(WPARAM wParam, LPARAM) {
  WriteConfigTable("SAVE_PASSWORD", TakeWParamText(wParam));
  return 0;
}

LRESULT CLoginView::OnSetLockLogin(WPARAM wParam, LPARAM) {
  WriteConfigTable("LOCK_LOGIN", TakeWParamText(wParam));
  return 0;
}

LRESULT CLoginView::OnSetSaveId(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeLParamText(lParam);
  WriteConfigTable("SAVE_ID", wParam == 1 ? text : CString());
  return 0;
}

LRESULT CLoginView::OnSetLastLoginId(WPARAM wParam, LPARAM lParam) {
  const CString id = TakeLParamText(lParam);
  if (wParam != 0) {
    SetIdFieldText(id);
    WriteConfigTable("SAVE_LAST_LOGIN_ID", "Y");
    WriteConfigTable("LAST_LOGIN_ID", id);
  } else {
    WriteConfigTable("SAVE_LAST_LOGIN_ID", "N");
    WriteConfigTable("LAST_LOGIN_ID", CString());
  }
  return 0;
}

LRESULT CLoginView::OnSetLastLoginPassword(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeLParamText(lParam);
  if (wParam != 0) {
    SetPasswordFieldText(text);
    WriteConfigTable("SAVE_PASSWORD", "Y");
    StoreSavedPassword("LAST_LOGIN_PASSWORD", text);
  } else {
    WriteConfigTable("SAVE_PASSWORD", "N");
    StoreSavedPassword("LAST_LOGIN_PASSWORD", CString());
  }
  return 0;
}

LRESULT CLoginView::OnSetLastLoginPki(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeLParamText(lParam);
  WriteConfigTable("SAVE_LAST_LOGIN_PKI", wParam != 0 ? "Y" : "N");
  WriteConfigTable("LAST_LOGIN_PKI", wParam != 0 ? text : CString());
  return 0;
}

LRESULT CLoginView::OnSetSavedPassword(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeLParamText(lParam);
  StoreSavedPassword("PASSWORD", wParam == 1 ? text : CString());
  SetLoginPassword(text);
  return 0;
}

LRESULT CLoginView::OnReloadLoginIdList(WPARAM, LPARAM) {
  SplitByChar(ReadConfigTable("LOGIN_ID_LIST"), savedIds_, ',');
  if (HasControl(idField_)) idField_.SetItems(savedIds_);
  return 0;
}

// ---- restores after a logout ----

LRESULT CLoginView::OnRestorePasswordField(WPARAM wParam, LPARAM) {
  passwordRestore_ = static_cast<int>(wParam);
  if (CurrentLaunchPair().Held()) return 0;
  SetPasswordFieldText(wParam == 0 ? CString() : ReadSavedPassword("LAST_LOGIN_PASSWORD"));
  return 0;
}

LRESULT CLoginView::OnRestoreIdField(WPARAM wParam, LPARAM) {
  idRestore_ = static_cast<int>(wParam);
  if (CurrentLaunchPair().Held()) return 0;
  SetIdFieldText(wParam == 0 ? CString() : WithoutIdSuffix(ReadConfigTable("LAST_LOGIN_ID")));
  return 0;
}

// ---- the saved-ID list ----

void CLoginView::AddToLoginIdList(const CString& id) {
  CString list = ReadConfigTable("LOGIN_ID_LIST");
  CStringArray pieces;
  SplitByChar(list, pieces, ',');
  if (!list.isEmpty() ? !pieces.contains(id) : true) {
    if (!list.isEmpty()) list += ",";
    list += id;
    WriteConfigTable("LOGIN_ID_LIST", list);
  }
  if (CurrentLaunchPair().Clear() && ReadConfigTable("SAVE_LAST_LOGIN_ID") != "N") WriteConfigTable("LAST_LOGIN_ID", id);
  SplitByChar(ReadConfigTable("LOGIN_ID_LIST"), savedIds_, ',');
  if (!savedIds_.isEmpty() && HasControl(idField_)) idField_.SetItems(savedIds_);
}
