#pragma once
// The client's own web window: one class over Qt WebEngine that every feature
// showing an outside page uses (the browser opener's pages, the approval frame,
// the framed web pages of the main view). It can be placed and sized by the
// caller, lose its bar (back, forward, reload and the address, not a full
// browser's bars), be fixed in size, and post a form body. The client reaches
// it through the web layer's entries (common/web_layer.h), never by linking it.
#include <QWidget>

#include "common/web_layer.h"

class QLabel;
class QToolBar;
class QWebEngineView;
class CClientWebPage;

class CWebWindow : public QWidget, public IWebPage {
  Q_OBJECT

 public:
  CWebWindow();
  ~CWebWindow() override;

  // Places, shows and navigates as the request says.
  void Open(const WebWindowRequest& request);
  // GET of the address, or POST of the body as a form.
  void Navigate(const CString& address, bool post, const QByteArray& postData) override;
  QWidget* Widget() override { return this; }
  void RunScriptWhenLoaded(const QString& script,
                           std::function<void(bool loaded, const QVariant& result)> done) override;
  void NavigateWithHeaders(const CString& address, const WebRequestHeaders& headers) override;
  void RunScript(const QString& script, std::function<void(const QVariant& result)> done) override;
  CString PageAddress() const override;
  void SetHandlers(WebPageHandlers handlers) override;
  void MakeEmbedded() override;

  QWebEngineView* View() const { return view_; }
  // The address last asked for (the page shown may have moved on from it).
  CString RequestedAddress() const { return requested_; }
  bool BarsShown() const;

  // The windows the browser opener made that are still open, oldest first.
  static std::vector<CWebWindow*> OpenWindows();

 signals:
  void PageLoaded(bool ok);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchKeysOf(QObject* child);
  WebPageHandlers handlers_;
  CClientWebPage* page_ = nullptr;
  QToolBar* bar_ = nullptr;
  QLabel* address_ = nullptr;
  QWebEngineView* view_ = nullptr;
  CString requested_;
};
