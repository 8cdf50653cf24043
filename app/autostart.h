#pragma once
// The start-up shortcut as the start-up and the login view's auto-run box see it
// (the shortcut itself: common/shell_shortcuts.h).
#include "common/shell_shortcuts.h"

// BASE/AUTORUN "True" keeps (or makes) the start-up shortcut; anything else removes it.
void SetAutoRunShortcutByConfig();
