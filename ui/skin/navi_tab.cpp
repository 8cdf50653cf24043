#include "ui/skin/navi_tab.h"

#include <memory>

namespace {

class CBlankTabPage : public CNaviTabView {
 protected:
  LRESULT OnNoteSearchReset(WPARAM wParam, LPARAM lParam) {
    delete[] reinterpret_cast<char16_t*>(wParam);
    delete[] reinterpret_cast<char16_t*>(lParam);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBlankTabPage, CNaviTabView)
  ON_MESSAGE(UM_TAB_NOTE_SEARCH_RESET, &CBlankTabPage::OnNoteSearchReset)
END_MESSAGE_MAP()

}  // namespace

CNaviTabView* CreateBlankTabPage(CWnd* parent) {
  auto page = std::make_unique<CBlankTabPage>();
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
