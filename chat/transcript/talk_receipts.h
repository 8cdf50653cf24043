#pragma once
// TalkReceipts: the messages that change rows already shown. It owns what a read
// receipt does (the reader leaves the unread readers and the count of the lines he
// read, one line or up to a time key), what a line deleted for everyone does (it
// stays as a deleted text row) and what a line removed here does (its row, its
// queued store line and its transfer go). It forgets a removed line's transfer in
// the transfers it is handed, reads the room, and acts on the rows through the
// transcript.
#include "chat/transcript/talk_line_transfers.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;

class TalkReceipts {
 public:
  TalkReceipts(CUTalkView& view, const TalkRoomState& room, TalkLineTransfers& transfers)
      : view_(view), room_(room), transfers_(transfers) {}

  // The messages, bound straight to these by the transcript's message map; their
  // payloads come owned.
  LRESULT OnReadByUser(WPARAM userId, LPARAM unused);
  LRESULT OnReadUpTo(WPARAM roomAndUser, LPARAM timeKey);
  LRESULT OnLineDeleted(WPARAM lineId, LPARAM);
  LRESULT OnLineRemoved(WPARAM lineId, LPARAM);

 private:
  CUTalkView& view_;
  const TalkRoomState& room_;
  TalkLineTransfers& transfers_;
};
