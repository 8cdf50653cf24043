#include "tools/devserver/team_channels.h"

#include <QDateTime>

namespace devserver {

TeamLine CTeamChannels::Append(TeamLine line) {
  std::lock_guard<std::mutex> hold(lock_);
  line.serverIndex = nextIndex_++;
  line.timeKey = QDateTime::currentDateTime().toString("yyyyMMddhhmmss").toStdString() + "000";
  lines_[line.channel].push_back(line);
  return line;
}

std::vector<TeamLine> CTeamChannels::LinesAfter(const std::string& channel, int afterIndex) const {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<TeamLine> found;
  const auto it = lines_.find(channel);
  if (it == lines_.end()) return found;
  for (const TeamLine& line : it->second) {
    if (line.serverIndex > afterIndex) found.push_back(line);
  }
  return found;
}

}  // namespace devserver
