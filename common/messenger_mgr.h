#pragma once
// The process-wide tab and main-function configuration of the main view, as the
// common helpers and the local store see it: the main window (owner of alerts and
// receiver of everything posted "to the main window"), the main functions in use,
// the server's authority bits, and the two flags that gate toasts.
//
// Every member may be read from any thread. Until the main window exists its handle
// is 0, so posts to it are refused and their owned payloads released undelivered.
#include <atomic>
#include <functional>
#include <mutex>

#include "common/singleton.h"
#include "common/startup_switches.h"
#include "platform/win_types.h"

// USING_MAIN_FUNC bits: MAIN_FUNCTION_CHAT and MAIN_FUNCTION_MESSAGE (startup_switches.h)
// and this one, set when the alarms have a tab of their own.
inline constexpr int MAIN_FUNCTION_ALARM = 0x4000;

// Bits of the server's "UserAuthority" answer.
inline constexpr int AUTHORITY_CHAT = 0x01;
inline constexpr int AUTHORITY_NOTE = 0x02;

class CMessengerMgr : public CSingleton<CMessengerMgr> {
 public:
  HWND GetMainWnd() const { return mainWnd_.load(); }
  void SetMainWnd(HWND hwnd) { mainWnd_.store(hwnd); }

  int GetMainFunctionBits() const { return mainFunctionBits_.load(); }
  void SetMainFunctionBits(int bits) { mainFunctionBits_.store(bits); }
  bool UsesMainFunction(int bit) const { return (mainFunctionBits_.load() & bit) != 0; }

  int GetAuthorityBits() const { return authorityBits_.load(); }
  void SetAuthorityBits(int bits) { authorityBits_.store(bits); }
  bool MayChat() const { return (authorityBits_.load() & AUTHORITY_CHAT) != 0; }
  bool MaySendNotes() const { return (authorityBits_.load() & AUTHORITY_NOTE) != 0; }

  // Set once the main view can show toasts; toasts asked for earlier are dropped.
  bool IsNotificationsReady() const { return notificationsReady_.load(); }
  void SetNotificationsReady(bool ready) { notificationsReady_.store(ready); }

  // The authority level of the server's "UserAuthority" answer (0 until it comes).
  int GetAuthorityLevel() const { return authorityLevel_.load(); }
  void SetAuthorityLevel(int level) { authorityLevel_.store(level); }

  // Reloads of the main view's configuration from the settings; the main view
  // installs them, and each does nothing until it has.
  enum class Reload { QuickMenuList, TabOrder, TabAndMenuConfig };
  void SetReloadHandler(Reload which, std::function<void()> handler);
  bool HasReloadHandler(Reload which);
  void ReloadQuickMenuList() { RunReload(Reload::QuickMenuList); }
  void ReloadTabOrder() { RunReload(Reload::TabOrder); }
  void ReloadTabAndMenuConfig() { RunReload(Reload::TabAndMenuConfig); }

  // Lock mode hides every frame but the main window; no toast shows meanwhile.
  bool IsLockMode() const { return lockMode_.load(); }
  void SetLockMode(bool on) { lockMode_.store(on); }

 private:
  friend class CSingleton<CMessengerMgr>;
  CMessengerMgr() = default;

  std::atomic<HWND> mainWnd_{0};
  // Chat and notes until the tab configuration says otherwise.
  std::atomic<int> mainFunctionBits_{MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE};
  std::atomic<int> authorityBits_{AUTHORITY_CHAT | AUTHORITY_NOTE};
  std::atomic<bool> notificationsReady_{false};
  std::atomic<bool> lockMode_{false};
  std::atomic<int> authorityLevel_{0};

  void RunReload(Reload which);
  std::mutex reloadLock_;
  std::function<void()> reloads_[3];
};
