#pragma once
// The outside web-view library's two entries a web tab page calls. This machine has
// no such library: the handle stays null and every host makes a CUBrowser. A test
// installs its own object to stand for one.
#include <memory>

#include "platform/win_types.h"

class IWebViewLibrary {
 public:
  virtual ~IWebViewLibrary() = default;
  // A web-view window showing url inside parent (0 when none could be made); the
  // library owns it. Null when the library lacks the entry.
  virtual bool HasGetWebView() const = 0;
  virtual HWND GetWebView(HWND parent, const char16_t* url, int flags) = 0;
  // Calls a function of the page the web view shows. Null when the entry is missing.
  virtual bool HasExecJScript() const = 0;
  virtual int ExecJScript(HWND webView, const char16_t* name, const CStringArray* arguments) = 0;
};

void SetWebViewLibrary(std::shared_ptr<IWebViewLibrary> library);
// The loaded library, null when none was loaded at start-up.
std::shared_ptr<IWebViewLibrary> WebViewLibrary();
