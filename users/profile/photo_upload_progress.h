#pragma once
// The small animated pop-up over the profile editor while the own photo is put on
// the file server: 60 x 60, titled "<APP_NAME> Photo Uploader", centred on the view,
// the loading picture turning on a colour key (250, 250, 250) that is left out of
// the window's shape. It starts the put as it is made; the put's UM_TRANSFER_DONE
// closes it ("업로드에 실패하였습니다." over the editor when the put failed); going, it
// tells the view UM_PHOTO_UPLOAD_CLOSED and frees itself.
#include <memory>

#include "platform/window/wnd.h"

class ImageEx;

class CPhotoUploadProgress : public CWnd {
 public:
  static constexpr int kEdge = 60;
  static constexpr COLORREF kColourKey = RGB(250, 250, 250);

  CPhotoUploadProgress();
  ~CPhotoUploadProgress() override;
  // Made hidden; the opener updates and shows it.
  BOOL Open(const CString& photoPath, CWnd* ownerView);
  const CString& PhotoPath() const { return photoPath_; }
  ImageEx* Loading() const { return loading_.get(); }
  static CString WindowTitle();

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnDestroy();
  void PostNcDestroy() override;
  LRESULT OnTransferDone(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyColourKeyMask();

  std::unique_ptr<ImageEx> loading_;
  CString photoPath_;
  CWnd* owner_ = nullptr;
  HWND ownerHwnd_ = 0;
};
