#include "storage/db_emulator.h"

#include "common/upward_hooks.h"

#include <json/json.h>

#include <QSet>

#include "common/debug_log.h"
#include "common/guarded_value.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "platform/text_codec.h"
#include "storage/coalesced_job.h"
#include "storage/chat_caches.h"
#include "storage/run_room_writes.h"
#include "storage/database_interface.h"
#include "storage/database_version_run.h"
#include "storage/room_info.h"
#include "storage/owner_condition.h"
#include "storage/server_time_key.h"
#include "storage/server_database_sender.h"

namespace {

const char* const kNullMark = "[NULL]";
const char* const kReplaceConfig = "INSERT OR REPLACE INTO tblConfig (sKEY, sVALUE) VALUES (?,?);";

using NameMap = std::map<QString, QString>;

// The empty text when the map has no entry for key.
CString Lookup(const NameMap& names, const CString& key) {
  auto found = names.find(key);
  return found == names.end() ? CString() : found->second;
}

qv::CGuardedValue<NameMap>& Legacy() {
  static qv::CGuardedValue<NameMap> keys;
  return keys;
}

std::atomic<bool> g_keepsSyncMarks{false};

qv::CGuardedValue<NameMap>& NicknameMap() {
  static qv::CGuardedValue<NameMap> byUser;
  return byUser;
}

CStringArray Concat(CStringArray first, const CStringArray& second) {
  first.append(second);
  return first;
}

}  // namespace

// ---- process-wide maps ----

void SetLegacyConfigKey(const CString& key, const CString& storedName) {
  Legacy().With([&](NameMap& names) { names[key] = storedName; });
}
void ClearLegacyConfigKeys() { Legacy().Set(NameMap()); }
CString LegacyConfigKeyFor(const CString& key) {
  return Legacy().With([&](const NameMap& names) { return Lookup(names, key); });
}

void SetKeepsSyncMarks(bool on) { g_keepsSyncMarks = on; }
bool KeepsSyncMarks() { return g_keepsSyncMarks.load(); }

CString GetCustomNickname(const CString& userId) {
  return NicknameMap().With([&](const NameMap& byUser) { return Lookup(byUser, userId); });
}
void ClearCustomNicknames() { NicknameMap().Set(NameMap()); }
void LoadCustomNicknames(const CStringTable& rows) {
  NicknameMap().With([&](NameMap& byUser) {
    for (int r = 0; r < rows.GetSize(); ++r)
      if (rows.GetRowSize(r) >= 2) byUser[rows.GetCell(r, 0)] = rows.GetCell(r, 1);
  });
}

namespace {

// The config table reached through whichever store storeOf names at each call: the
// "[NULL]" a missing row reads as becomes the caller's absent value.
template <typename StoreOf>
ConfigTableAccess ConfigTableThrough(StoreOf storeOf) {
  return {[storeOf](const CString& key, const CString& absent) {
            const CString value = storeOf().GetConfigValue(key, true);
            return value == QLatin1String(kNullMark) ? absent : value;
          },
          [storeOf](const CString& key, const CString& value) {
            return storeOf().SetConfigValue(key, value) ? 1 : 0;
          }};
}

}  // namespace

void InstallConfigTableAccess() {
  // The shared store is looked up at each call, so installing does not create it.
  SetConfigTableAccess(ConfigTableThrough([]() -> CDBEmulator& { return CDBEmulator::GetInstance(); }));
}

void InstallConfigTableAccess(CDBEmulator& store) {
  CDBEmulator* target = &store;
  SetConfigTableAccess(ConfigTableThrough([target]() -> CDBEmulator& { return *target; }));
}

void NoOperationTwoArgs(const CString&, const CString&) {}

// ---- the store ----

CDBEmulator& CDBEmulator::GetInstance() {
  static CDBEmulator instance(DatabaseInterface::GetInstance());
  return instance;
}

