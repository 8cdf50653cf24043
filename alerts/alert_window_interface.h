#pragma once
// What both generations of the alert and confirm box share (window kind 9): the
// caller's values, the show call the window factory makes, where a box of a size
// stands, and how an answer reaches the window that asked. An answer's lParam is a
// heap copy of the caller's reply list that the receiver deletes, sent or posted
// alike, so a posted answer never points into a box that is gone; an answer to a
// window that is gone is freed here. The frame's window text is the title, else
// "Quorvex7". Boxes delete themselves when their window is destroyed.
#include <optional>

#include "alerts/alert_window_messages.h"
#include "common/window_factory.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

// The speech timer of both views and its delay.
inline constexpr UINT_PTR kAlertSpeechTimer = 1000;
inline constexpr UINT kAlertSpeechDelayMs = 1000;

// The views of both generations speak the box's text once, a second after opening,
// so that the screen reader reads a box that is already on the screen.
class CAlertSpeakingView : public CUSkinView {
 protected:
  void StartSpeechTimer(const CString& text);
  void OnTimer(UINT_PTR id);
  LRESULT OnSpeakAlert(WPARAM wParam, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CString spokenText_;
};

class CAlertWindowInterface : public CUSkinFrameWnd {
 public:
  // Stores the values, sizes and places the box and creates its frame (hidden);
  // FALSE when the frame could not be made (the object is then the caller's).
  virtual BOOL ShowAlert(const ALERT_WINDOW_PARAM& param) = 0;

  CStringArray GetWindowKeys() const override;
  const ALERT_WINDOW_PARAM& Param() const { return param_; }
  bool IsConfirm() const { return param_.kind == ALERT_KIND_CONFIRM; }

  // Where a box of this size opens: over the owner's window rectangle, or in the
  // middle of the screen while the main window is minimised (or without an owner).
  // A hidden main window is shown and raised first.
  static CRect PlaceBox(HWND owner, const CSize& size);

  // The text's lines: "\r\n", "\n\r", "\n" and a lone "\r" each end one line; a
  // last line without a break is counted, no empty line follows a last break.
  static CStringArray TextLines(const CString& text);
  // The widest line and one line height per line, as GDI text output draws the font
  // or, drawnByGdiPlus, as the wider and taller of it and GDI+.
  static CSize MeasureText(const CString& text, CUFont* font, bool drawnByGdiPlus = false);
  static int LineHeight(CUFont* font, bool drawnByGdiPlus = false);
  static int TextWidth(const CString& line, CUFont* font, bool drawnByGdiPlus = false);

  // The box's actions; each ends the box (the object is gone when they return).
  virtual void RunOk() = 0;
  virtual void RunCancel() = 0;

 protected:
  BOOL CreateBox(const ALERT_WINDOW_PARAM& param, const CSize& size);
  // WM_CREATE's shared part: the window kind, the keys and the window text.
  void TakeBoxIdentity();
  // TRUE the first time: the box's one action may run.
  bool BeginAction();
  // The end of an action: the answer (when there is one) to the answer window, sent
  // or posted; then the owner closed when the caller asked for it, the box closed
  // and the caller's focus window focused. The object is gone when this returns
  // (also when the answer's receiver closed the box itself).
  void AnswerAndClose(std::optional<WPARAM> answer, bool post);
  // WM_DESTROY's shared part: UM_ALERT_CLOSED to the parent when asked for.
  void NotifyParentOfClose();
  // The frame messages both generations answer alike: the view fills the frame and
  // keeps the focus, the frame's OK and Cancel commands run the actions. True with
  // the result when the message was one of them.
  bool HandleFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  virtual CWnd& ContentView() = 0;

  ALERT_WINDOW_PARAM param_;

 private:
  void DeliverAnswer(WPARAM value, bool post);

  bool acted_ = false;
};

// The factory's creator: the second generation where the alert kind's variant is 2
// (the SITE11 edition), the first otherwise. Null when the frame failed.
IOpenFrame* CreatePlainAlertWindow(const ALERT_WINDOW_PARAM& param);
