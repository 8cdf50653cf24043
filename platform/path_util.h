#pragma once
// Paths: the client builds them with backslashes, the system wants '/'.
#include <QString>

namespace qv {

// Backslashes become '/'; nothing else changes (no cleaning, no drive letters).
QString NativePath(const QString& anyPath);

// folder + '/' + name with exactly one separator between them; either side may use
// backslashes. An empty folder gives the name alone, an empty name the folder.
QString JoinPath(const QString& folder, const QString& name);

// The path with exactly one trailing '/' (an empty path stays empty).
QString WithTrailingSeparator(const QString& path);

}  // namespace qv
