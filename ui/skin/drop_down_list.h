#pragma once
// The drop-down list: a button showing the selected item (text, picture or colour
// swatch) on a three-slice skin that opens a skinned pop-up menu of all items when
// clicked (or on Enter or Space). Up and Down step through the items without the
// menu. Every selection is posted to the parent.
#include <memory>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/window/button.h"

class CUFont;

// wParam the selected index, lParam the control.
constexpr UINT UM_DROPDOWN_SELECTED = WM_USER + 3;
// Next and previous item (the skinned edits' Down and Up numbers).
constexpr UINT UM_DROPDOWN_NEXT = WM_USER + 568;
constexpr UINT UM_DROPDOWN_PREVIOUS = WM_USER + 569;

struct DROPDOWNLIST_ITEM {
  std::unique_ptr<Gdiplus::Image> picture;  // may be null
  CString picturePath;
  CString key;
  CString text;
  COLORREF value = 0;  // non-zero marks a colour item
};

class CUDropDownList : public CButton {
 public:
  CUDropDownList();
  ~CUDropDownList() override;

  void AddItem(const CString& key, const CString& text);
  void AddImageItem(const CString& picturePath, const CString& text);
  // A colour item (a swatch in the control and in the menu when the text is empty).
  void AddColourItem(const CString& key, COLORREF value, const CString& text = CString());
  void SetItemImage(int index, const CString& picturePath, const CString& text);
  void ResetContent();
  int GetCount() const { return static_cast<int>(m_items.size()); }
  CString GetItemKey(int index) const;
  CString GetItemText(int index) const;
  int GetCurSel() const { return m_curSel; }
  void SetCurSel(int index);
  void SetSkin(const CString& normalImage, const CString& hoverImage, const CString& disabledImage, int fontSize,
               COLORREF textColour);
  // The skinned menu's item width is the control's less 22; these two are passed on.
  void SetMenuOptions(int iconOffset, int checkMargin);
  void SetLeftMargin(int pixels) { m_leftMargin = pixels; }

  std::vector<std::unique_ptr<DROPDOWNLIST_ITEM>> m_items;
  std::unique_ptr<Gdiplus::Image> m_normalImage;
  std::unique_ptr<Gdiplus::Image> m_hoverImage;
  std::unique_ptr<Gdiplus::Image> m_disabledImage;
  int m_mouseState = 1;  // 1 normal, 2 hover
  int m_curSel = -1;
  int m_fontSize = 0;
  CUFont* m_font = nullptr;
  COLORREF m_textColour = 0;
  int m_leftMargin = 0;
  BOOL m_gdiText = FALSE;
  int m_menuIconOffset = 15;
  int m_menuCheckMargin = 1;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return FALSE; }
  void OnSize(UINT type, int cx, int cy);
  void OnSetFocus(CWnd* previous);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  LRESULT OnNext(WPARAM wParam, LPARAM lParam);
  LRESULT OnPrevious(WPARAM wParam, LPARAM lParam);
  void ShowItemsMenu();
  CString MenuTextOf(const DROPDOWNLIST_ITEM& item) const;
  void SetMouseState(int state);
  Gdiplus::Image* SkinForState() const;
  void PaintSelection(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client);

 private:
  BOOL tracking_ = FALSE;
};
