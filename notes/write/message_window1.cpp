/*
 * Turns an open request into a record, builds the note's view from it, and then acts mainly as a
 * relay between that view and other windows. OpenMessage must fill record_ before CreateFrame,
 * because OnCreate reads it. progress_ points to a pop-up that can close on its own, so the
 * handlers that learn of its end set it to null before other methods test it again. The position
 * is stored on destruction, or earlier when the session is ending.
 */
#include "notes/write/message_window1.h"

#include "common/main_window_messages.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "net/directory_messages.h"
#include "net/notify_fields.h"
#include "net/transfer_done_message.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/lists/transfer_progress_popup_first.h"
#include "notes/write/note_window_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/notice_windows.h"

BEGIN_MESSAGE_MAP(CMessageWindow, CMessageWindowInterface)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_QUERYENDSESSION, &CMessageWindow::OnQueryEndSession)
  ON_MESSAGE(UM_ADD_RECIPIENTS, &CMessageWindow::OnPassToView)
  ON_MESSAGE(UM_ADD_GROUP_RECIPIENTS, &CMessageWindow::OnPassToView)
  ON_MESSAGE(UM_EMOTICON_PICKED, &CMessageWindow::OnPassToView)
  ON_MESSAGE(UM_USER_INFO_READY, &CMessageWindow::OnPassToView)
  ON_MESSAGE(UM_COEDIT_FILE_LIST, &CMessageWindow::OnSendToView)
  ON_MESSAGE(UM_TRANSFER_DONE, &CMessageWindow::OnTransferDone)
  ON_MESSAGE(UM_ATTACHMENT_DOWNLOADED, &CMessageWindow::OnFileTransferred)
  ON_MESSAGE(UM_CHILD_CLOSED, &CMessageWindow::OnChildClosed)
  ON_MESSAGE(UM_ALERT_CLOSED, &CMessageWindow::OnAlertClosed)
END_MESSAGE_MAP()

CMessageWindow::CMessageWindow() = default;

CMessageWindow::~CMessageWindow() = default;

// Bit 0 decides: mode 3 (3 & 1 = 1) gives the first title, mode 2 (2 & 1 = 0) the second. OnCreate
// tests the same bit before closing toasts.
CString CMessageWindow::TitleOfMode(int mode) {
  return (mode & 1) != 0 ? QStringLiteral(u"쪽지") : QStringLiteral(u"쪽지 전송");
}

BOOL CMessageWindow::OpenMessage(const RECT& rect, const OPEN_MESSAGE_PARAM& request) {
  record_.mode = request.ModeValue();
  record_.recipientIds = request.recipientIds;
  record_.recipientNames = request.recipientNames;
  record_.key = request.key;
  record_.attachPaths = request.attachPaths;
  record_.subject = request.subject;
  record_.body = request.body;
  record_.picturePath = request.picturePath;
  record_.groupKey = request.groupKey;
  record_.groupName = request.groupName;
  record_.perPosition = (request.flags & NOTE_OPEN_PER_POSITION) != 0 ? 1 : 0;
  record_.isMyGroup = request.isMyGroup;
  record_.shellFiles = (request.flags & NOTE_OPEN_SHELL_FILES) != 0 ? 1 : 0;
  record_.pictureCount = request.pictureCount;
  record_.docFileId = request.docFileId;
  return CreateFrame(&rect, TRUE, TRUE, record_.shellFiles != 0 ? FRAME_TOPMOST : FRAME_NORMAL, nullptr);
}

int CMessageWindow::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(kWindowKind);
  if (CMessageWindowInterface::OnCreate(cs) == -1) return -1;
  SetCaptionHeight(42);
  const bool wide = qv::SiteProfile().Get(&SiteProfileValues::wideNoteFrame) != 0;
  SetMinTrackSize(wide ? 400 : 380, 500);
  // The view starts without a size and gets its bounds from OnSize. Returning -1 makes window
  // creation fail, so no frame stays open without its view.
  if (!view_.InitFromList(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), record_)) return -1;
  view_.ShowWindow(SW_SHOW);
  if (record_.mode & 1) CloseNoticeWindowsOfKey(::kNoteToastKind, record_.key);
  SetWindowText(TitleOfMode(record_.mode));
  UpdateFrameKeys(this);
  return 0;
}

