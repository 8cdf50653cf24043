#include "common/browser_open.h"

#include "common/upward_hooks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMetaObject>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QUrl>
#include <mutex>
#include <thread>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "platform/default_browser.h"
#include "platform/process.h"
#include "platform/window/shell.h"

namespace {

std::mutex& OpenerLock() {
  static std::mutex lock;
  return lock;
}

WebWindowOpener& Opener() {
  static WebWindowOpener opener;
  return opener;
}

bool UsesDefaultBrowser() { return ReadIniCached("CLIENT", "USE_DEFAULT_BROWSER", "Client.ini", "Y") == QLatin1String("Y"); }

bool SizesWebWindow() { return ReadSetting("CLIENT", "WEB_BLOWSER_NO_SIZE", "Client.ini", "N") == QLatin1String("N"); }

// Runs on the user-interface thread: widgets and the desktop's URL handler live there.
void OnUiThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  if (QThread::currentThread() == app->thread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void ScreenRects(QRect& screen, QRect& available) {
  QScreen* primary = QGuiApplication::primaryScreen();
  screen = primary != nullptr ? primary->geometry() : QRect(0, 0, 1024, 768);
  available = primary != nullptr ? primary->availableGeometry() : screen;
}

void OpenInWebWindow(const WebWindowRequest& request) {
  WebWindowOpener opener;
  {
    std::lock_guard<std::mutex> hold(OpenerLock());
    opener = Opener();
  }
  if (!opener) {
    DebugLog("No web window is installed; a page was not opened\n");
    return;
  }
  OnUiThread([opener, request] { opener(request); });
}

}  // namespace

void SetWebWindowOpener(WebWindowOpener opener) {
  std::lock_guard<std::mutex> hold(OpenerLock());
  Opener() = std::move(opener);
}

bool HasWebWindowOpener() {
  std::lock_guard<std::mutex> hold(OpenerLock());
  return static_cast<bool>(Opener());
}

WebWindowPlacement PlaceWebWindow(int width, int height, const QRect& screen, const QRect& available) {
  const int w = screen.width();
  const int h = screen.height();
  WebWindowPlacement placement;
  if (width == 0 && height == 0) {
    placement = {(w - 600) / 2, (h - 800) / 2, 600, 800, false};
  } else if (width == w && height == h) {
    // The taskbar is what the screen has beyond its available area.
    int barWidth = 0;
    int barHeight = 0;
    if (available.height() < h) {
      barWidth = w;
      barHeight = h - available.height();
    } else if (available.width() < w) {
      barWidth = w - available.width();
      barHeight = h;
    }
    placement.width = width - barWidth == 0 ? w : width - barWidth;
    placement.height = height - barHeight == 0 ? h : height - barHeight;
    placement.maximise = true;
  } else {
    placement = {w / 2 - width / 2, h / 2 - height / 2, width, height, false};
  }
  return placement;
}

WebWindowRequest BuildWebWindowRequest(const CString& address, bool maximise, int width, int height, bool post,
                                       bool showBars, bool resizable, const QRect& screen, const QRect& available) {
  WebWindowRequest request;
  request.address = address;
  const qsizetype question = address.indexOf('?');
  if (post && question >= 0) {
    request.post = true;
    request.address = address.left(question);
    const CString body = address.mid(question + 1);
    request.postData.reserve(body.size());
    for (const QChar c : body) request.postData.append(static_cast<char>(c.unicode() & 0xFF));
  }
  request.showBars = showBars;
  request.resizable = resizable;
  if (SizesWebWindow()) {
    const WebWindowPlacement placement = PlaceWebWindow(width, height, screen, available);
    request.placed = true;
    request.left = placement.left;
    request.top = placement.top;
    request.width = placement.width;
    request.height = placement.height;
    request.maximise = placement.maximise;
  }
  if (maximise || (width == 0 && height == 0)) request.maximise = true;
  return request;
}

void OpenUrlInBrowser(const CString& address, bool maximise, int width, int height, bool post, bool showBars,
                      bool resizable) {
  if (UsesDefaultBrowser()) {
    OpenInDefaultBrowser(address);
    return;
  }
  QRect screen;
  QRect available;
  ScreenRects(screen, available);
  OpenInWebWindow(BuildWebWindowRequest(address, maximise, width, height, post, showBars, resizable, screen, available));
}

bool OpenInDefaultBrowser(const CString& address) {
  const QUrl url(address.trimmed(), QUrl::TolerantMode);
  const QString scheme = url.scheme();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
    DebugLog("An address of %d characters is not an http or https page; it was not opened\n",
             static_cast<int>(address.size()));
    return false;
  }
  // Filled templates carry raw Korean text and "<...>" that the server expects as
  // written; the tolerant parse escapes them the way a browser would.
  OnUiThread([url] { QDesktopServices::openUrl(url); });
  return true;
}

bool StartBrowserProgram(const CString& program, const CString& address) {
  return qv::StartProgram(program, QStringList{address});
}

int OpenUrlThreadProc(const CString& address) {
  if (UsesDefaultBrowser()) {
    OpenInDefaultBrowser(address);
  } else {
    WebWindowRequest request;
    request.address = address;
    OpenInWebWindow(request);
  }
  return 0;
}

int ShellOpenThreadProc(const CString& text) {
  CStringArray pieces;
  SplitByChar(text, pieces, '\t');
  if (pieces.size() == 1) {
    if (qv::IsOpenableUrl(pieces[0])) {
      const CString url = pieces[0];
      OnUiThread([url] { qv::OpenUrl(url); });
    } else {
      const CString path = pieces[0];
      OnUiThread([path] { qv::OpenPath(path); });
    }
  } else if (pieces.size() >= 3) {
    qv::StartProgram(pieces[0], QProcess::splitCommand(pieces[1]), pieces[2]);
  }
  return 0;
}

void OpenUrlAsync(const CString& address) {
  std::thread([address] { OpenUrlThreadProc(address); }).detach();
}

void ShellOpenAsync(const CString& text) {
  std::thread([text] { ShellOpenThreadProc(text); }).detach();
}

void ShellOpenPathAsync(const CString& path) { ShellOpenAsync(path); }

CString LocateDefaultBrowser() { return qv::DefaultWebBrowserProgram(); }

QV_UPWARD_HOOK("WebWindowOpener", HasWebWindowOpener);
