#include "conference/rooms/cfrc_parser.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "common/conference_messages.h"
#include "common/open_window_list.h"
#include "common/picture_processing.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/toast_notification.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/file_transfer_mgr.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/chat_line_notice.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/talk_record.h"

namespace {

constexpr WORD kConferenceToastKind = 7;
constexpr int kGenerationWithoutStoredNotices = 3;

std::mutex g_mapLock;
std::map<CString, CStringArray> g_members;

std::mutex g_outletLock;
CfrcParserOutlets g_outlets = DefaultCfrcParserOutlets();

CfrcParserOutlets Outlets() {
  std::lock_guard<std::mutex> hold(g_outletLock);
  return g_outlets;
}

CString SystemTalker() { return QStringLiteral("%system%"); }

CStringArray SplitIds(const CString& ids) { return ids.split(QLatin1Char(',')); }

// The local store's receivers: "id\name" for each position both lists have, by "/".
CString ReceiversOf(const CString& ids, const CString& names) {
  const CStringArray idList = ids.isEmpty() ? CStringArray() : SplitIds(ids);
  const CStringArray nameList = names.isEmpty() ? CStringArray() : names.split(QLatin1Char(','));
  CStringArray pairs;
  for (qsizetype i = 0; i < std::min(idList.size(), nameList.size()); ++i)
    pairs << idList[i] + QLatin1Char('\\') + nameList[i];
  return pairs.join(QLatin1Char('/'));
}

std::unique_ptr<CONFERENCE_ROOM_PARAM> RoomRecord(const CStringArray& f, bool withPassword) {
  auto room = std::make_unique<CONFERENCE_ROOM_PARAM>();
  room->sRoomId = f[0];
  room->sSubject = f[1];
  room->sContent = f[2];
  room->bSecret = f[3] == QLatin1String("S") ? 1 : 0;
  room->sCreateTime = f[4];
  room->sCreatorId = f[5];
  room->sCreatorName = f[6];
  room->nExtraNumber = ConferenceNumber(f[7]);
  room->nMaxUsers = ConferenceNumber(f[8]);
  room->sMemberIds = f[9];
  room->sMemberNames = f[10];
  if (withPassword && f.size() >= 12) room->sPassword = f[11];
  return room;
}

HWND ConferenceTab() { return RegisteredWindowHandle(RegisteredWindow::kConferenceTab); }

template <class T>
void PostToTab(UINT message, std::unique_ptr<T> record) {
  // Without a tab the record is freed here; a refused post frees it too.
  if (const HWND tab = ConferenceTab()) qv::PostOwned(tab, message, std::move(record));
}

void PostPlainToTab(UINT message) {
  if (const HWND tab = ConferenceTab()) ::PostMessage(tab, message, 0, 0);
}

std::unique_ptr<TALK_RECORD> NoticeRecord(const CString& chatId, const CString& roomId, const CString& text) {
  auto record = std::make_unique<TALK_RECORD>();
  record->chatId = chatId;
  record->roomId = roomId;
  record->talkerId = SystemTalker();
  record->talkerName = SystemTalker();
  record->content = text;
  record->talkDate = MakeTimeKey(18);
  return record;
}

void PostMemberLists(HWND window, const CString& ids, const CString& names) {
  qv::PostOwned(window, UM_CONFERENCE_MEMBERS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, names}));
}

void DeliverNotice(HWND window, std::unique_ptr<TALK_RECORD> record, bool waitForWindow) {
  const CString roomId = record->roomId;
  auto notice = std::make_unique<ChatLineNotice>(ChatLineNotice{std::move(*record), roomId});
  if (waitForWindow) {
    qv::SendOwned(window, UM_NOTIFY_NEW_TALK, std::move(notice));
  } else {
    qv::PostOwned(window, UM_NOTIFY_NEW_TALK, std::move(notice));
  }
}

