#pragma once
// The window that asks for one name (the cloud box's new folder and rename): a
// title, a prompt in a grey band, a skinned edit with a hint, OK and Cancel. OK
// accepts only a name a file system can hold and hands it to the window that asked,
// with the caller's values; otherwise a message box names the forbidden characters
// and the window stays open. Not modal: the asking window stays usable. The frame
// deletes itself when it closes.
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

// Sent to the target window: wParam the name (const CString*), lParam the caller's
// values (const CStringArray*); both are valid only during the call.
constexpr UINT UM_NAME_ENTERED = WM_USER + 128;
constexpr UINT ID_NAME_EDIT = 1000;
constexpr UINT ID_NAME_OK = 1001;
constexpr UINT ID_NAME_CANCEL = 1002;
constexpr UINT ID_NAME_CLOSE = 1003;

// Whether a file or folder may be named so: no "..", not ".", none of \ / : * ? " < > |.
// An empty name passes (the cloud box answers it itself).
bool IsAcceptableName(const CString& name);
// The refusal text for the kind ("FILE" anywhere in it names files, else folders).
CString NameRefusedMessage(const CString& kind);
// The window size for a prompt of that extent: max(300, width + 50) x (height + 160).
CSize NameDialogSize(const CSize& promptExtent);

class CDialogView : public CUSkinView {
 public:
  BOOL CreateDialogView(const CString& title, const CString& prompt, const CString& hint, const CString& initialText,
                        const CStringArray& values, const RECT& rect, CWnd* parent, COLORREF backColour,
                        CWnd* target, const CString& kind);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

  CUSkinEdit& NameEdit() { return edit_; }
  CUSkinButton& OkButton() { return okButton_; }
  CUSkinButton& CancelButton() { return cancelButton_; }
  CUSkinButton& CloseButton() { return closeButton_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnOk();
  void OnCancelOrClose();
  DECLARE_MESSAGE_MAP()

 private:
  CUFont* titleFont_ = nullptr;
  CUFont* promptFont_ = nullptr;
  CString title_;
  CString prompt_;
  CString hint_;
  CString initialText_;
  CStringArray values_;
  CString kind_;
  CUSkinEdit edit_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton closeButton_;
  CWnd* target_ = nullptr;
};

class CDialogWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWindowKind = 21;

  virtual BOOL OpenDialog(const CString& title, const CString& prompt, const CString& hint,
                          const CString& initialText, CWnd* target, const CStringArray& values, const CString& kind);
  CDialogView& View() { return view_; }
  CStringArray GetWindowKeys() const override { return values_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CSize MeasurePrompt() const;

  CDialogView view_;
  CString title_;
  CString prompt_;
  CString hint_;
  CString initialText_;
  CUFont* promptFont_ = nullptr;
  CStringArray values_;
  CWnd* target_ = nullptr;
  CString kind_;
};

// Creates the window on the heap, opens it with these texts, shows it, keeps it on
// the virtual screen and brings it forward; null when it could not be made.
CDialogWindow* ShowDialogWindow(const CString& title, const CString& prompt, const CString& hint,
                                const CString& initialText, CWnd* target, const CStringArray& values,
                                const CString& kind);
