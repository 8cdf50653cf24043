#include "chat/window/talk_room_identity.h"

#include <optional>

#include "chat/window/talk_view_title.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "storage/db_emulator.h"

namespace {

const QString kSelfReceiptRoomMark = QStringLiteral("GROUP_ZEZO_");

}  // namespace

bool TalkRoomIdentity::SendsReceiptsToSelfOnly() const {
  return (kind & TALK_ROOM_KIND_LARGE_GROUP) != 0 || id.contains(kSelfReceiptRoomMark);
}

CString TalkRoomIdentity::OwnMemberEntry() const { return FindIdInList(memberIds, GetMyUserId()); }

bool TalkRoomIdentity::IsRoomWithOneself() const {
  return IsSameUserId(RemoveEntryFromList(memberIds, GetMyUserId()));
}

void TalkRoomIdentity::BuildTitle() {
  TalkTitleInput input;
  input.ownId = GetMyUserId();
  input.roomId = id;
  input.memberIds = memberIds;
  input.memberNames = memberNames;
  input.passedName = passedName;
  input.storedName = storedName;
  input.method = ReadIniCached("TALK", "TALK_USER_PRESENTATION_METHOD", "Client.ini", "NAME");
  input.site11 = IsSite11Edition();
  input.conference = conference;
  input.findUser = [](const CString& userId) -> std::optional<CString> {
    if (const User* user = CDBEmulator::GetInstance().FindUser(userId)) return user->info;
    return std::nullopt;
  };
  const TalkTitleTexts texts = BuildTalkTitle(input);
  title = texts.title;
  memberText = texts.memberText;
  countText = texts.countText;
}

void TalkRoomIdentity::BuildMemberKey() { memberKey = BuildTalkMemberKey(memberIds, GetMyUserId()); }
