#pragma once
// The second-generation skinned text input of the newer dialogs: state images with
// one-pixel borders per state, the hint shown also while focused and empty, a
// typing font for non-empty text, clear and show-password buttons drawn inside the
// frame from four-frame strips, a grey label and a length counter at the right.
// Owners set the look's public members directly after creating it.
#include "ui/skin/skin_edit.h"

class CUChildEdit2 : public CUChildEdit {
 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, Gdiplus::ARGB background,
                      Gdiplus::ARGB textColour, BOOL password, short horizontalAlign, short verticalAlign,
                      Gdiplus::ARGB focusedBackground);
  using CUChildEdit::Create;

  Gdiplus::ARGB m_secondHintColour = 0xFF000000u;
  CUFont* m_typingFont = nullptr;
  int m_hasText = 0;
  int m_caretRefresh = 0;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  void OnPaint();
  void OnSetFocus(CWnd* previous);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnChange();
  void MoveCaretToEnd();
};

class CUSkinEdit2 : public CEdit {
 public:
  CUSkinEdit2();
  ~CUSkinEdit2() override;

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void CreateEdit(COLORREF background, COLORREF textColour, const CString& face, int fontHeight, short horizontalAlign,
                  BOOL password, int backgroundAlpha, int verticalAlign, BOOL multiLine, COLORREF focusedBackground,
                  BOOL bold);
  void CreateEditWithImages(const CString& normalImage, const CString& focusedImage, const CString& disabledImage,
                            COLORREF background, COLORREF textColour, const CString& face, int fontHeight,
                            short horizontalAlign, BOOL password, int backgroundAlpha, int verticalAlign,
                            BOOL multiLine, COLORREF focusedBackground);
  void SetDeleteButtonImage(const CString& path, int rightMargin);
  void SetViewButtonImage(const CString& path, int rightMargin);
  void SetCounterStyle(int fontHeight, int gap, COLORREF lengthColour, COLORREF limitColour);
  void SetLeftMargin(int pixels);
  void SetRightMargin(int pixels);
  void SetTextScrollEnd(const CString& text);
  void SetText(const CString& text);
  CString GetText() const;
  int GetTextLength() const;
  UINT GetLimitText() const;
  void SetLimitText(UINT count);
  void SetSel(int start, int end);
  BOOL SetNotifyOnClick(BOOL on);
  bool IsActiveLook() const;
  // The hint: its text and colours (click flag set / cleared) on the inner edit.
  void SetHint(const CString& hint, COLORREF colour, COLORREF secondColour);
  void SetTypingFont(CUFont* font);

  CUChildEdit2& InnerEdit() { return m_edit; }
  void ClearText();
  void TogglePasswordView();

  COLORREF m_background = 0;
  COLORREF m_textColour = 0;
  CUChildEdit2 m_edit;
  CUFont* m_font = nullptr;
  int m_fontHeight = 0;
  short m_horizontalAlign = 0;
  int m_backgroundAlpha = 255;
  int m_gradient = 0;
  COLORREF m_gradientEnd = 0;
  CUFont* m_secondFont = nullptr;
  int m_keepActiveWithText = 1;
  int m_focusedLook = 1;
  int m_leftMargin = 5;
  int m_rightMargin = 5;
  int m_iconX = 0;
  int m_state = 1;  // 1 unfocused, 2 focused, 4 error look
  std::unique_ptr<Gdiplus::Image> m_normalImage;
  std::unique_ptr<Gdiplus::Image> m_focusedImage;
  std::unique_ptr<Gdiplus::Image> m_disabledImage;
  int m_iconHidden = 0;
  std::unique_ptr<Gdiplus::Image> m_icon;
  std::unique_ptr<Gdiplus::Image> m_activeIcon;
  int m_extraLeftIndent = 0;
  int m_borderSides = 0;  // 1 left, 2 right, 4 top, 8 bottom
  COLORREF m_borderColours[4] = {0, 0, 0, 0};  // normal, focused, disabled, error
  int m_mouseState = 1;
  std::unique_ptr<Gdiplus::Image> m_clearImage;
  CRect m_clearRect;
  int m_clearIndex = 0;
  int m_clearMargin = 0;
  std::unique_ptr<Gdiplus::Image> m_viewImage;
  CRect m_viewRect;
  int m_viewIndex = 0;
  int m_viewMargin = 0;
  int m_revealed = 0;
  int m_verticalAlign = 0;
  CUFont* m_labelFont = nullptr;
  int m_labelFontHeight = 16;
  COLORREF m_labelColour = RGB(136, 136, 136);
  CString m_label;
  int m_labelWidth = 0;
  CUFont* m_counterFont = nullptr;
  int m_counterFontHeight = 14;
  int m_counterGap = 10;
  COLORREF m_lengthColour = RGB(0, 117, 203);
  COLORREF m_limitColour = 0;
  int m_counterOn = 0;
  int m_counterWidth = 0;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* previous);
  void OnDestroy();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnEditFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditChanged(WPARAM wParam, LPARAM lParam);
  void OnClearCommand() { ClearText(); }

  void CreateInner(COLORREF background, COLORREF textColour, const CString& face, short horizontalAlign,
                   BOOL password, int backgroundAlpha, int verticalAlign, BOOL multiLine, COLORREF focusedBackground,
                   int weight);
  // Derived boxes keep other room at the right; both place the inner edit alike.
  virtual void LayOut(int cx, int cy);
  void PlaceInnerEdit(int cx, int cy, int reserve);
  void RelayOut();
  bool HasText() const { return m_edit.m_hasText != 0; }
  void DrawStateFrame(CDC& dc, Gdiplus::Graphics& graphics, int type, const CRect& client);
  void DrawStateImage(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const CRect& client);
  void DrawBorder(CDC& dc, const CRect& client, COLORREF colour);
  int DrawLabel(CDC& dc, const CRect& client);
  int DrawInsideButton(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int index, int margin, int reserve,
                       const CRect& client, CRect* hit);
  void DrawCounter(CDC& dc, const CRect& client, int reserve, int band);
  void DrawIcon(Gdiplus::Graphics& graphics, const CRect& client);
};
