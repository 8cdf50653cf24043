// The channel, chat, note and notification lists the server replays after sign-in:
// stored by the NOTIFY rules, quietly and without acknowledgements (the notification
// items answer with their own "EventSuccess").
#include <json/json.h>

#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/identifiers.h"
#include "common/json_helpers.h"
#include "common/settings_reader.h"
#include "common/user_display_names.h"
#include "net/notify_chat_lines.h"
#include "net/notify_fields.h"
#include "net/notify_intake.h"
#include "net/notify_notes.h"
#include "net/processor.h"
#include "storage/db_emulator.h"

namespace {

// The items of a reply whose result code is "0"; empty otherwise.
Json::Value ReplyItems(const CStringArray& args) {
  const CString& result = ArgAt(args, 2);
  Json::Value items;
  if (result != QLatin1String("0")) return Json::Value(Json::arrayValue);
  Json::CharReaderBuilder builder;
  std::string errors;
  const std::string text = ArgAt(args, 1).toStdString();
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  if (!reader->parse(text.data(), text.data() + text.size(), &items, &errors) || !items.isArray()) {
    return Json::Value(Json::arrayValue);
  }
  return items;
}

CString Text(const Json::Value& item, const char* member) {
  const Json::Value& v = item[member];
  if (v.isString()) return QString::fromStdString(v.asString());
  if (v.isNumeric()) return QString::fromStdString(v.asString());
  return CString();
}

// One channel: the room stored or re-membered, then its lines asked for.
void HandleChannel(CProcessor& p, const Json::Value& item) {
  CDBEmulator& store = IntakeStore();
  const CString method = ReadIniCached("TALK", "TALK_USER_PRESENTATION_METHOD", "Client.ini", "NAME");
  const CString roomId = Text(item, "channelCode");
  const CString name = Text(item, "channelName");
  const bool deleted = item["channelType"].isInt() && item["channelType"].asInt() == -1;
  CString ids, names;
  for (const Json::Value& member : item["channelMemberList"]) {
    if (!member.isObject()) continue;
    CString info = Text(member, "userInfo");
    if (info.isEmpty()) info = "알 수 없음";
    const CString id = Text(member, "userId");
    if (!ids.isEmpty()) ids += ",";
    if (!names.isEmpty()) names += ",";
    ids += id;
    names += GetTalkUserPresentation(id, info, method);
  }
  const bool noNotice = !IsLargeGroupRoomId(roomId);
  if (!store.GetExistingRoomId(roomId, ids).isEmpty()) {
    store.UpdateRoomMembers(roomId, ids, names, noNotice);
  } else {
    store.InsertChatRoomInfo(roomId, ids, names, name, CString(), true, noNotice, deleted ? "Y" : "N");
  }
  if (!name.isEmpty()) {
    store.UpdateChatRoomInfo(roomId, "sRoomName", name);
    store.UpdateChatRoomInfo(roomId, "sOriginalRoomName", name);
  }
  if (deleted) store.SetRoomDeleted(roomId);
  if (p.firstSync) {
    p.Send("GetChatList\t%s\t%s", NewUuidString(), roomId);
  } else {
    p.Send("GetUnReadChatList\t%s\t%s\t%s", NewUuidString(), roomId, store.GetTalkSyncMark());
  }
}

// Items that are not what the reply promises are skipped, so that one bad item
// does not cost the rest of the reply.
template <typename Step>
void ForEachObject(const Json::Value& items, const char* reply, Step step) {
  for (const Json::Value& item : items) {
    if (!item.isObject()) {
      DebugLog("%s: an item that is no object was skipped\n", reply);
      continue;
    }
    try {
      step(item);
    } catch (const std::exception& error) {
      DebugLog("%s: a malformed item was skipped (%s)\n", reply, error.what());
    }
  }
}

CStringArray Parts(const CString& message) { return message.split(QLatin1Char('\t')); }

}  // namespace

void CProcessor::HandleChatListItems(const CStringArray& args) {
  ForEachObject(ReplyItems(args), "chat list", [](const Json::Value& item) {
    const CString message = Text(item, "message");
    if (message.isEmpty()) return;
    const CStringArray parts = Parts(message);
    ChatLineRecord record;
    record.senderField = ArgAt(parts, 0);
    record.date = ArgAt(parts, 1);
    record.content = ArgAt(parts, 3);
    record.roomField = ArgAt(parts, 4);
    record.roomIdOverride = Text(item, "channelCode");
    record.fromList = true;
    record.alert = false;
    HandleChatLineRecord(record);
  });
}

void CProcessor::HandleNoteListItems(const CStringArray& args) {
  ForEachObject(ReplyItems(args), "note list", [](const Json::Value& item) {
    const CString message = Text(item, "message");
    if (message.isEmpty()) return;
    const CStringArray parts = Parts(message);
    const CString word = parts.size() > 4 ? parts[4] : CString();
    if (word == QLatin1String("[MESSAGE_READ]")) {
      HandleNoteChannelEvent(CString(), ArgAt(parts, 0), ArgAt(parts, 1), ArgAt(parts, 3), word, false, true);
    } else if (ArgAt(parts, 3) == QLatin1String("[COLOECT_UNREAD]")) {
      HandleRecalledNote(CString(), ArgAt(parts, 2), true);
    } else {
      HandleNoteRecord({CString(), ArgAt(parts, 0), ArgAt(parts, 1), ArgAt(parts, 2), ArgAt(parts, 3), true, false});
    }
  });
}

void RegisterListReplyHandlers(CProcessor& processor) {
  processor.RegisterHandler("GetChannelListResponse", [](CProcessor& p, const CStringArray& args) {
    ForEachObject(ReplyItems(args), "channel list", [&p](const Json::Value& item) { HandleChannel(p, item); });
  });
  processor.RegisterHandler("GetChatListResponse", [](CProcessor& p, const CStringArray& args) {
    p.firstSync = FALSE;
    p.HandleChatListItems(args);
  });
  processor.RegisterHandler("GetUnReadChatListResponse",
                            [](CProcessor& p, const CStringArray& args) { p.HandleChatListItems(args); });
  for (const char* word : {"GetNoteListResponse", "GetUnReadNoteListResponse"}) {
    processor.RegisterHandler(word, [](CProcessor& p, const CStringArray& args) {
      if (args.size() >= 3) p.HandleNoteListItems(args);
    });
  }
  processor.RegisterHandler("GetNotiListResponse", [](CProcessor& p, const CStringArray& args) {
    ForEachObject(ReplyItems(args), "notification list",
                  [&p](const Json::Value& item) { p.HandleNotificationEvent(WriteJsonCompact(item), false); });
  });
}
