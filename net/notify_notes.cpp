// Notes are kept before they are acknowledged: a note the store could not keep is
// left unacknowledged, so that the server delivers it again.
#include "net/notify_notes.h"

#include <QUrl>

#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/string_table.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/toast_notification.h"
#include "net/notify_fields.h"
#include "net/notify_intake.h"
#include "net/processor.h"
#include "net/record_acknowledgements.h"
#include "net/window_post.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"
#include "common/window_handles.h"

namespace {

// Turns received note records into stored notes and then tells the user, and applies recalls, read
// and delete events and video rooms to the same store. HandleNoteRecord is the main path: it drops
// blocked senders and notes already stored, splits the fields, inserts the note, acknowledges it,
// and ends in a toast, an opened note or a flash. A note that came from a list has no key to
// acknowledge, so the note paths pass fromList along with the key. An open stored-delivery batch
// holds back toasts, instant opening and flashing.
bool MirrorOn() { return Switches().useServerDatabase.load() != 0; }

void AcknowledgeUnlessListed(const CString& key, bool fromList) {
  if (!fromList) AcknowledgeRecord(key);
}

// A date of 14 characters or fewer is kept as it stands; from 15 characters on it goes through
// NormalizeTimeKey.
CString NormalizedWhenLong(const CString& date) { return date.size() >= 15 ? NormalizeTimeKey(date) : date; }

bool IsNoteStored(const CString& noteId, int& read) { return IntakeStore().FindStoredMessage(noteId, read); }

// A leading "{WORD...}" group is dropped up to and including its first "}".
CString WithoutLeadingGroup(const CString& text, const char* start) {
  // The group counts only at the very front: "{SIZEINFO:12}Hello" gives "Hello", while the same
  // group later in the text stays. Without a closing brace the text is returned whole, so a
  // damaged group never empties it.
  if (!text.startsWith(QLatin1String(start))) return text;
  const qsizetype close = text.indexOf(QLatin1Char('}'));
  return close < 0 ? text : text.mid(close + 1);
}

CString CutBefore(const CString& text, const char* mark) {
  const qsizetype at = text.indexOf(QLatin1String(mark));
  return at < 0 ? text : text.left(at);
}

void PostNoteListChanged() {
  const NoteTargets targets = CurrentNoteTargets();
  PostMessage(targets.noteTab, UM_NOTE_LIST_CHANGED, 4, 0);
  if (targets.notesBox != 0) PostMessage(targets.notesBox, UM_NOTE_LIST_CHANGED, 4, 0);
}

void RaiseNoteToastFor(const CString& subject, const CString& body, const CString& noteId, const CString& senderId,
                       const CString& senderName) {
  // The size group is taken off first, so an alert mark right behind it becomes the front of the
  // text and goes too: "{SIZEINFO:12}{ALERTALL}Hi" shows "Hi". If nothing is left, the toast shows
  // the body instead.
  CString text = WithoutLeadingGroup(subject, "{SIZEINFO:");
  text = WithoutLeadingGroup(text, "{ALERTALL}");
  CString shownBody = body;
  if (!MirrorOn() && body.contains(QStringLiteral("/FILE:"))) shownBody = CProcessor::MakeNotePreviewText(body);
  PostToastNotification(kNoteToastKind, text.isEmpty() ? shownBody : text, noteId, senderId, senderName, CString(),
                        CString(), 1, 0, 0);
}

void OpenOrFlash(const CString& noteId, const CString& senderId) {
  const HWND mainWindow = CProcessor::GetInstance().MainWindow();
  const bool batch = IsBatchOpen();
  // The note opens by itself only when the user chose so, someone else sent it, no batch is open
  // and the messenger is not locked. Otherwise a sign-in with many stored notes would open a
  // window for each.
  if (IntakeStore().GetConfigValue("POPUP_MSG_INSTANT") == QLatin1String("Y") && !IsSameUserId(senderId) && !batch &&
      !GETSINGLE(CMessengerMgr).IsLockMode() && mainWindow != 0) {
    // Posted, not sent: the intake never waits on a window, so a note that is slow to
    // open (or never opens) holds up no record after it.
    PostOwnedText(mainWindow, UM_OPEN_NOTE_NOW, noteId);
  }
  if (GetNotifySiteSwitches().trayBlinkForNotes) {
    // The services are a copy, so the callback runs without the settings lock held. With the tray
    // switch on, a missing callback means no signal at all; the flash below is not a fallback for
    // it.
    const NotifyIntakeServices services = GetNotifyIntakeServices();
    if (services.startTrayBlink) services.startTrayBlink();
  } else if (!batch) {
    PostPlain(mainWindow, UM_FLASH_WINDOW, 0, 0);
  }
}

}  // namespace

