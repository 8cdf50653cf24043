#pragma once
// The strict form of the ANSI code page decoding, for files taken over from outside:
// where FromAnsi replaces a bad sequence with '?' and stops at a NUL, this one refuses
// the whole text.
#include <QByteArray>
#include <QString>
#include <optional>

namespace qv {

// The bytes decoded in the ANSI code page (AnsiCodePage()), or nothing when they hold
// a NUL byte, an invalid or truncated sequence, or the code page cannot be opened.
std::optional<QString> FromAnsiStrict(const QByteArray& bytes);

}  // namespace qv
