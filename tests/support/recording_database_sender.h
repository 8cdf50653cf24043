#pragma once
// A stand-in for the server connection's server-database sender that keeps every
// change it is given as the line the positional, typed and JSON forms would carry
// (without own id and version). Installs itself while it lives.
#include <mutex>

#include "common/json_helpers.h"
#include "common/startup_switches.h"
#include "storage/server_database_sender.h"

namespace qvtest {

class RecordingDatabaseSender : public IServerDatabaseSender {
 public:
  RecordingDatabaseSender() { SetServerDatabaseSender(this); }
  ~RecordingDatabaseSender() override {
    if (GetServerDatabaseSender() == this) SetServerDatabaseSender(nullptr);
  }

  // "STATEMENT\t<sql>"
  void SendServerDatabaseStatement(const CString& statement) override { Add("STATEMENT\t" + statement); }
  // "UPDATE\t<sql>\t<n>\t<values...>"
  void SendServerDatabaseUpdate(const CString& statement, const CStringArray& values) override {
    CString line = "UPDATE\t" + statement + "\t" + QString::number(values.size());
    for (const CString& v : values) line += "\t" + v;
    Add(line);
  }
  // "<type>\t<compact JSON with its line feed>"
  void SendServerDatabaseRecord(const CString& type, const Json::Value& record) override {
    Add(type + "\t" + WriteJsonCompact(record));
  }
  // "QUERY\t<compact JSON with its line feed>"
  void SendServerDatabaseQuery(const Json::Value& request) override { Add("QUERY\t" + WriteJsonCompact(request)); }

  CStringArray Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  void Add(const CString& line) {
    std::lock_guard lock(mutex_);
    lines_ << line;
  }
  std::mutex mutex_;
  CStringArray lines_;
};

// Sets the mirror switches for the life of the object.
class MirrorSwitches {
 public:
  explicit MirrorSwitches(int bits) : saved_(Switches().useServerDatabase.exchange(bits)) {}
  ~MirrorSwitches() { Switches().useServerDatabase.store(saved_); }

 private:
  int saved_;
};

}  // namespace qvtest
