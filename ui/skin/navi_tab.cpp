#include "ui/skin/navi_tab.h"

#include <memory>

CNaviTabView* CreateBlankTabPage(CWnd* parent) {
  auto page = std::make_unique<CNaviTabView>();
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
