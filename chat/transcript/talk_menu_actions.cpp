// What the transcript's menu commands do: copy and print, forward and "나에게",
// delete here or for everyone, reply, the room notice, sending a line's file to users,
// and the sender's chat, note, details, calls and remote-control questions. The chat
// view carries out replies, deletions for everyone and printing; the store, the
// pickers and the boxes do the rest.
#include <QDateTime>
#include <QFileInfo>

#include "chat/extras/chat_forward.h"
#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_chat_view_calls.h"
#include "chat/transcript/talk_line_menus.h"
#include "chat/transcript/talk_view.h"
#include "chat/transcript/trusted_attachment_path.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/remote_control.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_record_fields.h"
#include "common/window_openers.h"
#include "net/phone_actions.h"
#include "net/processor.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "storage/chinese_wall.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kBlockReply = 0x40;
constexpr int kBlockDeleteForAll = 0x80;
constexpr int kCallKind = 1;

int BlockedFlags() { return GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT); }

// The local path a forwarded attachment names: after its prefix, past the size.
CString AttachmentLocalPath(const CString& content) {
  CString body = content;
  if (body.startsWith(QLatin1String("ATTACH://"))) {
    body = body.mid(9);
  } else {
    body = body.mid(11);
  }
  const int slash = body.indexOf(QLatin1Char('/'));
  return slash >= 0 ? body.mid(slash + 1) : CString();
}

// "%Y%m%d%H%M%S" of the server's clock, then "000" with millisecond keys, else "00"
// and the zone's hours.
CString DeletionTime() {
  const CString stamp = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime()).toString("yyyyMMddHHmmss");
  if (IsMillisecondTimeKeyMode()) return stamp + QStringLiteral("000");
  return stamp + QString::asprintf("%02d%02d", 0, GetTimeZoneHours());
}

}  // namespace

void TalkLineMenus::RunLineCommand(UINT id, int row) {
  switch (id) {
    case 1000: view_.CopyRows(row, row); break;
    case 1001:
      if (view_.GetParent() != nullptr) view_.GetParent()->PostMessage(UM_PRINT_LINES, static_cast<WPARAM>(row), row);
      break;
    case 1002: ForwardLine(row); break;
    case 1003: DeleteLineHere(row); break;
    case 1004: DeleteLineForAll(row); break;
    case 1005: StartReply(row); break;
    case 1006: SendLineFileToUsers(row); break;
    case 1007: ForwardLineToMe(row); break;
    case 1008: RegisterLineNotice(row); break;
    case 32802: ChatWithSender(row); break;
    case 32803: WriteNoteToSender(row); break;
    case 32804: RequestRowSenderDetail(view_, row); break;
    case 32873: RequestRemoteControl(row); break;
    case 40042: OfferRemoteSupport(row); break;
    default: break;
  }
}

void TalkLineMenus::RunBackgroundCommand(UINT id, int row, const std::vector<INDEX_AND_PHONE>& phones) {
  switch (id) {
    case 1000: view_.SelectAll(); view_.RequestRedraw(FALSE); break;
    case 1001: view_.CopyRows(view_.GetSelectionBound(TRUE), view_.GetSelectionBound(FALSE)); break;
    case 1002:
      if (view_.GetParent() != nullptr)
        view_.GetParent()->PostMessage(UM_PRINT_LINES, static_cast<WPARAM>(view_.GetSelectionBound(TRUE)),
                                       view_.GetSelectionBound(FALSE));
      break;
    case 32804: ShowUserDetailWindow(view_.GetItemText(row, kTalkSenderId)); break;
    case 32803: WriteNoteToSender(row); break;
    case 32802: ChatWithSender(row); break;
    case 32873: RequestRemoteControl(row); break;
    case 40042: OfferRemoteSupport(row); break;
    default:
      if (id >= kPhoneCommandFirst && id <= kPhoneCommandLast) CallSenderNumber(row, id, PhoneNumberOf(phones, id));
      break;
  }
}

void TalkLineMenus::ForwardLine(int row) {
  const CString content = view_.GetItemText(row, kTalkContent);
  CString lineId = view_.GetItemText(row, kTalkChatId);
  if (content.indexOf(QLatin1String("[RTF]"), 1) > 0) lineId = QStringLiteral("[RTF]") + lineId;
  if (content.contains(QLatin1String("ATTACH://"))) {
    const CString path = AttachmentLocalPath(content);
    if (!path.isEmpty() && !QFileInfo::exists(qv::NativePath(path))) {
      ShowAlertBox(QStringLiteral(u"파일 다운로드 후 다시 시도해주세요."), view_.GetSafeHwnd());
      return;
    }
  }
  OpenSelectTalkUserWindow(lineId, room_.id, view_.GetSafeHwnd());
}

void TalkLineMenus::DeleteLineHere(int row) {
  if (!CDBEmulator::GetInstance().DeleteChatContent(room_.id, view_.GetItemText(row, kTalkChatId), false)) return;
  view_.removeItem(row);
  view_.ResumAllHeights();
}

