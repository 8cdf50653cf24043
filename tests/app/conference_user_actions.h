#pragma once
// What a user does with the open conference rooms in a signed-in client, shared by
// this process's tests and the peer client program: entering a listed room as the
// conference tab offers it (the tab chosen on the navigation bar, the room's row
// double-clicked once the server has listed it), and the room's chat window that
// opens when the server lets the user in.
#include "chat/window/talk_window.h"
#include "common/open_window_list.h"
#include "conference/rooms/sub_conference_view.h"
#include "mainview/main_view.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "ui/list/list_messages.h"

namespace qvtest {

// The room's open conference window; none when it has none.
inline CTalkWindow* ConferenceWindowOf(const CString& roomId) {
  IOpenFrame* frame = FindConferenceTalkWindow(roomId);
  return frame != nullptr ? dynamic_cast<CTalkWindow*>(CWnd::FromHandle(frame->GetFrameHwnd())) : nullptr;
}

// The conference tab shown as its navigation button shows it; the tab once it is
// shown, none when the client has no first-generation conference tab.
inline CSubConferenceView* ShowConferenceTab(CMainView& view) {
  view.PostMessage(UM_SELECT_TAB, NAVI_CONFERENCE, 0);
  auto* tab = dynamic_cast<CSubConferenceView*>(view.PageOf(TabPageKind::Conference));
  if (tab == nullptr || !PumpUntil([tab] { return tab->IsWindowVisible() != FALSE; }, 10000)) return nullptr;
  return tab;
}

// The user enters the room from the conference tab: its row double-clicked once the
// server has listed it. The room's window once the server opened it; none when the
// room was not listed, or was refused.
inline CTalkWindow* EnterListedConferenceRoom(CMainView& view, const CString& roomId, int timeoutMs = 15000) {
  CSubConferenceView* tab = ShowConferenceTab(view);
  if (tab == nullptr) return nullptr;
  CConferenceList& list = tab->List();
  if (!PumpUntil([&] { return list.FindRoomRow(roomId) >= 0; }, timeoutMs)) return nullptr;
  // What the list's rows report of a double click on one.
  list.PostMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(list.FindRoomRow(roomId)), 0);
  CTalkWindow* window = nullptr;
  PumpUntil([&] { return (window = ConferenceWindowOf(roomId)) != nullptr; }, timeoutMs);
  return window;
}

}  // namespace qvtest
