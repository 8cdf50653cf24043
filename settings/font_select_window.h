#pragma once
// The font chooser: a small pop-up frame (kind 36) whose view picks a face, a style, a
// size and a colour with a live preview, and sends the choice to its owner as
// UM_FONT_SELECTED (common/font_selection.h), then closes. In base-font mode only the
// face and the size can be chosen. Generation 1 lists the installed faces and may ask
// a confirmation first ("SUBMITFONT"); generation 2 offers 굴림, 돋움 and 맑은 고딕
// in drawn boxes with pop-up lists. Escape, Cancel and the close button send nothing;
// the frame's going is told to a still attached owner by UM_CHILD_CLOSED.
#include <memory>

#include "common/font_selection.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/font_face_combo.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

inline constexpr int kFontSelectFrameKind = 36;
inline constexpr UINT ID_FONT_CLOSE = 1000;
inline constexpr UINT ID_FONT_OK = 1001;
inline constexpr UINT ID_FONT_CANCEL = 1002;
inline constexpr UINT ID_FONT_FACE = 1003;
inline constexpr UINT ID_FONT_STYLE = 1004;
inline constexpr UINT ID_FONT_SIZE = 1005;
inline constexpr UINT ID_FONT_COLOUR = 1006;
inline constexpr UINT ID_FONT_FACE_BOX = 1007;
inline constexpr UINT ID_FONT_STYLE_BOX = 1008;
inline constexpr UINT ID_FONT_SIZE_BOX = 1009;

class CFontSelectView : public CUSkinView {
 public:
  explicit CFontSelectView(int generation) : generation_(generation) {}

  void SetConfirmationText(const CString& text) { confirmationText_ = text; }
  void SetMode(CWnd* owner, int mode);
  void SetValues(const CString& face, int italic, int bold, float scale, COLORREF colour);
  void DetachOwner() { owner_ = 0; }

  // What the controls show and what OK would hand back.
  CString FaceText() const;
  int StyleIndex() const;
  CString SizeText() const;
  CStringArray SizeTexts() const;
  const CString& PreviewTag() const { return previewTag_; }
  FONT_SELECTION Selection() const;
  // A user's choice in the lists (generation 2: in the boxes' pop-up lists).
  void ChooseFace(const CString& face);
  void ChooseStyle(int index);
  void ChooseSize(const CString& size);
  void OnOK();

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnCancel();
  void OnColour();
  void OnFaceChanged();
  void OnFaceBox();
  void OnStyleBox();
  void OnSizeBox();
  LRESULT OnListSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);

 private:
  bool BaseFontMode() const { return mode_ == kFontSelectBaseFont; }
  bool PointMode() const;
  void CreateFirstGeneration();
  void CreateSecondGeneration();
  void FillSizeList();
  void UpdatePreview();
  void Submit();
  void TrackBox(CUSkinButton& button, int widenLeft, const CStringArray& items, CString* text);
  CRect FaceBox() const { return CRect(20, 80, 162, 110); }
  CRect StyleBox() const { return CRect(172, 80, 286, 110); }
  CRect SizeBox() const { return CRect(296, 80, 378, 110); }

  int generation_;
  HWND owner_ = 0;
  int mode_ = kFontSelectFull;
  CString confirmationText_;
  // The preview's values.
  CString face_;
  int italic_ = 0;
  int bold_ = 0;
  float previewScale_ = 1.04f;
  COLORREF colour_ = 0;
  CString previewTag_;
  // What the second generation's boxes show, and the scale it was opened with.
  CString faceText_;
  CString styleText_;
  CString sizeText_;
  CString openedSizeText_;
  float openedScale_ = 1.0f;

  CUSkinButton closeButton_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton colourButton_;
  CFontPreviewCombo faceCombo_;
  CUDropDownList styleList_;
  CUDropDownList sizeList_;
  CUSkinButton faceBoxButton_;
  CUSkinButton styleBoxButton_;
  CUSkinButton sizeBoxButton_;
  CUFont* titleFont_ = nullptr;
  CUFont* labelFont_ = nullptr;
  CUFont* fallbackFont_ = nullptr;
};

class CFontSelectWindow : public CUSkinFrameWnd {
 public:
  explicit CFontSelectWindow(int generation = 1) : view_(generation), generation_(generation) {}

  BOOL OpenFontSelect(const CRect& rect, const FontSelectRequest& request);
  void DetachOwner();
  CFontSelectView& View() { return view_; }
  HWND Owner() const { return owner_; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CFontSelectView view_;
  int generation_;
  HWND owner_ = 0;
  FontSelectRequest request_;
};

class CFontSelectWindow2 : public CFontSelectWindow {
 public:
  CFontSelectWindow2() : CFontSelectWindow(2) {}
};

// The factory's creator of WindowKind::FontSelection (args: a FontSelectRequest).
void InstallFontSelectWindowCreator();
