#pragma once
// Process-wide state of the server-database commands (the senders are CProcessor's):
// the full-reload flag of start-up, the version the login view captured at sign-in,
// the store whose version they read and write, and the sender the local store mirrors
// through.
#include "platform/win_types.h"

class CDBEmulator;
class CProcessor;
struct ProcessorServices;

// Start-up sets it for a command line beginning "SDB_PASSPORT_AUTOLOGIN" or
// "SDB_RESET": the next start request asks for everything (version "0").
void SetServerDatabaseFullReload(bool on);
bool IsServerDatabaseFullReload();
// The store's version when the login view signed in (used in the JSON mode).
void SetSignInDatabaseVersion(const CString& version);
CString SignInDatabaseVersion();

// The store the commands keep their version in: the client's store unless one is given.
void SetServerDatabaseStore(CDBEmulator* store);
CDBEmulator& ServerDatabaseStore();

// Makes the processor the local store's server-database sender.
void InstallServerDatabaseSender();

// "SDBRESPONSE" (a row, into the store's intake) and "SDBCLOB" (a long text, to the
// fetch manager).
void RegisterServerDatabaseRowHandlers(CProcessor& processor);
// Fills the sign-in's collectOwnerIds and requestServerDatabase services.
void AddServerDatabaseServices(ProcessorServices& services);
