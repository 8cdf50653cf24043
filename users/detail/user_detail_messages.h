#pragma once
// The messages the user detail frames and views accept. The alert boxes' close
// notice (UM_ALERT_CLOSED, +116) and the confirm answer (UM_PEER_ANSWER, +129) are
// the window factory's; the photo (UM_PROFILE_IMAGE_READY, +36) the photo queue's.
#include "platform/window/messages.h"

// View -> frame, posted: wParam low word the width, high word the height - 30 (the
// first look); the second look with every bit of wParam set takes lParam's words as
// the width and height.
inline constexpr UINT UM_DETAIL_RESIZE = WM_USER + 52;
// Submit worker -> view, posted: an owned DetailSubmitReply.
inline constexpr UINT UM_USERINFO_SUBMIT_RESULT = WM_USER + 530;
