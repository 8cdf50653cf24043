#pragma once
// The readers of the client's options. A value is found by section and key in
// four stores: the installed INI files of the program folder (never written by
// the client), the per-user copies of the same files (only what the user
// changed), the per-user settings table tblConfig of the local database, and the
// process-wide cache of values already resolved from the INI files.
//
// Marks: an installed value that starts with "[H]" (hidden) or "[D]" (disabled)
// is fixed by the administrator and wins over the user's copy. "[NULL]" is the
// lookup default that tells an absent value from a real one. A value present but
// empty counts as absent in every store.
//
// Files are named by their bare name ("Client.ini"); an empty file name in
// ReadSetting selects the per-user stores (tblConfig, then Setting.ini).
#include <functional>
#include <string>

#include "platform/win_types.h"

inline constexpr int kIniValueBufferChars = 4096;  // longer values are cut to 4095 characters

// One profile read of a file by path, with the system reader's rules: the
// result is the number of characters copied (an empty value reads as 0), and a
// value longer than bufferChars - 1 is cut.
DWORD ReadProfileText(const CString& filePath, const CString& section, const CString& key,
                      const CString& defaultValue, CString& out, DWORD bufferChars = kIniValueBufferChars);

// --- paths -----------------------------------------------------------------------
CString GetInstalledClientIniPath();
CString GetInstalledFilePath(const CString& fileName);

// --- readers ---------------------------------------------------------------------
CString ReadInstalledClientIni(const CString& section, const CString& key, const CString& defaultValue);
CString ReadSetting(const CString& section, const CString& key, const CString& fileName,
                    const CString& defaultValue);
CString ReadIniCached(const CString& section, const CString& key, const CString& fileName,
                      const CString& defaultValue, bool keepMarks = false, bool useCache = true);
// found: 1 when an INI file gave the value, 0 when the default was used (also for a
// key present with an empty value); left as the caller set it on a cache hit.
CString ReadIniCachedEx(const CString& section, const CString& key, const CString& fileName, int& found,
                        const CString& defaultValue, bool keepMarks = false, bool useCache = true);
CString ReadConfigThenIni(const CString& configKey, const CString& fileName, const CString& section,
                          const CString& key, const CString& defaultValue);

// --- writers ---------------------------------------------------------------------
// BASE/FONT and BASE/FONT_SIZE go to the per-user Setting.ini; everything else to
// the tblConfig row "section/key".
void WriteSetting(const CString& section, const CString& key, const CString& value);
// Writes the per-user copy of the file and keeps the cache current.
void WriteUserIni(const CString& section, const CString& key, const CString& value, const CString& fileName);

// Drops the marks "[H]" then "[D]" from the front of a value.
CString StripSettingMarks(const CString& value);
// The cache is process-wide and never cleared while the client runs; tests and a
// re-read of every file after a configuration reload may clear it.
void ClearIniValueCache();

// --- the settings table ------------------------------------------------------------
// tblConfig lives in the local store, a higher layer; the store installs these
// at start-up. Without them every table key reads as absent and writes are lost.
struct ConfigTableAccess {
  // Value of the key, or absentValue when the table has no such key.
  std::function<CString(const CString& key, const CString& absentValue)> get;
  // Stores the value; returns the statement's result (0 when nothing was written).
  std::function<int(const CString& key, const CString& value)> set;
};
void SetConfigTableAccess(ConfigTableAccess access);
bool HasConfigTableAccess();
CString ReadConfigTable(const CString& key, const CString& absentValue = CString());
int WriteConfigTable(const CString& key, const CString& value);

// --- stored-value texts --------------------------------------------------------------
// Base64 of the text in the ANSI code page; the byte form skips the conversion.
CString Base64EncodeText(const CString& text);
std::string Base64EncodeAnsi(const std::string& bytes);
CString Base64EncodeTwice(const CString& text);
// Base64-decodes a stored value (ANSI code page) and removes every occurrence of
// the site code, which it re-reads from Client.ini first. A text the decoder
// refuses gives an empty text.
CString DecodeStoredValue(const CString& stored);

// --- database version ----------------------------------------------------------------
// When [DATABASE] VERSION of the installed and the per-user Setting.ini differ, the
// database file (with its -wal and -shm files) is renamed aside with a time-key
// suffix and the per-user copy takes the installed version; the connection then
// opens a new, empty file under the same path.
void MoveDatabaseOnVersionChange(const CString& databasePath);
