#pragma once
// CMessageTimeSelector: the reserved-send ("예약 전송") pop-up in which the user
// switches reserved sending on or off and chooses the date, hour and minute. It
// reports to its owner by UM_RESERVED_TIME (sent: an owned "yyyymmddhhmm" and the
// check state) and UM_NOTE_RESERVE_HINT (posted: an owned display text), on the check
// box, a picked date and OK; cancel and close report nothing. It judges no time.
// Titled "<APP_NAME> Picker", so owners close an open one first (CloseOpenPickers):
// one at a time. Allocate with new; it deletes itself when its window goes.
#include "notes/write/reserved_time_texts.h"
#include "platform/window/wnd.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"

class CUFont;

class CMessageTimeSelector : public CWnd {
 public:
  static constexpr UINT kDateCombo = 1002;
  static constexpr UINT kHourCombo = 1003;
  static constexpr UINT kMinuteCombo = 1004;
  static constexpr UINT kClose = 1005;
  static constexpr UINT kReserveCheck = 1006;
  static constexpr UINT kOk = 1007;
  static constexpr UINT kCancel = 1008;
  static constexpr int kHeight = 140;

  CMessageTimeSelector(const CString& initialTime, int reserved);
  ~CMessageTimeSelector() override;

  // Creates the pop-up (not shown) at the point, kept inside the work area.
  BOOL CreatePicker(CWnd* parent, CPoint point, CWnd* owner, const CString& initialTime);
  static CString PickerTitle();
  // Posts WM_CLOSE to the open picker of this program, if any.
  static void CloseOpenPickers();

  BOOL PreTranslateMessage(MSG* msg) override;

  CUSkinCheckBox& ReserveCheck() { return reserveCheck_; }
  CUSkinComboBox& DateCombo() { return dateCombo_; }
  CUSkinComboBox& HourCombo() { return hourCombo_; }
  CUSkinComboBox& MinuteCombo() { return minuteCombo_; }
  ReservedTimeTexts CurrentTexts() const;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnCommandId(UINT id);
  LRESULT OnComboSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnDatePicked(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override { delete this; }

 private:
  void CreateCombo(CUSkinComboBox& combo, UINT id);
  void FollowCheckState();
  bool Checked() const;
  void PostHint();
  void SendTime();
  void OpenCalendar();

  CUSkinCheckBox reserveCheck_;
  CUSkinComboBox dateCombo_;
  CUSkinComboBox hourCombo_;
  CUSkinComboBox minuteCombo_;
  HWND owner_ = 0;
  CStringArray minuteItems_;
  CStringArray hourItems_;
  CString initialTime_;
  int reserved_ = 0;
  CUFont* font_ = nullptr;
  CUSkinButton closeButton_;
  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
};
