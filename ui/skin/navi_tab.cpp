#include "ui/skin/navi_tab.h"

#include <memory>
#include <utility>

#include "ui/skin/navi_tab_html_view.h"

namespace {

class CBlankTabPage : public CNaviTabView {
 public:
  explicit CBlankTabPage(std::vector<TabHeapTextMessage> heapTexts) : heapTexts_(std::move(heapTexts)) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    for (const TabHeapTextMessage& heap : heapTexts_) {
      if (heap.message != message) continue;
      if (heap.wParamText) delete[] reinterpret_cast<char16_t*>(wParam);
      if (heap.lParamText) delete[] reinterpret_cast<char16_t*>(lParam);
      return 0;
    }
    return CNaviTabView::WindowProc(message, wParam, lParam);
  }

 private:
  std::vector<TabHeapTextMessage> heapTexts_;
};

}  // namespace

BOOL PostTabMessage(CNaviTab* page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (page == nullptr || page->TabWindow() == 0) return FALSE;
  if (auto* view = dynamic_cast<CNaviTabView*>(page)) return view->PostTabMessage(message, wParam, lParam);
  if (auto* html = dynamic_cast<CNaviTabHtmlView*>(page)) return html->PostTabMessage(message, wParam, lParam);
  return FALSE;
}

CNaviTabView* CreateBlankTabPage(CWnd* parent, std::vector<TabHeapTextMessage> heapTexts) {
  auto page = std::make_unique<CBlankTabPage>(std::move(heapTexts));
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
