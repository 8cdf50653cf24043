#pragma once
// The password every account starts with: the settings table's INITIAL_PASSWORD, or
// the user's own id where the server configures none.
#include "common/session_state.h"
#include "common/settings_reader.h"

inline CString ConfiguredInitialPassword() {
  const CString configured = ReadConfigTable("INITIAL_PASSWORD");
  return configured.isEmpty() ? GetMyUserId() : configured;
}
