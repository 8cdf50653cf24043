#include "ui/web/web_tab_page.h"

#include "ui/web/dll_browser.h"
#include "ui/web/web_tab_view.h"
#include "ui/web/web_view_library.h"

CNaviTab* CreateWebTabPage(CWnd* parent, UINT id) {
  if (WebViewLibrary() != nullptr) {
    auto* page = new CUDllBrowser();
    if (!page->CreateTabPage(parent)) {
      delete page;
      return nullptr;
    }
    page->ShowWindow(SW_HIDE);
    return page;
  }
  auto* page = new CUBrowser();
  if (!page->CreateTabPage(parent, id)) {
    delete page;
    return nullptr;
  }
  return page;
}

BOOL OpenWebTabAddress(CNaviTab* page, const CString& url, const CString& headers) {
  if (page == nullptr || page->TabWindow() == 0) return FALSE;
  if (auto* library = dynamic_cast<CUDllBrowser*>(page)) {
    library->Navigate(url);
    return TRUE;
  }
  if (auto* browser = dynamic_cast<CUBrowser*>(page)) return browser->PostNavigate(url, headers);
  return FALSE;
}
