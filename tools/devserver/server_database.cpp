/*
 * Keeps one SQLite database per user and answers a session's SDB words from it.
 * AnswerServerDatabase takes the process-wide lock, finds or opens the user's CUserDatabase and
 * either applies an update or builds a reply. Updates arrive as SQL text, a JSON query or a typed
 * record; changes to mirrored tables go through RunClientStatement, which stamps them, and a sync
 * returns the rows stamped above the client's version. Cells over the length limit travel as a key
 * that SDBGETCLOB exchanges for the text. Between the two burst calls a thread's updates share one
 * transaction per database.
 */
#include "tools/devserver/server_database.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "common/json_helpers.h"
#include "net/server_database_fields.h"
#include "storage/server_row_layout.h"
#include "storage/table_definition.h"
#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

constexpr char kClobMarker[] = "[$CLOBKEY$]";

// The names and key lists are pasted into SQL as they stand, so each key column must be among
// those ColumnsOf gives for the table. The list below is also what the authorizer and the JSON
// requests are checked against.
struct MirroredTable {
  const char* name;
  int definition;  // table number of the client's definitions, -1 for tblReadComplete
  const char* key;
};

const MirroredTable kMirroredTables[] = {
    {"tblChatRoomInfo", 4, "sRoomId, sOwnerId"},
    {"tblChatContent", 3, "sChatId, sRoomId, sOwnerId"},
    {"tblReadComplete", -1, "sRoomId, sUserId, sOwnerId"},
    {"tblMessage", 10, "sMsgId, sOwnerId"},
    {"tblMessageRead", 13, "sMsgId, sUserId, sOwnerId"},
    {"tblMessageBox", 11, "sGroupId, sOwnerId"},
    {"tblMessageHeaderFooter", 12, "sType, sOwnerId"},
    {"tblConferenceRoom", 6, "sRoomId, sOwnerId"},
    {"tblConferenceContent", 5, "sChatId, sRoomId, sOwnerId"},
    {"tblMessageImportant", 18, "sMsgId, sOwnerId"},
    {"tblChatNotice", 17, "sNoticeId, sRoomId, sOwnerId"},
    {"tblTeamTalk", 16, "sTalkDate, sOwnerId"},
};

// CreateTable adds nSdbVersion itself; it is not listed here, so HasColumn turns it down when a
// request names it.
std::vector<std::string> ColumnsOf(const MirroredTable& table) {
  if (table.definition < 0) return {"sRoomId", "sUserId", "sDate", "sOwnerId"};
  std::vector<std::string> columns;
  for (const TABLE_COLUMN& c : GetTableDefinition(table.definition).columns) columns.push_back(c.name.toStdString());
  return columns;
}

const MirroredTable* FindMirrored(const std::string& name) {
  for (const MirroredTable& t : kMirroredTables) {
    if (name == t.name) return &t;
  }
  return nullptr;
}

bool HasColumn(const MirroredTable& table, const std::string& column) {
  for (const std::string& c : ColumnsOf(table)) {
    if (c == column) return true;
  }
  return false;
}

void Log(const std::string& text) { std::fprintf(stderr, "devserver: server database: %s\n", text.c_str()); }

// A number, a bool or null gives an empty string here, so a record's values have to be JSON
// strings to be stored.
std::string Utf8(const Json::Value& v) { return v.isString() ? v.asString() : std::string(); }

// Joins an array of strings (a record's list member) with the separator.
std::string Joined(const Json::Value& v, const char* separator) {
  if (!v.isArray()) return Utf8(v);
  std::string text;
  for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
    if (i > 0) text += separator;
    text += Utf8(v[i]);
  }
  return text;
}

struct Settings {
  int clobChars = 1000;
  int dropClob = 0;
};

