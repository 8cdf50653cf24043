/*
 * Carries the transcript's requests outward by climbing its parent chain: one level up is the chat
 * view, two levels up the window that shows a sender's details. Alerts and the user picker are
 * opened directly, while the detail request is posted.
 */
#include "chat/transcript/talk_chat_view_calls.h"

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_view.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "platform/window/wnd.h"

HWND ChatViewHandleOf(const CWnd& transcript) {
  return transcript.GetParent() != nullptr ? transcript.GetParent()->GetSafeHwnd() : 0;
}

void AlertOverChatView(const CWnd& transcript, const CString& text) {
  ShowAlertBox(text, ChatViewHandleOf(transcript));
}

void OpenFileTargetPicker(const CWnd& transcript, const CString& request) {
  SELECT_USER_REQUEST picker =
      SELECT_USER_REQUEST::Plain(QStringLiteral(u"내목록을 전송할 사용자 선택"),
                                 CMessengerMgr::GetInstance().GetMainWnd(), transcript.GetSafeHwnd());
  picker.answerKey = request;
  OpenSelectUserWindow(picker);
}

void RequestRowSenderDetail(const CUTalkView& transcript, int row) {
  if (row < 0 || row >= transcript.GetRowCount()) return;
  CWnd* chatView = transcript.GetParent();
  CWnd* window = chatView != nullptr ? chatView->GetParent() : nullptr;
  if (window == nullptr) return;
  // The sender id is copied into a string the message owns, so the row may change before the
  // posted message is handled.
  qv::PostOwned(window->GetSafeHwnd(), UM_SHOW_ROW_MEMBER_DETAIL,
                std::make_unique<CString>(transcript.GetItemText(row, kTalkSenderId)));
}
