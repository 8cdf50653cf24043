#pragma once
// The outside video-chat library behind the one-to-one video panel: two entry points,
// StartService and StopService, whose results nobody examines. On Linux no such
// library is loaded, so the panel finds no entry points and calls nothing; a test
// installs its own library to see the calls. User-interface thread.
#include <memory>

#include "platform/win_types.h"

class IVideoChatLibrary {
 public:
  virtual ~IVideoChatLibrary() = default;
  // The video server, the partner and the user, and the two windows the library
  // draws the partner's and the own picture into.
  virtual void StartService(const CString& address, int port, const CString& peerId, const CString& ownId,
                            HWND firstArea, HWND secondArea) = 0;
  virtual void StopService() = 0;
};

// The loaded library, or null (the default: none is loaded).
IVideoChatLibrary* LoadedVideoChatLibrary();
// Replaces the loaded library (null unloads it).
void SetLoadedVideoChatLibrary(std::shared_ptr<IVideoChatLibrary> library);
