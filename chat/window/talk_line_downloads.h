#pragma once
// TalkLineDownloads: the files of a chat room's lines coming down. It owns the steps of
// a line's download the transcript asks for (from the file server, or a cloud file or
// folder, into the download folder), the line rewritten to its local file once the
// download ended (in the store and in its row), the cancel of a line's transfer, and
// the opening of the folder received files go to. It reads the room it is handed,
// reaches the transcript through the children it is handed and acts on the window
// through the view (talk_view_files.cpp).
#include "platform/win_types.h"

class CTalkView;
struct TalkRoomIdentity;
struct TalkViewChildren;

class TalkLineDownloads {
 public:
  TalkLineDownloads(CTalkView& view, const TalkRoomIdentity& room, TalkViewChildren& children)
      : view_(view), room_(room), children_(children) {}

  // UM_START_LINE_DOWNLOAD: wParam an owned LineDownloadRequest.
  LRESULT OnDownloadLineFile(WPARAM wParam, LPARAM lParam);
  // UM_LINE_FILE_DOWNLOADED: wParam the transcript's owned record, lParam non-zero done.
  LRESULT OnLineFileDownloaded(WPARAM wParam, LPARAM lParam);
  // UM_CANCEL_LINE_TRANSFER: lParam the transfer's owned key.
  LRESULT OnCancelTransfer(WPARAM wParam, LPARAM lParam);
  // Command 1011 and the room menu's item.
  void OpenAttachFolder();

 private:
  CTalkView& view_;
  const TalkRoomIdentity& room_;
  TalkViewChildren& children_;
};
