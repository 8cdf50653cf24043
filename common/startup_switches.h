#pragma once
// Client.ini switches read once at start-up into process-wide values that code
// all over the client tests without going back to the settings stores. The
// per-site customisation, the server's configuration reply and the settings
// dialog may change some of them later; they are read from several threads.
#include <atomic>
#include <functional>
#include <vector>

#include "common/tab_menu_records.h"
#include "platform/win_types.h"

// Bits of USE_SERVERDATABASE: record kinds mirrored to the server database.
inline constexpr int SDB_TALK = 0x01;
inline constexpr int SDB_MESSAGE = 0x02;
inline constexpr int SDB_CONFERENCE = 0x04;
inline constexpr int SDB_TEAMTALK = 0x08;
inline constexpr int SDB_TYPED_RECORD = 0x10;
inline constexpr int SDB_JSON = 0x20;

struct NOTIFICATION_FILTER {
  CString key;         // "NOTIFICATION_FILTER_" + filter code
  CString filterCode;  // an entry of NOTIFICATION/NOTIFYFILTER
  CString item;        // the matching entry of NOTIFICATION/CONFIGURATIONITEM
  int alert = 1;
  int sound = 1;
};

struct NOTIFICATION_KEY {
  CString key;
};

struct ClientSwitches {
  std::atomic<int> useMobile{0};
  std::atomic<int> useUc{0};
  std::atomic<int> networkLog{0};
  std::atomic<int> useServerDatabase{0};
  std::atomic<int> supportForwardCall{0};
  std::atomic<short> readCompleteLevel{0};
  std::atomic<int> useTotalSearch{0};
  std::atomic<int> multiSearch{0};
  std::atomic<int> doNotUseMenuEffect{0};
  std::atomic<int> useFocusWnd{0};
  std::atomic<int> useMessageBox{0};
  std::atomic<int> notifyTotalCount{1};
};
ClientSwitches& Switches();

CString GetUserTooltipSwitch();
void SetUserTooltipSwitch(const CString& v);
CString GetPartSearchHint();
void SetPartSearchHint(const CString& v);

// Parses a USE_SERVERDATABASE text: "N" 0, "Y" 15, else the "|"-separated words
// TALK, MESSAGE, CONFERENCE, TEAMTALK and JSON.
int ParseServerDatabaseSwitch(const CString& text);

std::vector<NOTIFICATION_FILTER> GetNotificationFilters();
// Changes the alert and sound switches of the filter with that key; false when none has it.
bool SetNotificationFilterSwitches(const CString& key, int alert, int sound);
std::vector<NOTIFICATION_KEY> GetNotificationKeys();
void FreeNotificationFilters();
void FreeNotificationKeys();

// Reads the switches from the installed Client.ini (after the per-user database
// is open, before the per-site customisation).
void LoadClientSwitches();

// The quick-menu entry list belongs to the main view's configuration; it lends
// its entries to LoadUcSettings through this view.
struct QuickMenuEntries {
  std::function<int()> count;
  std::function<CString(int index)> nameAt;
  std::function<void(int index)> removeAt;  // removes and frees the entry
};
// Re-reads USE_UC and removes the entries of features that are switched off.
void LoadUcSettings(const QuickMenuEntries& entries, int mainFunctionBits);
