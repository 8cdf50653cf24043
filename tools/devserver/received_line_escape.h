#pragma once
// How one received line is kept on one line of the received log: a backslash, line
// feed, carriage return and form feed are written as \\, \n, \r and \f. Header-only,
// because the test support that reads the log back does not link the server.
#include <string>
#include <string_view>

namespace devserver {

inline std::string EscapeReceivedLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (const char c : line) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\f': out += "\\f"; break;
      default: out += c;
    }
  }
  return out;
}

// A backslash at the very end stands for itself.
inline std::string UnescapeReceivedLine(std::string_view logged) {
  std::string out;
  out.reserve(logged.size());
  for (std::size_t i = 0; i < logged.size(); ++i) {
    if (logged[i] != '\\' || i + 1 == logged.size()) {
      out += logged[i];
      continue;
    }
    const char next = logged[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 'f' ? '\f' : next;
  }
  return out;
}

}  // namespace devserver
