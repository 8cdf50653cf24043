#pragma once
// The automatic away replies between clients, the server's requests to open a chat
// or a note window, the results of room-notice operations and the team lines.
class CProcessor;
void RegisterAwayReplyHandlers(CProcessor& processor);
