#pragma once
// The stored-delivery batch that RESERVED_START opens: one store transaction around
// everything delivered until RESERVED_END (or SDBCOMPLETE in the SITE11 edition).
// A batch the connection or the guard time (Client.ini [SETTING]
// RESERVED_SYNC_GUARD_MS, 600,000 ms unless set) cuts short keeps what was applied
// (the transaction commits), stores no version and acknowledges nothing.

// The connection went away: an open batch ends.
void EndReservedBatchOnConnectionLoss();
// How long a batch may stay open.
int ReservedSyncGuardMs();
