/*
 * Posts a message to a tab page through whichever of the two page bases it derives from, and makes
 * hidden blank pages.
 */
#include "ui/skin/navi_tab.h"

#include <memory>
#include <utility>

#include "ui/skin/navi_tab_html_view.h"

BOOL PostTabMessage(CNaviTab* page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (page == nullptr || page->TabWindow() == 0) return FALSE;
  if (auto* view = dynamic_cast<CNaviTabView*>(page)) return view->PostTabMessage(message, wParam, lParam);
  if (auto* html = dynamic_cast<CNaviTabHtmlView*>(page)) return html->PostTabMessage(message, wParam, lParam);
  return FALSE;
}

CNaviTabView* CreateBlankTabPage(CWnd* parent) {
  auto page = std::make_unique<CNaviTabView>();
  // On failure the unique_ptr deletes the page; on success the caller becomes its owner.
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
