#pragma once
// The mlp link scheme, registered at every start of StartAgent so that links from a
// browser reach Launcher: the desktop entry quorvex-mlp.desktop among the user's
// application entries (hidden from menus, "Launcher %u" of the program folder), made
// the default handler of x-scheme-handler/mlp by xdg-mime, or, without xdg-mime, by
// its line in [Default Applications] of $XDG_CONFIG_HOME/mimeapps.list (every other
// line kept). The browser still asks before it hands a link over: nothing here tells
// it not to.
#include "platform/win_types.h"

inline constexpr char kMlpEntryName[] = "quorvex-mlp.desktop";

CString MlpDesktopEntryText(const CString& programFolder);
// The mimeapps.list text with the mlp handler set, every other line kept.
QString WithMlpDefault(const QString& mimeApps);
// Writes the entry and makes it the default handler; false when either failed.
bool RegisterMlpUrlProtocol(const CString& programFolder);
