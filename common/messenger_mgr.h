#pragma once
// The process-wide tab and main-function configuration of the main view, as the
// common helpers and the local store see it: the main window (owner of alerts and
// receiver of everything posted "to the main window"), the main functions in use,
// the server's authority bits, and the two flags that gate toasts.
//
// Every member may be read from any thread. Until the main window exists its handle
// is 0, so posts to it are refused and their owned payloads released undelivered.
//
// The tab and quick-menu records are built and read on the user-interface thread
// only: the receive thread's reloads reach them through handlers that queue the
// rebuild there (installed at start-up), so no reader ever sees a set half rebuilt.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "common/singleton.h"
#include "common/tab_menu_records.h"
#include "platform/win_types.h"

// Whether a department code is in the emergency department list (Client.ini [CLIENT]
// QUICKMENU_RELOAD_PARTS, comma-separated): its members get the EMERGENCY quick menu.
bool IsEmergencyDepartment(const CString& partCode);

// Installs the reload handlers: each runs its rebuild on the user-interface thread,
// at once when asked there, else queued to it (the receive thread never touches the
// records).
void InstallTabAndMenuReloads();

class CMessengerMgr : public CSingleton<CMessengerMgr> {
 public:
  HWND GetMainWnd() const { return mainWnd_.load(); }
  void SetMainWnd(HWND hwnd) { mainWnd_.store(hwnd); }

  // The main functions granted to the user: the OR of the tab keys of the tab order
  // at start-up, then the number of the server's "UserAuthority".
  int GetMainFunctionBits() const { return mainFunctionBits_.load(); }
  void SetMainFunctionBits(int bits) { mainFunctionBits_.store(bits); }
  bool UsesMainFunction(int bit) const { return (mainFunctionBits_.load() & bit) != 0; }
  // The server's grant of chatting (bit 1 of the main functions).
  bool MayChat() const { return UsesMainFunction(1); }

  // Set once the main view can show toasts; toasts asked for earlier are dropped.
  bool IsNotificationsReady() const { return notificationsReady_.load(); }
  void SetNotificationsReady(bool ready) { notificationsReady_.store(ready); }

  // Reloads of the tab and quick-menu configuration, asked for on any thread; the
  // start-up installs handlers that run the matching rebuild below on the
  // user-interface thread, and each does nothing until it has.
  enum class Reload { QuickMenuList, TabOrder, TabAndMenuConfig };
  void SetReloadHandler(Reload which, std::function<void()> handler);
  bool HasReloadHandler(Reload which);
  void ReloadQuickMenuList() { RunReload(Reload::QuickMenuList); }
  void ReloadTabOrder() { RunReload(Reload::TabOrder); }
  void ReloadTabAndMenuConfig() { RunReload(Reload::TabAndMenuConfig); }

  // --- user-interface thread only ---
  // The start-up load: tab records, the main-function bits from the whole tab order,
  // quick-menu records and selection.
  void LoadTabAndMenuConfig();
  // The rebuilds behind the reloads: from the tab order and the quick-menu selection
  // filtered by the granted bits, each only when its text changed (the quick-menu
  // list always in SITE11). They never change the main-function bits.
  void RebuildTabOrder();
  void RebuildQuickMenuList();
  void RebuildTabAndMenuConfig();

  const std::vector<MENU_ITEM>& TabRecords() const { return tabRecords_; }
  const CString& FirstTab() const { return firstTab_; }
  std::vector<QUICK_MENU_ITEM>& QuickMenuRecords() { return quickMenuRecords_; }
  const CStringArray& QuickMenuSelection() const { return quickMenuSelection_; }

  // The client's online flag: set from the moment the server connection is up until
  // it is lost (the main window keeps it).
  bool IsClientOnline() const { return clientOnline_.load(); }
  void SetClientOnline(bool online) { clientOnline_.store(online); }

  // Lock mode hides every frame but the main window; no toast shows meanwhile.
  bool IsLockMode() const { return lockMode_.load(); }
  void SetLockMode(bool on) { lockMode_.store(on); }

 private:
  friend class CSingleton<CMessengerMgr>;
  CMessengerMgr() = default;

  std::atomic<HWND> mainWnd_{0};
  // Chat and notes until the tab configuration says otherwise.
  std::atomic<int> mainFunctionBits_{MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE};
  std::atomic<bool> notificationsReady_{false};
  std::atomic<bool> lockMode_{false};
  std::atomic<bool> clientOnline_{false};

  void RunReload(Reload which);
  std::mutex reloadLock_;
  std::function<void()> reloads_[3];

  void LoadTabRecords(const CString& tabOrder);
  void LoadQuickMenuRecords(const CString& selection);
  void PostToMainWindow(UINT message);
  std::vector<MENU_ITEM> tabRecords_;
  std::vector<QUICK_MENU_ITEM> quickMenuRecords_;
  CStringArray quickMenuSelection_;
  CString firstTab_;
  CString storedTabOrder_;
  CString storedQuickSelection_;
};
