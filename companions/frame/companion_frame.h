#pragma once
// What the companion programs of the start chain share: their settings from the
// installed Client.ini, the window classes through which they find each other and
// the client, the running programs of this user, the product data folder that holds
// the run record, and the background service they leave running.
//
// "A window of class X exists" is a live listener under X (FindWindow): the client's
// main window and StartAgent's update window listen under their class names, also
// for other processes.
#include <QString>
#include <QStringList>

#include "platform/win_types.h"

namespace companion {

// Reads the site code (the product folder's name depends on it); first thing each
// program does.
void LoadCompanionSettings();

// The program folder without its trailing '/'.
CString ProgramFolderPath();
CString LauncherClassName();    // [SETTING] LAUNCHER_CLASS_NAME
CString MainWindowClassName();  // [SETTING] CLASS_MAIN_WND
bool WindowClassExists(const CString& className);

// One WM_COPYDATA request to the client's window: the text in UTF-16 with its NUL
// (cbData = (characters + 1) x 2), or no data at all; the receiver's result.
LRESULT SendClientRequest(HWND client, UINT_PTR code, const CString& text);
LRESULT SendClientRequestWithoutData(HWND client, UINT_PTR code);
// The program's "command line": its arguments joined by one blank.
CString CommandLineOf(const QStringList& arguments);

// Whether a process of this user runs the program file of that name, ".exe" ignored
// on both sides and the letter case too ("TolvarService2" is not "TolvarService").
bool FindProcessByExeName(const QString& name);

// The local data folder of the product, without '/', not made.
CString ProductDataFolder();
CString RunRecordPath();

// The program folder's TolvarService with "-i", unless a process of that name runs
// or the program is missing. True when it was started.
inline constexpr char kBackgroundServiceName[] = "TolvarService";
bool StartBackgroundServiceIfIdle();

}  // namespace companion
