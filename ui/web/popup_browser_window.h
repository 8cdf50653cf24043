#pragma once
// CIExplorePopupWindow: the client's own plain window for a page that an embedded
// page opens in a new window. Centred on the primary screen, captioned with the
// page's title; after each load it grows by one pixel for a moment and back, so the
// page lays itself out again. A page in it that opens a window gets another one of
// 800 by 600. It deletes itself when its window goes.
#include "ui/skin/navi_tab_html_view.h"

class CIExplorePopupWindow : public CNaviTabHtmlView {
 public:
  static constexpr UINT_PTR kGrowTimer = 1000;
  static constexpr UINT_PTR kShrinkTimer = 2000;
  static constexpr UINT_PTR kCloseTimer = 3000;
  static constexpr UINT kNudgeMs = 300;
  static constexpr UINT kShownMs = 3000;

  // A new shown window of that size: its web page, which a new-window request hands
  // to the engine, or null when it could not be made.
  static CIExplorePopupWindow* Open(int width, int height);
  static std::vector<CIExplorePopupWindow*> OpenWindows();

  CIExplorePopupWindow();
  ~CIExplorePopupWindow() override;

 protected:
  void OnWebPageMade(IWebPage* page) override;
  LRESULT OnBrowserNavigate(WPARAM wParam, LPARAM lParam);
  void OnTimer(UINT_PTR id);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  void ResizeBy(int delta);
};
