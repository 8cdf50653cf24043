#include "users/profile/photo_upload_progress.h"

#include "common/alert_box.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "net/file_transfer_mgr.h"
#include "net/transfer_done_message.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "ui/skin/animated_image.h"
#include "users/profile/profile_edit_messages.h"

BEGIN_MESSAGE_MAP(CPhotoUploadProgress, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_MESSAGE(UM_TRANSFER_DONE, &CPhotoUploadProgress::OnTransferDone)
END_MESSAGE_MAP()

CPhotoUploadProgress::CPhotoUploadProgress() = default;
CPhotoUploadProgress::~CPhotoUploadProgress() = default;

CString CPhotoUploadProgress::WindowTitle() {
  const CString name = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                              qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
  return QStringLiteral("%1 Photo Uploader").arg(name);
}

BOOL CPhotoUploadProgress::Open(const CString& photoPath, CWnd* ownerView) {
  photoPath_ = photoPath;
  owner_ = ownerView;
  ownerHwnd_ = ownerView != nullptr ? ownerView->GetSafeHwnd() : 0;
  CRect view;
  if (ownerView != nullptr) ownerView->GetWindowRect(&view);
  const int left = view.left + (view.Width() - kEdge) / 2;
  const int top = view.top + (view.Height() - kEdge) / 2;
  const CString windowClass =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr);
  return CreateEx(0, windowClass, WindowTitle(), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(left, top, left + kEdge, top + kEdge), ownerView, 0);
}

int CPhotoUploadProgress::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(kColourKey, 255, LWA_COLORKEY);
  loading_ = std::make_unique<ImageEx>(GetSkinImagePath("loading_new_white.gif"));
  const int x = (kEdge - static_cast<int>(loading_->GetWidth())) / 2;
  const int y = (kEdge - static_cast<int>(loading_->GetHeight())) / 2;
  loading_->StartAnimation(m_hWnd, x, y);
  ApplyColourKeyMask();
  CFileTransferMgr::GetInstance().StartPhotoPut(photoPath_, m_hWnd);
  return 0;
}

// The desktop has no colour keys: the key's pixels are cut out of the window's shape.
void CPhotoUploadProgress::ApplyColourKeyMask() {
  QImage frame(kEdge, kEdge, QImage::Format_RGB32);
  frame.fill(QColor(GetRValue(kColourKey), GetGValue(kColourKey), GetBValue(kColourKey)));
  if (loading_ != nullptr) {
    if (const QImage* pixels = loading_->Pixels()) {
      QPainter painter(&frame);
      const CPoint at = loading_->Position();
      painter.drawImage(at.x, at.y, *pixels);
    }
  }
  const QRegion mask = OpaqueRegionOf(frame, kColourKey);
  SetWindowRgn(mask.isEmpty() ? QRegion(0, 0, 1, 1) : mask, FALSE);
}

void CPhotoUploadProgress::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kColourKey);
  if (loading_ == nullptr) return;
  Gdiplus::Graphics graphics(&dc);
  loading_->Draw(graphics);
}

LRESULT CPhotoUploadProgress::OnTransferDone(WPARAM succeeded, LPARAM) {
  PostMessage(WM_CLOSE, 0, 0);
  if (succeeded == 0) {
    const HWND over = ::IsWindow(ownerHwnd_) ? ownerHwnd_ : HWND(0);
    ShowAlertBox(QStringLiteral(u"업로드에 실패하였습니다."), over);
  }
  return 0;
}

void CPhotoUploadProgress::OnDestroy() {
  if (::IsWindow(ownerHwnd_)) ::SendMessage(ownerHwnd_, UM_PHOTO_UPLOAD_CLOSED, static_cast<WPARAM>(m_hWnd), 0);
  if (loading_ != nullptr) loading_->StopAnimation();
  loading_.reset();
  CWnd::OnDestroy();
}

void CPhotoUploadProgress::PostNcDestroy() { delete this; }
