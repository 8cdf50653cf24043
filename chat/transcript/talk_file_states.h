#pragma once
// TalkFileStates: what the file server and the co-editing service tell the
// transcript of its lines' files. It owns the messages of a transfer's life: an
// upload or download starting, its progress (the line's percent kept and only its bar
// drawn again, in place on the canvas), an upload's end (the line dropped, or the
// finished attachment handed to the chat view), the co-editing service's answer and
// failure notice, a download's end (a preview's picture cached, any other download
// handed to the line actions) and the start of the queued preview downloads. It
// keeps the percents in the transfers it is handed, reads the bars' places in the
// paint areas and the bar pictures in the drawing images (under the draw lock), puts
// fetched previews in the picture cache, and acts on the rows through the transcript.
#include <mutex>

#include "chat/transcript/talk_drawing_images.h"
#include "chat/transcript/talk_line_actions.h"
#include "chat/transcript/talk_line_transfers.h"
#include "chat/transcript/talk_paint_areas.h"
#include "chat/transcript/talk_preview_queue.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;

class TalkFileStates {
 public:
  TalkFileStates(CUTalkView& view, const TalkRoomState& room, TalkLineTransfers& transfers, TalkPreviewQueue& previews,
                 TalkDrawingImages& images, const TalkPaintAreas& areas, TalkLineActions& actions,
                 std::recursive_mutex& drawLock)
      : view_(view),
        room_(room),
        transfers_(transfers),
        previews_(previews),
        images_(images),
        areas_(areas),
        actions_(actions),
        drawLock_(drawLock) {}

  // Only the bars of the key drawn in the last paint, in place on the canvas.
  void DrawTransferProgress(const CString& key, int percent);
  // The previews waiting for a free download are started while downloads are free.
  void StartQueuedPreviews();

  // The messages, bound straight to these by the transcript's message map; the keys
  // and records come owned.
  LRESULT OnTransferStarted(WPARAM, LPARAM key);
  LRESULT OnTransferProgress(WPARAM percent, LPARAM key);
  LRESULT OnTransferDone(WPARAM result, LPARAM key);
  LRESULT OnCowrixResult(WPARAM result, LPARAM key);
  // A web worker's failure text (a document the co-editing service refused): shown
  // over the chat view, then freed.
  LRESULT OnNoticeText(WPARAM text, LPARAM);
  LRESULT OnDownloadCreated(WPARAM, LPARAM key);
  LRESULT OnDownloadDone(WPARAM path, LPARAM key);

 private:
  CUTalkView& view_;
  const TalkRoomState& room_;
  TalkLineTransfers& transfers_;
  TalkPreviewQueue& previews_;
  TalkDrawingImages& images_;
  const TalkPaintAreas& areas_;
  TalkLineActions& actions_;
  std::recursive_mutex& drawLock_;
};
