#pragma once
// CDialog: a dialog window built from a registered template (title, size, child
// controls), shown modally by DoModal, which runs a nested event loop until
// EndDialog and returns its result, or modelessly by Create. While a modal dialog
// runs, its owner is disabled. Enter and Escape press OK and Cancel (IDOK,
// IDCANCEL), closing the window is Cancel.
#include <QEventLoop>
#include <memory>
#include <vector>

#include "platform/window/wnd.h"

using INT_PTR = std::intptr_t;

struct DialogItemTemplate {
  CString className;  // "Button", "Edit", "Static" or "msctls_progress32"
  CString text;
  DWORD style = WS_CHILD | WS_VISIBLE;
  CRect rect;
  UINT id = 0;
};

struct DialogTemplate {
  CString title;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  CSize size{300, 200};
  std::vector<DialogItemTemplate> items;
};

// Templates by resource id; a dialog whose id has no template gets an empty one.
void RegisterDialogTemplate(UINT templateId, const DialogTemplate& dialogTemplate);

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : templateId_(templateId), parentWnd_(parent) {}
  ~CDialog() override;

  virtual INT_PTR DoModal();
  // Modeless: creates the window and runs OnInitDialog.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  void EndDialog(int result);
  virtual BOOL OnInitDialog();
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  BOOL IsModal() const { return loop_ != nullptr; }
  UINT GetTemplateId() const { return templateId_; }

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL CreateFromTemplate(CWnd* parent);
  UINT templateId_ = 0;
  CWnd* parentWnd_ = nullptr;
  QEventLoop* loop_ = nullptr;
  bool ended_ = false;
  int result_ = -1;
  std::vector<std::unique_ptr<CWnd>> controls_;
};

// A message box with the MB_ buttons, run modally over the owner; returns IDOK,
// IDCANCEL, IDYES, IDNO, IDRETRY (IDCANCEL when closed without a choice).
int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type);
int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);
