#pragma once
// Reading the stored schema version and running the due schema steps on the file.
#include "platform/win_types.h"

class DatabaseInterface;

struct SchemeVersionRead {
  enum class State {
    Stored,   // TBL_SCHEME gave a version text
    Created,  // there was no TBL_SCHEME; it was made with "0"
    Missing,  // TBL_SCHEME exists but holds no row; a "0" row was added
    Failed,   // the read failed for another reason: nothing may run on the file
  };
  State state = State::Failed;
  CString text;
  CString error;
};

// Only "no such table" creates the version table; any other failure is reported and
// must stop the open, since a version read as 0 would rerun every destructive step.
SchemeVersionRead ReadSchemeVersion(DatabaseInterface& db);
// The stored version text of the client's database ("" when it cannot be read).
CString GetSchemeVersion();

// The leading decimal number of a version text; 0 when it does not begin with a digit.
int ParseSchemeVersion(const CString& text);
// The version a stored text stands for: its leading number, with the retired version
// read as the current one.
int StoredSchemeVersion(const CString& text);

// Runs every step newer than the stored version, in list order, then stores the
// highest step version. With skipDestructive the steps that drop or empty tables are
// left out (for a file whose version is unknown but whose tables exist).
bool ApplySchemeSteps(DatabaseInterface& db, const CString& storedVersion, bool skipDestructive = false);
void ApplySchemeSteps(const CString& storedVersion);

// The open-time driver: read the version, decide whether destructive steps may run,
// apply the steps, make the open-time indexes that are missing. False (with the reason) when the version could not be read.
bool UpgradeSchema(DatabaseInterface& db, CString* error = nullptr);
