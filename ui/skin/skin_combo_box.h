#pragma once
// The skinned combo box: a first-generation skinned edit with a 30-pixel arrow
// zone at its right edge. A click there drops the items as a skinned pop-up menu
// exactly under the control and as wide as it; Up and Down in the edit step
// through the items without wrapping. The parent learns of every choice by a
// posted message with the item index; the edit text changes only on a step (the
// parent sets it for a menu choice, usually with SelectItem).
#include "ui/skin/skin_edit.h"

// wParam the item index, lParam the combo's window handle.
constexpr UINT UM_COMBO_SELECTED = WM_USER + 22;
// The account pick menu: wParam an owned CString (qv::PostOwned) of the whole chosen
// entry, lParam the combo's handle; on dismissal UM_COMBO_PICK_NONE with an owned
// CString of the prompt and 0. The receiver takes it with qv::TakePosted.
constexpr UINT UM_COMBO_PICKED = WM_USER + 323;
constexpr UINT UM_COMBO_PICK_NONE = WM_USER + 371;

class CUSkinComboBox : public CUSkinEdit {
 public:
  static constexpr int kArrowZoneWidth = 30;
  static constexpr UINT kFirstItemCommand = 1000;
  static constexpr UINT kEmptyListCommand = 999;

  void CreateCombo(const CString& normalImage, const CString& focusedImage, const CString& disabledImage,
                   COLORREF background, COLORREF textColour, int fontHeight, short horizontalAlign,
                   const CString& hint, COLORREF hintColour, int backgroundAlpha, int verticalAlign,
                   COLORREF focusedBackground);
  // Replaces the items, each in the site's wording.
  void SetItems(const CStringArray& items);
  const CStringArray* GetItems() const { return &m_items; }
  CString GetItemText(int index) const { return m_items.at(index); }
  // The first item equal to the edit's text, -1 when none.
  int FindTextIndex() const;
  void SelectItem(int index);
  void SetText(const CString& text) { CUSkinEdit::SetText(text); }
  void SetEditable(BOOL editable);
  BOOL SetDropOnClick(BOOL on);
  // Offers the entries ("key/label": the label is shown) below the control.
  void ShowUserPickMenu(const CStringArray& entries);

  CStringArray m_items;
  int m_dropOnClick = 1;
  int m_comboEditable = 1;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  LRESULT OnEditDownKey(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditUpKey(WPARAM wParam, LPARAM lParam);
  bool InArrowZone(CPoint point) const;
  void UpdateArrowCursor(CPoint point);
  void DropItems();
  void StepTo(int index);
  void PostToParent(UINT message, WPARAM wParam, LPARAM lParam);
  void PostTextToParent(UINT message, const CString& text, LPARAM lParam);
};
