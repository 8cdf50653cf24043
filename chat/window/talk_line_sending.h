#pragma once
// TalkLineSending: the steps by which a line the user sends leaves a chat room. It owns
// the information barrier's refusal of a line (with or without a file), the first
// line's note to the invitation picker, taking the room list's members when they
// changed, storing the line first (a conference's content, or the room's queued
// insert) and announcing it to the members only then; for a line with a file, its
// thumbnail or rich-text picture, its upload (kept among the running uploads it is
// handed, with the line's time key) and a co-editing document's registration; and the
// end of an upload (its line and row brought up to date) with its announcement. It changes the room it is handed, reaches the
// transcript through the children it is handed and acts on the window through the view
// (talk_view_send.cpp and talk_view_files.cpp).
#include "chat/window/talk_pending_uploads.h"
#include "chat/window/talk_room_identity.h"
#include "chat/window/talk_view_children.h"
#include "platform/win_types.h"

class CTalkView;

class TalkLineSending {
 public:
  TalkLineSending(CTalkView& view, TalkRoomIdentity& room, TalkViewChildren& children, TalkPendingUploads& uploads)
      : view_(view), room_(room), children_(children), uploads_(uploads) {}

  bool BarrierRefusesLine(bool withFile);
  void NotifyInvitePickerOfFirstLine();
  void SendTextLine(const CString& text, bool withFontTag, const CString& chatId, const CString& timeKey);
  void SendAttachmentLine(const CString& line, const CString& path, const CString& chatId, const CString& timeKey);
  // A file's upload ended through the transcript, or a cloud link is ready
  // (UM_TRANSFER_DONE, wParam the owned record): the stored line and its row are
  // brought up to date, then the members hear of it.
  LRESULT OnTransferDone(WPARAM wParam, LPARAM lParam);
  // A picture's upload ended (UM_UPLOAD_RESULT, wParam 1 done, lParam the owned record);
  // a failed one is not announced.
  LRESULT OnUploadResult(WPARAM wParam, LPARAM lParam);
  // The members hear of a line whose file is on the server (or a cloud link's line).
  void AnnounceAttachment(const CString& chatId, const CString& date, const CString& text);

 private:
  void TakeRoomMembersWhenChanged();
  bool StoreSentLine(const CString& content, const CString& chatId, const CString& timeKey);
  void SendCoEditingLine(const CString& line, const CString& path, const CString& chatId, const CString& timeKey);
  void RegisterCoEditingDocument(const CString& json, const CString& path, const CString& chatId,
                                 const CString& timeKey);

  CTalkView& view_;
  TalkRoomIdentity& room_;
  TalkViewChildren& children_;
  TalkPendingUploads& uploads_;
};
