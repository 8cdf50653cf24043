#pragma once
// Paths: the client builds them with backslashes, the system wants '/'.
#include <QString>

namespace qv {

// Backslashes become '/'; nothing else changes (no cleaning, no drive letters).
QString NativePath(const QString& anyPath);

// folder + '/' + name with exactly one separator between them; either side may use
// backslashes. An empty folder gives the name alone, an empty name the folder.
QString JoinPath(const QString& folder, const QString& name);

// The name after its last '/' or backslash: a name received from elsewhere reduced to a
// plain file name. "", "." and ".." (which name no file) give "".
QString PlainFileName(const QString& name);

// A bare file name as it stands: not empty, not "." or "..", no separator and no NUL.
bool IsPlainFileName(const QString& name);

// True when the path, once "." and ".." are resolved, lies below the folder (also
// resolved; relative ones from the working folder); the folder itself is not inside it.
bool IsInsideFolder(const QString& folder, const QString& path);

// The path with exactly one trailing '/' (an empty path stays empty).
QString WithTrailingSeparator(const QString& path);

}  // namespace qv
