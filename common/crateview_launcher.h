#pragma once
// The file-box program, opened on a folder from the user search results and the
// organisation tree.
#include "platform/win_types.h"

// Raises a running file box, else starts it from the folder the key store names
// (the key Client.ini [CLIENT] OLD_MESSENGER_REGISTRY_NAME, value "ProgramFolder").
void OpenCrateview(const CString& folderPath);
