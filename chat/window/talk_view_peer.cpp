// The answers of the questions the chat view asked (UM_PEER_ANSWER): leaving and
// deleting the room, the remote-control request and offer, a captured screen to send;
// a declined consultation close opens the record window. And the remote-control
// request itself, after its question.
#include <memory>

#include "chat/rooms/room_delete.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_window_messages.h"
#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/toast_notification.h"
#include "common/window_openers.h"
#include "net/window_post.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"

namespace {

constexpr WORD kRequestToastKind = 6;
constexpr WORD kResponseToastKind = 23;

bool JoinedForm(const CString& siteCode) {
  return siteCode == QLatin1String("SITE11") || siteCode == QLatin1String("SITE29") ||
         siteCode == QLatin1String("SITE34");
}

// The id without its "@^^@" part (a marker at the start stays).
CString PeerIdOnWire(const CString& id) {
  const int marker = id.indexOf(QStringLiteral("@^^@"));
  return marker >= 1 ? id.left(marker) : id;
}

}  // namespace

CString FormatRemoteControlCommand(bool response, const CString& siteCode, const CString& peerId,
                                   const CString& ownId, const CString& ownName, const CString& ownPosition,
                                   const CString& roomId) {
  const CString word = response ? QStringLiteral("REMOTECONTROL_RESPONSE") : QStringLiteral("REMOTECONTROL_REQUEST");
  const QChar tab = QLatin1Char('\t');
  const CString head = word + tab + PeerIdOnWire(peerId) + tab + ownId + tab;
  if (JoinedForm(siteCode)) return head + ownName + QLatin1Char('#') + ownPosition + tab + roomId;
  return head + ownName + QLatin1Char(' ') + ownPosition;
}

LRESULT CTalkView::OnPeerAnswer(WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<CStringArray> owned = qv::TakePosted<CStringArray>(lParam);
  if (!owned || owned->isEmpty()) return 0;
  const CStringArray& fields = *owned;
  const CString& kind = fields.front();
  if (wParam != 1) {
    if (kind == QLatin1String("TALK_CLOSE")) {
      if (CWnd* frame = GetParent()) frame->PostMessage(UM_OPEN_CONSULT_WINDOW, 0, 0);
    }
    return 0;
  }
  if (fields.size() == 4 && kind == QLatin1String("OUTROOM")) {
    LeaveRoom(fields, room_.conference != FALSE);
  } else if (fields.size() == 4 && kind == QLatin1String("DELETEROOM")) {
    if (room_.conference) {
      // The conference tab deletes its rooms (row and store); without one the store does.
      const HWND tab = RegisteredWindowHandle(RegisteredWindow::kConferenceTab);
      for (const CString& id : fields[1].split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (tab == 0 || !PostOwnedText(tab, UM_DELETE_CONFERENCE_ROOM, id))
          CDBEmulator::GetInstance().DeleteConferenceRoom(id);
      }
    } else {
      DeleteRoom(fields);
    }
  } else if (fields.size() == 3 &&
             (kind == QLatin1String("REMOTECONTROL_REQUESTER") || kind == QLatin1String("REMOTECONTROL_RESPONSER"))) {
    const bool response = kind == QLatin1String("REMOTECONTROL_RESPONSER");
    const CString site = GetSiteCode();
    if (!IsSite11Edition()) {
      CString text =
          response ? Text("ST_RESPONSE_REMOTE_CONTROL_MESSAGE", u"[USERNAME]님에게 원격 지원 받기를 요청했습니다.")
                   : Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE", u"[USERNAME]님에게 원격제어를 요청했습니다.");
      text.replace(QStringLiteral("[USERNAME]"), fields[2]);
      PostToastNotification(response ? kResponseToastKind : kRequestToastKind, text, QStringLiteral("REMOTE"),
                            fields[1], fields[2], CString(), CString(), 0, 0, 0);
    }
    const CString command = FormatRemoteControlCommand(response, site, fields[1], GetMyUserId(), GetMyName(),
                                                       GetMyPosition(), room_.id);
    CProcessor::GetInstance().SendRelay("%s", command);
  } else if (fields.size() == 3 && kind == QLatin1String("SENDTALK")) {
    qv::PostOwned(GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{fields[1], fields[2]}));
  }
  return 0;
}

void CTalkView::RequestRemoteControl(const CString& peerId) {
  const User* peer = CDBEmulator::GetInstance().FindUser(peerId);
  CWnd* owner = GetParent() != nullptr ? GetParent() : this;
  if (peer != nullptr && peer->status == QLatin1String("0")) {
    ShowAlertBox(QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."), owner->GetSafeHwnd());
    return;
  }
  ConfirmRemoteControl(owner, peerId, peer != nullptr ? peer->info : CString());
}

void CTalkView::ConfirmRemoteControl(CWnd* owner, const CString& peerId, const CString& nameText) {
  if (nameText.isEmpty()) return;
  CString question = Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE2",
                          u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격제어를 요청하시겠습니까?");
  const CStringArray parts = nameText.split(QLatin1Char('#'));
  if (parts.size() >= 2 && !parts[1].isEmpty())
    question.replace(QStringLiteral("[USERPOSITION]"), parts[1]);
  else
    question.remove(QStringLiteral("[[USERPOSITION]]"));
  question.replace(QStringLiteral("[USERNAME]"), parts[0]);
  const HWND window = owner != nullptr ? owner->GetSafeHwnd() : GetSafeHwnd();
  ShowConfirmBox(question, window, {QStringLiteral("REMOTECONTROL_REQUESTER"), peerId, parts[0]}, window,
                 Text("ST_OK", u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"원격요청"));
}

