#pragma once
// CAlbumImageViewer: the album's picture area. It hosts the picture canvas and around
// it shows what the album needs: nothing yet (state 0), the expired picture (1: the
// "no image" mark and its text), the download's progress (2), or the picture (3),
// fitted to the area, zoomed by steps of 30 pixels of width, rotated, panned by
// dragging when larger than the area and saved. Pictures are only made smaller to
// fit, never larger. User-interface thread only.
#include <QImage>

#include "chat/extras/picture_viewer.h"
#include "platform/window/view.h"

class CUFont;

class CAlbumImageViewer : public CView {
 public:
  enum State : short { kEmpty = 0, kExpired = 1, kDownloading = 2, kShown = 3 };
  static constexpr UINT kControlId = 1019;
  static constexpr COLORREF kBackColour = RGB(0x23, 0x23, 0x23);

  CAlbumImageViewer();
  ~CAlbumImageViewer() override;

  BOOL CreateArea(CWnd* parent);
  void OnInitialUpdate() override;

  void ShowPicture(const CString& path);
  void SetDownloadProgress(int percent);
  void ShowExpired();
  void FitToWindow();
  void ActualSize();
  void ZoomStep(BOOL zoomIn);
  void Rotate(int rotateFlipType);
  // False (and "파일을 저장하지 못했습니다." shown) when the picture could not be written.
  bool SaveAs(const CString& targetPath);
  CString GetPicturePath() const { return picturePath_; }

  State GetState() const { return state_; }
  int GetPercent() const { return percent_; }
  CPictureViewer& Canvas() { return canvas_; }
  CRect CanvasRect() const;
  BOOL IsDragging() const { return dragging_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnDraw(CDC* dc) override;
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  LRESULT OnShowPictureMessage(WPARAM wParam, LPARAM lParam);

 private:
  void PostCentring();
  void CentreCanvas(int cw, int ch);
  void DrawExpired(CDC* dc, const CRect& client);
  void DrawProgress(CDC* dc, const CRect& client);
  void DrawCentredText(CDC* dc, const CString& text, const CRect& box);

  QImage noImage_;
  State state_ = kEmpty;
  CUFont* font_ = nullptr;
  BOOL dragging_ = FALSE;
  int lastX_ = 0;
  int lastY_ = 0;
  CPictureViewer canvas_;
  int percent_ = 0;
  CString picturePath_;
};
