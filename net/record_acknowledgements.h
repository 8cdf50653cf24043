#pragma once
// When the server hears that a record arrived. The server keeps a record until it is
// acknowledged and delivers it again at the next sign-in, so an acknowledgement is
// sent only once the record is safe in the store:
// - a record handled at once: now;
// - inside a stored-delivery batch: all at once, after the batch's transaction has
//   committed (a batch cut short by a lost connection acknowledges nothing);
// - a chat line handed to the main window: once the line is stored and no store
//   transaction that may hold it is still open.
#include "platform/win_types.h"

// "SUCCESS\t<key>" (NOTIFY records) and "EventSuccess\t<id>" (notification events).
void AcknowledgeRecord(const CString& key);
void AcknowledgeEvent(const CString& invokeId);

// ---- stored-delivery batch ----
void BeginBatchAcknowledgements();
// Sends what the batch kept; call after its transaction has ended.
void SendBatchAcknowledgements();
// The batch ended without a connection: nothing kept is sent (the server delivers it again).
void DropBatchAcknowledgements();

// ---- chat lines through the main window ----
// The line with this chat id waits for its store; key is the record's field 0.
void AwaitStoredLine(const CString& chatId, const CString& key);
// The main window handled the line without storing it: acknowledged now.
void ReportLineHandled(const CString& chatId);
// The store inserted the line (its transaction may still be open).
void ReportLineStored(const CString& chatId);
// Sends the acknowledgements of stored lines when storeIdle says that no store
// transaction is open; the main window's thread calls it after each job and wake-up.
void AcknowledgeCommittedLines(bool storeIdle);
// Lines stored and not yet acknowledged (for the main window's wake-ups and the tests).
int PendingLineAcknowledgements();

// A new session: whatever the last one kept is forgotten.
void ForgetRecordAcknowledgements();