CDBEmulator::CDBEmulator(DatabaseInterface& db)
    : db_(db), chat_(std::make_unique<ChatStoreCaches>()), runWrites_(std::make_unique<RunRoomWrites>()) {
  jobs_ = std::make_unique<CComplexJobThread>([&db] { return db.IsStopRequested(); });
  unreadRecount_ = std::make_unique<CCoalescedJob>(
      db, [this] { return PushComplexJob(QStringLiteral("ResetUnReadMessageCount"), {}); });
  jobs_->SetHandler("ResetUnReadMessageCount", [this](const CStringArray&) {
    unreadRecount_->Started();
    ResetUnreadMessageCount();
  });
  RegisterChatJobs();
  SetComplexJobHandler("UpdateCLOB", [this](const CStringArray& a) { UpdateCLOB(a[0], a[1], a[2], a[3], a[4]); });
  SetComplexJobHandler("InsertOrUpdateServerDatabase", [this](const CStringArray& row) { InsertOrUpdateServerDatabase(row); });
  jobs_->SetHandler("InsertTeamTalkWithThread", [this](const CStringArray& a) {
    InsertTeamTalk(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], false);
  });
}

CDBEmulator::~CDBEmulator() {
  unreadRecount_->Detach();
  jobs_.reset();
}

// ---- settings ----

void CDBEmulator::LoadConfigCacheLocked() {
  if (settingsLoaded_) return;
  CStringTable rows;
  if (!db_.Query("SELECT sKey, sVALUE FROM tblConfig", rows)) return;
  settingsLoaded_ = true;
  for (int r = 0; r < rows.GetSize(); ++r)
    if (rows.GetRowSize(r) >= 2) settings_.insert(rows.GetCell(r, 0), rows.GetCell(r, 1));
}

CString CDBEmulator::GetConfigValue(const CString& key, bool absentAsNull) {
  const CString legacyName = LegacyConfigKeyFor(key);
  std::lock_guard<std::mutex> guard(settingsLock_);
  LoadConfigCacheLocked();
  auto found = settings_.constFind(key);
  if (found != settings_.constEnd()) return found.value();
  if (!legacyName.isEmpty()) {
    auto stored = settings_.constFind(legacyName);
    if (stored != settings_.constEnd()) return DecodeStoredValue(stored.value());
  }
  return absentAsNull ? QString::fromLatin1(kNullMark) : CString();
}

bool CDBEmulator::WriteConfigRow(const CString& key, const CString& value) {
  return db_.Execute(kReplaceConfig, {key, value});
}

bool CDBEmulator::SetConfigValue(const CString& key, const CString& value) {
  const CString legacyName = LegacyConfigKeyFor(key);
  std::lock_guard<std::mutex> guard(settingsLock_);
  // Loading first lets the equal-value test see rows written in earlier runs.
  LoadConfigCacheLocked();
  if (legacyName.isEmpty()) {
    auto found = settings_.constFind(key);
    if (found != settings_.constEnd() && found.value() == value) return false;
    if (!WriteConfigRow(key, value)) return false;
    settings_.insert(key, value);
    return true;
  }
  const CString encoded = Base64EncodeText(value);
  db_.Execute("DELETE FROM tblConfig WHERE sKEY=?;", {key});
  if (!WriteConfigRow(legacyName, encoded)) return false;
  settings_.insert(legacyName, encoded);
  settings_.insert(key, value);
  return true;
}

bool CDBEmulator::ClearConfigTable() {
  std::lock_guard<std::mutex> guard(settingsLock_);
  if (!db_.ExecuteSql("DELETE FROM tblConfig;")) return false;
  // What was read before the reset must not answer after it.
  settings_.clear();
  settingsLoaded_ = true;
  return true;
}

// ---- sync marks ----

void CDBEmulator::StampSyncMark(const char* format) {
  if (!KeepsSyncMarks()) return;
  SetConfigValue(QString::fromLatin1(format).arg(GetOwnerId()), ServerTimeKey(18));
}

