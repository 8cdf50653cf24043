#include "files/cloud/cloud_up_down_progress.h"

#include <QPainterPath>
#include <cstdint>

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "net/cloud_messages.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr int kCorner = 5;
constexpr int kBarLeft = 20;
constexpr int kBarTop = 45;
constexpr int kBarWidth = 340;
constexpr int kBarHeight = 18;
constexpr int kBarCap = 10;
constexpr int kBarFillWidth = 320;

Gdiplus::Color Opaque(int r, int g, int b) { return Gdiplus::Color(255, r, g, b); }

}  // namespace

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
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(0, 0, kWidth, kHeight), kCorner, kCorner);
  SetWindowRgn(QRegion(rounded.toFillPolygon().toPolygon()), FALSE);
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  font_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, face);
  emptyBar_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("msg_addfile_progress_empty.png")));
  fullBar_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("msg_addfile_progress_full.png")));
  return 0;
}

BOOL CCloudUpDownProgress::OnEraseBkgnd(CDC*) { return TRUE; }

void CCloudUpDownProgress::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics graphics(&dc);
  Gdiplus::SolidBrush edge(Opaque(127, 127, 127));
  graphics.FillRectangle(&edge, 0, 0, client.Width() - 1, client.Height() - 1);
  CBrush fill;
  fill.CreateSolidBrush(RGB(242, 242, 242));
  CPen line;
  line.CreatePen(PS_SOLID, 1, RGB(242, 242, 242));
  CBrush* oldBrush = dc.SelectObject(&fill);
  CPen* oldPen = dc.SelectObject(&line);
  dc.RoundRect(1, 1, client.right - 1, client.bottom - 1, kCorner, kCorner);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  if (font_ != nullptr && font_->GetGdiPlusFont() != nullptr) {
    Gdiplus::SolidBrush text(Opaque(51, 51, 51));
    graphics.DrawString(kind_ != kDownload ? QStringLiteral("File Upload") : QStringLiteral("File Download"), -1,
                        font_->GetGdiPlusFont(), Gdiplus::PointF(20, 20), &text);
  }
  Gdiplus::Bitmap bar(kBarWidth, kBarHeight);
  {
    Gdiplus::Graphics inBar(&bar);
    if (emptyBar_) inBar.DrawImage(emptyBar_.get(), Gdiplus::Rect(0, 0, kBarWidth, kBarHeight));
    if (fullBar_) {
      const int w = static_cast<int>(percent_ * static_cast<double>(kBarFillWidth) / 100.0);
      const int width = static_cast<int>(fullBar_->GetWidth());
      const int height = static_cast<int>(fullBar_->GetHeight());
      inBar.DrawImage(fullBar_.get(), Gdiplus::Rect(0, 0, kBarCap, kBarHeight), 0, 0, kBarCap, height,
                      Gdiplus::UnitPixel);
      inBar.DrawImage(fullBar_.get(), Gdiplus::Rect(kBarCap, 0, w, kBarHeight), kBarCap, 0, 30, height,
                      Gdiplus::UnitPixel);
      inBar.DrawImage(fullBar_.get(), Gdiplus::Rect(w + kBarCap, 0, kBarCap, kBarHeight), width - kBarCap, 0, kBarCap,
                      height, Gdiplus::UnitPixel);
    }
  }
  graphics.DrawImage(&bar, kBarLeft, kBarTop);
}

void CCloudUpDownProgress::Show(int percent) {
  if (percent < 0 || percent == percent_) return;
  percent_ = percent;
  ++repaintsAsked_;
  Invalidate(FALSE);
}

LRESULT CCloudUpDownProgress::OnUploadProgress(WPARAM wParam, LPARAM) {
  const int percent = static_cast<int>(static_cast<std::intptr_t>(wParam));
  if (percent == -1) {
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
