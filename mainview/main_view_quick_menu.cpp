// The main view's quick-menu bar: one top-level tool window owned by the main window.
#include "mainview/main_view.h"
#include "mainview/quick_menu_bar.h"
#include "ui/skin/skin_frame_wnd.h"

void QuickMenuBarDeleter::operator()(CQuickMenus* bar) const { delete bar; }

void CMainView::CreateQuickMenuBar(CWnd* mainWindow) {
  if (quickMenuBar_ || mainWindow == nullptr) return;
  auto bar = std::unique_ptr<CQuickMenus, QuickMenuBarDeleter>(new CQuickMenus());
  if (!bar->CreateBar(mainWindow)) return;
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(mainWindow)) frame->AttachWindow(bar->GetSafeHwnd());
  quickMenuBar_ = std::move(bar);
}
