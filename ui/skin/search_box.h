#pragma once
// The search fields of lists, trees, pickers and tabs: skinned edits with a search
// icon (or magnifier) and a delete button drawn inside. Enter, or a click on the
// icon, asks the owner for a search; the delete button empties the field and says
// so. Typing itself is reported by the edit (UM_EDIT_CHANGED).
#include <memory>

#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_edit2.h"

// wParam the search box object (CUSearchTextInput* or CUSearchTextInput2*), lParam 0.
constexpr UINT UM_SEARCH_REQUEST = WM_USER + 260;
// wParam the command id, lParam the box's window handle.
constexpr UINT UM_SEARCH_CLEARED = WM_USER + 514;
// The same in the editions whose search boxes carry the icon at the right; 0 and 0.
constexpr UINT UM_SEARCH_CLEARED_SITE = WM_USER + 640;

namespace qv {
// What both generations do before translation: Enter posts UM_SEARCH_REQUEST and is
// consumed; other keys repaint the box; a press turns the Hangul input mode on.
// True when the message is consumed.
bool PreTranslateSearchMessage(CWnd& box, HWND innerEdit, WPARAM requestObject, MSG* msg);
}  // namespace qv

class CUSearchTextInput : public CUSkinEdit {
 public:
  CUSearchTextInput();

  void Setup(const CString& normalImage, const CString& focusedImage, const CString& disabledImage,
             COLORREF background, COLORREF textColour, int fontHeight, const CString& iconNormal,
             const CString& iconFocused, const CString& iconDisabled, const CString& hint,
             const CString& deleteImage, int commandId, const CString& stripIcon);
  int GetCommandId() const { return m_commandId; }
  // The count and limit the counting edition shows left of the delete button; the
  // inner edit is narrowed so that it never covers them.
  void SetCounter(int value, int maximum);

  std::unique_ptr<Gdiplus::Image> m_iconNormal;
  std::unique_ptr<Gdiplus::Image> m_iconFocused;
  std::unique_ptr<Gdiplus::Image> m_iconDisabled;
  std::unique_ptr<Gdiplus::Image> m_defaultDeleteImage;
  CRect m_deleteRect;
  std::unique_ptr<Gdiplus::Image> m_deleteImage;
  std::unique_ptr<Gdiplus::Image> m_stripIcon;
  int m_iconRight = 0;
  int m_commandId = -1;
  CUFont* m_searchFont = nullptr;
  CRect m_iconRect;
  int m_counterValue = -1;
  int m_counterMax = -1;
  int m_baseRightMargin = 0;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  bool DrawsCounter() const;
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnDestroy();
  int IconWidth() const;
  Gdiplus::Image* DeleteImage() const;
  void PaintIcon(Gdiplus::Graphics& graphics, const CRect& client);
  void PaintDeleteButton(Gdiplus::Graphics& graphics, const CRect& client);
  void PaintCounter(CDC& dc);
};

class CUSearchTextInput2 : public CUSkinEdit2 {
 public:
  CUSearchTextInput2();

  void SetSearchIconImage(const CString& path, int margin);

  std::unique_ptr<Gdiplus::Image> m_magnifier;
  CRect m_magnifierRect;
  int m_magnifierMargin = 0;
  int m_magnifierIndex = 0;  // 1 while the field has text
  CUFont* m_searchFont = nullptr;
  int m_magnifierInert = 0;
  int m_commandId = -1;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  void LayOut(int cx, int cy) override;
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnDestroy();
};
