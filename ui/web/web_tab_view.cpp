#include "ui/web/web_tab_view.h"

#include <QKeyEvent>

#include "common/browser_open.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/wnd_bridge.h"
#include "storage/db_emulator.h"
#include "ui/web/browser_popup.h"
#include "ui/web/popup_browser_window.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_messages.h"

BEGIN_MESSAGE_MAP(CUBrowser, CNaviTabHtmlView)
  ON_MESSAGE(UM_BROWSER_NAVIGATE, &CUBrowser::OnBrowserNavigate)
  ON_MESSAGE(UM_BROWSER_CALL_SCRIPT, &CUBrowser::OnBrowserCallScript)
  ON_MESSAGE(UM_BROWSER_RELAY, &CUBrowser::OnBrowserRelay)
  ON_MESSAGE(UM_BROWSER_OPEN_DESK, &CUBrowser::OnBrowserOpenDesk)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUBrowser::CUBrowser() = default;

CUBrowser::~CUBrowser() {
  if (GetSafeHwnd() != 0) DestroyWindow();
}

BOOL CUBrowser::PostNavigate(const CString& url, const CString& headers) {
  if (GetSafeHwnd() == 0) return FALSE;
  return qv::PostOwned(GetSafeHwnd(), UM_BROWSER_NAVIGATE,
                       std::make_unique<BrowserNavigation>(BrowserNavigation{url, headers, true}));
}

CSize CUBrowser::NewWindowSize(const CString& browserSize) {
  if (browserSize.isEmpty() || !browserSize.contains(QLatin1Char(':'))) return CSize(800, 600);
  const QString trimmed = browserSize.trimmed();
  const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
  return CSize(trimmed.left(colon).trimmed().toInt(), trimmed.mid(colon + 1).trimmed().toInt());
}

void CUBrowser::OnWebPageMade(IWebPage* page) {
  page->MakeEmbedded();
  WebPageHandlers handlers;
  handlers.loaded = [this, page](bool, const CString& address) { OnPageCompleted(page, address); };
  handlers.newWindow = [this] { return OpenNewWindow(); };
  handlers.openElsewhere = [](const CString& address) { OpenInDefaultBrowser(address); };
  handlers.keyPressed = [this](QKeyEvent* event) { return OnPageKey(event); };
  page->SetHandlers(std::move(handlers));
}

LRESULT CUBrowser::OnBrowserNavigate(WPARAM wParam, LPARAM) {
  const BrowserNavigation to = qv::TakePostedValue<BrowserNavigation>(wParam);
  if (to.withHeaders) {
    NavigateWithHeaders(to.url, ParseHeaderBlock(to.headers));
  } else {
    Navigate(to.url);
  }
  return 0;
}

LRESULT CUBrowser::OnBrowserCallScript(WPARAM wParam, LPARAM) {
  const PageScriptCall call = qv::TakePostedValue<PageScriptCall>(wParam);
  CStringArray arguments;
  SplitByChar(call.arguments, arguments, QLatin1Char('\t'));
  bridge_.CallScript(call.function, arguments, nullptr, FALSE);
  return 0;
}

LRESULT CUBrowser::OnBrowserRelay(WPARAM wParam, LPARAM) {
  if (CWnd* parent = GetParent())
    parent->PostMessage(UM_BROWSER_TAB_COUNT, kBrowserRelayCountKind, static_cast<LPARAM>(wParam));
  return 0;
}

LRESULT CUBrowser::OnBrowserOpenDesk(WPARAM, LPARAM) {
  const CString deskUrl = CDBEmulator::GetInstance().GetConfigValue("DeskURL");
  if (deskUrl.isEmpty() || deskPage_ != nullptr) return 0;
  deskPage_ = std::make_unique<CBrowserPopup>();
  if (!deskPage_->CreateHidden(this, FillDeskUrl(deskUrl), 0)) return 0;
  deskPage_->ShowWindow(SW_SHOW);
  deskPage_->OnInitialUpdate();
  return 0;
}

void CUBrowser::OnPageCompleted(IWebPage* page, const CString& address) {
  bridge_.SetDocument(page);
  if (!IsSite22SiteType()) return;
  const CString deskUrl = CDBEmulator::GetInstance().GetConfigValue("DeskURL");
  if (deskUrl.isEmpty() || address.toUpper() != deskUrl.toUpper()) return;
  CStringArray arguments;
  arguments << GetMyUserId() << GetLoginPassword();
  bridge_.CallScript("SetIdPw", arguments, nullptr, FALSE);
}

IWebPage* CUBrowser::OpenNewWindow() {
  if (CDBEmulator::GetInstance().GetConfigValue("CreateNewBrowser") != QLatin1String("Y")) return nullptr;
  const CSize size = NewWindowSize(CDBEmulator::GetInstance().GetConfigValue("BROWSERSIZE"));
  CIExplorePopupWindow* window = CIExplorePopupWindow::Open(size.cx, size.cy);
  return window == nullptr ? nullptr : window->WebPage();
}

// The outer window's hot keys see the key first; its zero answer lets the page have it.
bool CUBrowser::OnPageKey(QKeyEvent* event) {
  CWnd* parent = GetParent();
  CWnd* grandParent = parent == nullptr ? nullptr : parent->GetParent();
  if (grandParent == nullptr) return false;
  const UINT key = qv::VirtualKeyFromEvent(*event);
  return grandParent->SendMessage(WM_KEYDOWN, key, qv::KeyMessageLParam(*event, key, false)) != 0;
}

void CUBrowser::OnDestroy() {
  bridge_.Clear();
  if (deskPage_ != nullptr && deskPage_->GetSafeHwnd() != 0) deskPage_->DestroyWindow();
  deskPage_.reset();
  CNaviTabHtmlView::OnDestroy();
}
