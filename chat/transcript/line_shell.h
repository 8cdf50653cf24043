#pragma once
// What the transcript's line actions ask of the desktop: open a file with its
// handler, show a file selected in its folder, open a folder, ask for a save target,
// open the rich-text viewer of a line. The defaults are the desktop's own (the
// desktop handler, the file manager over D-Bus, Qt's save dialog); the start-up
// installs the viewer, and tests may install recorders.
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

class CWnd;

struct LineShellServices {
  std::function<void(const CString& path)> openFile;
  std::function<void(const CString& path)> selectInFolder;
  std::function<void(const CString& folder)> openFolder;
  // The chosen full path, or empty when the user cancelled.
  std::function<CString(CWnd* owner, const CString& name, const CString& extension)> askSaveTarget;
  std::function<void(const CString& lineId, POINT at, HWND owner)> openRichTextViewer;
};

// The services in use: the defaults until others are installed.
const LineShellServices& LineShell();
// Replaces the services; an empty member keeps the default.
void InstallLineShellServices(const LineShellServices& services);
