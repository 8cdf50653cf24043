#pragma once
// CEdit: single-line (QLineEdit) and multi-line (ES_MULTILINE, QPlainTextEdit) text
// fields with the ES_ styles the client uses (password, read-only, number, upper
// and lower case, alignment). The parent gets EN_SETFOCUS and EN_KILLFOCUS, and
// EN_UPDATE then EN_CHANGE after every change of the text, typed or set.
#include "platform/window/wnd.h"

class QLineEdit;
class QPlainTextEdit;

class CEdit : public CWnd {
 public:
  ~CEdit() override { DestroyWindow(); }
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetLimitText(UINT max);
  void LimitText(int max = 0) { SetLimitText(static_cast<UINT>(max)); }
  UINT GetLimitText() const;
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  void ReplaceSel(const CString& text, BOOL canUndo = FALSE);
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  // 0 shows the text; any other character hides it (shown as the desktop's mask).
  void SetPasswordChar(wchar_t ch);
  wchar_t GetPasswordChar() const { return passwordChar_; }
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  BOOL Undo();
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  BOOL SetCueBanner(const CString& text);

  QLineEdit* LineEdit() const;
  QPlainTextEdit* TextEdit() const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnWidgetCreated() override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool SetControlText(const CString& text) override;
  bool GetControlText(CString* text) const override;

 private:
  void TextChanged();
  wchar_t passwordChar_ = 0;
  UINT limit_ = 0;
  bool modified_ = false;
};
