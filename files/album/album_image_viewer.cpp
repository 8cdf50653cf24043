#include "files/album/album_image_viewer.h"

#include <algorithm>

#include "common/alert_box.h"
#include "common/user_folders.h"
#include "files/album/album_messages.h"
#include "platform/draw/dc.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/image.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

BEGIN_MESSAGE_MAP(CAlbumImageViewer, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(UM_ALBUM_SHOW_PICTURE, &CAlbumImageViewer::OnShowPictureMessage)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kTextColour = RGB(0xD9, 0xD9, 0xD9);
constexpr int kZoomStep = 30;
constexpr int kTextBoxHeight = 20;
constexpr int kSwissPitch = 32;
const char16_t kExpiredText[] = u"저장기간이 만료되어 이미지를 불러올 수 없습니다.";

LPARAM SizeParam(int cx, int cy) { return static_cast<LPARAM>((cy << 16) | (cx & 0xFFFF)); }

// The movement along one axis that keeps a larger canvas covering the area.
int ClampedShift(int shift, int areaLow, int areaHigh, int canvasLow, int canvasHigh) {
  if (canvasHigh - canvasLow <= areaHigh - areaLow) return 0;
  return std::clamp(shift, areaHigh - canvasHigh, areaLow - canvasLow);
}

}  // namespace

CAlbumImageViewer::CAlbumImageViewer() = default;
CAlbumImageViewer::~CAlbumImageViewer() = default;

BOOL CAlbumImageViewer::CreateArea(CWnd* parent) {
  return Create(QStringLiteral("QuorvexAlbumImageViewer"), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                parent, kControlId);
}

int CAlbumImageViewer::OnCreate(LPCREATESTRUCT) {
  noImage_ = qv::LoadImageFile(GetSkinImagePath("album_img_noImg_center.png"));
  font_ = GETSINGLE(CGdiMgr).GetFont(19, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, kSwissPitch, CString());
  if (!canvas_.CreateCanvas(CRect(0, 0, 0, 0), this, kBackColour)) return -1;
  return 0;
}

void CAlbumImageViewer::OnInitialUpdate() { Invalidate(FALSE); }

CRect CAlbumImageViewer::CanvasRect() const {
  CRect rect;
  if (canvas_.GetSafeHwnd() == 0) return rect;
  canvas_.GetWindowRect(&rect);
  ScreenToClient(&rect);
  return rect;
}

void CAlbumImageViewer::ShowPicture(const CString& path) {
  canvas_.ShowWindow(SW_SHOW);
  picturePath_ = path;
  canvas_.Load(path);
  state_ = kShown;
  FitToWindow();
  Invalidate(FALSE);
}

void CAlbumImageViewer::SetDownloadProgress(int percent) {
  percent_ = percent;
  state_ = kDownloading;
  canvas_.ShowWindow(SW_HIDE);
  Invalidate(FALSE);
}

void CAlbumImageViewer::ShowExpired() {
  state_ = kExpired;
  canvas_.ShowWindow(SW_HIDE);
  Invalidate(FALSE);
}

void CAlbumImageViewer::FitToWindow() {
  if (!canvas_.HasPicture()) return;
  CRect client;
  GetClientRect(&client);
  const double w = canvas_.PictureWidth();
  const double h = canvas_.PictureHeight();
  double fitW = w;
  double fitH = h;
  if (w > client.Width()) {
    fitW = client.Width();
    fitH = h / w * client.Width();
  }
  if (fitH > client.Height()) {
    fitH = client.Height();
    fitW = w / h * client.Height();
  }
  canvas_.MoveWindow(0, 0, static_cast<int>(fitW), static_cast<int>(fitH));
  canvas_.Invalidate(FALSE);
  PostCentring();
}

void CAlbumImageViewer::ActualSize() {
  if (!canvas_.HasPicture()) return;
  canvas_.MoveWindow(0, 0, canvas_.PictureWidth(), canvas_.PictureHeight());
  PostCentring();
}

// Without a picture the canvas has no width to step from.
void CAlbumImageViewer::ZoomStep(BOOL zoomIn) {
  if (!canvas_.HasPicture()) return;
  const CRect rect = CanvasRect();
  const int cw = rect.Width();
  const int chh = rect.Height();
  if (cw <= 0) return;
  const double d = static_cast<double>(chh) / cw * kZoomStep;
  if (zoomIn) {
    canvas_.MoveWindow(rect.left, rect.top, cw + kZoomStep, static_cast<int>(chh + d));
  } else if (cw > kZoomStep && chh > d) {
    canvas_.MoveWindow(rect.left, rect.top, cw - kZoomStep, static_cast<int>(chh - d));
  } else {
    return;
  }
  PostCentring();
}

