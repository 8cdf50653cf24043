#pragma once
// The folders the client keeps its files in, looked up at each call so that a
// changed environment (tests point XDG_* at temporary folders) is seen at once.
// All results use '/' separators. Only ProgramFolder() ends with a separator, as
// the module-path folder the client cuts after its last backslash does; the others
// end without one, as the system's folder lookups do.
#include <QString>

namespace qv {

// Folder of the running executable; the environment variable QV_PROGRAM_DIR,
// when set, points it elsewhere. Ends with '/'.
QString ProgramFolder();
// Per-user roaming application data: $XDG_CONFIG_HOME, else ~/.config.
QString RoamingAppDataFolder();
// Per-user local application data: $XDG_DATA_HOME, else ~/.local/share.
QString LocalAppDataFolder();
// $TMPDIR, else /tmp.
QString TempFolder();
// The user's home folder: $HOME, else the password database entry.
QString HomeFolder();
// The XDG user folders: $XDG_<NAME>_DIR, else the entry of
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop, ~/Downloads, ~/Documents.
QString DesktopFolder();
QString DownloadsFolder();
QString DocumentsFolder();

// An environment variable as the client asks for it by its Windows name:
// LOCALAPPDATA, APPDATA, TEMP/TMP, USERPROFILE and HOMEPATH map to the folders
// above (names compare case-insensitively, as Windows does); any other name is
// looked up in the process environment. An unset variable gives "".
QString GetEnvironmentVariable(const QString& name);

}  // namespace qv
