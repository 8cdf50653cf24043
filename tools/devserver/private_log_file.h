#pragma once
// The development server's logs hold what clients sent (chat lines, notes, account
// requests): they are made readable by their owner only.
#include <QString>
#include <cstdio>

namespace devserver {

// Opens `path` for appending, created with mode 0600; a file an older run left with
// wider permissions is narrowed to 0600. Null when it cannot be opened.
FILE* OpenPrivateLogFile(const QString& path);

}  // namespace devserver
