/*
 * Runs a frameless web window from one request: the constructor builds the buttons, page hooks and
 * layout, CreateSized then places the window and starts the page load, and OpenBrowserFrame shows
 * it. Buttons and window-state changes both end in ShowMaximizedState, which decides whether
 * maximise or restore is visible. Mouse events are classified by EdgesAt and InTitleBar before a
 * resize or move is handed to the window system. File drops pass through the event filter to the
 * request's drop callback. The constructor and destructor keep the shared frame list current, and
 * OpenBrowserFrame reads it to choose between making and raising a frame.
 */
#include "webview/browser_frame.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>

namespace {

constexpr QColor kFrameFill(240, 240, 240);
constexpr QColor kBorderLine(101, 101, 105);

// The pointers don't own the frames; an entry is valid only because each frame removes itself in
// its destructor.
std::vector<CBrowserFrame*>& Frames() {
  static std::vector<CBrowserFrame*> frames;
  return frames;
}

// Floor division: an odd negative difference rounds toward minus infinity.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// Links that aren't local files are skipped, so a mixed drop yields just its files; null data or a
// drop of web links alone gives an empty list.
QStringList LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return paths;
}

}  // namespace

// ---- the title-bar buttons ----

CFrameButton::CFrameButton(const QString& strip, int id, QWidget* parent)
    : QAbstractButton(parent), strip_(strip), id_(id) {
  setCursor(Qt::ArrowCursor);
  setAttribute(Qt::WA_Hover);
}

// One frame is a quarter of the strip, so a 64 by 16 strip gives a 16 by 16 button. Without a
// picture the fixed size still leaves the button a clickable place in the layout.
QSize CFrameButton::sizeHint() const {
  return strip_.isNull() ? QSize(16, 16) : QSize(strip_.width() / 4, strip_.height());
}

void CFrameButton::paintEvent(QPaintEvent*) {
  if (strip_.isNull()) return;
  const int frameWidth = strip_.width() / 4;
  // Pressed wins over hover. In a strip 64 pixels wide, hover reads from x = 16 and pressed from x
  // = 48; the third frame is not picked here.
  const int frame = isDown() ? 3 : (underMouse() ? 1 : 0);
  QPainter painter(this);
  painter.drawPixmap(rect(), strip_, QRect(frame * frameWidth, 0, frameWidth, strip_.height()));
}

// ---- the frame ----

CBrowserFrame::CBrowserFrame(const BrowserFrameRequest& request) : request_(request) {
  setWindowFlag(Qt::FramelessWindowHint);
  // Without tracking, move events would arrive only with a button held, and the resize cursors
  // would not follow a plain hover.
  setMouseTracking(true);
  MakeEmbedded();
  title_.load(request.titleImage);
  logo_.load(request.logoImage);
  minimize_ = new CFrameButton(request.minimizeImage, kMinimize, this);
  maximize_ = new CFrameButton(request.maximizeImage, kMaximize, this);
  restore_ = new CFrameButton(request.restoreImage, kRestore, this);
  close_ = new CFrameButton(request.closeImage, kClose, this);
  restore_->hide();
  for (CFrameButton* button : {minimize_, maximize_, restore_, close_})
    connect(button, &QAbstractButton::clicked, this, [this, button] { RunCommand(button->Id()); });
  if (request.frameSwitch) {
    // A zero border makes EdgesAt return no edges, which turns off resizing and lets the title bar
    // span the full width.
    borderWidth_ = 0;
    if (!request.iconPath.isEmpty()) setWindowIcon(QIcon(request.iconPath));
    setWindowTitle(QStringLiteral(u"회의실 예약"));
    HidePageScrollBars();
  }
  // The page is in the frame, not a window of its own: every load goes to the owner.
  WebPageHandlers handlers;
  // Failed loads are not reported to the owner, and the callback may be unset.
  handlers.loaded = [this](bool ok, const CString&) {
    if (ok && request_.loaded) request_.loaded(this);
  };
  SetHandlers(std::move(handlers));
  View()->setAcceptDrops(true);
  Frames().push_back(this);
  // Needs the title picture, border width and all four buttons, so it runs after they are set.
  PlaceChildren();
}