// Replaces file marks by plain file names and puts the text on one line. "/FILE:a.txt/ hi" becomes
// "a.txt hi": the name lies between the colon and the next slash, and the replacement takes both
// slashes with it. A mark without its closing slash ends the loop and stays as text.
CString CProcessor::MakeNotePreviewText(const CString& body) {
  CString text = body;
  for (qsizetype at = text.indexOf(QStringLiteral("/FILE:")); at >= 0; at = text.indexOf(QStringLiteral("/FILE:"), at)) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'), at);
    const qsizetype slash = text.indexOf(QLatin1Char('/'), colon + 1);
    if (slash < 0) break;
    const CString name = text.mid(colon + 1, slash - colon - 1);
    text.replace(at, slash - at + 1, name);
    // The search goes on behind the inserted name, so a name that itself looks like a mark is not
    // expanded again and the loop moves forward.
    at += name.size();
  }
  text.remove(QLatin1Char('\r'));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  // The bracketed mark may arrive percent-encoded. The whole text is decoded then, since the loop
  // below finds only the plain form.
  if (text.contains(QStringLiteral("%5BVELDANEFILE%5D"))) text = QUrl::fromPercentEncoding(text.toUtf8());
  const CString mark = QStringLiteral("[VELDANEFILE]");
  for (qsizetype at = text.indexOf(mark); at >= 0; at = text.indexOf(mark, at)) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'), at + mark.size());
    if (slash < 0) break;
    const CString name = GetJsonString(text.mid(at + mark.size(), slash - at - mark.size()), "filename");
    text.replace(at, slash - at + 1, name);
    at += name.size();
  }
  return text;
}

