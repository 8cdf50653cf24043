// Peers' requests (remote control, remote support, video chat, conference, add-me,
// a buddy list) shown as two-button boxes, and the answers: the relay command to the
// peer, the programs and windows an accept needs. Local questions that share the box
// (restart, database reset, relogin, asking a peer for remote control) end here too.
#include "app/main_window.h"
#include "app/main_window_services.h"
#include "app/remote_authorize.h"
#include "app/service_messages.h"
#include "common/alert_box.h"
#include "common/main_window_messages.h"
#include "common/remote_control.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/toast_notification.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/peer_requests.h"
#include "net/processor.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "net/signin_values.h"
#include "users/buddies/edit_buddy_window.h"

namespace {

constexpr COLORREF kSiteTitleColour = 0x8C4927;

bool SessionKeyNames() { return IsSite11Edition() || qv::SiteProfile().Get(&SiteProfileValues::remoteSessionKey) != 0; }

CString CutAtSeparator(const CString& id) {
  const int at = id.indexOf(QLatin1String("@^^@"));
  return at >= 1 ? id.left(at) : id;
}

CString RemoteName(const CString& id) { return SessionKeyNames() ? id + "_" + MakeTimeKey(18) : id; }

CString ItemAt(const CStringArray& fields, int index) { return index < fields.size() ? fields[index] : CString(); }

}  // namespace

LRESULT CMainWindowServices::OnPeerRequest(const CString& text, CStringArray fields) {
  CString accept;
  CString decline;
  CString title;
  COLORREF colour = RGB(255, 255, 255);
  int style = 1;
  int option = 1;
  const CString word = fields.isEmpty() ? CString() : fields[0];
  const bool buttons = word == "CONFERENCE_INVITE" || word == "REMOTECONTROL_REQUEST" || word == "VIDEOCHAT_REQUEST" ||
                       word == "ADD_ME_REQUEST";
  if (buttons && fields.size() >= 3) {
    accept = fields[fields.size() - 2];
    decline = fields[fields.size() - 1];
    fields.removeLast();
    fields.removeLast();
  }
  if (word == "REMOTECONTROL_REQUEST" && qv::SiteProfile().Get(&SiteProfileValues::remoteAuthorize)) {
    title = QStringLiteral(u"원격요청");
    option = 2;
  }
  if (word == "REMOTECONTROL_REQUEST" && IsSite11Edition()) {
    title = QStringLiteral(u"원격요청");
    colour = kSiteTitleColour;
    style = 2;
  }
  if (word == "ADD_ME_REQUEST") {
    title = QStringLiteral(u"그룹등록요청");
    colour = kSiteTitleColour;
    style = 2;
  }
  return static_cast<LRESULT>(ShowConfirmBox(text, window_.m_hWnd, fields, window_.m_hWnd, accept, decline, title,
                                             colour, style, RGB(255, 255, 255), 1, option, 1));
}

void CMainWindowServices::OnPeerAnswer(bool accepted, const CStringArray& fields) {
  if (fields.isEmpty()) return;
  const CString& word = fields[0];
  const int count = static_cast<int>(fields.size());
  const CString ownId = CutAtSeparator(GetMyUserId());
  if ((word == "REMOTECONTROL_REQUEST" || word == "REMOTECONTROL_RESPONSE") && count >= 3) {
    const bool support = word == "REMOTECONTROL_RESPONSE";
    // The question is answered before the answer goes out: a cancel the asker sends on
    // hearing it must find no open question to close with a notice.
    ForgetPeerQuestion(fields[1], false);
    if (accepted) AcceptRemoteControl(fields, support);
    else DeclineRemoteControl(fields, support);
    return;
  }
  if (word == "VIDEOCHAT_REQUEST" && count == 3) {
    ForgetPeerQuestion(fields[1], true);
    if (accepted) {
      qv::PostOwned(window_.m_hWnd, UM_OPEN_ONE_TO_ONE,
                    std::make_unique<UserIdsAndNames>(UserIdsAndNames{fields[1], fields[2]}));
    }
    CProcessor::GetInstance().SendRelay(accepted ? "VIDEOCHAT_ACCEPT\t%s\t%s\t%s %s" : "VIDEOCHAT_DECLINE\t%s\t%s\t%s %s",
                                        fields[1], GetMyUserId(), GetMyName(), GetMyPosition());
    return;
  }
  if (word == "BUDDYLIST" && count == 5) {
    if (accepted) ImportBuddyList(fields);
    return;
  }
  if (word == "CONFERENCE_INVITE" && count == 5) {
    if (accepted) CProcessor::GetInstance().SendCfrcJoin(fields[3]);
    return;
  }
  if (word == "REMOTECONTROL_REQUESTER" && count == 3) {
    if (accepted)
      AskPeerForRemoteControl(fields, 6, "ST_REQUEST_REMOTE_CONTROL_MESSAGE", "[USERNAME]님에게 원격제어를 요청했습니다.",
                              "REMOTECONTROL_REQUEST");
    return;
  }
  if (word == "REMOTECONTROL_RESPONSER" && count == 3) {
    if (accepted)
      AskPeerForRemoteControl(fields, 23, "ST_RESPONSE_REMOTE_CONTROL_MESSAGE",
                              "[USERNAME]님에게 원격 지원 받기를 요청했습니다.", "REMOTECONTROL_RESPONSE");
    return;
  }
  if (word == "ADD_ME_REQUEST" && count == 3) {
    if (accepted) OpenBuddyEditorFor(fields[1], fields[2]);
    CProcessor::GetInstance().SendRelay(accepted ? "ADD_ME_REQUEST_ACCEPT\t%s\t%s\t%s %s" : "ADD_ME_REQUEST_DECLINE\t%s\t%s\t%s %s",
                                        fields[1], GetMyUserId(), GetMyName(), GetMyPosition());
    return;
  }
  if (word == "RESTART" && count == 2) {
    if (!accepted) return;
    if (ReadInstalledClientIni("CLIENT", "NO_AUTO_LOGIN", "N") == "Y") SetSignedInFlag(false);
    RequestProgramRestart();
    return;
  }
  if (word == "RESET_DB" && count == 1) {
    if (accepted) window_.MainView().ResetLocalDatabase();
    return;
  }
  if (word == "RELOGIN" && count == 2) {
    if (accepted) OnRelogin(fields);
  }
}

