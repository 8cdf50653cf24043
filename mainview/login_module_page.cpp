/*
 * Creates the page, asks the login module for a native window and wraps that window in a Qt
 * container filling the page. CreatePage drives the sequence of page, module load, CustomView call
 * and embedding, and each step after the first needs the one before it to have succeeded. OnSize
 * keeps the container at the page's size, and OnDestroy clears the hosting state.
 */
#include "mainview/login_module_page.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "login/login_module.h"

namespace {

bool HasNativeWindows() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace

BEGIN_MESSAGE_MAP(CSubDllView, CNaviTabView)
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CSubDllView::CSubDllView() = default;

// Destroyed here, while the object is still a CSubDllView, so that OnDestroy can run and drop the
// container.
CSubDllView::~CSubDllView() { DestroyWindow(); }

BOOL CSubDllView::CreatePage(CWnd* parent) {
  if (!CreateTabPage(parent)) return FALSE;
  const CString name = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", "");
  if (!name.isEmpty() && LoginModule::Instance().Load(name)) {
    moduleLoaded_ = true;
    CallCustomView();
  }
  return TRUE;
}

void CSubDllView::CallCustomView() {
  const auto customView = LoginModule::Instance().FindAs<qv::login_module::CustomViewFn>("CustomView");
  if (customView == nullptr) return;
  // winId() makes Qt create a native window for the page if it has none yet.
  const std::uint64_t parentWindow = static_cast<std::uint64_t>(GetWidget()->winId());
  hostedWindow_ = customView(parentWindow);
  if (hostedWindow_ != 0) EmbedHostedWindow();
}

void CSubDllView::EmbedHostedWindow() {
  if (!HasNativeWindows()) {
    DebugLog("the login module's view is not shown: no native window system\n");
    return;
  }
  QWindow* foreign = QWindow::fromWinId(static_cast<WId>(hostedWindow_));
  if (foreign == nullptr) return;
  container_ = QWidget::createWindowContainer(foreign, GetWidget());
  CRect client;
  GetClientRect(&client);
  container_->setGeometry(0, 0, client.Width(), client.Height());
  container_->show();
}

void CSubDllView::OnSize(UINT type, int cx, int cy) {
  CNaviTabView::OnSize(type, cx, cy);
  if (container_ != nullptr) container_->setGeometry(0, 0, cx, cy);
}

void CSubDllView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, RGB(255, 255, 255));
}

void CSubDllView::OnDestroy() {
  CNaviTabView::OnDestroy();
  // The foreign window goes with its container; the module stays loaded for the login view.
  delete container_;
  // OnSize tests this pointer, so a size message after destruction must find it null.
  container_ = nullptr;
  hostedWindow_ = 0;
}

CSubDllView* CreateLoginModulePage(CWnd* parent) {
  auto page = std::make_unique<CSubDllView>();
  // On failure the unique_ptr deletes the page; on success release() hands it to the caller.
  if (!page->CreatePage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
