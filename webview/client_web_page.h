#pragma once
// The engine page of every client web window: a page's request for a new window goes
// to the window's owner (WebPageHandlers::newWindow), which gives the page to show it
// in or none, in which case the new window's address is handed on once it is known.
#include <QWebEnginePage>
#include <functional>

class CClientWebPage : public QWebEnginePage {
 public:
  explicit CClientWebPage(QObject* parent);

  // The engine page to show a new window in, or null (then elsewhere gets its address).
  std::function<QWebEnginePage*()> newWindow;
  std::function<void(const QUrl& address)> elsewhere;

 protected:
  QWebEnginePage* createWindow(WebWindowType type) override;
};

// A page that takes no navigation: it hands the first address it is asked to load on
// and then deletes itself.
class CAddressCatchingPage : public QWebEnginePage {
 public:
  CAddressCatchingPage(QWebEngineProfile* profile, std::function<void(const QUrl& address)> caught);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

 private:
  std::function<void(const QUrl& address)> caught_;
};
