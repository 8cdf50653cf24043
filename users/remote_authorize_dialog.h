#pragma once
// Before another user may control this PC (in the edition that asks for it), the
// user types the requester's id again; only the exact id (letter case included)
// confirms. Escape neither closes nor cancels; the close and cancel buttons do.
#include "ui/skin/skin_dialog.h"
#include "ui/skin/skin_edit.h"

class CUFont;

inline constexpr UINT IDC_REMOTE_AUTH_ID = 1001;

class CEditRemoteAuthorizeDialog : public CUSkinDialog {
 public:
  // ownId is taken for the callers' sake and not used.
  CEditRemoteAuthorizeDialog(CWnd* parent, const CString& title, const CString& expectedId, const CString& ownId);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void DrawDialogContent(CDC* dc, Gdiplus::Graphics* graphics, const CRect* rect) override;
  CUSkinEdit& IdEdit() { return edit_; }
  void SetConfirmText(const CString& text) { confirmText_ = text; }

 private:
  CUSkinEdit edit_;
  CString expectedId_;
  CString confirmText_;
  CUFont* font_ = nullptr;
};

// The main window's confirmation of a remote-control request with the dialog above.
bool ConfirmRemoteRequesterWithDialog(HWND parent, const CString& peerId, const CString& ownId);
