// The main view's quick-menu bar: one top-level tool window owned by the main window,
// attached to its frame while the bar is shown.
#include "mainview/main_view.h"
#include "mainview/quick_menu_bar.h"

void QuickMenuBarDeleter::operator()(CQuickMenus* bar) const { delete bar; }

void CMainView::CreateQuickMenuBar(CWnd* mainWindow) {
  if (quickMenuBar_ || mainWindow == nullptr) return;
  auto bar = std::unique_ptr<CQuickMenus, QuickMenuBarDeleter>(new CQuickMenus());
  if (!bar->CreateBar(mainWindow)) return;
  quickMenuBar_ = std::move(bar);
}
