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

  // Kind 1 fills "[ENCDATA]" with the user id, "#" and the 14-digit time key,
  // enciphered and URL-encoded. An empty address opens Client.ini [CONFERENCE]
  // CONFERENCE_REGISTER. The frame is centred on the work area.
  void OpenPage(const CString& address, int width, int height, int kind);

  static std::vector<CBrowserFrame*> OpenFrames();
};

// The "[ENCDATA]" value of kind 1.
CString BrowserFrameEncData();

// The approval page (Client.ini [CLIENT] APPROVAL_HOST, port 8080) in a browser
// frame: a new one when none is open, else the first open frame restored; either
// way brought to the front.
void OpenApprovalPage();
CString ApprovalPageAddress();
