#pragma once
// The font face picker: the platform's installed faces, filtered (no vertical "@"
// faces, no "확장" or "맑은 고딕 Semilight"; only the three standard faces in the
// SITE11 edition; only the faces of Setting.ini [BASE] BASE_FONT, "||"-separated,
// when set) and listed once each, faces beginning above "Z" (Hangul, lower case)
// first, each group in ordinal order. The closed control is painted in three
// slices from skin images.
#include <memory>

#include "common/ufont.h"
#include "platform/draw/graphics.h"
#include "platform/window/combo_box.h"

// Whether a face is offered, given the site's edition and the BASE_FONT list.
bool AcceptFontFace(const CString& face, bool site11Edition, const CString& baseFontList);
// Where a face goes in the ordered list (the list's size to append).
int FontFaceInsertIndex(const CStringArray& ordered, const CString& face);
// The faces offered from an enumeration, in list order, each once.
CStringArray OrderFontFaces(const CStringArray& enumerated, bool site11Edition, const CString& baseFontList);

class CFontPreviewCombo : public CComboBox {
 public:
  CFontPreviewCombo();
  ~CFontPreviewCombo() override;

  BOOL CreateCombo(CWnd* parent, UINT id, const CString& normalImage, const CString& focusedImage,
                   const CString& disabledImage);
  // Lists the installed faces (or the given ones, for callers that enumerate themselves).
  void FillFaces();
  void FillFaces(const CStringArray& enumerated);
  void SetPreviewHeight(int height, BOOL refill);
  int PreviewHeight() const { return previewHeight_; }
  // Selects the item whose text equals the face exactly; none leaves the selection.
  void SelectFace(const CString& face);
  const CStringArray& FaceNames() const { return faces_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSetFocus(CWnd* previous);
  void OnKillFocus(CWnd* next);
  DECLARE_MESSAGE_MAP()

 private:
  Gdiplus::Image* CurrentImage() const;

  CString sampleText_ = QStringLiteral("abcdeABCDE");
  std::unique_ptr<Gdiplus::Image> normal_;
  std::unique_ptr<Gdiplus::Image> focused_;
  std::unique_ptr<Gdiplus::Image> disabled_;
  CUFont* font_ = nullptr;
  bool isFocused_ = false;
  CStringArray faces_;
  bool gdiText_ = false;
  int previewHeight_ = 16;
};
