#pragma once
// CComboBox: a list of texts with one chosen item (CBS_DROPDOWNLIST), or with an
// edit field (CBS_DROPDOWN). The parent gets CBN_SELCHANGE when the user picks an
// item (not when the program sets one), CBN_DROPDOWN and CBN_CLOSEUP around the
// list, and CBN_SETFOCUS / CBN_KILLFOCUS. A subclass that handles WM_PAINT draws the
// closed control itself.
#include "platform/window/wnd.h"

class QComboBox;

class CComboBox : public CWnd {
 public:
  ~CComboBox() override { DestroyWindow(); }
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int AddString(const CString& text);
  int InsertString(int index, const CString& text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int FindStringExact(int startAfter, const CString& text) const;
  int SelectString(int startAfter, const CString& text);
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnWidgetCreated() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool SetControlText(const CString& text) override;
  bool GetControlText(CString* text) const override;

 private:
  QComboBox* Combo() const;
  bool dropped_ = false;
};
