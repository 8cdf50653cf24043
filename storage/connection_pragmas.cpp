#include "storage/connection_pragmas.h"

void ApplyConnectionPragmas(CppSQLite3DB& db) {
  for (const char* pragma : {"PRAGMA synchronous = FULL", "PRAGMA journal_mode = WAL", "PRAGMA cache_size = 10000",
                             "PRAGMA temp_store = MEMORY"}) {
    try {
      db.ExecuteStatement(pragma);
    } catch (const CppSQLite3Exception&) {
    }
  }
}
