/*
 * Keeps one process-wide shared pointer, made on first use and never freed, so it stays usable
 * during exit.
 */
#include "chat/window/video_chat_library.h"

namespace {
std::shared_ptr<IVideoChatLibrary>& Loaded() {
  static auto* library = new std::shared_ptr<IVideoChatLibrary>();
  return *library;
}
}  // namespace

IVideoChatLibrary* LoadedVideoChatLibrary() { return Loaded().get(); }
void SetLoadedVideoChatLibrary(std::shared_ptr<IVideoChatLibrary> library) { Loaded() = std::move(library); }
