#pragma once
// A file the user keeps (settings, keys, lists) written whole: the new bytes go to a
// temporary file beside it, are flushed to disk and then take the file's name in one
// rename, so that a crash, a kill or a full disk during the write leaves the old file or
// the new one, never a mix of both nor a cut file. A temporary file left by a killed
// write never carries the real name.
#include <QByteArray>
#include <QString>

namespace qv {

enum class WholeFileAccess {
  kKeepOrDefault,  // an existing file's permissions, a new file the usual ones
  kOwnerOnly,      // 0600 from the first byte written: keys, the user's own settings
};

// Replaces path's content by bytes; false when any step failed, the old file then stays
// as it was. The folder must exist.
bool WriteWholeFile(const QString& path, const QByteArray& bytes,
                    WholeFileAccess access = WholeFileAccess::kKeepOrDefault);

// Writes every byte to an open descriptor, going on after a write a signal cut short;
// false when a write failed before the last byte.
bool WriteAllToDescriptor(int fd, const QByteArray& bytes);

}  // namespace qv
