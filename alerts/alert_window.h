#pragma once
// The plain alert and confirm box (window kind 9): the text and one or two buttons.
// The skinned look replaces it behind the same window-factory call. The box deletes
// itself when it is destroyed.
#include "common/window_factory.h"
#include "platform/window/button.h"
#include "platform/window/static_ctrl.h"
#include "platform/window/wnd.h"

class CAlertWindow : public CWnd, public IOpenFrame {
 public:
  // Creates the box hidden and adds it to the open-window list; null on failure.
  static CAlertWindow* Open(const ALERT_WINDOW_PARAM& param);

  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_ALERT; }
  CStringArray GetWindowKeys() const override;

  const ALERT_WINDOW_PARAM& Param() const { return param_; }
  CButton& FirstButton() { return first_; }
  CButton& SecondButton() { return second_; }

  static constexpr int kWidth = 320;
  static constexpr int kHeight = 150;

 protected:
  explicit CAlertWindow(const ALERT_WINDOW_PARAM& param);
  void OnFirstButton();
  void OnSecondButton();
  void OnClose();
  void OnDestroy();
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  bool IsConfirm() const { return param_.kind == ALERT_KIND_CONFIRM; }
  BOOL CreateBox();
  void Answer(WPARAM value);

  ALERT_WINDOW_PARAM param_;
  CStatic text_;
  CButton first_;
  CButton second_;
  bool answered_ = false;
};

// The factory's creator of the plain box.
IOpenFrame* CreatePlainAlertWindow(const ALERT_WINDOW_PARAM& param);
