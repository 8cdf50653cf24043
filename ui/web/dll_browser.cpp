/*
 * Hosts a browser window made by the web-view library. AskForWebView requests an address and keeps
 * the window handle the library returns; OnSize stretches that window over the page, and
 * ExecJScript passes script calls to it. The desk message either uses this view or, when
 * IsSite22SiteType holds, opens a separate CBrowserPopup child, which OnDestroy takes down.
 */
#include "ui/web/dll_browser.h"

#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/web/browser_popup.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_messages.h"

BEGIN_MESSAGE_MAP(CUDllBrowser, CNaviTabView)
  ON_MESSAGE(UM_BROWSER_CALL_SCRIPT, &CUDllBrowser::OnBrowserCallScript)
  ON_MESSAGE(UM_BROWSER_RELAY, &CUDllBrowser::OnBrowserRelay)
  ON_MESSAGE(UM_BROWSER_OPEN_DESK, &CUDllBrowser::OnBrowserOpenDesk)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUDllBrowser::CUDllBrowser() = default;

CUDllBrowser::~CUDllBrowser() {
  // Destroyed here, while deskPage_ and the class's own handlers still exist; a base destructor
  // would be too late for OnDestroy.
  if (GetSafeHwnd() != 0) DestroyWindow();
}

void CUDllBrowser::AskForWebView(const CString& url) {
  const std::shared_ptr<IWebViewLibrary> library = WebViewLibrary();
  if (library == nullptr || !library->HasGetWebView()) return;
  const bool hadView = webView_ != 0;
  webView_ = library->GetWebView(GetSafeHwnd(), url.toStdU16String().c_str(), 0);
  // A new view has had no size message yet, so one with the current client size is posted for
  // OnSize to fit it. A 0 answer also replaces the kept handle, so the next success counts as
  // first again.
  if (!hadView && webView_ != 0) {
    CRect client;
    GetClientRect(&client);
    PostTabMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
  }
}

void CUDllBrowser::Navigate(const CString& url) {
  if (url.isEmpty()) return;
  AskForWebView(url);
}

int CUDllBrowser::ExecJScript(const CString& name, const CStringArray& arguments) {
  const std::shared_ptr<IWebViewLibrary> library = WebViewLibrary();
  if (library == nullptr || !library->HasExecJScript()) return 0;
  return library->ExecJScript(webView_, reinterpret_cast<const char16_t*>(name.utf16()), &arguments);
}

LRESULT CUDllBrowser::OnBrowserCallScript(WPARAM wParam, LPARAM) {
  const PageScriptCall call = qv::TakePostedValue<PageScriptCall>(wParam);
  CStringArray arguments;
  // The arguments travel as one text: "a", a tab and "b" become two arguments. The script's result
  // is dropped.
  SplitByChar(call.arguments, arguments, QLatin1Char('\t'));
  ExecJScript(call.function, arguments);
  return 0;
}

LRESULT CUDllBrowser::OnBrowserRelay(WPARAM wParam, LPARAM) {
  // The value moves to lParam because wParam carries the message kind for the parent.
  if (CWnd* parent = GetParent())
    parent->PostMessage(UM_BROWSER_TAB_COUNT, kBrowserRelayCountKind, static_cast<LPARAM>(wParam));
  return 0;
}

LRESULT CUDllBrowser::OnBrowserOpenDesk(WPARAM, LPARAM) {
  const CString deskUrl = CDBEmulator::GetInstance().GetConfigValue("DeskURL");
  if (deskUrl.isEmpty()) return 0;
  const CString url = FillDeskUrl(deskUrl);
  if (!IsSite22SiteType()) {
    // A view that already exists keeps its page; the desk only fills an empty tab.
    if (webView_ == 0) AskForWebView(url);
    return 0;
  }
  // One desk page at most until OnDestroy drops it; repeated messages change nothing.
  if (deskPage_ != nullptr) return 0;
  deskPage_ = std::make_unique<CBrowserPopup>();
  if (!deskPage_->CreateHidden(this, url, 0)) return 0;
  deskPage_->ShowWindow(SW_SHOW);
  deskPage_->OnInitialUpdate();
  return 0;
}

void CUDllBrowser::OnSize(UINT type, int cx, int cy) {
  CNaviTabView::OnSize(type, cx, cy);
  if (webView_ != 0) ::MoveWindow(webView_, 0, 0, cx, cy, TRUE);
}

void CUDllBrowser::OnDestroy() {
  CNaviTabView::OnDestroy();
  if (deskPage_ != nullptr && deskPage_->GetSafeHwnd() != 0) deskPage_->DestroyWindow();
  deskPage_.reset();
}
