#pragma once
// The outside sign-on module of one particular kind: Client.ini [LOGINVIEW] LOGIN_DLL
// names it by its file-name text, and its access key (SITE_SSO_ACCESS_KEY) says it is
// set up. The client asks it for the signed-in user when told to, and Launcher tells
// the client so only when both hold.
#include "platform/win_types.h"

inline constexpr char kParticularPrefix[] = "VELSIGNON.";  // ten characters

bool NamesParticularSignOnModule(const CString& loginDll);
// LOGIN_DLL names the module and its access key is set.
bool ParticularSignOnModuleIsSetUp();
