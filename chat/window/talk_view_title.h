#pragma once
// The title texts of a chat room: the standard title by the presentation method and
// the stored room name, and the SITE11 title, member text and count. Pure: the users'
// records come from the lookup.
#include <functional>
#include <optional>

#include "platform/win_types.h"

struct TalkTitleInput {
  CString ownId;
  CString roomId;
  CString memberIds;    // comma-separated, as the opener passed them
  CString memberNames;  // parallel to the ids
  CString passedName;   // the room name the opener knew
  CString storedName;   // the room's sRoomName
  CString method;       // Client.ini [TALK] TALK_USER_PRESENTATION_METHOD
  bool site11 = false;
  bool conference = false;
  // The user's "#"-separated display field, or nothing for an unknown user.
  std::function<std::optional<CString>(const CString& id)> findUser;
};

struct TalkTitleTexts {
  CString title;
  CString memberText;
  CString countText;
};

// One member's display in the title by the method.
CString TalkMemberDisplay(const CString& id, const CString& passedName, const std::optional<CString>& record,
                          const CString& method);
TalkTitleTexts BuildTalkTitle(const TalkTitleInput& input);
// The other members' ids joined with "&" (the picture key of the room).
CString BuildTalkMemberKey(const CString& memberIds, const CString& ownId);
// The picture address of a room from its member key: the first four members.
CString TalkPictureUrl(const CString& host, int port, const CString& memberKey, const CString& ownId,
                       bool groupRoom);
