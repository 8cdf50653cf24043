/*
 * Runs top-level browser windows that own themselves. Open centres and shows a window, then makes
 * its web page, whose handlers set the caption, start the resize nudge and open further windows of
 * this class. Timers carry out the nudge and the delayed close after a navigate message. Objects
 * list themselves on construction and leave the list when PostNcDestroy deletes them.
 */
#include "ui/web/popup_browser_window.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "common/user_folders.h"
#include "platform/window/owned_post.h"
#include "ui/web/web_tab_messages.h"

BEGIN_MESSAGE_MAP(CIExplorePopupWindow, CNaviTabHtmlView)
  ON_MESSAGE(UM_BROWSER_NAVIGATE, &CIExplorePopupWindow::OnBrowserNavigate)
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// A static inside the function is built on first use, so the list exists before the first
// constructor adds to it.
std::vector<CIExplorePopupWindow*>& Windows() {
  static std::vector<CIExplorePopupWindow*> windows;
  return windows;
}

}  // namespace

CIExplorePopupWindow::CIExplorePopupWindow() { Windows().push_back(this); }

CIExplorePopupWindow::~CIExplorePopupWindow() {
  auto& windows = Windows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

// Returns a copy, so windows may open or close while the caller loops; the pointers in it are not
// owned.
std::vector<CIExplorePopupWindow*> CIExplorePopupWindow::OpenWindows() { return Windows(); }

CIExplorePopupWindow* CIExplorePopupWindow::Open(int width, int height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, width, height);
  // On a 1920 by 1080 screen an 800 by 600 window lands at 560,240; without a screen it lands at
  // 0,0.
  const int left = (area.width() - width) / 2;
  const int top = (area.height() - height) / 2;
  auto* window = new CIExplorePopupWindow();
  if (!window->CreateEx(0, QStringLiteral("QvExplorePopup"), CString(), WS_OVERLAPPEDWINDOW,
                        CRect(left, top, left + width, top + height), nullptr, 0)) {
    delete window;
    return nullptr;
  }
  if (QWidget* widget = window->GetWidget())
    widget->setWindowIcon(QIcon(GetSkinImagePath(QStringLiteral("main.ico"))));
  window->ShowWindow(SW_SHOW);
  if (window->EnsureWebPage() == nullptr) {
    // Destroying the window also deletes the object through PostNcDestroy, so no delete may follow
    // here.
    window->DestroyWindow();
    return nullptr;
  }
  return window;
}

void CIExplorePopupWindow::OnWebPageMade(IWebPage* page) {
  page->MakeEmbedded();
  WebPageHandlers handlers;
  handlers.titleChanged = [this](const CString& title) { SetWindowText(title); };
  // Setting a running timer again restarts it, so loads less than 300 ms apart share one nudge.
  handlers.loaded = [this](bool, const CString&) { SetTimer(kGrowTimer, kNudgeMs); };
  handlers.newWindow = []() -> IWebPage* {
    CIExplorePopupWindow* nested = Open(800, 600);
    return nested == nullptr ? nullptr : nested->WebPage();
  };
  page->SetHandlers(std::move(handlers));
}

LRESULT CIExplorePopupWindow::OnBrowserNavigate(WPARAM wParam, LPARAM) {
  Navigate(qv::TakePostedValue<BrowserNavigation>(wParam).url);
  // A window navigated by this message closes 3 seconds later; another message starts the time
  // anew.
  SetTimer(kCloseTimer, kShownMs);
  return 0;
}

// The window's own size (without the frame the window manager adds), read and set
// alike, so that the second step restores exactly what the first one read.
void CIExplorePopupWindow::ResizeBy(int delta) {
  QWidget* widget = GetWidget();
  if (widget == nullptr) return;
  widget->resize(widget->width() + delta, widget->height() + delta);
}

// Timers repeat until killed, so each case kills its own first and acts once. After a load 800 by
// 600 becomes 801 by 601 and, 300 ms later, 800 by 600 again.
void CIExplorePopupWindow::OnTimer(UINT_PTR id) {
  switch (id) {
    case kGrowTimer:
      KillTimer(kGrowTimer);
      ResizeBy(1);
      SetTimer(kShrinkTimer, kNudgeMs);
      break;
    case kShrinkTimer:
      KillTimer(kShrinkTimer);
      ResizeBy(-1);
      break;
    case kCloseTimer:
      KillTimer(kCloseTimer);
      // Posted, so the window closes after this handler has returned; closing deletes the object.
      PostMessage(WM_CLOSE);
      break;
    default:
      break;
  }
}
