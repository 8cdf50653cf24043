#pragma once
// Small text helpers that many windows share: digit filters and number texts,
// file-name parts, the recently sent emoticons, input-method switches, registry
// readers, multipart body parts and the scrambled employee number of one site's
// outside program.
#include "platform/registry.h"
#include "platform/win_types.h"

class CWnd;

CString KeepDigitsOnly(const CString& text);
bool IsAllDigits(const CString& text);  // true for an empty text
CString FloatToString(double value);    // "%f"

// Lower-cased text after the last "."; empty when there is none.
CString GetFileExtension(const CString& fileName);
// Lower-cased text after the last path separator; empty when there is none.
CString GetLowerFileName(const CString& path);

// The files of the user's recent-emoticon folder, newest first (equal times keep the
// folder's order). Returns their number.
int ListRecentEmoticonFiles(CStringArray& paths);

// Hangul or alphanumeric input for a field. Qt's input hints of the fields serve
// here, so these change nothing.
void SetImeNativeMode(CWnd* window);
void SetImeAlphanumericMode(CWnd* window);

// String values of the key store; empty when the key or value is missing.
// (ReadRegistryText: the platform's qv::ReadRegistryString already takes the name
// for the same root type, so an unqualified call would be ambiguous.)
CString ReadHkcuString(const CString& keyPath, const CString& valueName);
CString ReadRegistryText(HKEY root, const CString& keyPath, const CString& valueName);
// A value the outside single-sign-on agent publishes under the machine key that
// Client.ini [SETTING] SSO_AGENT_KEY names (empty: no agent).
CString ReadSsoAgentValue(const CString& valueName);

CString MultipartJsonPart(const CString& boundary, const CString& json);
CString MultipartClosingBoundary(const CString& boundary);

// The employee number ("%04d") hidden among random filler digits at the positions
// of Client.ini [SETTING] EMPLOYEE_CODE_POSITIONS, followed by a check number
// (weighted sum of the character codes modulo EMPLOYEE_CODE_CHECK_MODULUS); both
// must agree with the outside program that reads it. Four digits give 19 digits.
CString ScrambleEmployeeCode(const CString& employeeNumber);
// The check number appended to a scrambled text of digits.
int EmployeeCodeCheckNumber(const CString& digits);