void HandleNoteRecord(const NoteRecord& record) {
  CDBEmulator& store = IntakeStore();
  const CStringArray sender = FieldLines(record.senderField);
  const CString senderId = LineOr(sender, 0);
  CString senderName = LineOr(sender, 1);
  const CString department = LineOr(sender, 2);
  // A blocked sender's note is acknowledged without being stored; left unacknowledged, it would be
  // delivered again.
  if (store.IsBlockedUser("M", senderId)) return AcknowledgeUnlessListed(record.key, record.fromList);
  // A name such as "Kim^x" is cut to "Kim". A "^" at the very start is left alone, so the name
  // does not become empty.
  if (MirrorOn() && senderName.indexOf(QLatin1Char('^')) >= 1) senderName = senderName.left(senderName.indexOf('^'));

  const CStringArray note = FieldLines(record.noteField);
  const CString noteId = LineAt(note, 0);
  int read = 0;
  // A second delivery of a stored note is only acknowledged: no second insert, no toast and no
  // flash. The read state is not needed here.
  if (IsNoteStored(noteId, read)) return AcknowledgeUnlessListed(record.key, record.fromList);

  const CString kindMarker = LineOr(note, 1);
  const CString attachments = LineOr(note, 2);
  CString receivers = LineOr(note, 3);
  CString subject = record.subject;
  // The marks count only at the front of their field: "[H]" or "[E]" inside a
  // receiver's name or a subject is text.
  const bool hiddenReceivers = receivers.startsWith(QStringLiteral("[H]"));
  if (hiddenReceivers) receivers = receivers.mid(3);
  const bool important = subject.startsWith(QStringLiteral("[E]"));
  if (important) subject = subject.mid(3);
  // The first four lines are fixed fields. The body is everything behind them, joined again
  // because its own line breaks were split along with the field separators.
  CString body = note.size() > 4 ? note.mid(4).join(QLatin1Char('\n')) : CString();

  const bool batch = IsBatchOpen();
  if (batch) {
    SetReservedSyncMarker(noteId);
    MarkBatchNoteArrived();
  }
  const int link = record.noteField.contains(QStringLiteral("{HYPERLINK")) ? 1 : 0;
  const int readConfirm = subject.contains(QStringLiteral("{ALERTALL}")) ? 1 : 0;
  const int sentByMe = IsSameUserId(senderId) ? 1 : 0;
  // "\tab" is the RTF control word for a tab; the body is stored with it.
  body.replace(QStringLiteral("{tab}"), QStringLiteral("\\tab"));
  const CString date = NormalizedWhenLong(record.date);
  CString folders;
  // Note folders sort received notes where the site profile turns them on.
  if (GetNotifySiteSwitches().noteFolderAutoSort)
    folders = store.MatchNoteFolders(receivers, senderName, body, "ReceiveMessage");
  // The insert comes before the acknowledgement and before anything the user sees. On failure the
  // function returns at once, so no toast or window refers to a note the store does not have.
  if (!store.InsertMessage(noteId, senderId, senderName, department, date, sentByMe, subject, kindMarker, body,
                           attachments, receivers, CString(), folders, 0, link, readConfirm, 0,
                           hiddenReceivers ? 1 : 0)) {
    DebugLog("a received note was not stored; left for the server to deliver again: %s\n", noteId);
    return;
  }
  if (!folders.isEmpty()) store.SetMessageGroup(noteId, folders);
  if (important) store.InsertImportantMessage(noteId, receivers, date, sentByMe);
  AcknowledgeUnlessListed(record.key, record.fromList);

  // From here on subject and body serve the toast alone. The cut comes after the insert so that
  // the store keeps the full text.
  subject = CutBefore(subject, "{RTF}");
  body = CutBefore(body, "{RTF}");
  if (!batch && record.alert && !record.fromList) RaiseNoteToastFor(subject, body, noteId, senderId, senderName);
  OpenOrFlash(noteId, senderId);
}

// What a recall does depends on the message version. Version 2 keeps the note but overwrites its
// text with the cancel notice, unless the site keeps read notes and this one is read. Other
// versions delete the note if it is unread and leave a read one. A recall of a note that is not
// stored changes nothing and is still acknowledged.
void HandleRecalledNote(const CString& key, const CString& noteId, bool fromList) {
  CDBEmulator& store = IntakeStore();
  int read = 0;
  if (IsNoteStored(noteId, read)) {
    bool changed = false;
    if (GetMessageVersion() != 2) {
      if (read == 0) changed = store.DeleteMessage(noteId, CString(), true);
    } else if (!(GetNotifySiteSwitches().keepReadNotesOnRecall && read == 1)) {
      const CString text = GETSINGLE(CResourceMgr).GetString("ST_MESSAGE_CANCEL_SEND", "취소된 메시지입니다.");
      store.UpdateMessageBody(noteId, text);
      store.UpdateMessage(noteId, text);
      changed = true;
    }
    if (changed) {
      PostNoteListChanged();
      CloseFirstOpenToast(kNoteToastKind, noteId);
    }
  }
  AcknowledgeUnlessListed(key, fromList);
}

