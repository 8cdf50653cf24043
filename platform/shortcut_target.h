#pragma once
// Desktop shortcuts are launcher entries (.desktop files). ResolveShortcutTarget
// reads one back: the program its Exec line starts and the arguments after it, as
// one text joined with spaces (the shortcuts the client's request forwarders make
// carry a single argument such as "type=user&id=kim&name=Kim").
#include <QStringList>

#include "platform/win_types.h"

// Fills target and arguments (each cut to 4,096 characters) and returns TRUE; a file
// that cannot be read or has no Exec line leaves both as they were and gives FALSE.
BOOL ResolveShortcutTarget(const CString& path, CString* target, CString* arguments);

namespace qv {
// The words of an Exec value (after the file-level escapes are undone): quoted
// words lose their quotes and backslash escapes, "%%" becomes "%".
QStringList SplitDesktopExecLine(const QString& exec);
}  // namespace qv
