#pragma once
// The system's open-file dialog with several files selectable: Qt's own dialog (not
// the desktop's), so that it behaves alike everywhere and a test can answer it as
// the application's modal widget.
#include "platform/win_types.h"

class CWnd;

// The chosen files in the dialog's order; empty when the user cancelled.
CStringArray ChooseFilesToOpen(CWnd* parent, const CString& title = CString());
