#pragma once
// The file format of the local database: the ordered schema steps that bring a file
// from its stored version (table TBL_SCHEME) to the current one.
#include <functional>
#include <vector>

#include "platform/win_types.h"

inline constexpr int kCurrentSchemeVersion = 51;
// The version an earlier build of this client stored when the room-time index was a
// step of its own. The file is the same as one at the current version; it is read as
// that and written back as that, since the version is shared with other clients of
// the same server.
inline constexpr int kRetiredSchemeVersion = 52;

struct SCHEME {
  int version = 0;
  CStringArray statements;
  // The step drops or empties stored rows; it must only ever run on a file that
  // really is older than the step.
  bool destructive = false;
  // The step rebuilds a table through a temporary copy; all of it must happen in
  // one transaction, or none of it.
  bool rebuild = false;
};

// The process-wide step list, in the order due steps run (not strictly by version).
const std::vector<SCHEME>& GetSchemeList();
void BuildSchemeList(std::vector<SCHEME>& list);

// The statement that creates the version table, also used by the repair's fresh file.
CString SchemeTableCreateStatement();

// Runs one step's statements through exec, ignoring single failures (an ALTER that
// adds a column the table has, a CREATE of an existing table). A rebuild step runs
// in one transaction and is rolled back as a whole when any statement fails, so the
// table keeps its rows. Returns false only for a rolled-back rebuild.
using SqlExecutor = std::function<bool(const CString& sql)>;
bool RunSchemeStep(const SCHEME& step, const SqlExecutor& exec);

// The indexes of this client that are no schema step (the version stays that of the
// shared format): made at every open where they are missing.
void CreateOpenTimeIndexes(const SqlExecutor& exec);
