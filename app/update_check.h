#pragma once
// Whether the update server lists files newer than the installed ones. The client
// updates nothing itself: the start-up companion does that before the next start,
// so an available update only offers to end the program. Two checks: the automatic
// one after each sign-in (silent when nothing is new) and the one the user asks for.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "common/update_versions.h"
#include "platform/win_types.h"

// Posted to the main window: wParam 1 update available, 0 not; lParam 1 from the
// automatic check, 0 from the manual one.
constexpr UINT UM_UPDATE_RESULT = WM_USER + 345;

// The update list's address from the lines of Launcher.xml: the fourth
// double-quote piece of the first line holding <item name="url". False when that
// line has too few pieces (the check then ends); true with an empty address when
// no line holds the item.
bool FindUpdateListAddress(const CStringArray& launcherLines, CString& address);
// SITE11 asks its own update server: Client.ini [CLIENT] SITE11_UPDATE_HOST (empty:
// no check) on port 18001.
CString Site11UpdateListAddress();

// The entries of an update list, each "key TAB version" like the lines of
// FileVersionInfo.txt.
CStringArray BuildUpdateEntries(const CString& listText);
// The automatic check: an entry with no installed line of its key that is at least
// as new makes an update.
bool AutoCheckFindsUpdate(const CStringArray& entries, const CStringArray& installedLines);
// The manual check: an entry that no installed line starts with exactly makes one.
bool ManualCheckFindsUpdate(const CStringArray& entries, const CStringArray& installedLines);

// One whole check as a thread body: reads Launcher.xml and FileVersionInfo.txt of
// the program folder, fetches the list and posts at most one UM_UPDATE_RESULT to
// the window. A set stop flag ends the fetch and posts nothing.
void RunUpdateCheck(HWND mainWindow, bool automatic, const std::atomic<bool>* stop = nullptr);
// Both flags must outlive the thread, which sets `ended` (when given) as its last
// step; the caller joins it.
std::thread StartAutoUpdateCheck(HWND mainWindow, const std::atomic<bool>* stop, std::atomic<bool>* ended = nullptr);
std::thread StartUpdateCheck(HWND mainWindow, const std::atomic<bool>* stop, std::atomic<bool>* ended = nullptr);

// The checks under way, owned by the main window, so that none outlives the window
// it posts to: each start first joins the checks that have ended, and StopAll (the
// window's end, and the destructor) stops the running ones and joins them.
class CUpdateChecks {
 public:
  CUpdateChecks() = default;
  CUpdateChecks(const CUpdateChecks&) = delete;
  CUpdateChecks& operator=(const CUpdateChecks&) = delete;
  ~CUpdateChecks() { StopAll(); }

  void StartAutomatic(HWND mainWindow);
  void StartManual(HWND mainWindow);
  void StopAll();
  // Checks started and not yet joined (tests).
  int Unjoined() const { return static_cast<int>(checks_.size()); }

 private:
  struct Check {
    std::thread thread;
    std::unique_ptr<std::atomic<bool>> ended;
  };
  void Start(HWND mainWindow, bool automatic);
  void JoinEnded();
  std::atomic<bool> stop_{false};
  std::vector<Check> checks_;
};

// The main window's answer to UM_UPDATE_RESULT.
void HandleUpdateResult(HWND mainWindow, WPARAM available, LPARAM automatic);

// SITE11 restarts without asking, but never twice for the same list (a companion
// that could not update would otherwise restart the client for ever): the list that
// caused the last restart is remembered by its digest.
bool Site11MayRestartFor(const CString& listDigest);
void NoteSite11RestartFor(const CString& listDigest);
// The digest of the list the last check read (the check sets it before posting).
CString LastUpdateListDigest();

// The latest-version notice text with the build's version in place.
CString LatestVersionText();
