#include "webview/web_window.h"

#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <algorithm>
#include <memory>

#include "webview/client_web_page.h"

namespace {

std::vector<CWebWindow*>& Windows() {
  static std::vector<CWebWindow*> windows;
  return windows;
}

}  // namespace

CWebWindow::CWebWindow() : QWidget(nullptr, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new QToolBar(this);
  view_ = new QWebEngineView(this);
  page_ = new CClientWebPage(view_);
  view_->setPage(page_);
  // The engine's input widget is a child the view makes later: keys are watched there.
  view_->installEventFilter(this);
  bar_->addAction(QStringLiteral(u"뒤로"), view_, &QWebEngineView::back);
  bar_->addAction(QStringLiteral(u"앞으로"), view_, &QWebEngineView::forward);
  bar_->addAction(QStringLiteral(u"새로 고침"), view_, &QWebEngineView::reload);
  address_ = new QLabel(bar_);
  address_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  bar_->addWidget(address_);
  layout->addWidget(bar_);
  layout->addWidget(view_, 1);
  connect(view_, &QWebEngineView::urlChanged, this, [this](const QUrl& url) { address_->setText(url.toString()); });
  connect(view_, &QWebEngineView::titleChanged, this, &QWidget::setWindowTitle);
  connect(view_, &QWebEngineView::loadFinished, this, &CWebWindow::PageLoaded);
  connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (handlers_.loaded) handlers_.loaded(ok, view_->url().toString());
  });
  connect(view_, &QWebEngineView::titleChanged, this, [this](const QString& title) {
    if (handlers_.titleChanged) handlers_.titleChanged(title);
  });
  page_->newWindow = [this]() -> QWebEnginePage* {
    if (!handlers_.newWindow) return nullptr;
    auto* window = dynamic_cast<CWebWindow*>(handlers_.newWindow());
    return window == nullptr ? nullptr : window->view_->page();
  };
  page_->elsewhere = [this](const QUrl& address) {
    if (handlers_.openElsewhere) handlers_.openElsewhere(address.toString());
  };
  Windows().push_back(this);
}

CWebWindow::~CWebWindow() {
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

std::vector<CWebWindow*> CWebWindow::OpenWindows() { return Windows(); }

bool CWebWindow::BarsShown() const { return !bar_->isHidden(); }

void CWebWindow::Navigate(const CString& address, bool post, const QByteArray& postData) {
  requested_ = address;
  QWebEngineHttpRequest request{QUrl(address)};
  request.setHeader("Content-Type", "application/x-www-form-urlencoded");
  if (post) {
    request.setMethod(QWebEngineHttpRequest::Post);
    request.setPostData(postData);
  }
  view_->load(request);
}

void CWebWindow::Open(const WebWindowRequest& request) {
  bar_->setVisible(request.showBars);
  if (request.placed) setGeometry(request.left, request.top, std::max(1, request.width), std::max(1, request.height));
  if (!request.resizable) setFixedSize(size());
  if (request.maximise) {
    showMaximized();
  } else {
    show();
  }
  raise();
  activateWindow();
  Navigate(request.address, request.post, request.postData);
}

void CWebWindow::RunScriptWhenLoaded(const QString& script,
                                     std::function<void(bool loaded, const QVariant& result)> done) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  QWebEngineView* view = view_;
  *connection = connect(view, &QWebEngineView::loadFinished, view, [view, script, done, connection](bool ok) {
    QObject::disconnect(*connection);
    if (!ok) {
      done(false, QVariant());
      return;
    }
    view->page()->runJavaScript(script, [done](const QVariant& result) { done(true, result); });
  });
}

void CWebWindow::NavigateWithHeaders(const CString& address, const WebRequestHeaders& headers) {
  requested_ = address;
  QWebEngineHttpRequest request{QUrl(address)};
  for (const auto& [name, value] : headers) request.setHeader(name, value);
  view_->load(request);
}

void CWebWindow::RunScript(const QString& script, std::function<void(const QVariant& result)> done) {
  view_->page()->runJavaScript(script, [done = std::move(done)](const QVariant& result) {
    if (done) done(result);
  });
}

CString CWebWindow::PageAddress() const { return view_->url().toString(); }

void CWebWindow::SetHandlers(WebPageHandlers handlers) { handlers_ = std::move(handlers); }

void CWebWindow::MakeEmbedded() {
  bar_->hide();
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  // The organisation's pages open their windows by script; the owner decides where.
  view_->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
}

void CWebWindow::WatchKeysOf(QObject* child) {
  if (child->isWidgetType()) child->installEventFilter(this);
}

bool CWebWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::ChildAdded) {
    WatchKeysOf(static_cast<QChildEvent*>(event)->child());
  } else if (watched != view_ && event->type() == QEvent::KeyPress && handlers_.keyPressed) {
    if (handlers_.keyPressed(static_cast<QKeyEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}
