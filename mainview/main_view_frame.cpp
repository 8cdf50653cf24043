// The main view's own caption and navigation bar: created with the view, placed on
// every resize, painted before the content, and the view's pre-translation of the
// wheel, Esc, Alt+L and the logo's drag.
#include <algorithm>

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "mainview/main_view.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/style_mgr.h"

namespace {

const drawStyleMainView& Style() {
  static drawStyleMainView fallback;
  drawStyleMainView* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleMainView>("MAINVIEW");
  return style != nullptr ? *style : fallback;
}

}  // namespace

// The caption buttons, the top line, the logo and the site's extra buttons.
void CMainView::CreateCaptionButtons() {
  topBar_ = std::make_unique<CMainViewTopBar>(this);
  topBar_->Create(TopBarOptions::FromSettings());
}

// The navigation bar under the top bar, in the site's navigation colour.
void CMainView::CreateNavigationBar() {
  const drawStyleMainView& style = Style();
  if (!style.navigationImage.isEmpty() && qv::SkinImageExists(style.navigationImage))
    navigationImage_ = qv::LoadSkinImage(style.navigationImage);
  const bool shared = navigationImage_ != nullptr && navigationImage_->GetWidth() > 0;
  navigationView_.SetSharedBackgroundFlag(shared);
  // The opening tab's selection waits for the message posted at the view's creation.
  if (barPostsHeld_) navigationView_.Bar().HoldNextSelection();
  navigationView_.CreateNavigationView(this, topBar_->Options().navigationColour);
  if (shared) navigationView_.SetSharedBackground(navigationImage_.get());
  // A bar window a caller named meanwhile stays the one selections are marked in.
  if (navigationBar_ == 0) SetNavigationBarWindow(navigationView_.Bar().GetSafeHwnd());
  if (!barPostsHeld_)
    PostMessage(UM_USER_FILTER_STATE, static_cast<WPARAM>(ReadConfigTable("groupONLINE_TOP").toInt()), 0);
  // The view may have had its size before the bars existed.
  CRect client;
  GetClientRect(&client);
  LayoutTopAndNavigation(client.Width(), client.Height());
}

void CMainView::OnTabConfigChanged() {
  ++tabConfigChanges_;
  BuildWaitingBars();
  if (navigationView_.m_hWnd != 0) navigationView_.OnTabConfigChanged();
}

void CMainView::OnMaximizedChanged(BOOL maximized) {
  maximized_ = maximized != FALSE;
  BuildWaitingBars();
  if (topBar_ != nullptr) topBar_->ShowMaximized(maximized_);
}

void CMainView::OnTopBarCommand(UINT id) {
  if (id == ID_TOP_LOGO) {
    OnHomePage();
    return;
  }
  BuildWaitingBars();
  if (topBar_ != nullptr) topBar_->OnCommand(id);
}

LRESULT CMainView::OnUserFilterState(WPARAM wParam, LPARAM) {
  BuildWaitingBars();
  if (topBar_ != nullptr) topBar_->ShowUserFilterState(wParam);
  return 0;
}

CRect CMainView::PageArea() const {
  CRect client;
  GetClientRect(&client);
  const drawStyleMainView& style = Style();
  client.top = std::min(client.bottom, style.navigationTop + style.navigationHeight);
  return client;
}

LRESULT CMainView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CUSkinView::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) LayoutTopAndNavigation(LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));
  return result;
}

void CMainView::LayoutTopAndNavigation(int width, int height) {
  if (width == 0 && height == 0) return;
  if (topBar_ != nullptr) topBar_->Layout(width, height);
  const drawStyleMainView& style = Style();
  if (navigationView_.m_hWnd != 0) navigationView_.MoveWindow(0, style.navigationTop, width, style.navigationHeight);
  const CRect area = PageArea();
  for (CNaviTab* page : pages_) page->MoveTab(area, TRUE);
}

void CMainView::DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) {
  BuildWaitingBars();
  if (topBar_ == nullptr) return;
  CRect client;
  GetClientRect(&client);
  topBar_->Paint(dc, graphics, client.Width());
}

BOOL CMainView::PreTranslateToPage(MSG* msg) {
  if (currentPage_ == nullptr) return FALSE;
  const HWND page = currentPage_->TabWindow();
  CWnd* pageWindow = CWnd::FromHandle(page);
  // A message for the page's own windows reached the page on its way here.
  if (pageWindow == nullptr || msg->hwnd == page || pageWindow->IsChild(CWnd::FromHandle(msg->hwnd))) return FALSE;
  return pageWindow->PreTranslateMessage(msg);
}

BOOL CMainView::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  if (topBar_ != nullptr && topBar_->PreTranslateLogo(msg)) return TRUE;
  switch (msg->message) {
    case WM_MOUSEWHEEL: {
      CPoint point;
      ::GetCursorPos(&point);
      CRect bar;
      if (navigationView_.m_hWnd != 0) navigationView_.GetWindowRect(&bar);
      if (navigationView_.m_hWnd != 0 && bar.PtInRect(point)) return navigationView_.PreTranslateMessage(msg);
      if (PreTranslateToPage(msg)) return TRUE;
      break;
    }
    case WM_KEYDOWN:
      if (msg->wParam == VK_ESCAPE) {
        if (ReadSetting("CLIENT", "USE_ESCAPE", "Client.ini", "Y") == "Y") {
          const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
          if (main != 0 && ::IsWindowVisible(main)) ::PostMessage(main, WM_CLOSE, 0, 0);
          if (currentPage_ != nullptr) currentPage_->SendTabMessage(UM_CHILD_CLOSED, 0, 0);
        }
        return TRUE;
      }
      if (PreTranslateToPage(msg)) return TRUE;
      break;
    case WM_SYSKEYDOWN:
      if ((msg->wParam == 'L' || msg->wParam == 'l') && !lockMode_ &&
          ReadSetting("CLIENT", "NOT_USE_LOCK", "Client.ini", "N") == "N") {
        SetLockMode(true);
      }
      break;
    case WM_KEYUP:
    case WM_LBUTTONDBLCLK:
      if (PreTranslateToPage(msg)) return TRUE;
      break;
    default:
      break;
  }
  return CUSkinView::PreTranslateMessage(msg);
}
