#pragma once
// Where a user's photo is asked for: the file server that also serves photos and room
// pictures, at the site's picture port when it has one. Never the messenger port,
// which speaks only the chat protocol.
#include "platform/win_types.h"

// "http://<file server>:<picture port or file-server port>/<key>.jpg".
CString DefaultPhotoAddress(const CString& key);
