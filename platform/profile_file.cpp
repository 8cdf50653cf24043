#include "platform/profile_file.h"

DWORD GetPrivateProfileString(const CString&, const CString&, const CString& defaultValue, CString& out,
                              DWORD bufferChars, const CString&) {
  if (bufferChars == 0) return 0;
  out = defaultValue.left(bufferChars - 1);
  return static_cast<DWORD>(out.size());
}

UINT GetPrivateProfileInt(const CString&, const CString&, int defaultValue, const CString&) {
  return static_cast<UINT>(defaultValue);
}

BOOL WritePrivateProfileString(const CString&, const CString*, const CString*, const CString&) { return FALSE; }

BOOL WritePrivateProfileString(const CString& section, const CString& key, const CString& value,
                               const CString& filePath) {
  return WritePrivateProfileString(section, &key, &value, filePath);
}

DWORD GetPrivateProfileSection(const CString&, CStringArray& lines, const CString&) {
  lines.clear();
  return 0;
}

DWORD GetPrivateProfileSectionNames(CStringArray& names, const CString&) {
  names.clear();
  return 0;
}