// Read again at each sync or long-text request. A missing file or a value that is not an integer
// leaves the default.
Settings ReadSettings(const QString& dataDir) {
  Settings s;
  Json::Value root;
  const QString path = QDir(dataDir).filePath("settings.json");
  if (QFile::exists(path) && ReadJsonFile(path, root, nullptr) && root.isObject()) {
    if (root["sdb_clob_chars"].isInt()) s.clobChars = root["sdb_clob_chars"].asInt();
    if (root["sdb_drop_clob"].isInt()) s.dropClob = root["sdb_drop_clob"].asInt();
  }
  return s;
}

// One user's server database.
class CUserDatabase {
 public:
  CUserDatabase(const QString& path, const QString& seedPath, const std::string& owner) {
    // This has to be worked out before the open, because the open creates the file. Only a new
    // file is seeded, and only after the tables and triggers exist, so that seeded rows get stamps
    // too.
    const bool fresh = !QFile::exists(path);
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      Log("cannot open " + path.toStdString());
      return;
    }
    Exec("PRAGMA journal_mode=WAL");
    Exec("CREATE TABLE IF NOT EXISTS sdb_meta (sKey TEXT PRIMARY KEY, sValue TEXT)");
    Exec("INSERT OR IGNORE INTO sdb_meta VALUES ('stamp', '')");
    for (const MirroredTable& t : kMirroredTables) CreateTable(t);
    if (fresh) Seed(seedPath, owner);
  }
  ~CUserDatabase() {
    // SQLite refuses to close a connection that still has prepared statements, so the cached ones
    // go first.
    ForgetStatements();
    if (db_) sqlite3_close(db_);
  }

  // A transaction for a burst of changes, unless one is open already; true when opened.
  bool BeginBurst() {
    // Outside autocommit mode a transaction is already open, and whoever opened it commits it; the
    // false keeps a database from being listed twice in a burst.
    if (!db_ || sqlite3_get_autocommit(db_) == 0) return false;
    Exec("BEGIN");
    return sqlite3_get_autocommit(db_) == 0;
  }
  void EndBurst() {
    if (db_ && sqlite3_get_autocommit(db_) == 0) Exec("COMMIT");
  }

  // "SDBUPDATEC" in any form.
  void Update(const std::vector<std::string>& fields) {
    // The forms are told apart by field count: two fields are a JSON query, three a typed record,
    // five or more SQL text in fields[3] with the value count in fields[4] and the values after
    // it. Seven fields carry two values, so fields[4] must read "2"; a mismatch drops the
    // statement.
    if (fields.size() == 2 && !fields[1].empty() && fields[1][0] == '{') {
      ApplyQueryRequest(fields[1]);
    } else if (fields.size() == 3 && !fields[2].empty() && fields[2][0] == '{') {
      ApplyTypedRecord(fields[1], fields[2]);
    } else if (fields.size() >= 5) {
      const std::string statement = DecodeServerDatabaseField(fields[3]);
      std::vector<std::string> values;
      for (std::size_t i = 5; i < fields.size(); ++i) values.push_back(DecodeServerDatabaseField(fields[i]));
      if (std::to_string(values.size()) != fields[4]) {
        Log("value count does not match: " + fields[4]);
        return;
      }
      RunClientStatement(statement, values);
    } else {
      Log("unknown SDBUPDATEC form");
    }
  }

  // The caller holds the lock throughout, so no change can fall between reading the rows and
  // taking the closing stamp. A row stamped ...0005 goes to a client at version ...0004; if the
  // reply closes with ...0006, a sync from there asks only for stamps above that.
  void Answer(const std::string& version, bool json, const Settings& settings, std::vector<std::string>& reply) {
    // The rows come inside a reserved block; a sync with none gets no block (an edition
    // that asks again at every block's end would otherwise never stop asking).
    std::vector<std::string> rows;
    for (const ServerRowLayout& layout : ServerRowLayouts()) AnswerRows(layout, version, settings, rows);
    if (!rows.empty()) {
      reply.push_back("RESERVED_START");
      reply.insert(reply.end(), rows.begin(), rows.end());
      reply.push_back("RESERVED_END");
    }
    if (json) {
      reply.push_back("SDBCOMPLETECHAT");
      reply.push_back("SDBCOMPLETEMESSAGE");
    }
    // The version given out is used up: a later change always sorts after it.
    reply.push_back("SDBCOMPLETE\t" + NextStamp());
  }

  bool LongText(const std::string& key, std::string& text) {
    // "[$CLOBKEY$]<table>:<rowid>:<column>"
    const std::string body = key.substr(sizeof(kClobMarker) - 1);
    // A key such as "[$CLOBKEY$]tblReadComplete:12:sDate" splits at its first and last colon.
    // Table and column names cannot be bound as parameters, so both must match the mirrored set
    // before they enter the SQL.
    const std::size_t a = body.find(':');
    const std::size_t b = body.rfind(':');
    if (key.rfind(kClobMarker, 0) != 0 || a == std::string::npos || b == a) return false;
    const MirroredTable* table = FindMirrored(body.substr(0, a));
    const std::string column = body.substr(b + 1);
    if (!table || !HasColumn(*table, column)) return false;
    sqlite3_stmt* s = Prepare("SELECT " + column + " FROM " + table->name + " WHERE rowid=?");
    if (!s) return false;
    // The rowid is bound as text; SQLite compares it as a number because rowid has integer
    // affinity. The answer is the row's present text, not the text it had when the key was given
    // out.
    sqlite3_bind_text(s, 1, body.substr(a + 1, b - a - 1).c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    if (found) text = ColumnText(s, 0);
    sqlite3_finalize(s);
    return found;
  }

 private:
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
      Log(sql.substr(0, 120) + ": " + (error ? error : "?"));
      sqlite3_free(error);
    }
  }
  // The caller finalizes the result, or keeps it as BeginChange does; null means the error has
  // been logged.
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      Log(sql.substr(0, 120) + ": " + sqlite3_errmsg(db_));
      return nullptr;
    }
    return s;
  }
  static std::string ColumnText(sqlite3_stmt* s, int i) {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : std::string();
  }

  // An existing table is left as it is, so a column added to the definitions later does not appear
  // in an older file.
  void CreateTable(const MirroredTable& t) {
    std::string columns;
    for (const std::string& c : ColumnsOf(t)) columns += c + " TEXT, ";
    Exec(std::string("CREATE TABLE IF NOT EXISTS ") + t.name + " (" + columns + "nSdbVersion TEXT, PRIMARY KEY (" +
         t.key + "))");
    // Every insert and every change of a row takes the stamp of the change being applied.
    const std::string stamp = "(SELECT sValue FROM sdb_meta WHERE sKey='stamp')";
    Exec(std::string("CREATE TRIGGER IF NOT EXISTS ") + t.name + "_ins AFTER INSERT ON " + t.name + " BEGIN UPDATE " +
         t.name + " SET nSdbVersion=" + stamp + " WHERE rowid=NEW.rowid; END");
    // A change of other columns leaves nSdbVersion equal, so this trigger fires and sets it. The
    // stamping UPDATE alters that column itself and does not set the trigger off again. IS also
    // counts two nulls as equal, where = would not.
    Exec(std::string("CREATE TRIGGER IF NOT EXISTS ") + t.name + "_upd AFTER UPDATE ON " + t.name +
         " WHEN NEW.nSdbVersion IS OLD.nSdbVersion BEGIN UPDATE " + t.name + " SET nSdbVersion=" + stamp +
         " WHERE rowid=NEW.rowid; END");
  }

  // 14 digits of the time and a four-digit sequence, always above the last one.
  static std::string NextStamp() {
    // One sequence serves the databases of all users. The width is fixed at 18 digits, so text
    // order is numeric order and the number fits a long long. A second call within the same second
    // finds ...0000 not above the last stamp and returns ...0001; a clock set back also goes on
    // from the last stamp.
    static std::mutex lock;
    static std::string last;
    std::lock_guard<std::mutex> hold(lock);
    std::string candidate = QDateTime::currentDateTime().toString("yyyyMMddhhmmss").toStdString() + "0000";
    if (candidate <= last) candidate = std::to_string(std::stoll(last) + 1);
    last = candidate;
    return candidate;
  }

  // Has to run before the statement it stamps, because the triggers read this row. All rows
  // changed by one statement share its stamp.
  void BeginChange() {
    if (!stampStatement_) stampStatement_ = Prepare("UPDATE sdb_meta SET sValue=? WHERE sKey='stamp'");
    sqlite3_stmt* s = stampStatement_;
    if (!s) return;
    const std::string stamp = NextStamp();
    sqlite3_bind_text(s, 1, stamp.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

  // A client's changes repeat a few statements thousands of times: each text is
  // checked and prepared once, then reused. The cache starts afresh when it is full,
  // so statements whose text carries values cannot grow it for ever.
  static constexpr std::size_t kMostCachedStatements = 64;

  void ForgetStatements() {
    for (auto& [text, statement] : clientStatements_) sqlite3_finalize(statement);
    clientStatements_.clear();
    if (stampStatement_) sqlite3_finalize(stampStatement_);
    stampStatement_ = nullptr;
  }

  // The client's statement prepared under the authorizer: one statement that changes
  // a mirrored table, or null when it is refused.
  sqlite3_stmt* ClientStatement(const std::string& sql) {
    const auto found = clientStatements_.find(sql);
    if (found != clientStatements_.end()) return found->second;
    // SQLite consults the authorizer while it compiles a statement, so it is set just for this
    // prepare. The class's own statements, which touch sdb_meta, compile without it.
    sqlite3_set_authorizer(db_, &CUserDatabase::Authorize, nullptr);
    sqlite3_stmt* s = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, &tail);
    sqlite3_set_authorizer(db_, nullptr, nullptr);
    // Also refused are text with no statement in it, a statement that only reads, and anything but
    // blanks and semicolons after the first statement: "DELETE FROM tblMessage;" passes, a second
    // statement behind the semicolon does not.
    if (prepared != SQLITE_OK || !s || (tail && std::string(tail).find_first_not_of(" \t\r\n;") != std::string::npos) ||
        sqlite3_stmt_readonly(s)) {
      Log("refused: " + sql.substr(0, 160) + (prepared != SQLITE_OK ? std::string(": ") + sqlite3_errmsg(db_) : ""));
      if (s) sqlite3_finalize(s);
      return nullptr;
    }
    // The cache is emptied before the new entry goes in, so the statement returned here stays
    // valid. A pointer from an earlier call may be finalized by this and must not be kept.
    if (clientStatements_.size() >= kMostCachedStatements) {
      for (auto& [text, statement] : clientStatements_) sqlite3_finalize(statement);
      clientStatements_.clear();
    }
    clientStatements_.emplace(sql, s);
    return s;
  }

  // Only reads and changes of the mirrored tables; the stamp triggers may do their work.
  static int Authorize(void*, int action, const char* a, const char*, const char*, const char* trigger) {
    // A trigger name means the access comes from inside a trigger, such as the stamp's read of
    // sdb_meta, which the cases below would deny.
    if (trigger != nullptr) return SQLITE_OK;
    switch (action) {
      case SQLITE_INSERT:
      case SQLITE_UPDATE:
      case SQLITE_DELETE:
      case SQLITE_READ:
        return a && FindMirrored(a) ? SQLITE_OK : SQLITE_DENY;
      case SQLITE_SELECT:
      case SQLITE_FUNCTION:
        return SQLITE_OK;
      default:
        return SQLITE_DENY;
    }
  }

  // A statement the client sent, run with its values.
  bool RunClientStatement(const std::string& sql, const std::vector<std::string>& values) {
    // Compiling comes first, so a refused statement uses up no stamp.
    sqlite3_stmt* s = ClientStatement(sql);
    if (!s) return false;
    // SQLite numbers parameters from 1. A mark that gets no value stays null.
    for (std::size_t i = 0; i < values.size(); ++i)
      sqlite3_bind_text(s, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_TRANSIENT);
    BeginChange();
    const int stepped = sqlite3_step(s);
    if (stepped != SQLITE_DONE) Log("failed: " + sql.substr(0, 160) + ": " + sqlite3_errmsg(db_));
    // The reset lets the cached statement be bound and run again; clearing the bindings keeps
    // these values out of a later run that brings fewer.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return stepped == SQLITE_DONE;
  }

  void ApplyQueryRequest(const std::string& text) {
    Json::Value request;
    if (!ParseJsonBytes(text, request) || !request.isObject()) {
      Log("not a JSON request");
      return;
    }
    const MirroredTable* table = FindMirrored(Utf8(request["tablename"]));
    if (!table) {
      Log("refused table: " + Utf8(request["tablename"]));
      return;
    }
    // Column names become SQL text, so each is checked against the table, and one unknown name
    // drops the whole request. The data is bound instead: sRoomId and sDate with querytype 2 give
    // "SET sRoomId=?, sDate=?".
    const Json::Value& params = request["params"];
    std::vector<std::string> columns;
    std::vector<std::string> values;
    for (Json::ArrayIndex i = 0; params.isArray() && i < params.size(); ++i) {
      const std::string col = Utf8(params[i]["col"]);
      if (!HasColumn(*table, col)) {
        Log("refused column: " + col);
        return;
      }
      columns.push_back(col);
      values.push_back(Utf8(params[i]["data"]));
    }
    const int type = request["querytype"].isInt() ? request["querytype"].asInt() : 0;
    // Appended as it comes, so it has to bring its own WHERE keyword; when it is empty, an update
    // or delete covers the whole table.
    const std::string where = Utf8(request["where"]);
    std::string sql;
    if (type == 1 && !columns.empty()) {
      std::string names, marks;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + columns[i];
        marks += i ? ", ?" : "?";
      }
      sql = std::string("INSERT INTO ") + table->name + " (" + names + ") VALUES (" + marks + ")";
    } else if (type == 2 && !columns.empty()) {
      std::string sets;
      for (std::size_t i = 0; i < columns.size(); ++i) sets += (i ? ", " : "") + columns[i] + "=?";
      sql = std::string("UPDATE ") + table->name + " SET " + sets + " " + where;
    } else if (type == 3) {
      sql = std::string("DELETE FROM ") + table->name + " " + where;
    } else {
      Log("unknown querytype");
      return;
    }
    RunClientStatement(sql, values);
  }

  // Typed records change rows by what they mean.
  void ApplyTypedRecord(const std::string& type, const std::string& text) {
    Json::Value r;
    if (!ParseJsonBytes(text, r) || !r.isObject()) {
      Log("not a record: " + type);
      return;
    }
    const std::string owner = Utf8(r["sOwnerId"]);
    // The map keeps its names sorted, so records with the same members give the same SQL text and
    // reuse the cached statement. The row is replaced as a whole: a column missing from the new
    // record ends up null.
    auto replace = [&](const char* table, const std::map<std::string, std::string>& row) {
      std::string names, marks;
      std::vector<std::string> values;
      for (const auto& [name, value] : row) {
        names += (values.empty() ? "" : ", ") + name;
        marks += values.empty() ? "?" : ", ?";
        values.push_back(value);
      }
      RunClientStatement(std::string("INSERT OR REPLACE INTO ") + table + " (" + names + ") VALUES (" + marks + ")",
                         values);
    };
    // Takes only members that the record has and the table knows. Arrays become comma-separated
    // text, except sReceivers, which has a form of its own.
    auto members = [&](const MirroredTable& table) {
      std::map<std::string, std::string> row;
      for (const std::string& c : ColumnsOf(table)) {
        if (r.isMember(c)) row[c] = c == "sReceivers" ? Receivers(r) : Joined(r[c], ",");
      }
      return row;
    };
    if (type == "REG_CHAT_CONTENT" || type == "MOD_CHAT_CONTENT") {
      replace("tblChatContent", members(*FindMirrored("tblChatContent")));
    } else if (type == "REG_MESSAGE" || type == "MOD_MESSAGE") {
      replace("tblMessage", members(*FindMirrored("tblMessage")));
    } else if (type == "SET_CHATROOM_INFO") {
      replace("tblChatRoomInfo", members(*FindMirrored("tblChatRoomInfo")));
    } else if (type == "ROOM_READ") {
      replace("tblReadComplete", {{"sRoomId", Utf8(r["sRoomId"])}, {"sUserId", Utf8(r["sUserId"])},
                                  {"sDate", Utf8(r["sDate"])}, {"sOwnerId", owner}});
    } else if (type == "MESSAGE_READ") {
      replace("tblMessageRead", members(*FindMirrored("tblMessageRead")));
    } else if (type == "DEL_CHAT_CONTENT") {
      // Without a room id, the chat id and the owner alone decide which lines go, whatever room
      // they are in.
      if (Utf8(r["sRoomId"]).empty()) {
        RunClientStatement("DELETE FROM tblChatContent WHERE sChatId=? AND sOwnerId=?", {Utf8(r["sChatId"]), owner});
      } else {
        RunClientStatement("DELETE FROM tblChatContent WHERE sChatId=? AND sRoomId=? AND sOwnerId=?",
                           {Utf8(r["sChatId"]), Utf8(r["sRoomId"]), owner});
      }
    } else if (type == "DEL_CHAT_CONTENT_DATE") {
      // This is a text comparison that includes the limit: a line whose sTalkDate equals the given
      // one is deleted as well.
      RunClientStatement("DELETE FROM tblChatContent WHERE sTalkDate<=? AND sOwnerId=?", {Utf8(r["sTalkDate"]), owner});
    } else if (type == "DEL_CHATROOM_INFO") {
      RunClientStatement("DELETE FROM tblChatRoomInfo WHERE sRoomId=? AND sOwnerId=?", {Utf8(r["sRoomId"]), owner});
    } else if (type == "DEL_CHATROOM_INFO_ALL") {
      RunClientStatement("DELETE FROM tblChatRoomInfo WHERE sOwnerId=?", {owner});
    } else if (type == "DEL_MESSAGE") {
      RunClientStatement("DELETE FROM tblMessage WHERE sMsgId=? AND sOwnerId=?", {Utf8(r["sMsgId"]), owner});
    } else if (type == "DEL_MESSAGE_DATE") {
      RunClientStatement("DELETE FROM tblMessage WHERE sDate<=? AND sOwnerId=?", {Utf8(r["sDate"]), owner});
    } else if (type == "SET_DATABASE_VERSION") {
      // sdb_meta is not a mirrored table, so the authorizer would refuse this in
      // RunClientStatement. The "version:" prefix keeps the row apart from the 'stamp' row, and no
      // change stamp is taken.
      sqlite3_stmt* s = Prepare("INSERT OR REPLACE INTO sdb_meta VALUES (?, ?)");
      if (!s) return;
      sqlite3_bind_text(s, 1, ("version:" + owner).c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 2, Utf8(r["sVersion"]).c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(s);
      sqlite3_finalize(s);
    } else {
      Log("unknown record type: " + type);
    }
  }

  // The stored form of a note's receivers: "id\name" items joined by "/".
  static std::string Receivers(const Json::Value& r) {
    // Ids kim and lee with the single name Kim give "kim\Kim/lee\": a missing name still leaves
    // its backslash, so every item has both parts.
    const Json::Value& ids = r["sReceivers"];
    const Json::Value& names = r["sReceiverNames"];
    if (!ids.isArray()) return Utf8(ids);
    std::string text;
    for (Json::ArrayIndex i = 0; i < ids.size(); ++i) {
      if (i > 0) text += "/";
      text += Utf8(ids[i]) + "\\" + (names.isArray() && i < names.size() ? Utf8(names[i]) : std::string());
    }
    return text;
  }

  void AnswerRows(const ServerRowLayout& layout, const std::string& version, const Settings& settings,
                  std::vector<std::string>& reply) {
    // The rowid comes before the layout's columns, hence the i + 1 below; it is needed to build
    // the long-text keys.
    std::string columns = "rowid";
    for (const CString& c : layout.columns) columns += ", " + c.toStdString();
    const std::string table = layout.table.toStdString();
    sqlite3_stmt* s = Prepare("SELECT " + columns + " FROM " + table +
                              " WHERE ifnull(nSdbVersion, '') > ? ORDER BY nSdbVersion");
    if (!s) return;
    // An empty version sorts below any stamp, so a client that sends none gets every stamped row.
    sqlite3_bind_text(s, 1, version.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
      const std::string rowid = ColumnText(s, 0);
      std::string line = "SDBRESPONSE\t" + table;
      for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        std::string cell = ColumnText(s, static_cast<int>(i + 1));
        // The length is counted in UTF-16 units, not bytes. With the default limit a cell of 1000
        // goes out whole and one of 1001 as a key.
        if (static_cast<int>(QString::fromStdString(cell).size()) > settings.clobChars)
          cell = std::string(kClobMarker) + table + ":" + rowid + ":" + layout.columns[i].toStdString();
        line += '\t';
        line += EncodeServerDatabaseField(QString::fromStdString(cell)).toStdString();
      }
      reply.push_back(line);
    }
    sqlite3_finalize(s);
  }

  void Seed(const QString& seedPath, const std::string& owner) {
    Json::Value root;
    if (!QFile::exists(seedPath) || !ReadJsonFile(seedPath, root, nullptr) || !root.isObject()) return;
    for (const std::string& name : root.getMemberNames()) {
      const ServerRowLayout* layout = FindServerRowLayout(QString::fromStdString(name));
      if (!layout || !root[name].isArray()) continue;
      for (const Json::Value& row : root[name]) {
        std::string names = "sOwnerId";
        std::string marks = "?";
        std::vector<std::string> values{owner};
        // Cells follow the layout's column order. A cell in the sOwnerId place is passed over,
        // since the owner is already the first value; a short row leaves its last columns null,
        // and cells beyond the layout are ignored.
        for (Json::ArrayIndex i = 0; i < row.size() && i < layout->columns.size(); ++i) {
          if (layout->columns[i] == QLatin1String("sOwnerId")) continue;
          names += ", " + layout->columns[i].toStdString();
          marks += ", ?";
          values.push_back(Utf8(row[i]));
        }
        RunClientStatement("INSERT OR REPLACE INTO " + layout->table.toStdString() + " (" + names + ") VALUES (" +
                               marks + ")",
                           values);
      }
    }
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> clientStatements_;
  sqlite3_stmt* stampStatement_ = nullptr;
};