// HandleNotifyRecord asks this list before it takes a record for an alarm. A new event word has to
// be added both here and as a branch in HandleNoteChannelEvent; a word added only here would be
// acknowledged without any effect.
bool IsNoteChannelEvent(const CString& word) {
  return word == QLatin1String("[MESSAGE_READ]") || word == QLatin1String("[ALARM_READ]") ||
         word == QLatin1String("[DELETE_MESSAGE]") || word == QLatin1String("[DELETE_ALARM]") ||
         word == QLatin1String("[DELETE_MESSAGE_ALL]") || word == QLatin1String("[DELETE_ALARM_ALL]");
}

void HandleNoteChannelEvent(const CString& key, const CString& actorField, const CString& date,
                            const CString& itemField, const CString& eventWord, bool alert, bool fromList) {
  CDBEmulator& store = IntakeStore();
  const CStringArray actor = FieldLines(actorField);
  const CString actorId = LineAt(actor, 0);
  // The single-item events use the first line of the field as an id. The two "_ALL" events read
  // the same field as a date limit and pass it on whole.
  const CString itemId = LineAt(FieldLines(itemField), 0);
  const bool useMobile = ReadIniCached("CLIENT", "USE_MOBILE", "Client.ini", "FALSE") == QLatin1String("TRUE");
  if (eventWord == QLatin1String("[MESSAGE_READ]")) {
    const CString actorName = LineAt(actor, 1);
    const CString readDate = NormalizedWhenLong(date);
    store.SaveMessageRead(itemId, actorId, actorName, readDate);
    // Being read by the signed-in user means it was read on another device, so with mobile use on,
    // the local copy is marked read too. Somebody else's reading leaves that mark alone.
    if (useMobile && IsSameUserId(actorId)) store.SetMessageRead(itemId, 1);
    if (!MirrorOn()) {
      if (store.UpdateReadNotify(itemId, actorId) && alert && !fromList)
        PostToastNotification(kNoteToastKind, "쪽지 수신확인", itemId, actorId, actorName, CString(), readDate, 1, 0, 1);
      CloseFirstOpenToast(kNoteToastKind, itemId);
    }
    PostOwnedText(FindNoteWindowHandle(itemId), UM_NOTE_READ_BY, itemId);
  } else if (eventWord == QLatin1String("[ALARM_READ]")) {
    if (useMobile) store.SetAlarmRead(itemId, true);
    CloseFirstOpenToast(kAlarmToastKind, itemId);
  } else if (eventWord == QLatin1String("[DELETE_MESSAGE]")) {
    CloseFirstOpenToast(kNoteToastKind, itemId);
    store.DeleteMessage(itemId, CString(), true);
  } else if (eventWord == QLatin1String("[DELETE_ALARM]")) {
    CloseFirstOpenToast(kAlarmToastKind, itemId);
    store.DeleteAlarm(itemId);
  } else if (eventWord == QLatin1String("[DELETE_MESSAGE_ALL]")) {
    store.DeleteMessagesBeforeDate(itemField);
    CloseAllOpenToasts(kNoteToastKind);
  } else if (eventWord == QLatin1String("[DELETE_ALARM_ALL]")) {
    store.DeleteAlarmsBefore(itemField);
    CloseAllOpenToasts(kAlarmToastKind);
  }
  AcknowledgeUnlessListed(key, fromList);
}

void HandleVideoRoomRecord(const CStringArray& args) {
  const CStringArray room = FieldLines(ArgAt(args, 4));
  const CStringArray creator = FieldLines(ArgAt(args, 1));
  const CString roomId = LineAt(room, 0);
  // The room is saved before the tab window is told, so a window that looks the id up on the
  // message comes after the save.
  IntakeStore().SaveMcuRoom(roomId, ArgAt(args, 3), LineOr(room, 1), ArgAt(args, 2).left(14), LineOr(creator, 1),
                            LineOr(room, 2) == QLatin1String("Y"), 1, 0, false);
  AcknowledgeRecord(args[0]);
  qv::PostOwned(GetVideoTabWindow(), UM_VIDEO_ROOM_CHANGED, std::make_unique<CString>(roomId));
}
