#pragma once
// The first-generation skinned text input: a frame window drawn from skin images
// (or a fill) hosting an inner edit that does the typing. The inner edit paints
// its own text, the grey hint of an empty field and the password mask while it is
// unfocused, and the desktop's standard edit while focused. Both windows post
// (never send) the messages of skin_edit_messages.h.
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/window/edit.h"
#include "ui/skin/skin_edit_messages.h"

class CUFont;
class CBrush;

// The window classes the tab-order walk and focus ring look for.
inline const CString kSkinEditClass = QStringLiteral("VornelSkinEdit");
inline const CString kChildEditClass = QStringLiteral("VornelChildEdit");

class CUChildEdit : public CEdit {
 public:
  CUChildEdit();
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, Gdiplus::ARGB background,
                      Gdiplus::ARGB textColour, BOOL password, const CString& hint, Gdiplus::ARGB hintColour,
                      short horizontalAlign, short verticalAlign, Gdiplus::ARGB focusedBackground, BOOL standardPaint);
  using CEdit::Create;

  CWnd* m_owner = nullptr;
  CBrush* m_backgroundBrush = nullptr;
  Gdiplus::ARGB m_hintColour = 0xFF000000u;
  int m_focused = 0;
  int m_password = 0;
  int m_clickFlag = 1;
  CString m_hint;
  short m_horizontalAlign = 0;
  short m_verticalAlign = 0;
  int m_standardPaint = 0;
  CUFont* m_font = nullptr;
  int m_gdiText = 0;
  CString m_spokenText;
  Gdiplus::ARGB m_background = 0xFF000000u;
  Gdiplus::ARGB m_textColour = 0xFF000000u;
  Gdiplus::ARGB m_focusedBackground = 0xFF000000u;
  int m_gradient = 0;
  COLORREF m_gradientEnd = 0;

  // The text shown while unfocused: the window text, or one "●" per character.
  CString DisplayText() const;
  // The standard edit's colours (what the reflected colour message gives on Windows).
  void ApplyStandardColours();

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSetFocus(CWnd* previous);
  void OnKillFocus(CWnd* next);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnUpdate();
  void OnChange();
  void PaintBackground(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client);
  void PaintText(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client);
  WPARAM FrameObject() const { return reinterpret_cast<WPARAM>(m_owner); }
  CWnd* FrameParent() const { return m_owner != nullptr ? m_owner->GetParent() : nullptr; }
  // Tab, Enter, Up and Down go where both generations send them; false for any other key.
  bool PostNavigationKey(UINT key);
};

class CUSkinEdit : public CEdit {
 public:
  CUSkinEdit();
  ~CUSkinEdit() override;

  // The owner's creation of the frame window (under the frame class).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void CreateEdit(const CString& normalImage, const CString& focusedImage, const CString& disabledImage,
                  COLORREF background, COLORREF textColour, int fontHeight, short horizontalAlign, BOOL password,
                  const CString& hint, COLORREF hintColour, int backgroundAlpha, int verticalAlign, BOOL multiLine,
                  COLORREF focusedBackground, BOOL standardPaint);
  void SetText(const CString& text);
  CString GetText() const;
  void SetTextColors(COLORREF background, COLORREF textColour);
  void SetEditable(BOOL editable);
  void SetBold(BOOL bold);
  void SetLeftMargin(int pixels);
  void SetRightMargin(int pixels);
  int GetRightMargin() const { return m_rightMargin; }
  void SetLimitText(UINT count);
  void SetSel(int start, int end);
  BOOL SetNotifyOnClick(BOOL on);
  void ApplyNotifyOnClick(BOOL on);
  void AddStyle(DWORD bits);
  void SetSpokenText(const CString& text);

  CUChildEdit& InnerEdit() { return m_edit; }
  int FocusLook() const { return m_focusLook; }

  COLORREF m_background = 0;
  COLORREF m_textColour = 0;
  CUChildEdit m_edit;
  CUFont* m_font = nullptr;
  int m_fontHeight = 0;
  short m_horizontalAlign = 0;
  int m_editable = 1;
  int m_bold = 0;
  int m_backgroundAlpha = 255;
  int m_gradient = 0;
  COLORREF m_gradientEnd = 0;
  int m_leftMargin = 0;
  int m_rightMargin = 0;
  int m_focusLook = 0;
  std::unique_ptr<Gdiplus::Image> m_normalImage;
  std::unique_ptr<Gdiplus::Image> m_focusedImage;
  std::unique_ptr<Gdiplus::Image> m_disabledImage;
  int m_verticalAlign = 0;
  int m_standardPaint = 0;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnPaint();
  void PaintFrame(CDC& mem, const CRect& client);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* previous);
  void OnDestroy();
  LRESULT OnEditFocus(WPARAM wParam, LPARAM lParam);
  void LayOut(int cx, int cy);
  void RelayOut();
  void DrawThreeSlice(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const CRect& client);
  CUFont* MakeFont(int weight) const;
  void InvalidateUnderEdit();
};

// Draws `image` in three slices: the left and right caps at their own widths, the
// middle stretched between them; the picture's rows span the client height.
void DrawMarginSlices(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int leftCap, int rightCap,
                      const CRect& client);
