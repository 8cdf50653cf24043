#pragma once
// CUImageDownloader: fetches one profile picture into the per-user picture folder
// (PhotoTemp) on a worker thread of its own and tells the window that asked where
// the picture is: the downloaded file, or the skin's default picture
// "img_profile50.png" when the download failed. Downloads of several workers take
// turns: one transfers at a time. A picture larger than Client.ini [SETTING]
// PROFILE_PICTURE_MAX_BYTES (10 MiB unless set) fails, and so does an exchange that
// takes longer than PROFILE_PICTURE_TIMEOUT_MS (30 s unless set).
#include "platform/win_types.h"

struct CUImageDownloader {
  CString url;
  CString pictureKey;  // also the picture's file name in PhotoTemp
  CString userId;      // sent in the request headers; empty: no extra headers
  HWND window = 0;     // gets UM_PROFILE_IMAGE_READY while it exists

  void Start() const;
  // What the worker does: the download and the answer to the window.
  void OnRunDownload() const;

  // Downloads the URL into `localPath` through "<localPath>.tmp"; true when a
  // picture of at least one byte arrived and was moved into place.
  bool Download(const CString& url, const CString& localPath) const;
};

// The key a picture is stored under: a key with four or more "&"-separated pieces
// keeps its first four.
CString ShortenPictureKey(const CString& key);
// False for a key that could name a file outside the picture folder.
bool IsSafePictureKey(const CString& key);
CString DefaultProfilePicturePath();
