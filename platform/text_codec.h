#pragma once
// Conversions between the program's wide strings and byte strings.
// UTF-8 is used at files, JSON and the wire; the "ANSI code page" is the legacy
// Korean code page (CP949 unless set otherwise) that older files and peers use.
// As with the system conversions the client was written against, every conversion
// stops at the first NUL, and a character the target cannot hold becomes '?'.
#include <QByteArray>
#include <QString>
#include <string>

namespace qv {

QByteArray ToUtf8(const QString& text);
QString FromUtf8(const QByteArray& bytes);
QString FromUtf8(const std::string& bytes);

QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const std::string& bytes);

// Whether the bytes read in the code page without one invalid or cut sequence (the
// strict reading FromAnsi's '?' marks hide).
bool IsValidAnsi(const char* data, qsizetype size);

// The code page name as iconv knows it ("CP949" by default). Setting an unknown
// name returns false and keeps the current one. Safe to call from any thread;
// conversions already running finish with the old code page.
bool SetAnsiCodePage(const QString& iconvName);
QString AnsiCodePage();

}  // namespace qv