// A minimised or maximised frame leaves the earlier stored value as it is. A frame at left 100,
// top 50, 400 wide and 500 high is written as "100,50,500,550", edges rather than a size.
void CMessageWindow::StoreLastPosition() {
  if (lastPositionStored_ || IsIconic() || IsZoomed() || IsMinimizedByFrame() || IsMaximizedByFrame()) return;
  CRect r;
  GetWindowRect(&r);
  CDBEmulator::GetInstance().SetConfigValue(
      "MSG_LASTPOS", QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}

LRESULT CMessageWindow::OnQueryEndSession(WPARAM, LPARAM) {
  StoreLastPosition();
  // Set after the call, as StoreLastPosition returns at once when it is true. OnDestroy then
  // stores nothing more, even if a minimised frame wrote nothing here.
  lastPositionStored_ = true;
  return 1;
}

void CMessageWindow::OnDestroy() {
  StoreLastPosition();
  emoticons_.Close();
  CMessageWindowInterface::OnDestroy();
}

void CMessageWindow::OnSize(UINT type, int cx, int cy) {
  CMessageWindowInterface::OnSize(type, cx, cy);
  // A size of 0 by 0 would give the view negative extents, and a size may arrive before the view
  // exists. A client area of 400 by 500 gives the view 398 by 498.
  if ((cx == 0 && cy == 0) || view_.GetSafeHwnd() == 0) return;
  view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

// Works in screen coordinates: a frame at left 100 and 500 wide with a pop-up 300 wide gives x =
// 100 + (500 - 300) / 2 = 200.
void CMessageWindow::CentreProgress() {
  if (progress_ == nullptr || progress_->GetSafeHwnd() == 0) return;
  CRect frame;
  GetWindowRect(&frame);
  const int x = frame.left + (frame.Width() - CMessageUpDownProgress::kWidth) / 2;
  const int y = frame.top + (frame.Height() - CMessageUpDownProgress::kHeight) / 2;
  progress_->MoveWindow(x, y, CMessageUpDownProgress::kWidth, CMessageUpDownProgress::kHeight);
}

void CMessageWindow::OnMove(int x, int y) {
  CMessageWindowInterface::OnMove(x, y);
  CentreProgress();
  emoticons_.Follow(this);
  if (view_.GetSafeHwnd() != 0) view_.RepositionSplitters();
}

void CMessageWindow::OnSetFocus(CWnd*) {
  if (view_.GetSafeHwnd() != 0) view_.SetFocus();
}

void CMessageWindow::ShowUploadProgress(const CStringArray& files, const CString& target, const CString& key,
                                        BOOL upload) {
  // One pop-up at a time: while progress_ is set, the arguments of a further call are ignored and
  // the existing pop-up is shown again.
  if (progress_ == nullptr) {
    auto* progress = new CMessageUpDownProgress();
    if (!progress->CreateTransfer(this, target, files, key, upload, FALSE)) {
      delete progress;
      // Reports the failed start just as OnTransferDone reports a wParam of 0. A download that
      // cannot start ends without telling the view.
      if (upload) view_.SendNote(0, CString());
      return;
    }
    progress_ = progress;
  }
  CentreProgress();
  progress_->ShowWindow(SW_SHOW);
}

LRESULT CMessageWindow::OnPassToView(WPARAM wParam, LPARAM lParam) {
  // One handler serves several messages, so the number comes from the message being dispatched.
  // The view is posted to, so the 0 returned says nothing about its answer; OnSendToView returns
  // that answer.
  const MSG* current = GetCurrentMessage();
  if (current == nullptr) return 0;
  const UINT message = current->message;
  if (view_.GetSafeHwnd() != 0) view_.PostMessage(message, wParam, message == UM_EMOTICON_PICKED ? 0 : lParam);
  return 0;
}

LRESULT CMessageWindow::OnSendToView(WPARAM wParam, LPARAM lParam) {
  const MSG* current = GetCurrentMessage();
  if (current == nullptr || view_.GetSafeHwnd() == 0) return 0;
  return view_.SendMessage(current->message, wParam, lParam);
}

LRESULT CMessageWindow::OnTransferDone(WPARAM wParam, LPARAM lParam) {
  const CString text = qv::TakePostedValue<CString>(lParam);
  progress_ = nullptr;  // an upload's pop-up closes itself as it reports
  view_.SendNote(wParam != 0 ? 1 : 0, text);
  return 0;
}

LRESULT CMessageWindow::OnFileTransferred(WPARAM wParam, LPARAM lParam) {
  // Taken before wParam is tested, so the posted path is also taken on the early return.
  const CString path = qv::TakePostedValue<CString>(lParam);
  if (wParam == 0) return 0;
  view_.OnFileTransferred(static_cast<int>(wParam), path);
  return 0;
}

LRESULT CMessageWindow::OnChildClosed(WPARAM wParam, LPARAM) {
  // Compares addresses without using the closing window. If UM_TRANSFER_DONE came first, progress_
  // is already null.
  if (reinterpret_cast<CWnd*>(wParam) == progress_) progress_ = nullptr;
  emoticons_.Forget(reinterpret_cast<CWnd*>(wParam));
  return 0;
}

LRESULT CMessageWindow::OnAlertClosed(WPARAM, LPARAM) {
  if (view_.IsSent()) PostMessage(WM_CLOSE);
  return 0;
}

BOOL CMessageWindow::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    const CString name = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                                qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
    if (const HWND picker = ::FindWindow(CString(), name + QStringLiteral(" Picker")); picker != 0)
      ::PostMessage(picker, WM_CLOSE, 0, 0);
    // A missing entry reads as "Y", so Escape closes by default. TRUE is returned for any other
    // setting too, so the key press goes no further.
    if (ReadIniCached("CLIENT", "USE_ESCAPE", "Client.ini", "Y") == QLatin1String("Y")) PostMessage(WM_CLOSE);
    return TRUE;
  }
  if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F(4)) {
    PostMessage(WM_CLOSE);
    return TRUE;
  }
  return CMessageWindowInterface::PreTranslateMessage(msg);
}
