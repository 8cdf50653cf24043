#pragma once
// The one queue of photo and room-picture requests of lists, trees, chat windows
// and pop-ups. The main window's timer serves one request per tick: from the
// per-user picture folder when the picture is there, else by a picture download
// worker; the requesting window gets UM_PROFILE_IMAGE_READY either way. All on the
// user-interface thread.
#include <deque>

#include "platform/win_types.h"

struct DOWNLOAD_IMAGE_QUEUE {
  CString url;
  CString id;            // as the caller asked; the cached picture's name
  CString userIdHeader;  // room pictures: sent as "userId" with the picture headers
  HWND notifyWindow = 0;
  int refresh = 0;       // non-zero: download again even when a picture is cached
};

void QueueUserPhotoDownload(const CString& defaultAddress, const CString& id, HWND notifyWindow, bool front,
                            bool refresh);
void QueueRoomPictureDownload(const CString& defaultAddress, const CString& id, const CString& userIdHeader,
                              HWND notifyWindow, bool front, bool refresh);
void StartNextPhotoDownload();

// The waiting requests, first first (tests, and the logout that empties them).
std::deque<DOWNLOAD_IMAGE_QUEUE> PendingPhotoRequests();
void ClearPhotoRequests();
// The address a user photo request gets for the id.
CString UserPhotoAddress(const CString& defaultAddress, const CString& id);
