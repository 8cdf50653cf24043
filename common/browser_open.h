#pragma once
// Opening web pages outside the client's views. Client.ini [CLIENT]
// USE_DEFAULT_BROWSER "Y" (the default) hands the address to the desktop's browser
// (http and https addresses only); any other value opens the client's own web
// window, which the web-window library installs at start-up. That window can be
// sized and placed by the client, lose its bars, be fixed in size and post a form
// body.
#include <QByteArray>
#include <QRect>
#include <functional>

#include "platform/win_types.h"

// What the client's web window is asked to do.
struct WebWindowRequest {
  CString address;      // the page; when posting, the address without its query
  bool post = false;    // post `postData` as "application/x-www-form-urlencoded"
  QByteArray postData;  // one byte per character of the query
  bool showBars = true;
  bool resizable = true;
  bool maximise = false;
  bool placed = false;  // left/top/width/height were worked out by the client
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
using WebWindowOpener = std::function<void(const WebWindowRequest& request)>;
void SetWebWindowOpener(WebWindowOpener opener);
bool HasWebWindowOpener();

// Where the client puts its web window (Client.ini [CLIENT] WEB_BLOWSER_NO_SIZE
// exactly "N"): 600 x 800 centred for a size of 0 x 0; for the screen's own size the
// screen less the taskbar (the screen's rectangle minus its available area) at the
// top left corner, maximised; any other size centred.
struct WebWindowPlacement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool maximise = false;
};
WebWindowPlacement PlaceWebWindow(int width, int height, const QRect& screen, const QRect& available);

// The request the web window gets for OpenUrlInBrowser's arguments on this screen.
WebWindowRequest BuildWebWindowRequest(const CString& address, bool maximise, int width, int height, bool post,
                                       bool showBars, bool resizable, const QRect& screen, const QRect& available);

void OpenUrlInBrowser(const CString& address, bool maximise, int width, int height, bool post, bool showBars,
                      bool resizable);

// The desktop's browser, from any thread: true when the address (http or https) was
// handed over.
bool OpenInDefaultBrowser(const CString& address);

// A site's browser program with the address as its one argument (no shell).
bool StartBrowserProgram(const CString& program, const CString& address);

// Worker procedures over their own copies of the texts. The URL one opens the
// address in the desktop's browser, or in the client's web window.
// The shell one takes a file (one piece), or a program, its parameters and a
// working folder joined by TAB: the parameters are split as a command line would
// be, never by a shell. Two pieces do nothing.
int OpenUrlThreadProc(const CString& address);
int ShellOpenThreadProc(const CString& text);
void OpenUrlAsync(const CString& address);
void ShellOpenAsync(const CString& text);
// The file or folder alone, opened with the desktop's handler on a worker.
void ShellOpenPathAsync(const CString& path);

// The program of the desktop's default web browser; "xdg-open" when none is set.
CString LocateDefaultBrowser();
