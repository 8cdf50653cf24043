// The send command of the input panel: the steps a typed line goes through, in their
// fixed order, before it is handed to the chat view. Every stop leaves the input
// box's text as it was, so the user can shorten or edit it.
#include <memory>
#include <vector>

#include "chat/window/talk_file_checks.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_test_prefixes.h"
#include "common/alert_box.h"
#include "common/emoticon_table.h"
#include "common/resident_number.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/web_link_values.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"

namespace {

const char16_t kResidentPayload[] = u"CHECKRESIDENT";
constexpr LONG kMaxLineUnits = 2048;  // a line must stay below this many UTF-16 units

bool ResidentCheckOn() { return qv::SiteValues().Get(&SiteEditionValues::chatInput).residentNumberCheck; }
bool ClosePickerAfterUse() { return qv::SiteValues().Get(&SiteEditionValues::chatInput).closePickerAfterUse; }

CString WithoutBlanks(CString text) {
  text.remove(QLatin1Char(' '));
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\n'));
  return text;
}

}  // namespace

void CTalkSendPanel::RunSendCommand() {
  // An approval covers the send that runs now and no other.
  struct ApprovalEnds {
    BOOL& approved;
    ~ApprovalEnds() { approved = FALSE; }
  } approvalEnds{residentApproved_};

  if (PermissionRefuses(TALK_BLOCK_TEXT)) return;
  CString text = inputBox_.IsHintOrEmpty() && inputBox_.GetObjectCount() == 0 ? CString()
                                                                              : inputBox_.GetTextWithObjectTokens();
  if (RunTestPrefix(text)) return;
  const CString pendingEmoticon = links_.pendingEmoticon ? links_.pendingEmoticon() : CString();
  if ((GetBlockedPermissionFlags(static_cast<MESSENGER_BLOCKED_PERMISSION>(permissionKind_)) & TALK_BLOCK_EMOTICONS) !=
          0 &&
      EmoticonTokenBlocked(text)) {
    Alert(TalkNoPermissionText());
    return;
  }
  if (LengthRefused()) return;
  if (ResidentNumberStops(text)) return;
  if (WithoutBlanks(text).isEmpty() && pendingEmoticon.isEmpty()) return;
  inputBox_.SetWindowText(CString());
  if (text.isEmpty()) {
    SendPendingEmoticon(pendingEmoticon);
    return;
  }
  SendLine(text);
}

bool CTalkSendPanel::RunTestPrefix(const CString& text) {
  if (text.startsWith(QLatin1String("VORNEL_DEBUG:"))) {
    const CStringArray pieces = text.mid(13).split(QLatin1Char(':'));
    const int count = LeadingNumber(pieces.value(0));
    const int interval = LeadingNumber(pieces.value(1));
    const qsizetype bodyStart = 13 + pieces.value(0).size() + 1 + pieces.value(1).size() + 1;
    inputBox_.SetWindowText(CString());
    CWnd* view = GetParent();
    StartRepeatedLineWorker(view != nullptr ? view->m_hWnd : 0, count, interval, text.mid(bodyStart));
    return true;
  }
  if (text.startsWith(QLatin1String("NICK_TEST:"))) {
    inputBox_.SetWindowText(CString());
    StartNicknameTestWorker(LeadingNumber(text.mid(10)));
    return true;
  }
  if (text.startsWith(QLatin1String("ICON_TEST:"))) {
    inputBox_.SetWindowText(CString());
    StartIconTestWorker(LeadingNumber(text.mid(10)), GetMyUserId());
    return true;
  }
  return false;
}

// Every stretch between two consecutive "/" that names an emoticon.
bool CTalkSendPanel::EmoticonTokenBlocked(const CString& text) const {
  qsizetype open = text.indexOf(QLatin1Char('/'));
  while (open >= 0) {
    const qsizetype close = text.indexOf(QLatin1Char('/'), open + 1);
    if (close < 0) return false;
    if (HasCachedImage(text.mid(open + 1, close - open - 1))) return true;
    open = close;
  }
  return false;
}

bool CTalkSendPanel::LengthRefused() {
  const LONG length = inputBox_.IsHintOrEmpty() && inputBox_.GetObjectCount() == 0 ? 0 : inputBox_.GetTextLength();
  if (length < kMaxLineUnits) return false;
  CString text = QStringLiteral(u"최대 문자 수 2047자를 초과하여 전송하실 수 없습니다.\r\n(현재 입력 문자 수 : [TOTAL_LENGTH]자)");
  text.replace(QLatin1String("[TOTAL_LENGTH]"), QString::number(length));
  MessageBox(m_hWnd, text, GetApplicationName(), MB_OK | MB_ICONERROR);
  return true;
}

// The text is scanned on every send: numbers found go masked only when the user said
// "예" to the question for this very send; otherwise the question is asked.
bool CTalkSendPanel::ResidentNumberStops(CString& text) {
  if (!ResidentCheckOn()) return false;
  std::vector<std::int32_t> positions;
  if (FindNumberPatterns(text, positions, QStringLiteral("\r")) == 0) return false;
  if (!residentApproved_) {
    CWnd* view = GetParent();
    ShowConfirmBox(QStringLiteral(u"주민등록패턴이 감지되었습니다.\n주민등록번호 뒤 6자리를 *로 변환하여 전송하시겠습니까?"),
                   view != nullptr ? view->m_hWnd : 0, CStringArray{QString::fromUtf16(kResidentPayload)}, m_hWnd,
                   CString(), CString(), CString(), RGB(255, 255, 255), 1, RGB(255, 255, 255), 1, 1, 1);
    return true;
  }
  for (const std::int32_t position : positions)
    if (position >= 0 && position < text.size()) text[position] = QLatin1Char('*');
  return false;
}

LRESULT CTalkSendPanel::OnPeerAnswer(WPARAM answer, LPARAM payloadPointer) {
  std::unique_ptr<CStringArray> payload = qv::TakePosted<CStringArray>(payloadPointer);
  if (!payload || payload->isEmpty() || payload->front() != QString::fromUtf16(kResidentPayload)) return 0;
  if (answer != 1) {
    residentApproved_ = FALSE;
    return 0;
  }
  residentApproved_ = TRUE;
  RunSendCommand();
  return 0;
}

void CTalkSendPanel::SendPendingEmoticon(const CString& picture) {
  CWnd* view = GetParent();
  CWnd* frame = view != nullptr && view->GetParent() != nullptr ? view->GetParent() : view;
  if (frame != nullptr)
    qv::PostOwned(frame->GetSafeHwnd(), UM_SEND_PENDING_EMOTICON, std::make_unique<CString>(picture));
  if (ClosePickerAfterUse() && links_.closeEmoticonWindow) links_.closeEmoticonWindow();
  inputBox_.SetFocus();
}

void CTalkSendPanel::SendLine(CString text) {
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  text.remove(QLatin1Char('\f'));
  if (replyMode_) {
    text = "<REPLY " + replyLineId_ + "|" + replySenderId_ + "|" + replyTime_ + "^" + replySenderName_ + "^" +
           replyQuote_ + "!#%>" + text;
    EndReplyMode();
  }
  if (CWnd* view = GetParent())
    qv::SendOwned(view->GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{text, std::nullopt}));
}
