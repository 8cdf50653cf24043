#include "net/user_phone_calls.h"

#include "common/session_state.h"
#include "net/extension_numbers.h"
#include "net/phone_actions.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kMobilePart = 5;

bool DirectoryText(const CString& userId, CString& text) {
  CDBEmulator& store = ServerDatabaseStore();
  const User* user = store.FindUser(userId);
  if (user == nullptr) return false;
  auto read = store.Directory().ReadLock();
  text = user->info;
  return true;
}

}  // namespace

// Without an own record no call is placed.
void ClickToCallUser(const CString& userId) {
  CString target, own;
  if (!DirectoryText(userId, target) || !DirectoryText(GetMyUserId(), own)) return;
  const CStringArray parts = target.split(QLatin1Char('#'));
  const CString mobile = parts.size() > kMobilePart ? parts[kMobilePart] : CString();
  MakePhoneCall(mobile, CutExtensionNumber(PhoneNumberPart(own)), true);
}

void GetMobileCallNumbers(const CString& userId, CString& called, CString& calling) {
  CString target, own;
  if (!DirectoryText(userId, target)) return;
  DirectoryText(GetMyUserId(), own);
  const CStringArray parts = target.split(QLatin1Char('#'));
  called = parts.size() > kMobilePart ? parts[kMobilePart] : CString();
  calling = CutExtensionNumber(PhoneNumberPart(own));
}

// An empty called number goes on: the call service's caller tells the user.
void CallUserMobilePhone(const CString& userId) {
  CString target, own;
  if (!DirectoryText(userId, target) || !DirectoryText(GetMyUserId(), own)) return;
  const CStringArray parts = target.split(QLatin1Char('#'));
  const CString called = parts.size() > kMobilePart ? parts[kMobilePart] : CString();
  MakePhoneCall(called, CutExtensionNumber(PhoneNumberPart(own)), false);
}

void CallUserOfficePhone(const CString& userId) {
  CString target, own;
  if (!DirectoryText(userId, target) || !DirectoryText(GetMyUserId(), own)) return;
  MakePhoneCall(CutExtensionNumber(PhoneNumberPart(target)), CutExtensionNumber(PhoneNumberPart(own)), false);
}

void CallUserNumber(const CString& userId, const CString& number) {
  if (number.isEmpty()) return;
  CString ignored, calling;
  GetMobileCallNumbers(userId, ignored, calling);
  MakePhoneCall(number, calling, true);
}

// The own office number goes as it stands: SITE11's exchange knows its own numbers.
void PlaceConfirmedCall(const CString&, const CString& number) {
  if (number.isEmpty()) return;
  CString own;
  if (!DirectoryText(GetMyUserId(), own)) return;
  MakePhoneCall(number, PhoneNumberPart(own), true);
}

