#pragma once
// While the update thread mirrors one batch of changes to the server database, every
// change it sends stamps the store's version, all inside the batch's one transaction,
// where only the last stamp would remain at the commit. A run, open on the thread for
// the batch, keeps the stamps and stores the last one as it closes; a stamp outside a
// run is stored at once.
#include "platform/win_types.h"

class CDBEmulator;

class DatabaseVersionRun {
 public:
  DatabaseVersionRun();
  ~DatabaseVersionRun();
  DatabaseVersionRun(const DatabaseVersionRun&) = delete;
  DatabaseVersionRun& operator=(const DatabaseVersionRun&) = delete;

  // True when a run is open on this thread and took the stamp to store at its close.
  static bool Keep(CDBEmulator& store, const CString& version);
};
