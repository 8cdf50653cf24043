#pragma once
// What the video tab does with each line of the video server, on the synchroniser's
// thread: room rows go into the local store (tblMCU) at once, public rooms into the
// list's public-room set, requests back to the server through `send`, and every change
// the list must show through `reload`, which the tab turns into one posted reload of
// page 1 on the user-interface thread. A reply whose field count is not the word's is
// ignored.
#include <functional>

#include "common/video_room_name.h"
#include "conference/video/public_video_rooms.h"

struct VideoReplyOutlets {
  std::function<void(const CString& line)> send;  // the whole line, form feed included
  std::function<void()> reload;
};

class CVideoRoomReplies {
 public:
  CVideoRoomReplies(CPublicVideoRooms& publicRooms, VideoReplyOutlets outlets);
  void Handle(const CString& word, const CStringArray& fields);
  // "RoomInfo" for this user's stored rooms without a name or a size; a reload when
  // there are none.
  void RequestIncompleteRoomInfo();

 private:
  void OnReady();
  void StoreRoomRow(const CStringArray& row);
  void FinishRoom(const CStringArray& fields);
  void AddPublicRoom(const CStringArray& row);

  CPublicVideoRooms& publicRooms_;
  VideoReplyOutlets outlets_;
};