// Someone asked to control this PC (support false) or this user to support them.
// An accept whose program could not be started goes out as the decline: the peer
// would otherwise wait for a connection that never comes.
void CMainWindowServices::AcceptRemoteControl(const CStringArray& fields, bool support) {
  const CString peerId = CutAtSeparator(fields[1]);
  const CString ownId = CutAtSeparator(GetMyUserId());
  if (qv::SiteProfile().Get(&SiteProfileValues::remoteAuthorize) && !ConfirmRemoteRequester(window_.m_hWnd, peerId, ownId)) {
    DeclineRemoteControl(fields, support);
    return;
  }
  const CString name = RemoteName(support ? peerId : ownId);
  if (!StartRemoteControl(name, support)) {
    DeclineRemoteControl(fields, support);
    return;
  }
  if (support) {
    const CString sent = SessionKeyNames() ? name : ownId;
    CProcessor::GetInstance().SendRelay("REMOTECONTROL_ACCEPT\t%s\t%s\t%s %s\tRESPONSE", peerId, sent, GetMyName(),
                                        GetMyPosition());
  } else {
    CProcessor::GetInstance().SendRelay("REMOTECONTROL_ACCEPT\t%s\t%s\t%s %s", peerId, name, GetMyName(), GetMyPosition());
  }
}

void CMainWindowServices::DeclineRemoteControl(const CStringArray& fields, bool support) {
  const CString peerId = CutAtSeparator(fields[1]);
  const CString ownId = CutAtSeparator(GetMyUserId());
  CProcessor::GetInstance().SendRelay(support ? "REMOTECONTROL_DECLINE\t%s\t%s\t%s %s\t%s\tRESPONSE"
                                              : "REMOTECONTROL_DECLINE\t%s\t%s\t%s %s\t%s",
                                      peerId, ownId, GetMyName(), GetMyPosition(), ItemAt(fields, 3));
}

void CMainWindowServices::AskPeerForRemoteControl(const CStringArray& fields, int kind, const char* key,
                                                  const char* fallback, const char* word) {
  if (!IsSite11Edition()) {
    CString text = CResourceMgr::GetInstance().GetString(key, QString::fromUtf8(fallback));
    text.replace(QLatin1String("[USERNAME]"), fields[2]);
    PostToastNotification(static_cast<WORD>(kind), text, "REMOTE", fields[1], fields[2], CString(), CString(), 0, 0, 0);
  }
  const CString format = QString::fromLatin1(word) + (SessionKeyNames() ? "\t%s\t%s\t%s#%s" : "\t%s\t%s\t%s %s");
  CProcessor::GetInstance().SendRelay(format.toUtf8().constData(), CutAtSeparator(fields[1]),
                                      CutAtSeparator(GetMyUserId()), GetMyName(), GetMyPosition());
}

void CMainWindowServices::OpenBuddyEditorFor(const CString& id, const CString& name) {
  CRect rect;
  window_.GetWindowRect(&rect);
  // Centred by the editor's real width; the editor keeps itself on the screen.
  const bool second = GETSINGLE(CUWindowFactory).GetVariant(WindowKind::BuddyEditor) == 2;
  rect.left += (rect.Width() - (second ? CEditBuddyWindow::kWidth2 : CEditBuddyWindow::kWidth)) / 2;
  const HWND editor = CreateEditBuddyWindow(rect, ::GetParent(window_.m_hWnd), {id}, {name});
  if (CWnd* window = editor != 0 ? CWnd::FromHandle(editor) : nullptr) {
    window->UpdateWindow();
    window->ShowWindow(SW_SHOW);
  }
}

void CMainWindowServices::OnPeerResult(const CString& text, const CString& word) {
  if (IsSite11Edition() && (word == "REMOTECONTROL_CANCEL" || word == "REMOTECONTROL_DECLINE")) {
    ShowAlertBox(text, window_.m_hWnd, 0, FALSE, QStringLiteral(u"원격요청"), kSiteTitleColour, 2, RGB(255, 255, 255));
  } else if (IsSite11Edition() && (word == "ADD_ME_REQUEST_DECLINE" || word == "ADD_ME_REQUEST_ACCEPT")) {
    ShowAlertBox(text, window_.m_hWnd, 0, FALSE, QStringLiteral(u"그룹등록요청"), kSiteTitleColour, 2, RGB(255, 255, 255));
  } else {
    ShowAlertBox(text, window_.m_hWnd);
  }
}
