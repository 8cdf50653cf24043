#pragma once
// The main view's tab pages as it sees them: every page, whichever feature made it,
// is shown, hidden, moved and messaged only through CNaviTab. CNaviTabView is the
// skinned page base; the features' pages derive from it and come to the main view
// from the page creators they install in the window factory
// (CUWindowFactory::SetPageCreator). A page kind without a creator gets a blank
// white CNaviTabView.
#include <vector>

#include "platform/window/window_api.h"
#include "ui/skin/skin_view.h"

class CNaviTab {
 public:
  virtual ~CNaviTab() = default;
  virtual void ShowTab(int showCommand) = 0;  // SW_SHOW or SW_HIDE
  virtual LRESULT SendTabMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void MoveTab(const RECT& rect, BOOL repaint) = 0;
  // The page's window (0 before it is created).
  virtual HWND TabWindow() const = 0;
};

class CNaviTabView : public CUSkinView, public CNaviTab {
 public:
  void ShowTab(int showCommand) override { ShowWindow(showCommand); }
  LRESULT SendTabMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    return SendMessage(message, wParam, lParam);
  }
  void MoveTab(const RECT& rect, BOOL repaint) override {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
  }
  HWND TabWindow() const override { return GetSafeHwnd(); }
  virtual BOOL PostTabMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(GetSafeHwnd(), message, wParam, lParam);
  }
  // Creates the page as the factory does: a child of parent for the main view, white.
  BOOL CreateTabPage(CWnd* parent) { return CreateView(CRect(), parent, RGB(255, 255, 255), 1, FALSE); }
};

// Posts through the page's own PostTabMessage (a CNaviTabView or a CNaviTabHtmlView);
// FALSE for a null page, a page without a window or a refused post.
BOOL PostTabMessage(CNaviTab* page, UINT message, WPARAM wParam, LPARAM lParam);

// A blank white page, created hidden under parent; null when creation failed. It
// stands in for a page not built yet.
CNaviTabView* CreateBlankTabPage(CWnd* parent);
