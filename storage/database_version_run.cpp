#include "storage/database_version_run.h"

#include "storage/db_emulator.h"

namespace {

struct OpenRun {
  int depth = 0;
  CDBEmulator* store = nullptr;
  CString version;
};

thread_local OpenRun t_run;

void StoreKept() {
  if (t_run.store != nullptr) t_run.store->StoreDatabaseVersion(t_run.version);
  t_run.store = nullptr;
  t_run.version.clear();
}

}  // namespace

DatabaseVersionRun::DatabaseVersionRun() { ++t_run.depth; }

DatabaseVersionRun::~DatabaseVersionRun() {
  if (--t_run.depth == 0) StoreKept();
}

bool DatabaseVersionRun::Keep(CDBEmulator& store, const CString& version) {
  if (t_run.depth == 0) return false;
  if (t_run.store != nullptr && t_run.store != &store) StoreKept();
  t_run.store = &store;
  t_run.version = version;
  return true;
}
