#pragma once
// Cuts the video server's byte stream into its form-feed-ended lines. Bytes are kept
// until a line's form feed has come and only the whole line is decoded as UTF-8, so a
// Hangul letter cut between two reads comes out whole. The keep-alive "noop" line is
// dropped. A line is split at TAB: the first field is the command word, the rest its
// fields (empty pieces stay; a line without TAB has no fields).
//
// A peer that sends more than kLineLimit bytes without a form feed is not a video
// server: Feed then drops what it held and says so, and the caller ends the connection.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/win_types.h"

struct McuLine {
  CString word;
  CStringArray fields;
};

class CMcuLineFramer {
 public:
  static constexpr std::size_t kLineLimit = 1024 * 1024;

  // Appends the bytes and adds each completed line, in order. False when the held
  // bytes passed the limit without a form feed (they are dropped).
  bool Feed(const char* data, std::size_t size, std::vector<McuLine>& lines);
  void Clear() { pending_.clear(); }
  std::size_t PendingBytes() const { return pending_.size(); }

 private:
  std::string pending_;
};

// The word and fields of one line without its form feed.
McuLine SplitMcuLine(const CString& line);
