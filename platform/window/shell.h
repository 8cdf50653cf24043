#pragma once
// The desktop shell: opening links and files with the desktop's handlers, starting
// programs (qv::StartProgram, process.h), desktop shortcuts and the autostart entry.
//
// Only http, https and mailto links are opened: a link from a chat line or a
// setting must not start local programs or open arbitrary schemes. Programs are
// started with an argument list, never through a shell, so no argument is ever
// parsed as a command.
#include <QStringList>

#include "platform/process.h"
#include "platform/win_types.h"

namespace qv {

bool IsOpenableUrl(const CString& url);
// False (and nothing opened) for any other scheme or a malformed link.
bool OpenUrl(const CString& url);
// Opens an existing file or folder with its default program; paths may use '\'.
bool OpenPath(const CString& path);

// A launcher entry (the .desktop format).
struct DesktopEntry {
  CString name;
  CString program;
  QStringList arguments;
  CString icon;
  CString comment;
  CString workingFolder;
  // An entry that opens files: the file's path joined to this prefix is the last
  // argument (one argument, blanks and all); empty with takesFile set: the path alone.
  bool takesFile = false;
  CString fileArgumentPrefix;
  // An entry that opens links (a URL scheme's handler): the link is the last argument.
  bool takesUrl = false;
  QStringList mimeTypes;   // the kinds of file (or x-scheme-handler/<scheme>) the desktop offers the entry for
  bool noDisplay = false;  // kept out of the desktop's application menus
};
// The Exec value of the entry, quoted and escaped so that the desktop passes each
// argument through unchanged.
QString DesktopExecLine(const CString& program, const QStringList& arguments);
QString DesktopEntryText(const DesktopEntry& entry);
// Writes the shortcut file (for example on the desktop), executable, replacing an
// older one; false when the file cannot be written.
bool CreateDesktopShortcut(const CString& filePath, const DesktopEntry& entry);

// The user's own application entries: $XDG_DATA_HOME/applications (else
// ~/.local/share/applications), where "open with" entries live.
QString UserApplicationsFolder();

// The XDG autostart entry $XDG_CONFIG_HOME/autostart/<appId>.desktop. appId is
// letters, digits, '.', '_' and '-' only.
QString AutostartEntryPath(const CString& appId);
bool SetAutostart(const CString& appId, bool enabled, const DesktopEntry& entry);
bool IsAutostartEnabled(const CString& appId);

}  // namespace qv

// Win32-style entry for the callers that open a link or a file: "open" of an
// http(s)/mailto link or of an existing path with no parameters. Anything else
// (parameters would need a shell to split them) is refused: start programs with
// qv::StartProgram. Returns a value above 32 on success, as Windows does.
std::intptr_t ShellExecute(HWND owner, const CString& operation, const CString& file, const CString& parameters,
                           const CString& directory, int showCmd);
constexpr std::intptr_t SE_ERR_FNF = 2;
constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5;
