#pragma once
// The choice of system notifications ("알림 선택"): a plain pop-up that fetches the
// kinds of system notification with the user's choices from the notification
// service (SYSTEM_NOTIFY_LIST), lists them as options and posts the changed
// choices back (SYSTEM_NOTIFY_SUBMIT), showing the service's message in a notice
// box that closes the window with it. Each exchange runs on a worker of its own,
// which touches no window member and posts its answer owned. Every opening makes
// a new window, which deletes itself when destroyed.
#include <memory>

#include "platform/window/wnd.h"
#include "ui/list/rich_list.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/skin_button.h"

class CUFont;

inline constexpr UINT UM_SYSTEM_NOTIFY_RESULT = WM_USER + 530;
inline constexpr UINT IDC_NOTIFY_SELECT_CLOSE = 1000;
inline constexpr UINT IDC_NOTIFY_SELECT_OK = 1001;
inline constexpr UINT IDC_NOTIFY_SELECT_CANCEL = 1002;
inline constexpr UINT IDC_NOTIFY_SELECT_LIST = 1003;

enum class SystemNotifyJob : short { List = 1, Submit = 2 };

// The worker's job; the worker owns it.
struct SYSTEM_NOTIFY_REQUEST {
  CString url;
  HWND owner = 0;
  SystemNotifyJob kind = SystemNotifyJob::List;
};
// The answer posted to the owner (UM_SYSTEM_NOTIFY_RESULT, wParam), which owns it.
struct SYSTEM_NOTIFY_RESULT {
  SystemNotifyJob kind = SystemNotifyJob::List;
  CString text;  // the answer's body; empty when the exchange failed
};

// The exchange of one job: the query after "?" goes as the form body of a POST to
// the path; an address that is not plain HTTP gives an empty answer.
CString RunSystemNotifyExchange(const CString& url);
// "key:value" pairs joined by ",", each key and value form-encoded.
CString JoinNotifyChoices(const CStringArray& keys, const CStringArray& values);

class CSystemNotifySelectWindow : public CWnd {
 public:
  static constexpr int kWidth = 380;
  static constexpr int kHeight = 450;

  BOOL Open();
  CRichList& Options() { return options_; }
  CUSkinButton& OkButton() { return ok_; }
  CUSkinButton& CancelButton() { return cancel_; }
  CUSkinButton& CloseButton() { return close_; }
  // The alert box of the submit's answer (0 before it).
  HWND AnswerBox() const { return answerBox_; }
  void Submit();

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnCloseCommand();
  void OnOkCommand() { Submit(); }
  LRESULT OnResult(WPARAM wParam, LPARAM);
  LRESULT OnAlertClosed(WPARAM, LPARAM);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  void RequestList();
  void StartJob(const CString& url, SystemNotifyJob kind);
  void ShowList(const CString& text);
  CString FilledAddress(const char* key) const;

  CUFont* font_ = nullptr;
  CUSkinButton close_, ok_, cancel_;
  CRichList options_;
  CLoading loading_;
  HWND answerBox_ = 0;
};

// A new choice window, shown; 0 when it could not be created.
HWND OpenSystemNotifySelectWindowNow();
