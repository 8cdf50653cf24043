#pragma once
// CInnerWebBrowser: the client's side of a framed web page. After every load it hands
// the page to its script bridge and signs the user on by the page's "SingleSignOn"
// (the user id); files and shortcuts dropped onto the page become the page's
// "UserDrop", "OrganizationDrop" and "FileDrop" calls. The frame window itself lives in
// the web layer; this fills its request's handlers.
#include <memory>

#include "common/web_layer.h"
#include "ui/web/browser_frame_drop.h"
#include "ui/web/script_bridge.h"

class CInnerWebBrowser {
 public:
  void OnDocumentComplete(IWebPage* page);
  void OnDropFiles(IWebPage* page, const QStringList& paths);
  // The page calls a drop makes, in their order: function name and its one argument.
  static std::vector<std::pair<CString, CString>> DropCalls(const FrameDropLines& drop);

 private:
  CScriptBridge bridge_;
};

// Gives the request a page of its own (kept by its handlers).
void AddInnerWebBrowser(BrowserFrameRequest& request);
