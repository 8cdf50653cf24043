#pragma once
// The modal question for one short text: a buddy's own nickname in the trees, a
// room's password in the conference list. OK takes the field's text as it stands
// (empty too: the caller decides what an empty text means); cancel keeps the value.
#include "common/tree_menu_services.h"
#include "ui/skin/skin_dialog.h"
#include "ui/skin/skin_edit2.h"

inline constexpr UINT IDC_CUSTOM_NICK_EDIT = 1001;

class CCustomNickDialog : public CUSkinDialog {
 public:
  CCustomNickDialog(CWnd* parent, const CString& title, const CString& initialText, const CString& hint);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void SetInitialFocus() override;
  void SetConfirmText(const CString& text) { confirmText_ = text; }
  CUSkinEdit2& TextEdit() { return edit_; }
  // The entered text after OK (the initial text before).
  CString GetValue() const { return value_; }

  // Password use: the field shows a mask for each character.
  int masked = 0;

 private:
  void LayOutEdit();
  CUSkinEdit2 edit_;
  CString value_;
  CString hint_;
  CString confirmText_;
};

// The nickname service over the dialog, for start-up to install.
bool AskCustomNicknameWithDialog(const CustomNickQuestion& question, CString& text);
