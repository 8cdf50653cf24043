#pragma once
// TalkLineActions: what a clicked area of a line does (UM_LINE_ACTION) and how a
// line's download ends. It owns the steps of saving, saving as, running and showing a
// line's file, cancelling its transfer, opening the sender's details or the rich-text
// viewer, inviting back a member who left, opening a co-edited document and jumping
// to the line a reply quotes. It reads the room it is handed, keeps the downloads to
// open or pass on in the transfers, the quoted rows in the quotes and the paging
// position in the paging, puts a stored page in through the older pages, and acts on
// the rows through the transcript. The downloads, cancels and invitations are the
// chat view's: it only tells it.
#include <cstdint>

#include "chat/transcript/talk_line_transfers.h"
#include "chat/transcript/talk_older_pages.h"
#include "chat/transcript/talk_older_paging.h"
#include "chat/transcript/talk_quote_state.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;

class TalkLineActions {
 public:
  TalkLineActions(CUTalkView& view, const TalkRoomState& room, TalkLineTransfers& transfers, TalkQuoteState& quotes,
                  TalkOlderPaging& paging, TalkOlderPages& pages)
      : view_(view), room_(room), transfers_(transfers), quotes_(quotes), paging_(paging), pages_(pages) {}

  // The click of the kind on the line of the key, shown in the row.
  void Run(std::uint16_t kind, int row, const CString& key, const CString& content);
  // A line's download ended (an empty path: the server had no file): the chat view
  // rewrites the line with the file, and a run or a pass-on waiting for it goes on.
  void FinishDownload(const CString& path, const CString& chatId);
  // The "Download" question of a line whose file is not here was answered yes: the
  // file is downloaded under its line's name and passed on, not run, once it arrives.
  void DownloadToPassOn(const CString& chatId, const CString& content);
  // A line whose file goes nowhere (its transfer cancelled or failed) leaves the
  // transcript and the store.
  void DropLine(const CString& key);
  // UM_LINE_ACTION: the clicked area's kind on the line of the owned key.
  LRESULT OnLineAction(WPARAM key, LPARAM kind);

 private:
  void PostLineDownload(const CString& key, const CString& content, const CString& folder);
  void SaveLineAs(const CString& key, const CString& content);
  void RunLineFile(int row, const CString& key, const CString& content);
  void ShowLineInFolder(int row, const CString& content);
  void CancelLineTransfer(const CString& key, const CString& content);
  void InviteBack(int row);
  void OpenCoeditDocument(const CString& key, const CString& content);
  void JumpToQuotedLine(const CString& content);

  CUTalkView& view_;
  const TalkRoomState& room_;
  TalkLineTransfers& transfers_;
  TalkQuoteState& quotes_;
  TalkOlderPaging& paging_;
  TalkOlderPages& pages_;
};
