#pragma once
// The step the chat-room list refresh has reached, kept for diagnostics: the global
// lock prints it when it logs a nested request. 0 until the refresh first sets it.
#include <atomic>

extern std::atomic<int> RoomListProgressStep;
