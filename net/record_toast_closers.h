#pragma once
// Closing the toasts that a note or alarm record sent from here makes stale: a note
// read or deleted, an alarm deleted or read. The toasts are windows above the
// protocol writer, so the closing is a service the start-up installs; while none is
// installed the records are still sent and no toast is closed.
#include <functional>

#include "platform/win_types.h"

struct RecordToastClosers {
  // Closes the first open toast of the kind with that key and waits until it has.
  std::function<void(int kind, const CString& key)> closeFirst;
  // Asks every open toast of the kind to close.
  std::function<void(int kind)> closeAll;
};

void SetRecordToastClosers(RecordToastClosers closers);
RecordToastClosers GetRecordToastClosers();
