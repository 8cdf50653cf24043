#pragma once
// Reading and writing INI ("profile") files with the semantics of the Windows
// profile functions the client was written against:
// - section and key names compare case-insensitively; the first matching section,
//   and the first matching key inside it, win;
// - blanks around keys and values are trimmed, and a value enclosed in a pair of
//   matching quotes (" or ') loses them;
// - the caller's buffer size cuts the value to bufferChars - 1 characters and the
//   return value is the number of characters copied;
// - a missing file, section or key reads as the default (its trailing blanks trimmed).
// Files may be UTF-16LE with a BOM, UTF-8 with or without a BOM, or in the ANSI code
// page. A write keeps the encoding the file was read with and leaves every line it
// does not change byte for byte as it was (a byte the code page cannot decode
// included), creates the file (and its folder) and the section when they are
// missing, and replaces the file atomically, so that a crash never leaves half a
// file behind. File paths may use backslashes.
// A NUL inside the file is kept like any other character; section names, keys and
// values end at it, the same for listing and for lookup.
// Every call reads the file as it is now: a parse is kept only for a file untouched
// for some seconds, and only while its inode, size and times stay the same.
#include "platform/win_types.h"

DWORD GetPrivateProfileString(const CString& section, const CString& key, const CString& defaultValue, CString& out,
                              DWORD bufferChars, const CString& filePath);

// The value read as an integer: optional blanks and sign, then decimal digits (or
// "0x" and hexadecimal digits); reading stops at the first other character, so a
// value that is not a number gives 0. A missing or empty value gives the default.
UINT GetPrivateProfileInt(const CString& section, const CString& key, int defaultValue, const CString& filePath);

// Writes key=value into the section. A null key deletes the whole section, a null
// value deletes the key. Returns FALSE, leaving the file untouched, when the file
// cannot be written or when a name or value would break the file's line structure
// (a line break anywhere, '=' in a key, ']' in a section name, an empty name).
BOOL WritePrivateProfileString(const CString& section, const CString* key, const CString* value,
                               const CString& filePath);
BOOL WritePrivateProfileString(const CString& section, const CString& key, const CString& value,
                               const CString& filePath);

// The "key=value" lines of the first matching section in file order, each trimmed
// as the reader trims keys and values (quotes kept, as Windows keeps them here).
// Returns the number of lines; a missing file or section gives 0.
DWORD GetPrivateProfileSection(const CString& section, CStringArray& lines, const CString& filePath);

// The names of the file's sections in file order, each listed once (the first
// spelling wins). Returns their number.
DWORD GetPrivateProfileSectionNames(CStringArray& names, const CString& filePath);

// A window that makes its controls in one go reads the same switches for every one
// of them, and each read looks at the file on disk again. Nothing there is expected
// to change within that one synchronous step: while a batch is held on a thread, each
// file is looked at (and parsed) once by that thread's reads, and forgotten when the
// outermost batch ends. A write through these functions forgets the written file at
// once, so the batch's own writes are read back as written.
class ProfileReadBatch {
 public:
  ProfileReadBatch();
  ~ProfileReadBatch();
  ProfileReadBatch(const ProfileReadBatch&) = delete;
  ProfileReadBatch& operator=(const ProfileReadBatch&) = delete;
};
