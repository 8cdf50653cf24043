// The dialling conditions of the right-click menu rules: the edition's phone
// switches, USE_UC, and the phone states of the user and of the row's user.
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "org/rclick_menu_rules.h"
#include "storage/db_emulator.h"

namespace {

// Tested as a bit, so a phoneValue of 3 allows dialling and 1 does not.
constexpr int kDialFlag = 0x2;
// Piece of the '#'-separated detail field that holds the first phone number.
constexpr int kPhonePiece = 3;

// May be null, so callers test the record before reading it.
const User* OwnRecord() { return CDBEmulator::GetInstance().FindUser(GetMyUserId()); }

// Null for an empty selection, an empty id or an unknown user. Only the first row counts.
const User* TargetRecord(const RClickRows& rows) {
  if (rows.empty()) return nullptr;
  const CString id = RClickCell(rows.front(), 0);
  return id.isEmpty() ? nullptr : CDBEmulator::GetInstance().FindUser(id);
}

// The user must not be null. At least four pieces are needed: "a#b#c" fails and "a#b#c#d" passes,
// while an empty fourth piece fails too.
bool HasPhonePiece(const User* user) {
  const CStringArray pieces = user->info.split(QLatin1Char('#'));
  return pieces.size() > kPhonePiece && !pieces[kPhonePiece].isEmpty();
}

// State "3" counts as busy here and is also the state the transfer conditions require of the
// user's own phone, so those must not apply this test to the own record.
bool IsBusyState(const User* user) {
  return user->phoneStatus == QLatin1String("2") || user->phoneStatus == QLatin1String("3");
}

bool PhoneIntegrationOn() { return Switches().useUc.load() != 0; }

bool MobileSwitchOn() { return CDBEmulator::GetInstance().GetConfigValue("USE_UC_MOBILE") == QLatin1String("Y"); }

// The edition dials, USE_UC is on, both records exist and the own phone is not off.
bool PhoneConditions(const RClickRows& rows, const User** own, const User** target) {
  const SitePhoneSwitches phone = qv::SiteValues().Get(&SiteEditionValues::phone);
  // Returns before the two records are set, so callers start them at null and read them only after
  // this function has given true.
  if ((phone.phoneValue & kDialFlag) == 0 || phone.phoneEntriesOff || !PhoneIntegrationOn()) return false;
  *own = OwnRecord();
  *target = TargetRecord(rows);
  // The null tests must come before the phone state is read. Only the user's own state is checked
  // here; the target's is left to each condition.
  return *own != nullptr && *target != nullptr && (*own)->phoneStatus != QLatin1String("0");
}

}  // namespace

void CRClickMenuRules::RegisterPhoneConditions() {
  // Needs no row and does not go through PhoneConditions, so neither the edition's dial flag nor a
  // target user matters. The own record must therefore be tested for null here.
  conditions_["IsCallPhoneRoot"] = {0, [](const RClickRows&) {
                                      const User* own = OwnRecord();
                                      return PhoneIntegrationOn() && own != nullptr &&
                                             own->phoneStatus != QLatin1String("0") && HasPhonePiece(own);
                                    }};
  // PhoneConditions must stay first in the chain, because it fills the records that the other
  // tests read.
  conditions_["IsCallPhone"] = {1, [](const RClickRows& rows) {
                                  const User *own = nullptr, *target = nullptr;
                                  return PhoneConditions(rows, &own, &target) && !IsBusyState(own) &&
                                         !IsBusyState(target) && HasPhonePiece(target);
                                }};
  conditions_["IsCallMobile"] = {1, [](const RClickRows& rows) {
                                   const User *own = nullptr, *target = nullptr;
                                   // Needs the mobile switch on top of USE_UC, and both parties
                                   // free.
                                   return PhoneConditions(rows, &own, &target) && !IsBusyState(own) &&
                                          !IsBusyState(target) && MobileSwitchOn() && HasPhonePiece(own);
                                 }};
  // Requires the own state "3", which IsCallPhone refuses, so the two never hold together. With
  // the own state "2" neither does.
  conditions_["IsTransferPhone"] = {1, [](const RClickRows& rows) {
                                      const User *own = nullptr, *target = nullptr;
                                      return PhoneConditions(rows, &own, &target) && !IsBusyState(target) &&
                                             own->phoneStatus == QLatin1String("3") && HasPhonePiece(target);
                                    }};
  // Has the same state rules as IsTransferPhone, but the mobile switch takes the place of the
  // target's phone piece, so a user without that piece still qualifies.
  conditions_["IsTransferMobile"] = {1, [](const RClickRows& rows) {
                                       const User *own = nullptr, *target = nullptr;
                                       return PhoneConditions(rows, &own, &target) && !IsBusyState(target) &&
                                              own->phoneStatus == QLatin1String("3") && MobileSwitchOn();
                                     }};
}
