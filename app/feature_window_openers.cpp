/*
 * Opens the client's secondary windows and returns their handles, or 0 when nothing could be
 * shown. Openers for windows that exist once ask the open-window list first and raise what they
 * find; the block-list, buddy-list, capture and album openers go straight to creation. Creation
 * passes a request value to the window factory or to CreateSecondaryWindow, and Made turns a
 * failed result into null plus a log line, so the code after each null check can rely on a real
 * window. FillFeatureWindowOpeners publishes six of the openers as function pointers; the others
 * are reached by direct calls.
 */
#include "app/feature_window_openers.h"

#include <QFile>
#include <any>
#include <utility>

#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/screen_geometry.h"
#include "common/secondary_windows.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/image_downloader.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_frame_wnd.h"
#include "users/buddies/edit_buddy_window.h"

namespace {

// These are the Win32 values of SW_SHOW and SW_RESTORE, as ShowWindow expects them.
constexpr int kShow = 5;
constexpr int kRestore = 9;
constexpr int kNoPage = -1;

// A window that is not a CUSkinFrameWnd, or a null pointer, fails the cast and stays where it is.
void KeepInWorkArea(CWnd* window) {
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(window)) frame->KeepInWorkArea();
}

// Raises a window that is already open. The restore comes first because a minimised window would
// otherwise get the foreground without becoming visible.
HWND Restored(IOpenFrame* open) {
  const HWND hwnd = open->GetFrameHwnd();
  ::ShowWindow(hwnd, kRestore);
  ::SetForegroundWindow(hwnd);
  return hwnd;
}

// The window that came, or null after a log line naming what could not be opened.
CWnd* Made(CWnd* window, const char* what) {
  // An object whose native window was not created counts as a failure too. It is not deleted here.
  if (window != nullptr && window->m_hWnd != 0) return window;
  DebugLog("openers: no %s window to open\n", what);
  return nullptr;
}

CWnd* MainWindow() { return CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd()); }

// Centres on the whole primary screen and ignores the taskbar. On 1920 x 1080, an 800 x 600 window
// gets left 560 and top 240. A window larger than the screen gets negative coordinates.
CRect CentredOnPrimaryScreen(int width, int height) {
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return CRect(left, top, left + width, top + height);
}

}  // namespace

// The area's own origin is kept, so a panel on the left or top never covers the window.
CRect CentredInWorkArea(int width, int height) {
  CRect area;
  GetTaskbarAwareScreenRect(&area, false);
  // With a panel 60 pixels wide at the left of a 1920 x 1080 screen, the area is 1860 wide, so a
  // 1300 x 760 window gets left 60 + 280 = 340 and top 160.
  const int left = area.left + (area.Width() - width) / 2;
  const int top = area.top + (area.Height() - height) / 2;
  return CRect(left, top, left + width, top + height);
}

// The hot-key window is of the same kind: an open one takes the page.
HWND ShowConfigurationWindowChecked(int page) {
  // The request travels in a std::any, which gives its value back only under the exact type
  // stored. The creator reads a short, so passing the int itself would not match.
  const auto pageNumber = static_cast<short>(page);
  CWnd* window = nullptr;
  if (IOpenFrame* open = FindOpenWindow(WINDOW_KIND_CONFIGURATION, {})) {
    // The open window skips Made, so the null check shared by both branches also covers a handle
    // that has no window object.
    window = CWnd::FromHandle(open->GetFrameHwnd());
  } else {
    window = Made(GETSINGLE(CUWindowFactory).CreateWindowOfKind(WindowKind::Settings, CRect(), std::any(pageNumber)),
                  "settings");
  }
  if (window == nullptr) return 0;
  window->ShowWindow(kShow);
  KeepInWorkArea(window);
  window->SetForegroundWindow();
  // A new window has the page in its request already and is told again here, so both branches end
  // on the same page. With -1 an open window keeps the page it shows.
  if (pageNumber != kNoPage)
    if (auto* settings = dynamic_cast<IConfigurationWindow*>(window)) settings->SelectPage(pageNumber);
  return window->m_hWnd;
}

HWND ShowProfileEditWindowChecked(const RECT& values, HWND owner) {
  // An open editor is only raised: the new rectangle and owner are not applied to it.
  if (IOpenFrame* open = FindProfileEditWindow()) return Restored(open);
  CWnd* window = Made(GETSINGLE(CUWindowFactory).CreateWindowOfKind(WindowKind::ProfileEditor, CRect(values),
                                                                     std::any(owner)),
                      "profile editor");
  if (window == nullptr) return 0;
  window->ShowWindow(kShow);
  return window->m_hWnd;
}

HWND ShowBlockUserSettingWindowChecked(const CString& value, HWND owner) {
  // The owner must be settled before the pair is built, because the creator sees only the pair.
  if (owner == 0) owner = CMessengerMgr::GetInstance().GetMainWnd();
  CWnd* window = Made(GETSINGLE(CUWindowFactory).CreateWindowOfKind(WindowKind::BlockedUsers, CRect(),
                                                                     std::any(std::make_pair(owner, value))),
                      "block-list settings");
  if (window == nullptr) return 0;
  window->ShowWindow(kShow);
  window->UpdateWindow();
  window->SetForegroundWindow();
  return window->m_hWnd;
}

