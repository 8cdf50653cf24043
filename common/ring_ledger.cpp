#include "common/ring_ledger.h"

#include <json/json.h>

#include <atomic>

#include "common/json_helpers.h"
#include "common/outside_program_windows.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/user_folders.h"
#include "platform/window/window_api.h"

namespace {

std::atomic<std::int16_t> g_callState{0};

// The member holds Base64 of the setting, and is left out when the setting is empty.
void SetEncodedSetting(Json::Value& object, const char* member, const char* settingKey) {
  const CString value = ReadConfigTable(settingKey);
  if (!value.isEmpty()) SetJsonString(object, member, Base64EncodeText(value));
}

}  // namespace

void SetCallState(std::int16_t state) { g_callState.store(state); }
std::int16_t GetCallState() { return g_callState.load(); }

CString RingLedgerArgumentJson(const CString& userId, int firstTab, bool actionAtUser) {
  Json::Value object(Json::objectValue);
  SetJsonString(object, "ip", ReadConfigTable("CALLLOG_IP"), true);
  SetJsonString(object, "port", ReadConfigTable("CALLLOG_PORT"), true);
  SetJsonString(object, "user_id", userId, true);
  SetJsonInt(object, "first_tab", firstTab);
  SetJsonString(object, "call_status", QString::number(GetCallState()), true);
  SetEncodedSetting(object, "calling_url", "CALLING_URL");
  SetEncodedSetting(object, "cleared_url", "CLEARCONNECTION_URL");
  SetEncodedSetting(object, "phonebook_url", "PHONEBOOK_URL");
  SetEncodedSetting(object, "phonebook_width", "PHONEBOOK_WIDTH");
  SetEncodedSetting(object, "phonebook_height", "PHONEBOOK_HEIGHT");
  SetJsonString(object, "isActionAtUser", actionAtUser ? "Y" : "N");
  return WriteJsonCompact(object);
}

void OpenRingLedger(const CString& userId, int firstTab, bool actionAtUser) {
  if (const HWND viewer = outside::FindProgramWindow(outside::kRingLedgerClass)) {
    ::ShowWindow(viewer, SW_RESTORE);
    return;
  }
  QStringList arguments;
  if (IsSite11Edition()) {
    arguments = {ReadConfigTable("CALLLOG_IP"), ReadConfigTable("CALLLOG_PORT"), userId};
  } else {
    arguments = {RingLedgerArgumentJson(userId, firstTab, actionAtUser)};
  }
  outside::StartOutsideProgram(outside::ProgramFile(outside::kRingLedgerFile), arguments,
                               GetProgramFolder() + "RingLedger");
}

void NotifyRingLedger() {
  const HWND viewer = outside::FindProgramWindow(outside::kRingLedgerClass);
  if (viewer == 0) return;
  const std::int16_t state = GetCallState();
  const UINT message = state == 1 ? UM_RING_LEDGER_STATE_1 : state == 2 ? UM_RING_LEDGER_STATE_2
                                                                         : UM_RING_LEDGER_STATE_OTHER;
  ::PostMessage(viewer, message, 0, 0);
}

void CloseRingLedger() { outside::CloseProgramWindow(outside::kRingLedgerClass); }
