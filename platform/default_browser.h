#pragma once
// The desktop's default web browser: the entry the user's MIME associations name
// for http links (mimeapps.list, in the XDG order), and the program its Exec line
// starts.
#include <QString>

namespace qv {

// The browser's program (a full path when it can be found on the PATH or is given
// so); "xdg-open" when no default is set or its entry cannot be found.
QString DefaultWebBrowserProgram();

}  // namespace qv
