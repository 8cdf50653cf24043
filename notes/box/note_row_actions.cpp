#include "notes/box/note_row_actions.h"

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/window_openers.h"
#include "net/extension_numbers.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "notes/box/note_phone_call.h"
#include "notes/box/note_row_helpers.h"
#include "notes/write/message_window2.h"
#include "platform/menu.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

bool BadgeSyncOn() { return IsMobilePushCountOn(); }
bool AlarmsInTotal() { return Switches().notifyTotalCount.load() == 2; }
bool OtherDevicesOn() { return Switches().useMobile.load() != 0; }

// The reading view carries out a reply: a second-generation frame leaves commands to
// its view and does not route them there itself.
CWnd* NoteCommandTarget(HWND window) {
  CWnd* frame = CWnd::FromHandle(window);
  if (auto* second = dynamic_cast<CMessageWindow2*>(frame)) return &second->View();
  return frame;
}

}  // namespace

CStringArray DeleteRepliesFor(bool alarms, const CStringArray& keys) {
  CStringArray replies{QStringLiteral("DELETE"), alarms ? QStringLiteral("ALARM") : QStringLiteral("MESSAGE")};
  replies << keys;
  return replies;
}

void DeleteNotesConfirmed(bool alarms, const CStringArray& keys, const CString& folder) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CProcessor& processor = CProcessor::GetInstance();
  // The badge counts what the delete removes, so it is taken before it.
  for (const CString& key : keys) {
    if (alarms) {
      if (BadgeSyncOn() && AlarmsInTotal())
        processor.RequestBadgeCount(QString::number(store.GetUnreadCount(key, false, true, true)));
      if (OtherDevicesOn()) processor.SendDeleteAlarm(GetMyUserId(), key);
      store.DeleteAlarm(key);
      continue;
    }
    if (BadgeSyncOn()) processor.RequestBadgeCount(QString::number(store.GetUnreadCount(key, false, false, true)));
    if (OtherDevicesOn()) processor.SendDeleteMessage(GetMyUserId(), key);
  }
  if (!alarms) store.DeleteMessages(keys, folder);
}

void FileNotesInto(bool alarms, const CStringArray& keys, const CString& folder) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& key : keys) {
    if (alarms) store.SetAlarmGroup(key, folder);
    else store.SetMessageGroup(key, folder);
  }
}

void AppendFolderItems(CMenu& folders, const CString& container, UINT firstId, CStringArray& folderIds) {
  CStringTable boxes;
  if (!CDBEmulator::GetInstance().SelectMessageBoxes(boxes)) return;
  for (int row = 0; row < boxes.GetSize(); ++row) {
    if (boxes.GetCell(row, 2) != container) continue;
    folders.AppendMenu(MF_STRING, firstId + static_cast<UINT>(folderIds.size()), boxes.GetCell(row, 1));
    folderIds << boxes.GetCell(row, 0);
  }
}

void AppendReplyPopup(CMenu& menu, UINT replyId, UINT replyAllId) {
  CMenu reply;
  reply.CreatePopupMenu();
  reply.AppendMenu(MF_STRING, replyId, QStringLiteral(u"회신"));
  if (qv::SiteProfile().Get(&SiteProfileValues::noteReplyAll) != 0)
    reply.AppendMenu(MF_STRING, replyAllId, QStringLiteral(u"전체회신"));
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(reply.Detach()), QStringLiteral(u"쪽지회신"));
}

void ReplyToStoredNote(const CString& key, UINT command) {
  const bool wasOpen = FindNoteWindowHandle(key) != 0;
  // The reader of the stored note answers the command: a sent note opens as sent.
  CStringTable note;
  const bool sent = ReadStoredNote(key, note) && note.GetCell(0, kNoteIsSend) == QLatin1String("Y");
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Read(key, sent);
  param.flags = NOTE_OPEN_ASK_MISSING;
  const HWND window = OpenNoteWindow(param);
  if (window == 0) return;
  if (CWnd* target = NoteCommandTarget(window)) target->SendMessage(WM_COMMAND, command, 0);
  if (!wasOpen && ::IsWindow(window)) ::PostMessage(window, WM_CLOSE, 0, 0);
}

