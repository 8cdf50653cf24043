#pragma once
// Identifiers of requests, rooms and this machine.
#include <vector>

#include "platform/process.h"
#include "platform/win_types.h"

// A new random UUID as 32 lower-case hexadecimal digits without dashes.
CString NewUuidString();

// The machine's IPv4 address as sent with the connection's commands: the first
// address the host name resolves to, unless that is a loopback address (as many
// Linux systems map their own name), then the first address of the first network
// adapter that has one; "" when there is none.
CString GetLocalIpAddress();

// One "XX-XX-XX-XX-XX-XX" text per network adapter with a hardware address, in the
// system's order, appended to `out`.
void ListMacAddresses(CStringArray& out);
void AppendMacAddresses(const std::vector<qv::NetworkAdapter>& adapters, CStringArray& out);
// The first six bytes in upper-case pairs joined by "-"; "" for fewer bytes.
CString FormatMacAddress(const QByteArray& hardwareAddress);
