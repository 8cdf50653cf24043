#pragma once
// The chat window frame's services for the start-up: the chat view it hosts (through
// the pane interface of talk_view_pane.h) and the creator through which the chat-room
// openers make a frame. A build without the chat view leaves both empty and says so
// in the debug log. User-interface thread.

// Installs what this build has; true when the chat view and the frame creator are
// both installed.
bool InstallChatWindowFrame();
