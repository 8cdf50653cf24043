#pragma once
// The family's other programs that the client starts, tells and closes: where their
// program files lie, the names their windows go by, and starting one.
//
// None of them is part of this client. A program's window exists when a process of
// the user listens under that name (platform/window/copy_data.h): FindWindow finds
// it by class, and a lookup by title uses the same name. Programs start with an
// argument list, never through a shell, so a blank or quote inside a value stays in
// its argument; an empty value stays an empty argument, so no later argument moves.
#include <QStringList>

#include "platform/win_types.h"

namespace outside {

// Window names.
inline constexpr char kStickyNoteClass2[] = "Stickvo7 Main Window Class";
inline constexpr char kStickyNoteClass1[] = "Quorvex Stickvo";
inline constexpr char kCallAgentWindow[] = "Dirirov AR Izaza";  // title and class
inline constexpr char kRingLedgerClass[] = "RingLedger";
inline constexpr char kCrateviewClass[] = "Quorvex_Crateview";
inline constexpr char kRemoteServerClass[] = "RezivurIzeruzUzezud_eza";
inline constexpr char kRemoteSessionTitle[] = "RaziduzUvidodOrerozAvid";
inline constexpr char kOldNoteBoxClass[] = "OldMessageBox";
inline constexpr char kSmsAgentClass[] = "QuorvexTextCourier";

// Program files under the program folder ('\' as the client writes paths).
inline constexpr char kCallControllerFile[] = "UCAgent\\VerazazUdezIzuroravud.exe";
inline constexpr char kCallControllerName[] = "VerazazUdezIzuroravud.exe";
inline constexpr char kRingLedgerFile[] = "RingLedger\\RingLedger.exe";
inline constexpr char kRemoteViewerFile[] = "Remote\\DezavizUzidazAviziz.exe";
inline constexpr char kRemoteServerFile[] = "Remote\\RovovizUvavirEravor.exe";
inline constexpr char kSmsAgentFile[] = "SMS\\QuorvexTextCourier.exe";
inline constexpr char kCrateviewFileName[] = "Crateview.exe";
inline constexpr char kOldNoteBoxFolder[] = "Quorvex6";
inline constexpr char kOldNoteBoxFileName[] = "OldMessageBox.exe";

// The window of that class, or of that title, 0 when none.
HWND FindProgramWindow(const CString& className);
HWND FindProgramWindowByTitle(const CString& title);
// Restores the window and brings it to the front.
void RestoreProgramWindow(HWND window);
// Sends WM_CLOSE to the window of that class when it exists.
void CloseProgramWindow(const CString& className);

// The program folder (ending in '\') followed by the relative path.
CString ProgramFile(const CString& relativePath);
// Starts the program in the working folder; false when it could not be started
// (a missing program file among them).
bool StartOutsideProgram(const CString& program, const QStringList& arguments, const CString& workingFolder);

// The folder a key of the user's key store names in its "ProgramFolder" value; the
// key is created when it is missing. Empty for an empty key name.
CString RegisteredFolderOfKey(const CString& keyName);

}  // namespace outside

// The sticky-note program's window class for the sticky-note generation.
CString GetStickyNoteWindowClass();