CBrowserFrame::~CBrowserFrame() {
  auto& frames = Frames();
  frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

// Returns a copy, so a caller's loop isn't disturbed when a frame closes and leaves the list.
std::vector<CBrowserFrame*> CBrowserFrame::OpenFrames() { return Frames(); }

void CBrowserFrame::HidePageScrollBars() {
  QWebEngineScript script;
  script.setName(QStringLiteral("no-scroll-bars"));
  // The script runs once the document's elements exist, since it appends to the root element. The
  // separate script world keeps its variable s from clashing with the page's own.
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setSourceCode(QStringLiteral(
      "var s = document.createElement('style');"
      "s.textContent = 'html, body { overflow: hidden !important; }';"
      "document.documentElement.appendChild(s);"));
  // Inserted into this page's scripts only, and before CreateSized navigates, so the first load
  // gets it too.
  View()->page()->scripts().insert(script);
}

// On a 1920 by 1040 work area, 1500 by 800 lands 210 right and 120 down from its corner. A window
// one pixel wider than the area starts at -1.
void CBrowserFrame::CreateSized(int width, int height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  setGeometry(work.left() + HalfDown(work.width() - width), work.top() + HalfDown(work.height() - height), width,
              height);
  Navigate(request_.address, false, QByteArray());
}

CFrameButton* CBrowserFrame::Button(int command) const {
  switch (command) {
    case kMinimize: return minimize_;
    case kMaximize: return maximize_;
    case kRestore: return restore_;
    case kClose: return close_;
    default: return nullptr;
  }
}

void CBrowserFrame::RunCommand(int command) {
  switch (command) {
    case kMinimize: showMinimized(); break;
    case kMaximize:
      showMaximized();
      // The state change may call this again through changeEvent; it sets the same visibility, so
      // the repeat has no further effect.
      ShowMaximizedState(true);
      break;
    case kRestore:
      showNormal();
      ShowMaximizedState(false);
      break;
    case kClose: close(); break;
    default: break;
  }
}

void CBrowserFrame::ShowMaximizedState(bool maximized) {
  maximize_->setVisible(!maximized);
  restore_->setVisible(maximized);
  if (!maximized) unsetCursor();
  update();
}

void CBrowserFrame::changeEvent(QEvent* event) {
  CWebWindow::changeEvent(event);
  // Minimising is skipped, so the buttons keep their last state until the window is shown again.
  if (event->type() == QEvent::WindowStateChange && !isMinimized()) ShowMaximizedState(isMaximized());
}

// ---- layout and painting ----

void CBrowserFrame::resizeEvent(QResizeEvent* event) {
  CWebWindow::resizeEvent(event);
  PlaceChildren();
}

void CBrowserFrame::PlaceChildren() {
  const int titleHeight = TitleHeight();
  // The margins keep the page off the title bar and border, leaving the frame itself to paint
  // there and receive the mouse.
  if (QLayout* box = layout()) {
    if (request_.frameSwitch) {
      box->setContentsMargins(1, titleHeight, 2, 2);
    } else {
      box->setContentsMargins(borderWidth_, titleHeight, borderWidth_, borderWidth_);
    }
  }
  const int buttonHeight = minimize_->sizeHint().height();
  // Buttons are placed from right to left. At width 1500 with 16-pixel buttons, close starts at
  // 1473, maximise at 1457 and minimise at 1441.
  int right = width() - kCloseRightGap;
  const int closeWidth = close_->sizeHint().width();
  close_->setGeometry(right - closeWidth, kButtonTop, closeWidth, buttonHeight);
  right -= closeWidth;
  const int maximizeWidth = maximize_->sizeHint().width();
  maximize_->setGeometry(right - maximizeWidth, kButtonTop, maximizeWidth, buttonHeight);
  // Shares the maximise button's slot and width, as ShowMaximizedState shows only one of the two.
  restore_->setGeometry(right - maximizeWidth, kButtonTop, maximizeWidth, buttonHeight);
  right -= maximizeWidth;
  const int minimizeWidth = minimize_->sizeHint().width();
  minimize_->setGeometry(right - minimizeWidth, kButtonTop, minimizeWidth, buttonHeight);
  for (CFrameButton* button : {minimize_, maximize_, restore_, close_}) button->raise();
}

void CBrowserFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kFrameFill);
  if (request_.frameSwitch) {
    painter.setPen(kBorderLine);
    // A one-pixel outline is drawn one pixel past the rectangle's right and bottom, so it is
    // shrunk to stay inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
  // The title picture is stretched across the width at its own height; the logo goes over it
  // unscaled.
  if (!title_.isNull()) painter.drawPixmap(QRect(0, 0, width(), title_.height()), title_);
  if (!logo_.isNull()) painter.drawPixmap(0, 0, logo_);
}

