#pragma once
// CBrowserFrame: the client's browser frame for a site's own pages (the approval
// page, the conference registration), kept in a process-wide list so that an opener
// raises an open frame instead of making a second one.
#include "webview/web_window.h"

class CBrowserFrame : public CWebWindow {
  Q_OBJECT

 public:
  CBrowserFrame();
  ~CBrowserFrame() override;

  // The page (as BrowserFramePage gives it) in a frame of that size, centred on the
  // work area.
  void OpenPage(const CString& page, int width, int height);

  static std::vector<CBrowserFrame*> OpenFrames();
};

// The page in a new browser frame when none is open, else the first open frame
// restored; either way brought to the front.
void OpenBrowserFrame(const CString& page, int width, int height);
