/*
 * Shows a transfer's percentage in a small window that owns itself. The maker function creates and
 * shows it, progress messages pass through one setter that asks for a repaint, and painting hands
 * the stored percentage to the card. On closing, a parent, if there is one, is told while the
 * window is being destroyed, and the object deletes itself last.
 */
#include "files/cloud/cloud_up_down_progress.h"

#include <cstdint>

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "net/cloud_messages.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"

BEGIN_MESSAGE_MAP(CCloudUpDownProgress, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(UM_CLOUD_UPLOAD_PROGRESS, &CCloudUpDownProgress::OnUploadProgress)
  ON_MESSAGE(UM_CLOUD_DOWNLOAD_PROGRESS, &CCloudUpDownProgress::OnDownloadProgress)
END_MESSAGE_MAP()

BOOL CCloudUpDownProgress::Create(CWnd* parent, int kind) {
  kind_ = kind;
  parent_ = parent != nullptr ? parent->GetSafeHwnd() : 0;
  CRect around(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (parent != nullptr) parent->GetWindowRect(&around);
  const int x = around.left + (around.Width() - kWidth) / 2;
  const int y = around.top + (around.Height() - kHeight) / 2;
  const CString windowClass = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), nullptr);
  const CString name = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                              qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
  return CreateEx(0, windowClass, QStringLiteral("%1 Cloud Progress Window").arg(name),
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(x, y, x + kWidth, y + kHeight), parent, 0);
}

int CCloudUpDownProgress::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  card_.Open(*this);
  return 0;
}

// Reports the erase as done, so the background is not cleared before OnPaint draws, which would
// flicker.
BOOL CCloudUpDownProgress::OnEraseBkgnd(CDC*) { return TRUE; }

void CCloudUpDownProgress::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  card_.Paint(dc, client, kind_ != kDownload, percent_, 1);
}

void CCloudUpDownProgress::Show(int percent) {
  // Negative values and repeats ask for no repaint; as percent_ starts at 0, a first 0 changes
  // nothing either.
  if (percent < 0 || percent == percent_) return;
  percent_ = percent;
  ++repaintsAsked_;
  Invalidate(FALSE);
}

LRESULT CCloudUpDownProgress::OnUploadProgress(WPARAM wParam, LPARAM) {
  // The signed cast brings back the -1 that an unsigned WPARAM carries as a huge number.
  const int percent = static_cast<int>(static_cast<std::intptr_t>(wParam));
  if (percent == -1) {
    // The close is posted, not carried out here, so this handler returns before the object can
    // delete itself.
    PostMessage(WM_CLOSE, 0, 0);
    return 0;
  }
  Show(percent);
  return 0;
}

// wParam the percent; the download posts a plain number and nothing in lParam.
LRESULT CCloudUpDownProgress::OnDownloadProgress(WPARAM wParam, LPARAM) {
  Show(static_cast<int>(static_cast<std::intptr_t>(wParam)));
  return 0;
}

void CCloudUpDownProgress::OnDestroy() {
  CWnd::OnDestroy();
  if (parent_ != 0) ::SendMessage(parent_, UM_PROGRESS_CLOSED, static_cast<WPARAM>(m_hWnd), 0);
}

// The last call for the window: the object must come from new, and nothing may touch it
// afterwards.
void CCloudUpDownProgress::PostNcDestroy() { delete this; }

HWND MakeCloudProgressPopup(int kind) {
  auto* popup = new CCloudUpDownProgress();
  if (!popup->Create(nullptr, kind)) {
    delete popup;
    return 0;
  }
  popup->ShowWindow(SW_SHOW);
  if (kind == CCloudUpDownProgress::kDownload) popup->SetForegroundWindow();
  return popup->GetSafeHwnd();
}