// Step 3 of a join or a leave: the member table, the notice and the member lists.
// Entering adds the user (a user already there gets nothing); leaving removes the
// first occurrence (a user not there gets nothing).
void WriteMemberNotice(const CStringArray& f, bool joined, const CString& ids, const CString& names) {
  const CString& roomId = f[0];
  const CString& userId = f[1];
  bool active = false;
  const HWND window = FindConferenceTalkWindowState(roomId, active);
  if (window == 0) return;
  {
    std::lock_guard<std::mutex> hold(g_mapLock);
    const auto entry = g_members.find(roomId);
    if (entry == g_members.end()) return;
    CStringArray& members = entry->second;
    const qsizetype at = members.indexOf(userId);
    if (joined == (at >= 0)) return;
    if (joined) {
      members << userId;
    } else {
      members.removeAt(at);
    }
  }
  const CString text = ConferenceNoticeName(f[2]) + (joined ? Text("ST_TALK_JOIN_MESSAGE", u"님이 입장했습니다.")
                                                            : Text("ST_TALK_OUT_MESSAGE", u"님이 퇴장했습니다."));
  const CString chatId = userId + QLatin1Char('_') + MakeTimeKey(18);
  if (GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) != kGenerationWithoutStoredNotices)
    CDBEmulator::GetInstance().InsertConferenceContent(chatId, roomId, SystemTalker(), CString(), MakeTimeKey(18), text);
  if (!::IsWindow(window)) return;
  DeliverNotice(window, NoticeRecord(chatId, roomId, text), !joined);
  PostMemberLists(window, ids, names);
}

void OnOpenRoom(const CStringArray& f) {
  {
    std::lock_guard<std::mutex> hold(g_mapLock);
    g_members.try_emplace(f[0]);
  }
  CDBEmulator::GetInstance().InsertConferenceRoom(f[0], f[5], f[6], f[4], f[1], f[2], ReceiversOf(f[9], f[10]),
                                                  f[3] == QLatin1String("S"));
  PostToTab(UM_CONFERENCE_OPEN_ROOM, RoomRecord(f, false));
  std::lock_guard<std::mutex> hold(g_mapLock);
  g_members[f[0]] = SplitIds(f[9]);
}

void OnJoin(const CStringArray& f) {
  auto member = std::make_unique<CONFERENCE_MEMBER_PARAM>();
  member->sRoomId = f[0];
  member->sMemberIds = f[3];
  member->sMemberNames = f[4];
  PostToTab(UM_CONFERENCE_MEMBER_JOINED, std::move(member));
  CDBEmulator::GetInstance().UpdateConferenceReceivers(f[0], f[3], f[4]);
  WriteMemberNotice(f, true, f[3], f[4]);
}

void OnOut(const CStringArray& f) {
  auto member = std::make_unique<CONFERENCE_MEMBER_PARAM>();
  member->sRoomId = f[0];
  member->sCreatorId = f[3];
  member->sCreatorName = f[4];
  member->sMemberIds = f[5];
  member->sMemberNames = f[6];
  PostToTab(UM_CONFERENCE_MEMBER_LEFT, std::move(member));
  WriteMemberNotice(f, false, f[5], f[6]);
}

void OnChat(const CStringArray& f) {
  const CString& chatId = f[0];
  const CString& roomId = f[3];
  const CString& content = f[4];
  bool active = false;
  const HWND window = FindConferenceTalkWindowState(roomId, active);
  if (window == 0) return;
  const CfrcParserOutlets outlets = Outlets();
  if (NeedsConferencePreview(chatId, content)) {
    auto record = std::make_unique<TALK_RECORD>();
    record->chatId = chatId;
    record->talkerId = f[1];
    record->talkerName = f[2];
    record->roomId = roomId;
    record->content = content;
    record->talkDate = MakeTimeKey(18);
    record->previewMark = QString::fromUtf16(kConferencePreviewMark);
    if (outlets.startPreviewDownload)
      outlets.startPreviewDownload(chatId, window, ConferencePreviewFileName(chatId, content), std::move(record));
  } else {
    CDBEmulator::GetInstance().InsertConferenceContent(chatId, roomId, f[1], f[2], MakeTimeKey(18), content);
  }
  if ((::IsIconic(window) || !active) && outlets.raiseToast) outlets.raiseToast(ConferenceToastText(content), roomId, f[1], f[2]);
}

bool HasUnsafeNameCharacters(const CString& text) {
  if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('/')) || text.contains(QLatin1String("..")))
    return true;
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
  return false;
}

}  // namespace