void CDBEmulator::StampNoteSyncMark() { StampSyncMark("%1_NOTE_DATE"); }
void CDBEmulator::StampNotiSyncMark() { StampSyncMark("%1_NOTI_DATE"); }
void CDBEmulator::StampTalkSyncMark() { StampSyncMark("%1_TALK_DATE"); }
CString CDBEmulator::GetTalkSyncMark() { return GetConfigValue(QStringLiteral("%1_TALK_DATE").arg(GetOwnerId())); }

// ---- call events ----

void CDBEmulator::LoadCallEventMap(const CString& jsonText) {
  std::lock_guard<std::mutex> guard(callEventLock_);
  callEvent_.clear();
  const QByteArray ansi = qv::ToAnsi(jsonText);
  Json::Value root;
  if (!ParseJsonBytes(std::string_view(ansi.constData(), ansi.size()), root) || !root.isObject()) return;
  for (const std::string& name : root.getMemberNames()) {
    const Json::Value& value = root[name];
    if (value.isArray() || value.isObject() || value.isNull()) continue;
    callEvent_[qv::FromAnsi(name).toUpper()] = qv::FromAnsi(value.asString());
  }
}

CString CDBEmulator::GetCallEventField(const CString& name) const {
  std::lock_guard<std::mutex> guard(callEventLock_);
  auto found = callEvent_.find(name.toUpper());
  return found == callEvent_.end() ? CString() : found->second;
}

// ---- jobs ----

bool CDBEmulator::PushComplexJob(const CString& jobName, const CStringArray& arguments) {
  return jobs_->Push(jobName, arguments);
}
void CDBEmulator::SetComplexJobHandler(const CString& jobName, ComplexJobHandler handler) {
  jobs_->SetHandler(jobName, std::move(handler));
}
void CDBEmulator::SetComplexJobRunBrackets(const CString& jobName, std::function<bool()> begin,
                                           std::function<void()> end) {
  jobs_->SetRunBrackets(jobName, std::move(begin), std::move(end));
}
bool CDBEmulator::IsComplexJobRunning() const { return jobs_->IsRunningJob(); }
size_t CDBEmulator::PendingComplexJobs() const { return jobs_->Pending(); }
void CDBEmulator::QueueResetUnreadMessageCount() { unreadRecount_->Request(); }
void CDBEmulator::QueueReservedEnd() { PushComplexJob(QStringLiteral("ReservedEndInThread"), {}); }
bool CDBEmulator::QueueUpdateClob(const CString& table, const CString& rowKey, const CString& column,
                                  const CString& text, const CString& context) {
  PushComplexJob(QStringLiteral("UpdateCLOB"), {table, rowKey, column, text, context});
  return true;
}
void CDBEmulator::QueueSetRoomInfo(const CString& roomId, const CString& memberIds, const CString& memberNames) {
  PushComplexJob(QStringLiteral("SetRoomInfo"), {roomId, memberIds, memberNames});
}

// ---- block list ----

bool CDBEmulator::InsertBlockUser(const CString& kind, const CStringArray& ids, const CStringArray& names) {
  // Every id needs its name; a short name list would store rows without one.
  if (names.size() < ids.size()) return false;
  const CString ownId = StripIdSuffix(GetMyUserId());
  const CString owner = GetOwnerId();
  for (int i = 0; i < ids.size(); ++i) {
    if (StripIdSuffix(ids[i]) == ownId) continue;
    if (!db_.Execute("INSERT INTO tblBlockUser (cType, sUserId, sUserName, sOwnerId) VALUES (?,?,?,?);",
                     {kind, ids[i], names[i], owner}))
      return false;
  }
  return true;
}

bool CDBEmulator::SelectBlockUsers(const CString& kind, CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition();
  return db_.QueryBound("SELECT sUserId, sUserName FROM tblBlockUser WHERE cType=? AND " + owner.sql,
                        Concat({kind}, owner.values), table);
}

