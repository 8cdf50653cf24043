#pragma once
// The absent message of the first-generation Message page ("부재중 메시지 설정"): the
// user switches it on or off, types the text others see meanwhile and names one
// colleague who receives in the user's place. The state lives on the messenger
// server; the section reads it from fields 10 (proxy id), 11 (message) and 12 (flag
// "1") of the user's own organisation record, only when that record has more than
// 12 fields, and sends "SetProxyReceiver" on OK when something changed. The
// settings-table rows SELECT_PROXY_RECEIVER and ABSENT_MESSAGE_TO_PROXY_RECEIVER
// mirror the last known state so that an unchanged section sends nothing.
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"

class CWnd;

inline constexpr UINT ID_ABSENT_CHECK = 1011;
inline constexpr UINT ID_ABSENT_PROXY = 1012;
inline constexpr UINT ID_ABSENT_MESSAGE = 1013;

// The absent fields of a "#" name record, when it has more than 12 fields.
struct ABSENT_STATE {
  bool known = false;
  CString proxyId;
  CString message;
  bool absent = false;
};
ABSENT_STATE AbsentStateOf(const CString& nameRecord);

class CAbsentSection {
 public:
  // With the signed-in main view and the site's feature only.
  static bool Wanted();

  void Create(CWnd* page);
  bool Built() const { return check_.GetSafeHwnd() != 0; }
  void Load();
  void OnCheck();
  void OnChooseProxy();
  // The picker's answer: heap ids and names (both freed here).
  void OnProxyChosen(WPARAM picked);
  // True when the input is refused (the user has been told why).
  bool Refused();
  void Apply();
  // Places the rows from y in a page of width W and returns the height the page needs.
  int Layout(int y, int W);

  CUSkinCheckBox& Check() { return check_; }
  CUSkinEdit& MessageEdit() { return message_; }
  CUSkinButton& ProxyButton() { return proxyButton_; }
  CString ProxyLabelText() const { return proxyText_; }
  const CString& ProxyId() const { return proxyId_; }
  bool MessageEditable() const { return editable_; }

 private:
  void SetAbsentLook(bool absent);
  void ShowProxyName();
  void Refuse(const CString& text);

  CWnd* page_ = nullptr;
  CUSkinLabel title_, hint_, proxyLabel_;
  CUSkinCheckBox check_;
  CUSkinButton proxyButton_;
  CUSkinEdit message_;
  CString proxyId_;
  CString proxyText_;
  bool editable_ = true;
};
