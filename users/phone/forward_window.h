#pragma once
// The call-forwarding window ("착신 전환", window kind 37, 325 x 154): the user has the
// desk phone's calls forwarded to a number ("전환") or cancels it ("해제") through the
// web call service's FORWARDING_URL. Only a 200 from the service changes the stored
// state (USE_FORWARD_CALL) and the buttons; any other answer keeps them and says so.
// The whole feature acts only with Client.ini SUPPORT_FORWARD_CALL "Y".
#include "platform/window/messages.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_view.h"

class CUFont;

// The service's answer to the view: wParam the HTTP status (0: no answer).
inline constexpr UINT UM_FORWARDING_ANSWER = WM_USER + 1183;

class CForwardView : public CUSkinView {
 public:
  enum : UINT { kTitleClose = 1000, kClose = 1001, kNumber = 1003, kForward = 1101, kCancel = 1102 };

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void OnForward();
  void OnCancelForward();
  CUSkinEdit& NumberEdit() { return number_; }
  CUSkinButton& Button(UINT id);
  bool Forwarding() const { return forwarding_ != 0; }
  // The request waiting for the service's answer (empty: none).
  bool Waiting() const { return waiting_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCommandId(UINT id);
  LRESULT OnForwardingAnswer(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void SendForwarding(const CString& number, bool turnOn);
  void ShowState(bool on);

  CUFont* titleFont_ = nullptr;
  CUSkinButton closeButton_;
  CUSkinButton titleCloseButton_;
  CUSkinLabel caption_;
  CUSkinEdit number_;
  CUSkinButton forwardButton_;
  CUSkinButton cancelButton_;
  int forwarding_ = 0;
  CString storedNumber_;
  bool waiting_ = false;
  bool askedOn_ = false;
};

class CForwardWindow : public CUSkinFrameWnd {
 public:
  virtual BOOL Open(const CRect& rect);
  CForwardView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CForwardView view_;
};

// Installs the creator of SecondaryWindow::Forward.
void InstallForwardWindowCreator();
