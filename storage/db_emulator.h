#pragma once
// The local store: the one object through which windows, protocol handlers and
// worker threads read and change the per-user database. This part holds the store
// itself, its cache of the per-user settings (tblConfig), its job thread and the
// small per-user tables: block list, custom nicknames, buddy-folder order and the
// server-database sync version.
#include <QMap>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "common/string_table.h"
#include "platform/win_types.h"
#include "storage/complex_job_thread.h"
#include "storage/directory_cache.h"
#include "storage/note_store.h"
#include "storage/statement_builders.h"

class DatabaseInterface;

// Block-list kinds.
inline constexpr const char* kBlockNotes = "M";
inline constexpr const char* kBlockChats = "T";

class CDBEmulator : public CNoteStore {
 public:
  // The process-wide store over the client's database, made on first use.
  static CDBEmulator& GetInstance();

  explicit CDBEmulator(DatabaseInterface& db);
  CDBEmulator(const CDBEmulator&) = delete;
  CDBEmulator& operator=(const CDBEmulator&) = delete;
  // Stops the job thread after its queue has drained.
  ~CDBEmulator();

  DatabaseInterface& Database() { return db_; }

  // ---- statement builders (storage/statement_builders.h) ----
  static bool BuildInsert(CString& statement, Json::Value& request, int tableNumber, const ColumnValueMap& columns,
                          CStringArray& values) {
    return BuildInsertStatement(statement, request, tableNumber, columns, values);
  }
  static bool BuildUpdate(CString& statement, Json::Value& request, int tableNumber,
                          const StatementCondition& condition, const ColumnValueMap& columns, CStringArray& values) {
    return BuildUpdateStatement(statement, request, tableNumber, condition, columns, values);
  }
  static bool BuildDelete(CString& statement, Json::Value& request, int tableNumber,
                          const StatementCondition& condition, CStringArray& values) {
    return BuildDeleteStatement(statement, request, tableNumber, condition, values);
  }

  // ---- settings (tblConfig) ----
  // The cached value; an absent key gives "[NULL]" with absentAsNull, else "".
  // All rows are loaded on first use; the cache is not reloaded afterwards.
  CString GetConfigValue(const CString& key, bool absentAsNull = false);
  // Writes with replace semantics; the cache takes the value only when the write
  // succeeded. Writing the value the key already has writes nothing and gives false.
  bool SetConfigValue(const CString& key, const CString& value);
  // Empties tblConfig; the cache keeps what it holds for the rest of the run.
  bool ClearConfigTable();

  // ---- sync-mark stamps (only in the edition that keeps them) ----
  void StampNoteSyncMark();
  void StampNotiSyncMark();
  void StampTalkSyncMark();
  CString GetTalkSyncMark();

  // ---- the last telephony event ----
  void LoadCallEventMap(const CString& jsonText);
  CString GetCallEventField(const CString& name) const;

  // ---- jobs ----
  bool PushComplexJob(const CString& jobName, const CStringArray& arguments);
  void SetComplexJobHandler(const CString& jobName, ComplexJobHandler handler);
  bool IsComplexJobRunning() const;
  size_t PendingComplexJobs() const;
  void QueueResetUnreadMessageCount();
  void QueueReservedEnd();
  bool QueueUpdateClob(const CString& table, const CString& rowKey, const CString& column, const CString& text,
                       const CString& context);
  void QueueSetRoomInfo(const CString& a, const CString& b, const CString& c);

  // ---- block list ----
  bool InsertBlockUser(const CString& kind, const CStringArray& ids, const CStringArray& names);
  bool SelectBlockUsers(const CString& kind, CStringTable& table);
  bool IsBlockedUser(const CString& kind, const CString& userId);

  // ---- custom nicknames ----
  bool SaveCustomNickname(const CString& userId, const CString& nickname);
  bool SelectCustomNicknames(CStringTable& table);

  // ---- buddy-folder order ----
  bool SaveMyFolder(const CString& folderId, const CString& order);
  bool SaveMyFolderOrder(const CStringArray& folderIds, const CStringArray& orders);

  // ---- server-database sync version ----
  // The owner's stored version when exactly one row is found, else the server time
  // thirty days ago as an 18-character time key (nothing is stored then).
  CString GetDatabaseVersion();
  bool SaveDatabaseVersion(const CString& version);

  // ---- small answers ----
  bool IsMyIdInList(const CString& commaSeparatedIds);
  // 1 while Client.ini [TREE] USE_USER_INFO_PUBLIC is "N"; otherwise the cached
  // user's flag (an empty id asks for the signed-in user), 0 for an unknown user.
  int GetUserInfoPublic(const CString& userId);

  // ---- users and departments ----
  DirectoryCache& Directory() { return directory_; }
  // Availability of a user (an empty id is the signed-in user): the id map first,
  // then the buddy list; 2, 2 and 1 for a user the caches do not hold.
  std::int16_t GetUserTalkAvailability(const CString& userId);
  std::int16_t GetUserMessageAvailability(const CString& userId);
  std::int16_t GetUserRemoteControlAvailability(const CString& userId);
  // kind 1 compares talk, kind 2 message availability; any other kind is true.
  bool AllUsersHaveAvailability(const CStringArray& ids, int kind, std::int16_t value);
  // Empties the room list, every user and department cache and the note-folder table.
  void ClearDirectoryCache();

 private:
  void LoadConfigCacheLocked();
  bool WriteConfigRow(const CString& key, const CString& value);
  void StampSyncMark(const char* format);

  DatabaseInterface& db_;
  std::mutex settingsLock_;
  QMap<QString, QString> settings_;
  mutable std::mutex callEventLock_;
  std::map<QString, QString> callEvent_;
  DirectoryCache directory_;
  std::unique_ptr<CComplexJobThread> jobs_;
};

// The room list and the note-folder table belong to the views' layers; they hand the
// store their clearing steps, which ClearDirectoryCache runs in its order.
void SetDirectoryClearSteps(std::function<void()> clearRoomList, std::function<void()> clearFolderTable);
bool HasDirectoryClearSteps();

// Settings keys whose values are stored Base64-encoded under another name (one site
// edition fills it at start-up for the last login id, password and id list).
void SetLegacyConfigKey(const CString& key, const CString& storedName);
void ClearLegacyConfigKeys();
CString LegacyConfigKeyFor(const CString& key);

// The edition that keeps the note, alarm and chat sync marks in tblConfig.
void SetKeepsSyncMarks(bool on);
bool KeepsSyncMarks();

// The process-wide user id to custom nickname map.
CString GetCustomNickname(const CString& userId);
void ClearCustomNicknames();
void LoadCustomNicknames(const CStringTable& rows);

// Lends tblConfig to the settings readers of common/: through the client's store,
// or through the given store (tests).
void InstallConfigTableAccess();
void InstallConfigTableAccess(CDBEmulator& store);

// Does nothing; stands where a callback of that shape is required.
void NoOperationTwoArgs(const CString&, const CString&);
