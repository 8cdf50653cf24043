#include "common/server_command.h"

#include "common/upward_hooks.h"

#include <atomic>

namespace {
std::atomic<IServerCommandSink*> g_sink{nullptr};
}  // namespace

void SetServerCommandSink(IServerCommandSink* sink) { g_sink.store(sink); }

IServerCommandSink* GetServerCommandSink() { return g_sink.load(); }

bool SendServerCommand(const CString& command) {
  IServerCommandSink* sink = g_sink.load();
  return sink != nullptr && sink->SendString(command);
}

QV_UPWARD_HOOK("ServerCommandSink", [] { return GetServerCommandSink() != nullptr; });
