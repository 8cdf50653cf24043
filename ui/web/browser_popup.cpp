/*
 * Keeps the address at creation, loads it once OnInitialUpdate runs, and on each completion renews
 * the script bridge and tells the parent.
 */
#include "ui/web/browser_popup.h"

BOOL CBrowserPopup::CreateHidden(CWnd* parent, const CString& url, int passive) {
  url_ = url;
  passive_ = passive;
  return CreateEx(0, QStringLiteral("QvBrowserPopup"), CString(), WS_CHILD, CRect(0, 0, 0, 0), parent, 0);
}

void CBrowserPopup::OnInitialUpdate() { Navigate(url_); }

void CBrowserPopup::OnWebPageMade(IWebPage* page) {
  WebPageHandlers handlers;
  handlers.loaded = [this, page](bool, const CString& address) { OnPageCompleted(page, address); };
  page->SetHandlers(std::move(handlers));
  page->MakeEmbedded();
}

void CBrowserPopup::OnPageCompleted(IWebPage* page, const CString& address) {
  ++completions_;
  // Cleared before the passive test, so a passive pop-up holds no document to call.
  bridge_.Clear();
  if (passive_ != 0) return;
  bridge_.SetDocument(page);
  CWnd* parent = GetParent();
  // Sent after the bridge has its document, so the parent can call scripts from its handler.
  if (parent != nullptr)
    parent->SendMessage(UM_PAGE_COMPLETE, reinterpret_cast<WPARAM>(address.utf16()), reinterpret_cast<LPARAM>(this));
}
