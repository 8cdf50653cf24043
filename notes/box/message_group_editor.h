#pragma once
// CMessageGroupEditor: the "쪽지함 설정" pop-up in which the user edits one of his or
// her own notes box folders: its name, its label colour and, where received notes
// are sorted into folders, the three rules (receiver, sender, keyword; each one
// plain text of at most 30 characters) that file them. Rules belong only to folders
// directly under "받은쪽지함"; for any other folder the rule edits are empty and
// take neither clicks nor focus, and saving stores empty rules.
//
// The tree makes one pop-up on first use and reuses it for every folder. Close and
// Cancel only hide it; OK stores the row, updates the tree's record (the name only
// when one was typed), tells the tree to repaint and hides. The pop-up deletes
// itself once its window is gone. User-interface thread only.
#include <memory>

#include "platform/window/wnd.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit2.h"

class CUFont;
struct MSGBOXTREEITEM;

class CMessageGroupEditor : public CWnd {
 public:
  static constexpr UINT kClose = 1000;
  static constexpr UINT kOk = 1001;
  static constexpr UINT kCancel = 1002;
  static constexpr UINT kNameEdit = 1003;
  static constexpr UINT kColour = 1004;
  static constexpr UINT kSenderRule = 1005;
  static constexpr UINT kReceiverRule = 1006;
  static constexpr UINT kKeywordRule = 1007;
  static constexpr int kWidth = 300;
  static constexpr int kRuleLimit = 30;

  CMessageGroupEditor();
  ~CMessageGroupEditor() override;

  // The hidden pop-up for the folder, owned through the tree.
  virtual BOOL Create(MSGBOXTREEITEM* folder, CWnd* ownerTree);
  void ShowForFolder(MSGBOXTREEITEM* folder);
  // The folder it edits was deleted: hidden, and it forgets the record.
  void HideForDeletedFolder();

  // 350 high, or 180 without the folder rules.
  static int Height();
  MSGBOXTREEITEM* Folder() const { return folder_; }
  COLORREF WorkingColour() const { return colour_; }
  bool RulesApply() const;
  CUSkinEdit2& NameEdit() { return nameEdit_; }
  CUSkinEdit2& RuleEdit(UINT id);
  CUSkinButton& OkButton() { return okButton_; }
  CUSkinButton& CancelButton() { return cancelButton_; }

  void Save();
  void ChooseColour();

 protected:
  DECLARE_MESSAGE_MAP()
  void PostNcDestroy() override { delete this; }
  int OnCreate(LPCREATESTRUCT cs);
  void OnTimer(UINT_PTR id);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnCloseCommand();
  void OnOkCommand() { Save(); }
  void OnColourCommand() { ChooseColour(); }

 private:
  void CreateEdit(CUSkinEdit2& edit, UINT id, const CString& hint, const CRect& rect, bool limited);
  void FillRules();
  void PaintLabel(CDC& dc, CUFont* font, const CString& text, int x, int y, COLORREF colour);

  MSGBOXTREEITEM* folder_ = nullptr;
  CWnd* owner_ = nullptr;
  COLORREF colour_ = 0;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
  CUSkinButton closeButton_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton colourButton_;
  CUSkinEdit2 nameEdit_;
  CUSkinEdit2 senderEdit_;
  CUSkinEdit2 receiverEdit_;
  CUSkinEdit2 keywordEdit_;
};
