#pragma once
// The users tab's web banner: the organisation's page under the trees. The server
// announces its address (BROWSER_SLOGAN) to every slogan observer; the banner loads
// each distinct address once, with the page secret's Bearer header only over https
// (the web view checks the certificate there), and shows only while an address is set,
// the server's banner switch is on and the site gives the strip a height.
// User-interface thread only; the announcement may come from another thread and is
// posted to the page.
#include <memory>

#include "platform/win_types.h"

class CUBrowser;
class CWnd;

class CUsersBanner {
 public:
  // The page gets `announceMessage` with each announced address as an owned CString
  // in wParam (qv::PostOwned) and hands it to SetUrl.
  CUsersBanner();
  ~CUsersBanner();

  // Makes the (hidden) web view as the page's child and starts hearing announcements.
  bool Create(CWnd* page, UINT announceMessage);
  void Destroy();

  // A new address is stored and loaded; the same address again changes nothing.
  void SetUrl(const CString& address);
  // Loads the stored address unless it was loaded already, then has the page laid out.
  void Navigate();
  // The strip's height to reserve at the page's bottom, 0 while it does not show.
  int ReservedHeight() const;
  // Places the strip at the bottom of a page of this size, or hides it.
  void Place(int width, int height);

  CUBrowser* Browser() const { return browser_.get(); }
  const CString& Url() const { return url_; }

 private:
  class Observer;
  CWnd* page_ = nullptr;
  std::unique_ptr<CUBrowser> browser_;
  std::unique_ptr<Observer> observer_;
  CString url_;
  bool navigated_ = false;
};
