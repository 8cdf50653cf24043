#pragma once
// The process-wide video-chat flag: 1 while a one-to-one video panel exists. The
// participant menu and the protocol's video-chat handling read it. Any thread.
namespace qv {
void SetVideoChatFlag(int value);
int VideoChatFlag();
}  // namespace qv
