#pragma once
// The system alert window ("시스템 알림"): one stored alarm in full, its title,
// receive time, sender and body, with a button that opens the alarm's link and, for
// alarms that carry a situation-diagram reference, one that opens that page. Every
// opening makes a new window; opening an unread alarm marks it read and tells the
// badge and the other devices.
#include <map>
#include <memory>

#include "platform/draw/graphics.h"
#include "ui/list/rich_edit_ctrl.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_view.h"

class CUFont;

inline constexpr int kSystemAlertWindowKind = 22;
inline constexpr UINT IDC_SYSTEM_ALERT_CLOSE = 1000;
inline constexpr UINT IDC_SYSTEM_ALERT_TITLE = 1001;
inline constexpr UINT IDC_SYSTEM_ALERT_TIME = 1002;
inline constexpr UINT IDC_SYSTEM_ALERT_SENDER = 1003;
inline constexpr UINT IDC_SYSTEM_ALERT_BODY = 1004;
inline constexpr UINT IDC_SYSTEM_ALERT_OPEN = 1005;
inline constexpr UINT IDC_SYSTEM_ALERT_DISMISS = 1006;
inline constexpr UINT IDC_SYSTEM_ALERT_DIAGRAM = 1007;

// The header row bits of the site profile's alarm-header switch.
inline constexpr int ALARM_HEADER_TITLE = 1;
inline constexpr int ALARM_HEADER_TIME = 2;
inline constexpr int ALARM_HEADER_SENDER = 4;

// The title row's text: the bold text of a "<b>...</b>\n\n..." title, else the
// first line.
CString SystemAlertTitleText(const CString& title);
// Whether the open button shows for the link.
bool SystemAlertHasLink(const CString& url);
// The situation-diagram page for the detail value; empty without a configured host
// (Client.ini [NOTIFICATION] SITUATION_DIAGRAM_HOST).
CString SituationDiagramAddress(const CString& value);

class CSystemAlertView : public CUSkinView {
 public:
  void SetAlarmId(const CString& id) { alarmId_ = id; }
  const CString& AlarmId() const { return alarmId_; }
  const std::map<CString, CString>& Details() const { return details_; }
  const CString& Url() const { return url_; }
  CUSkinEdit& TitleField() { return titleField_; }
  CUSkinEdit& TimeField() { return timeField_; }
  CUSkinEdit& SenderField() { return senderField_; }
  CURichEditCtrl& Body() { return body_; }
  CUSkinButton& OpenButton() { return open_; }
  CUSkinButton& DismissButton() { return dismiss_; }
  CUSkinButton& DiagramButton() { return diagram_; }
  CUSkinButton& CloseButton() { return close_; }
  int TitleBandHeight() const { return bandHeight_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnCloseCommand();
  void OnOpenCommand();
  void OnDiagramCommand();
  DECLARE_MESSAGE_MAP()

 private:
  void CreateHeaderRow(CUSkinLabel& label, CUSkinEdit& field, const CString& caption, const CString& value, UINT id);
  void FillBody(const CString& body);
  void MarkReadWhenUnread(const CString& readFlag);
  void LayOutDefault(int cx, int cy);
  void LayOutPopup(int cx, int cy);
  void PostCloseToFrame();
  int HeaderHeight() const;

  CString alarmId_;
  CString url_;
  std::map<CString, CString> details_;
  CUFont* titleFont_ = nullptr;
  CUFont* labelFont_ = nullptr;
  CUFont* bodyFont_ = nullptr;
  CUSkinLabel titleLabel_, timeLabel_, senderLabel_;
  CUSkinEdit titleField_, timeField_, senderField_;
  CURichEditCtrl body_;
  CUSkinButton close_, open_, dismiss_, diagram_;
  std::unique_ptr<Gdiplus::Image> titleBackground_;
  std::unique_ptr<Gdiplus::Image> logo_;
  int bandHeight_ = 42;
  bool popupStyle_ = false;
};

class CSystemAlertWindow : public CUSkinFrameWnd {
 public:
  // Creates the frame for the alarm beside the main window (or centred in the work
  // area when the main window is hidden or minimised).
  virtual BOOL ShowAlarm(const CString& alarmId);
  CSystemAlertView& View() { return view_; }
  const CString& AlarmId() const { return alarmId_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CString alarmId_;
  CSystemAlertView view_;
};

// A new window for the alarm, kept in the work area, shown and brought forward.
HWND ShowSystemAlertWindowFor(const CString& alarmId);
