#pragma once
// The modal question for a buddy-group name: one edit of up to 16 characters under a
// grey band that asks for the new name (no band in the site's pop-up look). OK refuses a name that is already taken
// (compared exactly) and keeps the dialog open; the name is neither trimmed nor
// refused when empty, which the callers decide.
#include "common/group_name_asker.h"
#include "ui/skin/skin_dialog.h"
#include "ui/skin/skin_edit.h"

class CUFont;

inline constexpr UINT IDC_GROUP_NAME_EDIT = 1001;

class CEditGroupNameDialog : public CUSkinDialog {
 public:
  CEditGroupNameDialog(CWnd* parent, const CString& title, const CStringArray& takenNames, const CString& initialText);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void SetInitialFocus() override;
  void DrawDialogContent(CDC* dc, Gdiplus::Graphics* graphics, const CRect* rect) override;
  CUSkinEdit& NameEdit() { return edit_; }
  void SetConfirmText(const CString& text) { confirmText_ = text; }
  // The accepted name after OK (the initial text before).
  CString GetName() const { return name_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnSize(UINT type, int cx, int cy);

 private:
  static CRect NameEditRect(int clientWidth);
  CUSkinEdit edit_;
  CStringArray takenNames_;
  CString name_;
  CString confirmText_;
  CUFont* font_ = nullptr;
};

// The group-name service over the dialog, for start-up to install.
bool AskGroupNameWithDialog(const GroupNameQuestion& question, CString& name);
