#pragma once
// A stand-in for the server connection that keeps every command it is given.
// Installs itself while it lives.
#include <mutex>

#include "common/server_command.h"

namespace qvtest {

class RecordingCommandSink : public IServerCommandSink {
 public:
  explicit RecordingCommandSink(bool accept = true) : accept_(accept) { SetServerCommandSink(this); }
  ~RecordingCommandSink() override {
    if (GetServerCommandSink() == this) SetServerCommandSink(nullptr);
  }

  bool SendString(const CString& command) override {
    std::lock_guard lock(mutex_);
    commands_ << command;
    return accept_;
  }

  CStringArray Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }

 private:
  bool accept_;
  mutable std::mutex mutex_;
  CStringArray commands_;
};

}  // namespace qvtest
