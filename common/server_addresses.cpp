#include "common/server_addresses.h"

#include "common/guarded_value.h"

namespace {
qv::CGuardedValue<ServerAddresses>& Addresses() {
  static qv::CGuardedValue<ServerAddresses> addresses;
  return addresses;
}
}  // namespace

namespace qv {
ServerAddresses GetServerAddresses() { return Addresses().Get(); }
void SetServerAddresses(const ServerAddresses& addresses) { Addresses().Set(addresses); }
}  // namespace qv
