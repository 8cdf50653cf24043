#include "files/transfer/wait_downloader.h"

#include <algorithm>

#include "common/browser_open.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/window_placements.h"
#include "net/file_transfer_mgr.h"
#include "net/transfer_done_message.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr int kTitleBandHeight = 31;
constexpr int kGripHeight = 28;
constexpr int kGripInset = 5;
constexpr int kButtonMargin = 7;
constexpr int kCloseBottomGap = 20;
constexpr COLORREF kTitleColour = RGB(39, 73, 140);
constexpr COLORREF kStatusColour = RGB(226, 235, 242);
constexpr COLORREF kCloseButtonColour = RGB(243, 243, 243);
const QString kNotFound = QStringLiteral("[NotFound]");

Gdiplus::Color Opaque(COLORREF colour) {
  return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

Gdiplus::RectF RectOf(int x, int y, int w, int h) {
  return Gdiplus::RectF(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y), static_cast<Gdiplus::REAL>(w),
                        static_cast<Gdiplus::REAL>(h));
}

void DrawCentred(Gdiplus::Graphics& graphics, const CString& text, CUFont* font, const Gdiplus::RectF& rect,
                 const Gdiplus::Color& colour) {
  if (text.isEmpty() || font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush(colour);
  graphics.DrawString(text, -1, font->GetGdiPlusFont(), rect, &format, &brush);
}

int ImageWidth(const std::unique_ptr<Gdiplus::Image>& image) {
  return image ? static_cast<int>(image->GetWidth()) : 0;
}
int ImageHeight(const std::unique_ptr<Gdiplus::Image>& image) {
  return image ? static_cast<int>(image->GetHeight()) : 0;
}

// The parent's rectangle centres the pop-up, which then stays on the screen.
CRect PopupRect(CWnd* parent) {
  CRect around(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (parent != nullptr && parent->GetSafeHwnd() != 0) parent->GetWindowRect(&around);
  return CentredOverOnScreen(around, CWaitDownloader::kWidth, CWaitDownloader::kHeight);
}

}  // namespace

CString WaitingQueueText(int queueFigure) {
  return QStringLiteral(u"다운로드 대기 인원은 %1명 입니다").arg(std::max(0, queueFigure - 1));
}

std::pair<CString, CString> SplitDownloadTarget(const CString& target) {
  const qsizetype at = std::max(target.lastIndexOf(QLatin1Char('/')), target.lastIndexOf(QLatin1Char('\\')));
  if (at < 0) return {QStringLiteral("."), target};
  return {target.left(at), target.mid(at + 1)};
}

bool IsWaitDownloaderGrip(CPoint point, int width) {
  return point.y >= 0 && point.y < kGripHeight && point.x > kGripInset && point.x < width - kGripInset;
}

int WaitBarFill(int barWidth, int percent) {
  return static_cast<int>(static_cast<double>(barWidth) / 100.0 * static_cast<double>(percent));
}

BEGIN_MESSAGE_MAP(CWaitDownloader, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
  ON_BN_CLICKED(CWaitDownloader::kTopCloseId, &CWaitDownloader::OnCloseButton)
  ON_BN_CLICKED(CWaitDownloader::kCloseId, &CWaitDownloader::OnCloseButton)
  ON_MESSAGE(UM_DOWNLOAD_CREATED, &CWaitDownloader::OnDownloadCreated)
  ON_MESSAGE(UM_DOWNLOAD_PROGRESS, &CWaitDownloader::OnDownloadProgress)
  ON_MESSAGE(UM_DOWNLOAD_WAIT, &CWaitDownloader::OnDownloadWait)
  ON_MESSAGE(UM_DOWNLOAD_DONE, &CWaitDownloader::OnDownloadDone)
END_MESSAGE_MAP()

BOOL CWaitDownloader::CreatePopup(CWnd* parent, const CString& key, const CString& serverName,
                                  const CString& targetPath, HWND resultWindow) {
  key_ = key;
  serverName_ = serverName;
  targetPath_ = targetPath;
  resultWindow_ = resultWindow;
  const CString windowClass =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  return CreateEx(0, windowClass, QStringLiteral(u"다운로더"), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  PopupRect(parent), parent, 0);
}

int CWaitDownloader::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  normalBar_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("pop_img_progress_normal.png")));
  activeBar_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("pop_img_progress_active.png")));
  topClose_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 17, 17), this, kTopCloseId);
  topClose_.SetSkin(GetSkinImagePath(QStringLiteral("btn_top_close.png")), kTitleColour, RGB(0, 0, 0), 16, TRUE);
  close_.Create(QStringLiteral(u"닫기"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 72, 28), this, kCloseId);
  close_.SetSkin(GetSkinImagePath(QStringLiteral("form_btn_gray.png")), kCloseButtonColour, RGB(255, 255, 255), 16,
                 TRUE);
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  CGdiMgr& gdi = CGdiMgr::GetInstance();
  titleFont_ = gdi.GetFont(17, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, face);
  textFont_ = gdi.GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, face);
  const auto [folder, name] = SplitDownloadTarget(targetPath_);
  CFileTransferMgr::GetInstance().StartFileDownload(key_, serverName_, m_hWnd, folder, name, 0, TRUE, TRUE);
  return 0;
}

