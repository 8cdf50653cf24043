#include "common/talk_frame_creator.h"

#include "common/debug_log.h"
#include "common/upward_hooks.h"

namespace {

TalkFrameCreator& Creator() {
  static auto* creator = new TalkFrameCreator();
  return *creator;
}

}  // namespace

void InstallTalkFrameCreator(TalkFrameCreator creator) { Creator() = std::move(creator); }
bool HasTalkFrameCreator() { return static_cast<bool>(Creator()); }

CWnd* CreateTalkFrame(const TALK_FRAME_OPEN& open) {
  if (!Creator()) {
    DebugLog("chat: no chat-room frame is installed; room %s stays closed\n", qPrintable(open.roomId));
    return nullptr;
  }
  return Creator()(open);
}

QV_UPWARD_HOOK("TalkFrameCreator", [] { return HasTalkFrameCreator(); });
