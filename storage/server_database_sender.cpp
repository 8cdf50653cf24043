#include "storage/server_database_sender.h"

#include "common/upward_hooks.h"

#include <atomic>

#include "common/server_command.h"

namespace {
std::atomic<IServerDatabaseSender*> g_sender{nullptr};
}

void SetServerDatabaseSender(IServerDatabaseSender* sender) { g_sender.store(sender); }
IServerDatabaseSender* GetServerDatabaseSender() { return g_sender.load(); }

void SendMirrorStatement(const CString& statement) {
  if (IServerDatabaseSender* sender = g_sender.load()) sender->SendServerDatabaseStatement(statement);
}

void SendMirrorUpdate(const CString& statement, const CStringArray& values) {
  if (IServerDatabaseSender* sender = g_sender.load()) sender->SendServerDatabaseUpdate(statement, values);
}

void SendMirrorRecord(const CString& recordType, const Json::Value& record) {
  if (IServerDatabaseSender* sender = g_sender.load()) sender->SendServerDatabaseRecord(recordType, record);
}

void SendMirrorQuery(const Json::Value& request) {
  if (IServerDatabaseSender* sender = g_sender.load()) sender->SendServerDatabaseQuery(request);
}

void SendReadyServerCommand(const CString& commandLine) { SendServerCommand(commandLine); }

QV_UPWARD_HOOK("ServerDatabaseSender", [] { return GetServerDatabaseSender() != nullptr; });
