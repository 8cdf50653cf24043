#pragma once
// The development server's team channels: the lines sent to each channel, numbered by
// a server index from 1, kept for the run of the server.
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

struct TeamLine {
  int serverIndex = 0;
  std::string channel;
  std::string lineKey;
  std::string senderId;
  std::string senderName;
  std::string content;
  std::string last;
  std::string timeKey;
};

class CTeamChannels {
 public:
  // Stores the line with the next index and the server's time key; returns it.
  TeamLine Append(TeamLine line);
  // The lines of the channel with an index above `afterIndex`, in order.
  std::vector<TeamLine> LinesAfter(const std::string& channel, int afterIndex) const;

 private:
  mutable std::mutex lock_;
  std::map<std::string, std::vector<TeamLine>> lines_;
  int nextIndex_ = 1;
};

}  // namespace devserver
