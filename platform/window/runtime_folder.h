#pragma once
// The user's private folder for sockets and lock files: $XDG_RUNTIME_DIR when it is
// set, else a per-user folder under the temporary folder that is created with mode
// 0700 and used only while it belongs to the user and nobody else can enter it.
#include <QString>

namespace qv {

// Empty when no safe folder can be had.
QString PrivateRuntimeFolder();
// A file name in that folder for a name given by a caller: class names and lock
// names are folded to lower case (Windows compares them so) and reduced to safe
// characters; long names are replaced by their digest so the socket path fits.
QString RuntimePathFor(const QString& prefix, const QString& name);

}  // namespace qv
