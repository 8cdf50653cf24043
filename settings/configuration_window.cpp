/*
 * Creates the settings frame, sizes and centres it, and passes sizes and keys on to the host view
 * inside. The window factory calls the installed creator, which makes the frame object and opens
 * it; WM_CREATE then builds the view, and a failure there travels back as a null window. After
 * that, WM_SIZE keeps the view fitted and PreTranslateMessage handles Escape and the page keys
 * before the base class sees them.
 */
#include "settings/configuration_window.h"

#include <any>

#include "common/open_window_list.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/skin_lookup_batch.h"
#include "common/window_factory.h"
#include "platform/window/system_metrics.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "settings/block_user_window.h"
#include "settings/font_select_window.h"
#include "settings/settings_window_messages.h"

// The view object exists from here on, so view_ can be used without a null check, but it has no
// window until WM_CREATE.
CConfigurationWindow::CConfigurationWindow(int generation)
    : generation_(generation), view_(std::make_unique<CConfigurationView>(generation)) {}

CConfigurationWindow::~CConfigurationWindow() {
  if (view_ && view_->GetSafeHwnd() != 0) view_->DestroyWindow();
}

CSize CConfigurationWindow::FrameSize() const {
  if (generation_ == 2) return CSize(400, 625);
  return CSize(qv::SiteProfile().Get(&SiteProfileValues::settingsWindow).frameWidth, 651);
}

BOOL CConfigurationWindow::OpenConfiguration() { return CreateFrame(nullptr, FALSE, TRUE, FRAME_NORMAL, nullptr); }

BOOL CConfigurationWindow::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CUSkinFrameWnd::PreCreateWindow(cs)) return FALSE;
  const CSize size = FrameSize();
  cs.cx = size.cx;
  cs.cy = size.cy;
  // On a primary screen 1920 wide, generation 2's frame of 400 starts at x 760.
  cs.x = (GetSystemMetrics(SM_CXSCREEN) - size.cx) / 2;
  cs.y = (GetSystemMetrics(SM_CYSCREEN) - size.cy) / 2;
  return TRUE;
}

LRESULT CConfigurationWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base class must finish its own creation first; its -1 is passed on and no view is
      // made.
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetCaptionHeight(34);
      SetWindowKind(kSettingsFrameKind);
      UpdateFrameKeys(this);  // the open-window list took the kind at creation
      SetWindowText(QStringLiteral(u"환경설정"));
      // The pages read the same switches and skin files over and over: once each here
      // (the opening holds a batch already; this one covers a frame made any other way).
      const qv::SkinLookupBatch batch;
      if (!view_->CreateView(CRect(), this, RGB(255, 255, 255), 0, 1)) return -1;
      view_->ShowWindow(SW_SHOW);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      // A minimised frame reports 0 by 0 and is skipped, as is a size that arrives before the view
      // has a window. Otherwise a 1-pixel border stays free all round: 500 by 651 gives a view of
      // 498 by 649.
      if ((cx != 0 || cy != 0) && view_->GetSafeHwnd() != 0) view_->MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
      return result;
    }
    case UM_ENSURE_FRAME_SIZE:
      return OnEnsureFrameSize(wParam, lParam);
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

LRESULT CConfigurationWindow::OnEnsureFrameSize(WPARAM wParam, LPARAM lParam) {
  CRect rect;
  GetWindowRect(&rect);
  const CRect grown = GrownFrameRect(rect, static_cast<int>(wParam), static_cast<int>(lParam));
  // A frame that already has the room is not moved.
  if (grown != rect) MoveWindowSnappedRect(&grown);
  return 0;
}

BOOL CConfigurationWindow::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const auto key = static_cast<UINT>(msg->wParam);
    if (key == VK_ESCAPE) {
      if (ReadIniCached("CLIENT", "USE_ESCAPE", "Client.ini", "Y") == QLatin1String("Y")) PostMessage(WM_CLOSE, 0, 0);
      return TRUE;
    }
    // The key's distance from F1 plus one is the page number, so F3 selects page 3. The key still
    // goes on to the base class afterwards.
    if (key >= VK_F(1) && key <= VK_F(4)) view_->SelectPage(static_cast<int>(key - VK_F(1)) + 1);
    else if (key == VK_F(5) && view_->AdvancedPageShown()) view_->SelectPage(5);
  }
  return CUSkinFrameWnd::PreTranslateMessage(msg);
}

void InstallSettingsWindowCreators() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::Settings, [](const WindowRequest& request) -> CWnd* {
    // The window's own controls are made with it and read the same switches and skin
    // files as its pages: one look each for the whole opening.
    const qv::SkinLookupBatch batch;
    CConfigurationWindow* frame = request.variant == 2 ? new CConfigurationWindow2() : new CConfigurationWindow();
    // Until it is returned, the frame belongs to this function, so one that failed to open is
    // deleted here.
    if (!frame->OpenConfiguration()) {
      delete frame;
      return nullptr;
    }
    return frame;
  });
  InstallFontSelectWindowCreator();
  InstallBlockUserWindowCreator();
}
