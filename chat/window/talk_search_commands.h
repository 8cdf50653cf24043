#pragma once
// TalkSearchCommands: the conversation search's commands in a chat view. It owns the
// steps the search row's buttons, its box and the hot key take: opening and closing
// the row, a search of the box's keyword (highlighted in the transcript, counted over
// every stored line in the SITE11 look), the steps to an older or a newer match, the
// box's focus, Enter and emptying, and Escape's closing of the row. It moves the
// search state it is handed, makes the row through the set-up steps, reaches the
// transcript and the search box through the children and the arrows through the tool
// buttons it is handed, and acts on the window through the view (talk_search_commands.cpp).
#include "platform/win_types.h"

class CTalkView;
class TalkViewSetup;
struct TalkRoomIdentity;
struct TalkSearchState;
struct TalkToolButtons;
struct TalkViewChildren;

class TalkSearchCommands {
 public:
  TalkSearchCommands(CTalkView& view, TalkSearchState& search, const TalkRoomIdentity& room,
                     TalkViewChildren& children, TalkToolButtons& tools, TalkViewSetup& setup)
      : view_(view), search_(search), room_(room), children_(children), tools_(tools), setup_(setup) {}

  // Commands 1012 and 1015 to 1018.
  void OnSearchToggle();
  void OnSearchGo();
  void OnSearchUp();
  void OnSearchDown();
  void OnSearchClose();
  // The search box's focus (wParam 1 gained), its Enter (wParam the box) and its emptying.
  LRESULT OnSearchFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchEnter(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchCleared(WPARAM wParam, LPARAM lParam);
  // The hot key's opening and closing of the row, the search left as it stands.
  void ToggleSearchBar();

 private:
  CTalkView& view_;
  TalkSearchState& search_;
  const TalkRoomIdentity& room_;
  TalkViewChildren& children_;
  TalkToolButtons& tools_;
  TalkViewSetup& setup_;
};
