#pragma once
// Reading and writing text files whose encoding is told by their first bytes, as the
// Windows text readers do: a UTF-16 byte-order mark, a UTF-8 one, or none. Without
// a mark, valid UTF-8 is read as UTF-8; a file with lines that are not is UTF-8 or
// the ANSI code page by what its non-ASCII lines show together (text_file_encoding.cpp),
// and in a UTF-8 file a line that is not valid UTF-8 is read in the code page.
#include <QByteArray>
#include <QString>

namespace qv {

enum class TextFileEncoding { Utf16Le, Utf16Be, Utf8Bom, Utf8, Ansi };

// The text without its mark; *encoding tells how to write it back. Plain ASCII
// counts as UTF-8, so that text added to it later keeps every character.
QString DecodeTextFile(const QByteArray& bytes, TextFileEncoding* encoding);

// The bytes of the text in the encoding, mark included. With Ansi, a character the
// code page lacks becomes '?'.
QByteArray EncodeTextFile(const QString& text, TextFileEncoding encoding);

// The same rules in parts, for writers that keep the bytes of what they leave alone:
// the encoding the first bytes tell, the length of the mark they start with, and the
// text of a stretch of bytes after the mark (and back). A NUL is a character like
// any other here: files are decoded and encoded whole.
TextFileEncoding DetectTextFileEncoding(const QByteArray& bytes);
qsizetype TextFileMarkLength(TextFileEncoding encoding);
QString DecodeTextBody(QByteArrayView body, TextFileEncoding encoding);
QByteArray EncodeTextBody(const QString& text, TextFileEncoding encoding);

}  // namespace qv