void CAlbumImageViewer::Rotate(int rotateFlipType) {
  canvas_.Rotate(rotateFlipType);
  FitToWindow();
}

bool CAlbumImageViewer::SaveAs(const CString& targetPath) {
  if (canvas_.Save(targetPath, picturePath_)) return true;
  ShowAlertBox(QStringLiteral(u"파일을 저장하지 못했습니다."), GetSafeHwnd());
  return false;
}

void CAlbumImageViewer::PostCentring() {
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, 0, SizeParam(client.Width(), client.Height()));
}

void CAlbumImageViewer::OnSize(UINT, int cx, int cy) { CentreCanvas(cx, cy); }

void CAlbumImageViewer::CentreCanvas(int cw, int ch) {
  if (canvas_.GetSafeHwnd() == 0) return;
  const CRect rect = CanvasRect();
  const int x = rect.Width() < cw ? (cw - rect.Width()) / 2 : 0;
  const int y = rect.Height() < ch ? (ch - rect.Height()) / 2 : 0;
  canvas_.MoveWindow(x, y, rect.Width(), rect.Height());
}

void CAlbumImageViewer::OnLButtonDown(UINT, CPoint point) {
  CRect client;
  GetClientRect(&client);
  const CRect canvas = CanvasRect();
  if (canvas.Width() <= client.Width() && canvas.Height() <= client.Height()) return;
  dragging_ = TRUE;
  lastX_ = point.x;
  lastY_ = point.y;
  SetCapture();
}

void CAlbumImageViewer::OnMouseMove(UINT, CPoint point) {
  if (!dragging_) return;
  CRect area;
  GetClientRect(&area);
  const CRect canvas = CanvasRect();
  const int dx = ClampedShift(point.x - lastX_, area.left, area.right, canvas.left, canvas.right);
  const int dy = ClampedShift(point.y - lastY_, area.top, area.bottom, canvas.top, canvas.bottom);
  lastX_ = point.x;
  lastY_ = point.y;
  if (dx != 0 || dy != 0) canvas_.MoveWindow(canvas.left + dx, canvas.top + dy, canvas.Width(), canvas.Height());
}

void CAlbumImageViewer::OnLButtonUp(UINT, CPoint) {
  if (!dragging_) return;
  dragging_ = FALSE;
  ReleaseCapture();
}

LRESULT CAlbumImageViewer::OnShowPictureMessage(WPARAM wParam, LPARAM) {
  const std::unique_ptr<AlbumShowPicture> picture = qv::TakePosted<AlbumShowPicture>(wParam);
  if (picture) ShowPicture(picture->path);
  return 0;
}

void CAlbumImageViewer::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, kBackColour);
  if (state_ == kExpired) DrawExpired(dc, client);
  if (state_ == kDownloading) DrawProgress(dc, client);
}

void CAlbumImageViewer::DrawExpired(CDC* dc, const CRect& client) {
  const int w = noImage_.width();
  const int h = noImage_.height();
  const int x = (client.Width() - w) / 2;
  const int y = (client.Height() - h) / 2;
  if (!noImage_.isNull()) dc->DrawQImage(CRect(x, y, x + w, y + h), noImage_, noImage_.rect());
  const int top = y + h + kTextBoxHeight;
  DrawCentredText(dc, QString::fromUtf16(kExpiredText), CRect(0, top, client.Width(), top + kTextBoxHeight));
}

void CAlbumImageViewer::DrawProgress(CDC* dc, const CRect& client) {
  const CString text = QStringLiteral("Downloading... %1 %").arg(percent_);
  CFont* previous = dc->SelectObject(font_);
  CRect measure(0, 0, client.Width(), 0);
  const int textHeight = dc->DrawText(text, &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);
  const int top = (client.Height() - textHeight) / 2;
  DrawCentredText(dc, text, CRect(0, top, client.Width(), top + kTextBoxHeight));
}

void CAlbumImageViewer::DrawCentredText(CDC* dc, const CString& text, const CRect& box) {
  CFont* previous = dc->SelectObject(font_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kTextColour);
  CRect rect = box;
  dc->DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
}
