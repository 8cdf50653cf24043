#pragma once
// The members who have the chat room open: the display text each sent while present,
// the strip of their names the header shows (the names in member order and the
// strip's width and height in the title font), and the READY_CHAT probe that asks
// them (its answers come back to the window named in it; talk_view_receive.cpp).
#include <functional>
#include <map>

#include "chat/window/talk_room_identity.h"
#include "platform/geometry.h"
#include "platform/win_types.h"

struct TalkReadyMembers {
  std::map<CString, CString> present;  // member id -> display text while present
  CStringArray names;
  int stripWidth = 0;
  int stripHeight = 0;

  // Rebuilds the names and the strip from the members (the user left out by the
  // caller): a member shows when present with a text; the names lie 10 pixels apart.
  void Rebuild(const CStringArray& otherIds, const std::function<SIZE(const CString& text)>& extentOf);
  // On opening, of an online writable room that is no conference: every other member
  // is marked not present and asked (one probe to all, or one each in the SITE11 look).
  void Probe(const TalkRoomIdentity& room, HWND answerTo);
  void SendProbe(const TalkRoomIdentity& room, const CString& ids, HWND answerTo) const;
};