void CWaitDownloader::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  bar_ = CRect(kBarLeft, kBarTop, cx - kBarLeft, kBarTop + ImageHeight(normalBar_));
  if (topClose_.GetSafeHwnd() != 0) {
    const int w = topClose_.GetImageWidth();
    topClose_.MoveWindow(cx - w - kButtonMargin, kButtonMargin, w, topClose_.GetImageHeight());
  }
  if (close_.GetSafeHwnd() != 0) {
    const int w = close_.GetImageWidth();
    const int h = close_.GetImageHeight();
    close_.MoveWindow((cx - w) / 2, cy - kCloseBottomGap - h, w, h);
  }
}

BOOL CWaitDownloader::OnEraseBkgnd(CDC*) { return TRUE; }

void CWaitDownloader::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  PaintInto(mem, client);
  mem.CopyToTarget();
}

void CWaitDownloader::PaintInto(CDC& dc, const CRect& client) {
  Gdiplus::Graphics graphics(&dc);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  const int w = client.Width();
  Gdiplus::Pen frame(Gdiplus::Color(255, 0, 0, 0));
  graphics.DrawRectangle(&frame, 0, 0, w - 1, client.Height() - 1);
  Gdiplus::SolidBrush title(Opaque(kTitleColour));
  graphics.FillRectangle(&title, 0, 0, w, kTitleBandHeight);
  DrawCentred(graphics, QStringLiteral(u"다운로드"), titleFont_, RectOf(0, 0, w, kTitleBandHeight),
              Gdiplus::Color(255, 255, 255, 255));
  const Gdiplus::RectF status = RectOf(20, 51, w - 40, 30);
  Gdiplus::SolidBrush statusFill(Opaque(kStatusColour));
  graphics.FillRectangle(&statusFill, status);
  DrawCentred(graphics, statusLine_, textFont_, status, Gdiplus::Color(255, 0, 0, 0));
  PaintBar(graphics);
}

// Once started: the empty bar stretched, then the filled part at 1:1 from the active
// image, its last kCapWidth pixels as the end cap. Before: a white box with the text.
void CWaitDownloader::PaintBar(Gdiplus::Graphics& graphics) {
  const Gdiplus::RectF box = RectOf(bar_.left, bar_.top, bar_.Width(), bar_.Height());
  if (!started_) {
    Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    graphics.FillRectangle(&white, box);
    DrawCentred(graphics, waitingText_, textFont_, box, Gdiplus::Color(255, 0, 0, 0));
    return;
  }
  if (normalBar_) graphics.DrawImage(normalBar_.get(), Gdiplus::Rect(bar_.left, bar_.top, bar_.Width(), bar_.Height()));
  if (!activeBar_) return;
  const int filled = WaitBarFill(bar_.Width(), percent_);
  const int h = ImageHeight(activeBar_);
  if (filled < kCapWidth + 1) {
    if (filled > 0)
      graphics.DrawImage(activeBar_.get(), Gdiplus::Rect(bar_.left, bar_.top, filled, h), 0, 0, filled, h,
                         Gdiplus::UnitPixel);
    return;
  }
  const int body = filled - kCapWidth;
  graphics.DrawImage(activeBar_.get(), Gdiplus::Rect(bar_.left, bar_.top, body, h), 0, 0, body, h, Gdiplus::UnitPixel);
  graphics.DrawImage(activeBar_.get(), Gdiplus::Rect(bar_.left + body, bar_.top, kCapWidth, h),
                     ImageWidth(activeBar_) - kCapWidth, 0, kCapWidth, h, Gdiplus::UnitPixel);
}

void CWaitDownloader::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  CRect client;
  GetClientRect(&client);
  if (IsWaitDownloaderGrip(point, client.Width())) PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CWaitDownloader::OnCloseButton() { PostMessage(WM_CLOSE); }

void CWaitDownloader::ShowStarted(int percent) {
  percent_ = percent;
  started_ = true;
  Invalidate(FALSE);
}

LRESULT CWaitDownloader::OnDownloadCreated(WPARAM, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  waitingText_.clear();
  ShowStarted(0);
  return 0;
}

LRESULT CWaitDownloader::OnDownloadProgress(WPARAM wParam, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  ShowStarted(static_cast<int>(wParam));
  return 0;
}

LRESULT CWaitDownloader::OnDownloadWait(WPARAM wParam, LPARAM) {
  waitingText_ = WaitingQueueText(static_cast<int>(wParam));
  Invalidate(FALSE);
  return 0;
}

LRESULT CWaitDownloader::OnDownloadDone(WPARAM wParam, LPARAM) {
  const CString path = qv::TakePostedValue<TransferEnd>(wParam).result;
  if (!path.isEmpty()) {
    percent_ = 100;
    Invalidate(FALSE);
  }
  ReportEnd(path);
  PostMessage(WM_CLOSE);
  return 0;
}

void CWaitDownloader::ReportEnd(const CString& path) {
  if (resultWindow_ != 0) {
    auto outcome = std::make_unique<WaitDownloadOutcome>();
    outcome->path = path;
    outcome->key = path.isEmpty() ? kNotFound + key_ : key_;
    qv::PostOwned(resultWindow_, UM_WAIT_DOWNLOAD_DONE, std::move(outcome));
    return;
  }
  if (!path.isEmpty()) ShellOpenPathAsync(path);
}

void CWaitDownloader::OnDestroy() {
  CFileTransferMgr::GetInstance().CancelFileTransfer(key_, TRUE);
  normalBar_.reset();
  activeBar_.reset();
  CWnd::OnDestroy();
}

void CWaitDownloader::PostNcDestroy() { delete this; }
