#include "net/server_database_commands.h"

#include <atomic>
#include <mutex>

#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/time_key.h"
#include "net/processor.h"
#include "net/server_database_fields.h"
#include "storage/db_emulator.h"
#include "storage/long_text_fetch.h"
#include "storage/server_database_sender.h"

namespace {

std::atomic<bool> g_fullReload{false};
std::mutex g_versionLock;
CString g_signInVersion;
std::atomic<CDBEmulator*> g_store{nullptr};

bool IsJsonMode() { return (Switches().useServerDatabase.load() & SDB_JSON) != 0; }

class ProcessorServerDatabaseSender : public IServerDatabaseSender {
 public:
  void SendServerDatabaseStatement(const CString& statement) override {
    CProcessor::GetInstance().SendServerDatabaseStatement(statement);
  }
  void SendServerDatabaseUpdate(const CString& statement, const CStringArray& values) override {
    CProcessor::GetInstance().SendServerDatabaseUpdate(statement, values);
  }
  void SendServerDatabaseRecord(const CString& recordType, const Json::Value& record) override {
    CProcessor::GetInstance().SendServerDatabaseRecord(recordType, record);
  }
  void SendServerDatabaseQuery(const Json::Value& request) override {
    CProcessor::GetInstance().SendServerDatabaseQuery(request);
  }
};

CString PositionalUpdateLine(const CString& version, const CString& statement, const CStringArray& values) {
  CString line = QStringLiteral("SDBUPDATEC\t") + GetMyUserId() + QLatin1Char('\t') + version + QLatin1Char('\t') +
                 EncodeServerDatabaseField(statement) + QLatin1Char('\t') + QString::number(values.size());
  for (const CString& value : values) line += QLatin1Char('\t') + EncodeServerDatabaseField(value);
  return line;
}

}  // namespace

void SetServerDatabaseFullReload(bool on) { g_fullReload.store(on); }
bool IsServerDatabaseFullReload() { return g_fullReload.load(); }

void SetSignInDatabaseVersion(const CString& version) {
  std::lock_guard<std::mutex> guard(g_versionLock);
  g_signInVersion = version;
}

CString SignInDatabaseVersion() {
  std::lock_guard<std::mutex> guard(g_versionLock);
  return g_signInVersion;
}

void SetServerDatabaseStore(CDBEmulator* store) { g_store.store(store); }

CDBEmulator& ServerDatabaseStore() {
  CDBEmulator* store = g_store.load();
  return store != nullptr ? *store : CDBEmulator::GetInstance();
}

void InstallServerDatabaseSender() {
  static ProcessorServerDatabaseSender sender;
  SetServerDatabaseSender(&sender);
}

void RegisterServerDatabaseRowHandlers(CProcessor& processor) {
  // Texts from the server database carry TAB, line breaks and form feeds escaped.
  processor.RegisterHandler("SDBRESPONSE", [](CProcessor&, const CStringArray& args) {
    if (args.size() < 2) return;
    CStringArray row;
    for (const CString& field : args) row << DecodeServerDatabaseField(field);
    ServerDatabaseStore().InsertOrUpdateServerDatabase(row);
  });
  processor.RegisterHandler("SDBCLOB", [](CProcessor&, const CStringArray& args) {
    if (args.size() >= 2) CSDBMgr::GetInstance().OnClobReceived(args[0], DecodeServerDatabaseField(args[1]));
  });
}

void AddServerDatabaseServices(ProcessorServices& services) {
  services.collectOwnerIds = [] { ServerDatabaseStore().CollectOwnerIds(); };
  services.requestServerDatabase = [] { CProcessor::GetInstance().RequestServerDatabase(); };
}

void CProcessor::RequestServerDatabase() {
  const bool json = IsJsonMode();
  CDBEmulator& store = ServerDatabaseStore();
  // Long texts a previous run did not finish are asked for again.
  if (json && store.GetConfigValue(ClobCompleteSettingKey()) == QLatin1String("N")) store.QueueLongTextFetches();
  CString version = store.GetDatabaseVersion();
  if (json && !SignInDatabaseVersion().isEmpty()) version = SignInDatabaseVersion();
  const CString word = json ? QStringLiteral("SDBREQUESTC") : QStringLiteral("SDBREQUEST");
  if (g_fullReload.exchange(false)) version = QStringLiteral("0");
  SendString(word + QLatin1Char('\t') + StripIdSuffix(GetMyUserId()) + QLatin1Char('\t') + version);
  // The sync can take longer than the sign-in allows; its completion gives the sign-in
  // its time again.
  StopSignInTimer();
}

void CProcessor::SendServerDatabaseStatement(const CString& statement) { SendServerDatabaseUpdate(statement, {}); }

void CProcessor::SendServerDatabaseUpdate(const CString& statement, const CStringArray& values) {
  if (BoundSocket() == nullptr) return;
  const CString version = MakeTimeKey(18);
  SendString(PositionalUpdateLine(version, statement, values));
  ServerDatabaseStore().SaveDatabaseVersion(version);
}

void CProcessor::SendServerDatabaseRecord(const CString& recordType, const Json::Value& record) {
  if (BoundSocket() == nullptr) return;
  const CString version = MakeTimeKey(18);
  SendString(QStringLiteral("SDBUPDATEC\t") + recordType + QLatin1Char('\t') + WriteJsonCompact(record));
  ServerDatabaseStore().SaveDatabaseVersion(version);
}

void CProcessor::SendServerDatabaseQuery(const Json::Value& request) {
  if (BoundSocket() == nullptr) return;
  const CString version = MakeTimeKey(18);
  Json::Value completed = request;
  SetJsonString(completed, "userid", GetOwnerId());
  SetJsonString(completed, "version", version);
  SendString(QStringLiteral("SDBUPDATEC\t") + WriteJsonCompact(completed));
  ServerDatabaseStore().SaveDatabaseVersion(version);
}
