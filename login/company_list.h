#pragma once
// The company (affiliate) choice of the login form: the names the company field shows
// and the codes that travel with the sign-in. The list comes either from Client.ini
// [LOGINOPTION] COMPANY_LIST (names only) or from CompanyList.txt beside the program:
// {"Company": [{"CompanyName": ..., "CompanyCode": ...}, ...]}, a UTF-16LE text file
// (with or without its mark). A file that is plainly not UTF-16 (a UTF-8 mark, an odd
// length, or no zero byte) is read as UTF-8 when it is valid UTF-8, else as CP949.
#include <vector>

#include "platform/win_types.h"

struct CompanyEntry {
  CString name;
  CString code;
};

// The file's text with its lines joined without line breaks; empty when the file is
// missing.
CString LoadCompanyList();
// The entries of the file in order; none when it is missing or has no "Company" array
// (a file that gives none is named in the debug log, once for each content).
std::vector<CompanyEntry> ReadCompanyEntries();
// The first entry's other member whose member equals the argument exactly; "" for none.
CString GetCompanyCodeByName(const CString& name);
CString GetCompanyNameByCode(const CString& code);

// The index to show of a COMPANY_LIST of `count` names for the stored LAST_COMPANY:
// the stored index when it is a number in range, else 0 with `storeZero` set (the
// caller then stores "0"). -1 when there is nothing to show.
int ChooseListedCompany(const CString& lastCompany, int count, bool* storeZero);
