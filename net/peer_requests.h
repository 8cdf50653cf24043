#pragma once
// Requests users send one another through the server (remote control and support,
// video chats, buddy-group registration, conference invitations) and the answers to
// them: the user is asked through a question window, a request that cannot be
// served is declined at once, and a peer's answer closes or updates the notices.
#include "platform/win_types.h"

class CProcessor;
void RegisterPeerRequestHandlers(CProcessor& processor);

// The main window calls this once the user answered the sender's remote-control
// (video false) or video-chat question, so that a later cancel of that sender no
// longer closes it and a new request is asked again.
void ForgetPeerQuestion(const CString& senderId, bool video);
// The question window kept for the sender's remote-control or video-chat request (0: none).
HWND PeerQuestionWindow(const CString& senderId, bool video);
