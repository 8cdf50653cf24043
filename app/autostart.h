#pragma once
// The start-up shortcut: an XDG autostart entry named after APP_NAME that starts the
// program with the user's session.
#include "platform/win_types.h"

CString AutostartEntryPath();
bool AutostartEntryExists();
// Creates the entry when it does not exist yet.
void CreateAutostartEntry();
void RemoveAutostartEntry();
// BASE/AUTORUN "True" keeps (or makes) the entry; anything else removes it.
void SetAutoRunShortcutByConfig();
// The site edition's default: the entry is made once, and DEFAULT_START_UP remembers it.
void CreateDefaultStartupShortcut();
