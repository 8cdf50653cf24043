#pragma once
// Shortcuts on this desktop are launcher entries (.desktop files): the ones other
// features place on the desktop or in the shortcut folder (ResolveShortcutTarget,
// platform/shortcut_target.h, reads them back), and the start-up shortcut, the XDG
// autostart entry named after the application name that starts the Launcher
// program of the program folder with the user's session.
#include "platform/win_types.h"

inline constexpr int kShortcutNameChars = 80;

// Writes "<folder>/<name>.desktop" (the shortcut folder when folder is empty; the
// name cut to 80 characters, a '/' in it made '_'), replacing an older file, to
// start the target with the arguments as its one argument. Returns the path, or ""
// when the file could not be written.
CString CreateShortcut(const CString& target, const CString& name, const CString& arguments,
                       const CString& description, const CString& folder = CString());

// $XDG_CONFIG_HOME/autostart/<application name>.desktop.
CString StartupShortcutPath();
bool StartupShortcutExists();
// First start: makes the start-up shortcut when it is missing and stores
// DEFAULT_START_UP "Y" whether or not one was made.
void CreateDefaultStartupShortcut();
// On: makes the start-up shortcut unless one is there (an existing one stays as it
// is); off: deletes it.
void SetAutoRunShortcut(bool on);
// BASE/AUTORUN "True" keeps (or makes) the start-up shortcut; anything else removes it.
void SetAutoRunShortcutByConfig();
// The file's presence is the truth: BASE/AUTORUN becomes "True" when the start-up
// shortcut exists, else "False".
void SyncAutoRunSetting();