bool CDBEmulator::IsBlockedUser(const CString& kind, const CString& userId) {
  if (ReadIniCached("CLIENT", "USE_BLOCK_MENU", "Client.ini", "[H]N") == QLatin1String("N")) return false;
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable rows;
  CStringArray values = Concat({kind}, owner.values);
  values.append(userId);
  if (!db_.QueryBound("SELECT sUserName FROM tblBlockUser WHERE cType=? AND " + owner.sql + " AND sUserId=?", values,
                      rows))
    return false;
  return rows.GetSize() > 0;
}

// ---- nicknames ----

bool CDBEmulator::SaveCustomNickname(const CString& userId, const CString& nickname) {
  if (!db_.Execute("INSERT OR REPLACE INTO tblCustomNickName (sOwnerId, sUserId, sNickName) VALUES (?,?,?);",
                   {GetOwnerId(), userId, nickname}))
    return false;
  NicknameMap().With([&](NameMap& byUser) { byUser[userId] = nickname; });
  return true;
}

bool CDBEmulator::SelectCustomNicknames(CStringTable& table) {
  const OwnerCondition owner = MakeOwnerCondition();
  return db_.QueryBound("SELECT sUserId, sNickName FROM tblCustomNickName WHERE " + owner.sql, owner.values, table);
}

// ---- folder order ----

bool CDBEmulator::SaveMyFolder(const CString& folderId, const CString& order) {
  return db_.Execute("INSERT OR REPLACE INTO tblMyFolder (sFolderId, sOrder, sOwnerId) VALUES (?,?,?);",
                     {folderId, order, GetOwnerId()});
}

bool CDBEmulator::DeleteMyFolder(const CString& folderId) {
  const OwnerCondition owner = MakeOwnerCondition();
  CStringArray values{folderId};
  values.append(owner.values);
  return db_.Execute("DELETE FROM tblMyFolder WHERE sFolderId=? AND " + owner.sql, values);
}

bool CDBEmulator::SaveMyFolderOrder(const CStringArray& folderIds, const CStringArray& orders) {
  if (folderIds.isEmpty() || orders.size() < folderIds.size()) return false;
  CString sql = "UPDATE tblMyFolder SET sOrder = CASE";
  CStringArray values;
  for (int i = 0; i < folderIds.size(); ++i) {
    sql += " WHEN sFolderId=? THEN ?";
    values << folderIds[i] << orders[i];
  }
  QStringList placeholders;
  for (int i = 0; i < folderIds.size(); ++i) placeholders << QStringLiteral("?");
  const OwnerCondition owner = MakeOwnerCondition();
  sql += " END WHERE sFolderId IN (" + placeholders.join(',') + ") AND " + owner.sql;
  values.append(folderIds);
  values.append(owner.values);
  return db_.Execute(sql, values);
}

// ---- sync version ----

CString CDBEmulator::GetDatabaseVersion() {
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable rows;
  if (db_.QueryBound("SELECT sVersion FROM tblDatabaseVersion WHERE " + owner.sql, owner.values, rows) &&
      rows.GetSize() == 1 && rows.GetRowSize(0) > 0)
    return rows.GetCell(0, 0);
  return ServerTimeKeyDaysAgo(30, 18);
}

bool CDBEmulator::StoreDatabaseVersion(const CString& version) {
  return db_.Execute("INSERT OR REPLACE INTO tblDatabaseVersion (sOwnerId, sVersion) VALUES (?,?);",
                     {GetOwnerId(), version});
}

bool CDBEmulator::SaveDatabaseVersion(const CString& version) {
  const CString owner = GetOwnerId();
  WriteDebugLog("SDBVerion : " + version);
  const bool typedRecords = (Switches().useServerDatabase.load() & SDB_TYPED_RECORD) != 0;
  if (!typedRecords && DatabaseVersionRun::Keep(*this, version)) return true;
  const bool stored =
      db_.Execute("INSERT OR REPLACE INTO tblDatabaseVersion (sOwnerId, sVersion) VALUES (?,?);", {owner, version});
  if (typedRecords) {
    Json::Value record(Json::objectValue);
    SetJsonString(record, "sOwnerId", owner, true);
    SetJsonString(record, "sVersion", version, true);
    // Compact, members in byte order, one line feed at the end, like every typed record.
    SendReadyServerCommand("SDBUPDATEC\tSET_DATABASE_VERSION\t" + WriteJsonCompact(record));
  }
  return stored;
}