// A file name from a user id: letters, digits, '-', '_' and '.' stay, the rest as %XX.
QString FileNameFor(const std::string& userId) {
  // The id "a/b" becomes "a%2Fb", and ".." becomes "%2E." because a dot stays only after another
  // character. The percent sign itself is written as %25, so two different ids do not give the
  // same name.
  QString name;
  for (unsigned char c : userId) {
    if (std::isalnum(c) || c == '-' || c == '_' || (c == '.' && !name.isEmpty())) {
      name += QChar(c);
    } else {
      name += QString::asprintf("%%%02X", c);
    }
  }
  return name;
}

// The lock guards the map and the databases in it, whose connections are used only while it is
// held. clobRequests counts over all users for the life of the process.
struct Databases {
  std::mutex lock;
  std::map<std::string, std::unique_ptr<CUserDatabase>> open;
  std::atomic<int> clobRequests{0};
};

Databases& AllDatabases() {
  static Databases databases;
  return databases;
}

// The databases whose burst transaction this thread opened; null outside a burst.
thread_local std::vector<CUserDatabase*>* t_burst = nullptr;

// The caller must hold the lock. A database stays open once it is opened and is looked up by user
// alone, so dataDir matters only at the first call for that user.
CUserDatabase& DatabaseOf(const QString& dataDir, const std::string& user) {
  Databases& all = AllDatabases();
  auto& slot = all.open[user];
  if (!slot) {
    QDir().mkpath(QDir(dataDir).filePath("server_database"));
    const QString file = FileNameFor(user);
    slot = std::make_unique<CUserDatabase>(QDir(dataDir).filePath("server_database/" + file + ".db"),
                                           QDir(dataDir).filePath("server_database_seed/" + file + ".json"), user);
  }
  return *slot;
}

