#pragma once
// The client's own web window: one class over Qt WebEngine that every feature
// showing an outside page uses (the browser opener's pages, the approval frame,
// the framed web pages of the main view). It can be placed and sized by the
// caller, lose its bar, be fixed in size, and post a form body.
#include <QWidget>

#include "common/browser_open.h"

class QLabel;
class QToolBar;
class QWebEngineView;

class CWebWindow : public QWidget {
  Q_OBJECT

 public:
  CWebWindow();
  ~CWebWindow() override;

  // Places, shows and navigates as the request says.
  void Open(const WebWindowRequest& request);
  // GET of the address, or POST of the body as a form.
  void Navigate(const CString& address, bool post, const QByteArray& postData);

  QWebEngineView* View() const { return view_; }
  // The address last asked for (the page shown may have moved on from it).
  CString RequestedAddress() const { return requested_; }
  bool BarsShown() const;

  // The windows the browser opener made that are still open, oldest first.
  static std::vector<CWebWindow*> OpenWindows();

 signals:
  void PageLoaded(bool ok);

 private:
  QToolBar* bar_ = nullptr;
  QLabel* address_ = nullptr;
  QWebEngineView* view_ = nullptr;
  CString requested_;
};

// Makes CWebWindow the browser opener's window for addresses that do not go to the
// desktop's browser (start-up calls it once).
void InstallWebWindowOpener();
