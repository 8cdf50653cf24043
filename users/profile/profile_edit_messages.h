#pragma once
// The messages the profile editor's views accept beside the photo queue's
// UM_PROFILE_IMAGE_READY (net/http_messages.h) and the skinned edits' UM_EDIT_CHANGED.
#include "platform/win_types.h"

// Sent by the photo upload pop-up as it goes (also after a failed put): wParam the
// pop-up's handle, lParam 0. The view drops its cached photo and asks for it again.
constexpr UINT UM_PHOTO_UPLOAD_CLOSED = WM_USER + 102;