// The user's database is named by the id without its device suffix.
std::string BareId(const std::string& id) {
  // "kim@^^@x" gives "kim". An id that begins with the mark is kept whole, so a non-empty id never
  // turns into an empty one.
  const std::size_t at = id.find("@^^@");
  return at != std::string::npos && at > 0 ? id.substr(0, at) : id;
}

}  // namespace

void BeginServerDatabaseBurst() {
  // This only marks the thread; BEGIN is issued at a database's first update. Bursts do not nest:
  // a second call changes nothing, and the first end closes the burst.
  if (t_burst == nullptr) t_burst = new std::vector<CUserDatabase*>();
}

void EndServerDatabaseBurst() {
  // Has to run on the thread that began the burst, because t_burst is null on others and nothing
  // would be committed. The commits need the lock, as other threads may be using the same
  // connections.
  std::vector<CUserDatabase*>* burst = t_burst;
  t_burst = nullptr;
  if (burst == nullptr) return;
  {
    std::lock_guard<std::mutex> hold(AllDatabases().lock);
    for (CUserDatabase* db : *burst) db->EndBurst();
  }
  delete burst;
}

bool AnswerServerDatabase(const QString& dataDir, const std::vector<std::string>& fields, const std::string& userId,
                          std::vector<std::string>& reply) {
  if (fields.empty()) return false;
  const std::string& word = fields[0];
  const bool request = word == "SDBREQUEST" || word == "SDBREQUESTC";
  if (!request && word != "SDBUPDATEC" && word != "SDBGETCLOB") return false;
  // The word counts as handled although nothing is replied, so the caller does not try it
  // elsewhere.
  if (userId.empty()) {
    Log("refused before sign-in: " + word);
    return true;
  }
  Databases& all = AllDatabases();
  std::lock_guard<std::mutex> hold(all.lock);
  CUserDatabase& db = DatabaseOf(dataDir, BareId(userId));
  if (word == "SDBUPDATEC") {
    if (t_burst != nullptr && db.BeginBurst()) t_burst->push_back(&db);
    db.Update(fields);
    return true;
  }
  const Settings settings = ReadSettings(dataDir);
  if (request) {
    db.Answer(fields.size() >= 3 ? fields[2] : std::string(), word == "SDBREQUESTC", settings, reply);
  } else {
    std::string key = fields.size() >= 2 ? fields[1] : std::string();
    while (!key.empty() && key.back() == '\f') key.pop_back();
    const int n = ++all.clobRequests;
    // The count starts at 1, so the default of 0 never matches. A setting of 2 leaves the second
    // long-text request of the run unanswered, whichever user sends it, and later ones are
    // answered again.
    if (n == settings.dropClob) {
      Log("dropping the answer to " + key);
      return true;
    }
    std::string text;
    if (db.LongText(key, text)) {
      reply.push_back("SDBCLOB\t" + key + "\t" + EncodeServerDatabaseField(QString::fromStdString(text)).toStdString());
    } else {
      Log("unknown long-text key " + key);
    }
  }
  return true;
}

}  // namespace devserver
