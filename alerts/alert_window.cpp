#include "alerts/alert_window.h"

#include <memory>

#include "common/alert_box.h"
#include "common/text_resources.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kMargin = 12;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;

CString CaptionOrDefault(const CString& caption, const CString& key, const CString& defaultText) {
  return caption.isEmpty() ? GETSINGLE(CResourceMgr).GetString(key, defaultText) : caption;
}

}  // namespace

BEGIN_MESSAGE_MAP(CAlertWindow, CWnd)
  ON_BN_CLICKED(IDOK, &CAlertWindow::OnFirstButton)
  ON_BN_CLICKED(IDCANCEL, &CAlertWindow::OnSecondButton)
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CAlertWindow::CAlertWindow(const ALERT_WINDOW_PARAM& param) : param_(param) {}

CAlertWindow* CAlertWindow::Open(const ALERT_WINDOW_PARAM& param) {
  auto* box = new CAlertWindow(param);
  if (!box->CreateBox()) {
    delete box;
    return nullptr;
  }
  RegisterFrameWindow(box);
  return box;
}

CStringArray CAlertWindow::GetWindowKeys() const { return AlertBoxKeys(param_.text, param_.owner); }

BOOL CAlertWindow::CreateBox() {
  const CString title = param_.title.isEmpty() ? QStringLiteral("Quorvex7") : param_.title;
  if (!CreateEx(0, QStringLiteral("QvAlertWindow"), title, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(param_.owner), 0)) {
    return FALSE;
  }
  const int buttonTop = kHeight - kMargin - kButtonHeight;
  text_.Create(param_.text, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(kMargin, kMargin, kWidth - kMargin, buttonTop - kMargin),
               this);
  const CString firstCaption = CaptionOrDefault(param_.firstCaption, QStringLiteral("ST_OK"), QStringLiteral(u"확인"));
  if (IsConfirm()) {
    const CString secondCaption =
        CaptionOrDefault(param_.secondCaption, QStringLiteral("ST_CANCEL"), QStringLiteral(u"취소"));
    const int secondLeft = kWidth - kMargin - kButtonWidth;
    const int firstLeft = secondLeft - kMargin / 2 - kButtonWidth;
    first_.Create(firstCaption, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                  CRect(firstLeft, buttonTop, firstLeft + kButtonWidth, buttonTop + kButtonHeight), this, IDOK);
    second_.Create(secondCaption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                   CRect(secondLeft, buttonTop, secondLeft + kButtonWidth, buttonTop + kButtonHeight), this, IDCANCEL);
  } else {
    const int left = (kWidth - kButtonWidth) / 2;
    first_.Create(firstCaption, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                  CRect(left, buttonTop, left + kButtonWidth, buttonTop + kButtonHeight), this, IDOK);
  }
  CenterWindow();
  return TRUE;
}

void CAlertWindow::Answer(WPARAM value) {
  if (!IsConfirm() || answered_ || param_.answerWindow == 0) return;
  answered_ = true;
  // The receiver deletes the copy: this box may be gone before a posted answer arrives.
  auto* replies = new CStringArray(param_.replies);
  const LPARAM lParam = reinterpret_cast<LPARAM>(replies);
  if (param_.postOption == ALERT_POST_ANSWER) {
    PostMessageOwned(param_.answerWindow, UM_PEER_ANSWER, value, lParam, [replies] { delete replies; });
    return;
  }
  if (!::IsWindow(param_.answerWindow)) {
    delete replies;
    return;
  }
  ::SendMessage(param_.answerWindow, UM_PEER_ANSWER, value, lParam);
}

void CAlertWindow::OnFirstButton() {
  Answer(1);
  DestroyWindow();
}

void CAlertWindow::OnSecondButton() {
  Answer(0);
  DestroyWindow();
}

void CAlertWindow::OnClose() {
  if (param_.closeAnswersOption != 0) Answer(0);
  DestroyWindow();
}

void CAlertWindow::OnDestroy() {
  UnregisterFrameWindow(this);
  if (param_.closeValue != 0 && ::IsWindow(param_.owner)) ::PostMessage(param_.owner, UM_ALERT_CLOSED, 0, 0);
  CWnd::OnDestroy();
}

IOpenFrame* CreatePlainAlertWindow(const ALERT_WINDOW_PARAM& param) { return CAlertWindow::Open(param); }