// Only with the note box switched on; an open note box shows the key itself.
HWND ShowMessageBoxWindowChecked(const CString& key) {
  if (Switches().useMessageBox.load() == 0) return 0;
  // The same two numbers give a new note box its first size and its minimum size, so the user
  // cannot drag it smaller than it opened.
  constexpr int kEdge[] = {1300, 760};
  CWnd* window = nullptr;
  if (IOpenFrame* open = FindMessageBoxWindow()) {
    window = CWnd::FromHandle(open->GetFrameHwnd());
    if (auto* box = dynamic_cast<INoteBoxWindow*>(window)) box->ShowKey(key);
  } else {
    window = Made(CreateSecondaryWindow(SecondaryWindow::NoteBox, {CentredInWorkArea(kEdge[0], kEdge[1]), nullptr, key}),
                  "note box");
    // This runs before the null check, which works because a dynamic_cast of a null pointer yields
    // null.
    if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(window)) frame->SetMinTrackSize(kEdge[0], kEdge[1]);
  }
  if (window == nullptr) return 0;
  window->ShowWindow(kShow);
  KeepInWorkArea(window);
  window->SetForegroundWindow();
  return window->m_hWnd;
}

// A new window is shown without asking for the foreground, while an open one is brought to the
// front by Restored.
HWND ShowForwardWindowChecked() {
  if (IOpenFrame* open = FindForwardWindow()) return Restored(open);
  CWnd* window = Made(CreateSecondaryWindow(SecondaryWindow::Forward, {CentredInWorkArea(325, 154), nullptr, {}}),
                      "call-forwarding");
  if (window == nullptr) return 0;
  window->ShowWindow(kShow);
  KeepInWorkArea(window);
  return window->m_hWnd;
}

HWND ShowModUserInfoWindowChecked() {
  if (IOpenFrame* open = FindOpenWindow(WINDOW_KIND_MOD_USER_INFO, {})) return Restored(open);
  CWnd* window = Made(CreateSecondaryWindow(SecondaryWindow::ModUserInfo, {CentredInWorkArea(325, 194), nullptr, {}}),
                      "user-information");
  if (window == nullptr) return 0;
  window->ShowWindow(kShow);
  KeepInWorkArea(window);
  return window->m_hWnd;
}

// The editor appears at the caller's rectangle with no correction to the work area, so the caller
// answers for a visible position.
HWND CreateEditBuddyWindowChecked(const RECT& rect, HWND parent, const CStringArray& ids, const CStringArray& names) {
  CWnd* window = Made(GETSINGLE(CUWindowFactory).CreateWindowOfKind(WindowKind::BuddyEditor, CRect(rect),
                                                                     std::any(BUDDY_EDITOR_OPEN{parent, ids, names})),
                      "buddy-list editor");
  if (window == nullptr) return 0;
  window->UpdateWindow();
  window->ShowWindow(kShow);
  return window->m_hWnd;
}

// The flags reach the capture only where the site lets captures carry them.
void StartRegionCaptureChecked(CWnd* chatView, const CString& roomId, int mode, int flags) {
  if (qv::SiteProfile().Get(&SiteProfileValues::useCapture) == 0) flags = 0;
  CWnd* window = Made(CreateSecondaryWindow(SecondaryWindow::RegionCapture,
                                            {CRect(), chatView, REGION_CAPTURE_START{chatView, roomId, mode, flags}}),
                      "region capture");
  // The function returns nothing, so the log line from Made is the only sign of a failed capture.
  if (window == nullptr) return;
  window->ShowWindow(kShow);
  window->UpdateWindow();
}

// Only a photo already in the picture folder is shown; the album never downloads.
HWND ShowUserPhotoAlbumChecked(const CString& userId) {
  // The id becomes part of a file path below, so an id that fails this check must not get any
  // further.
  if (!IsSafePictureKey(userId)) return 0;
  // The shortened key names the picture file, but the user lookup below needs the full id.
  const CString path = GetPhotoTempFilePath(ShortenPictureKey(userId));
  if (!QFile::exists(path)) return 0;
  const User* user = CDBEmulator::GetInstance().FindUser(userId);
  // An unknown user does not stop the album: the caption is then formatted from an empty string.
  const CString caption =
      FormatPositionField(user != nullptr ? user->info : CString(), qv::SiteValues().Get(&SiteEditionValues::nameSeparator));
  CWnd* window = Made(CreateSecondaryWindow(SecondaryWindow::Album,
                                            {CentredOnPrimaryScreen(800, 600), MainWindow(), ALBUM_OPEN::Picture(path, caption, 0)}),
                      "photo album");
  if (window == nullptr) return 0;
  window->ShowWindow(kShow);
  KeepInWorkArea(window);
  window->SetForegroundWindow();
  return window->m_hWnd;
}

// Sets six fields and leaves the rest of the structure untouched, so other code can fill its own
// fields before or after.
void FillFeatureWindowOpeners(WindowOpeners& openers) {
  openers.showConfiguration = &ShowConfigurationWindowChecked;
  openers.showMessageBox = &ShowMessageBoxWindowChecked;
  openers.showForward = &ShowForwardWindowChecked;
  openers.showUserPhotoAlbum = &ShowUserPhotoAlbumChecked;
  openers.showBlockUserSetting = &ShowBlockUserSettingWindowChecked;
  openers.createEditBuddyWindow = &CreateEditBuddyWindowChecked;
}
