#pragma once
// The dial window (window kind 56, 315 x 144 centred on the main window): the user
// types an outside number and the web call service rings it from the own desk
// extension ("걸기", Enter), or hangs up the current call ("끊기"). It stays open after
// a call; its close buttons and Escape close it. User-interface thread only.
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

// The calling number from the own record's office piece: the whole piece, or with
// USE_SUB_STRING_PHONE_NUMBER "Y" its last four characters (of its first "/" part).
CString DialCallingNumber(const CString& officePiece, bool subString);

class CCallPhoneView : public CUSkinView {
 public:
  enum : UINT { kTitleClose = 1000, kClose = 1001, kNumber = 1003, kCall = 1101, kHangUp = 1102 };

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnCall();
  void OnHangUp();
  CUSkinEdit& NumberEdit() { return number_; }
  CUSkinButton& Button(UINT id);

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCommandId(UINT id);
  LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void Alert(const CString& text);

  CUFont* titleFont_ = nullptr;
  CUSkinButton closeButton_;
  CUSkinButton titleCloseButton_;
  CUSkinEdit number_;
  CUSkinButton callButton_;
  CUSkinButton hangUpButton_;
};

class CCallPhoneWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWidth = 315;
  static constexpr int kHeight = 144;

  // Centred on the parent's window rectangle, owned by it, not topmost.
  virtual BOOL Open(CWnd* parent);
  CCallPhoneView& View() { return view_; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CCallPhoneView view_;
};

// The quick menu's dial window: an open one restored and raised, else a new one over
// the main window.
HWND OpenCallPhoneWindow();
