#include "net/connection_services.h"

#include "net/processor.h"

namespace {

class CProcessorCommandSink final : public IServerCommandSink {
 public:
  bool SendString(const CString& command) override { return CProcessor::GetInstance().SendString(command) != FALSE; }
};

}  // namespace

IServerCommandSink& ProcessorCommandSink() {
  static CProcessorCommandSink sink;
  return sink;
}

void InstallConnectionServices() { SetServerCommandSink(&ProcessorCommandSink()); }
