#pragma once
// The openers of the secondary windows the menus, tabs and buttons open all over the
// client: the settings, the profile editor, the block-list settings, the note box,
// the call-forwarding and user-information windows, the region capture and a user's
// photo album. Each raises an open window of its kind before it makes a second one,
// places a new one and shows it. The windows come from the window factory or from
// their creators (common/secondary_windows.h); without a creator an opener logs the
// request and opens nothing. Start-up installs them into the services that reach
// them. User-interface thread only.
#include "common/window_openers.h"
#include "platform/geometry.h"

class CWnd;

// Left and top at the halves of what the work area leaves beside a W x H window.
CRect CentredInWorkArea(int width, int height);

// What each creator finds in its request: the settings the page (short, -1 none),
// the profile editor the caller's rectangle and its owner (HWND), the block list the
// pair of owner and value, the note box its key (CString) at 1300 x 760, the capture
// a REGION_CAPTURE_START, the album an ALBUM_OPEN at 800 x 600 on the primary screen.
HWND ShowConfigurationWindowChecked(int page);
HWND ShowProfileEditWindowChecked(const RECT& values, HWND owner);
// Owner 0: the main window.
HWND ShowBlockUserSettingWindowChecked(const CString& value, HWND owner);
HWND ShowMessageBoxWindowChecked(const CString& key);
HWND ShowForwardWindowChecked();
HWND ShowModUserInfoWindowChecked();
// The buddy-list editor for the users, updated and shown; 0 when none could be made.
HWND CreateEditBuddyWindowChecked(const RECT& rect, HWND parent, const CStringArray& ids, const CStringArray& names);
void StartRegionCaptureChecked(CWnd* chatView, const CString& roomId, int mode, int flags);
HWND ShowUserPhotoAlbumChecked(const CString& userId);

// The openers above as the WindowOpeners fields.
void FillFeatureWindowOpeners(WindowOpeners& openers);
