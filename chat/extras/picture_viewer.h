#pragma once
// CPictureViewer: the canvas a picture is shown on. It keeps one picture, read from
// its file and turned upright by the file's EXIF orientation, and paints it stretched
// over its client area on its background colour. Rotation turns the kept picture;
// saving reads the source file again and writes it to the target: the source's own
// bytes when the target's extension names the source's format, else the picture
// encoded in the format the extension names. A save writes beside the target first
// and renames, so a failed one leaves no partial file. User-interface thread only.
#include <QImage>

#include "platform/window/wnd.h"

class CPictureViewer : public CWnd {
 public:
  static constexpr UINT kControlId = 1000;

  BOOL CreateCanvas(const RECT& rect, CWnd* parent, COLORREF backColour);
  // False (nothing kept) when the file cannot be read as a picture.
  bool Load(const CString& path);
  // 1 = 90, 2 = 180, 3 = 270 degrees clockwise; every other value only repaints.
  void Rotate(int rotateFlipType);
  bool Save(const CString& targetPath, const CString& sourcePath) const;
  bool HasPicture() const { return !picture_.isNull(); }
  int PictureWidth() const { return picture_.width(); }
  int PictureHeight() const { return picture_.height(); }
  const QImage& Picture() const { return picture_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }

 private:
  QImage picture_;
  COLORREF backColour_ = 0;
};
