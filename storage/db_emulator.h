#pragma once
// The local store: the one object through which windows, protocol handlers and
// worker threads read and change the per-user database. This part holds the store
// itself, its cache of the per-user settings (tblConfig), its job thread and the
// small per-user tables: block list, custom nicknames, buddy-folder order and the
// server-database sync version.
#include <QMap>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "common/string_table.h"
#include "platform/win_types.h"
#include "storage/complex_job_thread.h"
#include "storage/directory_cache.h"
#include "storage/alarm_store.h"
#include "storage/conference_store.h"
#include "storage/note_store.h"
#include "storage/statement_builders.h"
#include "storage/store_deletes.h"
#include "storage/store_reads.h"
#include "storage/talk_record.h"

class DatabaseInterface;
struct ChatStoreCaches;
class CCoalescedJob;
struct RunRoomWrites;

// One stored chat line as its UTF-8 texts, valid only while the visitor runs.
struct ChatTextLineView {
  std::string_view senderId;
  std::string_view name;
  std::string_view timeKey;
  std::string_view text;
};
using ChatTextLineVisitor = std::function<bool(const ChatTextLineView& line)>;

// Block-list kinds.
inline constexpr const char* kBlockNotes = "M";
inline constexpr const char* kBlockChats = "T";

class CDBEmulator : public CNoteStore,
                    public CAlarmStore,
                    public CConferenceStore,
                    public CStoreDeletes,
                    public CStoreReads {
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
  void SetComplexJobRunBrackets(const CString& jobName, std::function<bool()> begin, std::function<void()> end);
  bool IsComplexJobRunning() const;
  size_t PendingComplexJobs() const;
  void QueueResetUnreadMessageCount();
  void QueueReservedEnd();
  bool QueueUpdateClob(const CString& table, const CString& rowKey, const CString& column, const CString& text,
                       const CString& context);
  void QueueSetRoomInfo(const CString& roomId, const CString& memberIds, const CString& memberNames);

  // ---- chat lines (chat_line_store.cpp) ----
  // Stores at once on this thread when synchronous, else through the job thread.
  int QueueInsertChat(const CString& chatId, const CString& roomId, const CString& talkerId,
                      const CString& talkerName, const CString& talkerNickName, const CString& talkDate,
                      const CString& content, bool sending, bool alert, bool synchronous);
  bool InsertChatWithThread(const CString& chatId, const CString& roomId, const CString& talkerId,
                            const CString& talkerName, const CString& talkerNickName, const CString& talkDate,
                            const CString& content, const CString& sending, const CString& alert,
                            int storedSynchronously);
  bool MarkChatSent(const CString& chatId);
  bool UpdateChatContent(const CString& chatId, const CString& content);
  // A line just queued for storing may be rewritten or dropped before the job thread
  // has stored it: these run once every job queued before them has run (at once when
  // the job thread is idle), so the queued insert can never bring the old line back.
  // The rewrite also gives the room its new last text when the line is the newest.
  void RewriteChatLineInQueueOrder(const CString& roomId, const CString& chatId, const CString& content);
  void DeleteChatLineInQueueOrder(const CString& roomId, const CString& chatId);
  bool MarkChatDeleted(const CString& chatId, const CString& content);
  // Cells: sChatId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, sTalkerContent,
  // sSendComplete, unread members, sOriginalFileName, sDeleted, rowid.
  bool SelectChatContents(const CString& roomId, CStringTable& table, int offset, int limit, const CString& fromKey,
                          const CString& toKey, bool attachmentsOnly, bool noRowidWindow);
  // The `limit` lines older than the line of time key beforeKey and row id beforeRowid,
  // newest first, in the cells of SelectChatContents: a page found by the room's time
  // index, not by counting the newer lines.
  bool SelectChatContentsBefore(const CString& roomId, CStringTable& table, const CString& beforeKey,
                                const CString& beforeRowid, int limit);
  bool SelectChatContentsBetween(CStringTable& table, const CString& roomId, const CString& fromKey,
                                 const CString& toKey);
  // The room's lines from time key fromKey (all when empty) as text, oldest first:
  // cells sTalkerId, sTalkerName, sTalkDate, sTalkerContent. No unread members are
  // worked out, so a whole long room reads at once.
  bool SelectChatTextLines(const CString& roomId, const CString& fromKey, CStringTable& table);
  // The same lines handed to visit one by one straight from the file, with nothing
  // copied or converted (false from the visitor stops). The visitor runs with the
  // database locked: it must not use the store.
  bool VisitChatTextLines(const CString& roomId, const CString& fromKey, const ChatTextLineVisitor& visit);
  bool GetChatLine(const CString& chatId, CStringTable& table);
  bool ChatLineExists(const CString& roomId, const CString& chatId);
  // Drops the room's paging bound: the next page read starts from the newest lines.
  void ForgetRoomCacheEntry(const CString& roomId);
  CString GetTalkContent(const CString& roomId, const CString& chatId, bool conferenceLine);
  // The count of stored lines from the newest older line that holds the word (a
  // literal, case-sensitive substring) up to the line before beforeKey; 0 when none.
  int CountLinesToMatch(const CString& roomId, const CString& word, const CString& beforeKey);
  int CountLinesToConferenceMatch(const CString& roomId, const CString& word, const CString& beforeKey);

  // ---- chat rooms (chat_room_store.cpp) ----
  bool InsertChatRoomInfo(const CString& roomId, const CString& userIds, const CString& userNames,
                          const CString& roomName, const CString& skinPath, bool notify, bool noNotice,
                          const CString& deleted);
  // Only a column of tblChatRoomInfo reaches the statement; any other name gives false.
  bool UpdateChatRoomInfo(const CString& roomId, const CString& column, const CString& value);
  bool UpdateRoomMembers(const CString& roomId, const CString& userIds, const CString& userNames, bool noNotice);
  bool SetRoomFavorite(const CString& roomId, bool favorite);
  bool GetRoomFavorite(const CString& roomId);
  bool SetRoomDeleted(const CString& roomId);
  int RestoreRoom(const CString& roomId, const CString& userIds, const CString& userNames);
  bool GetChatRoomRow(const CString& roomId, CStringTable& table);
  // The room model's record of the room as one row of GetChatRoomRow's columns;
  // false (and no row) when the model does not hold the room.
  bool GetChatRoomRecord(const CString& roomId, CStringTable& table);
  bool RefreshRoomLastTalk(const CString& roomId, const CString& chatId, const CString& content);
  // The server's member list of a group room (ids and "name#position#department"
  // entries, each list joined by 0x0F).
  void SetRoomInfo(const CString& roomId, const CString& idList, const CString& nameList);
  void ResetRoomInfo(bool askServer);
  void ReservedEnd();
  bool SearchRooms(CStringTable& table, const CString& category, const CString& word);
  bool SearchRoomsByContent(const CString& word, CStringTable& table);
  static bool ContainsUserId(const CString& userId, const CStringArray& ids);
  void ClearRoomList();
  bool IsRoomListLoaded() const;

  // ---- read marks and unread counts (read_marks.cpp) ----
  void SaveReadComplete(const CString& userId, const CString& roomId, const CString& timeKey, int notifyKey);
  // The mark counts at once (the cached marks the unread counts read); the row is
  // written on the job thread, so a window opening on this thread waits for no disk.
  void QueueSaveReadComplete(const CString& userId, const CString& roomId, const CString& timeKey);
  // Only the cached mark (never moved back): what the unread counts read until the row follows.
  void RaiseCachedReadMark(const CString& userId, const CString& roomId, const CString& timeKey);
  int SaveReadCompleteNow(const CString& chatId, const CString& roomId, const CString& userId, const CString& unused,
                          const CString& timeKey);
  void LoadRoomReadMarks(const CString& roomId);
  bool GetMyReadMark(const CString& roomId, CStringTable& table);
  CString GetLineUnreadUsers(const CString& roomId, const CString& chatId, const CString& talkDate, bool dropOwnId,
                             const CString& storedUnread);
  void QueueReadCompleteChatUnderDate(const CString& roomId, const CString& userId, const CString& timeKey);
  void ReadCompleteChatUnderDate(const CStringArray& arguments);
  void ClearUnreadUpToDate(const CString& roomId, const CString& timeKey);
  void ApplyChatToRoom(const CString& roomId, const CString& content, const CString& talkDate, bool mine,
                       bool notSending, int kind);
  int ResetRoomUnreadCount(const CString& roomId);
  void RecountRoomUnread();
  // A run of stored lines writes its rooms' rows and read marks once, at its end.
  void BeginRunRoomWrites();
  void FlushRunRoomWrites();

  // ---- room notices and pinned rooms (room_pins.cpp) ----
  bool InsertChatNotice(const CString& noticeId, const CString& roomId, const CString& registrantId,
                        const CString& registrantName, const CString& noticeDate, const CString& content);
  // Only a column of tblChatNotice reaches the statement; any other name gives false.
  bool UpdateChatNotice(const CString& roomId, const CString& noticeId, const CString& column, const CString& value);
  bool GetChatNotice(CStringTable& table, const CString& roomId, const CString& noticeId);
  void SetRoomTopFixed(const CString& roomId, const CString& order, bool renumber);
  bool GetRoomTopFixedOrder(const CString& roomId, CStringTable& table);
  bool SelectTopFixedRooms(CStringTable& table);
  bool DeleteTopFixed(const CString& roomId);
  void NormalizeTopFixedOrder();
  // Pinned rows (cell 14, with pinning on) first, greatest pin first; then the others
  // by the sort column.
  static void SortRoomRows(CStringTable& table, int sortColumn, bool ascending);
  void TouchTalkSyncMark() { StampTalkSyncMark(); }
  // ---- server-database intake (storage/server_database_intake.cpp) ----
  // One row of the server database: field 0 the table name, then its fields.
  void InsertOrUpdateServerDatabase(const CStringArray& row);
  // Rows collected per table (without table name and owner id), stored in batches;
  // false when a row was skipped or refused (the others are stored).
  bool StoreServerRows(const std::map<CString, std::vector<CStringArray>>& batches);
  // A fetched long text into its cell (the "UpdateCLOB" job's body).
  void UpdateCLOB(const CString& table, const CString& rowKey, const CString& column, const CString& text,
                  const CString& secondKey);
  // The own owner ids: the id with and without its device suffix, and every suffixed
  // form stored in the rooms and notes.
  void CollectOwnerIds();
  // Asks for every long text the owner's cells still hold as a key.
  void QueueLongTextFetches();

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
  bool DeleteMyFolder(const CString& folderId);

  // ---- server-database sync version ----
  // The owner's stored version when exactly one row is found, else the server time
  // thirty days ago as an 18-character time key (nothing is stored then).
  CString GetDatabaseVersion();
  // Inside a DatabaseVersionRun (and without typed records, where each stamp is sent
  // as well) the stamp is stored when the run closes.
  bool SaveDatabaseVersion(const CString& version);
  bool StoreDatabaseVersion(const CString& version);

  // ---- small answers ----
  bool IsMyIdInList(const CString& commaSeparatedIds);
  // 1 while Client.ini [TREE] USE_USER_INFO_PUBLIC is "N"; otherwise the cached
  // user's flag (an empty id asks for the signed-in user), 0 for an unknown user.
  int GetUserInfoPublic(const CString& userId);

  // ---- users and departments ----
  DirectoryCache& Directory() { return directory_; }
  User* FindUser(const CString& id) const { return directory_.FindUser(id); }
  User* FindUserInMap(const CString& id) const { return directory_.FindUserInMap(id); }
  User* FindCommonGroupMember(const CString& id) const { return directory_.FindCommonGroupMember(id); }
  User* FindAgencyGroupMember(const CString& id) const { return directory_.FindAgencyGroupMember(id); }
  Part* FindPart(const CString& id) const { return directory_.FindPart(id); }
  Part* FindCommonGroup(const CString& id) const { return directory_.FindCommonGroup(id); }
  int FindUsersById(const CString& id, std::vector<User*>& users) const { return directory_.FindUsersById(id, users); }
  CString GetUserTooltip(const CString& id) const { return directory_.GetUserTooltip(id); }
  CString GetUserNamePart(const CString& id) const { return directory_.GetUserNamePart(id); }
  CString GetUserName(const CString& id, const CString& separator) const {
    return directory_.GetUserName(id, separator);
  }
  // Availability of a user (an empty id is the signed-in user): the id map first,
  // then the buddy list; 2, 2 and 1 for a user the caches do not hold.
  std::int16_t GetUserTalkAvailability(const CString& userId);
  std::int16_t GetUserMessageAvailability(const CString& userId);
  std::int16_t GetUserRemoteControlAvailability(const CString& userId);
  // kind 1 compares talk, kind 2 message availability; any other kind is true.
  bool AllUsersHaveAvailability(const CStringArray& ids, int kind, std::int16_t value);
  // Empties the room list, every user and department map and list and the note-folder
  // table; the user and department records stay (windows hold them) until exit.
  void ClearDirectoryCache();

 private:
  void LoadConfigCacheLocked();
  bool WriteConfigRow(const CString& key, const CString& value);
  void StampSyncMark(const char* format);
  void RegisterChatJobs();
  void RewriteChatLine(const CString& roomId, const CString& chatId, const CString& content);
  // Runs `now` at once when no job is queued or running, else queues the job behind them.
  void RunInQueueOrder(const CString& jobName, const CStringArray& arguments, const std::function<void()>& now);
  bool PushMainWindowJob(const CString& roomId, const CString& alert, std::unique_ptr<TALK_RECORD> record);

  DatabaseInterface& db_;
  std::mutex settingsLock_;
  QMap<QString, QString> settings_;
  bool settingsLoaded_ = false;  // under settingsLock_; an empty table is loaded too
  mutable std::mutex callEventLock_;
  std::map<QString, QString> callEvent_;
  DirectoryCache directory_;
  std::unique_ptr<ChatStoreCaches> chat_;
  std::unique_ptr<RunRoomWrites> runWrites_;
  std::unique_ptr<CComplexJobThread> jobs_;
  std::unique_ptr<CCoalescedJob> unreadRecount_;  // one recount for any number of asks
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

// Forgets the run marks of the long-text intake (a new run, in tests).
void ForgetServerDatabaseRunMarks();

// Does nothing; stands where a callback of that shape is required.
void NoOperationTwoArgs(const CString&, const CString&);
