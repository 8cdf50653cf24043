#pragma once
// The development server's server database: one SQLite file per user under
// DIR/server_database/, with the mirrored tables of the client's store. It answers the
// client's mirror and sync commands as a real one would:
//   "SDBUPDATEC" in its three forms (positional statement with values, JSON query
//   request, typed change record) changes the rows; every change is stamped with an
//   18-character server version;
//   "SDBREQUEST[C]\t<id>\t<version>" is answered with "RESERVED_START", one
//   "SDBRESPONSE" per row changed after that version, "RESERVED_END" (the block only
//   when a row changed), in the JSON form "SDBCOMPLETECHAT" and "SDBCOMPLETEMESSAGE",
//   and "SDBCOMPLETE\t<version>"; cells longer than the long-text limit travel as
//   "[$CLOBKEY$]" keys;
//   "SDBGETCLOB\t<key>" is answered with "SDBCLOB\t<key>\t<text>".
// Texts in both directions carry TAB, line breaks and form feeds in the escaped form of
// net/server_database_fields.h.
//
// DIR/settings.json may set "sdb_clob_chars" (the long-text limit, 1000 unless set) and
// "sdb_drop_clob" (the n-th "SDBGETCLOB" the server receives goes unanswered; a test
// switch). DIR/server_database_seed/<user>.json ({"tblChatContent": [[fields...]], ...},
// fields in the order of the "SDBRESPONSE" rows) seeds a user's new server database.
#include <QString>
#include <string>
#include <vector>

namespace devserver {

// True when the line belongs to the server database (the reply lines are then in
// `reply`); `userId` is the signed-in user (empty before sign-in: refused).
bool AnswerServerDatabase(const QString& dataDir, const std::vector<std::string>& fields, const std::string& userId,
                          std::vector<std::string>& reply);

// The changes this thread handles between the two calls (the lines of one read from a
// client) are written in one transaction of each user's file, as a server takes a burst
// of changes that arrive together; each change and their order stay as they are.
void BeginServerDatabaseBurst();
void EndServerDatabaseBurst();

}  // namespace devserver