// ---- small answers ----

bool CDBEmulator::IsMyIdInList(const CString& commaSeparatedIds) {
  CString own = GetMyUserId();
  if (ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", "") == QLatin1String("Y") &&
      ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", "NAME") == QLatin1String("EMPCODE"))
    own = GetLoginEmpCode();
  own = StripIdSuffix(own);
  if (own.isEmpty()) return false;  // nobody signed in: no list holds the own id
  for (const CString& entry : commaSeparatedIds.split(QLatin1Char(',')))
    if (StripIdSuffix(entry) == own) return true;
  return false;
}

int CDBEmulator::GetUserInfoPublic(const CString& userId) {
  if (ReadIniCached("TREE", "USE_USER_INFO_PUBLIC", "Client.ini", "N") == QLatin1String("N")) return 1;
  const std::optional<User> user = directory_.CopyUser(userId.isEmpty() ? GetMyUserId() : userId);
  return user ? user->infoPublic : 0;
}

// ---- users and departments ----

namespace {

std::mutex g_clearStepLock;
std::function<void()> g_clearRoomList;
std::function<void()> g_clearFolderTable;

}  // namespace

void SetDirectoryClearSteps(std::function<void()> clearRoomList, std::function<void()> clearFolderTable) {
  std::lock_guard<std::mutex> guard(g_clearStepLock);
  g_clearRoomList = std::move(clearRoomList);
  g_clearFolderTable = std::move(clearFolderTable);
}

bool HasDirectoryClearSteps() {
  std::lock_guard<std::mutex> guard(g_clearStepLock);
  return g_clearRoomList && g_clearFolderTable;
}

std::int16_t CDBEmulator::GetUserTalkAvailability(const CString& userId) {
  const std::optional<User> user = directory_.CopyUser(userId.isEmpty() ? GetMyUserId() : userId);
  return user ? user->talkAvailability : std::int16_t{2};
}

std::int16_t CDBEmulator::GetUserMessageAvailability(const CString& userId) {
  const std::optional<User> user = directory_.CopyUser(userId.isEmpty() ? GetMyUserId() : userId);
  return user ? user->messageAvailability : std::int16_t{2};
}

std::int16_t CDBEmulator::GetUserRemoteControlAvailability(const CString& userId) {
  const std::optional<User> user = directory_.CopyUser(userId.isEmpty() ? GetMyUserId() : userId);
  return user ? static_cast<std::int16_t>(user->remoteAvailability & 0xFFFF) : std::int16_t{1};
}

bool CDBEmulator::AllUsersHaveAvailability(const CStringArray& ids, int kind, std::int16_t value) {
  if (kind != 1 && kind != 2) return true;
  for (const CString& id : ids) {
    const std::int16_t actual = kind == 1 ? GetUserTalkAvailability(id) : GetUserMessageAvailability(id);
    if (actual != value) return false;
  }
  return true;
}

void CDBEmulator::ClearDirectoryCache() {
  std::function<void()> clearRoomList, clearFolderTable;
  {
    std::lock_guard<std::mutex> guard(g_clearStepLock);
    clearRoomList = g_clearRoomList;
    clearFolderTable = g_clearFolderTable;
  }
  if (clearRoomList)
    clearRoomList();
  else
    CRoomInfoMgr::GetInstance().RemoveAll();
  directory_.Clear();
  if (clearFolderTable) clearFolderTable();
}

QV_UPWARD_HOOK("DirectoryClearSteps", HasDirectoryClearSteps);