// ---- moving and sizing through the window system ----

Qt::Edges CBrowserFrame::EdgesAt(const QPoint& point) const {
  Qt::Edges edges;
  if (isMaximized() || borderWidth_ <= 0) return edges;
  if (point.x() < borderWidth_) edges |= Qt::LeftEdge;
  if (point.x() >= width() - borderWidth_) edges |= Qt::RightEdge;
  if (point.y() < borderWidth_) edges |= Qt::TopEdge;
  if (point.y() >= height() - borderWidth_) edges |= Qt::BottomEdge;
  return edges;
}

// The top resize band counts as title bar here too, so callers must test EdgesAt first. With no
// title picture the height is 0 and no point inside the window matches.
bool CBrowserFrame::InTitleBar(const QPoint& point) const {
  return point.y() < TitleHeight() && point.x() >= borderWidth_ && point.x() < width() - borderWidth_;
}

void CBrowserFrame::mouseMoveEvent(QMouseEvent* event) {
  CWebWindow::mouseMoveEvent(event);
  const Qt::Edges edges = EdgesAt(event->position().toPoint());
  // Corners are compared exactly before the single-edge tests, whose masks would match a corner as
  // well.
  if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge)) {
    setCursor(Qt::SizeFDiagCursor);
  } else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge)) {
    setCursor(Qt::SizeBDiagCursor);
  } else if (edges & (Qt::LeftEdge | Qt::RightEdge)) {
    setCursor(Qt::SizeHorCursor);
  } else if (edges & (Qt::TopEdge | Qt::BottomEdge)) {
    setCursor(Qt::SizeVerCursor);
  } else {
    unsetCursor();
  }
}

void CBrowserFrame::mousePressEvent(QMouseEvent* event) {
  CWebWindow::mousePressEvent(event);
  // The window handle is null until the native window exists, and both system calls below need it.
  if (event->button() != Qt::LeftButton || isMaximized() || windowHandle() == nullptr) return;
  const QPoint point = event->position().toPoint();
  if (const Qt::Edges edges = EdgesAt(point); edges != Qt::Edges()) {
    windowHandle()->startSystemResize(edges);
  } else if (InTitleBar(point)) {
    windowHandle()->startSystemMove();
  }
}

// ---- drops onto the page ----

bool CBrowserFrame::eventFilter(QObject* watched, QEvent* event) {
  // Events of the view itself go straight to the base class; only other watched objects are
  // examined for files.
  if (watched != View()) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // Drag-enter and drag-move events derive from the drop event, so one cast serves both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!LocalFiles(drag->mimeData()).isEmpty()) {
          drag->acceptProposedAction();
          // Returning true stops the event before the page can handle the files itself; drags
          // without local files continue to the base class.
          return true;
        }
        break;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = LocalFiles(drop->mimeData());
        if (!paths.isEmpty()) {
          drop->acceptProposedAction();
          DropFiles(paths);
          return true;
        }
        break;
      }
      default: break;
    }
  }
  return CWebWindow::eventFilter(watched, event);
}

void CBrowserFrame::DropFiles(const QStringList& paths) {
  if (request_.dropped) request_.dropped(this, paths);
}

void OpenBrowserFrame(const BrowserFrameRequest& request) {
  CBrowserFrame* frame = nullptr;
  if (Frames().empty()) {
    frame = new CBrowserFrame(request);
    frame->CreateSized(request.width, request.height);
    frame->show();
    frame->repaint();
  } else {
    // An open frame keeps its own page, size and callbacks; nothing of the new request is used.
    // Restoring also ends a maximised state.
    frame = Frames().front();
    frame->showNormal();
  }
  frame->raise();
  frame->activateWindow();
}
