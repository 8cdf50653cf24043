#pragma once
// Forgets the per-user settings a test wrote through the local store, so that the next
// test in the same program starts without them. Emptying tblConfig alone is not enough:
// the store keeps every setting it read or wrote for the rest of the run, so each one
// is first emptied through the store itself.
#include "common/string_table.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"

namespace qvtest {

inline void ForgetStoredSettings(CDBEmulator& store) {
  CStringTable rows;
  if (store.Database().Query("SELECT sKey FROM tblConfig", rows))
    for (int r = 0; r < rows.GetSize(); ++r) store.SetConfigValue(rows.GetCell(r, 0), CString());
  store.ClearConfigTable();
}

}  // namespace qvtest
