#pragma once
// Shows a file selected in its folder: the desktop's file manager is asked over the
// session bus (org.freedesktop.FileManager1 ShowItems); without one the folder alone
// opens with the desktop's handler. No command line is built.
#include "platform/win_types.h"

void SelectInFolder(const CString& filePath);
