#pragma once
// TalkLineMenus: the transcript's right-click menus and what their commands do. It
// owns which menu a click opens (on a line's bubble the actions on that line, the
// text module's "TALK" rules when it has them; beside it select-all or, in the SITE11
// edition, the range and the sender photo's actions; a selected text and a selected
// range of rows have their small menus), the items each offers, and the commands:
// copy and print, forward and "나에게", delete here or for everyone, reply, the room
// notice, sending a line's file to users, and the sender's chat, note, details, calls
// and remote-control questions. It reads the room and the last paint's click areas
// it is handed, records the menu's row in the key cursor, the replied row in the
// quotes and the file request in the transfers, and acts on the rows through the
// transcript. The chat view carries out replies, deletions for everyone and
// printing; the store, the pickers and the boxes do the rest.
#include <vector>

#include "chat/transcript/member_phone_entries.h"
#include "chat/transcript/talk_key_cursor.h"
#include "chat/transcript/talk_line_transfers.h"
#include "chat/transcript/talk_paint_areas.h"
#include "chat/transcript/talk_quote_state.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;
class CMenu;

class TalkLineMenus {
 public:
  TalkLineMenus(CUTalkView& view, const TalkRoomState& room, const TalkPaintAreas& areas, TalkKeyCursor& keys,
                TalkQuoteState& quotes, TalkLineTransfers& transfers)
      : view_(view), room_(room), areas_(areas), keys_(keys), quotes_(quotes), transfers_(transfers) {}

  // A right click on the row at the canvas point (x low word, y high word, signed).
  void OpenRowMenu(int row, LPARAM point);
  // The rule condition "AvailReply": the menu's row can be replied to.
  bool MayReplyToMenuRow() const;
  void OpenTextMenu(int x, int y, const CString& text);
  void OpenRangeMenu(int x, int y, int first, int last);

  void StartReply(int row);
  void ChatWithSender(int row);
  // The remote-control question to the row's sender: a request, or an offer of support.
  void RequestRemoteControl(int row) { AskRemote(row, false); }
  void OfferRemoteSupport(int row) { AskRemote(row, true); }

  // The messages of the menus, bound straight to these by the transcript's message map.
  LRESULT OnRowContextMenu(WPARAM row, LPARAM point);
  // UM_FILE_TARGETS_CHOSEN: the users picked for the file request kept in the transfers.
  LRESULT OnFileTargetsChosen(WPARAM ids, LPARAM request);

 private:
  void AskRemote(int row, bool offer);
  UINT TrackMenu(CMenu* menu, CPoint screen);
  void BuildLineMenu(CMenu* menu, int row);
  void BuildBackgroundMenu(CMenu* menu, int row, CPoint client, std::vector<INDEX_AND_PHONE>* phones);
  void AppendDeleteItems(CMenu* menu, int row);
  void GreyConcurrentChat(CMenu* menu, int row);
  void RunLineCommand(UINT id, int row);
  void RunBackgroundCommand(UINT id, int row, const std::vector<INDEX_AND_PHONE>& phones);
  void ForwardLine(int row);
  void DeleteLineHere(int row);
  void DeleteLineForAll(int row);
  void SendLineFileToUsers(int row);
  void ForwardLineToMe(int row);
  void RegisterLineNotice(int row);
  void WriteNoteToSender(int row);
  void CallSenderNumber(int row, UINT id, const CString& number);

  CUTalkView& view_;
  const TalkRoomState& room_;
  const TalkPaintAreas& areas_;
  TalkKeyCursor& keys_;
  TalkQuoteState& quotes_;
  TalkLineTransfers& transfers_;
};