void RecallStoredNotes(const CStringArray& keys) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& key : keys) {
    CStringTable note;
    if (!ReadStoredNote(key, note)) continue;
    CStringArray ids, names;
    SplitReceiverEntries(note.GetCell(0, kNoteReceivers), ids, names);
    CProcessor::GetInstance().SendCollectUnread(key, RemoveOwnIdFromList(ids.join(QLatin1Char(','))),
                                                note.GetCell(0, kNoteReservedDate));
    store.UpdateMessage(key, RecallPreviewText(note.GetCell(0, kNoteSubject), note.GetCell(0, kNoteContent)));
  }
}

void ShowNoteSenderDetails(const CString& key) {
  CStringTable note;
  if (!ReadStoredNote(key, note)) return;
  const CString sender = note.GetCell(0, kNoteSenderId);
  if (CDBEmulator::GetInstance().FindUser(sender) != nullptr) ShowUserDetailWindow(sender);
  else CProcessor::GetInstance().Send("USER_DETAIL\t%s", sender);
}

void ChatWithNoteParties(const CString& key, bool withSender) {
  CStringTable note;
  if (!ReadStoredNote(key, note)) return;
  CString ids, names;
  if (withSender) {
    ids = note.GetCell(0, kNoteSenderId);
    names = note.GetCell(0, kNoteSenderName);
  } else {
    CStringArray receiverIds, receiverNames;
    SplitReceiverEntries(note.GetCell(0, kNoteReceivers), receiverIds, receiverNames);
    ids = receiverIds.join(QLatin1Char(','));
    names = note.GetCell(0, kNoteReceiverNames);
  }
  if (qv::SiteProfile().Get(&SiteProfileValues::noteInformationBarrier) != 0 &&
      CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("CHINESS_WALL")) == QLatin1String("Y")) {
    CProcessor::GetInstance().RequestChineseWallAvailableFirst(ids);
    return;
  }
  OpenTalkWithUsers(ids, names);
}

CString ForwardedBody(const CString& content) {
  const qsizetype rtf = content.indexOf(QLatin1String("{RTF}"));
  return rtf >= 0 ? content.mid(rtf + 5) : content;
}

void BlockNoteSenders(const CStringArray& keys, bool refuseSelf, HWND owner) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringArray senders, names;
  for (const CString& key : keys) {
    CStringTable note;
    if (!ReadStoredNote(key, note)) continue;
    const CString sender = note.GetCell(0, kNoteSenderId);
    if (sender.isEmpty() || (refuseSelf && IsSameUserId(sender)) || senders.contains(sender) ||
        store.IsBlockedUser(QStringLiteral("M"), sender))
      continue;
    senders << sender;
    names << note.GetCell(0, kNoteSenderName);
  }
  if (senders.isEmpty()) {
    ShowAlertBox(refuseSelf ? QStringLiteral(u"이미 차단된 사용자이거나 자신은 차단할 수 없습니다.")
                            : QStringLiteral(u"이미 차단된 사용자입니다."),
                 owner);
    return;
  }
  if (store.InsertBlockUser(QStringLiteral("M"), senders, names)) ShowAlertBox(QStringLiteral(u"차단되었습니다."), owner);
}

void AskAndCallExtension(HWND window, const CString& userId, CString question, bool ask, const CString& title) {
  question = ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", question);
  CString target, own;
  ResolveExtensionNumbers(window, userId, target, own);
  question.replace(QLatin1String("<CALLING_USER>"), own);
  question.replace(QLatin1String("<CALLED_USER>"), target);
  question.replace(QLatin1String("<BR>"), QLatin1String("\n"));
  if (ask) {
    if (MessageBox(window, question, title, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    if (own.isEmpty()) {
      target.clear();
      ResolveExtensionNumbers(window, userId, target, own);
    }
  }
  CallUserExtension(userId);
}
