#pragma once
// The request flags the starters of the web workers choose by the URL's scheme. Of
// them only "secure" changes the exchange here (the request goes over HTTPS, with
// the server's certificate verified); the others are kept as the starters give them.
#include <cstdint>
#include <string>

#include "platform/win_types.h"

constexpr std::uint32_t kRequestFlagSecure = 0x00800000u;
constexpr std::uint32_t kRequestFlagKeepConnection = 0x00400000u;
constexpr std::uint32_t kRequestFlagReload = 0x80000000u;
constexpr std::uint32_t kRequestFlagNoCacheWrite = 0x04000000u;
constexpr std::uint32_t kRequestFlagIgnoreRedirectToHttps = 0x00004000u;

// "http(s)://host:port" + path ("/" when the path is empty), the scheme by the flags.
std::string BuildRequestUrl(std::uint32_t flags, const CString& host, int port, const CString& path);