void TalkLineMenus::DeleteLineForAll(int row) {
  if ((BlockedFlags() & kBlockDeleteForAll) != 0) {
    AlertOverChatView(view_, Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."));
    return;
  }
  const CString lineId = view_.GetItemText(row, kTalkChatId);
  if (view_.GetParent() != nullptr)
    qv::PostOwned(view_.GetParent()->GetSafeHwnd(), UM_LINE_DELETED_FOR_ALL,
                  std::make_unique<LineDeletion>(LineDeletion{lineId, DeletionTime()}));
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.MarkChatDeleted(lineId, kDeletedLineText);
  store.RefreshRoomLastTalk(room_.id, lineId, kDeletedLineText);
  view_.MarkLineDeleted(lineId);
}

// The quoted text of a reply: the file's name for an attachment, the text without its
// font tag or earlier quote, and "`" kept apart from the reply's own markup.
static CString ReplyQuoteOf(CString text, bool copyRestricted) {
  if (text.contains(QLatin1String("ATTACH"))) {
    if (copyRestricted) {
      text = text.mid(9);
      text = text.mid(text.indexOf(QLatin1Char('/')) + 1);
      const int bars = text.indexOf(QLatin1String("||"));
      if (bars >= 0) text = text.left(bars);
    }
    if (text.contains(QLatin1String("P_ATTACH"))) text = GetJsonString(text.mid(11), "filename");
    const int backslash = text.lastIndexOf(QLatin1Char('\\'));
    if (backslash >= 0) {
      text = text.mid(backslash + 1);
    } else {
      const int scheme = text.indexOf(QLatin1String("://"));
      const int slash = text.indexOf(QLatin1Char('/'), scheme >= 0 ? scheme + 3 : 0);
      if (slash >= 0) text = text.mid(slash + 1);
    }
  }
  if (text.startsWith(QLatin1String("<FONT"))) {
    const int close = text.indexOf(QLatin1Char('>'), 1);
    if (close > 0) text = text.mid(close + 1);
  }
  if (text.startsWith(QLatin1String("<REPLY "))) {
    const int end = text.indexOf(QLatin1String("!#%>"));
    if (end >= 0) text = text.mid(end + 4);
  }
  text.replace(QLatin1Char('`'), QStringLiteral("{GRAVE}"));
  return text;
}

void TalkLineMenus::StartReply(int row) {
  if ((BlockedFlags() & kBlockReply) != 0) {
    AlertOverChatView(view_, Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."));
    return;
  }
  if (room_.IsReadOnly() || row < 0 || row >= view_.GetRowCount()) return;
  quotes_.repliedRow = row;
  const bool restricted = qv::SiteValues().Get(&SiteEditionValues::transcriptMenus).copyRestricted;
  const CString quoted = ReplyQuoteOf(view_.GetItemText(row, kTalkContent), restricted);
  const CString text = view_.GetItemText(row, kTalkSenderId) + QLatin1Char('\t') +
                       view_.GetItemText(row, kTalkSenderName) + QLatin1Char('\t') +
                       view_.GetItemText(row, kTalkTimeKey) + QLatin1Char('\t') + quoted + QLatin1Char('\t') +
                       view_.GetItemText(row, kTalkChatId);
  if (view_.GetParent() != nullptr)
    qv::PostOwned(view_.GetParent()->GetSafeHwnd(), UM_REPLY_TO_LINE, std::make_unique<CString>(text));
}

void TalkLineMenus::SendLineFileToUsers(int row) {
  const CString content = view_.GetItemText(row, kTalkContent);
  // The local path follows the size (a path of this system holds "/" itself); another
  // user's path names his machine and counts only where this client put the file.
  const CString path = AttachmentLocalPath(content);
  if (path.isEmpty() || !QFileInfo::exists(qv::NativePath(path)) ||
      !IsTrustedAttachmentPath(path, view_.GetItemText(row, kTalkSenderId))) {
    ShowConfirmBox(QStringLiteral(u"파일이 존재하지 않습니다.\n다운받으시겠습니까?"), view_.GetSafeHwnd(),
                   CStringArray{QStringLiteral("Download"), view_.GetItemText(row, kTalkChatId), content},
                   view_.GetSafeHwnd(), QStringLiteral(u"예"), QStringLiteral(u"아니오"));
    return;
  }
  transfers_.pendingFileRequest = QStringLiteral("FILETRANSFER\t") + path;
  OpenFileTargetPicker(view_, transfers_.pendingFileRequest);
}

void TalkLineMenus::ForwardLineToMe(int row) {
  const CString me = GetMyUserId();
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable own;
  if (!store.GetChatRoomRow(me, own) || own.GetSize() == 0)
    store.InsertChatRoomInfo(me, me, GetMyName(), GetMyName(), CString(), true, false, "N");
  StartChatForward(view_.GetItemText(row, kTalkChatId), room_.id, me, 0);
}

void TalkLineMenus::RegisterLineNotice(int row) {
  Json::Value notice(Json::objectValue);
  notice["noticeId"] = (view_.GetItemText(row, kTalkChatId) + QLatin1Char('_') + MakeTimeKey(18)).toStdString();
  notice["roomId"] = room_.id.toStdString();
  notice["notice_content"] = view_.GetItemText(row, kTalkContent).toStdString();
  notice["notice_register_Id"] = GetMyUserId().toStdString();
  notice["notice_register_Name"] = GetMyName().toStdString();
  CProcessor::GetInstance().Send("RoomNotiRegist\t%s", WriteJsonCompact(notice));
}

void TalkLineMenus::WriteNoteToSender(int row) {
  OPEN_MESSAGE_PARAM param =
      OPEN_MESSAGE_PARAM::Write({view_.GetItemText(row, kTalkSenderId)}, {view_.GetItemText(row, kTalkSenderName)});
  param.flags = NOTE_OPEN_ASK_MISSING;
  OpenNoteWindow(param);
}

void TalkLineMenus::ChatWithSender(int row) {
  const CString sender = view_.GetItemText(row, kTalkSenderId);
  if (IsUserRecordField23Zero(sender)) {
    AlertOverChatView(view_, Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."));
    return;
  }
  OpenTalkWithUsers(sender, view_.GetItemText(row, kTalkSenderName), 0);
}

void TalkLineMenus::CallSenderNumber(int row, UINT id, const CString& number) {
  const CString sender = view_.GetItemText(row, kTalkSenderId);
  const User* user = CDBEmulator::GetInstance().FindUser(sender);
  if (user == nullptr || number.isEmpty() || !MayDialNumber(*user, id, number)) return;
  if (CallsWithoutQuestion()) {
    RequestPhoneCall(number, kCallKind);
    return;
  }
  const CString question = CallQuestionFor(CDBEmulator::GetInstance().GetUserName(sender, "#"));
  CWnd* window = view_.GetParent() != nullptr ? view_.GetParent()->GetParent() : nullptr;
  ShowConfirmBox(question, window != nullptr ? window->GetSafeHwnd() : ChatViewHandleOf(view_),
                 CStringArray{QStringLiteral("Call"), number}, view_.GetSafeHwnd(), QStringLiteral(u"확인"),
                 QStringLiteral(u"취소"), QStringLiteral(u"전화걸기"));
}

void TalkLineMenus::AskRemote(int row, bool offer) {
  if (CanStartRemoteControl(true) == 0) return;
  const CString target = view_.GetItemText(row, kTalkSenderId);
  if (IsSameUserId(target)) {
    AlertOverChatView(view_, QStringLiteral(u"내 자신에게는 사용할 수 없습니다."));
    return;
  }
  const User* user = CDBEmulator::GetInstance().FindUser(target);
  if (user == nullptr) return;
  if (user->status == QLatin1String("0")) {
    AlertOverChatView(view_, QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."));
    return;
  }
  if (IsChineseWallCleared(target, 3, 2) == 0) {
    AlertOverChatView(view_, QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다."));
    return;
  }
  const CString question =
      offer ? Text("ST_RESPONSE_REMOTE_CONTROL_MESSAGE2",
                   u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격 지원을 받으시겠습니까?")
            : Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE2",
                   u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격제어를 요청하시겠습니까?");
  const CString word = offer ? QStringLiteral("REMOTECONTROL_RESPONSER") : QStringLiteral("REMOTECONTROL_REQUESTER");
  ShowConfirmBox(FillMemberQuestion(question, CDBEmulator::GetInstance().GetUserName(target, "#")),
                 ChatViewHandleOf(view_), CStringArray{word, target, CString()}, ChatViewHandleOf(view_),
                 Text("ST_OK", u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"원격요청"),
                 qv::SiteValues().Get(&SiteEditionValues::transcriptMenus).confirmBoxColour, 2, RGB(255, 255, 255));
}

// ---- the transcript's actions on a row, handed to its menus ----

void CUTalkView::StartReply(int row) { menus_.StartReply(row); }
void CUTalkView::TakePendingRow(const CString& key) { quotes_.TakePendingRow(key); }

// The users picked to receive a line's file: a note opens to them with the file.
LRESULT TalkLineMenus::OnFileTargetsChosen(WPARAM picked, LPARAM) {
  const UserIdsForKey chosen = qv::TakePostedValue<UserIdsForKey>(picked);
  const CString& ids = chosen.ids;
  CString request = chosen.key;
  if (request.isEmpty()) request = transfers_.pendingFileRequest;
  transfers_.pendingFileRequest.clear();
  if (!request.startsWith(QLatin1String("FILETRANSFER"))) return 0;
  const CStringArray pieces = request.split(QLatin1Char('\t'));
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();
  for (const CString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    param.recipientIds.append(id);
    param.recipientNames.append(CDBEmulator::GetInstance().GetUserNamePart(id));
  }
  if (pieces.size() > 1 && !pieces[1].isEmpty()) param.attachPaths.append(pieces[1]);
  OpenNoteWindow(param);
  return 0;
}
