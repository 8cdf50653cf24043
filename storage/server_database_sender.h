#pragma once
// How the local store's changes reach the server database. The store describes a
// change in one of three forms (a statement with its values, a JSON query request or a
// typed change record); the server connection, which installs itself at start-up as
// the sender, turns each into its command. Without a sender nothing is sent.
#include <json/value.h>

#include "platform/win_types.h"

class IServerDatabaseSender {
 public:
  virtual ~IServerDatabaseSender() = default;
  virtual void SendServerDatabaseStatement(const CString& statement) = 0;
  virtual void SendServerDatabaseUpdate(const CString& statement, const CStringArray& values) = 0;
  virtual void SendServerDatabaseRecord(const CString& recordType, const Json::Value& record) = 0;
  virtual void SendServerDatabaseQuery(const Json::Value& request) = 0;
};

// Installs the sender (nullptr removes it); it must stay alive while installed.
void SetServerDatabaseSender(IServerDatabaseSender* sender);
IServerDatabaseSender* GetServerDatabaseSender();

// Forward to the installed sender; nothing happens without one.
void SendMirrorStatement(const CString& statement);
void SendMirrorUpdate(const CString& statement, const CStringArray& values);
void SendMirrorRecord(const CString& recordType, const Json::Value& record);
void SendMirrorQuery(const Json::Value& request);

// Sends one command line as it stands; nothing happens without a connection.
void SendReadyServerCommand(const CString& commandLine);