int ConferenceNumber(const CString& text) {
  qsizetype at = 0;
  while (at < text.size() && text[at].isSpace()) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
    negative = text[at++] == QLatin1Char('-');
  long long value = 0;
  for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at) {
    value = value * 10 + (text[at].unicode() - u'0');
    if (value > 0x7FFFFFFFLL) break;
  }
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  return static_cast<int>(negative ? -value : value);
}

CString ConferenceNoticeName(const CString& name) {
  if (!IsSite11Edition()) return name;
  const qsizetype mark = name.indexOf(QLatin1Char('#'));
  return mark > 0 ? name.left(mark) : name;
}

CString ConferenceToastText(const CString& content) {
  CString text = content;
  if (text.startsWith(QLatin1String("ATTACH://"))) text = text.mid(9);
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  if (slash <= 0) return text;
  const CString head = text.left(slash);
  if (head.indexOf(QLatin1Char(':')) > 0) return QStringLiteral(u"사진");
  return text.mid(slash + 1);
}

bool NeedsConferencePreview(const CString& chatId, const CString& content) {
  if (HasUnsafeNameCharacters(chatId) || !content.contains(QLatin1String("ATTACH://"))) return false;
  return IsImageFile(content, false) || content.indexOf(QLatin1String("[richtextfile].rtf")) > 0;
}

CString ConferencePreviewFileName(const CString& chatId, const CString& content) {
  if (IsImageFile(content, false) && !content.contains(QLatin1String("[RTF]")))
    return QStringLiteral("[THUMBNAIL]") + chatId + QLatin1Char('.') + GetFileExtension(content).toLower();
  return QStringLiteral("[RTF]") + chatId + QStringLiteral(".png");
}

CfrcParserOutlets DefaultCfrcParserOutlets() {
  CfrcParserOutlets outlets;
  outlets.startPreviewDownload = [](const CString& chatId, HWND window, const CString& localName,
                                    std::unique_ptr<TALK_RECORD> record) {
    TALK_RECORD* line = record.release();
    CFileTransferMgr::GetInstance().StartFileDownload(chatId, QStringLiteral("small_") + chatId, window,
                                                      GetTalkTempFolder(), localName,
                                                      reinterpret_cast<std::uintptr_t>(line), TRUE, FALSE,
                                                      [line] { delete line; });
  };
  outlets.raiseToast = [](const CString& text, const CString& roomId, const CString& talkerId,
                          const CString& talkerName) {
    PostToastNotification(kConferenceToastKind, text, roomId, talkerId, talkerName, CString(), CString(), 1, 1, 0);
  };
  return outlets;
}

void SetCfrcParserOutlets(CfrcParserOutlets outlets) {
  std::lock_guard<std::mutex> hold(g_outletLock);
  g_outlets = std::move(outlets);
}

CStringArray ConferenceMembersOf(const CString& roomId, bool* hasEntry) {
  std::lock_guard<std::mutex> hold(g_mapLock);
  const auto entry = g_members.find(roomId);
  if (hasEntry != nullptr) *hasEntry = entry != g_members.end();
  return entry != g_members.end() ? entry->second : CStringArray();
}

void FreeConferenceMemberMap() {
  std::lock_guard<std::mutex> hold(g_mapLock);
  g_members.clear();
}

void ProcessCfrcCommand(const CString& word, const CStringArray& fields) {
  const qsizetype count = fields.size();
  if (word == QLatin1String("CFRCLIST") && count >= 11) {
    PostToTab(UM_CONFERENCE_ROOM, RoomRecord(fields, true));
  } else if (word == QLatin1String("CFRCLISTEND")) {
    PostPlainToTab(UM_CONFERENCE_LIST_END);
  } else if (word == QLatin1String("CFRCNOROOM")) {
    PostPlainToTab(UM_CONFERENCE_NO_ROOM);
  } else if (word == QLatin1String("CFRCJOIN") && count == 5) {
    OnJoin(fields);
  } else if (word == QLatin1String("CFRCOUT") && count == 7) {
    OnOut(fields);
  } else if (word == QLatin1String("CFRCOPENROOM") && count >= 11) {
    OnOpenRoom(fields);
  } else if (word == QLatin1String("CFRCROOMCLOSE") && count == 1) {
    PostToTab(UM_CONFERENCE_ROOM_CLOSED, std::make_unique<CString>(fields[0]));
  } else if (word == QLatin1String("CFRCCHAT") && count == 5) {
    OnChat(fields);
  }
}
