#include "chat/window/talk_view_pane.h"

#include "common/debug_log.h"

namespace {
TalkViewPaneMaker& Maker() {
  static auto* maker = new TalkViewPaneMaker();
  return *maker;
}
}  // namespace

void InstallTalkViewPaneMaker(TalkViewPaneMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<ITalkViewPane> MakeTalkViewPane() {
  if (!Maker()) {
    DebugLog("chat window: no chat view is installed; the window opens empty\n");
    return nullptr;
  }
  return Maker()();
}
